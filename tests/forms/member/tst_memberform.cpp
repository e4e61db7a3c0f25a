// The enrolment form on a synchronised store, made through the screen registry: new, blank and edited
// enrolments saved into a temporary home and sent through the upload chain to vako-sim; page changes in
// portrait and landscape, the leave alert, a damaged stored record and the document paste alert.
#include "forms/FormScreens.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "store/DictManager.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadQueue.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/forms/FormTestData.h"
#include "tests/support/FakeMainFrame.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtTest>

using FormTestData::selectPassenger;

namespace
{
class Frame : public FakeMainFrame
{
public:
    void switchBack(QObject *) override { ++backs; }
    int backs = 0;
};

QVariantMap queue()
{
    return FormTestData::queued(QueueFiles::MembershipApplication);
}

// Empty when no alert was shown, so a missing alert fails its comparison instead of ending the run.
QString lastAlertMessage()
{
    const QList<AlertHook::Shown> log = AlertHook::shownLog();
    return log.isEmpty() ? QString() : log.last().message;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

class TestMemberForm : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    Frame frame;

    std::unique_ptr<vakoMemberSubVC> open(const QVariant &raw = {}, int height = 837)
    {
        std::unique_ptr<ViewController> screen(ScreenRegistry::create(QStringLiteral("Member_iPad"), &frame, 18));
        auto *form = qobject_cast<vakoMemberSubVC *>(screen.get());
        if (!form)
            return nullptr;
        screen.release();
        if (raw.isValid())
            form->setRawData(raw);
        PagingScrollView *scroll = form->scrollView();
        scroll->setPagingEnabled(true);
        scroll->setShowsIndicators(false);
        scroll->setGeometry(0, 0, 768, height);
        scroll->setContentSize(QSize(768, 3 * height));
        scroll->show();
        return std::unique_ptr<vakoMemberSubVC>(form);
    }

    void pick(vakoMemberSubVC *form, const char *outlet, const QString &chn)
    {
        form->textFieldShouldBeginEditing(form->field(QString::fromLatin1(outlet)));
        settle();
        QVERIFY(form->optionPopUp() && form->optionPopUp()->isPresented());
        const QVariantList options = form->keyOptions();
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).toMap().value("chn").toString() == chn) {
                form->chooseOption(i);
                settle();
                return;
            }
        }
        QFAIL(qPrintable("no option " + chn));
    }

    // Everything the checks ask for, chosen and typed as the crew would.
    void fill(vakoMemberSubVC *form, const QString &passport)
    {
        form->field("txtLName")->setText("CAO");
        form->field("txtFName")->setText("YANG");
        pick(form, "txtTT", "先生");
        form->field("txtLBirthday")->setText("1969-03-09");
        pick(form, "txtNT", "中国");
        pick(form, "txtSP", "上海市");
        form->field("txtMobile")->setText("13800004775");
        form->field("txtEMail")->setText("cao.082@example.com");
        form->field("txtZC")->setText("200000");
        form->txtAddress()->setPlainText("上海市长宁区虹桥路1号");
        form->field("txtPAS")->setText(passport);
        form->field("txtCrewNo")->setText("QV0815");
    }

    QString answerNext(int button)
    {
        settle();
        UIAlertView *alert = AlertHook::topAlert();
        if (!alert)
            return QString();
        const QString title = alert->title();
        AlertHook::answer(button);
        settle();
        return title;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fx.startSim());
        fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        registerFormScreens();
        Transition::setDurationScale(0);
    }
    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        DictManager m(QString::fromLatin1(QueueFiles::MembershipApplication));
        QFile::remove(m.getDataFilePath());
        AlertHook::clearLog();
        ProgressHUD::dismiss();
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(0);
        InterfaceOrientation::setPortraitOverride(std::nullopt);
        frame.switchedTo.clear();
        frame.backs = 0;
    }
    void cleanupTestCase() { fx.tearDown(); }

    // Prefilled from the passenger; picker follow-ups; saved under the passenger's ID with the current leg.
    void newEnrolment()
    {
        selectPassenger("31234000013");
        auto form = open();
        QCOMPARE(form->field("txtLNameC")->text(), "曹");
        QCOMPARE(form->field("txtFNameC")->text(), "洋");
        QCOMPARE(form->field("txtLName")->text(), "CAO");
        QCOMPARE(form->field("txtFName")->text(), "YANG");
        QCOMPARE(form->field("txtEMail")->text(), "cao.082@example.com");
        QCOMPARE(form->label("lblSeatNo")->text(), "41K");
        QCOMPARE(form->segSex()->selectedSegmentIndex(), 0);
        fill(form.get(), "E98765");
        QCOMPARE(form->field("txtCL")->text(), "汉语");
        QCOMPARE(form->field("txtCT")->text(), "上海市");
        pick(form.get(), "txtTT", "女士");
        QCOMPARE(form->segSex()->selectedSegmentIndex(), 1);
        form->btnSaveClicked();
        QCOMPARE(lastAlertMessage(), "会员信息己记录！\n请在航班到港后提交服务器。");
        answerNext(0);
        const QVariantMap q = queue();
        QCOMPARE(q.keys(), QStringList{"31234000013"});
        const QVariantMap r = q.first().toMap();
        const QVariantList group = r.value("FLTGROUP").toList();
        QCOMPARE(group.size(), 1);
        const QVariantMap entry = group.first().toMap();
        QCOMPARE(entry.value("S").toString(), "SHAPEK");
        QCOMPARE(entry.value("F").toString(), "QV1234");
        QCOMPARE(r.value("NT").toString(), "1012000156");
        QCOMPARE(r.value("CL").toString(), "1035000185");
        QCOMPARE(r.value("TT").toString(), "1011000104");
        QCOMPARE(r.value("G").toInt(), 1);
        QCOMPARE(r.value("TEL").toString(), "13800004775");
    }

    // A Chinese surname outside the Basic Multilingual Plane is prefilled whole, and the enrolment saves.
    void surnameBeyondTheBmp()
    {
        selectPassenger("31234000013");
        auto p = std::make_shared<_PassengerEntity>(*AppGlobals::instance().selectedPassenger());
        p->CNIN = QStringLiteral("𠮷野家");
        p->makeAlias();
        AppGlobals::instance().setSelectedPassenger(p);
        auto form = open();
        QCOMPARE(form->field("txtLNameC")->text(), QStringLiteral("𠮷"));
        QCOMPARE(form->field("txtFNameC")->text(), QStringLiteral("野家"));
        fill(form.get(), "E98766");
        form->btnSaveClicked();
        QCOMPARE(answerNext(0), "保存成功");
        const QVariantMap r = queue().value("31234000013").toMap();
        QCOMPARE(r.value("FN").toString(), QStringLiteral("𠮷"));
        QCOMPARE(r.value("GN").toString(), QStringLiteral("野家"));
    }

    // A blank enrolment is keyed by its documents: the same passport replaces the record.
    void blankEnrolment()
    {
        selectPassenger("");
        for (int i = 0; i < 2; ++i) {
            auto form = open();
            QCOMPARE(form->field("txtLName")->text(), "");
            fill(form.get(), "e123\\45");
            form->btnSaveClicked();
            QCOMPARE(answerNext(0), "保存成功");
        }
        const QVariantMap q = queue();
        QCOMPARE(q.keys(), QStringList{"E12345"});
        const QVariantList group = q.first().toMap().value("FLTGROUP").toList();
        QVERIFY(!group.isEmpty());
        QCOMPARE(group.first().toMap().value("F").toString(), "");
    }

    // A blank enrolment is keyed by the documents the crew typed: one typed with a character that no queue file
    // can hold is refused with the message for a typed text, not the storage failure, and nothing is queued.
    void typedKeyXmlCannotHold_data()
    {
        QTest::addColumn<QString>("passport");
        QTest::newRow("bell") << QStringLiteral("E98\a765");
        QTest::newRow("U+FFFE") << QStringLiteral("E98\uFFFE765");
    }
    void typedKeyXmlCannotHold()
    {
        QFETCH(QString, passport);
        selectPassenger("");
        auto form = open();
        fill(form.get(), passport);
        form->btnSaveClicked();
        QCOMPARE(lastAlertMessage(), "填写的内容含有无法保存的控制字符，请删除后重试。");
        QCOMPARE(answerNext(0), "保存失败");
        QVERIFY(queue().isEmpty());
    }

    // Reopened from the queue after a leg change: same key, same flight entry.
    void editKeepsKeyAndFlight()
    {
        newEnrolment();
        QVariantList listed = DictManager(QString::fromLatin1(QueueFiles::MembershipApplication)).loadArray();
        QVERIFY(!listed.isEmpty());
        const QVariantMap stored = listed.first().toMap();
        AppGlobals::instance().setCurrentLegIndex(1);
        selectPassenger("");
        auto form = open(stored, 816);
        QCOMPARE(form->label("lblSeatNo")->text(), "编辑模式");
        QCOMPARE(form->field("txtTT")->text(), "女士");
        QCOMPARE(form->field("txtNT")->text(), "中国");
        QCOMPARE(form->field("txtLBirthday")->text(), "1969-03-09");
        form->field("txtCT")->setText("北京");
        form->btnSaveClicked();
        QCOMPARE(answerNext(0), "保存成功");
        const QVariantMap q = queue();
        QCOMPARE(q.keys(), QStringList{"31234000013"});
        QCOMPARE(q.first().toMap().value("CT").toString(), "北京");
        QCOMPARE(q.first().toMap().value("FLTGROUP"), stored.value("FLTGROUP"));
        QVERIFY(!q.first().toMap().contains("_PKEY"));
    }

    // "S" names the leg being worked, arrival first, and "F" the passenger's flight, at every leg: of
    // QV1234 (its row list also holds the through segment PEK-CAN and the transfer and total rows) and of
    // a three-leg flight whose first two legs carry through segments.
    void enrolmentLeg_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("passenger");
        QTest::addColumn<QString>("route");
        QTest::newRow("QV1234 leg 0") << "QV1234" << 0 << "31234000013"
                                      << "SHAPEK";
        QTest::newRow("QV1234 leg 1") << "QV1234" << 1 << "31234000031"
                                      << "CANSHA";
        QTest::newRow("QV5303 leg 0") << "QV5303" << 0 << "53030000001"
                                      << "SHAPEK";
        QTest::newRow("QV5303 leg 1") << "QV5303" << 1 << "53030000002"
                                      << "CANSHA";
        QTest::newRow("QV5303 leg 2") << "QV5303" << 2 << "53030000003"
                                      << "CTUCAN";
        // One past the last leg (no route): refused, nothing queued.
        QTest::newRow("QV1234 leg 2") << "QV1234" << 2 << "31234000031"
                                      << "";
        QTest::newRow("QV5303 leg 3") << "QV5303" << 3 << "53030000003"
                                      << "";
    }
    void enrolmentLeg()
    {
        QFETCH(QString, flight);
        QFETCH(int, leg);
        QFETCH(QString, passenger);
        QFETCH(QString, route);
        AppGlobals &g = AppGlobals::instance();
        g.setCurrentFlightNo(flight);
        g.setCurrentFlightType(1);
        g.setCurrentLegIndex(leg);
        if (flight == "QV1234") {
            selectPassenger(passenger);
        } else {
            // The three-leg flight is stored from its flight-list reply; its passenger is made in memory.
            QFile reply(qEnvironmentVariable("VAKO_TEST_DATA") + "/forms/flight-three-legs.json");
            QVERIFY(reply.open(QIODevice::ReadOnly));
            DataManager dm;
            QVERIFY(dm.SaveFlight1(QString::fromUtf8(reply.readAll()), flight));
            QCOMPARE(dm.GetFlight(flight, 1).size(), 10);
            auto p = std::make_shared<_PassengerEntity>();
            p->ID = passenger;
            p->Name = "SUN/LI";
            p->CNIN = "孙丽";
            p->flight_id = flight;
            p->flight_date = "2024-05-01";
            p->Class = "Y";
            p->TKNE = "7812345678901";
            p->makeAlias();
            g.setSelectedPassenger(p);
        }
        auto form = open();
        fill(form.get(), "E5303");
        form->btnSaveClicked();
        if (route.isEmpty()) {
            QCOMPARE(lastAlertMessage(), "没有找到当前航段，会员信息未保存。");
            QCOMPARE(answerNext(0), "无法保存");
            QVERIFY(queue().isEmpty());
            return;
        }
        QCOMPARE(answerNext(0), "保存成功");
        const QVariantMap q = queue();
        QCOMPARE(q.keys(), QStringList{passenger});
        const QVariantList group = q.value(passenger).toMap().value("FLTGROUP").toList();
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.first().toMap().value("S").toString(), route);
        QCOMPARE(group.first().toMap().value("F").toString(), flight);
    }

    // Queued records reach the simulator unchanged, "G" as a number.
    void roundTrip()
    {
        newEnrolment();
        selectPassenger("");
        auto blank = open();
        fill(blank.get(), "E777");
        blank->btnSaveClicked();
        QCOMPARE(answerNext(0), "保存成功");
        const QVariantList sent = UploadQueue::recordsToSend(UploadKind::MembershipApplication);
        QCOMPARE(sent.size(), 2);
        const QStringList uploads = FormTestData::uploadAll(fx.sim());
        QCOMPARE(uploads.size(), 1);
        const QString text = uploads.first();
        QVERIFY(text.contains("\"G\":1") || text.contains("\"G\": 1"));
        const QVariantList group =
            QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap().value("RegGroup").toList();
        QCOMPARE(group.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QVariantMap a = group.at(i).toMap();
            const QVariantMap b = sent.at(i).toMap();
            QCOMPARE(a.keys(), b.keys());
            for (const QString &key : b.keys())
                QCOMPARE(QJsonDocument::fromVariant(QVariantMap{{key, a.value(key)}}).toJson(),
                         QJsonDocument::fromVariant(QVariantMap{{key, b.value(key)}}).toJson());
        }
        QVERIFY(!QFile::exists(DictManager(QString::fromLatin1(QueueFiles::MembershipApplication)).getDataFilePath()));
    }

    // Leaving an incomplete page: portrait scrolls back, landscape stays and tests the page again later.
    void pageChange_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << true;
        QTest::newRow("landscape") << false;
    }
    void pageChange()
    {
        QFETCH(bool, portrait);
        InterfaceOrientation::setPortraitOverride(portrait);
        selectPassenger("31234000013");
        auto form = open();
        PagingScrollView *scroll = form->scrollView();
        scroll->setContentOffset(QPoint(0, 837), false);
        Q_EMIT scroll->didEndDecelerating();
        settle();
        QCOMPARE(form->page(), 1);
        QCOMPARE(form->previousPage(), 0);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QVERIFY(ProgressHUD::status().contains("称谓未填写"));
        QCOMPARE(form->field("txtTT")->property("inputBorder").toString(), "invalid");
        QCOMPARE(form->field("txtLName")->property("inputBorder").toString(), "plain");
        QCOMPARE(scroll->contentOffset().y(), portrait ? 0 : 837);
        fill(form.get(), "E1");
        Q_EMIT scroll->didEndDecelerating();
        QCOMPARE(form->previousPage(), portrait ? 0 : 1);
        QCOMPARE(form->field("txtTT")->property("inputBorder").toString(), "plain");
    }

    // Shown in a view shorter than its pages (the content area above the bottom menu), the form still turns
    // and tests whole pages.
    void shortView()
    {
        selectPassenger("31234000013");
        auto form = open();
        PagingScrollView *scroll = form->scrollView();
        scroll->resize(768, 600);
        QCoreApplication::processEvents();
        QCOMPARE(scroll->pageHeight(), 837);
        QWheelEvent down(QPointF(10, 10), scroll->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroll->viewport(), &down);
        QCOMPARE(scroll->contentOffset().y(), 837);
        QCOMPARE(form->page(), 1);
        QCOMPARE(form->previousPage(), 0);
    }

    // In a view shorter than a page, a drag up on the last page carries the content past it and bounces back
    // when it ends. Once the bounce has settled, no page change was reported and no page was checked: page 0,
    // left incomplete, would have failed its check.
    void dragAgainstTheLastPage()
    {
        Transition::setDurationScale(1);
        const auto instant = qScopeGuard([] { Transition::setDurationScale(0); });
        selectPassenger("31234000013");
        auto form = open();
        PagingScrollView *scroll = form->scrollView();
        scroll->resize(768, 600);
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(scroll));
        scroll->setContentOffset(QPoint(0, 2 * 837), false);
        QSignalSpy pages(scroll, &PagingScrollView::pageChanged);
        QSignalSpy rest(scroll, &PagingScrollView::didEndDecelerating);

        QWidget *viewport = scroll->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(600, 400));
        for (int dy = 30; dy <= 150; dy += 30)
            QTest::mouseMove(viewport, QPoint(600, 400 - dy));
        QCOMPARE(scroll->contentOffset().y(), 2 * 837 + 150);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(600, 250));
        QVariantAnimation *bounce = nullptr;
        for (QVariantAnimation *a : scroll->findChildren<QVariantAnimation *>()) {
            if (a->state() == QAbstractAnimation::Running)
                bounce = a;
        }
        QVERIFY(bounce);
        QSignalSpy settled(bounce, &QAbstractAnimation::finished);
        QVERIFY(settled.wait());
        QCOMPARE(scroll->contentOffset().y(), 2 * 837);
        QCOMPARE(pages.size(), 0);
        QCOMPARE(rest.size(), 0);
        QCOMPARE(form->page(), 0);
        QCOMPARE(form->previousPage(), 0);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Hidden);
        QCOMPARE(form->field("txtTT")->property("inputBorder").toString(), "plain");
    }

    void leaveAlert_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new") << false;
        QTest::newRow("edit") << true;
    }
    void leaveAlert()
    {
        QFETCH(bool, edit);
        selectPassenger("31234000013");
        auto form = open(edit ? QVariant(QVariantMap{{"_PKEY", "K"}, {"PF", "A"}}) : QVariant());
        form->btnBackTouched();
        QCOMPARE(answerNext(0), "取消入会？");
        QCOMPARE(frame.backs + frame.switchedTo.size(), 0);
        form->btnBackTouched();
        answerNext(1);
        QCOMPARE(frame.switchedTo, edit ? QList<int>{22} : QList<int>{});
        QCOMPARE(frame.backs, edit ? 0 : 1);
    }

    // The card-look control stands with its centre 1,700 below the top of the content, whichever size the
    // opener gives the pages (new enrolment 837, edit 816), clear of the card below it.
    void cardLook_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("new") << 837;
        QTest::newRow("edit") << 816;
    }
    void cardLook()
    {
        QFETCH(int, height);
        selectPassenger("31234000013");
        auto form = open(height == 816 ? QVariant(QVariantMap{{"_PKEY", "K"}, {"PF", "A"}}) : QVariant(), height);
        settle();
        QWidget *content = form->scrollView()->widget();
        UISegmentedControl *look = form->cardLook();
        QCOMPARE(look->mapTo(content, look->rect().center()).y() + 1, 1700);
        QCOMPARE(look->mapTo(content, QPoint(0, 0)).x(), (768 - look->width()) / 2);
        QWidget *card = content->findChild<QWidget *>("cardPic");
        QVERIFY(look->mapTo(content, QPoint(0, look->height())).y() <= card->mapTo(content, QPoint(0, 0)).y());
        QVERIFY(look->isVisibleTo(form->scrollView()));
    }

    // A quick double or triple tap on a picker's row, by mouse or by finger, chooses it once: the picker closes on
    // the first tap, and the presses after it, which reach the field that lay beneath the row, neither open that
    // field's picker nor select its text. A double tap on a picker field (the birthday's too) opens its picker,
    // which the second press leaves open.
    void quickTapsOnAPickerChooseOnce_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        for (const char *outlet : {"txtLBirthday", "txtTT", "txtCL"}) {
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, double tap, %s", outlet, by) << QString::fromLatin1(outlet) << 2 << byFinger;
                QTest::addRow("%s, triple tap, %s", outlet, by) << QString::fromLatin1(outlet) << 3 << byFinger;
            }
        }
    }
    void quickTapsOnAPickerChooseOnce()
    {
        QFETCH(QString, outlet);
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        selectPassenger("31234000013");
        auto form = open();
        QLineEdit *field = form->field(outlet);
        QVERIFY(field);
        const QString before = field->text();

        PointerDrag::quickTaps(field, field->rect().center(), 2, byFinger);
        settle();
        QPointer<Popover> picker = form->optionPopUp();
        QVERIFY(picker && picker->isPresented());
        QCOMPARE(field->text(), before);
        QVERIFY(!field->hasSelectedText());
        if (outlet == QStringLiteral("txtLBirthday")) {
            // A tap beside it, a tap of its own, closes it.
            PointerDrag::tap(form->scrollView()->viewport(), QPoint(700, 20), byFinger);
            QTRY_VERIFY(!picker || !picker->isPresented());
            return;
        }

        // A row lying over another picker field.
        auto *rows = picker->findChild<QListWidget *>("keyCodeTblview");
        QVERIFY(rows);
        // The picker lies over the visible part of the form.
        QWidget *host = form->scrollView()->viewport();
        QWidget *page = form->scrollView()->widget();
        int row = -1;
        QLineEdit *beneath = nullptr;
        for (int r = 0; r < rows->count() && row < 0; ++r) {
            const QRect rect = rows->visualItemRect(rows->item(r));
            if (!rows->viewport()->rect().contains(rect))
                continue;
            const QPoint centre = rows->viewport()->mapTo(host, rect.center());
            for (QLineEdit *other : page->findChildren<QLineEdit *>()) {
                if (other != field && other->isReadOnly() && other->isVisibleTo(page) &&
                    QRect(other->mapTo(host, QPoint()), other->size()).contains(centre)) {
                    row = r;
                    beneath = other;
                }
            }
        }
        QVERIFY2(beneath, "no row lies over another picker field");
        const QString chosen = rows->item(row)->text();
        const QString beneathText = beneath->text();
        PointerDrag::quickTaps(rows->viewport(), rows->visualItemRect(rows->item(row)).center(), taps, byFinger);
        settle();
        QVERIFY(chosen.endsWith(field->text()));
        QVERIFY(!field->text().isEmpty());
        QVERIFY(!form->optionPopUp() || !form->optionPopUp()->isPresented());
        QCOMPARE(beneath->text(), beneathText);
        QVERIFY(!beneath->hasSelectedText());
    }

    // Picker rows: alternating greys at alpha 0.8, the selected one white 0.3 at alpha 0.5, text of the
    // form's size.
    void pickerRows()
    {
        selectPassenger("31234000013");
        auto form = open();
        form->textFieldShouldBeginEditing(form->field("txtCL"));
        settle();
        auto *rows = form->optionPopUp()->findChild<QListWidget *>("keyCodeTblview");
        QVERIFY(rows);
        QVERIFY(rows->count() >= 3);
        QCOMPARE(QFontInfo(rows->font()).pixelSize(), 17);
        rows->setCurrentRow(1);
        QImage shot(rows->viewport()->size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        rows->viewport()->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2 &&
                   qAbs(a.alpha() - b.alpha()) <= 2;
        };
        const int x = rows->viewport()->width() - 4;
        const QColor even = shot.pixelColor(x, rows->visualItemRect(rows->item(0)).center().y());
        const QColor selected = shot.pixelColor(x, rows->visualItemRect(rows->item(1)).center().y());
        const QColor odd = shot.pixelColor(x, rows->visualItemRect(rows->item(3)).center().y());
        QVERIFY2(near(even, QColor(42, 42, 42, 204)), qPrintable(even.name(QColor::HexArgb)));
        QVERIFY2(near(odd, QColor(67, 67, 67, 204)), qPrintable(odd.name(QColor::HexArgb)));
        QVERIFY2(near(selected, QColor(77, 77, 77, 128)), qPrintable(selected.name(QColor::HexArgb)));
    }

    void damagedRecord()
    {
        selectPassenger("");
        auto form = open(QVariant(QStringLiteral("not a record")), 816);
        QCOMPARE(lastAlertMessage(), "没有找到数据或数据错误!");
        QCOMPARE(answerNext(0), "发生错误");
        QCOMPARE(frame.switchedTo, QList<int>{22});
    }

    void pasteDocument_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("text");
        QTest::newRow("identity card") << 1 << "txtID"
                                       << "510107197911233801";
        QTest::newRow("passport") << 2 << "txtPAS"
                                  << "NI510107197911233801";
        QTest::newRow("military card") << 3 << "txtMIL"
                                       << "NI510107197911233801";
        QTest::newRow("home-return permit") << 4 << "txtORI"
                                            << "NI510107197911233801";
    }
    void pasteDocument()
    {
        QFETCH(int, button);
        QFETCH(QString, outlet);
        QFETCH(QString, text);
        selectPassenger("31234000014");
        auto form = open();
        form->pastePassengerID();
        settle();
        QCOMPARE(AlertHook::topAlert()->message(), "NI510107197911233801");
        QCOMPARE(answerNext(button), "读取旅客乘机登记的证件");
        QCOMPARE(form->field(outlet)->text(), text);
        form->pastePassengerID();
        answerNext(0);
        QCOMPARE(form->field(outlet)->text(), text);
    }
};

QTEST_MAIN(TestMemberForm)
#include "tst_memberform.moc"
