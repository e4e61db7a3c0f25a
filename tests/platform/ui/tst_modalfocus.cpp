#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/ModalFocus.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace
{

bool within(const QWidget *layer, const QWidget *w)
{
    return layer && w && (w == layer || layer->isAncestorOf(w));
}

// A screen with three controls of its own, for the content of sheets, popups and popovers.
class Panel : public ViewController
{
public:
    using ViewController::ViewController;
    void loadView() override
    {
        auto *v = new QWidget;
        v->resize(300, 200);
        auto *box = new QVBoxLayout(v);
        box->addWidget(new QLineEdit(v));
        box->addWidget(new QPushButton(QStringLiteral("确定"), v));
        box->addWidget(new QLineEdit(v));
        setView(v);
    }
};

// A modal layer brought up over the form: the layer and how to close it.
struct Shown {
    QPointer<QWidget> layer;
    std::function<void()> close;
};

Shown bringUp(const QString &kind, ViewController *root)
{
    if (kind == QLatin1String("alert")) {
        auto *alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("确定提交吗？"), nullptr,
                                      QStringLiteral("取消"), {QStringLiteral("确定")});
        alert->show();
        return {alert->panel()->parentWidget(), [] { AlertHook::answer(0); }};
    }
    if (kind == QLatin1String("form sheet")) {
        auto *sheet = new Panel(QStringLiteral("sheet"));
        sheet->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
        root->presentViewController(sheet, false);
        return {sheet->view()->parentWidget(), [root] { root->dismissViewControllerAnimated(false); }};
    }
    if (kind == QLatin1String("popup")) {
        auto *popup = new Panel(QStringLiteral("popup"));
        root->presentPopupViewController(popup, 0, 1);
        return {popup->view()->parentWidget(), [root] { root->dismissPopupViewControllerWithanimationType(0); }};
    }
    if (kind == QLatin1String("popover")) {
        auto *content = new QWidget;
        new QPushButton(QStringLiteral("1"), content);
        auto *popover = new Popover(content, QSize(120, 60), root->view());
        popover->presentFromRect(QRect(500, 100, 10, 10));
        QPointer<Popover> ref(popover);
        return {popover, [ref] { ref->dismiss(); }};
    }
    ProgressHUD::showWithStatus(QStringLiteral("Loading..."), ProgressHUD::MaskType::Clear);
    return {ProgressHUD::panel()->parentWidget(), [] { ProgressHUD::dismiss(); }};
}

} // namespace

class TestModalFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppWindow> window;
    ViewController *root = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *button = nullptr;
    int pressed = 0;

    void keys(const QList<Qt::Key> &list)
    {
        for (Qt::Key key : list)
            QTest::keyClick(window->windowHandle(), key);
    }

