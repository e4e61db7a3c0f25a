#include "platform/ui/DragScroller.h"

#include "platform/ui/Popover.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextEdit>

namespace
{
QPointer<DragScroller> &instance()
{
    static QPointer<DragScroller> scroller;
    return scroller;
}

// Drops a selection that the moves before the drag began may have started; the cursor stays where it was put.
template <typename TextView> void collapseSelection(TextView *text)
{
    QTextCursor cursor = text->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    text->setTextCursor(cursor);
}
} // namespace

DragScroller::DragScroller(QObject *parent) : QObject(parent) {}

void DragScroller::install()
{
    if (instance() || !qApp)
        return;
    instance() = new DragScroller(qApp);
    qApp->installEventFilter(instance());
}

bool DragScroller::isDragging()
{
    return instance() && instance()->m_state == State::Dragging;
}

bool DragScroller::takePress()
{
    DragScroller *self = instance();
    if (!self || self->m_state == State::Idle || self->m_state == State::Taken)
        return true;
    if (self->m_state == State::Dragging) {
        // A view that has moved with the drag keeps it; one that turns its pages only as the drag ends has moved
        // nothing yet and lets it go (the drag already cancelled the press).
        auto *own = dynamic_cast<DragScrollable *>(self->m_area.data());
        if (!own || !own->takesSidewaysDrag() || self->m_orientation != Qt::Horizontal)
            return false;
        own->dragTakenElsewhere();
    } else {
        self->endRowPresses();
        self->cancelPress(nullptr);
        self->restoreSelections();
    }
    self->m_state = State::Taken;
    return true;
}

bool DragScroller::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events reach the window first and then the widget they are for; only the widget's count here, after
    // every other watcher of the application has seen them.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Polish:
        // Lists move by pixels, so the content stays under the finger rather than jumping a row at a time.
        if (auto *view = qobject_cast<QAbstractItemView *>(watched))
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        return false;
    case QEvent::MouseButtonPress:
        pressed(watched, static_cast<QMouseEvent *>(event));
        return false;
    // A view is moved only on an event kept here: moving it may delete the widget the event was going to (a table
    // lays out other rows), which Qt would then read on delivering it.
    case QEvent::MouseMove:
        return (m_state == State::Pending || m_state == State::Dragging || m_state == State::Taken) &&
               moved(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return m_state != State::Idle && released(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

void DragScroller::reset()
{
    m_state = State::Idle;
    m_target = nullptr;
    m_chain.clear();
    m_area = nullptr;
    m_selections.clear();
}

void DragScroller::pressed(QObject *watched, QMouseEvent *event)
{
    // A press nobody takes is passed on to the parents: the same press, seen again.
    if (m_state != State::Idle && event->timestamp() == m_pressTime)
        return;
    reset();
    m_pressTime = event->timestamp();
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->button() != Qt::LeftButton || !w)
        return;
    for (QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        // Sliders and scroll bars are dragged themselves, and no gesture takes their press.
        if (qobject_cast<QAbstractSlider *>(p)) {
            m_chain.clear();
            return;
        }
        // What a popover floats over stays where it is.
        if (qobject_cast<Popover *>(p))
            break;
        auto *area = qobject_cast<QAbstractScrollArea *>(p);
        if (area && (area->viewport() == w || area->viewport()->isAncestorOf(w)))
            m_chain << area;
    }
    // The press is kept wherever it lands, so that a gesture can still take it.
    m_target = w;
    m_start = event->globalPosition();
    if (m_chain.isEmpty()) {
        m_state = State::Passed;
        return;
    }
    // The press selects a row at once; a drag that scrolls puts the selection back as it was.
    for (const auto &area : std::as_const(m_chain)) {
        auto *view = qobject_cast<QAbstractItemView *>(area.data());
        if (view && view->selectionModel())
            m_selections.append({view, view->selectionModel()->selection(), view->selectionModel()->currentIndex()});
    }
    m_state = State::Pending;
}

namespace
{
bool canMove(const QScrollBar *bar)
{
    return bar && bar->maximum() > bar->minimum();
}
} // namespace

QAbstractScrollArea *DragScroller::takerOfVerticalDrag() const
{
    for (const auto &area : m_chain) {
        if (!area || !area->isVisible() || !area->isEnabled())
            continue;
        if (auto *own = dynamic_cast<DragScrollable *>(area.data())) {
            if (own->followsVerticalDrag())
                return area;
            continue;
        }
        if (canMove(area->verticalScrollBar()))
            return area;
    }
    return nullptr;
}

QAbstractScrollArea *DragScroller::takerOfSidewaysDrag() const
{
    for (const auto &area : m_chain) {
        if (!area || !area->isVisible() || !area->isEnabled())
            continue;
        // A view that moves in a way of its own keeps sideways drags from the views around it: it takes them when
        // it turns sideways pages, and leaves them to the widgets beneath otherwise.
        if (auto *own = dynamic_cast<DragScrollable *>(area.data()))
            return own->takesSidewaysDrag() ? area.data() : nullptr;
        if (!canMove(area->horizontalScrollBar()))
            continue;
        // Only a strip follows: in a view that also moves up and down, a sideways drag is a row's swipe.
        return canMove(area->verticalScrollBar()) ? nullptr : area.data();
    }
    return nullptr;
}

bool DragScroller::moved(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        reset();
        return false;
    }
    // What a gesture took moves nothing beneath.
    if (m_state == State::Taken) {
        event->accept();
        return true;
    }
    const QPointF d = event->globalPosition() - m_start;
    if (m_state == State::Pending) {
        // Decided no later than widgets start a drag of their own (text, items): at the same distance, measured
        // the same way.
        if (qAbs(d.x()) + qAbs(d.y()) < QGuiApplication::styleHints()->startDragDistance())
            return false;
        // Whichever way it goes, a drag chooses no row.
        endRowPresses();
        // Sideways: a strip follows; otherwise the drag belongs to what lies beneath (a sideways page, a swipe,
        // a row's delete).
        m_orientation = qAbs(d.y()) > qAbs(d.x()) ? Qt::Vertical : Qt::Horizontal;
        m_area = m_orientation == Qt::Vertical ? takerOfVerticalDrag() : takerOfSidewaysDrag();
        if (!m_area) {
            m_state = State::Passed;
            return false;
        }
        m_state = State::Dragging;
        cancelPress(m_area);
        restoreSelections();
        follow(d, true);
    } else {
        follow(d, false);
    }
    event->accept();
    return true;
}

