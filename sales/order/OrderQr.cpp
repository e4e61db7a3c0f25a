/*
 * Encodes order text for QR codes and decodes it back. payload runs text through UTF-8, gzip and
 * Base64. plainText reverses those steps, refusing bad Base64, an incomplete gzip member, or
 * output beyond the size cap. upgradeText builds the comma-joined upgrade text from an order
 * record. image draws a payload as a QR picture, and readQr takes the text off a picture.
 */
#include "sales/order/OrderQr.h"

#include "platform/Logging.h"
#include "platform/seams/BarcodeImageDecoder.h"
#include "sales/order/Money.h"

#include <QStringList>
#include <zlib.h>

QByteArray OrderQr::gzip(const QByteArray &data)
{
    z_stream zs{};
    // 15 window bits + 16 asks zlib for the gzip header and trailer.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case compressed size, plus a 32-byte margin, so a single
    // Z_FINISH call can finish. If the room ran short, deflate would not reach Z_STREAM_END and
    // the function would return an empty array.
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype written = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(written);
    return out;
}

std::optional<QByteArray> OrderQr::gunzip(const QByteArray &data, qsizetype maxBytes)
{
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[4096];
    int rc = Z_OK;
    // Inflates 4 KB at a time until the stream ends or an error occurs.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof buffer - zs.avail_out);
        // The size check runs before appending, so the output never grows past maxBytes even by
        // part of a block.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&zs);
            return std::nullopt;
        }
        out.append(buffer, produced);
        // If the stream has not ended, all input is used up and the buffer was not filled, inflate
        // had nothing more to give, which means the input is truncated.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            break; // input ended before the trailer
    }
    // Requiring no input left also rejects bytes after the trailer, such as a second concatenated
    // member.
    const bool complete = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!complete)
        return std::nullopt;
    return out;
}

QString OrderQr::payload(const QString &plainText)
{
    return QString::fromLatin1(gzip(plainText.toUtf8()).toBase64());
}

std::optional<QString> OrderQr::plainText(const QString &payload)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const std::optional<QByteArray> bytes = gunzip(*decoded);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

QString OrderQr::upgradeText(const QVariantMap &record)
{
    // A missing, empty or non-map payments entry yields an empty map, so the amount stays "".
    const QVariantMap payment = record.value(QStringLiteral("payments")).toList().value(0).toMap();
    QString amount;
    if (payment.contains(QStringLiteral("totalAmount"))) {
        // For example, an int totalAmount of 1200 gives 120000 cents, which formats as "1200.00".
        // An amount centsOf refuses leaves the field empty.
        if (const auto cents = Money::centsOf(payment.value(QStringLiteral("totalAmount"))))
            amount = Money::formatCents(*cents);
    }
    const QVariantMap upgrade =
        record.value(QStringLiteral("cart")).toMap().value(QStringLiteral("seatUpgrade")).toMap();
    const QVariantMap customer = record.value(QStringLiteral("customer")).toMap();
    // Missing keys give empty strings, so the text always has six fields and five commas.
    const QStringList fields{QStringLiteral("11#"),
                             record.value(QStringLiteral("orderNo")).toString(),
                             amount,
                             upgrade.value(QStringLiteral("newTicketNo")).toString(),
                             customer.value(QStringLiteral("ticketNo")).toString(),
                             QStringLiteral("机上升舱")};
    return fields.join(u',');
}

QImage OrderQr::image(const QString &plainText)
{
    const QImage img = QrCode::image(payload(plainText).toLatin1(), kLevel, kImageSize);
    if (img.isNull())
        qCWarning(lcSales) << "order QR code could not be drawn for a payload of" << payload(plainText).size()
                           << "characters";
    return img;
}

std::optional<QString> OrderQr::readQr(const QImage &picture)
{
    const std::optional<DecodedBarcode> code = decodeBarcode(picture, true);
    if (!code)
        return std::nullopt;
    return code->text;
}
