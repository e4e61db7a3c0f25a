// Transitions over a see-through widget inside a window, at their real durations and held part-way: only the
// widget's own look moves while what lies behind it stays, taps reach the widget in its new state during a page
// turn, quick taps never pile up overlays, every change a tap asks for happens, and every completion runs once,
// in order, whatever it does.
#include "platform/ui/Transition.h"
#include "tests/support/PainterMessages.h"
#include "tests/support/TurnEdges.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

const QColor kSky(40, 120, 200);
const QColor kOld(220, 30, 30);
const QColor kNew(30, 200, 60);

// A window painted sky blue holding a see-through widget (the layer that turns): a coloured card in its middle
// and a button in its top-left corner, nothing elsewhere.
struct Stage {
    QWidget window;
    QWidget *layer = nullptr;
    QLabel *card = nullptr;
    QPushButton *button = nullptr;

    Stage()
    {
        window.resize(400, 300);
        window.setAutoFillBackground(true);
        QPalette sky = window.palette();
        sky.setColor(QPalette::Window, kSky);
        window.setPalette(sky);
        layer = new QWidget(&window);
        layer->setGeometry(50, 50, 300, 200);
        card = new QLabel(QStringLiteral("0"), layer);
        card->setGeometry(100, 70, 100, 60);
        card->setAutoFillBackground(true);
        paintCard(kOld);
        button = new QPushButton(QStringLiteral("tap"), layer);
        button->setGeometry(10, 10, 80, 30);
        window.show();
    }
    void paintCard(const QColor &colour) const
    {
        QPalette p = card->palette();
        p.setColor(QPalette::Window, colour);
        card->setPalette(p);
    }
    // What the window shows.
    QImage look() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The transitions over the layer, shown or ended and not yet gone: every child of the window but the layer.
    int overlays(bool shownOnly) const
    {
        int n = 0;
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != layer && (!shownOnly || child->isVisible()))
                ++n;
        }
        return n;
    }
};

struct Hold {
    explicit Hold(double at) { Transition::holdAt(at); }
    ~Hold() { Transition::holdAt(std::nullopt); }
};

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 6;
}

// What lies around the turning widget in the tests of turns inside other effects.
enum Around { FadeIn, FadeOut, TurnAround };

} // namespace

class TestTransition : public QObject
{
    Q_OBJECT

private slots:
    void init() { Transition::setDurationScale(1); }
    void cleanup()
    {
        Transition::holdAt(std::nullopt);
        Transition::setDurationScale(0);
    }

