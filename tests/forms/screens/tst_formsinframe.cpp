// The forms as the main frame opens them on a synchronised store: views 19 and 21 push the preference and
// service-event forms onto the passenger stack (and pop them when asked again), 18 pushes the enrolment
// form, 23 selects the feedback tab; a grid is opened, switched and picked and a save is answered; keys pressed after
// a saved feedback save nothing more.
#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "shell/app/AppScreens.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "tests/forms/FormTestData.h"
#include "tests/shell/frame/FrameFixture.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/SyncFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

// Slots run in the order declared and share one shown main frame, so each test starts from the
// stack and tab state the one before it left; preferenceForm and eventForm each end with their
// form no longer on top of the passenger stack.
class TestFormsInFrame : public QObject
{
    Q_OBJECT

    SyncFixture fx;
    // Owns the window and the main frame; cleanupTestCase resets it ahead of fx.tearDown, so the
    // frame is destroyed before the fixture is torn down.
    std::unique_ptr<ShownFrame> shown;
    // A QPointer, so a frame destroyed with its window reads as null rather than dangling.
    QPointer<vakoMainFrameVC> frame;

    // The screen on top of the passenger stack, which is how a push or pop by switchView is
    // observed.
    ViewController *top() const { return frame->subNavCntlr()->topViewController(); }

    static void settle()
    {
        // Two passes let work posted during the first pass, such as presenting or removing a grid,
        // run as well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fx.startSim());
        fx.newHome();
        SyncFixture::sync(QStringLiteral("QV1234"), 1);
        // With transitions at zero length, a push or pop has finished by the time switchView
        // returns and top() is checked.
        Transition::setDurationScale(0);
        registerAppScreens();
        shown = std::make_unique<ShownFrame>();
        frame = shown->frame;
        // The window must be exposed before taps and key clicks are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(shown->window.get()));
        // Every form opened later shows and queues records under this passenger.
        FormTestData::selectPassenger(QStringLiteral("31234000013"));
        frame->switchView(3);
    }
    void cleanupTestCase()
    {
        shown.reset();
        fx.tearDown();
    }

    void preferenceForm()
    {
        frame->switchView(19);
        auto *form = qobject_cast<vakoPrefCollector *>(top());
        QVERIFY(form);
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(form->delegateObj(), static_cast<MainFrameServices *>(frame.data()));
        form->btnSelectPref(form->categoryButton(5));
        settle();
        QVERIFY(form->popover()->isPresented());
        // Asked for category 7 while the grid for 5 is still open: the new grid must be shown and
        // presented.
        form->btnSelectPref(form->categoryButton(7));
        settle();
        QVERIFY(form->selectionView());
        QVERIFY(form->popover()->isPresented());
        // Option 1 of the meal grid; the stored value is its code, not the title passed here.
        form->btnOptionPress(1, QStringLiteral("西餐"));
        settle();
        QCOMPARE(form->passengerPref().value("7"), "1026000102");
        form->btnBackSave();
        QCOMPARE(AlertHook::topAlert()->title(), "保存成功");
        // Answered here so no confirmation is left open for the tests that follow.
        QVERIFY(AlertHook::answer(0));
        QCOMPARE(FormTestData::queued(QueueFiles::PassengerPreference)
                     .value("31234000013")
                     .toMap()
                     .value("PREFERENCE")
                     .toMap()
                     .value("MEALTYPE")
                     .toString(),
                 "1026000102");
        // Asked again while it is on top, the main frame pops it.
        frame->switchView(19);
        // The test checks only that the form has left the top, not which screen is under it.
        QVERIFY(!qobject_cast<vakoPrefCollector *>(top()));
    }

    void eventForm()
    {
        frame->switchView(21);
        auto *form = qobject_cast<vakoEventCollector *>(top());
        QVERIFY(form);
        form->btnSelectPref(form->categoryButton(2));
        settle();
        form->btnOptionPress(0, QStringLiteral("今日"));
        form->formView()->findChild<QPlainTextEdit *>("txtEventDescription")->setPlainText("协助安放行李");
        form->btnSave();
        QCOMPARE(AlertHook::topAlert()->title(), "保存成功");
        QVERIFY(AlertHook::answer(0));
        QVERIFY(FormTestData::queued(QueueFiles::ServiceEventRecords).contains("31234000013"));
        // Leaving through btnBack must pop the form just as a second switchView does.
        form->btnBack();
        QVERIFY(!qobject_cast<vakoEventCollector *>(top()));
    }

