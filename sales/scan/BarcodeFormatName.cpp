/*
 * Maps the reader's symbology names to the names the scanner shows, through a table built once on
 * first call. Any name not in the table, including an empty one, yields "Unknown".
 */
#include "sales/scan/BarcodeFormatName.h"

#include <QHash>

QString barcodeFormatName(const QString &readerFormat)
{
    // Keys must match the reader's spelling exactly, case and hyphens included: "EAN13" without
    // the hyphen gives "Unknown".
    static const QHash<QString, QString> names{
        {QStringLiteral("Aztec"), QStringLiteral("Aztec")},
        {QStringLiteral("Codabar"), QStringLiteral("CODABAR")},
        {QStringLiteral("Code39"), QStringLiteral("Code 39")},
        {QStringLiteral("Code93"), QStringLiteral("Code 93")},
        {QStringLiteral("Code128"), QStringLiteral("Code 128")},
        {QStringLiteral("DataMatrix"), QStringLiteral("Data Matrix")},
        {QStringLiteral("EAN-8"), QStringLiteral("EAN-8")},
        {QStringLiteral("EAN-13"), QStringLiteral("EAN-13")},
        {QStringLiteral("ITF"), QStringLiteral("ITF")},
        {QStringLiteral("PDF417"), QStringLiteral("PDF417")},
        {QStringLiteral("QRCode"), QStringLiteral("QR Code")},
        {QStringLiteral("DataBar"), QStringLiteral("RSS 14")},
        {QStringLiteral("DataBarExpanded"), QStringLiteral("RSS Expanded")},
        {QStringLiteral("UPC-A"), QStringLiteral("UPCA")},
        {QStringLiteral("UPC-E"), QStringLiteral("UPCE")},
        {QStringLiteral("UPC/EAN extension"), QStringLiteral("UPC/EAN extension")},
    };
    return names.value(readerFormat, QStringLiteral("Unknown"));
}
