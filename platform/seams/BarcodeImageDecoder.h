#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Reads one barcode of any format out of a picture. Safe to call from any thread.
struct DecodedBarcode {
    QString text;   // the content as text (UTF-8 as the reader takes it)
    QString format; // the reader's format name: "QRCode", "EAN-13", "DataBar", ...
};
std::optional<DecodedBarcode> decodeBarcode(const QImage &picture, bool qrCodeOnly = false);
