// The upgrade invoice form: input checks, the order record, the cash, card and points flows with the
// seat written back to the store, status changes of stored orders, a queue that cannot be written, and
// an order uploaded to vako-sim.
#include "platform/ui/AlertHook.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "sales/order/OrderQr.h"
#include "sales/upgrade/UpgradeOrder.h"
#include "sales/vakoSeatUpgInvoiceVC.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/sales/SalesFrame.h"
#include "tests/sales/SalesTestSupport.h"
#include "tests/support/SyncFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Reads the expected order records as one JSON object keyed by data-row name. If the file cannot
// be opened it returns an empty map, so the lookup in records() yields nothing and the comparison
// fails with both texts printed.
QVariantMap expectedOrders()
{
    // qEnvironmentVariable gives an empty string when VAKO_TEST_DATA is unset, and the path then
    // starts at the filesystem root.
    QFile f(qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/sales/upgrade-orders.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).toVariant().toMap();
}

// Returns the upgrade-invoice queue as a map from order number to record. value_or turns a failed
// or empty load into an empty map, so here "nothing queued" and "cannot be read" look the same.
QVariantMap queued()
{
    DictManager m(QString::fromLatin1(QueueFiles::UpgradeInvoice));
    return m.loadDict().value_or(QVariantMap{});
}

// Deletes the queue's data file rather than emptying it. init() calls this so every test starts
// with no queued orders and no file left behind by unwritableQueue.
void clearQueue()
{
    DictManager m(QString::fromLatin1(QueueFiles::UpgradeInvoice));
    QFile::remove(m.getDataFilePath());
}

} // namespace

// Drives the upgrade invoice form against a synced flight QV1234, checking the queue file and the
// passenger row in the store after each action.
class tst_SeatUpgradeInvoice : public QObject
{
    Q_OBJECT

    SyncFixture m_fx;
    // Built anew in init() and reset in cleanup(), so every test function pushes its forms onto a
    // fresh frame whose switchedTo and popups lists start empty.
    std::unique_ptr<SalesFrame> m_frame;
    // Read once in initTestCase and never changed afterwards, so its SeatNbr and Class stay the
    // downloaded values that tests compare the store against after a save.
    _PassengerEntity m_pax; // a Y passenger of the first leg, as stored

    // Re-reads the row from the store by passenger Code. QList::value(0) gives a
    // default-constructed entity when no row matches, and a comparison then fails instead of
    // crashing.
    _PassengerEntity storedPassenger() const
    {
        return _PassengerEntity::Query(QStringLiteral("where Code='%1'").arg(m_pax.Code)).value(0);
    }

    // A new-order form for the stored passenger, pushed onto the passenger stack.
    vakoSeatUpgInvoiceVC *newForm(const QString &currency, uint price, const QString &seat, uint tktType = 0)
    {
        // Every form starts from the same pair of prices: CNY 1200 and QVP 24000. Tests pass a
        // matching currency and price.
        auto *form = new vakoSeatUpgInvoiceVC;
        form->setDelegateObj(m_frame.get());
        // Both prices go in so that the points segment can be offered. init() gives the passenger
        // exactly 24000 points, which covers the QVP price.
        form->setPriceArray({{"CNY", "1200"}, {"QVP", "24000"}});
        form->setPrice(price);
        form->setCurrency(currency);
        form->setDesCabin(QStringLiteral("F"));
        form->setSeatNo(seat);
        // 0 gives the invoice layout and 1 the MCO layout, as formOfPayOnDocument and mco check.
        form->setTktType(tktType);
        DataManager dm;
        // Takes the first leg returned for QV1234, or an empty entity if the query returns none.
        form->setFlightLeg(dm.GetFlight1_queryOnly(QStringLiteral("QV1234"), 1, false).value(0));
        // Defaults such as the selected segment and the prefilled amount are read by the tests
        // only after this push.
        m_frame->nav->pushViewController(form, false);
        return form;
    }

    // setText bypasses key input, so the "4019" prefix that typing adds in the MCO layout (see
    // pointsAfterInvoiceTyped) is not added here.
    static void fill(vakoSeatUpgInvoiceVC *form, const QString &invoice, const QString &emp)
    {
        form->txtInvoiceNo()->setText(invoice);
        form->txtEmpId()->setText(emp);
    }

private Q_SLOTS:
    // Starts the simulator once for the whole suite, syncs QV1234, and picks one economy passenger
    // that has a seat and a frequent-flyer number. If no such passenger exists, QCOMPARE stops
    // every test.
    void initTestCase()
    {
        QVERIFY(m_fx.startSim());
        m_fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        // A non-blank seat is needed so that a move to the upgrade seat shows up as a different
        // SeatNbr.
        const QList<_PassengerEntity> ys = _PassengerEntity::Query(
            QStringLiteral("where flight_id='QV1234' and Class='Y' and trim(SeatNbr)<>'' and FFNo<>'' limit 1"));
        QCOMPARE(ys.size(), 1);
        m_pax = ys.first();
    }
    void cleanupTestCase() { m_fx.tearDown(); }