bool DragScroller::released(QMouseEvent *event)
{
    const State state = m_state;
    const QPointer<QAbstractScrollArea> area = m_area;
    const Qt::Orientation orientation = m_orientation;
    const QPointF d = event->globalPosition() - m_start;
    reset();
    if (state != State::Dragging && state != State::Taken)
        return false;
    if (auto *own = dynamic_cast<DragScrollable *>(area.data()); own && state == State::Dragging) {
        if (orientation == Qt::Vertical)
            own->verticalDragEnded(d.y());
        else
            own->sidewaysDragEnded(d);
    }
    event->accept();
    return true;
}

void DragScroller::follow(QPointF d, bool first)
{
    QAbstractScrollArea *area = m_area;
    if (!area)
        return;
    if (m_orientation == Qt::Horizontal) {
        // A view turning sideways pages turns when the drag ends.
        if (auto *own = dynamic_cast<DragScrollable *>(area)) {
            if (first)
                own->sidewaysDragBegan();
            return;
        }
        QScrollBar *bar = area->horizontalScrollBar();
        if (first) {
            if (auto *view = qobject_cast<QAbstractItemView *>(area))
                view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            m_startValue = bar->value();
        }
        bar->setValue(m_startValue - qRound(d.x()));
        return;
    }
    const qreal dy = d.y();
    if (auto *own = dynamic_cast<DragScrollable *>(area)) {
        own->verticalDragMoved(dy, first);
        return;
    }
    QScrollBar *bar = area->verticalScrollBar();
    if (first) {
        // A list polished before the drag was watched still moves a row at a time; its top row stays.
        if (auto *view = qobject_cast<QAbstractItemView *>(area))
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // A plain text box scrolls by lines: as high as the one under the finger.
        m_step = 1;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(area)) {
            const QPoint at = plain->viewport()->mapFromGlobal(m_start.toPoint());
            m_step = qMax(1, plain->cursorRect(plain->cursorForPosition(at)).height());
        }
        m_startValue = bar->value();
    }
    bar->setValue(m_startValue - qRound(dy / m_step));
}

// A list ends the press without a click: it takes a release far outside, then a press and release there, so
// that the press it remembers is on no row and the real release later clicks none. These go to the list's own
// handling alone, not through the application: other watchers (a swipe underway) still wait for the real one.
void DragScroller::endRowPresses()
{
    struct ItemViewAccess : QAbstractItemView {
        using QAbstractItemView::mousePressEvent;
        using QAbstractItemView::mouseReleaseEvent;
    };
    for (const auto &area : std::as_const(m_chain)) {
        auto *view = qobject_cast<QAbstractItemView *>(area.data());
        if (!view)
            continue;
        const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, m_start, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, away, away, m_start, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        (view->*&ItemViewAccess::mouseReleaseEvent)(&release);
        (view->*&ItemViewAccess::mousePressEvent)(&press);
        (view->*&ItemViewAccess::mouseReleaseEvent)(&release);
    }
}

void DragScroller::restoreSelections()
{
    for (const SavedSelection &saved : std::as_const(m_selections)) {
        if (!saved.view || !saved.view->selectionModel())
            continue;
        QItemSelectionModel *model = saved.view->selectionModel();
        model->setCurrentIndex(saved.current, QItemSelectionModel::NoUpdate);
        model->select(saved.selection, QItemSelectionModel::ClearAndSelect);
    }
}

// What the press started on does not happen when a scroll view takes the drag, or a gesture the press: a button
// under the finger comes up without a click, no text is selected, the rows selected before are selected again, and
// a page turn underway in another view is forgotten. upTo: the view taking the drag, or none for a gesture (then
// every widget the press lies in). The widgets get no release of their own: the drag or the gesture keeps it.
void DragScroller::cancelPress(const QWidget *upTo)
{
    for (const auto &area : std::as_const(m_chain)) {
        if (area && area != upTo) {
            if (auto *own = dynamic_cast<DragScrollable *>(area.data()))
                own->dragTakenElsewhere();
        }
    }
    for (QWidget *p = m_target; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (auto *button = qobject_cast<QAbstractButton *>(p))
            button->setDown(false);
        else if (auto *line = qobject_cast<QLineEdit *>(p))
            line->deselect();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(p))
            collapseSelection(plain);
        else if (auto *rich = qobject_cast<QTextEdit *>(p))
            collapseSelection(rich);
        if (p == upTo)
            break;
    }
}
