#pragma once

#include <QString>

// The name the scanner shows for a symbology, from the reader's format name ("QRCode" -> "QR Code",
// "DataBar" -> "RSS 14", ...); "Unknown" for any format without one (MaxiCode, Micro QR, ...).
QString barcodeFormatName(const QString &readerFormat);
