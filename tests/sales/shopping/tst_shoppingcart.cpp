// Shopping rules without widgets: product texts, the cart and its labels, the form checks, the order
// record and the order's QR text read back from its picture.
#include "sales/order/OrderQr.h"
#include "sales/shopping/ShoppingCart.h"
#include "sales/shopping/ShoppingOrder.h"
#include "store/records/PassengerEntity.h"
#include "tests/sales/SalesTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace
{
// A three-segment product: ¥398 with 28000 points, ¥698 with 15000, and ¥898 with 2000.
const QString kScarf = QStringLiteral("01|真丝围巾|6901234567890|A|0,398-28000;0,698-15000;0,898-2000");

// A refused text becomes a default item, so each test can pass the result straight to the cart.
ShoppingItem item(const QString &text)
{
    return ShoppingCart::parseItem(text).value_or(ShoppingItem{});
}

} // namespace

class tst_ShoppingCart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ShoppingCart writes through to SharedCart, so the shared list is reset before each test to
    // keep tests apart.
    void init() { SharedCart::reset(); }

    void parseItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("product");
        QTest::addColumn<QStringList>("cash");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("one segment") << "01|保温杯|P1|A|0,5-100" << true << QStringList{"5"} << QStringList{"100"};
        QTest::newRow("three segments") << kScarf << true << QStringList{"398", "698", "898"}
                                        << QStringList{"28000", "15000", "2000"};
        QTest::newRow("points only") << "01|模型|P3|A|0,0-22000" << true << QStringList{"0"} << QStringList{"22000"};
        QTest::newRow("decimal cash") << "01|颈枕|P4|A|0,1.5-4" << true << QStringList{"1.5"} << QStringList{"4"};
        // The kind field is missing, so there are only four fields.
        QTest::newRow("four fields") << "01|保温杯|P1|0,5-100" << false << QStringList{} << QStringList{};
        QTest::newRow("six fields") << "01|保温杯|P1|A|0,5-100|x" << false << QStringList{} << QStringList{};
        QTest::newRow("kind 02") << "02|保温杯|P1|A|0,5-100" << false << QStringList{} << QStringList{};
        QTest::newRow("retail EAN") << "6901234567892" << false << QStringList{} << QStringList{};
        QTest::newRow("segment without comma") << "01|保温杯|P1|A|5-100" << false << QStringList{} << QStringList{};
        QTest::newRow("segment without hyphen") << "01|保温杯|P1|A|0,5" << false << QStringList{} << QStringList{};
        // An empty segments field has no segment at all.
        QTest::newRow("empty fifth field") << "01|保温杯|P1|A|" << false << QStringList{} << QStringList{};
        // The trailing ';' leaves an empty last segment, which is enough to refuse the whole text.
        QTest::newRow("trailing semicolon") << "01|保温杯|P1|A|0,5-100;" << false << QStringList{} << QStringList{};
        QTest::newRow("price not a number") << "01|保温杯|P1|A|0,五-100" << false << QStringList{} << QStringList{};
        // Cash takes at most two decimals, so 1.005 is refused rather than rounded.
        QTest::newRow("three decimals") << "01|保温杯|P1|A|0,1.005-100" << false << QStringList{} << QStringList{};
        // Points must be whole.
        QTest::newRow("decimal points") << "01|保温杯|P1|A|0,5-1.5" << false << QStringList{} << QStringList{};
    }

    void parseItem()
    {
        QFETCH(QString, text);
        QFETCH(bool, product);
        QFETCH(QStringList, cash);
        QFETCH(QStringList, points);
        // For accepted texts, the name and number must be the second and third fields as written,
        // with one cash and one points entry per segment.
        const std::optional<ShoppingItem> parsed = ShoppingCart::parseItem(text);
        QCOMPARE(parsed.has_value(), product);
        if (!product)
            return;
        QCOMPARE(parsed->price, cash);
        QCOMPARE(parsed->point, points);
        QCOMPARE(parsed->segs.size(), cash.size());
        QCOMPARE(parsed->quty, 0u);
        QCOMPARE(parsed->discount, std::optional<double>(0));
        QCOMPARE(parsed->name, text.section(u'|', 1, 1));
        QCOMPARE(parsed->pid, text.section(u'|', 2, 2));
    }

    // Adding, rescanning at new prices, quantity changes and removal, with the labels they give.
    void cart()
    {
        ShoppingCart cart;
        // Adding nothing fails and leaves the shared cart unset, unlike the set but empty list it
        // holds at the end of this test.
        QVERIFY(!cart.addItemToCart(std::nullopt));
        QVERIFY(!SharedCart::items());

        QVERIFY(cart.addItemToCart(item("01|保温杯|P1|A|0,5-100")));
        QVERIFY(cart.addItemToCart(item("01|保温杯|P1|A|0,5-100")));
        // The same number merges into one row of two units: 2 × ¥5 = ¥10.00 and 2 × 100 = 200
        // points.
        QCOMPARE(cart.rowCount(), 1);
        QCOMPARE(cart.itemAt(0).quty, 2u);
        QCOMPARE(cart.orderTotal(), QStringLiteral("¥10.00+200"));
        QCOMPARE(cart.orderDiscount(), QStringLiteral("-0"));
        QCOMPARE(cart.orderPayment(), QStringLiteral("¥10.00+200"));
        // The subtitle shows the unit price, then the count.
        QCOMPARE(ShoppingCart::subtitle(cart.itemAt(0)), QStringLiteral("  ¥5.00+100 点 ×2"));

        // A rescan at new prices prices every unit at them.
        QVERIFY(cart.addItemToCart(item("01|保温杯|P1|A|0,7-50")));
        // After the rescan at ¥7 and 50 points, all three units use the new prices: 3 × 7 = ¥21.00
        // and 3 × 50 = 150.
        QCOMPARE(cart.itemAt(0).quty, 3u);
        QCOMPARE(cart.orderTotal(), QStringLiteral("¥21.00+150"));
        // Setting the count it already has changes nothing.
        cart.setQuantity(QStringLiteral("P1"), 3);
        QCOMPARE(cart.orderTotal(), QStringLiteral("¥21.00+150"));

        QVERIFY(cart.addItemToCart(item("01|模型|P3|A|0,0-22000")));
        // Products are listed in the order they were first added.
        QCOMPARE(cart.itemArray(), (QStringList{"P1", "P3"}));
        // A points-only item with one unit shows neither a cash price nor a count.
        QCOMPARE(ShoppingCart::subtitle(cart.itemAt(1)), QStringLiteral("  22000 点"));
        QCOMPARE(SharedCart::items()->size(), 2);
        QCOMPARE(SharedCart::items()->at(1).pid, QStringLiteral("P3"));

        cart.removeItem(QStringLiteral("P1"));
        // Only points remain, so the label carries no "¥" part.
        QCOMPARE(cart.orderTotal(), QStringLiteral("22000"));
        QCOMPARE(cart.orderPayment(), QStringLiteral("22000"));
        cart.removeItem(QStringLiteral("P3"));
        QCOMPARE(cart.rowCount(), 0);
        // An empty cart reads "0", and the discount stays "-0".
        QCOMPARE(cart.orderTotal(), QStringLiteral("0"));
        QCOMPARE(cart.orderDiscount(), QStringLiteral("-0"));
        QVERIFY(SharedCart::items() && SharedCart::items()->isEmpty());
    }

    // Totals past the largest count are neither held at some figure nor left without the line: a change
    // that would take them there is refused and the cart stays as it was; a cart read back with such lines
    // says that it does not fit and shows no amount.
    void totalsPastTheCount_data()
    {
        QTest::addColumn<QStringList>("lines"); // "<product text>*<quantity>", added in order
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("oneMore"); // one more unit of the last product is still taken
        const QString p15 = QStringLiteral("999999999999999");
        const QString cash = QStringLiteral("01|表|PA|A|0,999999999999999.99-0");
        const QString points = QStringLiteral("01|表|PA|A|0,0-") + p15;
        // 999999999999999 × 9999 points is 9998999999999990001, more than the largest signed
        // 64-bit value, 9223372036854775807.
        QTest::newRow("15 digits at 9999")
            << QStringList{"01|表|PA|A|0," + p15 + "-" + p15 + "*9999"} << false << "" << false;
        // 99999999999999999 cents × 92 = 9199999999999999908, which fits and reads
        // ¥91999999999999999.08. The same amount × 93 = 9299999999999999907, which does not fit.
        QTest::newRow("largest cash that fits")
            << QStringList{cash + "*92"} << true << "¥91999999999999999.08" << false;
        QTest::newRow("cash one unit past") << QStringList{cash + "*93"} << false << "" << false;
        // 999999999999999 × 9223 = 9222999999999990777, which fits. The same amount × 9224 =
        // 9223999999999990776, which does not.
        QTest::newRow("largest points that fit")
            << QStringList{points + "*9223"} << true << "9222999999999990777" << false;
        QTest::newRow("points one unit past") << QStringList{points + "*9224"} << false << "" << false;
        // Fifty units of each line, 4999999999999999950 cents apiece, fit alone, but their sum of
        // 9999999999999999900 does not.
        QTest::newRow("two lines, only together past")
            << QStringList{cash + "*50", "01|钟|PB|A|0,999999999999999.99-0*50"} << false << "" << false;
        // 4 × ¥5 = ¥20.00 and 4 × 100 = 400, and a fifth unit is still taken.
        QTest::newRow("ordinary") << QStringList{"01|保温杯|P1|A|0,5-100*4"} << true << "¥20.00+400" << true;
    }

    void totalsPastTheCount()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, fits);
        QFETCH(QString, total);
        QFETCH(bool, oneMore);
        ShoppingCart cart;
        QList<ShoppingItem> wanted;
        bool accepted = true;
        QString before;
        for (const QString &line : std::as_const(lines)) {
            ShoppingItem product = item(line.section(u'*', 0, 0));
            // Each product is first added as one unit, and its whole count is then set in one
            // step.
            QVERIFY(cart.addItemToCart(product));
            // The total is taken before each count change, so a refused change can be compared
            // against it.
            before = cart.orderTotal();
            // Only the last line's answer is kept. In the two-line row, the first count of 50 is
            // accepted and the second refused.
            accepted = cart.setQuantity(product.pid, line.section(u'*', 1).toUInt());
            // wanted holds the counts as asked, not as accepted, so load below receives totals
            // past the limit.
            product.quty = line.section(u'*', 1).toUInt();
            wanted << product;
        }
        QCOMPARE(accepted, fits);
        // The live cart always fits, because a refused change is never applied.
        QVERIFY(cart.fits());
        if (fits) {
            QCOMPARE(cart.orderTotal(), total);
            QCOMPARE(cart.addItemToCart(wanted.last()), oneMore);
        } else {
            // After a refusal, the last row keeps its single unit in both the model and the shared
            // list.
            QCOMPARE(cart.itemAt(cart.rowCount() - 1).quty, 1u);
            QCOMPARE(SharedCart::items()->last().quty, 1u);
            QCOMPARE(cart.orderTotal(), before);
        }

        ShoppingCart read;
        // load takes the lines as given without refusing any, so only fits() and the labels reveal
        // the overflow.
        read.load(wanted);
        QCOMPARE(read.fits(), fits);
        QCOMPARE(read.orderTotal(), fits ? total : ShoppingCart::tooLargeText());
        QCOMPARE(read.orderPayment(), fits ? total : ShoppingCart::tooLargeText());
    }

    void labels_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("cash and points") << qint64(39800) << qint64(28000) << "¥398.00+28000";
        QTest::newRow("cash only") << qint64(1000) << qint64(0) << "¥10.00";
        QTest::newRow("points only") << qint64(0) << qint64(22000) << "22000";
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "0";
        // 150 cents is shown with two decimals as ¥1.50.
        QTest::newRow("half yuan") << qint64(150) << qint64(4) << "¥1.50+4";
    }

    void labels()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, points);
        QFETCH(QString, text);
        QCOMPARE(ShoppingCart::amountText(cents, points), text);
    }

    void quantityText()
    {
        // The count line uses the first segment's prices; no item gives zero points.
        QCOMPARE(ShoppingCart::quantityText(item(kScarf), 3), QStringLiteral("¥398.00+28000点 × 3件"));
        QCOMPARE(ShoppingCart::quantityText(std::nullopt, 1), QStringLiteral("0点 × 1件"));
    }

    void checkValidation_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("texts"); // card, consignee, phone, address, post code, remark
        QTest::addColumn<QStringList>("messages");
        const QString name20(20, u'王'), address60(60, u'路'), phone20(20, u'1');
        QTest::newRow("good, at the limits")
            << 1 << QStringList{"QV8800123456", name20, phone20, address60, "", ""} << QStringList{};
        // The card number must have exactly twelve characters, so eleven fails.
        QTest::newRow("card of 11") << 1 << QStringList{"QV880012345", "王", "1", "路", "", ""}
                                    << QStringList{"卡号长度必须是12位"};
        // Blanks are trimmed before the length checks, so fourteen characters with spaces still
        // pass.
        QTest::newRow("blanks trimmed") << 1 << QStringList{" QV8800123456 ", " 王 ", "1", "路", "", ""}
                                        << QStringList{};
        QTest::newRow("name of 21") << 1 << QStringList{"QV8800123456", name20 + "王", "1", "路", "", ""}
                                    << QStringList{"收货人姓名太长,请不要超过20个字"};
        QTest::newRow("address of 61") << 1 << QStringList{"QV8800123456", "王", "1", address60 + "路", "", ""}
                                       << QStringList{"配送地址太长,请不要超过60个字"};
        QTest::newRow("phone of 21") << 1 << QStringList{"QV8800123456", "王", phone20 + "1", "路", "", ""}
                                     << QStringList{"联系电话太长,请不要超过20位"};
        QTest::newRow("post code of 11") << 1 << QStringList{"QV8800123456", "王", "1", "路", QString(11, u'1'), ""}
                                         << QStringList{"邮编长度太长，请不要超过10位"};
        QTest::newRow("remark of 51") << 1 << QStringList{"QV8800123456", "王", "1", "路", "", QString(51, u'好')}
                                      << QStringList{"备注长度太长,请不要超过50字"};
        // With no rows, the empty-cart message comes first. The address is then checked before the
        // phone, though the phone comes first in the form.
        QTest::newRow("everything failing, in order")
            << 0 << QStringList{"", "", "", "", QString(11, u'1'), QString(51, u'好')}
            << QStringList{"购物车空着呢！",
                           "会员卡号未填",
                           "收货人姓名未填",
                           "配送地址未填",
                           "联系电话未填",
                           "邮编长度太长，请不要超过10位",
                           "备注长度太长,请不要超过50字"};
    }

    void checkValidation()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, messages);
        ShoppingOrder::OrderForm form{texts.at(0), texts.at(1), texts.at(2), texts.at(3), texts.at(4), texts.at(5)};
        const ShoppingOrder::Check c = ShoppingOrder::checkValidation(rows, true, form);
        QCOMPARE(c.messages, messages);
        // The form is changed in place: card number and consignee leave trimmed.
        QCOMPARE(form.cardNo, texts.at(0).trimmed());
        QCOMPARE(form.consignee, texts.at(1).trimmed());
        // Six entries are expected, one fewer than the seven messages.
        if (rows == 0)
            QCOMPARE(c.failed.size(), 6);
        // Messages are joined with newlines inside "<ul>…</ul>", and the result is empty when
        // nothing failed.
        QCOMPARE(c.errorMsg(), messages.isEmpty() ? QString() : "<ul>" + messages.join('\n') + "</ul>");
    }

    void crewNo_data()
    {
        QTest::addColumn<QString>("crewNo");
        QTest::addColumn<QString>("message");
        // Six digits with surrounding blanks pass once trimmed; a text of only blanks counts as
        // not filled.
        QTest::newRow("six") << " 860123 "
                             << "";
        QTest::newRow("seven") << "8601234"
                               << "乘务员工号太长,不能超过6位";
        QTest::newRow("empty") << "  "
                               << "乘务员工号未填";
    }

    void crewNo()
    {
        QFETCH(QString, crewNo);
        QFETCH(QString, message);
        QString text = crewNo;
        const ShoppingOrder::Check c = ShoppingOrder::checkCrewNo(text);
        QCOMPARE(c.messages.value(0), message);
        // The crew number is trimmed in place.
        QCOMPARE(text, crewNo.trimmed());
    }

    void records_data()
    {
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("withLeg");
        // Each row's tag is the key of its expected record in shopping-orders.json.
        QTest::newRow("398/28000 x2") << QStringList{kScarf} << 2 << true;
        QTest::newRow("points only") << QStringList{"01|飞机模型 A321|6903456789012|A|0,0-22000"} << 1 << true;
        QTest::newRow("cash only") << QStringList{"01|保温杯|6904567890123|A|0,5-0"} << 2 << true;
        QTest::newRow("no leg, no e-mail, no flight day") << QStringList{kScarf} << 2 << false;
    }

    void records()
    {
        QFETCH(QStringList, products);
        QFETCH(int, quantity);
        QFETCH(bool, withLeg);
        // The local zone is fixed, so any local time derived from the UTC time matches the stored
        // JSON on every machine.
        qputenv("TZ", "Asia/Shanghai");
        ShoppingCart cart;
        for (const QString &text : products)
            for (int i = 0; i < quantity; ++i)
                cart.addItemToCart(item(text));
        _PassengerEntity p = SalesTestSupport::handMadePassenger();
        ShoppingOrder::NewOrder order;
        order.now = QDateTime(QDate(2024, 5, 1), QTime(2, 0), Qt::UTC);
        order.items = cart.items();
        order.totalPoints = cart.total();
        order.totalCashCents = cart.totalCash();
        order.form = {"QV8800123456", "张三", "13900000000", "北京市朝阳区", "100020", "周末送货"};
        order.crewNo = QStringLiteral("860123");
        if (withLeg) {
            _FlightEntity leg;
            leg.tailNumber = QStringLiteral("B-30EM");
            leg.intOrDom = QStringLiteral("D");
            order.leg = leg;
        } else {
            p.email.clear();
            p.flight_date.clear();
            p.IsSTSP.clear();
            p.makeAlias();
        }
        const QVariantMap record = ShoppingOrder::buildNew(ShoppingOrder::templateRecord(), p, order);
        // The expected records come from the directory in VAKO_TEST_DATA.
        QFile f(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/sales/shopping-orders.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QVariant expected =
            QJsonDocument::fromJson(f.readAll()).toVariant().toMap().value(QTest::currentDataTag());
        // Both sides are compared as formatted JSON text, so the failure message shows the whole
        // of each record.
        const QByteArray got = QJsonDocument::fromVariant(record).toJson();
        const QByteArray want = QJsonDocument::fromVariant(expected).toJson();
        QVERIFY2(got == want, qPrintable(QStringLiteral("got:\n%1\nwanted:\n%2").arg(got, want)));
    }

    // A stored order saved again: only the consignee, remark and crew number change; no "_PKEY" is stored.
    void storedUpdate()
    {
        const QVariantMap stored{{"orderNo", "N1"},
                                 {"_PKEY", "N1"},
                                 {"crewNo", "1"},
                                 {"orderComment", "旧"},
                                 {"payments", QVariantList{QVariantMap{{"currency", "QVP"}, {"totalAmount", 100}}}},
                                 {"customer", QVariantMap{{"ffpNo", "QV8800123456"}, {"consignee", "旧"}}}};
        // The card number in the form is not applied; the stored member number is kept.
        const QVariantMap updated = ShoppingOrder::updateStored(
            stored, {"IGNORED", "李四", "13800000000", "上海市", "200000", "新"}, QStringLiteral("860123"));
        // The stored key is dropped from the record to be saved.
        QVERIFY(!updated.contains("_PKEY"));
        QCOMPARE(updated.value("orderNo"), stored.value("orderNo"));
        QCOMPARE(updated.value("payments"), stored.value("payments"));
        QCOMPARE(updated.value("crewNo").toString(), QStringLiteral("860123"));
        QCOMPARE(updated.value("orderComment").toString(), QStringLiteral("新"));
        const QVariantMap customer = updated.value("customer").toMap();
        QCOMPARE(customer.value("ffpNo").toString(), QStringLiteral("QV8800123456"));
        QCOMPARE(customer.value("consignee").toString(), QStringLiteral("李四"));
        // The one phone number fills both mobile fields.
        QCOMPARE(customer.value("mobile").toString(), QStringLiteral("13800000000"));
        QCOMPARE(customer.value("consigneeMobile").toString(), QStringLiteral("13800000000"));
        QCOMPARE(customer.value("address").toString(), QStringLiteral("上海市"));
        QCOMPARE(customer.value("postCode").toString(), QStringLiteral("200000"));
    }

    // QR texts, each drawn and read back to the exact text.
    void qrText_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("text");
        // Points and cash prices are listed as two currency entries, with points first.
        auto product = [](const QString &no, const QString &name, qint64 qty, const QString &cash, const QString &pts) {
            return QVariantMap{{"productNo", no},
                               {"productName", name},
                               {"quantity", qty},
                               {"prices", QVariantList{QVariantMap{{"currency", "QVP"}, {"sale", pts}},
                                                       QVariantMap{{"currency", "CNY"}, {"sale", cash}}}}};
        };
        auto payment = [](const QString &currency, const QVariant &amount, const QVariant &discount,
                          const QVariant &allowance) {
            return QVariantMap{{"currency", currency},
                               {"totalAmount", amount},
                               {"orginAmount", amount},
                               {"totalDiscount", discount},
                               {"totalAllowance", allowance}};
        };
        // The text is "10#", the key, the cash and points totals, two more figures, then each
        // product as "number|quantity|cash|points|name". In these rows, the two extra figures
        // equal amount × (1 − discount) − allowance, not below 0. Here a discount of 1 gives 0.00
        // and 0.
        QTest::newRow("cash and points, stored discount")
            << QVariantMap{{"_PKEY", "K1"},
                           {"payments",
                            QVariantList{payment("QVP", 56000, "1", "0"), payment("CNY", "796.00", "1", "0")}},
                           {"cart", QVariantMap{{"airvendProduct", QVariantList{product("6901234567890", "真丝围巾", 2,
                                                                                        "398", "28000")}}}}}
            << "10#,K1,796.00,56000,0.00,0,6901234567890|2|398|28000|真丝围巾";
        // A 26-character name is cut to 24 characters; a 25-character name is kept whole.
        QTest::newRow("names cut at 26, not at 25")
            << QVariantMap{{"_PKEY", "K2"},
                           {"payments", QVariantList{payment("QVP", 200, "0", "0")}},
                           {"cart", QVariantMap{{"airvendProduct",
                                                 QVariantList{product("A", QString(26, u'名'), 1, "0", "100"),
                                                              product("B", QString(25, u'名'), 1, "0", "100")}}}}}
            << "10#,K2,0,200,0,200,A|1|0|100|" + QString(24, u'名') + ",B|1|0|100|" + QString(25, u'名');
        // Cash is 10.00 × (1 − 0.5) = 5.00. Points are 100 × (1 − 1) − 50 = −50, shown as 0. With
        // no products, the text ends at the comma.
        QTest::newRow("no products, nets below 0")
            << QVariantMap{{"_PKEY", "K3"},
                           {"payments",
                            QVariantList{payment("QVP", 100, "1", "50"), payment("CNY", "10.00", "0.5", "0")}}}
            << "10#,K3,10.00,100,5.00,0,";
        // An empty record still gives every field: an empty key and zeros.
        QTest::newRow("nothing at all") << QVariantMap{} << "10#,,0,0,0,0,";
    }

    void qrText()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, text);
        QCOMPARE(ShoppingOrder::qrText(record), text);
        // The text is drawn as an order QR code, read back, and must come out exactly as built.
        const std::optional<QString> read = OrderQr::readQr(OrderQr::image(text));
        QVERIFY(read);
        QCOMPARE(OrderQr::plainText(*read), std::optional<QString>(text));
    }
};

QTEST_MAIN(tst_ShoppingCart)
#include "tst_shoppingcart.moc"
