#pragma once

#include <QByteArray>
#include <QImage>

// QR codes as the order and supplies screens show them: the text's bytes (UTF-8 for texts) encoded in
// 8-bit mode, drawn black on white with every module a whole number of pixels, centred in a square image.
namespace QrCode
{
enum class ErrorCorrection { Low, Medium, Quartile, High };

// A size × size picture of the code (360 unless given); a null image when the text cannot be encoded
// (too long for a QR code) or the size cannot hold one pixel per module with its quiet zone.
QImage image(const QByteArray &text, ErrorCorrection level = ErrorCorrection::Medium, int size = 360);
inline QImage image(const QString &text, ErrorCorrection level = ErrorCorrection::Medium, int size = 360)
{
    return image(text.toUtf8(), level, size);
}

// The number of modules on a side of the code for the text (0 when it cannot be encoded).
int moduleCount(const QByteArray &text, ErrorCorrection level = ErrorCorrection::Medium);
} // namespace QrCode
