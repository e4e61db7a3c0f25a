// The preference, service-event and feedback screens on a synchronised store, made through the screen
// registry as the main frame makes them: grids opened, switched and picked, checks failing and passing,
// saves answered through the alert hook, refused queue writes, and each kind's queued record travelling
// unchanged through the upload chain to vako-sim.
#include "forms/FormScreens.h"
#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
#include "platform/frame/ScreenRegistry.h"
#include "platform/seams/PositionFix.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/UIButton.h"
#include "store/Common.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadQueue.h"
#include "sync/upload/UploadRowText.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/forms/FormTestData.h"
#include "tests/support/FakeMainFrame.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using FormTestData::queued;
using FormTestData::selectPassenger;

namespace
{
void clearQueues()
{
    for (const QString &file : QueueFiles::all()) {
        DictManager m(file);
        QFile::remove(m.getDataFilePath());
    }
}

// Clicks and lets the deferred grid work (presenting, removing) run.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

UIButton *gridButton(OptionGridForm *form, int tag)
{
    return form->selectionView() ? form->selectionView()->findChild<UIButton *>(QStringLiteral("option%1").arg(tag))
                                 : nullptr;
}

QString lastAlertTitle()
{
    const QList<AlertHook::Shown> log = AlertHook::shownLog();
    return log.isEmpty() ? QString() : log.last().title;
}

// Empty when no alert was shown, so a missing alert fails its comparison instead of ending the run.
QString lastAlertMessage()
{
    const QList<AlertHook::Shown> log = AlertHook::shownLog();
    return log.isEmpty() ? QString() : log.last().message;
}
} // namespace

