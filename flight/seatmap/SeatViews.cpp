/*
 * Implements the seat map's views: integer tags kept as dynamic properties so that a row
 * container's seat views can be found again, the seat button, the empty-seat picture, the exit
 * label, and SeatTableView, which recycles row views. SeatTableView keeps its content offset in
 * its hidden vertical scroll bar. Every range, offset or size change goes through layoutRows,
 * which pools the views of rows that left sight under their reuse identifier and asks the cell
 * provider for rows that came into sight, handing it a dequeue from that pool. m_keepAtBottom pins
 * the view to the last row through inset and size changes until the offset leaves the maximum.
 */
#include "flight/seatmap/SeatViews.h"

#include "flight/ScreenLook.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace
{
const char *const kTagProperty = "seatTag";
const char *const kIdentifierProperty = "reuseIdentifier";

} // namespace

int SeatViews::tagOf(const QObject *view)
{
    // A view without the property reads as tag 0, as a null view does.
    return view ? view->property(kTagProperty).toInt() : 0;
}

void SeatViews::setTag(QObject *view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

QWidget *SeatViews::viewWithTag(const QWidget *container, int tag)
{
    if (!container)
        return nullptr;
    // Only direct children are searched, non-widget children are passed over, and the first widget
    // with the tag wins.
    for (QObject *child : container->children()) {
        if (child->isWidgetType() && tagOf(child) == tag)
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}

SeatButton::SeatButton(QWidget *parent) : QAbstractButton(parent)
{
    setFont(lightFont(14));
    setCursor(Qt::PointingHandCursor);
}

namespace
{
// A picture over a view's rectangle: as it is when it was scaled to that size already.
void drawPicture(QPainter &p, const QRect &rect, const QImage &image, const QPixmap &scaled)
{
    // The prescaled pixmap is used only at exactly the rectangle's size. Otherwise the image is
    // scaled smoothly on every paint, and with neither set nothing is drawn.
    if (!scaled.isNull() && scaled.size() == rect.size()) {
        p.drawPixmap(rect.topLeft(), scaled);
    } else if (!image.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect, image);
    }
}
} // namespace

void SeatButton::setBackgroundImage(const QImage &image, const QPixmap &scaled)
{
    m_background = image;
    m_scaled = scaled;
    update();
}

void SeatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawPicture(p, rect(), m_background, m_scaled);
    if (isDown())
        p.fillRect(rect(), QColor(255, 255, 255, 50));
    // The title sits at the bottom, centred, wrapped by words. On the small economy seats seen from the front
    // its first line crosses the white seat-belt buckle: a dark edge keeps the white text readable there as
    // the darker cushions behind it do on the larger seats.
    p.setFont(font());
    const QRect area = rect().adjusted(2, 0, -2, -2);
    const int flags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;
    // The outline is the text drawn four times, one pixel left, right, up and down, in near-opaque
    // black before the white pass on top.
    p.setPen(QColor(0, 0, 0, 200));
    for (const QPoint &offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        p.drawText(area.translated(offset), flags, text());
    p.setPen(Qt::white);
    p.drawText(area, flags, text());
}

SeatImageView::SeatImageView(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to the view beneath, so an empty seat takes no taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SeatImageView::setImage(const QImage &image, const QPixmap &scaled)
{
    m_image = image;
    m_scaled = scaled;
    update();
}

void SeatImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(alpha());
    drawPicture(p, rect(), m_image, m_scaled);
}

ExitLabel::ExitLabel(QWidget *parent) : QLabel(QStringLiteral("EXIT"), parent)
{
    setAlignment(Qt::AlignCenter);
    setTextColors(this, Qt::white);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(lightFont(18));
}

void ExitLabel::fitFont()
{
    double size = 18;
    QFont f = lightFont(size);
    // Steps down one point at a time from 18 until the text fits the current width, stopping at 6
    // whatever the width. It therefore must run after the label has its final width.
    while (size > 6 && QFontMetrics(f).horizontalAdvance(text()) > width()) {
        size -= 1;
        f = lightFont(size);
    }
    setFont(f);
}

SeatTableView::SeatTableView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The scroll bars stay hidden but still hold the offset and its range.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(30);
}

void SeatTableView::setReuseIdentifier(QWidget *cell, const QString &identifier)
{
    cell->setProperty(kIdentifierProperty, identifier);
}

