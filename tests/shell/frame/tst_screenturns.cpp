// The page turns and reloads of the screens, started as the crew starts them, inside the main frame with a
// synchronised flight and held half-way: only the turning widget's own drawing moves, so where it is see-through the
// sky and the screen behind it read as at rest; a bottom-menu change pushes the old row out, and a second one ends on
// the settled menu.
#include "tools/vako-screens/ScreenCatalog.h"
#include "tools/vako-screens/ScreenShow.h"

#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "shell/app/AppScreens.h"
#include "shell/frame/bottomNavView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QtTest>

namespace
{

struct Hold {
    explicit Hold(double at) { Transition::holdAt(at); }
    ~Hold() { Transition::holdAt(std::nullopt); }
};

const ScreenEntry *entryNamed(const QString &name)
{
    for (const ScreenEntry &entry : screenCatalog()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QImage lookOf(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool same(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 12;
}

QAbstractButton *buttonTitled(QWidget *window, const QString &title)
{
    for (UIButton *b : window->findChildren<UIButton *>()) {
        if (b->isVisible() && b->currentTitle() == title)
            return b;
    }
    return nullptr;
}

// Drags sideways across a widget, as a finger does.
void dragAcross(QWidget *w)
{
    const QPoint start(w->width() / 2 - 120, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    for (int dx = 24; dx <= 240; dx += 24)
        QTest::mouseMove(w, start + QPoint(dx, 2));
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(240, 2));
}

// Shows the flight home in the main frame and hands over its bottom menu and the row of buttons that turns.
void onTheFlightHomesMenu(const std::function<void(QWidget *window, bottomNavView *nav, QWidget *menu)> &look)
{
    const ScreenEntry *shown = entryNamed(QStringLiteral("flight-home"));
    QVERIFY(shown);
    showScreen(
        *shown,
        [&](QWidget *window) {
            auto *nav = window->findChild<bottomNavView *>();
            QVERIFY(nav);
            QWidget *menu = window->findChild<QWidget *>(QStringLiteral("bgOverlayView"));
            QVERIFY(menu);
            look(window, nav, menu);
        },
        0.3);
}

} // namespace

class tst_ScreenTurns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Transition::setDurationScale(0);
        registerAppScreens();
    }
    void cleanup()
    {
        Transition::holdAt(std::nullopt);
        Transition::setDurationScale(0);
    }

    void behindATurnAllStaysAsAtRest_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("turning"); // the object name of the widget that turns
        QTest::newRow("flight information, next page") << "flight-info"
                                                       << "next page"
                                                       << "page";
        QTest::newRow("notices, swipe on the text") << "pubmsg"
                                                    << "swipe"
                                                    << "overlay";
        QTest::newRow("airport maps, search") << "maps"
                                              << "search"
                                              << "theTableView";
        QTest::newRow("passenger list, search") << "pax-list"
                                                << "search"
                                                << "theTableView";
        QTest::newRow("seat map, cabin") << "seatmap-economy-front"
                                         << "cabin"
                                         << "theTableView";
        QTest::newRow("passenger detail, history tab") << "psginfo-mainframe"
                                                       << "tab"
                                                       << "ecifInfoView";
        QTest::newRow("recycling sheet, next step") << "recycle-rows"
                                                    << "step"
                                                    << "submitView";
        QTest::newRow("bottom menu, another group") << "flight-home"
                                                    << "menu"
                                                    << "bgOverlayView";
    }
    void behindATurnAllStaysAsAtRest()
    {
        QFETCH(QString, entry);
        QFETCH(QString, action);
        QFETCH(QString, turning);
        const ScreenEntry *shown = entryNamed(entry);
        QVERIFY(shown);
        bool looked = false;
        showScreen(
            *shown,
            [&](QWidget *window) {
                looked = true;
                Transition::setDurationScale(1);
                QWidget *layer = nullptr;
                if (action == QLatin1String("next page")) {
                    // The page on show, left of the arrow.
                    QWidget *arrow = window->findChild<QWidget *>(QStringLiteral("nextPageArrow"));
                    QVERIFY(arrow);
                    layer = arrow->parentWidget()->childAt(arrow->x() - 60, arrow->y() + arrow->height() / 2);
                    while (layer && layer->parentWidget() != arrow->parentWidget())
                        layer = layer->parentWidget();
                } else {
                    for (QWidget *w : window->findChildren<QWidget *>(turning)) {
                        if (w->isVisibleTo(window) || turning == QLatin1String("submitView"))
                            layer = w;
                    }
                }
                QVERIFY(layer);
                const QRect place(layer->mapTo(window, QPoint()), layer->size());

                if (action == QLatin1String("next page")) {
                    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("nextPageArrow")), Qt::LeftButton);
                } else if (action == QLatin1String("swipe")) {
                    auto *text = window->findChild<QAbstractScrollArea *>(QStringLiteral("txtContent"));
                    QVERIFY(text);
                    dragAcross(text->viewport());
                } else if (action == QLatin1String("search")) {
                    QLineEdit *search = nullptr;
                    for (QLineEdit *e : window->findChildren<QLineEdit *>(QStringLiteral("theSearchBar"))) {
                        if (e->isVisible())
                            search = e;
                    }
                    QVERIFY(search);
                    if (entry == QLatin1String("pax-list"))
                        QTest::keyClicks(search, QStringLiteral("1"));
                    else
                        QTest::keyClick(search, Qt::Key_Return);
                } else if (action == QLatin1String("cabin")) {
                    auto *cabin = window->findChild<QAbstractButton *>(QStringLiteral("btnCabin1"));
                    QVERIFY(cabin);
                    QTest::mouseClick(cabin, Qt::LeftButton);
                } else if (action == QLatin1String("tab")) {
                    QWidget *tabs = layer->parentWidget()->findChild<QWidget *>(QStringLiteral("tabView"));
                    QVERIFY(tabs);
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->width() * 3 / 12, tabs->height() / 2));
                } else if (action == QLatin1String("step")) {
                    QAbstractButton *step = buttonTitled(window, QStringLiteral("下一步"));
                    QVERIFY(step);
                    QTest::mouseClick(step, Qt::LeftButton);
                } else if (action == QLatin1String("menu")) {
                    auto *menu = window->findChild<bottomNavView *>();
                    QVERIFY(menu);
                    menu->changeMenu(2);
                }
                // The turn on show over the widget's place.
                auto turnShown = [&]() -> QWidget * {
                    for (QWidget *w : window->findChildren<QWidget *>(QStringLiteral("vakoTransitionOverlay"))) {
                        if (w->isVisible() && QRect(w->mapTo(window, QPoint()), w->size()).intersects(place))
                            return w;
                    }
                    return nullptr;
                };
                QTRY_VERIFY(turnShown());
                // Half-way: the window, and the turn's own drawing alone.
                QImage during, turnAlone;
                {
                    const Hold half(0.5);
                    during = lookOf(window);
                    QWidget *overlay = turnShown();
                    QVERIFY(overlay);
                    turnAlone = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
                    turnAlone.fill(Qt::transparent);
                    overlay->render(&turnAlone, overlay->mapTo(window, QPoint()), QRegion(), QWidget::DrawChildren);
                }
                QTRY_VERIFY(!turnShown());
                Transition::setDurationScale(0);
                // Around the turning widget, in the screen that holds it, everything already stood as it stands now
                // the turn has ended: only the widget's place turns (the header, the page control, the arrow stay).
                const QImage after = lookOf(window);
                const QRect screen(layer->parentWidget()->mapTo(window, QPoint()), layer->parentWidget()->size());
                for (int y = screen.top(); y <= screen.bottom(); y += 2) {
                    for (int x = screen.left(); x <= screen.right(); x += 2) {
                        if (place.contains(x, y) || !QRect(QPoint(), after.size()).contains(x, y))
                            continue;
                        QVERIFY2(
                            same(during.pixel(x, y), after.pixel(x, y)),
                            qPrintable(QStringLiteral("(%1, %2) beside the turn: %3 during it, %4 after")
                                           .arg(x)
                                           .arg(y)
                                           .arg(QColor(during.pixel(x, y)).name(), QColor(after.pixel(x, y)).name())));
                    }
                }
                // What lies behind the turning widget once it has turned: the window with it drawn clear, and with it
                // whatever took its place (the page come in where the page left).
                QImage behind;
                {
                    QList<QWidget *> cleared{layer};
                    for (QWidget *sibling :
                         layer->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                        if (sibling != layer && sibling->isVisible() && sibling->geometry() == layer->geometry())
                            cleared << sibling;
                    }
                    for (QWidget *w : std::as_const(cleared)) {
                        auto *clear = new QGraphicsOpacityEffect(w);
                        clear->setOpacity(0);
                        w->setGraphicsEffect(clear);
                    }
                    behind = lookOf(window);
                    for (QWidget *w : std::as_const(cleared))
                        w->setGraphicsEffect(nullptr);
                }
                // Inside the turning widget's place the window shows the moving looks over what lies behind, as it
                // is: nothing of the widget drawn still under them. And the looks leave that view through where the
                // widget is see-through: no backdrop of the turn's own.
                // The bottom menu and the bar behind it lie in front of the screens that reach under them, and
                // their shadow falls on them.
                QRect inFront;
                auto *menu = window->findChild<bottomNavView *>();
                if (menu && !menu->isAncestorOf(layer)) {
                    for (QWidget *bar :
                         {static_cast<QWidget *>(menu), window->findChild<QWidget *>(QStringLiteral("toolbar"))}) {
                        if (bar && bar->isVisible())
                            inFront |= QRect(bar->mapTo(window, QPoint()), bar->size()).adjusted(0, -16, 0, 0);
                    }
                }
                int inside = 0, seeThrough = 0;
                for (int y = place.top(); y <= place.bottom(); y += 2) {
                    for (int x = place.left(); x <= place.right(); x += 2) {
                        if (!QRect(QPoint(), during.size()).contains(x, y) || inFront.contains(x, y))
                            continue;
                        ++inside;
                        const QRgb look = turnAlone.pixel(x, y);
                        const QRgb under = behind.pixel(x, y);
                        const int a = qAlpha(look);
                        seeThrough += a < 250;
                        const QRgb composed = qRgb(qRed(look) + qRed(under) * (255 - a) / 255,
                                                   qGreen(look) + qGreen(under) * (255 - a) / 255,
                                                   qBlue(look) + qBlue(under) * (255 - a) / 255);
                        QVERIFY2(
                            same(during.pixel(x, y), composed),
                            qPrintable(QStringLiteral("(%1, %2): %3 during the turn, %4 the looks over what is behind")
                                           .arg(x)
                                           .arg(y)
                                           .arg(QColor(during.pixel(x, y)).name(), QColor(composed).name())));
                    }
                }
                qInfo("%s: %d of %d points of the place see-through", qPrintable(entry), seeThrough, inside);
                QVERIFY(inside > 1000);
                QVERIFY2(seeThrough * 50 >= inside, qPrintable(QString::number(seeThrough)));
                Transition::setDurationScale(0);
            },
            0.3);
        QVERIFY(looked);
    }

    // A reload's cube brings the new rows in from its side. Held half-way, the cube's shared edge stands in the
    // middle of the table: the half the new face turns in on shows what the table shows once settled (here nothing
    // but the empty-list row at the top, so the lower part is see-through), the other half still the old rows.
    void reloadsTurnInFromTheirSide_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("side");
        QTest::newRow("passenger list, a search that finds nobody") << "pax-list"
                                                                    << "search"
                                                                    << "left";
        QTest::newRow("seat map, a cabin without seats") << "seatmap-first-front"
                                                         << "cabin"
                                                         << "left";
    }
    void reloadsTurnInFromTheirSide()
    {
        QFETCH(QString, entry);
        QFETCH(QString, action);
        QFETCH(QString, side);
        const ScreenEntry *shown = entryNamed(entry);
        QVERIFY(shown);
        bool looked = false;
        showScreen(
            *shown,
            [&](QWidget *window) {
                looked = true;
                QWidget *table = nullptr;
                for (QWidget *w : window->findChildren<QWidget *>(QStringLiteral("theTableView"))) {
                    if (w->isVisibleTo(window))
                        table = w;
                }
                QVERIFY(table);
                const QRect place(table->mapTo(window, QPoint()), table->size());
                Transition::setDurationScale(1);
                if (action == QLatin1String("search")) {
                    QLineEdit *search = nullptr;
                    for (QLineEdit *e : window->findChildren<QLineEdit *>(QStringLiteral("theSearchBar"))) {
                        if (e->isVisible())
                            search = e;
                    }
                    QVERIFY(search);
                    QTest::keyClicks(search, QStringLiteral("ZZZZ"));
                } else {
                    auto *cabin = window->findChild<QAbstractButton *>(QStringLiteral("btnCabin1"));
                    QVERIFY(cabin);
                    QTest::mouseClick(cabin, Qt::LeftButton);
                }
                QTRY_VERIFY(Transition::isRunning(table));
                QImage half;
                {
                    const Hold hold(0.5);
                    half = lookOf(window).copy(place);
                }
                QTRY_VERIFY(!Transition::isRunning(table));
                Transition::setDurationScale(0);
                settleEvents(50);
                const QImage settled = lookOf(window).copy(place);
                // How much of each half's middle band already shows the settled table.
                auto settledShare = [&](int fromX, int toX) {
                    int alike = 0, all = 0;
                    for (int y = settled.height() * 45 / 100; y < settled.height() * 75 / 100; y += 2) {
                        for (int x = fromX; x < toX; x += 2) {
                            ++all;
                            alike += same(half.pixel(x, y), settled.pixel(x, y)) ? 1 : 0;
                        }
                    }
                    return double(alike) / qMax(1, all);
                };
                const int w = settled.width();
                const double left = settledShare(w / 20, w * 9 / 20);
                const double right = settledShare(w * 11 / 20, w * 19 / 20);
                qInfo("%s: %.2f of the left half settled, %.2f of the right", qPrintable(entry), left, right);
                QVERIFY2(qAbs(left - right) > 0.4, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
                QCOMPARE(QString::fromLatin1(left > right ? "left" : "right"), side);
            },
            0.3);
        QVERIFY(looked);
    }

    // Half-way through a menu change the old row has moved half its width to the right and the new row comes in
    // behind it from the left: the old look is the row as it was, not the row already changed.
    void aMenuChangePushesTheOldRowOut()
    {
        onTheFlightHomesMenu([&](QWidget *window, bottomNavView *nav, QWidget *menu) {
            QVERIFY(nav->currentMenuId() != 3);
            const QImage oldRow = Transition::snapshot(menu).toImage();
            QImage during;
            {
                Transition::setDurationScale(1);
                const Hold half(0.5);
                nav->changeMenu(3);
                QWidget *overlay = nullptr;
                for (QWidget *w : nav->findChildren<QWidget *>(QStringLiteral("vakoTransitionOverlay"),
                                                               Qt::FindDirectChildrenOnly)) {
                    if (w->isVisible() && w->geometry() == menu->geometry())
                        overlay = w;
                }
                QVERIFY(overlay);
                during = QImage(overlay->size(), QImage::Format_ARGB32_Premultiplied);
                during.fill(Qt::transparent);
                overlay->render(&during, QPoint(), QRegion(), QWidget::DrawChildren);
            }
            QTRY_VERIFY(!Transition::isRunning(menu));
            Transition::setDurationScale(0);
            const QImage newRow = Transition::snapshot(menu).toImage();
            QCOMPARE(oldRow.size(), during.size());
            QCOMPARE(newRow.size(), during.size());
            const int half = during.width() / 2;
            auto meanDifference = [&](const QImage &a, int ax, const QImage &b, int bx) {
                qint64 sum = 0;
                for (int y = 0; y < a.height(); ++y) {
                    for (int x = 0; x < half; ++x) {
                        const QRgb p = a.pixel(ax + x, y), q = b.pixel(bx + x, y);
                        sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) +
                               qAbs(qAlpha(p) - qAlpha(q));
                    }
                }
                return double(sum) / (4.0 * half * a.height());
            };
            // The two rows differ where they are compared, so that one cannot pass for the other.
            const double rowsApart = meanDifference(oldRow, 0, newRow, 0);
            QVERIFY2(rowsApart > 3.0, qPrintable(QString::number(rowsApart)));
            // Right half: the old row's left half, moved out; left half: the new row's right half, coming in.
            const double outgoing = meanDifference(during, half, oldRow, 0);
            const double incoming = meanDifference(during, 0, newRow, half);
            QVERIFY2(outgoing < 0.5 && incoming < 0.5,
                     qPrintable(QStringLiteral("%1 from the old row, %2 from the new").arg(outgoing).arg(incoming)));
        });
    }

    // A second menu change while the first still runs (the passenger pane opened and closed again at once) ends on
    // the settled menu, not on a frame of the first: its looks are taken once the first has ended.
    void aSecondMenuChangeEndsOnTheSettledMenu()
    {
        onTheFlightHomesMenu([&](QWidget *window, bottomNavView *nav, QWidget *menu) {
            const QRect place(menu->mapTo(window, QPoint()), menu->size());
            Transition::setDurationScale(1);
            QImage last;
            {
                // The first change a quarter of the way through when the second comes.
                const Hold early(0.25);
                nav->changeMenu(3);
                nav->changeMenu(1);
                QVERIFY(Transition::isRunning(menu));
                // The second change's last millisecond but one (499 of its 500): still inside the turn.
                Transition::holdAt(0.998);
                QVERIFY(Transition::isRunning(menu));
                last = lookOf(window).copy(place);
            }
            QTRY_VERIFY(!Transition::isRunning(menu));
            Transition::setDurationScale(0);
            settleEvents(50);
            const QImage settled = lookOf(window).copy(place);
            qint64 difference = 0;
            for (int y = 0; y < settled.height(); ++y) {
                for (int x = 0; x < settled.width(); ++x) {
                    const QRgb a = last.pixel(x, y), b = settled.pixel(x, y);
                    difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
                }
            }
            const double mean = double(difference) / (3.0 * settled.width() * settled.height());
            QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));
        });
    }
};

QTEST_MAIN(tst_ScreenTurns)
#include "tst_screenturns.moc"
