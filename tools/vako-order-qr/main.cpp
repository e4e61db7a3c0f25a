// vako-order-qr: what ground staff will read off an order's QR code, for checking orders by hand.
//   vako-order-qr --home DIR (--upgrade|--shopping) ORDERNO [--png FILE]
//                                                             plain text, Base64 payload, optional picture
//   vako-order-qr --decode FILE.png                           the plain text a QR picture holds
#include "platform/AppPaths.h"
#include "sales/order/OrderQr.h"
#include "sales/shopping/ShoppingOrder.h"
#include "store/DictManager.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace
{
// A code's text as it may reach a terminal: control characters (an escape sequence would clear the screen
// or rewrite what was printed before) are shown escaped.
QString printable(const QString &text)
{
    // Characters outside the Other_Control category pass through as they are. Tab, LF and CR get C
    // escapes, and every other control character gets a hex escape.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            out += c;
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else {
            // ASCII controls as a byte, the C1 controls (U+0080 to U+009F) as a code point.
            const bool ascii = c.unicode() < 0x80;
            out += (ascii ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(ascii ? 2 : 4, u'0');
        }
    }
    return out;
}

// Writes the message to standard error with the tool's prefix and returns 1, so that callers can
// return the result as main's exit code.
int fail(const QString &message)
{
    QTextStream(stderr) << "vako-order-qr: " << message << Qt::endl;
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    // Without a display the tool runs on the offscreen platform. A platform the caller has already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the QR payload of a queued order or reads a QR picture."));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("App home folder."), QStringLiteral("DIR"));
    const QCommandLineOption upgrade(QStringLiteral("upgrade"), QStringLiteral("A seat-upgrade order."));
    const QCommandLineOption shopping(QStringLiteral("shopping"), QStringLiteral("A shopping order."));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Write the QR picture here."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption decode(QStringLiteral("decode"), QStringLiteral("Read a QR picture."),
                                    QStringLiteral("FILE"));
    parser.addOptions({home, upgrade, shopping, png, decode});
    parser.addPositionalArgument(QStringLiteral("ORDERNO"), QStringLiteral("The order number (its queue key)."));
    // Help and unknown options are handled and end the process here.
    parser.process(app);
    QTextStream out(stdout);

    // --decode takes precedence, and the other options are not looked at. It fails, in this order,
    // when the file is not a picture, when no code is found, or when the code is not an order
    // payload. The refusal quotes the payload escaped.
    if (parser.isSet(decode)) {
        const QImage picture(parser.value(decode));
        if (picture.isNull())
            return fail(QStringLiteral("cannot read the picture %1").arg(parser.value(decode)));
        const std::optional<QString> payload = OrderQr::readQr(picture);
        if (!payload)
            return fail(QStringLiteral("no QR code found in %1").arg(parser.value(decode)));
        const std::optional<QString> text = OrderQr::plainText(*payload);
        if (!text)
            return fail(QStringLiteral("the QR code does not hold an order payload: %1").arg(printable(*payload)));
        // The decoded text comes from a scanned picture, so it is escaped before it reaches the
        // terminal.
        out << printable(*text) << Qt::endl;
        return 0;
    }

    // The usage line is shown when --home is missing, when both kinds or neither kind is set (the
    // two isSet results are equal), or when there is not exactly one order number.
    if (!parser.isSet(home) || parser.isSet(upgrade) == parser.isSet(shopping) ||
        parser.positionalArguments().size() != 1)
        return fail(QStringLiteral(
            "usage: vako-order-qr --home DIR (--upgrade|--shopping) ORDERNO [--png FILE] | --decode FILE.png"));
    const bool isUpgrade = parser.isSet(upgrade);
    // The home must be set before the DictManager is made so that the queue is read under it.
    AppPaths::setHome(parser.value(home));
    const QString orderNo = parser.positionalArguments().first();
    DictManager queue(QString::fromLatin1(isUpgrade ? QueueFiles::UpgradeInvoice : QueueFiles::ShoppingOrder));
    // No map means the queue file cannot be read; an order missing from a map that was read gets
    // its own message.
    const std::optional<QVariantMap> orders = queue.loadDict();
    if (!orders)
        return fail(QStringLiteral("the queue %1 cannot be read").arg(queue.dataFile()));
    if (!orders->contains(orderNo))
        return fail(QStringLiteral("no order %1 in %2").arg(orderNo, queue.dataFile()));
    QVariantMap record = orders->value(orderNo).toMap();
    // The queue key is copied into the record under DictManager::PKeyField, so the text builders
    // find the order number in the record itself.
    record.insert(QString::fromLatin1(DictManager::PKeyField), orderNo);
    const QString text = isUpgrade ? OrderQr::upgradeText(record) : ShoppingOrder::qrText(record);
    // Only the text is escaped. The payload is printed as it is, so it can be decoded back to the
    // exact text, line breaks included.
    out << printable(text) << Qt::endl << OrderQr::payload(text) << Qt::endl;
    // The picture is drawn from the unescaped text and saved in PNG format whatever the file name.
    // A failure exits 1 after both lines are already printed.
    if (parser.isSet(png)) {
        const QImage picture = OrderQr::image(text);
        if (picture.isNull() || !picture.save(parser.value(png), "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(parser.value(png)));
    }
    return 0;
}