QString SeatTableView::reuseIdentifier(const QWidget *cell)
{
    return cell ? cell->property(kIdentifierProperty).toString() : QString();
}

void SeatTableView::setRowCount(int rows)
{
    m_rows = qMax(0, rows);
    updateRange();
}

void SeatTableView::setBottomInset(int inset)
{
    // setRange can clamp the value and fire scrollContentsBy, which clears m_keepAtBottom when the
    // value is below the new maximum. The flag is saved first and restored after, so a pinned view
    // stays at the bottom.
    const bool keep = m_keepAtBottom;
    m_bottomInset = qMax(0, inset);
    updateRange();
    if (keep)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    m_keepAtBottom = keep;
}

void SeatTableView::updateRange()
{
    // Ten rows of 150 with an inset of 83 make 1583 of content. In a 600-high view the offset runs
    // 0..983; content shorter than the view gives 0..0.
    const int content = m_rows * m_rowHeight + m_bottomInset;
    verticalScrollBar()->setRange(0, qMax(0, content - height()));
    verticalScrollBar()->setPageStep(height());
}

void SeatTableView::reloadData()
{
    updateRange();
    layoutRows(true);
}

int SeatTableView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void SeatTableView::setContentOffset(int y)
{
    // setValue fires scrollContentsBy only when the value changes, hence the direct layoutRows
    // call. Any explicit offset unpins the bottom.
    verticalScrollBar()->setValue(y);
    m_keepAtBottom = false;
    layoutRows(false);
}

void SeatTableView::scrollToBottom()
{
    updateRange();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // Stays at the bottom through size changes until scrolled elsewhere.
    m_keepAtBottom = true;
    layoutRows(false);
}

void SeatTableView::scrollContentsBy(int, int)
{
    // Any scroll that does not end at the maximum unpins the bottom. dx and dy are ignored because
    // rows are placed from the absolute offset.
    if (verticalScrollBar()->value() != verticalScrollBar()->maximum())
        m_keepAtBottom = false;
    layoutRows(false);
}

void SeatTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new height changes the range, so the pin is saved and restored as in setBottomInset.
    const bool keep = m_keepAtBottom;
    updateRange();
    if (keep)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    m_keepAtBottom = keep;
    layoutRows(false);
}

bool SeatTableView::viewportEvent(QEvent *event)
{
    // The rows are child views; the viewport itself draws nothing.
    if (event->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void SeatTableView::layoutRows(bool refill)
{
    const int offset = verticalScrollBar()->value();
    const int height = this->height();
    // Rows whose band meets the view: offset 200, height 600 and 150-high rows give first 1 and
    // last min(rows - 1, 5). With no rows or a zero row height, last is -1 and every view goes
    // back to the pool.
    const int first = m_rowHeight > 0 ? qMax(0, offset / m_rowHeight) : 0;
    const int last = m_rowHeight > 0 ? qMin(m_rows - 1, (offset + height) / m_rowHeight) : -1;
    // Views of rows out of sight (all of them on a refill) go back to the pool.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (refill || it.key() < first || it.key() > last) {
            it.value()->hide();
            m_pool.insert(reuseIdentifier(it.value()), it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    auto dequeue = [this](const QString &identifier) -> QWidget * {
        auto it = m_pool.find(identifier);
        if (it == m_pool.end())
            return nullptr;
        QWidget *cell = it.value();
        m_pool.erase(it);
        return cell;
    };
    for (int row = first; row <= last; ++row) {
        QWidget *cell = m_visible.value(row);
        // A row that kept its view is only moved. A row without one asks the provider, which may
        // refill a pooled view from dequeue or make a new one; a nullptr leaves the row empty
        // until the next layout.
        if (!cell && m_provider) {
            cell = m_provider(row, dequeue);
            if (!cell)
                continue;
            // A new view is reparented to the viewport so that it is clipped and placed with the
            // table's content.
            if (cell->parentWidget() != viewport())
                cell->setParent(viewport());
            m_visible.insert(row, cell);
        }
        if (cell) {
            // y is the row's content position less the offset, so row 1 at offset 200 sits at -50,
            // partly above the top. The width is that of the whole scroll area.
            cell->setGeometry(0, row * m_rowHeight - offset, width(), m_rowHeight);
            cell->show();
        }
    }
}
