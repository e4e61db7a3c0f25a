// The paging scroll view: whole-height pages as the enrolment form uses them, and sideways pages turned by
// the wheel and by drags, which the view keeps to itself.
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/SwipeRecognizer.h"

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
