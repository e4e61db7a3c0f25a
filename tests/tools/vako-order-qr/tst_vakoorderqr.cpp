// vako-order-qr on a temporary home: the queued order's text and payload, its picture read back, and
// the messages when there is nothing to show.
#include "platform/AppPaths.h"
#include "sales/order/OrderQr.h"
#include "store/DictManager.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs the built tool as a child process against one temporary home. initTestCase seeds
// that home with an upgrade order and a shopping order; queuedOrderTextStaysOnItsLine adds two
// more.
class tst_VakoOrderQr : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Queued under its orderNo. In printsAndDraws' expected text, totalAmount 1200 shows as
    // 1200.00, cart.seatUpgrade.newTicketNo gives 1234567890 and customer.ticketNo gives
    // 7812345678901; cName does not appear.
    QVariantMap m_record{{"orderNo", "05011000001123431035"},
                         {"payments", QVariantList{QVariantMap{{"currency", "CNY"}, {"totalAmount", 1200}}}},
                         {"customer", QVariantMap{{"ticketNo", "7812345678901"}, {"cName", "张三"}}},
                         {"cart", QVariantMap{{"seatUpgrade", QVariantMap{{"newTicketNo", "1234567890"}}}}}};

    // Queued under S1. Its single product shows in the expected text as P1|2|5|0|保温杯: the
    // productNo, the quantity, the CNY sale price, then a 0 and the productName.
    QVariantMap m_shopping{
        {"orderNo", "S1"},
        {"payments", QVariantList{QVariantMap{{"currency", "CNY"},
                                              {"totalAmount", "10.00"},
                                              {"orginAmount", "10.00"},
                                              {"totalDiscount", "1"},
                                              {"totalAllowance", "0"}}}},
        {"cart", QVariantMap{{"airvendProduct",
                              QVariantList{QVariantMap{
                                  {"productNo", "P1"},
                                  {"productName", "保温杯"},
                                  {"quantity", 2},
                                  {"prices", QVariantList{QVariantMap{{"currency", "CNY"}, {"sale", "5"}}}}}}}}}};

    // code stays -1 when the tool does not finish in time, so every exit-code comparison fails
    // rather than passing by chance.
    struct Run {
        int code = -1;
        QStringList lines;
        QString error;
    };

    // The tool's path comes from the compile-time VAKO_ORDER_QR. The test waits up to 30 seconds,
    // and on a timeout it returns the default Run without reading any output.
    static Run run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(VAKO_ORDER_QR), args);
        Run r;
        if (!p.waitForFinished(30000))
            return r;
        r.code = p.exitCode();
        // SkipEmptyParts drops the empty item after the final endl, so lines.value(0) is the text
        // and value(1) is the payload. queuedOrderTextStaysOnItsLine splits without it so it can
        // count that item.
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        r.error = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home is set in this process so that DictManager writes the queue files under the
        // temporary directory; the tool reaches the same files through --home.
        AppPaths::setHome(m_home.path());
        DictManager queue(QString::fromLatin1(QueueFiles::UpgradeInvoice));
        // The key is the order number, so --upgrade 05011000001123431035 finds this record.
        QVERIFY(queue.saveData(m_record, m_record.value("orderNo").toString()));
        DictManager shopping(QString::fromLatin1(QueueFiles::ShoppingOrder));
        QVERIFY(shopping.saveData(m_shopping, QStringLiteral("S1")));
    }

    // Checks the tool's output in order. Line one is the plain text and line two is a payload that
    // plainText turns back into that text. The PNG is 360 by 360, and readQr on it yields exactly
    // the printed payload. --decode on the same file prints only the plain text.
    void printsAndDraws()
    {
        const QString png = m_home.filePath(QStringLiteral("order.png"));
        const Run r = run({"--home", m_home.path(), "--upgrade", "05011000001123431035", "--png", png});
        QCOMPARE(r.code, 0);
        const QString text = QStringLiteral("11#,05011000001123431035,1200.00,1234567890,7812345678901,机上升舱");
        QCOMPARE(r.lines.value(0), text);
        QCOMPARE(OrderQr::plainText(r.lines.value(1)), std::optional<QString>(text));

        const QImage picture(png);
        QCOMPARE(picture.size(), QSize(360, 360));
        QCOMPARE(OrderQr::readQr(picture), std::optional<QString>(r.lines.value(1)));
        const Run decoded = run({"--decode", png});
        QCOMPARE(decoded.code, 0);
        QCOMPARE(decoded.lines, QStringList{text});
    }

    void shoppingOrder()
    {
        // Without --png the tool prints only the text and the payload.
        const Run r = run({"--home", m_home.path(), "--shopping", "S1"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines.value(0), QStringLiteral("10#,S1,10.00,0,0.00,0,P1|2|5|0|保温杯"));
        QCOMPARE(OrderQr::plainText(r.lines.value(1)), std::optional<QString>(r.lines.value(0)));
    }

    // A scanned code's control characters reach the terminal escaped, in the text and in the refusal.
    void controlCharactersAreEscaped_data()
    {
        // True wraps the text with OrderQr::image as an order payload; false draws it raw with
        // QrCode::image.
        QTest::addColumn<bool>("orderPayload"); // the text as an order's payload, or raw in the code
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("printed");
        QTest::newRow("payload") << true << QStringLiteral("11#,\x1b[2J\x1b[H,\a\t1\u0085") << 0
                                 << QStringLiteral("11#,\\x1B[2J\\x1B[H,\\x07\\t1\\u0085");
        // Raw text is not an order payload, so the tool exits 1 and its refusal on standard error
        // quotes the text escaped, with the newline shown as \n.
        QTest::newRow("not a payload") << false << QStringLiteral("\x1b]0;title\x07x\ny") << 1
                                       << QStringLiteral("does not hold an order payload: \\x1B]0;title\\x07x\\ny");
    }
    void controlCharactersAreEscaped()
    {
        QFETCH(bool, orderPayload);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, printed);
        const QString png = m_home.filePath(QStringLiteral("control.png"));
        const QImage picture = orderPayload ? OrderQr::image(text) : QrCode::image(text);
        QVERIFY(picture.save(png));
        // The picture is checked to round-trip before the tool reads it, so any later mismatch
        // comes from the tool's printing and not from the drawing.
        QCOMPARE(OrderQr::readQr(QImage(png)).value_or(QString()), orderPayload ? OrderQr::payload(text) : text);
        const Run r = run({"--decode", png});
        QCOMPARE(r.code, code);
        // Standard output and standard error are joined so one check covers both rows. The refusal
        // arrives only on standard error.
        const QString shown = r.lines.join(u'\n') + r.error;
        QVERIFY2(shown.contains(printed), qPrintable(shown));
        // The only control character allowed is the newline that ends a line or that the join
        // adds.
        for (const QChar c : shown)
            QVERIFY2(c.category() != QChar::Other_Control || c == u'\n', qPrintable(shown));
    }

    // A queued order's own text with line breaks inside (CR, LF, NEL) is printed on its one line, escaped; the
    // payload on the next line still carries the text as it is.
    void queuedOrderTextStaysOnItsLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("text");
        QTest::newRow("upgrade") << "--upgrade"
                                 << QStringLiteral("11#,U2,1200.00,12\\r34\\n56\\u0085,7812345678901,机上升舱")
                                 << QStringLiteral("11#,U2,1200.00,12\r34\n56\u0085,7812345678901,机上升舱");
        QTest::newRow("shopping") << "--shopping"
                                  << QStringLiteral("10#,S2,10.00,0,0.00,0,P1|2|5|0|保温\\r\\n杯\\u0085")
                                  << QStringLiteral("10#,S2,10.00,0,0.00,0,P1|2|5|0|保温\r\n杯\u0085");
    }
    void queuedOrderTextStaysOnItsLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, printed);
        QFETCH(QString, text);
        // A copy of the first record under U2 whose new ticket number holds CR, LF and NEL. It is
        // saved beside the original order, which stays queued.
        QVariantMap upgrade = m_record;
        upgrade.insert("orderNo", "U2");
        upgrade.insert("cart", QVariantMap{{"seatUpgrade", QVariantMap{{"newTicketNo", "12\r34\n56\u0085"}}}});
        QVERIFY(DictManager(QString::fromLatin1(QueueFiles::UpgradeInvoice)).saveData(upgrade, "U2"));
        QVariantMap shopping = m_shopping;
        // Only the first product's name is changed; its number, quantity and price stay as in S1.
        QVariantMap product = shopping.value("cart").toMap().value("airvendProduct").toList().first().toMap();
        product.insert("productName", QStringLiteral("保温\r\n杯\u0085"));
        shopping.insert("cart", QVariantMap{{"airvendProduct", QVariantList{product}}});
        QVERIFY(DictManager(QString::fromLatin1(QueueFiles::ShoppingOrder)).saveData(shopping, "S2"));

        QProcess p;
        p.start(QStringLiteral(VAKO_ORDER_QR), {"--home", m_home.path(), kind, kind == "--upgrade" ? "U2" : "S2"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // Without SkipEmptyParts, any unescaped break in the printed text would add a line and
        // change the count below.
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        QCOMPARE(lines.size(), 3); // the text, the payload and the end of the last line
        QCOMPARE(lines.at(0), printed);
        // The payload keeps the raw breaks, and plainText gives them back unchanged.
        QCOMPARE(OrderQr::plainText(lines.at(1)), std::optional<QString>(text));
        QCOMPARE(lines.at(2), QString());
    }

    void nothingFound_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // HOME, EMPTY and BLANK are placeholders that nothingFound replaces with paths known only
        // at run time.
        QTest::newRow("no such order") << QStringList{"--home", "HOME", "--upgrade", "0000"} << "no order 0000";
        // An empty home has no queue file, and the expected message is "no order" rather than an
        // unreadable queue.
        QTest::newRow("empty home") << QStringList{"--home", "EMPTY", "--upgrade", "05011000001123431035"}
                                    << "no order 05011000001123431035";
        // This number is queued only as an upgrade, so looking it up in the shopping queue finds
        // nothing.
        QTest::newRow("upgrade number asked as shopping")
            << QStringList{"--home", "HOME", "--shopping", "05011000001123431035"} << "no order 05011000001123431035";
        // Neither --upgrade nor --shopping is given, so the tool prints its usage line.
        QTest::newRow("no kind") << QStringList{"--home", "HOME", "S1"} << "usage:";
        // The placeholder is a plain white picture that holds no code.
        QTest::newRow("picture without a code") << QStringList{"--decode", "BLANK"} << "no QR code found";
        QTest::newRow("no picture") << QStringList{"--decode", "HOME/missing.png"} << "cannot read the picture";
    }

    // Every row must exit with 1, put its message on standard error and print nothing on standard
    // output.
    void nothingFound()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // A fresh, empty directory for each row; it also holds the blank picture.
        QTemporaryDir empty;
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        const QString blankPath = empty.filePath(QStringLiteral("blank.png"));
        QVERIFY(blank.save(blankPath));
        for (QString &a : args) {
            a.replace(QStringLiteral("EMPTY"), empty.path());
            a.replace(QStringLiteral("HOME"), m_home.path());
            a.replace(QStringLiteral("BLANK"), blankPath);
        }
        const Run r = run(args);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        QVERIFY(r.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_VakoOrderQr)
#include "tst_vakoorderqr.moc"
