#include "platform/ui/DragScroller.h"

#include "platform/ui/Popover.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/WatchedWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextEdit>

#include <algorithm>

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

// The text box a press on w lies in: a line, a box or a label whose text the mouse selects.
QWidget *textBoxHolding(QWidget *w)
{
    for (QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (qobject_cast<QLineEdit *>(p) || qobject_cast<QTextEdit *>(p) || qobject_cast<QPlainTextEdit *>(p))
            return p;
        if (auto *label = qobject_cast<QLabel *>(p); label && label->textInteractionFlags() & Qt::TextSelectableByMouse)
            return p;
    }
    return nullptr;
}

// Whether a release outside the widget ends what a press began on it and does nothing else: a button comes up
// without a click, a text box stops selecting and scrolling, a list chooses no row. Other widgets may act on a
// release wherever it falls (a tap anywhere on a backdrop closes it), so they are not sent one.
bool endsOnReleaseOutside(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QLabel *>(w))
        return true;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w &&
           (qobject_cast<const QTextEdit *>(area) || qobject_cast<const QPlainTextEdit *>(area) ||
            qobject_cast<const QAbstractItemView *>(area));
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

bool DragScroller::isEndingPress()
{
    return instance() && instance()->m_ending;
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
    switch (event->type()) {
    case QEvent::Polish:
        // Lists move by pixels, so the content stays under the finger rather than jumping a row at a time.
        if (auto *view = qobject_cast<QAbstractItemView *>(WatchedWidget::of(watched)))
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        return false;
    // A press soon after a tap at the same place reaches its widget as a double click alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (QWidget *w = WatchedWidget::of(watched))
            pressed(w, static_cast<QMouseEvent *>(event));
        return false;
    // A view is moved only on an event kept here: moving it may delete the widget the event was going to (a table
    // lays out other rows), which Qt would then read on delivering it.
    case QEvent::MouseMove: {
        const QWidget *w = m_state == State::Idle ? nullptr : WatchedWidget::of(watched);
        if (!w)
            return false;
        auto *move = static_cast<QMouseEvent *>(event);
        if (m_state != State::Passed && moved(move))
            return true;
        if (!(move->buttons() & Qt::LeftButton) || !keepsMoveFrom(w))
            return false;
        event->accept();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release that ends a taken press reaches the widget that took it, and none around it.
        if (m_ending)
            return watched != m_ending;
        return m_state != State::Idle && WatchedWidget::of(watched) && released(static_cast<QMouseEvent *>(event));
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
    m_textBox = nullptr;
}

void DragScroller::pressed(QWidget *w, QMouseEvent *event)
{
    // A press nobody takes is passed on to the parents: the same press, seen again.
    if (m_state != State::Idle && event->timestamp() == m_pressTime)
        return;
    reset();
    m_pressTime = event->timestamp();
    if (event->button() != Qt::LeftButton)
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
    // Where a swipe may take the press, a drag across text is the swipe's: as on a tablet, it selects nothing on the
    // way (nor drags away text already selected, nor scrolls the box by itself when it leaves it).
    if (SwipeRecognizer::mayTake(w))
        m_textBox = textBoxHolding(w);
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
            // The row the press chose is let go, and no other is chosen on the way (see keepsMoveFrom).
            m_state = State::Passed;
            restoreSelections();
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

bool DragScroller::keepsMoveFrom(const QWidget *w) const
{
    if (m_state != State::Pending && m_state != State::Passed)
        return false;
    if (m_textBox && (w == m_textBox || m_textBox->isAncestorOf(w)))
        return true;
    // A list would choose the rows a drag it let go passes over.
    if (m_state != State::Passed)
        return false;
    return std::any_of(m_chain.begin(), m_chain.end(), [w](const QPointer<QAbstractScrollArea> &area) {
        return qobject_cast<QAbstractItemView *>(area.data()) && (w == area || w == area->viewport());
    });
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
// every widget the press lies in). The widgets get no release of their own: the drag or the gesture keeps it; the
// one that took the press is left as if it had never been pressed (endPress).
void DragScroller::cancelPress(const QWidget *upTo)
{
    // A text box scrolls to its cursor as its selection is dropped or its selection drag ends; the views stay where
    // they were.
    QList<std::pair<QPointer<QScrollBar>, int>> positions;
    for (const auto &area : std::as_const(m_chain)) {
        if (area) {
            positions.append({area->verticalScrollBar(), area->verticalScrollBar()->value()});
            positions.append({area->horizontalScrollBar(), area->horizontalScrollBar()->value()});
        }
    }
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
        else if (auto *label = qobject_cast<QLabel *>(p); label && label->hasSelectedText())
            label->setSelection(label->selectionStart(), 0);
        if (p == upTo)
            break;
    }
    endPress();
    for (const auto &[bar, value] : std::as_const(positions)) {
        if (bar)
            bar->setValue(value);
    }
}

// The widget that took the press gets a release far outside itself, as when a finger slides off before it lifts: it
// lets go of what the press began there (a text box's selection drag and the timer that scrolls it while the pointer
// is outside, a button's held state and look) and does nothing. Sent past the other watchers of the application,
// which take it for no end of a drag, and kept from the widgets around it.
void DragScroller::endPress()
{
    QWidget *target = m_target;
    if (!target || m_ending || !endsOnReleaseOutside(target))
        return;
    const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_ending = target;
    QCoreApplication::sendEvent(target, &release);
    m_ending = nullptr;
}
