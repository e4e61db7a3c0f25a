/*
 * Encodes a text's bytes with libqrencode and paints each dark module as a square of whole pixels,
 * centred with a quiet zone on a white square image. encode returns an owning pointer freed
 * through QRcode_free; moduleCount and image each encode afresh.
 */
#include "platform/ui/QrCode.h"

#include <QPainter>

#include <memory>
#include <qrencode.h>

namespace
{

constexpr int kQuietZone = 4; // modules of white around the code, as readers expect

QRecLevel recLevel(QrCode::ErrorCorrection level)
{
    switch (level) {
    case QrCode::ErrorCorrection::Low:
        return QR_ECLEVEL_L;
    case QrCode::ErrorCorrection::Medium:
        return QR_ECLEVEL_M;
    case QrCode::ErrorCorrection::Quartile:
        return QR_ECLEVEL_Q;
    case QrCode::ErrorCorrection::High:
        return QR_ECLEVEL_H;
    }
    // Reached only for a value outside the enum.
    return QR_ECLEVEL_M;
}

struct QrDeleter {
    void operator()(QRcode *code) const { QRcode_free(code); }
};
using QrPtr = std::unique_ptr<QRcode, QrDeleter>;

QrPtr encode(const QByteArray &text, QrCode::ErrorCorrection level)
{
    // Empty text gives no code, so a null image and 0 modules.
    if (text.isEmpty())
        return QrPtr();
    // Version 0 lets the library choose the smallest version that holds the data.
    return QrPtr(QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char *>(text.constData()), 0,
                                   recLevel(level)));
}

} // namespace

int QrCode::moduleCount(const QByteArray &text, ErrorCorrection level)
{
    const QrPtr code = encode(text, level);
    return code ? code->width : 0;
}

QImage QrCode::image(const QByteArray &text, ErrorCorrection level, int size)
{
    const QrPtr code = encode(text, level);
    if (!code)
        return QImage();
    const int modules = code->width + 2 * kQuietZone;
    // A 25-module code needs 33 with its quiet zone, so 360 / 33 gives 10 pixels per module; the
    // offset (360 − 250) / 2 = 55 spreads the leftover pixels evenly.
    const int scale = size / modules;
    if (scale < 1)
        return QImage();
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int offset = (size - code->width * scale) / 2;
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each module byte marks it dark.
            if (code->data[y * code->width + x] & 1)
                p.drawRect(offset + x * scale, offset + y * scale, scale, scale);
        }
    }
    return img;
}
