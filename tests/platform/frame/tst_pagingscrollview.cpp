// The paging scroll view: whole-height pages as the enrolment form uses them, and sideways pages turned by
// the wheel and by drags, which the view keeps to itself.
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/SwipeRecognizer.h"
#include "tests/support/PointerDrag.h"

#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace
{

void wheel(QWidget *target, QPoint delta)
{
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void drag(QWidget *target, QPoint from, QPoint to)
{
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QTest::mouseMove(target, (from + to) / 2);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

// A drag as the platform delivers it: press on one widget, moves in steps, release; all to the widget the
// press landed on.
void mouseDrag(QWidget *target, QPoint from, QPoint to)
{
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(target, from + (to - from) * i / 4);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

// The same with one finger on a touch screen.
void touchDrag(QPointingDevice *device, QWidget *target, QPoint from, QPoint to)
{
    QTest::touchEvent(target, device).press(0, from, target);
    for (int i = 1; i <= 4; ++i)
        QTest::touchEvent(target, device).move(0, from + (to - from) * i / 4, target);
    QTest::touchEvent(target, device).release(0, to, target);
}

// Three pages of 837 stacked as the enrolment form has them, a field and a button on each.
struct PagedForm {
    QWidget host;
    PagingScrollView *view;
    QList<QLineEdit *> fields;
    QList<QPushButton *> buttons;
    int clicks = 0;

    PagedForm()
    {
        host.resize(768, 837);
        view = new PagingScrollView(&host);
        view->setPagingEnabled(true);
        view->setShowsIndicators(false);
        view->setGeometry(0, 0, 768, 837);
        view->setContentSize(QSize(768, 2511));
        for (int page = 0; page < 3; ++page) {
            auto *field = new QLineEdit(view->widget());
            field->setGeometry(100, page * 837 + 300, 400, 40);
            fields << field;
            auto *button = new QPushButton(QStringLiteral("确定"), view->widget());
            button->setGeometry(100, page * 837 + 500, 400, 80);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            buttons << button;
        }
        host.show();
    }
};

// Three sideways pages of 680 x 466, as the passenger card has its events, a button on each, over a host that counts
// the presses that reach it.
struct SidewaysPages {
    struct Host : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++presses; }
        void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
    } host;
    PagingScrollView *view;
    QList<QPushButton *> buttons;
    int clicks = 0;

    SidewaysPages()
    {
        host.resize(680, 466);
        view = new PagingScrollView(&host);
        view->setGeometry(0, 0, 680, 466);
        view->setContentSize(QSize(2040, 466));
        view->setPagingAxis(PagingScrollView::Axis::Horizontal);
        view->setPagingEnabled(true);
        view->setShowsIndicators(false);
        for (int page = 0; page < 3; ++page) {
            auto *button = new QPushButton(QStringLiteral("确定"), view->widget());
            button->setGeometry(page * 680 + 40, 300, 200, 60);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            buttons << button;
        }
        host.show();
    }
};

} // namespace

class TestPagingScrollView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The enrolment form's set-up: one wheel step moves one view height down, never sideways.
    void verticalPages()
    {
        PagingScrollView view;
        view.setPagingEnabled(true);
        view.setShowsIndicators(false);
        view.setGeometry(0, 0, 768, 837);
        view.setContentSize(QSize(768, 2511));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.pagingAxis(), PagingScrollView::Axis::Vertical);
        QCOMPARE(view.pageCount(), 3);
        wheel(view.viewport(), QPoint(0, -120));
        QCOMPARE(view.verticalScrollBar()->value(), 837);
        QCOMPARE(view.currentPage(), 1);
        QVERIFY(!view.canPage(SwipeRecognizer::Left));
    }

    void sidewaysPages()
    {
        QWidget host;
        host.resize(680, 466);
        auto *view = new PagingScrollView(&host);
        view->setGeometry(0, 0, 680, 466);
        view->setContentSize(QSize(2040, 466));
        view->setPagingAxis(PagingScrollView::Axis::Horizontal);
        view->setPagingEnabled(true);
        view->setShowsIndicators(false);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy pages(view, &PagingScrollView::pageChanged);
        QCOMPARE(view->pageCount(), 3);
        QVERIFY(view->canPage(SwipeRecognizer::Left));
        QVERIFY(!view->canPage(SwipeRecognizer::Right));

        // Up and down is left to the view around it.
        wheel(view->viewport(), QPoint(0, -120));
        QCOMPARE(view->currentPage(), 0);
        wheel(view->viewport(), QPoint(-120, 0));
        QCOMPARE(view->currentPage(), 1);
        QCOMPARE(view->horizontalScrollBar()->value(), 680);
        QCOMPARE(view->verticalScrollBar()->value(), 0);

        // A drag to the left turns to the next page; a short one does nothing; the last page stays last.
        drag(view->viewport(), QPoint(500, 200), QPoint(300, 210));
        QCOMPARE(view->currentPage(), 2);
        QVERIFY(!view->canPage(SwipeRecognizer::Left));
        drag(view->viewport(), QPoint(500, 200), QPoint(300, 210));
        QCOMPARE(view->currentPage(), 2);
        drag(view->viewport(), QPoint(300, 200), QPoint(320, 200));
        QCOMPARE(view->currentPage(), 2);
        drag(view->viewport(), QPoint(100, 200), QPoint(400, 200));
        QCOMPARE(view->currentPage(), 1);
        QCOMPARE(pages.size(), 3);
        QVERIFY(!view->isDragging());

        view->setCurrentPage(9);
        QCOMPARE(view->currentPage(), 2);
    }

    // A drag up or down turns one page wherever it starts (the background, a field, a button) and is reported as
    // the wheel's turn is; the button under the finger does not click. Drags shorter than the platform's drag
    // distance, sideways ones and those against either end turn nothing.
    void verticalDragTurnsOnePage_data()
    {
        QTest::addColumn<QString>("on"); // what the drag starts on
        QTest::addColumn<bool>("touch");
        QTest::newRow("mouse on the page") << "page" << false;
        QTest::newRow("mouse on a field") << "field" << false;
        QTest::newRow("mouse on a button") << "button" << false;
        QTest::newRow("finger on the page") << "page" << true;
        QTest::newRow("finger on a field") << "field" << true;
        QTest::newRow("finger on a button") << "button" << true;
    }
    void verticalDragTurnsOnePage()
    {
        QFETCH(QString, on);
        QFETCH(bool, touch);
        PagedForm form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        QPointingDevice *finger = QTest::createTouchDevice();
        QSignalSpy rest(form.view, &PagingScrollView::didEndDecelerating);
        QSignalSpy pages(form.view, &PagingScrollView::pageChanged);
        auto dragOn = [&](int page, int dy) {
            QWidget *target = on == "field" ? static_cast<QWidget *>(form.fields.at(page))
                              : on == "button" ? static_cast<QWidget *>(form.buttons.at(page))
                                               : form.view->viewport();
            const QPoint from = on == "page" ? QPoint(600, 400) : QPoint(200, 20);
            if (touch)
                touchDrag(finger, target, from, from + QPoint(3, dy));
            else
                mouseDrag(target, from, from + QPoint(3, dy));
        };

        dragOn(0, -120);
        QTRY_COMPARE(rest.size(), 1);
        QCOMPARE(form.view->verticalScrollBar()->value(), 837);
        QCOMPARE(form.view->currentPage(), 1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().first().toInt(), 1);
        QCOMPARE(form.clicks, 0);
        QVERIFY(!form.buttons.at(0)->isDown());

        dragOn(1, -300); // a long drag still turns only one page
        QTRY_COMPARE(rest.size(), 2);
        QCOMPARE(form.view->verticalScrollBar()->value(), 1674);
        dragOn(2, -200); // the last page stays
        QCOMPARE(form.view->verticalScrollBar()->value(), 1674);
        dragOn(2, 4); // shorter than the drag distance: a tap, which a button takes
        QCOMPARE(form.view->verticalScrollBar()->value(), 1674);
        QCOMPARE(rest.size(), 2);
        const int tapped = on == "button" ? 1 : 0;
        QCOMPARE(form.clicks, tapped);
        dragOn(2, 150);
        QTRY_COMPARE(rest.size(), 3);
        QCOMPARE(form.view->verticalScrollBar()->value(), 837);
        QCOMPARE(form.clicks, tapped);

        QTest::mouseClick(form.buttons.at(1), Qt::LeftButton);
        QCOMPARE(form.clicks, tapped + 1);
        QCOMPARE(rest.size(), 3);
    }

    void sidewaysDragTurnsNoPage()
    {
        PagedForm form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        QSignalSpy rest(form.view, &PagingScrollView::didEndDecelerating);
        mouseDrag(form.view->viewport(), QPoint(600, 400), QPoint(300, 380));
        QCOMPARE(form.view->verticalScrollBar()->value(), 0);
        QCOMPARE(rest.size(), 0);
    }

    // A view that does not page (the passenger pane) follows the finger.
    void plainViewFollowsTheDrag()
    {
        QWidget host;
        host.resize(960, 615);
        auto *view = new PagingScrollView(&host);
        view->setShowsIndicators(false);
        view->setGeometry(0, 0, 960, 615);
        view->setContentSize(QSize(960, 816));
        auto *label = new QPushButton(QStringLiteral("升舱"), view->widget());
        label->setGeometry(800, 20, 130, 50);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy rest(view, &PagingScrollView::didEndDecelerating);
        mouseDrag(view->viewport(), QPoint(400, 500), QPoint(400, 380));
        QCOMPARE(view->verticalScrollBar()->value(), 120);
        touchDrag(QTest::createTouchDevice(), view->viewport(), QPoint(400, 300), QPoint(400, 100));
        QCOMPARE(view->verticalScrollBar()->value(), 201); // no further than the content's end
        mouseDrag(view->viewport(), QPoint(400, 100), QPoint(400, 170));
        QCOMPARE(view->verticalScrollBar()->value(), 131);
        QCOMPARE(rest.size(), 0);
    }

    // A release that a button on a page passes on, its press having slipped off the button, ends no drag of the pages,
    // even when the pages' own last press never saw its release: no page turns, and the button
    // does not click. Such a press is over once the next one begins. A drag across the pages still turns one.
    void aPressSlippingOffAButtonOnAPageTurnsNoPage_data()
    {
        QTest::addColumn<QPoint>("from"); // in the button (200 x 60)
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("down off it, %s", by) << QPoint(100, 30) << QPoint(102, 105) << byFinger;
            QTest::addRow("just past its left edge, %s", by) << QPoint(4, 30) << QPoint(-4, 30) << byFinger;
        }
    }
    void aPressSlippingOffAButtonOnAPageTurnsNoPage()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, byFinger);
        SidewaysPages pages;
        QVERIFY(QTest::qWaitForWindowExposed(&pages.host));
        QSignalSpy turned(pages.view, &PagingScrollView::pageChanged);
        QWidget *viewport = pages.view->viewport();
        // A press on the pages whose release never reaches them: a window that blocks theirs comes up while the finger
        // is down, and goes once it has lifted.
        {
            PointerDrag::Held lost(viewport, QPoint(660, 330));
            QVERIFY(pages.view->isDragging());
            QWidget blocking;
            blocking.setWindowModality(Qt::ApplicationModal);
            blocking.resize(100, 100);
            blocking.show();
            QVERIFY(QTest::qWaitForWindowExposed(&blocking));
            lost.release();
        }
        QVERIFY(pages.view->isDragging());

        QPushButton *button = pages.buttons.at(0);
        PointerDrag::Held slip(button, from, byFinger);
        // No drag of the pages is under way while the button is pressed, for a swipe to take for theirs.
        const bool draggingOnTheButton = pages.view->isDragging();
        slip.moveTo(to, 2);
        slip.release();
        QCoreApplication::processEvents();
        QCOMPARE(pages.view->currentPage(), 0);
        QCOMPARE(turned.size(), 0);
        QCOMPARE(pages.clicks, 0);
        QVERIFY(!button->isDown());
        QVERIFY(!draggingOnTheButton);
        QVERIFY(!pages.view->isDragging());

        PointerDrag::drag(viewport, QPoint(500, 200), QPoint(300, 210), byFinger);
        QTRY_COMPARE(pages.view->currentPage(), 1);
        QCOMPARE(turned.size(), 1);
        QVERIFY(!pages.view->isDragging());
    }

    // A drag across the pages begun where a tap was a moment before, whose press comes as a double click, turns one
    // page as any other, sideways all the way or begun up or down (which the drag handler leaves to the pages), and
    // the pages keep its press to themselves. The tap before turned nothing.
    void aDragBegunWhereATapWasTurnsOnePage_data()
    {
        QTest::addColumn<QPoint>("first"); // where the drag goes first, from its start; then on to 200 left of it
        QTest::addColumn<bool>("byFinger");
        for (const bool byFinger : {false, true}) {
            const char *by = byFinger ? "finger" : "mouse";
            QTest::addRow("sideways, %s", by) << QPoint(-100, 4) << byFinger;
            QTest::addRow("down first, %s", by) << QPoint(0, 40) << byFinger;
        }
    }
    void aDragBegunWhereATapWasTurnsOnePage()
    {
        QFETCH(QPoint, first);
        QFETCH(bool, byFinger);
        SidewaysPages pages;
        QVERIFY(QTest::qWaitForWindowExposed(&pages.host));
        QSignalSpy turned(pages.view, &PagingScrollView::pageChanged);
        const QPoint from(500, 150);
        PointerDrag::Held drag(pages.view->viewport(), from, byFinger, true);
        QCOMPARE(turned.size(), 0);
        drag.moveTo(from + first, 3);
        drag.moveTo(from + QPoint(-200, first.y() + 10));
        drag.release();
        QTRY_COMPARE(pages.view->currentPage(), 1);
        QCOMPARE(turned.size(), 1);
        QCOMPARE(pages.host.presses, 0);
        QCOMPARE(pages.clicks, 0);
    }

    // A view that does not page sideways leaves presses to the widgets beneath it.
    void verticalViewPassesPresses()
    {
        struct Host : QWidget {
            int presses = 0;
            void mousePressEvent(QMouseEvent *) override { ++presses; }
        } host;
        host.resize(400, 400);
        auto *view = new PagingScrollView(&host);
        view->setGeometry(0, 0, 400, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
        QCOMPARE(host.presses, 1);
        view->setPagingAxis(PagingScrollView::Axis::Horizontal);
        view->setPagingEnabled(true);
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
        QCOMPARE(host.presses, 1);
    }
};

QTEST_MAIN(TestPagingScrollView)
#include "tst_pagingscrollview.moc"
