#pragma once

#include "platform/ui/DragScroller.h"
#include "platform/ui/PressMark.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

#include <functional>

class QVariantAnimation;

// A scroll view as a hosting screen configures it: paging by whole view heights (or, with the horizontal
// axis, whole view widths), scrolling on or off, scroll indicators, and the size of the content it scrolls.
// The enrolment form's view is one; the main frame sets it up before showing the form. Sideways paging
// views also turn pages by a mouse or one-finger drag across them that begins anywhere on them (on a text box or a
// label of a page too), and keep such drags to themselves.
// Views that scroll up and down follow a drag that starts anywhere on them (on a field or a button too, but not
// inside a view within that scrolls up and down itself) once it has gone the platform's drag distance, more up
// or down than sideways: a plain view scrolls with the finger; a paging one turns one page in the drag's
// direction when it ends, and reports it as the wheel does. The application's drag handler drives this.
class PagingScrollView : public QScrollArea, public DragScrollable
{
    Q_OBJECT

public:
    enum class Axis { Vertical, Horizontal };

    explicit PagingScrollView(QWidget *parent = nullptr);

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    // The direction pages turn in; vertical unless set.
    Axis pagingAxis() const { return m_axis; }
    void setPagingAxis(Axis axis) { m_axis = axis; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    void setShowsIndicators(bool shows);
    bool showsIndicators() const { return m_indicators; }
    // The content widget takes this size.
    QSize contentSize() const;
    void setContentSize(const QSize &size);

    // Where the content is scrolled to (x and y of the visible top-left corner in the content).
    QPoint contentOffset() const;
    // Scrolls to an offset (kept within the content), animated over 0.3 s or at once.
    void setContentOffset(const QPoint &offset, bool animated);

    // The height of one vertical page: the view's height unless set (0 goes back to it). A form whose
    // opener sized its pages for a taller view than it got keeps its pages this way.
    int pageHeight() const { return m_pageHeight > 0 ? m_pageHeight : viewport()->height(); }
    void setPageHeight(int height) { m_pageHeight = height; }

    // Pages along the paging axis: the content's extent over the view's, rounded up (at least 1).
    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);
    // Whether a drag started on this view is under way (a swipe ending now is this view's page turn
    // when canPage() allows it): only while its press is the one under way, so that a press whose release never
    // came is over once the next one begins.
    bool isDragging() const;
    // Whether a swipe (1 right, 2 left) would turn a page: false on the first page for a right swipe
    // and on the last for a left one, and always for views that do not page sideways.
    bool canPage(int direction) const;

    // Whether a vertical drag would move the content (scrolling on and more content than view).
    bool scrollsVertically() const;

    // The drag handler's calls: an up-or-down drag follows the finger, within one page when paging, and a
    // paging view settles on the next page in the drag's direction when it ends.
    bool followsVerticalDrag() const override;
    void verticalDragMoved(qreal dy, bool first) override;
    void verticalDragEnded(qreal dy) override;
    // A sideways drag turns one page when it ends, by the same rule as a swipe.
    bool takesSidewaysDrag() const override { return pagesSideways(); }
    void sidewaysDragBegan() override;
    void sidewaysDragEnded(QPointF travelled) override;
    void dragTakenElsewhere() override;

Q_SIGNALS:
    // The content came to rest after the crew moved it (a paging step ended).
    void didEndDecelerating();
    void pageChanged(int page);

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // Scrolls to a page (animated) and, once there, reports the turn when it left the page it started on.
    void settleOnPage(int page, int fromPage);
    // Turns one page for a drag that went that far (a swipe's rule), if any.
    void turnForDrag(QPointF travelled);
    void setContentOffset(const QPoint &offset, bool animated, const std::function<void()> &done);
    bool pagesSideways() const { return m_paging && m_scrollEnabled && m_axis == Axis::Horizontal; }
    int pageExtent() const;

    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_indicators = true;
    QPointer<QVariantAnimation> m_offsetAnimation;
    int m_pageHeight = 0;
    bool m_dragging = false;
    // The press that reached the pages, or that the drag handler moves across them.
    PressMark m_press;
    Axis m_axis = Axis::Vertical;
    QPointF m_dragStart;
    int m_dragStartValue = 0;
    int m_dragStartPage = 0;
};
