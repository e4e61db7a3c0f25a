// The order QR payload: the upgrade text's fields, gzip and Base64, and the picture read back by zxing.
#include "sales/order/Money.h"
#include "sales/order/OrderQr.h"

#include <QtTest>

class tst_OrderQr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each record holds the order number, the first payment's totalAmount, the customer's ticketNo
    // and the upgrade's newTicketNo; the text is 11#, then the order number, the amount at two
    // decimals, the new ticket, the old ticket, and then the fixed words.
    void upgradeText_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("text");
        const QVariantMap customer{{"ticketNo", "7812345678901"}};
        const QVariantMap cart{{"seatUpgrade", QVariantMap{{"newTicketNo", "4019123456"}}}};
        QTest::newRow("cash, whole yuan") << QVariantMap{{"orderNo", "03121405091510112036"},
                                                         {"payments", QVariantList{QVariantMap{{"totalAmount", 1200}}}},
                                                         {"customer", customer},
                                                         {"cart", cart}}
                                          << "11#,03121405091510112036,1200.00,4019123456,7812345678901,机上升舱";
        // A real amount of 99.5 shows as 99.50.
        QTest::newRow("half yuan as a real")
            << QVariantMap{{"orderNo", "N"},
                           {"payments", QVariantList{QVariantMap{{"totalAmount", 99.5}}}},
                           {"customer", customer},
                           {"cart", cart}}
            << "11#,N,99.50,4019123456,7812345678901,机上升舱";
        // An amount given as text is read too, and with no customer or cart both ticket fields
        // stay empty.
        QTest::newRow("amount as text") << QVariantMap{{"orderNo", "N"},
                                                       {"payments", QVariantList{QVariantMap{{"totalAmount", "0.1"}}}}}
                                        << "11#,N,0.10,,,机上升舱";
        // A points payment is shown with two decimals like cash, and an upgrade without
        // newTicketNo leaves that field empty.
        QTest::newRow("points order, no invoice number")
            << QVariantMap{{"orderNo", "N"},
                           {"payments", QVariantList{QVariantMap{{"totalAmount", 24000}, {"currency", "QVP"}}}},
                           {"customer", customer},
                           {"cart", QVariantMap{{"seatUpgrade", QVariantMap{{"newSeatNo", "2A"}}}}}}
            << "11#,N,24000.00,,7812345678901,机上升舱";
        // An empty record still gives the prefix, four empty fields and the fixed words.
        QTest::newRow("nothing") << QVariantMap{} << "11#,,,,,机上升舱";
    }

    void upgradeText()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, text);
        QCOMPARE(OrderQr::upgradeText(record), text);
    }

    // Drawn, read back with zxing, Base64 giving a gzip member, gunzip giving the exact text.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("upgrade") << "11#,03121405091510112036,1200.00,4019123456,7812345678901,机上升舱";
        QTest::newRow("shopping") << "10#,03121405091510112036,张三,QV1234,2024-05-01,796.00,56000,0.00,0,"
                                     "6901234567890|真丝围巾（限量款）|2";
        QTest::newRow("long") << "11#," + QString(600, u'9') + ",机上升舱";
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        const QString payload = OrderQr::payload(text);
        // Base64 without line breaks, so the text read back from the picture can equal the payload
        // exactly.
        QVERIFY(!payload.contains(u'\n'));
        const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
        // 0x1f 0x8b is the gzip magic number, so the Base64 must wrap a gzip member.
        QCOMPARE(quint8(bytes.at(0)), quint8(0x1f));
        QCOMPARE(quint8(bytes.at(1)), quint8(0x8b));

        const QImage picture = OrderQr::image(text);
        // The picture is 360 by 360 whatever the text; the long row checks that a code holding 600
        // digits still reads back at that size.
        QCOMPARE(picture.size(), QSize(360, 360));
        const std::optional<QString> read = OrderQr::readQr(picture);
        QVERIFY(read);
        QCOMPARE(*read, payload);
        // plainText undoes Base64 and gzip and must give back the exact text, Chinese included.
        QCOMPARE(OrderQr::plainText(*read), std::optional<QString>(text));
    }

    void badPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        // The rows are: text that is not Base64, Base64 of plain text with no gzip header, and a
        // good member with its last six bytes cut off, inside the eight-byte gzip trailer of CRC
        // and length.
        const QString good = OrderQr::payload(QStringLiteral("11#,N,1.00,,,机上升舱"));
        QTest::newRow("not Base64") << "***";
        QTest::newRow("not gzip") << QString::fromLatin1(QByteArray("11#,N").toBase64());
        QTest::newRow("cut short") << QString::fromLatin1(
            QByteArray::fromBase64(good.toLatin1()).chopped(6).toBase64());
    }

    void badPayloads()
    {
        QFETCH(QString, payload);
        QCOMPARE(OrderQr::plainText(payload), std::nullopt);
    }

    void noCodeInPicture()
    {
        // A picture with no code in it and a null picture both read as nothing.
        QImage blank(360, 360, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(OrderQr::readQr(blank), std::nullopt);
        QCOMPARE(OrderQr::readQr(QImage()), std::nullopt);
    }

    void cents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents"); // -1: refused
        // Only digits with at most two decimals count, so 1.5 is 150 cents and 0.05 is 5.
        QTest::newRow("whole") << "398" << qint64(39800);
        QTest::newRow("one decimal") << "1.5" << qint64(150);
        QTest::newRow("two decimals") << "0.05" << qint64(5);
        // Three decimals are refused rather than rounded, and so are a sign, an exponent, a
        // leading blank, a point with no decimals and empty text.
        QTest::newRow("three decimals") << "1.005" << qint64(-1);
        QTest::newRow("sign") << "-1" << qint64(-1);
        QTest::newRow("exponent") << "1e3" << qint64(-1);
        QTest::newRow("blank") << " 1" << qint64(-1);
        QTest::newRow("bare point") << "1." << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }

    void cents()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const std::optional<qint64> parsed = Money::parseCents(text);
        QCOMPARE(parsed.value_or(-1), cents);
    }

    void centsOf_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << QVariant(qint64(1200)) << "1200.00";
        QTest::newRow("real") << QVariant(99.5) << "99.50";
        // The double 1.005 lies just below 1.005, so multiplying by 100 and rounding would give
        // 100 cents, yet 1.01 is required. The double 0.1 + 0.2 lies just above 0.3 and must show
        // 0.30.
        QTest::newRow("real that binary cannot hold") << QVariant(1.005) << "1.01";
        QTest::newRow("sum of reals") << QVariant(0.1 + 0.2) << "0.30";
        // Text 2.675 rounds up to 2.68, and unlike parseCents, centsOf accepts a minus sign.
        QTest::newRow("text") << QVariant(QStringLiteral("2.675")) << "2.68";
        QTest::newRow("negative text") << QVariant(QStringLiteral("-0.05")) << "-0.05";
    }

    void centsOf()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, shown);
        const std::optional<qint64> cents = Money::centsOf(amount);
        QVERIFY(cents);
        QCOMPARE(Money::formatCents(*cents), shown);
    }

    // What cannot be counted in cents is no amount (a QR field then stays empty rather than wrong).
    void centsOfRefuses_data()
    {
        QTest::addColumn<QVariant>("amount");
        // Multiplying either extreme qint64 by 100 overflows qint64, and the unsigned maximum does
        // not fit in qint64 at all.
        QTest::newRow("largest whole number") << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest whole number") << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("unsigned beyond signed") << QVariant(std::numeric_limits<quint64>::max());
        QTest::newRow("sixteen-digit text") << QVariant(QStringLiteral("1234567890123456"));
        // Infinity and NaN have no cents, and CNY is no number.
        QTest::newRow("infinite real") << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("text") << QVariant(QStringLiteral("CNY"));
    }

    void centsOfRefuses()
    {
        QFETCH(QVariant, amount);
        QCOMPARE(Money::centsOf(amount), std::nullopt);
    }
};

QTEST_MAIN(tst_OrderQr)
#include "tst_orderqr.moc"
