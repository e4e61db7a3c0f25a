/*
 * Tests the alert views and the progress overlay through AlertHook, which logs each alert shown,
 * lists the visible ones, and answers them by index, by button title, or automatically through a
 * callback. init resets the log and the automatic answer before each test, so no test depends on
 * another's leftovers. The tests cover how cancel and other titles map to button indexes, when a
 * block alert's callback runs compared with its leaving the screen, a real click on a button
 * widget, the order of delegate calls, automatic answers, and the overlay's alignment of bullet
 * text.
 */
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/UIAlertViewBlock.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestAlerts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // QtTest runs init before every test function; without it a previous test's log or
        // automatic answer would carry over.
        AlertHook::clearLog();
        AlertHook::setAutoAnswer({});
    }

    void buttonIndexes_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("cancelIndex");
        QTest::addColumn<int>("firstOther");
        // The cancel title comes first at index 0 and the others follow from 1; with no cancel
        // title the cancel index is -1 and the first other is 0; with only a cancel the first
        // other index is -1.
        QTest::newRow("cancel first") << "等一下" << QStringList{"现在更新", "稍后"}
                                      << QStringList{"等一下", "现在更新", "稍后"} << 0 << 1;
        QTest::newRow("no cancel") << QString() << QStringList{"确定"} << QStringList{"确定"} << -1 << 0;
        QTest::newRow("cancel only") << "知道了" << QStringList{} << QStringList{"知道了"} << 0 << -1;
    }

    void buttonIndexes()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QStringList, buttons);
        QFETCH(int, cancelIndex);
        QFETCH(int, firstOther);
        UIAlertView alert(QStringLiteral("提示"), QStringLiteral("m"), nullptr, cancel, others);
        QCOMPARE(alert.buttonTitles(), buttons);
        QCOMPARE(alert.cancelButtonIndex(), cancelIndex);
        QCOMPARE(alert.firstOtherButtonIndex(), firstOther);
    }

    void blockGetsTheAnswerAfterTheAlertIsGone()
    {
        int answered = -1;
        bool goneWhenAnswered = false;
        // The QPointer turns null once the alert object is deleted, which lets the last check wait
        // for that.
        QPointer<UIAlertViewBlock> alert = new UIAlertViewBlock(
            QStringLiteral("更新提示"), QStringLiteral("body"),
            [&](int index) {
                answered = index;
                // Records whether the alert had already left the visible list at the moment the
                // callback ran.
                goneWhenAnswered = AlertHook::visibleAlerts().isEmpty();
            },
            QStringLiteral("等一下"), {QStringLiteral("现在更新")});
        alert->show();
        QCOMPARE(answered, -1);
        QCOMPARE(AlertHook::topAlert(), alert.data());
        QCOMPARE(AlertHook::shownLog().size(), 1);
        QCOMPARE(AlertHook::shownLog().first().buttons, QStringList({"等一下", "现在更新"}));
        // There are only two buttons, so index 5 is refused and the callback does not run.
        QVERIFY(!AlertHook::answer(5));
        // Matching by title picks index 1, because the cancel button holds index 0.
        QVERIFY(AlertHook::answer(QStringLiteral("现在更新")));
        QCOMPARE(answered, 1);
        QVERIFY(goneWhenAnswered);
        // The alert is no longer visible, so a second answer finds nothing to answer.
        QVERIFY(!AlertHook::answer(0));
        // Polls while processing events, since the alert need not be deleted at once.
        QTRY_VERIFY(alert.isNull());
    }

    void pressingTheButtonWidgetAnswers()
    {
        AppWindow window;
        auto *root = new ViewController(QStringLiteral("root"), &window);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int answered = -1;
        auto *alert = new UIAlertViewBlock(QStringLiteral("t"), QStringLiteral("m"), [&](int i) { answered = i; },
                                           QStringLiteral("取消"), {QStringLiteral("确定重置")});
        alert->show();
        // Button 0 is the cancel button, so the click must answer with index 0.
        auto *button = alert->panel()->findChild<QPushButton *>(QStringLiteral("alertButton0"));
        QVERIFY(button);
        QVERIFY(alert->panel()->window() == &window);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answered, 0);
        // Clears the key window before this stack window is destroyed, so later tests do not reach
        // it.
        AppWindow::setKeyWindow(nullptr);
    }

    void delegateHearsClickThenDismissal()
    {
        struct Recorder : UIAlertViewDelegate {
            QStringList calls;
            // Calls are recorded as text; in "dismissed 1 0" the 0 is isVisible() at dismissal,
            // showing the alert is already hidden.
            void alertViewClickedButtonAtIndex(UIAlertView *, int i) override { calls << QStringLiteral("clicked %1").arg(i); }
            void alertViewDidDismissWithButtonIndex(UIAlertView *a, int i) override
            {
                calls << QStringLiteral("dismissed %1 %2").arg(i).arg(a->isVisible());
            }
        } recorder;
        // With a parent the alert outlives its answer; the stack owner deletes it at the end of
        // the test.
        QObject owner;
        auto *alert = new UIAlertView(QStringLiteral("t"), QString(), &recorder, QStringLiteral("取消"),
                                      {QStringLiteral("确定")}, &owner);
        alert->show();
        AlertHook::answer(1);
        QCOMPARE(recorder.calls, QStringList({"clicked 1", "dismissed 1 0"}));
        // An alert with an owner stays and can be shown again.
        QCoreApplication::processEvents();
        alert->show();
        QCOMPARE(AlertHook::topAlert(), alert);
        // Leaves no alert visible for the next test.
        AlertHook::answer(0);
    }

    void autoAnswerRepliesOnTheNextPass()
    {
        // Only alerts titled "ask" get answer 1; any other alert gets no answer and stays open.
        AlertHook::setAutoAnswer([](UIAlertView *a) -> std::optional<int> {
            return a->title() == QLatin1String("ask") ? std::optional<int>(1) : std::nullopt;
        });
        int answered = -1;
        (new UIAlertViewBlock(QStringLiteral("ask"), QString(), [&](int i) { answered = i; }, QStringLiteral("no"),
                              {QStringLiteral("yes")}))
            ->show();
        // show() does not answer at once; the answer comes on a later pass of the event loop.
        QCOMPARE(answered, -1);
        QTRY_COMPARE(answered, 1);
        UIAlertView::showAlert(QStringLiteral("plain"), QString(), QStringLiteral("知道了"));
        // A later alert the hook does answer: once it is answered, the pass that would have answered "plain" is over.
        answered = -1;
        (new UIAlertViewBlock(QStringLiteral("ask"), QString(), [&](int i) { answered = i; }, QStringLiteral("no"),
                              {QStringLiteral("yes")}))
            ->show();
        QTRY_COMPARE(answered, 1);
        QCOMPARE(AlertHook::visibleAlerts().size(), 1);
        QCOMPARE(AlertHook::visibleAlerts().first()->title(), QStringLiteral("plain"));
        // Removes the hook and closes "plain" with its only button, index 0, so nothing is left
        // open.
        AlertHook::setAutoAnswer({});
        AlertHook::answer(0);
    }

    void overlayBulletsStayLeftForTheShowing()
    {
        // Starts from no showing, so the first check sees a fresh centred status.
        ProgressHUD::dismiss();
        ProgressHUD::showWithStatus(QStringLiteral("连接网络..."), ProgressHUD::MaskType::Black);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Progress);
        QVERIFY(!ProgressHUD::isLeftAligned());
        // Lines inside a list markup become "- " items and switch the overlay to left alignment.
        ProgressHUD::showErrorWithStatus(QStringLiteral("<ul>a\nb</ul>"), 30);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QCOMPARE(ProgressHUD::status(), QStringLiteral("- a\n- b"));
        QVERIFY(ProgressHUD::isLeftAligned());
        // Later texts of the same showing keep the left alignment; a new showing starts centred.
        ProgressHUD::setStatus(QStringLiteral("plain"));
        QVERIFY(ProgressHUD::isLeftAligned());
        ProgressHUD::dismiss();
        QVERIFY(!ProgressHUD::isVisible());
        // With the short second argument the overlay hides by itself, which the last check waits
        // for.
        ProgressHUD::showErrorWithStatus(QStringLiteral("plain"), 0.05);
        QVERIFY(!ProgressHUD::isLeftAligned());
        QTRY_VERIFY(!ProgressHUD::isVisible());
    }
};

// Creates the application and runs each private slot as a test; the moc include is needed for the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestAlerts)
#include "tst_alerts.moc"