class TestFormScreens : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    FakeMainFrame frame;

    template <typename Form> std::unique_ptr<Form> open(const QString &nib, int viewId)
    {
        std::unique_ptr<ViewController> screen(ScreenRegistry::create(nib, &frame, viewId));
        auto *form = dynamic_cast<Form *>(screen.get());
        if (!form)
            return nullptr;
        screen.release();
        form->view()->resize(1024, 620);
        form->view()->show();
        form->beginAppearanceTransition(true, false);
        form->endAppearanceTransition();
        return std::unique_ptr<Form>(form);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fx.startSim());
        fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        registerFormScreens();
        AlertHook::setAutoAnswer({});
    }
    void init()
    {
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
        clearQueues();
        AlertHook::clearLog();
        ProgressHUD::dismiss();
        AppGlobals::instance().setOfflineMode(false);
    }
    void cleanupTestCase() { fx.tearDown(); }

    // Grid opened, switched while open, picked; a failed check marks its inputs; saves replace the record.
    void preferenceForm()
    {
        selectPassenger(QStringLiteral("31234000013"));
        auto form = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
        QVERIFY(form);
        QCOMPARE(form->delegateObj(), &frame);
        QCOMPARE(form->formView()->findChild<QLabel *>("lblPassengerName")->text(), "CAO/YANG曹洋");
        QCOMPARE(form->formView()->findChild<QLabel *>("lblSeatNo")->text(), "41K");
        // Prefilled from the synchronised preference history.
        auto *requests = form->formView()->findChild<QPlainTextEdit *>("txtSpecRequest");
        QCOMPARE(requests->toPlainText(), "需要毛毯");
        QCOMPARE(form->formView()->findChild<QPlainTextEdit *>("txtTaboo")->toPlainText(), " ");

        click(form->categoryButton(4));
        QVERIFY(form->popover() && form->popover()->isPresented());
        QPointer<QScrollArea> languages = form->selectionView();
        QVERIFY(gridButton(form.get(), 2));
        // Another category while the grid is open: its grid shows and stays.
        click(form->categoryButton(10));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(languages.isNull());
        QVERIFY(form->selectionView());
        QVERIFY(form->popover() && form->popover()->isPresented());
        QCOMPARE(form->selectionView()->findChildren<UIButton *>().size(), 8);
        click(gridButton(form.get(), 1));
        QCOMPARE(form->categoryButton(10)->currentTitle(), "财经");
        QCOMPARE(form->passengerPref().value("10"), "1028000102");
        QVERIFY(!form->selectionView());
        click(form->categoryButton(4));
        click(gridButton(form.get(), 2));
        QCOMPARE(form->passengerPref().value("4"), "1035000201");

        auto *phone = form->formView()->findChild<QLineEdit *>("txtPhoneNo");
        auto *email = form->formView()->findChild<QLineEdit *>("txtEmail");
        phone->setText("138");
        email->setText(QString(51, u'a'));
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QCOMPARE(ProgressHUD::status(), "- 手机号检验有错\n- 电子邮件太长了");
        QCOMPARE(phone->property("inputBorder").toString(), "invalid");
        QCOMPARE(email->property("inputBorder").toString(), "invalid");
        QCOMPARE(requests->property("inputBorder").toString(), "plain");
        QVERIFY(queued(QueueFiles::PassengerPreference).isEmpty());
        // Corrected: the next check restores plain borders.
        phone->setText("13800001111");
        email->setText("cao.082@example.com");
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        QCOMPARE(phone->property("inputBorder").toString(), "plain");
        QCOMPARE(lastAlertTitle(), "保存成功");
        QCOMPARE(lastAlertMessage(), "旅客的偏好信息己记录！\n请在航班到港后提交服务器。");
        QVERIFY(AlertHook::answer(0));
        QVariantMap q = queued(QueueFiles::PassengerPreference);
        QCOMPARE(q.keys(), QStringList{"31234000013"});
        const QVariantMap pref = q.value("31234000013").toMap().value("PREFERENCE").toMap();
        QCOMPARE(pref.value("LANGUAGE").toString(), "1035000201");
        QCOMPARE(pref.value("SPECIALREQUESTS").toString(), "需要毛毯");
        QCOMPARE(q.value("31234000013").toMap().value("INDIVIDUAL").toMap().value("REGISTRATIONTYPE").toString(), "NI");
        // Saving again replaces the record whole.
        click(form->categoryButton(0));
        click(gridButton(form.get(), 0));
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        q = queued(QueueFiles::PassengerPreference);
        QCOMPARE(q.size(), 1);
        QCOMPARE(q.value("31234000013").toMap().value("PREFERENCE").toMap().value("PREFERREDTITLE").toString(),
                 "1011000101");
        // Leaving goes back through the main frame.
        click(form->formView()->findChild<UIButton *>("btnBack"));
    }

    // Empty save: two bullets, one mark; day options from the clock when the grid opens.
    void eventForm()
    {
        selectPassenger(QStringLiteral("31234000002"));
        auto form = open<vakoEventCollector>(QStringLiteral("EventCollector_iPad"), 21);
        QVERIFY(form);
        auto *description = form->formView()->findChild<QPlainTextEdit *>("txtEventDescription");
        click(form->formView()->findChild<UIButton *>("btnSave"));
        QCOMPARE(ProgressHUD::status(), "- 事件说明未填写\n- 请输入事件日期");
        QCOMPARE(description->property("inputBorder").toString(), "invalid");
        QCOMPARE(form->inValidList().size(), 1);

        const QDateTime opened = Clock::currentDateTime();
        click(form->categoryButton(2));
        QCOMPARE(form->selectionView()->height(), 2 * 65 + 30);
        QCOMPARE(form->eventOptions().size(), 3);
        static_cast<FixedClock *>(Clock::instance())->advance(600);
        click(gridButton(form.get(), 1));
        QCOMPARE(form->eventCache().value("2"), Common::getDotNetJSONStringFromNsDate(opened.addSecs(-86400)));
        QVERIFY(form->eventOptions().isEmpty());
        click(form->categoryButton(1));
        click(gridButton(form.get(), 2));
        description->setPlainText("阅读灯不亮");
        click(form->formView()->findChild<UIButton *>("btnSave"));
        QCOMPARE(description->property("inputBorder").toString(), "plain");
        QCOMPARE(lastAlertMessage(), "旅客的服务事件己记录！\n请在航班到港后提交服务器。");
        const QVariantMap record = queued(QueueFiles::ServiceEventRecords).value("31234000002").toMap();
        const QVariantList events = record.value("PASSENGERSERVICEEVENTINFO").toMap().value("SERVICEEVENT").toList();
        QCOMPARE(events.size(), 1);
        const QVariantMap event = events.first().toMap();
        QCOMPARE(event.value("EVENTSEVERITY").toString(), "1042000103");
        QVERIFY(!event.contains("EVENTTYPE"));
        QCOMPARE(event.value("EVENTDESCRIPTION").toString(), "阅读灯不亮 DS[ECIF] ");
        QCOMPARE(event.value("EVENTRECORDDATE").toString(), Common::getDotNetJSONStringFromNsDate(opened.addSecs(600)));
        QCOMPARE(record.value("FLIGHTINFO").toMap().value("FLIGHTNUMBER").toString(), "QV1234");
        static_cast<FixedClock *>(Clock::instance())->set(SyncFixture::now());
    }

    // One fix per appearance, none offline; presets toggle; the record carries the position.
    void feedbackTab()
    {
        FakePositionFix fix(QGeoCoordinate(31.1979, 121.3363));
        PositionFix::setInstance(&fix);
        AppGlobals::instance().setCurrentFlightNo("QV1234");
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setLastSyncSeconds(12);
        auto tab = open<vakoFeedback>(QStringLiteral("Feedback_iPad"), 23);
        QVERIFY(tab);
        QCOMPARE(fix.requests(), 1);
        AppGlobals::instance().setOfflineMode(true);
        tab->viewWillAppear(true);
        QCOMPARE(fix.requests(), 1);
        AppGlobals::instance().setOfflineMode(false);

        click(tab->presetButton(2));
        QCOMPARE(tab->feedbackText()->toPlainText(), "下载速度很慢\n20240501 QV1234航班上一次下载耗时12秒\n");
        click(tab->presetButton(1));
        QVERIFY(tab->feedbackText()->toPlainText().contains("航班,系统显示旅客人数为金卡"));
        QCOMPARE(tab->feedbackType(), 1);
        click(tab->presetButton(1));
        QCOMPARE(tab->feedbackType(), 1);
        QCOMPARE(tab->feedbackText()->toPlainText(), "下载速度很慢\n20240501 QV1234航班上一次下载耗时12秒\n");
        click(tab->presetView()->parentWidget()->findChild<UIButton *>("btnSave"));
        QCOMPARE(lastAlertMessage(), "反馈信息己记录！\n请在航班到港后提交服务器。");
        const QVariantMap q = queued(QueueFiles::Feedback);
        QCOMPARE(q.keys(), QStringList{QString::number(SyncFixture::now().toSecsSinceEpoch())});
        QVERIFY(!q.isEmpty());
        const QVariantMap r = q.first().toMap();
        QCOMPARE(r.value("lng").toString(), "121.336300");
        QCOMPARE(r.value("lat").toString(), "31.197900");
        QCOMPARE(r.value("fltInfo").toString(), "QV1234");
        QCOMPARE(r.value("fbType").toString(), "1");
        // Cleared, saved in the same second: one record, the later.
        tab->clearAll();
        QCOMPARE(tab->feedbackType(), 0);
        click(tab->presetView()->parentWidget()->findChild<UIButton *>("btnSave"));
        QCOMPARE(queued(QueueFiles::Feedback).size(), 1);
        QCOMPARE(queued(QueueFiles::Feedback).value(queued(QueueFiles::Feedback).firstKey()).toMap().value("fbDesc").toString(),
                 "");
        PositionFix::setInstance(nullptr);
    }

    // Every category's popover holds its whole grid inside the form's visible area: the grid as high as its
    // rows (rows x 65 + 20, at most 405, for preferences; rows x 65 + 30 for events) and the panel around it.
    void gridPopoversFit_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("height");
        const int pref[] = {280, 280, 150, 405, 405, 215, 215, 280, 405, 345, 280};
        for (int tag = 0; tag < 11; ++tag)
            QTest::addRow("preference %d", tag) << true << tag << pref[tag];
        const int event[] = {290, 160, 160, 160};
        for (int tag = 0; tag < 4; ++tag)
            QTest::addRow("event %d", tag) << false << tag << event[tag];
    }
    void gridPopoversFit()
    {
        QFETCH(bool, preference);
        QFETCH(int, tag);
        QFETCH(int, height);
        selectPassenger(QStringLiteral("31234000013"));
        std::unique_ptr<OptionGridForm> form;
        UIButton *trigger = nullptr;
        if (preference) {
            auto f = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
            trigger = f->categoryButton(tag);
            form = std::move(f);
        } else {
            auto f = open<vakoEventCollector>(QStringLiteral("EventCollector_iPad"), 21);
            trigger = f->categoryButton(tag);
            form = std::move(f);
        }
        click(trigger);
        QScrollArea *grid = form->selectionView();
        Popover *popover = form->popover();
        QVERIFY(grid && popover && popover->isPresented());
        QCOMPARE(grid->height(), height);
        QCOMPARE(grid->width(), 350);
        const QRect panel = popover->contentFrame();
        const QRect gridFrame(grid->mapTo(popover, QPoint(0, 0)), grid->size());
        QVERIFY(panel.contains(gridFrame));
        QVERIFY(popover->rect().contains(panel));
    }

    // A quick double or triple tap on an option, by mouse or by finger, chooses it once and opens nothing else: the
    // chooser closes on the first tap, and the presses after it, which reach whatever lay beneath the option (here
    // another category's button), act on nothing there. A double tap on a category's button opens its chooser, and
    // the second press leaves it open.
    void quickTapsOnAnOptionChooseOnce_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<QPoint>("off");
        const struct {
            const char *name;
            bool preference;
            int tag;
        } choosers[] = {
            {"事件类型", false, 0}, {"严重级别", false, 1}, {"preference 0", true, 0}, {"preference 2", true, 2}};
        for (const auto &c : choosers) {
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, double tap, %s", c.name, by) << c.preference << c.tag << 2 << byFinger << QPoint();
                QTest::addRow("%s, triple tap, %s", c.name, by) << c.preference << c.tag << 3 << byFinger << QPoint();
                // A finger's later taps land a few pixels off its first.
                QTest::addRow("%s, double tap, %s, off", c.name, by)
                    << c.preference << c.tag << 2 << byFinger << QPoint(8, 10);
                QTest::addRow("%s, triple tap, %s, off", c.name, by)
                    << c.preference << c.tag << 3 << byFinger << QPoint(15, 6);
            }
        }
    }
    void quickTapsOnAnOptionChooseOnce()
    {
        QFETCH(bool, preference);
        QFETCH(int, tag);
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        QFETCH(QPoint, off);
        selectPassenger(QStringLiteral("31234000013"));
        std::unique_ptr<OptionGridForm> form;
        QList<UIButton *> categories;
        if (preference) {
            auto f = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
            for (int t = 0; f->categoryButton(t); ++t)
                categories << f->categoryButton(t);
            form = std::move(f);
        } else {
            auto f = open<vakoEventCollector>(QStringLiteral("EventCollector_iPad"), 21);
            for (int t = 0; f->categoryButton(t); ++t)
                categories << f->categoryButton(t);
            form = std::move(f);
        }
        QWidget *view = form->view();
        UIButton *trigger = categories.value(tag);
        QVERIFY(trigger);

        // A double tap on the category's button leaves its chooser open.
        PointerDrag::quickTaps(trigger, trigger->rect().center(), 2, byFinger);
        QTRY_VERIFY(form->popover() && form->popover()->isPresented());
        QPointer<QScrollArea> grid = form->selectionView();
        QVERIFY(grid);

        // An option lying over another category's button.
        UIButton *option = nullptr;
        UIButton *beneath = nullptr;
        for (UIButton *candidate : grid->widget()->findChildren<UIButton *>()) {
            if (!candidate->visibleRegion().boundingRect().contains(candidate->rect().center()))
                continue;
            const QPoint centre = candidate->mapTo(view, candidate->rect().center());
            for (UIButton *category : std::as_const(categories)) {
                if (category != trigger && QRect(category->mapTo(view, QPoint()), category->size()).contains(centre)) {
                    option = candidate;
                    beneath = category;
                }
            }
            if (option)
                break;
        }
        QVERIFY2(option, "no option lies over another category");
        const QString chosen = option->currentTitle();
        const QString beneathTitle = beneath->currentTitle();
        // The later presses land off the first, on that category's button still: off towards its middle.
        const QPoint centre = option->mapTo(view, option->rect().center());
        const QRect beneathFrame(beneath->mapTo(view, QPoint()), beneath->size());
        const QPoint towards = beneathFrame.center() - centre;
        off = QPoint(towards.x() < 0 ? -off.x() : off.x(), towards.y() < 0 ? -off.y() : off.y());
        QVERIFY(beneathFrame.contains(centre + off));

        PointerDrag::quickTaps(option, option->rect().center(), taps, byFinger, off);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(trigger->currentTitle(), chosen);
        QVERIFY(!form->popover() || !form->popover()->isPresented());
        QCOMPARE(beneath->currentTitle(), beneathTitle);
        // The next tap, a tap of its own, acts again.
        click(beneath);
        QVERIFY(form->popover() && form->popover()->isPresented());
        form->btnCloseView();
    }

    // A grid taller than its popover turns a page under a finger's upward drag, even one that starts on an
    // option, and the drag picks nothing.
    void gridPagesByDrag()
    {
        selectPassenger(QStringLiteral("31234000013"));
        auto form = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
        click(form->categoryButton(3));
        QScrollArea *grid = form->selectionView();
        QVERIFY(grid);
        QVERIFY(grid->widget()->height() > grid->height());
        auto *option = grid->widget()->findChild<UIButton *>(QStringLiteral("option4"));
        QVERIFY(option);
        const QString before = form->categoryButton(3)->currentTitle();
        const QPoint from = option->rect().center();
        QTest::mousePress(option, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(option, from - QPoint(0, 40 * i));
        QTest::mouseRelease(option, Qt::LeftButton, {}, from - QPoint(0, 160));
        QTRY_VERIFY(grid->verticalScrollBar()->value() > 0);
        QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
        QVERIFY(form->selectionView() == grid);
        QCOMPARE(form->categoryButton(3)->currentTitle(), before);
    }

    // A queue the store cannot read is left alone and the crew is told the record was not saved.
    void refusedWrite()
    {
        DictManager m(QString::fromLatin1(QueueFiles::PassengerPreference));
        QFile f(m.getDataFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a property list");
        f.close();
        selectPassenger(QStringLiteral("31234000013"));
        auto form = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        QCOMPARE(lastAlertTitle(), "保存失败");
        QCOMPARE(lastAlertMessage(), "记录未能写入离线队列，请检查存储空间后重试。");
        for (const AlertHook::Shown &shown : AlertHook::shownLog())
            QVERIFY(shown.title != QStringLiteral("保存成功"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not a property list"));
    }

    // A passenger whose name the service sent with a control character (which no queue file can hold) gets
    // a preference record: the name was stored without it.
    void passengerNamedWithAControlCharacter()
    {
        const QString manifest = QStringLiteral(
            R"([{"FltNbr":"QV7777\u0007","FltDate":"2024-05-01","Paxes":[{"ID":"P38","Name":"ZHANG/WEI",
                "CNIN":"张\u001f伟","FOID":"110101199001011234","FOID_Type":"NI","BnNbr":"BN001","WithECIF":"N",
                "Segments":[{"DepApt":"PEK","ArrApt":"SHA","SeatNbr":"1A","Class":"Y","BDS":"B"}]}]}])");
        QVERIFY(DataManager().SavePassenger1(manifest, QStringLiteral("QV7777"), 1));
        const QList<_PassengerEntity> found = _PassengerEntity::Query(QStringLiteral("where ID='P38'"));
        QCOMPARE(found.size(), 1);
        AppGlobals::instance().setSelectedPassenger(std::make_shared<_PassengerEntity>(found.first()));
        auto form = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
        QCOMPARE(form->formView()->findChild<QLabel *>("lblPassengerName")->text(), "ZHANG/WEI张伟");
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        QCOMPARE(lastAlertTitle(), "保存成功");
        const QVariantMap individual =
            queued(QueueFiles::PassengerPreference).value("P38").toMap().value("INDIVIDUAL").toMap();
        QCOMPARE(individual.value("CHINESENAME").toString(), "张伟");
    }

    // A control character typed or pasted by the crew is refused with a message that says so, not with
    // the storage failure; the queue stays as it was.
    void typedControlCharacterIsNamed()
    {
        selectPassenger(QStringLiteral("31234000013"));
        auto form = open<vakoPrefCollector>(QStringLiteral("PrefCollector_iPad"), 19);
        form->formView()->findChild<QPlainTextEdit *>("txtTaboo")->setPlainText(QStringLiteral("不吃\u0007辣"));
        click(form->formView()->findChild<UIButton *>("btnBackSave"));
        QCOMPARE(lastAlertTitle(), "保存失败");
        QCOMPARE(lastAlertMessage(), "填写的内容含有无法保存的控制字符，请删除后重试。");
        QVERIFY(queued(QueueFiles::PassengerPreference).isEmpty());
    }

    // Saved through the forms, sent by the upload chain: the simulator receives the queued records field
    // by field, and the upload list names the picked codes.
    void roundTrip()
    {
        preferenceForm();
        eventForm();
        feedbackTab();
        const QList<int> kinds{UploadKind::PassengerPreference, UploadKind::ServiceEvent, UploadKind::Feedback};
        QList<QVariantList> sent;
        for (int kind : kinds) {
            sent << UploadQueue::recordsToSend(kind);
            // A form that failed to save above leaves its queue empty: this row fails, the run goes on.
            QVERIFY2(!sent.last().isEmpty(), qPrintable(QStringLiteral("nothing queued of kind %1").arg(kind)));
        }
        const UploadRowText::CodeMapping codes = UploadRowText::codeMappingFromResource();
        QCOMPARE(UploadRowText::rowFor(UploadKind::PassengerPreference, sent.at(0).first().toMap(), codes).detail,
                 "英语 先生 财经 需要毛毯");
        QCOMPARE(UploadRowText::rowFor(UploadKind::ServiceEvent, sent.at(1).first().toMap(), codes).detail,
                 "严重 阅读灯不亮 DS[ECIF] ");

        const QStringList uploads = FormTestData::uploadAll(fx.sim());
        QCOMPARE(uploads.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariant payload = QJsonDocument::fromJson(uploads.at(i).toUtf8()).toVariant();
            const QVariantList records =
                i == 0 ? payload.toMap().value("PASSENGERPREFERENCEINFO").toList() : payload.toList();
            QCOMPARE(records, sent.at(i));
        }
        QVERIFY(UploadQueue::isAllEmpty(UploadQueue::loadQueue()));
    }
};

QTEST_MAIN(TestFormScreens)
#include "tst_formscreens.moc"