private Q_SLOTS:
    void initTestCase() { Transition::setDurationScale(0); }

    // A form with a text field that has the keyboard and a button that counts its presses.
    void init()
    {
        AlertHook::clearLog();
        pressed = 0;
        window = std::make_unique<AppWindow>();
        root = new ViewController(QStringLiteral("form"), window.get());
        window->setRootViewController(root);
        field = new QLineEdit(root->view());
        field->setGeometry(20, 20, 200, 30);
        button = new QPushButton(QStringLiteral("提交"), root->view());
        button->setGeometry(20, 60, 200, 30);
        connect(button, &QPushButton::clicked, this, [this] { ++pressed; });
        window->makeKeyAndVisible();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    void cleanup()
    {
        while (AlertHook::answer(0)) {
        }
        ProgressHUD::dismiss();
        window.reset();
        AppWindow::setKeyWindow(nullptr);
    }

    void keysStayInTheLayer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("alert") << "alert";
        QTest::newRow("form sheet") << "form sheet";
        QTest::newRow("popup") << "popup";
        QTest::newRow("popover") << "popover";
        QTest::newRow("progress overlay with a mask") << "hud";
    }
    void keysStayInTheLayer()
    {
        QFETCH(QString, kind);
        const Shown shown = bringUp(kind, root);
        QVERIFY(shown.layer && shown.layer->isVisible());
        QVERIFY(within(shown.layer, QApplication::focusWidget()));
        QCOMPARE(ModalFocus::topLayer(window.get()), shown.layer.data());

        // Nothing typed, confirmed or pressed reaches the form (an alert takes Return as its answer, below).
        keys({Qt::Key_Space, Qt::Key_A});
        if (kind != QLatin1String("alert"))
            keys({Qt::Key_Return, Qt::Key_Enter});
        QVERIFY(shown.layer->isVisible());
        // Tab and Backtab walk the layer's own controls and come round inside it; each Backtab goes back to
        // the control the Tab before it came from, across the wrap as well.
        QList<QWidget *> tabbed;
        for (Qt::Key key :
             {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            QTest::keyClick(window->windowHandle(), key);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(within(shown.layer, now), qPrintable(QTest::toString(key)));
            if (key == Qt::Key_Tab) {
                tabbed.append(now);
            } else {
                tabbed.removeLast();
                QCOMPARE(now, tabbed.last());
            }
        }
        // Keys sent straight to the field, and focus given to it by code, do not get past the layer either.
        QTest::keyClick(field, Qt::Key_B);
        field->setFocus();
        QVERIFY(within(shown.layer, QApplication::focusWidget()));
        QCOMPARE(field->text(), QString());
        QCOMPARE(pressed, 0);

        // Once the layer is gone the field has the keyboard again.
        shown.close();
        QTRY_VERIFY(!shown.layer || !shown.layer->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!ModalFocus::topLayer(window.get()));
        keys({Qt::Key_A, Qt::Key_Tab, Qt::Key_Space});
        QCOMPARE(field->text(), QStringLiteral("a"));
        QCOMPARE(pressed, 1);
    }

    // Minimising the window and restoring it leaves the keyboard where it was inside the layer, which is still up: only
    // the window hid. Keys still stay in the layer, and once it is gone the field has the keyboard again.
    void aLayerKeepsTheKeyboardWhileItsWindowIsMinimised_data() { keysStayInTheLayer_data(); }
    void aLayerKeepsTheKeyboardWhileItsWindowIsMinimised()
    {
        QFETCH(QString, kind);
        const Shown shown = bringUp(kind, root);
        keys({Qt::Key_Tab});
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(within(shown.layer, focus));

        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        window->showNormal();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(ModalFocus::topLayer(window.get()), shown.layer.data());
        keys({Qt::Key_A});
        QCOMPARE(field->text(), QString());

        shown.close();
        QTRY_VERIFY(!shown.layer || !shown.layer->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        keys({Qt::Key_B});
        QCOMPARE(field->text(), QStringLiteral("b"));
    }

    void layersOverLayersGiveFocusBackInTurn()
    {
        const Shown popup = bringUp(QStringLiteral("popup"), root);
        keys({Qt::Key_Tab, Qt::Key_Tab});
        QWidget *inPopup = QApplication::focusWidget();
        QVERIFY(qobject_cast<QPushButton *>(inPopup) && within(popup.layer, inPopup));

        const Shown alert = bringUp(QStringLiteral("alert"), root);
        keys({Qt::Key_Tab});
        QVERIFY(within(alert.layer, QApplication::focusWidget()));
        // Space answers the alert through its focused button.
        keys({Qt::Key_Space});
        QVERIFY(AlertHook::visibleAlerts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), inPopup);

        popup.close();
        QTRY_VERIFY(!popup.layer || !popup.layer->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void aToastLeavesTheKeyboardAlone()
    {
        ProgressHUD::showErrorWithStatus(QStringLiteral("图案错误,解锁失败!"));
        QVERIFY(ProgressHUD::isVisible());
        keys({Qt::Key_A});
        QCOMPARE(field->text(), QStringLiteral("a"));
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // A message keeps the mask only of a masked spinner it replaces on screen (a chain of calls keeps touches
    // off between them). After the spinner has gone it blocks nothing: a tap reaches a field beneath, and what
    // is typed lands there and stays once the message goes.
    void aMessageMasksOnlyOverASpinnerStillShowing_data()
    {
        QTest::addColumn<ProgressHUD::MaskType>("spinnerMask");
        QTest::addColumn<bool>("spinnerGone");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("masked");
        QTest::newRow("error after a dismissed black spinner") << ProgressHUD::MaskType::Black << true << true << false;
        QTest::newRow("success after a dismissed gradient spinner")
            << ProgressHUD::MaskType::Gradient << true << false << false;
        QTest::newRow("error over a black spinner still showing")
            << ProgressHUD::MaskType::Black << false << true << true;
        QTest::newRow("success over a gradient spinner still showing")
            << ProgressHUD::MaskType::Gradient << false << false << true;
    }
    void aMessageMasksOnlyOverASpinnerStillShowing()
    {
        QFETCH(ProgressHUD::MaskType, spinnerMask);
        QFETCH(bool, spinnerGone);
        QFETCH(bool, error);
        QFETCH(bool, masked);
        auto *member = new QLineEdit(root->view());
        member->setGeometry(20, 100, 200, 30);
        member->show();

        ProgressHUD::showWithStatus(QStringLiteral("连接网络..."), spinnerMask);
        if (spinnerGone)
            ProgressHUD::dismiss();
        const QString message = QStringLiteral("<ul>会员卡号未填\n配送地址未填</ul>");
        if (error)
            ProgressHUD::showErrorWithStatus(message, 30);
        else
            ProgressHUD::showSuccessWithStatus(message, 30);
        QCOMPARE(ProgressHUD::maskType(), masked ? spinnerMask : ProgressHUD::MaskType::None);

        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, member->mapTo(window.get(), QPoint(10, 15)));
        for (char c : {'P', '1', '2', '3'})
            QTest::keyClick(window->windowHandle(), c);
        const QString typed = masked ? QString() : QStringLiteral("P123");
        QCOMPARE(member->text(), typed);
        QCOMPARE(field->text(), QString());

        ProgressHUD::dismiss();
        QCOMPARE(member->text(), typed);
        QCOMPARE(QApplication::focusWidget(), masked ? field : member);
    }

    // Return answers the button that goes ahead and Escape the one that cancels, whether the alert itself or
    // one of its buttons has focus; the key reaches nothing beneath.
    void returnAndEscapeAnswerTheAlert_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QList<int>>("named"); // Return's and Escape's buttons named by the alert
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer"); // -1: the alert stays
        const QString ok = QStringLiteral("知道了");
        const QString cancel = QStringLiteral("取消");
        const QStringList confirm{QStringLiteral("确认")};
        QTest::newRow("one button, Return") << ok << QStringList() << QList<int>() << 0 << int(Qt::Key_Return) << 0;
        QTest::newRow("one button, Enter on the button")
            << ok << QStringList() << QList<int>() << 1 << int(Qt::Key_Enter) << 0;
        QTest::newRow("one button, Escape") << ok << QStringList() << QList<int>() << 0 << int(Qt::Key_Escape) << 0;
        QTest::newRow("two buttons, Return") << cancel << confirm << QList<int>() << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("two buttons, Return on the cancel button")
            << cancel << confirm << QList<int>() << 1 << int(Qt::Key_Return) << 1;
        QTest::newRow("two buttons, Escape") << cancel << confirm << QList<int>() << 0 << int(Qt::Key_Escape) << 0;
        QTest::newRow("two buttons, Escape on the other button")
            << cancel << confirm << QList<int>() << 2 << int(Qt::Key_Escape) << 0;
        QTest::newRow("going ahead in the cancel position, Return")
            << QStringLiteral("确定") << QStringList{cancel} << QList<int>{0, 1} << 0 << int(Qt::Key_Return) << 0;
        QTest::newRow("going ahead in the cancel position, Escape")
            << QStringLiteral("确定") << QStringList{cancel} << QList<int>{0, 1} << 0 << int(Qt::Key_Escape) << 1;
        QTest::newRow("cancel and choices, Return takes the first choice")
            << cancel << QStringList{QStringLiteral("入会申请单"), QStringLiteral("机供品配备单")} << QList<int>() << 0
            << int(Qt::Key_Return) << 1;
        QTest::newRow("no cancel button, Escape")
            << QString() << QStringList{"Orvanorbisk", "OrvanM网站"} << QList<int>() << 0 << int(Qt::Key_Escape) << -1;
    }
    void returnAndEscapeAnswerTheAlert()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QList<int>, named);
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, answer);
        auto *alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("确定提交吗？"), nullptr, cancel, others);
        if (!named.isEmpty())
            alert->setKeyButtonIndexes(named.at(0), named.at(1));
        QSignalSpy dismissed(alert, &UIAlertView::dismissed);
        alert->show();
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        const QString focused = tabs ? QStringLiteral("alertButton%1").arg(tabs - 1) : QStringLiteral("vakoAlertLayer");
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);

        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        if (answer < 0) {
            QVERIFY(alert->isVisible());
            QCOMPARE(dismissed.count(), 0);
            QVERIFY(AlertHook::answer(0));
        } else {
            QCOMPARE(dismissed.count(), 1);
            QCOMPARE(dismissed.at(0).at(0).toInt(), answer);
            QVERIFY(AlertHook::visibleAlerts().isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), QString());
        QCOMPARE(pressed, 0);
    }

    // A key already down when an alert comes up does not answer it, however its repeats arrive; a key pressed
    // once the alert is up does. Each alert answered brings up the next, as a question is followed by its
    // outcome. The events are sent as the toolkit delivers them, with their times in milliseconds: P a press,
    // R a release, * marked as a repeat, | where the first alert comes up, ~ the application losing the keyboard
    // and getting it back. || brings up two alerts at once instead, one over the other, as a step's warnings
    // come, and answering them brings up nothing: a key answers only the alert on show when it went down, so the
    // one beneath waits for a key pressed once it is on show. A fresh stroke then answers the alert on top.
    void onlyAKeyPressedOnceTheAlertIsUpAnswersIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("answers");
        const int ret = Qt::Key_Return;
        const int esc = Qt::Key_Escape;
        // Under load the repeats of a held key come as plain release and press pairs of one time each.
        QTest::newRow("Return held before, repeats unmarked")
            << ret << "P1000 | R1660 P1660 R1700 P1700 R1740 P1740 R2500" << 0;
        QTest::newRow("Escape held before, repeats unmarked") << esc << "P1000 | R1660 P1660 R1700 P1700 R2500" << 0;
        QTest::newRow("Return held before, repeats marked, stamped apart")
            << ret << "P1000 | R1660* P1700* R1740* P1780* R2500" << 0;
        QTest::newRow("Return held before, the alert between a repeat's release and its press")
            << ret << "P1000 R1660 | P1660 R1700 P1700 R2500" << 0;
        QTest::newRow("Return held before, repeated presses alone") << ret << "P1000 | P1660 P1700 P1740 R2500" << 0;
        QTest::newRow("Return held before, a repeat's press stamped just after its release")
            << ret << "P1000 | R1660 P1663 R1700 P1720 R2500" << 0;
        QTest::newRow("Return pressed after, held with unmarked repeats")
            << ret << "| P1000 R1660 P1660 R1700 P1700 R2500" << 1;
        QTest::newRow("Escape pressed after, held with unmarked repeats")
            << esc << "| P1000 R1660 P1660 R1700 P1700 R2500" << 1;
        QTest::newRow("Return pressed twice after") << ret << "| P1000 R1090 P1160 R1240" << 2;
        QTest::newRow("Return pressed before and again after") << ret << "P1000 R1090 | P1160 R1240" << 1;
        // Let go while another application had the keyboard: the release never came.
        QTest::newRow("Return held when the application lost the keyboard") << ret << "P1000 ~ | P5000 R5080" << 1;
        QTest::newRow("two alerts, Return held with marked repeats")
            << ret << "|| P1000 R1500* P1500* R1540* P1540* R2500" << 1;
        QTest::newRow("two alerts, Return held with repeated presses alone")
            << ret << "|| P1000 P1500* P1540* P1580 R2500" << 1;
        QTest::newRow("two alerts, Return held with unmarked repeats")
            << ret << "|| P1000 R1500 P1500 R1540 P1540 R2500" << 1;
        QTest::newRow("two alerts, Escape held with unmarked repeats")
            << esc << "|| P1000 R1500 P1500 R1540 P1540 R2500" << 1;
        QTest::newRow("two alerts, Return pressed twice") << ret << "|| P1000 R1090 P1160 R1240" << 2;
        QTest::newRow("two alerts, Return held before") << ret << "P1000 || R1500* P1500* R2500" << 0;
    }
    void onlyAKeyPressedOnceTheAlertIsUpAnswersIt()
    {
        QFETCH(int, key);
        QFETCH(QString, events);
        QFETCH(int, answers);
        QList<int> answered; // the buttons the keys chose
        bool chain = true;
        QObject scope; // ends the chain with the test, however the test ends
        std::function<void()> raise = [&] {
            auto *alert = new UIAlertView(QStringLiteral("请确认支付方式！"), QStringLiteral("确定提交吗？"), nullptr,
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
            connect(alert, &UIAlertView::dismissed, &scope, [&](int index) {
                answered.append(index);
                if (chain)
                    raise();
            });
            alert->show();
        };
        auto send = [key](QEvent::Type type, quint64 time, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(key == Qt::Key_Escape ? 0x1b : '\r')), repeat);
            event.setTimestamp(time);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        };
        int stacked = 0; // alerts up that bring up none
        for (const QString &step : events.split(u' ')) {
            if (step == u'|') {
                raise();
                continue;
            }
            if (step == QLatin1String("||")) {
                chain = false;
                stacked = 2;
                raise();
                raise();
                continue;
            }
            if (step == u'~') {
                for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
                    QApplicationStateChangeEvent change(state);
                    QApplication::sendEvent(qApp, &change);
                }
                continue;
            }
            const bool repeat = step.endsWith(u'*');
            send(step.startsWith(u'P') ? QEvent::KeyPress : QEvent::KeyRelease,
                 step.mid(1, step.size() - (repeat ? 2 : 1)).toULongLong(), repeat);
        }
        const int button = key == Qt::Key_Escape ? 0 : 1;
        QCOMPARE(answered, QList<int>(answers, button));
        QCOMPARE(AlertHook::visibleAlerts().size(), stacked ? stacked - answers : 1);

        if (!stacked || answers < stacked) {
            send(QEvent::KeyPress, 9000, false);
            send(QEvent::KeyRelease, 9080, false);
            QCOMPARE(answered, QList<int>(answers + 1, button));
        }
        chain = false;
        while (AlertHook::answer(0)) {
        }
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), QString());
        QCOMPARE(pressed, 0);
    }

    void alertRaisedBeforeTheWindowShowsOverIt()
    {
        window.reset();
        AppWindow::setKeyWindow(nullptr);
        QPointer<UIAlertView> alert =
            UIAlertView::showAlert(QStringLiteral("系统已完成重置"), QString(), QStringLiteral("知道了"));
        AppWindow later;
        auto *screen = new ViewController(QStringLiteral("later"), &later);
        later.setRootViewController(screen);
        later.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QCOMPARE(alert->panel()->window(), &later);
        QVERIFY(alert->panel()->isVisible());
        const QPoint centre = alert->panel()->mapTo(&later, alert->panel()->rect().center());
        QVERIFY(within(alert->panel(), later.childAt(centre)));
        QVERIFY(within(alert->panel()->parentWidget(), later.childAt(QPoint(5, 5))));
        // The waiting alert did not also stand alone.
        QCoreApplication::processEvents();
        QCOMPARE(alert->panel()->window(), &later);
        QVERIFY(AlertHook::answer(0));
        AppWindow::setKeyWindow(nullptr);
    }
};

QTEST_MAIN(TestModalFocus)
#include "tst_modalfocus.moc"
