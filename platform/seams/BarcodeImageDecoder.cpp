/*
 * Converts the picture to 8-bit grey and hands it to the ZXing reader as a luminance view over the
 * same pixels. A null picture, or a picture with no readable code, gives nothing.
 */
#include "platform/seams/BarcodeImageDecoder.h"

// The UTF-8 text accessor of the reader (the wide one is on its way out).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

std::optional<DecodedBarcode> decodeBarcode(const QImage &picture, bool qrCodeOnly)
{
    if (picture.isNull())
        return std::nullopt;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    if (qrCodeOnly)
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // Try-harder makes the reader search more thoroughly, at some cost in speed.
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return DecodedBarcode{QString::fromStdString(result.text()),
                          QString::fromStdString(ZXing::ToString(result.format()))};
}
