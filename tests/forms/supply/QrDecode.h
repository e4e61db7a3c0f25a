#pragma once

#include <QByteArray>
#include <QImage>

// The reader's texts as UTF-8 strings (only its bytes are read here).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

// Reads a QR code back from a picture; empty when none is found.
inline QByteArray decodeQr(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid())
        return {};
    const ZXing::ByteArray &bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}
