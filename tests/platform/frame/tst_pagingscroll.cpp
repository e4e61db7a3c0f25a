// The paging scroll view's offset, its animated scroll and the rest signal after a paging step; the
// orientation read.
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Transition.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

class TestPagingScroll : public QObject
{
    Q_OBJECT

    static void wheel(PagingScrollView &view, int delta)
    {
        // The wheel event carries the step as its angle delta at local point (10, 10); a negative
        // delta scrolls toward later content, as the paging tests show.
        QWheelEvent e(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the viewport and is delivered synchronously, so the tests can read the
        // offset right after the call without waiting.
        QCoreApplication::sendEvent(view.viewport(), &e);
    }

private Q_SLOTS:
    void offsets()
    {
        PagingScrollView view;
        view.setShowsIndicators(false);
        view.resize(768, 837);
        view.setContentSize(QSize(768, 2511));
        view.show();
        QCOMPARE(view.contentOffset(), QPoint(0, 0));
        // Passing false skips the animation, so the new offset holds at once.
        view.setContentOffset(QPoint(0, 837), false);
        QCOMPARE(view.contentOffset(), QPoint(0, 837));
        // Animated: it ends where it was asked to.
        view.setContentOffset(QPoint(0, 1674), true);
        QTRY_COMPARE(view.contentOffset(), QPoint(0, 1674));
        // Beyond the content it stops at the end.
        view.setContentOffset(QPoint(0, 5000), false);
        // The furthest offset is content height minus view height: 2511 - 837 = 1674.
        QCOMPARE(view.contentOffset(), QPoint(0, 2511 - 837));
    }

    void restAfterPaging()
    {
        PagingScrollView view;
        view.setPagingEnabled(true);
        view.setShowsIndicators(false);
        view.resize(768, 837);
        view.setContentSize(QSize(768, 2511));
        view.show();
        QSignalSpy rest(&view, &PagingScrollView::didEndDecelerating);
        // With paging on, one notch moves one view height, from 0 to 837, and signals rest once.
        wheel(view, -120);
        QCOMPARE(view.contentOffset().y(), 837);
        QCOMPARE(rest.size(), 1);
        // The first step reaches 1674, the last page; the second pushes against the end.
        wheel(view, -120);
        wheel(view, -120);
        QCOMPARE(view.contentOffset().y(), 1674);
        // The step against the end moved nothing and reports nothing.
        QCOMPARE(rest.size(), 2);
        wheel(view, 120);
        QCOMPARE(view.contentOffset().y(), 837);
        QCOMPARE(rest.size(), 3);
    }

    // Pages taller than the view: a paging step moves by the page height.
    void pageHeightSet()
    {
        PagingScrollView view;
        view.setPagingEnabled(true);
        view.setShowsIndicators(false);
        view.resize(768, 615);
        view.setContentSize(QSize(768, 2511));
        view.show();
        // Until a page height is set, it is the view's own height.
        QCOMPARE(view.pageHeight(), 615);
        view.setPageHeight(837);
        wheel(view, -120);
        QCOMPARE(view.contentOffset().y(), 837);
        wheel(view, -120);
        QCOMPARE(view.contentOffset().y(), 1674);
        // A height of zero drops the set value, so the page height is again the view height of
        // 615.
        view.setPageHeight(0);
        QCOMPARE(view.pageHeight(), 615);
    }

    void orientation()
    {
        QWidget tall;
        tall.resize(768, 1024);
        QWidget wide;
        wide.resize(1024, 768);
        QVERIFY(InterfaceOrientation::isPortrait(&tall));
        QVERIFY(!InterfaceOrientation::isPortrait(&wide));
        // The override answers portrait whatever the widget's shape; nullopt removes it, and the
        // geometry decides again.
        InterfaceOrientation::setPortraitOverride(true);
        QVERIFY(InterfaceOrientation::isPortrait(&wide));
        InterfaceOrientation::setPortraitOverride(std::nullopt);
        QVERIFY(!InterfaceOrientation::isPortrait(&wide));
    }
};

QTEST_MAIN(TestPagingScroll)
#include "tst_pagingscroll.moc"
