#include "platform/ui/AppWindow.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popover.h"
#include "platform/ui/PopupPresenter.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/ViewController.h"
#include "platform/widgets/UIScrollViewWithTouch.h"
#include "tests/support/HeldAnimations.h"
#include "tests/support/PointerDrag.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtTest>

namespace
{
QStringList g_log;

// Writes each appearance call into the shared log as "<name>.<call>".
class Probe : public ViewController
{
public:
    explicit Probe(const QString &name, QObject *parent = nullptr) : ViewController(name, parent) {}
    void viewDidLoad() override { g_log << nibName() + ".load"; }
    void viewWillAppear(bool) override { g_log << nibName() + ".willAppear"; }
    void viewDidAppear(bool) override { g_log << nibName() + ".didAppear"; }
    void viewWillDisappear(bool) override { g_log << nibName() + ".willDisappear"; }
    void viewDidDisappear(bool) override { g_log << nibName() + ".didDisappear"; }
};
// Counts the touches that end on its view, and keeps where each began and ended.
class TouchProbe : public ViewController
{
public:
    TouchProbe() : ViewController(QStringLiteral("touches")) {}
    void touchesBegan(const QList<QPointF> &touches) override { beganAt << touches.value(0); }
    void touchesEnded(const QList<QPointF> &touches) override
    {
        ++ended;
        endedAt << touches.value(0);
    }
    int ended = 0;
    QList<QPointF> beganAt;
    QList<QPointF> endedAt;
};

UIButton *buttonIn(QWidget *parent, const QRect &frame)
{
    auto *button = new UIButton(parent);
    button->setTitle(QStringLiteral("OK"));
    button->setGeometry(frame);
    button->show();
    return button;
}
} // namespace

