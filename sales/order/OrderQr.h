#pragma once

#include "platform/ui/QrCode.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <optional>

// The QR code ground staff scan off an order: a plain text (kind prefix and order fields joined with
// commas), gzip-compressed (header and trailer, as any gunzip reads it) and Base64-encoded.
namespace OrderQr
{
// The level used for every order code; the payload is short, so the larger modules of the lowest level
// read best off a tablet screen.
inline constexpr QrCode::ErrorCorrection kLevel = QrCode::ErrorCorrection::Low;
inline constexpr int kImageSize = 360;

// The most an order's plain text may inflate to. A QR symbol holds under 3 KB, and an order's text
// compresses a few times at most, so anything near this size is not an order but a bomb.
inline constexpr qsizetype kMaxPlainTextBytes = 1 << 20;

QByteArray gzip(const QByteArray &data);
// nullopt when the bytes are not one complete gzip member, or inflate to more than maxBytes.
std::optional<QByteArray> gunzip(const QByteArray &data, qsizetype maxBytes = kMaxPlainTextBytes);

// Plain text -> UTF-8 -> gzip -> standard Base64 without line breaks.
QString payload(const QString &plainText);
// The plain text back out of a payload; nullopt when it is not Base64 of a gzip of UTF-8, or when it
// would inflate beyond kMaxPlainTextBytes.
std::optional<QString> plainText(const QString &payload);

// "11#,<orderNo>,<amount %.2f>,<invoice or MCO number>,<ticket number>,机上升舱"; missing fields are empty.
QString upgradeText(const QVariantMap &record);

// The 360 x 360 picture of a plain text's payload; a null image when it cannot be drawn.
QImage image(const QString &plainText);
// The text a QR picture holds (whatever it encodes, unchanged); nullopt when no QR code is found.
std::optional<QString> readQr(const QImage &picture);
} // namespace OrderQr