    void enrolmentAndFeedback()
    {
        frame->switchView(18);
        auto *member = qobject_cast<vakoMemberSubVC *>(top());
        QVERIFY(member);
        // The enrolment form is prefilled from the selected passenger, whose surname is CAO.
        QCOMPARE(member->scrollView()->contentSize(), QSize(768, 2511));
        QCOMPARE(member->field("txtLName")->text(), "CAO");
        frame->switchView(23);
        // View 23 pushes nothing; it changes the selected tab.
        QVERIFY(qobject_cast<vakoFeedback *>(frame->subMenuTabCntlr()->selectedViewController()));
    }

    // Saved once and confirmed, the feedback stays one record whatever keys follow: the tapped 保存 does not keep
    // the keyboard, so neither Space nor Return saves it again.
    void keysAfterASavedFeedbackSaveNothing_data()
    {
        QTest::addColumn<bool>("answeredByKey");
        QTest::newRow("confirmation tapped") << false;
        QTest::newRow("confirmation answered by Return") << true;
    }
    void keysAfterASavedFeedbackSaveNothing()
    {
        QFETCH(bool, answeredByKey);
        // Answers every alert still open when the test ends, even on a failed check, so no modal
        // alert outlives it.
        const auto answerAll = qScopeGuard([] {
            while (AlertHook::topAlert())
                AlertHook::answer(0);
        });
        // This class has no init(), so the queue and the alert log are cleared here; the log count
        // of 1 checked below depends on it.
        QFile::remove(DictManager(QString::fromLatin1(QueueFiles::Feedback)).getDataFilePath());
        AlertHook::clearLog();
        frame->switchView(23);
        auto *tab = qobject_cast<vakoFeedback *>(frame->subMenuTabCntlr()->selectedViewController());
        QVERIFY(tab);
        tab->clearAll();
        QWidget *window = shown->window.get();
        window->activateWindow();
        // Key clicks go to the active window, so without activation the keys below would prove
        // nothing.
        QVERIFY(QTest::qWaitForWindowActive(window));
        UIButton *preset = tab->presetButton(2);
        auto *save = tab->view()->findChild<UIButton *>(QStringLiteral("btnSave"));
        QVERIFY(preset && save);
        // The save button must really be on screen before it is tapped.
        QTRY_VERIFY(!save->visibleRegion().isEmpty());

        PointerDrag::tap(preset, preset->rect().center());
        QVERIFY(preset->isSelected());
        PointerDrag::tap(save, save->rect().center());
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("保存成功"));
        if (answeredByKey) {
            // Return while the alert is up answers it, as an alternative to tapping its first
            // button.
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        } else {
            auto *ok = AlertHook::topAlert()->panel()->findChild<QPushButton *>(QStringLiteral("alertButton0"));
            QVERIFY(ok);
            PointerDrag::tap(ok, ok->rect().center());
        }
        QTRY_VERIFY(AlertHook::visibleAlerts().isEmpty());
        QCOMPARE(FormTestData::queued(QueueFiles::Feedback).size(), 1);

        // Seconds later, as the crew would: a second save then makes a second record (one within the same second
        // would replace the first).
        static_cast<FixedClock *>(Clock::instance())->advance(5);
        // If any of these keys reached 保存, a second alert would be logged and, five seconds on, a
        // second record queued; both counts staying at 1 shows none did.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(window->windowHandle(), key);
        settle();
        QCOMPARE(AlertHook::shownLog().size(), 1);
        QCOMPARE(FormTestData::queued(QueueFiles::Feedback).size(), 1);
        // The keys did not toggle the preset either.
        QVERIFY(preset->isSelected());
    }
};

QTEST_MAIN(TestFormsInFrame)
#include "tst_formsinframe.moc"