    // Half-way through a turn, where neither look draws anything the sky shows as at rest, and the card moves.
    void onlyTheWidgetsOwnLookMoves_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subtype");
        QTest::addColumn<bool>("beside");
        using T = Transition::Type;
        using S = Transition::Subtype;
        QTest::newRow("fade") << int(T::Fade) << int(S::FromTop) << false;
        QTest::newRow("move-in") << int(T::MoveIn) << int(S::FromTop) << false;
        QTest::newRow("push") << int(T::Push) << int(S::FromRight) << false;
        QTest::newRow("push from the bottom") << int(T::Push) << int(S::FromBottom) << false;
        QTest::newRow("reveal") << int(T::Reveal) << int(S::FromLeft) << false;
        QTest::newRow("flip") << int(T::Flip) << int(S::FromLeft) << true;
        QTest::newRow("cube") << int(T::Cube) << int(S::FromLeft) << false;
        QTest::newRow("rotate") << int(T::Rotate) << int(S::FromRight) << true;
        QTest::newRow("ghost") << int(T::Ghost) << int(S::FromRight) << true;
        QTest::newRow("cover") << int(T::CoverVertical) << int(S::FromBottom) << true;
    }
    void onlyTheWidgetsOwnLookMoves()
    {
        QFETCH(int, type);
        QFETCH(int, subtype);
        QFETCH(bool, beside);
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        stage.button->hide();
        const QImage before = stage.look();
        const Hold half(0.5);
        Transition::animate(
            stage.layer, Transition::Type(type), Transition::Subtype(subtype), 0.5, [&] { stage.paintCard(kNew); }, {},
            false, beside ? Transition::Overlap::Beside : Transition::Overlap::Replace);
        QVERIFY(Transition::isRunning(stage.layer));
        const QImage during = stage.look();
        // The corners of the layer's place, away from the card's path.
        for (const QPoint &p : {QPoint(56, 56), QPoint(343, 56), QPoint(56, 243), QPoint(343, 243)}) {
            QVERIFY2(near(during.pixelColor(p), kSky),
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(during.pixelColor(p).name())));
        }
        // The card is on its way.
        int moved = 0;
        for (int y = 50; y < 250; y += 2) {
            for (int x = 50; x < 350; x += 2)
                moved += during.pixel(x, y) != before.pixel(x, y);
        }
        QVERIFY(moved > 100);
    }

    // A flip from the left brings the left side toward the viewer first, so it stands taller than the right; from the
    // right the other way round.
    void aFlipTurnsFromTheSideAsked_data()
    {
        QTest::addColumn<int>("subtype");
        QTest::addColumn<bool>("leftNearer");
        QTest::newRow("from the left") << int(Transition::Subtype::FromLeft) << true;
        QTest::newRow("from the right") << int(Transition::Subtype::FromRight) << false;
    }
    void aFlipTurnsFromTheSideAsked()
    {
        QFETCH(int, subtype);
        QFETCH(bool, leftNearer);
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        QPixmap red(stage.layer->size());
        red.fill(kOld);
        const Hold quarter(0.3);
        Transition::run(stage.layer, red, red, Transition::Type::Flip, Transition::Subtype(subtype), 0.5, {}, false,
                        Transition::Overlap::Beside);
        const QImage during = stage.look();
        // How tall the red stands at its leftmost and rightmost columns.
        const TurnEdges edges = turnEdges(during, [&](int x, int y) { return near(during.pixelColor(x, y), kOld); });
        QVERIFY(edges.left >= 0);
        const int leftHeight = edges.left;
        const int rightHeight = edges.right;
        QVERIFY2(leftNearer ? leftHeight > rightHeight + 4 : rightHeight > leftHeight + 4,
                 qPrintable(QStringLiteral("%1 left, %2 right").arg(leftHeight).arg(rightHeight)));
    }

    // Half-way through a cube turn of an opaque widget the outside of the cube shows: the edge the faces share stands
    // nearest, tallest, in the middle of the place; the outer edges recede, so what lies behind shows at the place's
    // corners; and the new face is on the side it comes from.
    void aCubeShowsItsOutside_data()
    {
        QTest::addColumn<int>("subtype");
        using S = Transition::Subtype;
        QTest::newRow("from the left") << int(S::FromLeft);
        QTest::newRow("from the right") << int(S::FromRight);
        QTest::newRow("from the top") << int(S::FromTop);
        QTest::newRow("from the bottom") << int(S::FromBottom);
    }
    void aCubeShowsItsOutside()
    {
        QFETCH(int, subtype);
        const auto side = Transition::Subtype(subtype);
        const bool vertical = side == Transition::Subtype::FromTop || side == Transition::Subtype::FromBottom;
        const bool fromStart = side == Transition::Subtype::FromLeft || side == Transition::Subtype::FromTop;
        Stage stage;
        stage.button->hide();
        stage.card->setGeometry(stage.layer->rect());
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const Hold half(0.5);
        Transition::animate(stage.layer, Transition::Type::Cube, side, 0.5, [&] { stage.paintCard(kNew); });
        const QImage during = stage.look();
        const QRect place = stage.layer->geometry();
        for (const QPoint &p : {place.topLeft() + QPoint(2, 2), place.topRight() + QPoint(-2, 2),
                                place.bottomLeft() + QPoint(2, -2), place.bottomRight() + QPoint(-2, -2)}) {
            QVERIFY2(near(during.pixelColor(p), kSky),
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(during.pixelColor(p).name())));
        }
        // How much of the cross line at a point along the turn the faces cover.
        auto coverAt = [&](int along) {
            int n = 0;
            const int across = vertical ? place.width() : place.height();
            for (int i = 0; i < across; ++i) {
                const QPoint p = vertical ? QPoint(place.left() + i, place.top() + along)
                                          : QPoint(place.left() + along, place.top() + i);
                n += !near(during.pixelColor(p), kSky);
            }
            return n;
        };
        const int length = vertical ? place.height() : place.width();
        const int middle = coverAt(length / 2);
        QVERIFY2(middle > coverAt(12) + 10 && middle > coverAt(length - 12) + 10,
                 qPrintable(QStringLiteral("%1 at the start, %2 in the middle, %3 at the end")
                                .arg(coverAt(12))
                                .arg(middle)
                                .arg(coverAt(length - 12))));
        // A quarter of the way along: the new face on the side it comes from, the old one on the other.
        const QPoint first = vertical ? QPoint(place.center().x(), place.top() + length / 4)
                                      : QPoint(place.left() + length / 4, place.center().y());
        const QPoint last = vertical ? QPoint(place.center().x(), place.top() + 3 * length / 4)
                                     : QPoint(place.left() + 3 * length / 4, place.center().y());
        QVERIFY(near(during.pixelColor(first), fromStart ? kNew : kOld));
        QVERIFY(near(during.pixelColor(last), fromStart ? kOld : kNew));
    }

    // In every frame of a cube turn each face stays on its own side of the edge the faces share, the right way round:
    // along the turn, the halves of the two looks come in order. A face turned away from the viewer, as the new one is
    // early in the turn and the old one late, is not drawn, so it shows neither mirrored over the other face nor
    // through where the other face is see-through.
    void aCubeDrawsOnlyTheFacesTurnedToTheViewer_data()
    {
        QTest::addColumn<int>("subtype");
        QTest::addColumn<double>("at");
        using S = Transition::Subtype;
        const QList<QPair<const char *, S>> sides{{"from the left", S::FromLeft},
                                                  {"from the right", S::FromRight},
                                                  {"from the top", S::FromTop},
                                                  {"from the bottom", S::FromBottom}};
        for (const auto &[name, side] : sides) {
            for (const double at : {0.04, 0.1, 0.16, 0.3, 0.5, 0.7, 0.84, 0.9, 0.96})
                QTest::addRow("%s at %d%%", name, int(std::lround(at * 100))) << int(side) << at;
        }
    }
    void aCubeDrawsOnlyTheFacesTurnedToTheViewer()
    {
        QFETCH(int, subtype);
        QFETCH(double, at);
        const auto side = Transition::Subtype(subtype);
        const bool vertical = side == Transition::Subtype::FromTop || side == Transition::Subtype::FromBottom;
        const bool fromStart = side == Transition::Subtype::FromLeft || side == Transition::Subtype::FromTop;
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const QSize size = stage.layer->size();
        // Each look in two halves along the turn, four colours in all. Late in the turn the half of the new look next
        // to the shared edge is see-through, so that an old face drawn behind it would show.
        const QColor oldFirst = kOld, oldSecond(230, 150, 20), newFirst = kNew, newSecond(150, 40, 200);
        const bool seeThrough = at > 0.5;
        auto look = [&](const QColor &first, const QColor &second) {
            QPixmap picture(size);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            const QRect firstHalf =
                vertical ? QRect(0, 0, size.width(), size.height() / 2) : QRect(0, 0, size.width() / 2, size.height());
            const QRect secondHalf =
                vertical ? firstHalf.translated(0, size.height() / 2) : firstHalf.translated(size.width() / 2, 0);
            if (first.isValid())
                p.fillRect(firstHalf, first);
            if (second.isValid())
                p.fillRect(secondHalf, second);
            return picture;
        };
        const QPixmap from = look(oldFirst, oldSecond);
        const QPixmap to =
            look(seeThrough && !fromStart ? QColor() : newFirst, seeThrough && fromStart ? QColor() : newSecond);
        // From the start of the turn's axis to its end, the order the halves stand in.
        const QList<QColor> order = fromStart ? QList<QColor>{newFirst, newSecond, oldFirst, oldSecond}
                                              : QList<QColor>{oldFirst, oldSecond, newFirst, newSecond};
        const Hold hold(at);
        Transition::run(stage.layer, from, to, Transition::Type::Cube, side, 0.5);
        QVERIFY(Transition::isRunning(stage.layer));
        const QImage during = stage.look();
        const QRect place = stage.layer->geometry();
        const int length = vertical ? place.height() : place.width();
        // The colours met along the middle line, each run of two pixels or more once; blends at edges are passed.
        QList<int> seen;
        QString trace;
        int last = -1, run = 0;
        for (int i = 0; i < length; ++i) {
            const QPoint p =
                vertical ? QPoint(place.center().x(), place.top() + i) : QPoint(place.left() + i, place.center().y());
            int which = -1;
            for (int k = 0; k < order.size(); ++k) {
                if (near(during.pixelColor(p), order[k]))
                    which = k;
            }
            run = which == last ? run + 1 : 1;
            last = which;
            if (which >= 0 && run == 2 && (seen.isEmpty() || seen.last() != which)) {
                seen << which;
                trace += QStringLiteral(" %1@%2").arg(order[which].name()).arg(i);
            }
        }
        QVERIFY2(!seen.isEmpty(), "nothing of either face shows");
        for (int k = 1; k < seen.size(); ++k)
            QVERIFY2(seen[k] > seen[k - 1], qPrintable(QStringLiteral("out of order:") + trace));
        // At the very start the new face still turns its back to the viewer, at the very end the old one.
        const bool newTurnedAway = at<0.05, oldTurnedAway = at> 0.95;
        for (const int k : std::as_const(seen)) {
            const bool isNew = order[k] == newFirst || order[k] == newSecond;
            QVERIFY2(!(isNew && newTurnedAway) && !(!isNew && oldTurnedAway),
                     qPrintable(QStringLiteral("a face turned away is drawn:") + trace));
        }
    }

    // A turn over two pages of one place, the page coming stacked beneath the page leaving: around the cube's faces
    // shows what lies behind both pages, not the page come in drawn still.
    void aTurnOverTwoPagesShowsWhatLiesBehindThem()
    {
        Stage stage;
        stage.button->hide();
        stage.card->setGeometry(stage.layer->rect());
        auto *leaving = new QLabel(&stage.window);
        leaving->setGeometry(stage.layer->geometry());
        leaving->setAutoFillBackground(true);
        QPalette green = leaving->palette();
        green.setColor(QPalette::Window, kNew);
        leaving->setPalette(green);
        leaving->show();
        stage.layer->hide();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const Hold half(0.5);
        Transition::animate(QList<QWidget *>{leaving, stage.layer}, Transition::Type::Cube,
                            Transition::Subtype::FromLeft, 0.5, [&] {
                                leaving->hide();
                                stage.layer->show();
                            });
        QVERIFY(Transition::isRunning(stage.layer));
        const QImage during = stage.look();
        const QRect place = stage.layer->geometry();
        for (const QPoint &p : {place.topLeft() + QPoint(2, 2), place.bottomRight() + QPoint(-2, -2)}) {
            QVERIFY2(near(during.pixelColor(p), kSky),
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(during.pixelColor(p).name())));
        }
    }

    // A screen change started while another still runs over the same place (a pop right after a push) draws over
    // it, and both leave what lies behind a see-through widget in view, whatever colour the widget's palette holds.
    void aLaterScreenChangeDrawsOverTheRunningOne()
    {
        Stage stage;
        stage.button->hide();
        QPalette grey = stage.layer->palette();
        grey.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        stage.layer->setPalette(grey);
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const QColor third(240, 200, 20);
        const Hold half(0.5);
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, [&] { stage.paintCard(kNew); },
            {}, false, Transition::Overlap::Beside);
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, [&] { stage.paintCard(third); },
            {}, true, Transition::Overlap::Beside);
        QCOMPARE(stage.overlays(true), 2);
        const QImage during = stage.look();
        const QRect place = stage.layer->geometry();
        for (const QPoint &p : {place.topLeft() + QPoint(6, 6), place.topRight() + QPoint(-6, 6), place.center(),
                                place.bottomLeft() + QPoint(6, -6), place.bottomRight() + QPoint(-6, -6)}) {
            QVERIFY2(near(during.pixelColor(p), kSky),
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(during.pixelColor(p).name())));
        }
        // Both draw a card at the left of the place, the push its old one and the pop its new one: the pop's is seen.
        QVERIFY2(near(during.pixelColor(place.left() + 25, place.center().y()), third),
                 qPrintable(during.pixelColor(place.left() + 25, place.center().y()).name()));
    }

    // The turn's overlay lies under the widgets standing in front of the turning one (a bar over its lower edge).
    void whatLiesInFrontStaysInFront()
    {
        Stage stage;
        stage.button->hide();
        stage.card->setGeometry(stage.layer->rect());
        const QColor barColour(250, 240, 120);
        QWidget bar(&stage.window);
        bar.setGeometry(0, 220, 400, 40);
        bar.setAutoFillBackground(true);
        QPalette p = bar.palette();
        p.setColor(QPalette::Window, barColour);
        bar.setPalette(p);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const Hold half(0.5);
        Transition::animate(stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5,
                            [&] { stage.paintCard(kNew); });
        const QImage during = stage.look();
        QVERIFY(near(during.pixelColor(100, 240), barColour));
        QVERIFY(near(during.pixelColor(300, 240), barColour));
        // Above the bar the turn draws.
        QVERIFY(near(during.pixelColor(100, 150), kOld));
        QVERIFY(near(during.pixelColor(300, 150), kNew));
    }

    // The widget draws itself again as soon as its turn ends, inside the turn's completion already; and while two
    // turns run over it, it stays held until the last one ends.
    void theWidgetDrawsItselfOnceItsLastTurnEnds()
    {
        Stage stage;
        stage.button->hide();
        // A card Qt does not take to cover its place, so that it shows wherever it draws itself.
        auto seeThrough = [](const QColor &c) { return QColor(c.red(), c.green(), c.blue(), 254); };
        stage.paintCard(seeThrough(kOld));
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const QPoint cardCentre = stage.layer->geometry().topLeft() + stage.card->geometry().center();
        bool shortDone = false;
        QImage lookInDone;
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.05, {},
            [&] {
                shortDone = true;
                lookInDone = stage.look();
            },
            false, Transition::Overlap::Beside);
        bool longDone = false;
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 30,
            [&] { stage.paintCard(seeThrough(kNew)); },
            [&] {
                longDone = true;
                lookInDone = stage.look();
            },
            false, Transition::Overlap::Beside);
        QTRY_VERIFY(shortDone);
        // Half-way through the long push neither of its looks covers the card's place: the card must not show there.
        {
            const Hold half(0.5);
            QVERIFY(near(stage.look().pixelColor(cardCentre), kSky));
        }
        QVERIFY(!longDone);
        Transition::holdAt(1.0);
        QVERIFY(longDone);
        QVERIFY(near(lookInDone.pixelColor(cardCentre), kNew));
        QVERIFY(!stage.layer->graphicsEffect());
    }

    // A widget with a shadow of its own turns with the shadow its looks hold, and the shadow is drawn nowhere else:
    // beyond the widget's place, where the shadow falls at rest, what lies behind shows until the turn ends.
    void aShadowTurnsWithTheLooks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("shadowInLooks");
        // The part of the shadow inside the place: the old look's, half-way out to the left for a push.
        QTest::newRow("push") << int(Transition::Type::Push) << QPoint(147, 100);
        QTest::newRow("fade, as the version line refreshes") << int(Transition::Type::Fade) << QPoint(297, 100);
    }
    void aShadowTurnsWithTheLooks()
    {
        QFETCH(int, type);
        QFETCH(QPoint, shadowInLooks);
        Stage stage;
        stage.button->hide();
        // The shadow falls 6 pixels inside the place at the right and bottom, and 6 beyond.
        stage.card->setGeometry(stage.layer->rect().adjusted(0, 0, -6, -6));
        auto *shadow = new QGraphicsDropShadowEffect(stage.layer);
        shadow->setColor(Qt::black);
        shadow->setBlurRadius(0);
        shadow->setOffset(12, 12);
        stage.layer->setGraphicsEffect(shadow);
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const QRect place = stage.layer->geometry();
        const QPoint beyond(place.right() + 3, place.center().y());
        QVERIFY(near(stage.look().pixelColor(beyond), Qt::black));
        const Hold half(0.5);
        Transition::animate(stage.layer, Transition::Type(type), Transition::Subtype::FromRight, 0.5,
                            [&] { stage.paintCard(kNew); });
        QVERIFY(Transition::isRunning(stage.layer));
        const QImage during = stage.look();
        QVERIFY2(near(during.pixelColor(place.topLeft() + shadowInLooks), Qt::black),
                 qPrintable(during.pixelColor(place.topLeft() + shadowInLooks).name()));
        QVERIFY2(near(during.pixelColor(beyond), kSky), qPrintable(during.pixelColor(beyond).name()));
        Transition::holdAt(1.0);
        QVERIFY(!Transition::isRunning(stage.layer));
        QCOMPARE(stage.layer->graphicsEffect(), shadow);
        QVERIFY(near(stage.look().pixelColor(beyond), Qt::black));
    }

    // A look taken by hand while a turn runs shows the window as it stands, the turn drawing nothing into it.
    void aSettledLookShowsTheWindowAsItStands()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const Hold half(0.5);
        Transition::animate(stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5,
                            [&] { stage.paintCard(kNew); });
        QImage settled;
        {
            const Transition::Settled asItStands;
            settled = stage.look();
        }
        QVERIFY(settled != stage.look());
        Transition::endRunning(stage.layer);
        QCOMPARE(settled, stage.look());
    }

    // A hold short of the end keeps a turn running however near the end it is; a hold at the end finishes every
    // turn, and a completion may then delete another turn's window.
    void aHoldFinishesTurnsOnlyAtTheEnd()
    {
        auto first = std::make_unique<Stage>();
        auto second = std::make_unique<Stage>();
        QVERIFY(QTest::qWaitForWindowExposed(&first->window));
        QVERIFY(QTest::qWaitForWindowExposed(&second->window));
        QStringList done;
        Transition::animate(first->layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, {}, [&] {
            second.reset();
            done << QStringLiteral("first");
        });
        QLabel *secondCard = second->card;
        Transition::animate(second->layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, {},
                            [&, secondCard] {
                                secondCard->setText(QStringLiteral("late"));
                                done << QStringLiteral("second");
                            });
        Transition::holdAt(0.99999);
        QVERIFY(Transition::isRunning(first->layer));
        QVERIFY(done.isEmpty());
        Transition::holdAt(1.0);
        QCOMPARE(done, QStringList{QStringLiteral("first")});
        QVERIFY(!second);
        QVERIFY(!Transition::isRunning(first->layer));
    }

    // A completion put off to the next turn of the event loop (a turn asked for by the completion of one being ended)
    // is dropped when its widget is gone by then.
    void aPutOffCompletionGoesWithItsWidget()
    {
        auto stage = std::make_unique<Stage>();
        QVERIFY(QTest::qWaitForWindowExposed(&stage->window));
        QLabel *card = stage->card;
        bool late = false;
        Transition::animate(stage->layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, {}, [&, card] {
            Transition::animate(stage->layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, {},
                                [&late, card] {
                                    card->setText(QStringLiteral("late"));
                                    late = true;
                                });
        });
        Transition::animate(stage->layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, {});
        stage.reset();
        // Queued after the put-off completion: once it has run, the completion's turn has come and gone.
        bool after = false;
        QTimer::singleShot(0, qApp, [&after] { after = true; });
        QTRY_VERIFY(after);
        QVERIFY(!late);
    }

    // A turn inside a widget that fades in or out (a sheet closing while its step turns), started before the fade or
    // during it, and a turn inside a turning widget: every frame is drawn whole, looks taken by hand too, with no
    // painter failing on the way.
    void aTurnInsideAnotherEffectDrawsWhole_data()
    {
        QTest::addColumn<bool>("turnFirst");
        QTest::addColumn<int>("around");
        QTest::addColumn<int>("aroundAt");
        QTest::newRow("turn, then the fade out at its start") << true << int(FadeOut) << 0;
        QTest::newRow("turn, then the fade out half-way") << true << int(FadeOut) << 150;
        QTest::newRow("fade in half-way, then the turn") << false << int(FadeIn) << 150;
        QTest::newRow("fade out at its start, then the turn") << false << int(FadeOut) << 0;
        QTest::newRow("a turn around it, then the turn") << false << int(TurnAround) << 0;
        QTest::newRow("the turn, then one around it") << true << int(TurnAround) << 0;
    }
    void aTurnInsideAnotherEffectDrawsWhole()
    {
        QFETCH(bool, turnFirst);
        QFETCH(int, around);
        QFETCH(int, aroundAt);
        Stage stage;
        stage.button->hide();
        // The sheet around the turning widget: the one that fades or turns.
        auto *sheet = new QWidget(&stage.window);
        sheet->setGeometry(stage.layer->geometry());
        stage.layer->setParent(sheet);
        stage.layer->move(0, 0);
        stage.layer->show();
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const PainterMessages watch;
        const Hold half(0.5);
        auto turn = [&] {
            Transition::animate(
                stage.layer, Transition::Type::Push, Transition::Subtype::FromTop, 0.5, [&] { stage.paintCard(kNew); },
                {}, false, Transition::Overlap::Beside);
        };
        auto outer = [&] {
            if (around == TurnAround) {
                Transition::animate(sheet, Transition::Type::MoveIn, Transition::Subtype::FromTop, 0.5, {}, {}, false,
                                    Transition::Overlap::Beside);
                return;
            }
            Transition::fade(sheet, around == FadeIn, 0.3);
            // Held, since the fade draws differently when fully opaque and part-way.
            auto *animation = sheet->findChild<QVariantAnimation *>();
            QVERIFY(animation);
            animation->pause();
            animation->setCurrentTime(aroundAt);
        };
        if (turnFirst) {
            turn();
            outer();
        } else {
            outer();
            turn();
        }
        QVERIFY(Transition::isRunning(stage.layer));
        stage.window.repaint();
        stage.look();
        QImage settled;
        {
            const Transition::Settled asItStands;
            settled = stage.look();
        }
        QVERIFY2(watch.said.isEmpty(), qPrintable(watch.said.join(QLatin1Char('\n'))));
        // The look taken by hand holds the card as it stands, faded with the sheet or not; one that lost the sheet's
        // children shows only sky there.
        const QColor card = settled.pixelColor(sheet->geometry().topLeft() + stage.card->geometry().center());
        QVERIFY2(!near(card, kSky) && card.green() > card.red(), qPrintable(card.name()));
    }

    // During a page turn a tap reaches the widget under it, in its new state; a screen change of the platform's own
    // holds it back until it ends.
    void tapsDuringATurn_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("clicks");
        QTest::newRow("page turn") << false << 1;
        QTest::newRow("screen change") << true << 0;
    }
    void tapsDuringATurn()
    {
        QFETCH(bool, beside);
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        QSignalSpy clicked(stage.button, &QPushButton::clicked);
        const Hold half(0.5);
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5,
            [&] { stage.button->setText(QStringLiteral("new")); }, {}, false,
            beside ? Transition::Overlap::Beside : Transition::Overlap::Replace);
        // Through the window, so that the tap lands on whatever is at that point.
        QTest::mouseClick(stage.window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 75));
        QTEST(int(clicked.size()), "clicks");
    }

    void aNewTurnTakesThePlaceOfTheRunningOne_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("givenLooks");
        QTest::newRow("cube, as the notices turn") << int(Transition::Type::Cube) << 0.5 << false;
        QTest::newRow("move-in, as lists reload") << int(Transition::Type::MoveIn) << 0.3 << false;
        QTest::newRow("fade, as buttons light up") << int(Transition::Type::Fade) << 0.4 << false;
        QTest::newRow("move-in between given looks, as the frame's tabs")
            << int(Transition::Type::MoveIn) << 0.3 << true;
    }
    void aNewTurnTakesThePlaceOfTheRunningOne()
    {
        QFETCH(int, type);
        QFETCH(double, seconds);
        QFETCH(bool, givenLooks);
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));

        // The greatest number of overlays shown at once over the whole burst, watched on every event loop turn.
        int most = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &stage.window, [&] { most = qMax(most, stage.overlays(true)); });
        watch.start(0);

        const int taps = 20;
        QList<int> done;
        for (int i = 0; i < taps; ++i) {
            auto change = [&, i] { stage.card->setText(QString::number(i + 1)); };
            auto completion = [&, i] { done.append(i); };
            if (givenLooks) {
                change();
                Transition::run(stage.layer, QPixmap(), Transition::snapshot(stage.layer), Transition::Type(type),
                                Transition::Subtype::FromTop, seconds, completion);
            } else {
                Transition::animate(stage.layer, Transition::Type(type), Transition::Subtype::FromLeft, seconds, change,
                                    completion);
            }
            QCOMPARE(stage.card->text(), QString::number(i + 1));
            QCOMPARE(stage.overlays(true), 1);
            QVERIFY(Transition::isRunning(stage.layer));
            // Every earlier turn has ended, its completion run once.
            QCOMPARE(done.size(), i);
            // Taps a few frames apart: the running turn is under way when the next one comes.
            QTest::qWait(15);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(stage.layer), 10000);
        QList<int> expected;
        for (int i = 0; i < taps; ++i)
            expected.append(i);
        QCOMPARE(done, expected);
        // Nothing of the turns stays behind, shown or not.
        QTRY_COMPARE(stage.overlays(false), 0);
        QCOMPARE(most, 1);
        QCOMPARE(stage.card->text(), QString::number(taps));
        QVERIFY(!stage.layer->graphicsEffect());
    }

    // A turn that takes no time ends the running one all the same.
    void aTurnOfNoTimeEndsTheRunningOne()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        QStringList done;
        Transition::animate(stage.layer, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.5, {},
                            [&] { done << QStringLiteral("running"); });
        Transition::animate(stage.layer, Transition::Type::Cube, Transition::Subtype::FromLeft, 0, {},
                            [&] { done << QStringLiteral("at once"); });
        QCOMPARE(done, (QStringList{QStringLiteral("running"), QStringLiteral("at once")}));
        QVERIFY(!Transition::isRunning(stage.layer));
        QTRY_COMPARE(stage.overlays(false), 0);
    }

    // The old look of a new turn is the one the running turn was heading for, its completion's changes included.
    void theOldLookIsWhereTheRunningTurnWasHeading()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        const QColor finished(240, 200, 20);
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5, [&] { stage.paintCard(kNew); },
            [&] { stage.paintCard(finished); });
        const Hold start(0.0);
        Transition::animate(stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.5,
                            [&] { stage.card->setText(QStringLiteral("2")); });
        QCOMPARE(stage.overlays(true), 1);
        QVERIFY(near(stage.look().pixelColor(200, 125), finished));
    }

    // A screen change of the platform's own runs to its end beside a page turn, and ends no turn either.
    void aScreenChangeRunsBesideTurns()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        QStringList done;
        Transition::animate(
            stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.3, {},
            [&] { done << QStringLiteral("push"); }, false, Transition::Overlap::Beside);
        Transition::animate(stage.layer, Transition::Type::MoveIn, Transition::Subtype::FromTop, 0.3, {},
                            [&] { done << QStringLiteral("move-in"); });
        Transition::animate(
            stage.layer, Transition::Type::Flip, Transition::Subtype::FromLeft, 0.3, {},
            [&] { done << QStringLiteral("flip"); }, false, Transition::Overlap::Beside);
        QVERIFY(done.isEmpty());
        QCOMPARE(stage.overlays(true), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(stage.layer), 10000);
        QCOMPARE(done.size(), 3);
        QVERIFY(done.contains(QStringLiteral("push")) && done.contains(QStringLiteral("flip")));
        QTRY_COMPARE(stage.overlays(false), 0);
        QVERIFY(!stage.layer->graphicsEffect());
    }

    // A completion that turns the widget again, once or in a chain: the turn that replaced it is the one shown, every
    // change is made at once, and the chained turns' completions come after, each once.
    void aCompletionMayTurnAgain_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("once") << 1;
        QTest::newRow("two deep") << 2;
    }
    void aCompletionMayTurnAgain()
    {
        QFETCH(int, depth);
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        int changes = 0;
        QStringList done;
        std::function<void(int)> turn = [&](int level) {
            Transition::animate(
                stage.layer, Transition::Type::Push, Transition::Subtype::FromRight, 0.3, [&] { ++changes; },
                [&, level] {
                    done << QStringLiteral("level %1").arg(level);
                    if (level < depth)
                        turn(level + 1);
                });
        };
        int most = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &stage.window, [&] { most = qMax(most, stage.overlays(true)); });
        watch.start(0);
        turn(0);
        Transition::animate(
            stage.layer, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.3, [&] { ++changes; },
            [&] { done << QStringLiteral("last"); });
        QCOMPARE(done.value(0), QStringLiteral("level 0"));
        QCOMPARE(changes, 3);
        QCOMPARE(stage.overlays(true), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!Transition::isRunning(stage.layer) && done.size() == depth + 2, 10000);
        QCOMPARE(changes, depth + 2);
        QCOMPARE(done.count(QStringLiteral("last")), 1);
        for (int level = 0; level <= depth; ++level)
            QCOMPARE(done.count(QStringLiteral("level %1").arg(level)), 1);
        QTRY_COMPARE(stage.overlays(false), 0);
        QCOMPARE(most, 1);
    }

    // Completions that would turn the widget again for ever: a new turn still returns, and the chain goes on one
    // event loop turn at a time.
    void anEndlessChainDoesNotHoldTheCall()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        int started = 0;
        const int cap = 200;
        std::function<void()> again = [&] {
            if (++started < cap)
                Transition::animate(stage.layer, Transition::Type::Fade, Transition::Subtype::FromTop, 0.3, {}, again);
        };
        again();
        Transition::animate(stage.layer, Transition::Type::Fade, Transition::Subtype::FromTop, 0.3, {});
        QCOMPARE(started, 2);
        QCOMPARE(stage.overlays(true), 1);
        Transition::setDurationScale(0);
        QTRY_COMPARE(started, cap);
    }

    // A completion may delete the widget being turned, or the window around it.
    void aCompletionMayDeleteTheWidget_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("the widget") << false;
        QTest::newRow("the window holding the turn") << true;
    }
    void aCompletionMayDeleteTheWidget()
    {
        QFETCH(bool, wholeWindow);
        auto stage = std::make_unique<Stage>();
        QVERIFY(QTest::qWaitForWindowExposed(&stage->window));
        QPointer<QWidget> layer(stage->layer);
        QStringList done;
        const QString note = QStringLiteral("deleted, and the completion carries on");
        Transition::animate(layer, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.5, {}, [&, note] {
            if (wholeWindow)
                stage.reset();
            else
                delete layer.data();
            done << note;
        });
        int changes = 0;
        Transition::animate(
            layer, Transition::Type::Cube, Transition::Subtype::FromLeft, 0.5, [&] { ++changes; },
            [&] { done << QStringLiteral("next"); });
        QVERIFY(!layer);
        QCOMPARE(done, (QStringList{note, QStringLiteral("next")}));
        QCOMPARE(changes, 1);
        if (stage)
            QTRY_COMPARE(stage->overlays(false), 0);
    }
};

QTEST_MAIN(TestTransition)
#include "tst_transition.moc"