    // The order matters. Alerts and queue are cleared first, then the globals point at QV1234 leg
    // 0, then the stored passenger is reset. The frame is built last, after the selected passenger
    // is in place.
    void init()
    {
        AlertHook::clearLog();
        clearQueue();
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(QStringLiteral("QV1234"));
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(0);
        // Back to the seat and class as downloaded.
        QVERIFY(m_pax.UpdateInfo({{"SeatNbr", m_pax.SeatNbr}, {"Class", m_pax.Class}}, m_pax.Code));
        // A copy, so raising FFPoint does not change m_pax. 24000 equals the points price exactly;
        // noPointsOrYuan uses 23999 to fall one short.
        auto pax = std::make_shared<_PassengerEntity>(m_pax);
        pax->FFPoint = QStringLiteral("24000");
        // Called again after FFPoint changes, before the copy is handed to the globals, as
        // noPointsOrYuan also does.
        pax->makeAlias();
        g.setSelectedPassenger(pax);
        m_frame = std::make_unique<SalesFrame>();
    }

    // Answers every alert still open with button 0, so no question left by a failed test is
    // answered by the next one.
    void cleanup()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        m_frame.reset();
    }

    // Rules shown by the rows: the invoice number must be ten characters unless paid with points.
    // The staff number is required and may have at most six characters. The amount must be digits
    // only, and an empty amount is accepted.
    void checkErrors_data()
    {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("emp");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("all good") << "1234567890"
                                  << "123456"
                                  << "1200" << false << QStringList{};
        QTest::newRow("nine characters") << "123456789"
                                         << "123456"
                                         << "1200" << false << QStringList{"发票号有错误"};
        QTest::newRow("nine characters, points") << "123456789"
                                                 << "123456"
                                                 << "1200" << true << QStringList{};
        // Blanks are trimmed before the length checks. " 1234567890 " is twelve characters raw but
        // ten trimmed, so it passes.
        QTest::newRow("blanks around") << " 1234567890 "
                                       << " 123456 "
                                       << "" << false << QStringList{};
        // A staff number of only blanks trims to empty and counts as missing.
        QTest::newRow("no staff number") << "1234567890"
                                         << "  "
                                         << "1" << false << QStringList{"请填写出票人工号"};
        // Seven characters is one too many; the six-character "123456" of the first row passes.
        QTest::newRow("seven-character staff number") << "1234567890"
                                                      << "1234567"
                                                      << "1" << false << QStringList{"工号太长了"};
        QTest::newRow("letter in amount") << "1234567890"
                                          << "1"
                                          << "12a" << false << QStringList{"收款数必须为数字"};
        // The decimal point is rejected as a letter is, so only whole amounts pass.
        QTest::newRow("decimal point in amount") << "1234567890"
                                                 << "1"
                                                 << "12.5" << false << QStringList{"收款数必须为数字"};
        // All three checks run and report in a fixed order: invoice, staff number, amount.
        QTest::newRow("all failing, in order")
            << ""
            << ""
            << "x" << false << QStringList{"发票号有错误", "请填写出票人工号", "收款数必须为数字"};
    }

    // checkErrors also hands back the trimmed invoice and staff number. errorMsg wraps the
    // messages, joined by '\n', in "<ul>…</ul>" and is a null QString when none failed; two
    // messages a and b give "<ul>a\nb</ul>".
    void checkErrors()
    {
        QFETCH(QString, invoice);
        QFETCH(QString, emp);
        QFETCH(QString, paid);
        QFETCH(bool, points);
        QFETCH(QStringList, messages);
        const UpgradeOrder::Check c = UpgradeOrder::checkErrors(invoice, emp, paid, points);
        QCOMPARE(c.messages, messages);
        QCOMPARE(c.invoiceNo, invoice.trimmed());
        QCOMPARE(c.empId, emp.trimmed());
        QCOMPARE(c.errorMsg(), messages.isEmpty() ? QString() : "<ul>" + messages.join('\n') + "</ul>");
    }

    // The form keeps the trimmed staff number and outlines what failed.
    void checkErrorsOnForm()
    {
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("2A"));
        // "123" fails the ten-character rule, and " 1234567 " trims to seven characters, which is
        // too long.
        fill(form, QStringLiteral("123"), QStringLiteral(" 1234567 "));
        form->btnSave();
        // The trimmed staff number is written back into the field even though the save failed.
        QCOMPARE(form->txtEmpId()->text(), QStringLiteral("1234567"));
        // The failed fields are listed in check order, invoice field first.
        QCOMPARE(form->inValidList(), (QList<QWidget *>{form->txtInvoiceNo(), form->txtEmpId()}));
        QVERIFY(form->txtEmpId()->styleSheet().contains(QStringLiteral("3px solid orange")));
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        // The progress HUD shows each message on its own line prefixed "- ", not in the <ul> form
        // of errorMsg.
        QCOMPARE(ProgressHUD::status(), QStringLiteral("- 发票号有错误\n- 工号太长了"));
        QVERIFY(queued().isEmpty());
        // Dismissed so the error state does not carry into the next test.
        ProgressHUD::dismiss();
    }

    // Payment index 0 is cash, 1 card and 2 points; the stored paymentType is M, C and P
    // respectively, as cashOrder, paymentQuestionByKey and pointsOrder check.
    void records_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<bool>("withLeg");
        QTest::addColumn<QString>("intOrDom");
        QTest::newRow("cash") << 0 << "CNY" << qint64(1200) << "2A" << true << "D";
        QTest::newRow("card") << 1 << "CNY" << qint64(1200) << "2A" << true << "D";
        QTest::newRow("points") << 2 << "QVP" << qint64(24000) << "2A" << true << "D";
        QTest::newRow("no leg, no flight day, no e-mail") << 0 << "CNY" << qint64(1200) << "2A" << false << "D";
        // Seat "NA" is the forced-upgrade case, combined here with an international leg.
        QTest::newRow("international, forced upgrade") << 0 << "CNY" << qint64(1200) << "NA" << true << "I";
    }

    void records()
    {
        QFETCH(int, payment);
        QFETCH(QString, currency);
        QFETCH(qint64, price);
        QFETCH(QString, seat);
        QFETCH(bool, withLeg);
        QFETCH(QString, intOrDom);
        // TZ and a fixed UTC time make any local time in the record reproducible: 02:00 UTC on 1
        // May is 10:00 in Asia/Shanghai.
        qputenv("TZ", "Asia/Shanghai");
        _PassengerEntity p = SalesTestSupport::handMadePassenger();
        // The row without a leg also clears the flight date and e-mail and sets IsSTSP to "0",
        // then rebuilds the alias from the changed fields.
        if (!withLeg) {
            p.flight_date.clear();
            p.email.clear();
            p.IsSTSP = QStringLiteral("0");
            p.makeAlias();
        }
        UpgradeOrder::Input in;
        in.now = QDateTime(QDate(2024, 5, 1), QTime(2, 0), Qt::UTC);
        in.paymentIndex = payment;
        in.currency = currency;
        in.price = price;
        in.crewNo = QStringLiteral("123456");
        // The points row too: the form's hidden field may still hold a number typed before points were chosen.
        in.invoiceNo = QStringLiteral("1234567890");
        in.targetSeat = seat;
        in.newCabin = QStringLiteral("F");
        if (withLeg) {
            _FlightEntity leg;
            leg.tailNumber = QStringLiteral("B-30EM");
            leg.intOrDom = intOrDom;
            in.leg = leg;
        }
        // The record is compared as indented JSON text against the expected entry under the
        // current row name. The data file therefore needs one entry per row, with exactly these
        // names.
        const QVariantMap record = UpgradeOrder::build(UpgradeOrder::templateRecord(), p, in);
        const QByteArray got = QJsonDocument::fromVariant(record).toJson();
        const QByteArray want = QJsonDocument::fromVariant(expectedOrders().value(QTest::currentDataTag())).toJson();
        QVERIFY2(got == want, qPrintable(QStringLiteral("got:\n%1\nwanted:\n%2").arg(got, want)));
    }

    // The shipped template holds every key the writer fills and none of their old twins.
    void templateKeys()
    {
        const QVariantMap t = UpgradeOrder::templateRecord();
        for (const char *stale : {"depAirport", "arrAirport"})
            QVERIFY(!t.value("flight").toMap().contains(stale));
        for (const char *stale : {"newCabin", "oldSeatNo", "oldCabin"})
            QVERIFY(!t.value("cart").toMap().value("seatUpgrade").toMap().contains(stale));
        QVERIFY(!t.value("payments").toList().value(0).toMap().contains("payType"));
        // The two keys the writer fills at top level must be present; the stale ones checked above
        // must be absent.
        QVERIFY(t.contains("orderChannel") && t.contains("paymentType"));
    }

    // A one-digit row is padded with a leading space, so "3A" is stored as " 3A". Longer rows are
    // stored unchanged; the four-character "100K" is not cut.
    void storedSeat_data()
    {
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one-digit row") << "3A"
                                       << " 3A";
        QTest::newRow("two-digit row") << "12A"
                                       << "12A";
        QTest::newRow("three-digit row") << "100K"
                                         << "100K";
    }

    void storedSeat()
    {
        QFETCH(QString, seat);
        QFETCH(QString, stored);
        QCOMPARE(UpgradeOrder::storedSeat(seat), stored);
    }

    // Cash: confirm the payment type, the order is queued under its number, the passenger moves.
    void cashOrder_data()
    {
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("storedSeat");
        QTest::newRow("3A") << "3A"
                            << " 3A";
        QTest::newRow("12A") << "12A"
                             << "12A";
        // A null storedSeat marks "nobody moves"; cashOrder tests isNull to expect the original
        // seat and class.
        QTest::newRow("forced upgrade moves nobody") << "NA" << QString();
    }

    void cashOrder()
    {
        QFETCH(QString, seat);
        QFETCH(QString, storedSeat);
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, seat);
        // With currency CNY the cash segment is preselected, and the amount field is prefilled
        // with the price.
        QCOMPARE(form->svSegFormOfPay()->selectedSegmentIndex(), 0);
        QCOMPARE(form->txtPaid()->text(), QStringLiteral("1200"));
        fill(form, QStringLiteral("1234567890"), QStringLiteral("123456"));
        form->btnSave();
        // For cash and card, saving first asks to confirm the payment type. answerTop checks the
        // title and then presses button 0.
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("系统识别当前支付方式为现金，您确定使用现金方式支付么？"));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("请确认支付方式！"), 0));
        // The success alert is waited for, not checked at once, because it appears only after the
        // first alert has been answered.
        QVERIFY(QTest::qWaitFor([] { return AlertHook::topAlert(); }));
        QCOMPARE(AlertHook::topAlert()->message(),
                 QStringLiteral("升舱成功,相关信息已记录！\n请在航班到港后提交服务器。"));
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 0));
        QTRY_COMPARE(m_frame->switchedTo, QList<int>{3});

        const QVariantMap queue = queued();
        // Exactly one record is queued, stored under the form's orderID, which is also its
        // orderNo.
        QCOMPARE(queue.keys(), QStringList{form->orderID()});
        const QVariantMap record = queue.value(form->orderID()).toMap();
        QCOMPARE(record.value("orderNo").toString(), form->orderID());
        QCOMPARE(record.value("paymentType").toString(), QStringLiteral("M"));
        // The queued copy has no _PKEY. That key exists only on the form's raw data, as
        // statusChange and cardOrder show.
        QVERIFY(!record.contains("_PKEY"));

        const _PassengerEntity after = storedPassenger();
        QCOMPARE(after.SeatNbr, storedSeat.isNull() ? m_pax.SeatNbr : storedSeat);
        // The destination cabin "F" is appended to the old class, so "Y" becomes "YF"; a forced
        // upgrade leaves both seat and class alone.
        QCOMPARE(after.Class, storedSeat.isNull() ? m_pax.Class : m_pax.Class + "F");
    }

    // The payment question answered from the keyboard: Return goes ahead as "确定" does and stores the order,
    // Escape cancels as "取消" does and stores nothing.
    void paymentQuestionByKey_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stored");
        QTest::newRow("cash, Return") << 0 << int(Qt::Key_Return) << true;
        QTest::newRow("card, Return") << 1 << int(Qt::Key_Return) << true;
        QTest::newRow("cash, Escape") << 0 << int(Qt::Key_Escape) << false;
        QTest::newRow("card, Escape") << 1 << int(Qt::Key_Escape) << false;
    }

    void paymentQuestionByKey()
    {
        QFETCH(int, payment);
        QFETCH(int, key);
        QFETCH(bool, stored);
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("3A"));
        form->svSegFormOfPay()->setSelectedSegmentIndex(payment);
        fill(form, QStringLiteral("1234567890"), QStringLiteral("123456"));
        // The window must be active so the key presses below reach the alert.
        QWidget *window = m_frame->nav->view()->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The row before may have let go of the same key a moment ago: pressed again that soon, with no other key
        // between, it would read as that key's repeat, which answers no alert. Another key ends that stroke.
        QTest::keyClick(window->windowHandle(), Qt::Key_Shift);
        // Clicking the real button goes through the same path as a touch, unlike calling btnSave
        // directly.
        QTest::mouseClick(form->btnSaveButton(), Qt::LeftButton);
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("请确认支付方式！"));

        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        if (stored) {
            QCOMPARE(queued().keys(), QStringList{form->orderID()});
            QCOMPARE(queued().value(form->orderID()).toMap().value("paymentType").toString(),
                     payment == 0 ? QStringLiteral("M") : QStringLiteral("C"));
            QVERIFY(QTest::qWaitFor([] { return AlertHook::topAlert(); }));
            QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("升舱成功!"));
        } else {
            QVERIFY(!AlertHook::topAlert());
            QVERIFY(queued().isEmpty());
            // Only the payment question was ever shown, so Escape ended the flow before any
            // success or failure alert.
            QCOMPARE(AlertHook::shownLog().size(), 1);
            QCOMPARE(m_frame->nav->topViewController(), form);
        }
        // Only cash with Return moves the passenger at once. A card order waits for a second
        // press, as cardOrder shows.
        QCOMPARE(storedPassenger().SeatNbr, payment == 0 && stored ? QStringLiteral(" 3A") : m_pax.SeatNbr);
    }

    // Points: offered when the balance covers the price, chosen when the popup handed over points, no
    // invoice number and no confirmation question.
    void pointsOrder()
    {
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("QVP"), 24000, QStringLiteral("3A"));
        // Three segments because a QVP price exists and the 24000-point balance covers it. The QVP
        // currency preselects points at index 2.
        QCOMPARE(form->svSegFormOfPay()->numberOfSegments(), 3);
        QCOMPARE(form->svSegFormOfPay()->selectedSegmentIndex(), 2);
        QVERIFY(form->txtInvoiceNo()->isHidden());
        QCOMPARE(form->label("lblFormOfPay")->text(), QStringLiteral("MEMBER POINT"));
        // An empty invoice number is accepted because the points rule skips that check.
        fill(form, QString(), QStringLiteral("123456"));
        form->btnSave();
        // There is no payment question for points; the first alert is already the success alert.
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 0));
        const QVariantMap record = queued().value(form->orderID()).toMap();
        QCOMPARE(record.value("paymentType").toString(), QStringLiteral("P"));
        // The payment total is the points price, 24000, not the yuan price.
        QCOMPARE(record.value("payments").toList().value(0).toMap().value("totalAmount").toLongLong(), 24000);
        QCOMPARE(storedPassenger().SeatNbr, QStringLiteral(" 3A"));
    }

    void noPointsOrYuan()
    {
        auto pax = std::make_shared<_PassengerEntity>(m_pax);
        // 23999 is one point short of the only price given, which is in points, while the currency
        // is CNY. The form then offers two segments and disables the control.
        pax->FFPoint = QStringLiteral("23999");
        pax->makeAlias();
        AppGlobals::instance().setSelectedPassenger(pax);
        auto *form = new vakoSeatUpgInvoiceVC;
        form->setPriceArray({{"QVP", "24000"}});
        form->setCurrency(QStringLiteral("CNY"));
        m_frame->nav->pushViewController(form, false);
        QCOMPARE(form->svSegFormOfPay()->numberOfSegments(), 2);
        QVERIFY(!form->svSegFormOfPay()->isEnabled());
    }

    // Card: the first press stores the order and offers its QR code; then back discards it, a second
    // press moves the passenger, "暂时不用" keeps the order and moves nobody.
    void cardOrder_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("back discards") << "back";
        QTest::newRow("second press moves") << "save";
        QTest::newRow("not now") << "later";
    }

    void cardOrder()
    {
        QFETCH(QString, then);
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("3A"));
        form->svSegFormOfPay()->setSelectedSegmentIndex(1);
        fill(form, QStringLiteral("1234567890"), QStringLiteral("123456"));
        form->btnSave();
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("请确认支付方式！"), 0));
        QVERIFY(QTest::qWaitFor([] { return AlertHook::topAlert(); }));
        // For a card order the success alert ends by asking whether to show the order's QR code
        // now.
        QVERIFY(AlertHook::topAlert()->message().endsWith(QStringLiteral("您是否现在就要显示订单二维码？")));
        const QString orderNo = form->orderID();
        QCOMPARE(queued().keys(), QStringList{orderNo});
        // The order is queued but the passenger has not moved yet.
        QCOMPARE(storedPassenger().SeatNbr, m_pax.SeatNbr);

        if (then == QLatin1String("later")) {
            QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 0));
            QTRY_COMPARE(m_frame->switchedTo, QList<int>{3});
            QCOMPARE(queued().keys(), QStringList{orderNo});
            QCOMPARE(storedPassenger().SeatNbr, m_pax.SeatNbr);
            return;
        }
        // Button 1 accepts the QR offer: one popup opens, the save button is retitled and payment
        // fields lock.
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 1));
        QTRY_COMPARE(m_frame->popups.size(), 1);
        QCOMPARE(m_frame->popupAnimations, QList<int>{0});
        QCOMPARE(form->btnSaveButton()->currentTitle(), QStringLiteral("支付成功"));
        QVERIFY(!form->txtInvoiceNo()->isEnabled() && !form->svSegFormOfPay()->isEnabled());
        // The form's raw data now carries _PKEY, equal to the queued order number; the QR image is
        // built from that data.
        QCOMPARE(form->rawData().toMap().value("_PKEY").toString(), orderNo);
        // The QR popup shows this order.
        const QImage qr = vakoSeatUpgInvoiceVC::getBarCodeImg(form->rawData().toMap());
        const auto read = OrderQr::readQr(qr);
        QVERIFY(read);
        // The QR text begins with "11#", the order number, the amount with two decimals (1200
        // becomes "1200.00") and the invoice number.
        QVERIFY(OrderQr::plainText(*read)->startsWith("11#," + orderNo + ",1200.00,1234567890,"));

        if (then == QLatin1String("back")) {
            // Back after the QR offer deletes the queued order and switches to 22 without moving
            // anyone.
            form->btnBack();
            QCOMPARE(m_frame->switchedTo, QList<int>{22});
            QVERIFY(queued().isEmpty());
            QCOMPARE(storedPassenger().SeatNbr, m_pax.SeatNbr);
        } else {
            // The second press on the retitled button moves the passenger, switches to 3 and keeps
            // the order.
            form->btnSave();
            QCOMPARE(m_frame->switchedTo, QList<int>{3});
            QCOMPARE(queued().keys(), QStringList{orderNo});
            QCOMPARE(storedPassenger().SeatNbr, QStringLiteral(" 3A"));
            QCOMPARE(storedPassenger().Class, m_pax.Class + "F");
        }
    }

    // Choosing the payment form by touch names it on the document on show, invoice or MCO, and the total
    // keeps the currency of the amount.
    void formOfPayOnDocument_data()
    {
        QTest::addColumn<uint>("tktType");
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<QString>("payName");
        QTest::addColumn<QString>("total");
        QTest::newRow("invoice, card") << 0u << QList<int>{1} << "CREDIT"
                                       << "CNY1200";
        QTest::newRow("invoice, points") << 0u << QList<int>{2} << "MEMBER POINT"
                                         << "QVP24000";
        QTest::newRow("invoice, points then cash") << 0u << QList<int>{2, 0} << "CASH"
                                                   << "CNY1200";
        QTest::newRow("MCO, card") << 1u << QList<int>{1} << "CREDIT"
                                   << "CNY1200";
        QTest::newRow("MCO, points") << 1u << QList<int>{2} << "MEMBER POINT"
                                     << "QVP24000";
        QTest::newRow("MCO, card then cash") << 1u << QList<int>{1, 0} << "CASH"
                                             << "CNY1200";
        QTest::newRow("MCO, points then card") << 1u << QList<int>{2, 1} << "CREDIT"
                                               << "CNY1200";
    }

    void formOfPayOnDocument()
    {
        QFETCH(uint, tktType);
        QFETCH(QList<int>, touches);
        QFETCH(QString, payName);
        QFETCH(QString, total);
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("3A"), tktType);
        // MCO documents use labels prefixed "lblMCO"; invoice documents use plain "lbl".
        const QString prefix = tktType == 1 ? QStringLiteral("lblMCO") : QStringLiteral("lbl");
        QCOMPARE(form->label(prefix + "FormOfPay")->text(), QStringLiteral("CASH"));
        // The segmented control is made of three push buttons, touched here in index order.
        const QList<QPushButton *> segments = form->svSegFormOfPay()->findChildren<QPushButton *>();
        QCOMPARE(segments.size(), 3);
        for (int index : std::as_const(touches))
            QTest::mouseClick(segments.at(index), Qt::LeftButton);
        QCOMPARE(form->svSegFormOfPay()->selectedSegmentIndex(), touches.last());
        QCOMPARE(form->label(prefix + "FormOfPay")->text(), payName);
        // The total follows the chosen payment: points shows QVP24000, and switching back to cash
        // or card restores CNY1200.
        QCOMPARE(form->label(prefix + "Total")->text(), total);
    }

    // Points chosen after an invoice or MCO number was typed: the number stays in the hidden field, but
    // neither the stored order nor its QR text carries it.
    void pointsAfterInvoiceTyped_data()
    {
        QTest::addColumn<uint>("tktType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inField");
        QTest::newRow("invoice") << 0u << "1234567890"
                                 << "1234567890";
        // In the MCO layout, typing "123456" into the empty field produces "4019123456": the
        // placeholder becomes part of the text.
        QTest::newRow("MCO, placeholder filled in") << 1u << "123456"
                                                    << "4019123456";
    }

    void pointsAfterInvoiceTyped()
    {
        QFETCH(uint, tktType);
        QFETCH(QString, typed);
        QFETCH(QString, inField);
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("3A"), tktType);
        QWidget *window = m_frame->nav->view()->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The field is clicked and focus awaited before typing, so the keys go into the invoice
        // field.
        QTest::mouseClick(form->txtInvoiceNo(), Qt::LeftButton);
        QTRY_VERIFY(form->txtInvoiceNo()->hasFocus());
        QTest::keyClicks(form->txtInvoiceNo(), typed);
        QCOMPARE(form->txtInvoiceNo()->text(), inField);

        // Index 2 is points. It hides the invoice field but keeps its text, which the saved order
        // must then leave out.
        QTest::mouseClick(form->svSegFormOfPay()->findChildren<QPushButton *>().at(2), Qt::LeftButton);
        QVERIFY(form->txtInvoiceNo()->isHidden());
        QCOMPARE(form->txtInvoiceNo()->text(), inField);
        QTest::mouseClick(form->txtEmpId(), Qt::LeftButton);
        QTest::keyClicks(form->txtEmpId(), QStringLiteral("123456"));
        QTest::mouseClick(form->btnSaveButton(), Qt::LeftButton);
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 0));

        const QVariantMap record = queued().value(form->orderID()).toMap();
        QCOMPARE(record.value("paymentType").toString(), QStringLiteral("P"));
        // The typed number does not reach newTicketNo; it stays empty.
        QCOMPARE(record.value("cart").toMap().value("seatUpgrade").toMap().value("newTicketNo").toString(), QString());
        const auto read = OrderQr::readQr(vakoSeatUpgInvoiceVC::getBarCodeImg(record));
        QVERIFY(read);
        // The invoice slot in the QR text is empty, and the text ends with the passenger's TKNE
        // and a fixed label.
        QCOMPARE(*OrderQr::plainText(*read),
                 QStringLiteral("11#,%1,24000.00,,%2,机上升舱").arg(form->orderID(), m_pax.TKNE));
    }

    // Route type 1 is an MCO: "4019" placeholder and "935" before the number.
    void mco()
    {
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("CNY"), 1200, QStringLiteral("3A"), 1);
        QVERIFY(form->viewMCO()->isVisibleTo(form->view()));
        QVERIFY(!form->viewInvoice()->isVisibleTo(form->view()));
        QCOMPARE(form->txtInvoiceNo()->placeholderText(), QStringLiteral("4019"));
        // The label shows "935" followed by the field's text, or by the placeholder while the
        // field is empty: "935" + "4019" gives "9354019".
        QCOMPARE(form->label("lblMCOInvoiceNo")->text(), QStringLiteral("9354019"));
        form->txtInvoiceNo()->setText(QStringLiteral("4019123456"));
        QCOMPARE(form->label("lblMCOInvoiceNo")->text(), QStringLiteral("9354019123456"));
        form->txtEmpId()->setText(QStringLiteral("8001"));
        // The dealer label mirrors the staff number as typed.
        QCOMPARE(form->label("lblMCODealer")->text(), QStringLiteral("8001"));
        QCOMPARE(form->label("lblMCODeparture")->text().size(), 3);
    }

    // A stored order reopened from the upload queue: read-only, its status can change; a three-digit
    // flight number opens as an MCO; an order the upload removed meanwhile is reported.
    void statusChange_data()
    {
        QTest::addColumn<QString>("flightNo");
        QTest::addColumn<bool>("vanished");
        QTest::newRow("change to cancelled") << "QV1234" << false;
        QTest::newRow("three-digit flight") << "QV501" << false;
        QTest::newRow("order gone") << "QV1234" << true;
    }

    void statusChange()
    {
        QFETCH(QString, flightNo);
        QFETCH(bool, vanished);
        // Input is filled positionally in field order: time, payment index 1 (card), currency,
        // price, staff number, invoice number, seat, cabin, and no leg.
        QVariantMap record = UpgradeOrder::build(
            UpgradeOrder::templateRecord(), SalesTestSupport::handMadePassenger(),
            {QDateTime::currentDateTime(), 1, "CNY", 1200, "123456", "1234567890", "2A", "F", std::nullopt});
        QVariantMap flight = record.value("flight").toMap();
        flight.insert("flightNo", flightNo);
        record.insert("flight", flight);
        const QString key = record.value("orderNo").toString();
        DictManager m(QString::fromLatin1(QueueFiles::UpgradeInvoice));
        // The record is stored under its orderNo; _PKEY is added only to the copy handed to the
        // form, matching what a real save leaves in the queue.
        QVERIFY(m.saveData(record, key));
        record.insert("_PKEY", key);

        auto *form = new vakoSeatUpgInvoiceVC;
        form->setDelegateObj(m_frame.get());
        form->setRawData(record);
        m_frame->nav->pushViewController(form, false);
        QVERIFY(form->isLocked());
        QVERIFY(!form->txtPaid()->isEnabled() && !form->svSegFormOfPay()->isEnabled());
        QVERIFY(form->btnBarCode()->isVisibleTo(form->view()));
        QCOMPARE(form->btnSaveButton()->currentTitle(), QStringLiteral("更改状态"));
        QCOMPARE(form->svSegStatus()->selectedSegmentIndex(), 0);
        // Opened orders with a five-character flight number such as "QV501" get ticket type 1
        // (MCO); "QV1234" has six characters and gets 0.
        QCOMPARE(form->tktType(), flightNo.size() == 5 ? 1u : 0u);
        QCOMPARE(form->label("lblFare")->text(), QStringLiteral("CNY1200"));

        // Segment 1 is cancellation; after the save the stored orderStatus reads "20".
        form->svSegStatus()->setSelectedSegmentIndex(1);
        QCOMPARE(form->label("lblStatus")->text(), QStringLiteral("取消"));
        // The order is deleted before saving, as an upload in the meantime would, so the form must
        // detect that it is gone.
        if (vanished)
            QVERIFY(m.delKey(key));
        form->btnSave();
        if (vanished) {
            QVERIFY(AlertHook::topAlert());
            QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("信息检验错误,储存的升舱信息已不存在！"));
            // After the missing-order alert nothing switches and the form stays open.
            QVERIFY(m_frame->switchedTo.isEmpty());
            return;
        }
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱发票状态已更新"), 0));
        QTRY_COMPARE(m_frame->switchedTo, QList<int>{3});
        QCOMPARE(queued().value(key).toMap().value("orderStatus").toString(), QStringLiteral("20"));
        // Back after a status change keeps the order: the queue still holds one record, unlike
        // back after the card QR offer.
        form->btnBack();
        QCOMPARE(m_frame->switchedTo.last(), 22);
        QCOMPARE(queued().size(), 1);
    }

    // A queue that cannot be written: the crew is told, nobody moves, the form stays.
    void unwritableQueue()
    {
        DictManager m(QString::fromLatin1(QueueFiles::UpgradeInvoice));
        // The queue file is overwritten with text that is not a property list, so saving to it
        // fails.
        QFile damaged(m.getDataFilePath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a property list");
        damaged.close();

        // A points order is used so that no payment question comes before the save attempt.
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("QVP"), 24000, QStringLiteral("3A"));
        fill(form, QString(), QStringLiteral("123456"));
        form->btnSave();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存失败"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("记录未能保存，请重试。"));
        // A failed save moves nobody, keeps the form on top and switches nowhere.
        QCOMPARE(storedPassenger().SeatNbr, m_pax.SeatNbr);
        QCOMPARE(m_frame->nav->topViewController(), form);
        QVERIFY(m_frame->switchedTo.isEmpty());
    }

    // A control character pasted into the staff number passes the form's checks but no queue file can hold
    // it: the crew is told what to change, nobody moves, the form stays.
    void typedControlCharacterIsNamed()
    {
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("QVP"), 24000, QStringLiteral("3A"));
        fill(form, QString(), QStringLiteral("12\u00073"));
        form->btnSave();
        QVERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存失败"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("填写的内容含有无法保存的控制字符，请删除后重试。"));
        // The save is refused before anything is written, so the queue stays empty.
        QVERIFY(queued().isEmpty());
        QCOMPARE(storedPassenger().SeatNbr, m_pax.SeatNbr);
        QCOMPARE(m_frame->nav->topViewController(), form);
    }

    // A saved order goes up as it was queued and leaves the queue once accepted.
    void upload()
    {
        vakoSeatUpgInvoiceVC *form = newForm(QStringLiteral("QVP"), 24000, QStringLiteral("3A"));
        fill(form, QString(), QStringLiteral("123456"));
        form->btnSave();
        QVERIFY(SalesTestSupport::answerTop(QStringLiteral("升舱成功!"), 0));
        const QVariantMap record = queued().value(form->orderID()).toMap();
        QVERIFY(!record.isEmpty());

        // The simulator's record is reset so that only this upload is counted.
        QVERIFY(m_fx.sim().reset());
        UploadSubmitter submitter;
        // A delay scale of 0 so the submitter does not wait between steps; the spy then waits up
        // to 60 seconds for finished.
        submitter.setDelayScale(0);
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        QVERIFY(submitter.start());
        QVERIFY(finished.wait(60000));
        const QList<QJsonObject> uploads = m_fx.sim().recordedUploads();
        QCOMPARE(uploads.size(), 1);
        const QJsonArray params = uploads.first().value("params").toArray();
        // The last request parameter holds the payload as a JSON string, which is parsed a second
        // time to reach "masters".
        const QVariantMap sent =
            QJsonDocument::fromJson(params.last().toObject().value("value").toString().toUtf8()).toVariant().toMap();
        // The first master must match the queued record exactly as JSON text, so the order goes up
        // unchanged.
        QCOMPARE(QJsonDocument::fromVariant(sent.value("masters").toList().value(0)).toJson(),
                 QJsonDocument::fromVariant(record).toJson());
        // Once the simulator accepts the upload, the order is gone from the queue.
        QVERIFY(queued().isEmpty());
    }
};

// Builds the test executable from this class; the moc include provides the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(tst_SeatUpgradeInvoice)
#include "tst_seatupgradeinvoice.moc"