class TestUiContainers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Transition::setDurationScale(0); }
    void init()
    {
        g_log.clear();
        // Each test's taps are taps of their own, however soon after the last test's.
        SecondTapGuard::forget();
    }

    void navigationAppearanceOrder()
    {
        AppWindow window;
        auto *a = new Probe(QStringLiteral("A"));
        auto *nav = new NavigationController(a, &window);
        window.setRootViewController(nav);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(g_log, QStringList({"A.load", "A.willAppear", "A.didAppear"}));

        g_log.clear();
        auto *b = new Probe(QStringLiteral("B"));
        nav->pushViewController(b, true);
        QCOMPARE(g_log, QStringList({"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
        QCOMPARE(nav->topViewController(), b);
        QCOMPARE(b->navigationController(), nav);
        QVERIFY(b->view()->isVisible());
        QVERIFY(!a->view()->isVisible());

        g_log.clear();
        QCOMPARE(nav->popViewControllerAnimated(true), b);
        QCOMPARE(g_log, QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
        QVERIFY(a->view()->isVisible());
    }

    void appearanceReachingTheStackGoesToItsTop()
    {
        auto *nav = new NavigationController(new Probe(QStringLiteral("root")));
        nav->view();
        nav->pushViewController(new Probe(QStringLiteral("top")), false);
        g_log.clear();
        // The leg chooser refreshes a screen by sending it viewWillAppear directly.
        nav->viewWillAppear(true);
        QCOMPARE(g_log, QStringList({"top.willAppear"}));
        delete nav;
    }

    void rootIsNeverPopped()
    {
        auto *root = new Probe(QStringLiteral("root"));
        NavigationController nav(root);
        nav.view();
        QCOMPARE(nav.popViewControllerAnimated(true), nullptr);
        QVERIFY(nav.popToRootViewControllerAnimated(false).isEmpty());
        nav.setViewControllers({});
        QCOMPARE(nav.viewControllers(), QList<ViewController *>({root}));

        auto *one = new Probe(QStringLiteral("one"));
        auto *two = new Probe(QStringLiteral("two"));
        nav.pushViewController(one, false);
        nav.pushViewController(two, false);
        const QList<ViewController *> popped = nav.popToRootViewControllerAnimated(false);
        QCOMPARE(popped, QList<ViewController *>({one, two}));
        QCOMPARE(nav.viewControllers(), QList<ViewController *>({root}));
        QCOMPARE(nav.popViewControllerAnimated(false), nullptr);
        QCOMPARE(nav.topViewController(), root);
    }

    void poppedScreensAreReleasedUnlessKept()
    {
        NavigationController nav(new Probe(QStringLiteral("root")));
        nav.view();
        QPointer<ViewController> dropped = new Probe(QStringLiteral("dropped"));
        nav.pushViewController(dropped, false);
        nav.popViewControllerAnimated(false);
        QPointer<ViewController> kept = new Probe(QStringLiteral("kept"));
        nav.pushViewController(kept, false);
        QObject keeper;
        nav.popViewControllerAnimated(false)->setParent(&keeper);
        QTRY_VERIFY(dropped.isNull());
        QVERIFY(!kept.isNull());
    }

    void pushRefusesAScreenAlreadyStacked()
    {
        auto *root = new Probe(QStringLiteral("root"));
        NavigationController nav(root);
        nav.pushViewController(root, false);
        QCOMPARE(nav.viewControllers().size(), 1);
    }

    void animatedPushCompletesInsideTheCallWhenScaledToZero()
    {
        AppWindow window;
        auto *nav = new NavigationController(new Probe(QStringLiteral("A")), &window);
        window.setRootViewController(nav);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *b = new Probe(QStringLiteral("B"));
        g_log.clear();
        nav->pushViewController(b, NavigationController::rotateTransition(0.3));
        QVERIFY(g_log.contains(QStringLiteral("B.didAppear")));
        QVERIFY(!Transition::isRunning(nav->view()));
    }

    // A push is the platform's own screen change: a second one right after it runs beside it, and neither is cut
    // short.
    void aPushRunsBesideThePushBeforeIt()
    {
        AppWindow window;
        auto *nav = new NavigationController(new Probe(QStringLiteral("A")), &window);
        window.setRootViewController(nav);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        g_log.clear();
        QSignalSpy shown(nav, &NavigationController::didShowViewController);
        nav->pushViewController(new Probe(QStringLiteral("B")), NavigationController::rotateTransition(0.3));
        nav->pushViewController(new Probe(QStringLiteral("C")), NavigationController::rotateTransition(0.3));
        QCOMPARE(shown.size(), 0);
        QVERIFY(Transition::isRunning(nav->view()));
        QTRY_COMPARE(shown.size(), 2);
        QVERIFY(g_log.contains(QStringLiteral("C.didAppear")));
    }

    // A pop right after a push, both running: the screens are see-through, so what lies behind the stack shows all
    // along, rather than the stack's palette colour filled in behind the looks of the second one.
    void aPopOverARunningPushKeepsWhatLiesBehind()
    {
        AppWindow window;
        auto *nav = new NavigationController(new Probe(QStringLiteral("A")), &window);
        window.setRootViewController(nav);
        const QColor sky(40, 120, 200);
        QWidget behind(&window);
        behind.setAutoFillBackground(true);
        QPalette palette = behind.palette();
        palette.setColor(QPalette::Window, sky);
        behind.setPalette(palette);
        behind.setGeometry(window.rect());
        behind.lower();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        behind.setGeometry(window.rect());
        Transition::setDurationScale(1);
        Transition::holdAt(0.5);
        const auto restore = qScopeGuard([] {
            Transition::holdAt(std::nullopt);
            Transition::setDurationScale(0);
        });
        nav->pushViewController(new Probe(QStringLiteral("B")), NavigationController::rotateTransition(0.3));
        nav->popViewControllerAnimated(true);
        QVERIFY(Transition::isRunning(nav->view()));
        const QImage during = window.grab().toImage();
        const QRect place(nav->view()->mapTo(&window, QPoint()), nav->view()->size());
        int other = 0;
        for (int y = place.top() + 4; y < place.bottom(); y += 16) {
            for (int x = place.left() + 4; x < place.right(); x += 16)
                other += during.pixelColor(x, y) != sky;
        }
        QCOMPARE(other, 0);
    }

    void tabSelectionAndGrowingList()
    {
        AppWindow window;
        auto *tabs = new TabBarController(&window);
        auto *t0 = new Probe(QStringLiteral("t0"));
        auto *t1 = new Probe(QStringLiteral("t1"));
        tabs->setViewControllers({t0, t1});
        window.setRootViewController(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(g_log, QStringList({"t0.load", "t0.willAppear", "t0.didAppear"}));
        QVERIFY(tabs->isTabBarHidden());

        g_log.clear();
        tabs->setSelectedIndex(1);
        QCOMPARE(g_log,
                 QStringList({"t1.load", "t0.willDisappear", "t1.willAppear", "t0.didDisappear", "t1.didAppear"}));
        g_log.clear();
        tabs->setSelectedIndex(1);
        tabs->setSelectedIndex(7);
        QVERIFY(g_log.isEmpty());

        // A longer list keeps the selected screen; the new one is selected by its index.
        auto *t2 = new Probe(QStringLiteral("t2"));
        QList<ViewController *> list = tabs->viewControllers();
        list.append(t2);
        tabs->setViewControllers(list);
        QCOMPARE(tabs->selectedIndex(), 1);
        QCOMPARE(tabs->indexOf(t2), 2);
        QVERIFY(g_log.isEmpty());
        tabs->setSelectedIndex(2);
        QCOMPARE(tabs->selectedViewController(), t2);
        QCOMPARE(t2->tabBarController(), tabs);

        // The selected screen's refresh call reaches it through the controller.
        g_log.clear();
        tabs->viewWillAppear(true);
        QCOMPARE(g_log, QStringList({"t2.willAppear"}));
    }

    void stackInsideATabForwardsToItsTop()
    {
        AppWindow window;
        auto *tabs = new TabBarController(&window);
        auto *nav = new NavigationController(new Probe(QStringLiteral("list")));
        nav->pushViewController(new Probe(QStringLiteral("detail")), false);
        tabs->setViewControllers({new Probe(QStringLiteral("home")), nav});
        window.setRootViewController(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        g_log.clear();
        tabs->setSelectedIndex(1);
        QVERIFY(g_log.contains(QStringLiteral("detail.willAppear")));
        QVERIFY(!g_log.contains(QStringLiteral("list.willAppear")));
    }

    void popupCentredAndClosedByABackgroundTap_data()
    {
        QTest::addColumn<int>("dismissTag");
        QTest::addColumn<bool>("closes");
        QTest::newRow("tag 0 closes") << 0 << true;
        QTest::newRow("other tag stays") << 1 << false;
    }

    void popupCentredAndClosedByABackgroundTap()
    {
        QFETCH(int, dismissTag);
        QFETCH(bool, closes);
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<ViewController> popup = new Probe(QStringLiteral("popup"));
        popup->view()->resize(300, 200);
        g_log.clear();
        host->presentPopupViewController(popup, 5, dismissTag);
        QCOMPARE(host->popupViewController(), popup.data());
        QCOMPARE(popup->view()->mapTo(host->view(), QPoint(0, 0)), QPoint((1024 - 300) / 2, (768 - 200) / 2));
        QCOMPARE(g_log, QStringList({"popup.willAppear", "popup.didAppear"}));

        // A tap on the popup itself never closes it.
        QTest::mouseClick(popup->view(), Qt::LeftButton, {}, QPoint(150, 100));
        QCOMPARE(host->popupViewController(), popup.data());
        // The dimmed layer beside the popup is what a finger there touches.
        QWidget *beside = host->view()->childAt(20, 20);
        QVERIFY(beside);
        QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(host->popupViewController() == nullptr, closes);
        if (closes)
            QTRY_VERIFY(popup.isNull());

        host->dismissPopupViewControllerWithanimationType(1);
        QCOMPARE(host->popupViewController(), nullptr);
    }

    // A control keeps the press it took until it ends: a release that ends off it, which the control passes on to the
    // widgets around, is no tap of theirs, and neither is a second press that comes as a double click. A tap on them
    // still is one.
    void aReleaseAControlPassesOnIsNoTap_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("byFinger");
        for (const char *where : {"screen", "popup backdrop", "touch scroll view"}) {
            QTest::addRow("%s, mouse", where) << QString::fromLatin1(where) << false;
            QTest::addRow("%s, finger", where) << QString::fromLatin1(where) << true;
        }
    }
    void aReleaseAControlPassesOnIsNoTap()
    {
        QFETCH(QString, where);
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new TouchProbe;
        host->setParent(&window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // What the release would wrongly act on, and where a tap on it lies, in the host's view.
        std::function<int()> taps;
        QPoint blank(600, 500);
        UIButton *button = nullptr;
        QPointer<ViewController> popup;
        QScrollArea *list = nullptr;
        if (where == QLatin1String("screen")) {
            button = buttonIn(host->view(), QRect(100, 100, 120, 40));
            taps = [host] { return host->ended; };
            // A list on the screen: a drag on it is kept from the screen, release and all.
            list = new QScrollArea(host->view());
            list->setGeometry(300, 0, 200, 300);
            auto *rows = new QWidget;
            rows->resize(180, 900);
            list->setWidget(rows);
            list->show();
        } else if (where == QLatin1String("popup backdrop")) {
            popup = new ViewController(QStringLiteral("popup"));
            popup->view()->resize(300, 200);
            button = buttonIn(popup->view(), QRect(90, 80, 120, 40));
            host->presentPopupViewController(popup, 5, 0);
            blank = QPoint(20, 20);
            taps = [host] { return host->popupViewController() ? 0 : 1; };
        } else {
            auto *scroll = new UIScrollViewWithTouch(host->view());
            scroll->setGeometry(0, 0, 1024, 768);
            auto *content = new QWidget;
            content->resize(1024, 768);
            button = buttonIn(content, QRect(100, 100, 120, 40));
            scroll->setWidget(content);
            scroll->show();
            auto *spy = new QSignalSpy(scroll, &UIScrollViewWithTouch::touchesEnded);
            taps = [spy] { return int(spy->size()); };
        }
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        const QPoint inButton(60, 20);
        const QPoint offButton = button->mapFrom(host->view(), blank);

        if (list) {
            PointerDrag::drag(list->viewport(), QPoint(50, 250), QPoint(50, 50), byFinger);
            QCOMPARE(list->verticalScrollBar()->value(), 200);
            QCOMPARE(taps(), 0);
        }
        // Off it sideways, so that no view scrolls; then in one move, right after a tap on the button.
        PointerDrag::drag(button, inButton, offButton, byFinger);
        QCOMPARE(taps(), 0);
        PointerDrag::tap(button, inButton, byFinger);
        PointerDrag::drag(button, inButton, offButton, byFinger, 1);
        QCOMPARE(taps(), 0);
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!button->isDown());

        PointerDrag::tap(host->view(), blank, byFinger);
        QCOMPARE(taps(), 1);
        if (popup)
            QTRY_VERIFY(popup.isNull());
    }

    // A touch on a screen begun where a tap was a moment before, whose press comes as a double click, is a touch as any
    // other: a second tap is a touch of its own, and a drag (the main frame's swipe up or down) begins where its press
    // came and ends where it lifts.
    void aTouchBegunWhereATapWasIsOneToo_data()
    {
        QTest::addColumn<QPoint>("travel"); // none for a tap
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("second tap, %s", by) << QPoint() << byFinger;
            QTest::addRow("swipe up, %s", by) << QPoint(6, -200) << byFinger;
            QTest::addRow("swipe down, %s", by) << QPoint(-4, 150) << byFinger;
        }
    }
    void aTouchBegunWhereATapWasIsOneToo()
    {
        QFETCH(QPoint, travel);
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new TouchProbe;
        host->setParent(&window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint at(500, 400);
        PointerDrag::drag(host->view(), at, at + travel, byFinger, travel.isNull() ? 0 : 6, true);
        QCOMPARE(host->beganAt, (QList<QPointF>{at, at}));
        QCOMPARE(host->endedAt, (QList<QPointF>{at, at + travel}));
    }

    // Minimising the window and restoring it leaves the keyboard where it was, on the window's screen as on one pushed
    // onto it, presented over it or popped up: only the window hid, and no screen left. Typing goes on in the field.
    void aScreenKeepsTheKeyboardWhileItsWindowIsMinimised_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"root", "pushed", "presented", "popup"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void aScreenKeepsTheKeyboardWhileItsWindowIsMinimised()
    {
        QFETCH(QString, screen);
        AppWindow window;
        auto *root = new Probe(QStringLiteral("root"));
        auto *nav = new NavigationController(root, &window);
        window.setRootViewController(nav);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ViewController *typedIn = root;
        if (screen == QLatin1String("pushed")) {
            typedIn = new Probe(QStringLiteral("pushed"));
            nav->pushViewController(typedIn, false);
        } else if (screen == QLatin1String("presented")) {
            typedIn = new Probe(QStringLiteral("sheet"), &window);
            typedIn->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
            typedIn->setPreferredContentSize(QSize(400, 300));
            root->presentViewController(typedIn, false);
        } else if (screen == QLatin1String("popup")) {
            typedIn = new Probe(QStringLiteral("popup"), &window);
            typedIn->view()->resize(400, 300);
            root->presentPopupViewController(typedIn, 0, 1);
        }
        auto *field = new QLineEdit(typedIn->view());
        field->setGeometry(40, 40, 300, 40);
        field->show();
        QTRY_VERIFY(field->isVisible());
        const auto type = [&window](const QString &text) {
            for (const QChar c : text)
                QTest::keyClick(window.windowHandle(), c.toLatin1());
        };
        PointerDrag::tap(field, field->rect().center());
        QTRY_VERIFY(field->hasFocus());
        type(QStringLiteral("ab"));
        QCOMPARE(field->text(), QStringLiteral("ab"));

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        window.showNormal();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(!window.isMinimized());
        QTRY_VERIFY(field->hasFocus());
        type(QStringLiteral("cd"));
        QCOMPARE(field->text(), QStringLiteral("abcd"));
    }

    // A screen that leaves with the keyboard takes it along: Qt would hand it on to a control of the screen beneath,
    // and the scroll view holding that control would scroll to show it.
    void aScreenLeavingWithTheKeyboardMovesNothingBeneath_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("at once") << false;
        QTest::newRow("animated") << true;
    }
    void aScreenLeavingWithTheKeyboardMovesNothingBeneath()
    {
        QFETCH(bool, animated);
        // Screens taller than the place they are shown in, as the main frame hosts them.
        QWidget window;
        window.resize(1024, 600);
        auto *scroll = new QScrollArea(&window);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setGeometry(window.rect());
        auto *below = new Probe(QStringLiteral("below"));
        buttonIn(below->view(), QRect(100, 1500, 120, 40))->setFocusPolicy(Qt::TabFocus);
        NavigationController nav(below);
        nav.view()->resize(1000, 2000);
        scroll->setWidget(nav.view());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *form = new Probe(QStringLiteral("form"));
        auto *field = new QLineEdit(form->view());
        field->setGeometry(100, 100, 300, 40);
        nav.pushViewController(form, animated);
        QTRY_VERIFY(field->isVisible());
        window.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        nav.popViewControllerAnimated(animated);
        QTRY_COMPARE(nav.topViewController(), below);
        QTRY_VERIFY(!form->view()->isVisible());
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(!focus || !below->view()->isAncestorOf(focus),
                 qPrintable(focus ? focus->metaObject()->className() : ""));
    }

    // A popup on its way out takes no taps, as on a tablet: quick taps on the button that took it away, still under
    // the finger while it fades or slides, act once, by mouse or by finger, and close nothing beneath it either.
    // Shown again, it takes taps as before.
    void aPopupOnItsWayOutTakesNoTaps_data()
    {
        QTest::addColumn<int>("animationType");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("fade, %s", by) << 0 << byFinger;
            QTest::addRow("slide, %s", by) << 5 << byFinger;
        }
    }
    void aPopupOnItsWayOutTakesNoTaps()
    {
        QFETCH(int, animationType);
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<ViewController> below = new Probe(QStringLiteral("below"));
        below->view()->resize(500, 400);
        host->presentPopupViewController(below, 0, 0);
        QPointer<ViewController> popup = new Probe(QStringLiteral("popup"), &window);
        popup->view()->resize(300, 200);
        auto *done = new QPushButton(QStringLiteral("完成"), popup->view());
        done->setGeometry(100, 140, 100, 40);
        host->presentPopupViewController(popup, animationType, 0);

        // The way out is held at its start, the button where it stood, while the taps come.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        int clicks = 0;
        std::unique_ptr<HeldAnimations> held;
        connect(done, &QAbstractButton::clicked, this, [&] {
            ++clicks;
            host->dismissPopupViewControllerWithanimationType(animationType);
            held = std::make_unique<HeldAnimations>(QList<QWidget *>{popup->view(), popup->view()->parentWidget()}, 0);
        });
        PointerDrag::quickTaps(done, done->rect().center(), 3, byFinger);
        QCOMPARE(clicks, 1);
        QVERIFY(held && held->count() == 1);
        QCOMPARE(host->popupViewController(), below.data());
        held.reset();
        QTRY_VERIFY(!popup->view()->isVisible());
        QCOMPARE(host->popupViewController(), below.data());
        // Put away, it takes input again wherever it is shown next.
        QVERIFY(!popup->view()->testAttribute(Qt::WA_TransparentForMouseEvents));

        Transition::setDurationScale(0);
        host->presentPopupViewController(popup, animationType, 0);
        // A finger's tap of its own, which the test makes sooner after the last than a person would.
        SecondTapGuard::forget();
        PointerDrag::tap(done, done->rect().center(), byFinger);
        QCOMPARE(clicks, 2);
        QCOMPARE(host->popupViewController(), below.data());
    }

    // A chooser that closes on a tap leaves what lay beneath under the finger: the rest of a quick double or triple
    // tap, by mouse or by finger, acts on nothing there (a button is not clicked, a text field does not take the
    // keyboard), whether the tap chose an option of a list or a grid, closed the popover beside its panel, or
    // answered an alert. A tap of its own after that acts.
    void theRestOfAQuickTapThatClosedAChooserActsOnNothing_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("byFinger");
        for (const char *chooser : {"list", "grid", "beside", "alert"}) {
            for (const bool byFinger : {false, true}) {
                const char *by = byFinger ? "finger" : "mouse";
                QTest::addRow("%s, double tap, %s", chooser, by) << QString::fromLatin1(chooser) << 2 << byFinger;
                QTest::addRow("%s, triple tap, %s", chooser, by) << QString::fromLatin1(chooser) << 3 << byFinger;
            }
        }
    }
    void theRestOfAQuickTapThatClosedAChooserActsOnNothing()
    {
        QFETCH(QString, chooser);
        QFETCH(int, taps);
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A button fills the screen beneath whatever is tapped.
        auto *beneath = new QPushButton(QStringLiteral("下面"), host->view());
        beneath->setGeometry(host->view()->rect());
        beneath->show();
        int beneathClicks = 0;
        connect(beneath, &QAbstractButton::clicked, this, [&] { ++beneathClicks; });

        // Each row taps somewhere else: a finger's taps of the rows before, as fast as the test runs, would be quick
        // taps at the same place.
        const int offset = (taps - 2) * 120 + (byFinger ? 240 : 0);
        const QRect anchor(250 + offset, 200, 10, 10);
        int chosen = 0;
        QPointer<QWidget> target;
        QPoint at;
        QPointer<Popover> popover;
        if (chooser == QStringLiteral("list")) {
            auto *list = new ListPopover({QStringLiteral("甲"), QStringLiteral("乙")}, QSize(200, 120), host->view());
            connect(list, &ListPopover::chosen, this, [&, list] {
                ++chosen;
                list->dismiss();
            });
            popover = list;
            list->presentFromRect(anchor);
            target = list->listView()->viewport();
            at = list->listView()->visualItemRect(list->listView()->item(1)).center();
        } else if (chooser == QStringLiteral("grid") || chooser == QStringLiteral("beside")) {
            auto *option = new QPushButton(QStringLiteral("选项"));
            popover = new Popover(option, QSize(200, 60), host->view());
            connect(option, &QAbstractButton::clicked, this, [&] {
                ++chosen;
                popover->dismiss();
            });
            connect(popover, &Popover::dismissed, this, [&] { chosen += chooser == QStringLiteral("beside"); });
            popover->presentFromRect(anchor);
            target = chooser == QStringLiteral("grid") ? static_cast<QWidget *>(option) : host->view();
            at = chooser == QStringLiteral("grid") ? option->rect().center() : QPoint(60 + offset, 600);
        } else {
            auto *alert =
                new UIAlertView(QStringLiteral("提示"), QStringLiteral("选择"), nullptr, QStringLiteral("知道了"));
            connect(alert, &UIAlertView::clicked, this, [&] { ++chosen; });
            alert->show();
            QTRY_VERIFY(alert->panel() && alert->panel()->isVisible());
            QPushButton *button = nullptr;
            for (QPushButton *b : alert->panel()->findChildren<QPushButton *>()) {
                if (b->text() == QStringLiteral("知道了"))
                    button = b;
            }
            QVERIFY(button);
            target = button;
            at = button->rect().center();
        }
        QVERIFY(target);
        const QPoint onScreen = target->mapTo(&window, at);
        // A text field beneath the tapped place, over the button: a press reaching it would give it the keyboard.
        auto *field = new QLineEdit(host->view());
        field->setGeometry(QRect(host->view()->mapFrom(&window, onScreen) - QPoint(40, 10), QSize(80, 20)));
        field->show();
        if (popover)
            field->stackUnder(popover);
        PointerDrag::quickTaps(&window, onScreen, taps, byFinger);
        QCoreApplication::processEvents();
        QCOMPARE(chosen, 1);
        QCOMPARE(beneathClicks, 0);
        QVERIFY(!popover || !popover->isPresented());
        QCOMPARE(beneath->isDown(), false);
        QVERIFY(!field->hasFocus());

        // A tap of its own, elsewhere, reaches the button.
        PointerDrag::tap(beneath, QPoint(30, 700));
        QCOMPARE(beneathClicks, 1);
    }

    // A double tap that brings a popover leaves it open: the second press, on its layer, closes nothing.
    void aDoubleTapThatBringsAPopoverLeavesItOpen_data()
    {
        QTest::addColumn<bool>("byFinger");
        QTest::newRow("mouse") << false;
        QTest::newRow("finger") << true;
    }
    void aDoubleTapThatBringsAPopoverLeavesItOpen()
    {
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *open = new QPushButton(QStringLiteral("打开"), host->view());
        open->setGeometry(100, 100, 120, 40);
        open->show();
        QPointer<Popover> popover;
        connect(open, &QAbstractButton::clicked, this, [&] {
            popover = new Popover(new QWidget, QSize(200, 100), host->view());
            popover->presentFromRect(open->geometry());
        });
        PointerDrag::quickTaps(open, open->rect().center(), 2, byFinger);
        QVERIFY(popover && popover->isPresented());
        // A tap beside it, later, closes it.
        PointerDrag::tap(host->view(), QPoint(800, 600));
        QVERIFY(!popover || !popover->isPresented());
    }

    // A presented screen takes no taps while it comes in or goes, faded or slid, as a navigation push holds them:
    // quick taps on the button that brings it reach nothing of it under the finger, nor the button again, and quick
    // taps on its own button that takes it away act once; its layer takes the rest. Once in, it takes taps.
    void aPresentedScreenTakesNoTapsWhileItComesOrGoes_data()
    {
        QTest::addColumn<ViewController::ModalTransitionStyle>("style");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("fade, %s", by) << ViewController::ModalTransitionStyle::CrossDissolve << byFinger;
            QTest::addRow("slide, %s", by) << ViewController::ModalTransitionStyle::CoverVertical << byFinger;
        }
    }
    void aPresentedScreenTakesNoTapsWhileItComesOrGoes()
    {
        QFETCH(ViewController::ModalTransitionStyle, style);
        QFETCH(bool, byFinger);
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sheet's button comes exactly where the one that brings it stands.
        auto *open = new QPushButton(QStringLiteral("打开"), host->view());
        open->setGeometry(462, 364, 100, 40);
        open->show();
        QPointer<ViewController> sheet = new Probe(QStringLiteral("sheet"), &window);
        sheet->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
        sheet->setModalTransitionStyle(style);
        sheet->setPreferredContentSize(QSize(400, 300));
        auto *done = new QPushButton(QStringLiteral("完成"), sheet->view());
        done->setGeometry(150, 130, 100, 40);

        // Coming in, held all but there; then going, held at its start: the sheet's button under the finger.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        int opened = 0;
        int closed = 0;
        std::unique_ptr<HeldAnimations> held;
        const auto hold = [&](double part) {
            held =
                std::make_unique<HeldAnimations>(QList<QWidget *>{sheet->view(), sheet->view()->parentWidget()}, part);
        };
        connect(open, &QAbstractButton::clicked, this, [&] {
            ++opened;
            host->presentViewController(sheet, true);
            hold(0.99);
        });
        connect(done, &QAbstractButton::clicked, this, [&] {
            ++closed;
            sheet->dismissViewControllerAnimated(true);
            hold(0);
        });
        g_log.clear();
        PointerDrag::quickTaps(open, open->rect().center(), 3, byFinger);
        QCOMPARE(opened, 1);
        QCOMPARE(closed, 0);
        QVERIFY(held && held->count() == 1);
        QCOMPARE(done->mapTo(&window, done->rect().center()), open->mapTo(&window, open->rect().center()));
        held.reset();
        QTRY_COMPARE(g_log, QStringList({"sheet.willAppear", "sheet.didAppear"}));

        PointerDrag::quickTaps(done, done->rect().center(), 3, byFinger);
        QCOMPARE(closed, 1);
        QCOMPARE(opened, 1);
        QVERIFY(held && held->count() == 1);
        held.reset();
        QTRY_VERIFY(!sheet->view()->isVisible());
        QCOMPARE(host->presentedViewController(), nullptr);
        QVERIFY(!sheet->view()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void popupSlidePositions()
    {
        const QRect host(0, 0, 1000, 800);
        const QSize popup(200, 100);
        QCOMPARE(PopupPresenter::offscreenPosition(5, true, host, popup), QPoint(-200, 350));
        QCOMPARE(PopupPresenter::offscreenPosition(3, true, host, popup), QPoint(400, -100));
        QCOMPARE(PopupPresenter::offscreenPosition(1, false, host, popup), QPoint(400, -100));
        QCOMPARE(PopupPresenter::offscreenPosition(8, false, host, popup), QPoint(1000, 350));
    }

    void formSheetIsCentredAndDismissedFromEitherSide()
    {
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<ViewController> sheet = new Probe(QStringLiteral("sheet"));
        sheet->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
        sheet->setPreferredContentSize(QSize(320, 370));
        bool presented = false;
        host->presentViewController(sheet, true, [&] { presented = true; });
        QVERIFY(presented);
        QCOMPARE(host->presentedViewController(), sheet.data());
        QCOMPARE(sheet->presentingViewController(), host);
        QCOMPARE(sheet->view()->size(), QSize(320, 370));
        QCOMPARE(sheet->view()->mapTo(&window, QPoint(0, 0)), QPoint((1024 - 320) / 2, (768 - 370) / 2));
        sheet->dismissViewControllerAnimated(true);
        QCOMPARE(host->presentedViewController(), nullptr);
        QTRY_VERIFY(sheet.isNull());
    }

    // A sheet dismissed while it still fades in fades out from there: its fade in ending meanwhile leaves the fade out
    // in place, and the fade out ends with the sheet gone.
    void aSheetDismissedWhileFadingInFadesOut()
    {
        AppWindow window;
        auto *host = new Probe(QStringLiteral("host"), &window);
        window.setRootViewController(host);
        const QColor sky(40, 120, 200);
        const QColor red(220, 30, 30);
        auto paint = [](QWidget *w, const QColor &colour) {
            w->setAutoFillBackground(true);
            QPalette palette = w->palette();
            palette.setColor(QPalette::Window, colour);
            w->setPalette(palette);
        };
        paint(host->view(), sky);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<ViewController> sheet = new Probe(QStringLiteral("sheet"));
        sheet->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
        sheet->setModalTransitionStyle(ViewController::ModalTransitionStyle::CrossDissolve);
        sheet->setPreferredContentSize(QSize(320, 370));
        paint(sheet->view(), red);
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        bool presented = false, dismissed = false;
        host->presentViewController(sheet, true, [&] { presented = true; });
        QWidget *layer = sheet->view()->parentWidget();
        sheet->dismissViewControllerAnimated(true, [&] { dismissed = true; });
        // The fade out, the later of the layer's two, held half-way while the fade in runs to its end.
        const QList<QVariantAnimation *> fades = layer->findChildren<QVariantAnimation *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(fades.size(), 2);
        QPointer<QVariantAnimation> fadeOut = fades.last();
        fadeOut->pause();
        fadeOut->setCurrentTime(fadeOut->duration() / 2);
        QTRY_VERIFY(presented);
        const QPoint centre = window.rect().center();
        const QColor seen = window.grab().toImage().pixelColor(centre);
        const QColor half((red.red() + sky.red()) / 2, (red.green() + sky.green()) / 2, (red.blue() + sky.blue()) / 2);
        const int off =
            qAbs(seen.red() - half.red()) + qAbs(seen.green() - half.green()) + qAbs(seen.blue() - half.blue());
        QVERIFY2(off <= 12, qPrintable(seen.name()));
        QVERIFY(!dismissed);
        fadeOut->resume();
        QTRY_VERIFY(dismissed);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(window.grab().toImage().pixelColor(centre), sky);
    }
};

QTEST_MAIN(TestUiContainers)
#include "tst_uicontainers.moc"
