// Presses that the window keeps from its widgets: a press beside a popover, which only closes it, and the rest of a
// quick double or triple tap whose first tap closed or brought something, which acts on nothing. Taps come through
// the window as the window system delivers them, by mouse or by finger.
#include "platform/ui/AppWindow.h"
#include "platform/ui/Popover.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/HeldAnimations.h"
#include "tests/support/PointerDrag.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyleHints>
#include <QtTest>

namespace
{
// A window with a screen, and on it a panel that hosts popovers, away from the screen's own controls.
struct Screen {
    Screen()
    {
        host = new ViewController(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        panel = new QWidget(host->view());
        panel->setGeometry(300, 150, 450, 350);
        button = new QPushButton(QStringLiteral("下 单"), host->view());
        button->setGeometry(40, 640, 160, 50);
        field = new QLineEdit(host->view());
        field->setGeometry(240, 650, 200, 30);
        panelButton = new QPushButton(QStringLiteral("清空"), panel);
        panelButton->setGeometry(20, 280, 120, 50);
        panelField = new QLineEdit(panel);
        panelField->setGeometry(200, 290, 200, 30);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
        QObject::connect(panelButton, &QAbstractButton::clicked, [this] { ++clicks; });
        window.show();
    }
    QWidget *target(const QString &name) const
    {
        if (name == QStringLiteral("button"))
            return button;
        if (name == QStringLiteral("field"))
            return field;
        if (name == QStringLiteral("host's button"))
            return panelButton;
        return panelField;
    }

    AppWindow window;
    ViewController *host = nullptr;
    QWidget *panel = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *panelButton = nullptr;
    QLineEdit *panelField = nullptr;
    int clicks = 0;
};

// A mouse tap at a point of the window, its press coming the given time after the last release.
void tapAfter(QWidget *window, QPoint at, int ms)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at, ms);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at, 50);
    // Qt Test moves its clock on past the double-click time with each release; these taps follow each other closely.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}
} // namespace

class TestWindowPresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Transition::setDurationScale(0); }
    // A finger's taps of one case follow those of the case before as fast as the test runs.
    void init() { SecondTapGuard::forget(); }

    // A popover holds the whole window: a press anywhere beside its panel, on its host or outside it, closes it and
    // does nothing else (no button clicks, no field takes the keyboard), and what was typed into it is settled as it
    // closes. The next tap there acts.
    void aPopoverHoldsTheWholeWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("byFinger");
        for (const char *where : {"button", "field", "host's button", "host's field"}) {
            for (const bool byFinger : {false, true})
                QTest::addRow("%s, %s", where, byFinger ? "finger" : "mouse") << QString::fromLatin1(where) << byFinger;
        }
    }
    void aPopoverHoldsTheWholeWindow()
    {
        QFETCH(QString, where);
        QFETCH(bool, byFinger);
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        auto *stepper = new QSpinBox;
        stepper->setRange(1, 99);
        QPointer<Popover> popover = new Popover(stepper, QSize(200, 60), screen.panel);
        int settled = 0;
        connect(popover, &Popover::dismissed, this, [&] { settled = stepper->value(); });
        popover->presentFromRect(QRect(20, 20, 40, 40), Popover::Side::Right);
        QVERIFY(popover->isPresented());

        // Its own controls take their taps.
        PointerDrag::tap(stepper, stepper->rect().center(), byFinger);
        QVERIFY(stepper->hasFocus());
        QTest::keyClick(stepper, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(stepper, QStringLiteral("5"));
        QVERIFY(popover->isPresented());

        QWidget *target = screen.target(where);
        PointerDrag::tap(target, target->rect().center(), byFinger);
        QVERIFY(!popover || !popover->isPresented());
        QCOMPARE(settled, 5);
        QCOMPARE(screen.clicks, 0);
        QVERIFY(!qobject_cast<QLineEdit *>(target) || !target->hasFocus());

        SecondTapGuard::forget();
        PointerDrag::tap(target, target->rect().center(), byFinger);
        if (qobject_cast<QLineEdit *>(target)) {
            QVERIFY(target->hasFocus());
            QTest::keyClicks(target, QStringLiteral("13900000000"));
            QCOMPARE(static_cast<QLineEdit *>(target)->text(), QStringLiteral("13900000000"));
        } else {
            QCOMPARE(screen.clicks, 1);
        }
    }

    // An alert that comes over a popover takes its own taps; the popover holds the window again once it has gone.
    // The alert may come up before the popover (a reminder, while a popover waits for a network answer that then
    // replaces it) and still lie over it.
    void anAlertOverAPopoverTakesItsTaps_data()
    {
        QTest::addColumn<bool>("alertFirst");
        QTest::newRow("alert after the popover") << false;
        QTest::newRow("alert before the popover") << true;
    }
    void anAlertOverAPopoverTakesItsTaps()
    {
        QFETCH(bool, alertFirst);
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QPointer<Popover> popover = new Popover(new QWidget, QSize(200, 60), screen.panel);
        if (!alertFirst)
            popover->presentFromRect(QRect(20, 20, 40, 40));
        int answered = 0;
        auto *alert =
            new UIAlertView(QStringLiteral("提示"), QStringLiteral("网络"), nullptr, QStringLiteral("知道了"));
        connect(alert, &UIAlertView::clicked, this, [&] { ++answered; });
        alert->show();
        QTRY_VERIFY(alert->panel() && alert->panel()->isVisible());
        if (alertFirst)
            popover->presentFromRect(QRect(20, 20, 40, 40));
        QPushButton *ok = alert->panel()->findChild<QPushButton *>();
        QVERIFY(ok);
        PointerDrag::tap(ok, ok->rect().center());
        QCOMPARE(answered, 1);
        QVERIFY(popover && popover->isPresented());

        SecondTapGuard::forget();
        PointerDrag::tap(screen.button, screen.button->rect().center());
        QVERIFY(!popover || !popover->isPresented());
        QCOMPARE(screen.clicks, 0);
    }

    // A double tap on a button that brings a popup leaves it up, fading or sliding in, whether the second press
    // lands on the dimmed layer beside it (whose tap closes it) or on a button of its own; a tap of its own later
    // on the layer closes it.
    void aDoubleTapThatBringsAPopupLeavesItUp_data()
    {
        QTest::addColumn<int>("animationType");
        QTest::addColumn<bool>("onItsButton");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            for (const bool onItsButton : {false, true}) {
                const char *on = onItsButton ? "its button" : "beside it";
                QTest::addRow("fade, %s, %s", on, by) << 0 << onItsButton << byFinger;
                QTest::addRow("slide, %s, %s", on, by) << 5 << onItsButton << byFinger;
            }
        }
    }
    void aDoubleTapThatBringsAPopupLeavesItUp()
    {
        QFETCH(int, animationType);
        QFETCH(bool, onItsButton);
        QFETCH(bool, byFinger);
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QPointer<ViewController> popup = new ViewController(QStringLiteral("popup"), &screen.window);
        popup->view()->resize(400, 300);
        int cancelled = 0;
        auto *cancel = new QPushButton(QStringLiteral("取消"), popup->view());
        cancel->setGeometry(0, 250, 120, 50);
        connect(cancel, &QAbstractButton::clicked, this, [&] { ++cancelled; });
        // The button that brings it lies beside the popup, or under its 取消.
        auto *open = new QPushButton(QStringLiteral("升舱"), screen.host->view());
        open->setGeometry(onItsButton ? QRect(312, 484, 120, 50) : QRect(40, 40, 120, 50));
        int opened = 0;
        connect(open, &QAbstractButton::clicked, this, [&] {
            ++opened;
            screen.host->presentPopupViewController(popup, animationType, 0);
        });
        open->show();

        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        PointerDrag::quickTaps(open, open->rect().center(), 2, byFinger);
        QCOMPARE(opened, 1);
        QTRY_VERIFY(!Transition::isRunning(popup->view()) && !Transition::isRunning(popup->view()->parentWidget()));
        if (onItsButton)
            QTRY_COMPARE(cancel->mapTo(&screen.window, cancel->rect().center()),
                         open->mapTo(&screen.window, open->rect().center()));
        QCOMPARE(screen.host->popupViewController(), popup.data());
        QCOMPARE(cancelled, 0);

        Transition::setDurationScale(0);
        SecondTapGuard::forget();
        PointerDrag::tap(&screen.window, QPoint(20, 740), byFinger);
        QCOMPARE(screen.host->popupViewController(), nullptr);
    }

    // The rest of a quick tap lands within a finger's wobble of its first press, up to 20 px off on each axis: a
    // press further off is a tap of its own, and acts.
    void theRestOfATapLandsWithinAFingersWobble_data()
    {
        QTest::addColumn<QPoint>("off");
        QTest::addColumn<bool>("byFinger");
        QTest::addColumn<bool>("kept");
        const struct {
            QPoint off;
            bool kept;
        } rows[] = {{{0, 0}, true},    {{6, -8}, true},  {{12, 0}, true},   {{0, 12}, true},
                    {{-20, 20}, true}, {{21, 0}, false}, {{-5, -24}, false}};
        for (const bool byFinger : {false, true}) {
            for (const auto &r : rows)
                QTest::addRow("%d,%d, %s", r.off.x(), r.off.y(), byFinger ? "finger" : "mouse")
                    << r.off << byFinger << r.kept;
        }
    }
    void theRestOfATapLandsWithinAFingersWobble()
    {
        QFETCH(QPoint, off);
        QFETCH(bool, byFinger);
        QFETCH(bool, kept);
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QPointer<Popover> popover = new Popover(new QWidget, QSize(200, 60), screen.panel);
        popover->presentFromRect(QRect(20, 20, 40, 40));
        // The first tap, on the button, closes the popover; the second lands off it, on the button still.
        PointerDrag::quickTaps(screen.button, screen.button->rect().center(), 2, byFinger, off);
        QVERIFY(!popover || !popover->isPresented());
        QCOMPARE(screen.clicks, kept ? 0 : 1);
    }

    // Only the presses of the one quick tap are kept: however many quick taps follow, one after the double-click time
    // of its first press acts.
    void aTapAfterTheDoubleClickTimeOfTheFirstPressActs()
    {
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QPointer<Popover> popover = new Popover(new QWidget, QSize(200, 60), screen.panel);
        popover->presentFromRect(QRect(20, 20, 40, 40));
        const QPoint at = screen.button->mapTo(&screen.window, screen.button->rect().center());
        tapAfter(&screen.window, at, 1);
        QVERIFY(!popover || !popover->isPresented());
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Taps every 40% of the double-click time: the second and third fall within it from the first.
        const int every = interval * 2 / 5 - 50;
        tapAfter(&screen.window, at, every);
        tapAfter(&screen.window, at, every);
        QCOMPARE(screen.clicks, 0);
        tapAfter(&screen.window, at, every);
        QCOMPARE(screen.clicks, 1);
    }

    // Only a tap arms the guard: an alert answered by Return leaves the next quick tap where the last one was to act.
    void anAlertAnsweredByAKeyGuardsNoTap()
    {
        Screen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QPointer<UIAlertView> alert;
        connect(screen.button, &QAbstractButton::clicked, this, [&] {
            if (screen.clicks == 1) {
                alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("已保存"), nullptr,
                                        QStringLiteral("知道了"));
                alert->show();
            }
        });
        const QPoint at = screen.button->mapTo(&screen.window, screen.button->rect().center());
        tapAfter(&screen.window, at, 1);
        QTRY_VERIFY(alert && alert->panel() && alert->panel()->isVisible());
        QTest::keyClick(screen.window.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!alert || !alert->isVisible());
        tapAfter(&screen.window, at, 80);
        QCOMPARE(screen.clicks, 2);
    }
};

QTEST_MAIN(TestWindowPresses)
#include "tst_windowpresses.moc"
