/*
 * Shows the upload list as a scroll area whose content is rebuilt whole from the section data: a
 * header with a count badge for each section that has rows, then one fixed-height row widget per
 * entry. A row shows a title with its detail, one text, or only its strip, plus a button when its
 * section has a button title. Deleting takes two stages. A row's left control or a sideways swipe
 * asks the table to bring out that row's 删除; the table puts back any other one that is out, and a
 * press elsewhere in the list puts it away. A tap on 删除 reports its section and row through
 * onCommitDelete.
 */
#include "shell/upload/UploadTableView.h"

#include "platform/ui/Images.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/UIButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/Transition.h"

namespace
{
// Width of the title and detail text in a row; a one-text row's button lands 10 pixels past it, at
// x 798.
constexpr int kTextWidth = 768;
const QColor kDarkText(0x33, 0x33, 0x33);
const QColor kDeleteRed(220, 40, 40);

QFont lightFont(int pixelSize)
{
    QFont font(QStringLiteral("HelveticaNeue-Light"));
    font.setPixelSize(pixelSize);
    return font;
}

// The count badge of a section header.
class CountBadge : public QWidget
{
public:
    // The number is fixed when the badge is built; a new count comes with the new header that
    // rebuild makes.
    CountBadge(int count, QWidget *parent) : QWidget(parent), m_text(QString::number(count)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half the 2-pixel pen so the outline is not clipped; a radius of half the height
        // rounds the ends fully.
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(QColor(80, 80, 80), 2));
        p.setBrush(QColor(67, 67, 67, 204));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Text with a hard shadow, drawn by hand: graphics effects on rows of a scrolled list leave stale
// pixels behind.
class ShadowLabel : public QLabel
{
public:
    ShadowLabel(const QString &text, const QPoint &shadowOffset, const QColor &shadow, QWidget *parent)
        : QLabel(text, parent), m_offset(shadowOffset), m_shadow(shadow)
    {
        // Presses on the text pass through to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        // Alignment and word wrap are carried over so both passes lay out the text as the label
        // would.
        const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
        p.setPen(m_shadow);
        p.drawText(rect().translated(m_offset), flags, text());
        p.setPen(Qt::white);
        p.drawText(rect(), flags, text());
    }

private:
    QPoint m_offset;
    QColor m_shadow;
};

// The round red control at a row's left in edit mode. The whole strip left of the row's content takes the tap, a
// finger wide; the bar across the circle turns upright while the row's 删除 is out.
class DeleteControl : public QAbstractButton
{
public:
    explicit DeleteControl(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("deleteControl"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

    void setTurned(bool turned)
    {
        m_turned = turned;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        constexpr qreal diameter = 24;
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(isDown() ? kDeleteRed.darker(130) : kDeleteRed);
        p.drawEllipse(centre, diameter / 2, diameter / 2);
        // 12 by 3 lies flat; when turned, 3 by 12 stands upright.
        const QSizeF bar = m_turned ? QSizeF(3, 12) : QSizeF(12, 3);
        p.fillRect(QRectF(centre - QPointF(bar.width() / 2, bar.height() / 2), bar), Qt::white);
    }

private:
    bool m_turned = false;
};

QLabel *detailView(const QString &text, const QRect &frame, QWidget *parent)
{
    auto *view = new ShadowLabel(text, QPoint(1, 1), QColor(0, 0, 0), parent);
    view->setObjectName(QStringLiteral("detail"));
    view->setProperty("tag", 2);
    // Inset 4 on the left, top and right: the frame 20,48,768x40 becomes 24,52,760x36.
    view->setGeometry(frame.adjusted(4, 4, -4, 0));
    view->setFont(lightFont(15));
    view->setWordWrap(true);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return view;
}
} // namespace

// --- row ---------------------------------------------------------------------------------------------------

UploadRowWidget::UploadRowWidget(int row, QWidget *parent) : QWidget(parent), m_row(row)
{
    setFixedHeight(UploadTableView::kRowHeight);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("rowContent"));

    auto *control = new DeleteControl(this);
    control->hide();
    // The control only asks, and the table decides; it asks for the opposite of what is shown now,
    // so each tap toggles.
    connect(control, &QAbstractButton::clicked, this, [this] { Q_EMIT deleteShownRequested(!isDeleteShown()); });
    m_deleteControl = control;

    m_deleteButton = new UIButton(this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setTitle(QStringLiteral("删除"));
    m_deleteButton->setTitleColor(Qt::white);
    m_deleteButton->setTitleFont(lightFont(17));
    m_deleteButton->setBackgroundColor(kDeleteRed);
    m_deleteButton->setCornerRadius(6);
    // x 922: the button's right edge sits 20 pixels from 1024, whatever the row's width.
    m_deleteButton->setGeometry(1024 - 20 - 82, 24, 82, 40);
    m_deleteButton->hide();

    // A swipe across the row brings out its 删除; one back puts it away. The swipe takes its press, so one
    // begun on a button neither deletes nor opens anything. More than 40 pixels sideways.
    auto *swipe = new SwipeRecognizer(this);
    swipe->setMinimumDistance(41);
    connect(swipe, &SwipeRecognizer::swiped, this,
            [this](int direction) { Q_EMIT deleteShownRequested(direction == SwipeRecognizer::Left); });
    layoutContent();
}

QRect UploadRowWidget::drawCell(const QString &title, const QString &detail)
{
    auto *label = new ShadowLabel(title, QPoint(0, 1), QColor(0, 0, 0, 200), m_content);
    label->setObjectName(QStringLiteral("title"));
    label->setProperty("tag", 1);
    label->setGeometry(20, 6, kTextWidth, 42);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = label->font();
    f.setPixelSize(17);
    label->setFont(f);
    detailView(detail, QRect(20, 48, kTextWidth, 40), m_content);
    // The returned width is the title's text advance, not the label's 768, so the row button sits
    // 10 pixels past the end of the words.
    return QRect(20, 6, QFontMetrics(f).horizontalAdvance(title), 42);
}

QRect UploadRowWidget::drawOneCell(const QString &text)
{
    detailView(text, QRect(20, 6, kTextWidth, 82), m_content);
    // One text takes the area of both lines, so its frame is the full text width.
    return QRect(20, 6, kTextWidth, 82);
}

void UploadRowWidget::setEditing(bool editing)
{
    m_editing = editing;
    layoutContent();
}

void UploadRowWidget::setDeleteShown(bool shown)
{
    // The visibility of 删除 is the state itself; isDeleteShown reads it back with isHidden, which
    // answers correctly even while the row is off screen.
    m_deleteButton->setVisible(shown);
    // m_deleteControl is only ever the DeleteControl made in the constructor.
    static_cast<DeleteControl *>(m_deleteControl)->setTurned(shown);
}

bool UploadRowWidget::isDeleteShown() const
{
    return !m_deleteButton->isHidden();
}

void UploadRowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void UploadRowWidget::layoutContent()
{
    const int indent = m_editing ? UploadTableView::kEditIndent : 0;
    // In edit mode the content moves right by kEditIndent to make room for the control; qMax keeps
    // the width from going negative on a narrow row.
    m_content->setGeometry(indent, 0, qMax(0, width() - indent), height());
    m_deleteControl->setGeometry(0, 0, UploadTableView::kEditIndent, height());
    m_deleteControl->setVisible(m_editing);
}

void UploadRowWidget::paintEvent(QPaintEvent *)
{
    // Odd rows lighter than even ones; the strip itself half transparent.
    QPainter p(this);
    p.setOpacity(0.5);
    // The row number counts within its section, so the alternation starts again in each section;
    // the opacity halves the 204 alpha once more.
    const int grey = m_row % 2 ? 67 : 42;
    p.fillRect(rect(), QColor(grey, grey, grey, 204));
}

// --- table -------------------------------------------------------------------------------------------------

UploadTableView::UploadTableView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content is sized to the viewport, so rows take its width and the list scrolls only
    // vertically.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
}

int UploadTableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections.at(section).rows.size()) : 0;
}

void UploadTableView::setSections(const QList<Section> &sections)
{
    // This only stores the data; nothing on screen changes until reloadData or reloadSections
    // rebuilds the list.
    m_sections = sections;
}

void UploadTableView::reloadData()
{
    rebuild();
}

void UploadTableView::reloadSections(const QList<int> &sections, const QList<Section> &replacement, bool fade)
{
    for (int s : sections) {
        // replacement is indexed by section number, not by position in sections: reloading section
        // 2 needs at least three entries and takes the third. Indices out of either range are
        // ignored.
        if (s >= 0 && s < m_sections.size() && s < replacement.size())
            m_sections[s] = replacement.at(s);
    }
    // Both paths end in a full rebuild; with fade on, rebuild is handed to the transition instead
    // of being called here.
    if (fade)
        Transition::animate(viewport(), Transition::Type::Fade, Transition::Subtype::FromRight, 0.25,
                            [this] { rebuild(); });
    else
        rebuild();
}

void UploadTableView::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated);
    m_editing = editing;
    for (const auto &rows : m_rows) {
        for (const auto &row : rows) {
            // A row that has already been destroyed leaves a null pointer and is skipped.
            if (row) {
                row->setEditing(editing);
                // A change of mode puts away every 删除, so nothing is left to confirm.
                row->setDeleteShown(false);
            }
        }
    }
    m_confirming = nullptr;
}

UploadRowWidget *UploadTableView::confirmingRow() const
{
    // Asks the object its class (a virtual call) before any cast: a row being destroyed answers QWidget.
    return qobject_cast<UploadRowWidget *>(m_confirming.data());
}

void UploadTableView::showDeleteConfirmation(UploadRowWidget *row, bool shown)
{
    if (!row)
        return;
    UploadRowWidget *confirming = confirmingRow();
    // Only one 删除 is out at a time: bringing one out puts back the other.
    if (shown && confirming && confirming != row)
        confirming->setDeleteShown(false);
    row->setDeleteShown(shown);
    if (shown)
        m_confirming = row;
    else if (m_confirming == row)
        m_confirming = nullptr;
}

bool UploadTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere in the list puts back the 删除 that is out, except on that 删除 and on its row's control, whose
    // tap puts it back itself. A double click is a press here: it is how a quick second tap arrives.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        UploadRowWidget *confirming = confirmingRow();
        // A press on the confirming row's own 删除 or control is left to that button's click, which
        // either commits the delete or puts it away.
        if (confirming && watched != confirming->deleteButton() && watched != confirming->deleteControl())
            showDeleteConfirmation(confirming, false);
    }
    // This filter's own handling never eats the press; the base class decides the rest.
    return QScrollArea::eventFilter(watched, event);
}

void UploadTableView::watchPresses(QWidget *widget)
{
    // Only widgets passed here feed the filter; rebuild removes the filter from them before their
    // content is deleted.
    widget->installEventFilter(this);
}

UploadRowWidget *UploadTableView::rowWidget(int section, int row) const
{
    // nullptr for any index out of range, and for a row already gone, whose pointer has been
    // cleared.
    if (section < 0 || section >= m_rows.size() || row < 0 || row >= m_rows.at(section).size())
        return nullptr;
    return m_rows.at(section).at(row);
}

UIButton *UploadTableView::rowButton(int section, int row) const
{
    UploadRowWidget *w = rowWidget(section, row);
    return w ? w->rowButton() : nullptr;
}

UIButton *UploadTableView::deleteButton(int section, int row) const
{
    UploadRowWidget *w = rowWidget(section, row);
    return w ? w->deleteButton() : nullptr;
}

QAbstractButton *UploadTableView::deleteControl(int section, int row) const
{
    UploadRowWidget *w = rowWidget(section, row);
    return w ? w->deleteControl() : nullptr;
}

QWidget *UploadTableView::sectionHeader(int section) const
{
    // nullptr also for a section without rows, which has no header.
    return section >= 0 && section < m_headers.size() ? m_headers.at(section).data() : nullptr;
}

QWidget *UploadTableView::makeHeader(const Section &section, QWidget *parent) const
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setFixedHeight(kHeaderHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#sectionHeader { background: rgba(16, 16, 16, 204); }"));
    auto *title = new ShadowLabel(section.title, QPoint(0, -1), QColor(0, 0, 0, 200), header);
    title->setObjectName(QStringLiteral("sectionTitle"));
    const QFont font = lightFont(22);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The title label is exactly as wide as its text; the badge starts 10 pixels past its end, at
    // width + 30.
    const int width = QFontMetrics(font).horizontalAdvance(section.title);
    title->setGeometry(20, 3, width, 41);
    auto *badge = new CountBadge(int(section.rows.size()), header);
    badge->setObjectName(QStringLiteral("countBadge"));
    const int badgeHeight = 26;
    // Centred vertically: half of the space the header's height leaves around the 26-pixel badge,
    // rounded.
    badge->setGeometry(width + 30, qRound((kHeaderHeight - badgeHeight) / 2.0), 50, badgeHeight);
    return header;
}

UploadRowWidget *UploadTableView::makeRow(int section, int row, QWidget *parent)
{
    const Section &s = m_sections.at(section);
    const UploadRow &data = s.rows.at(row);
    auto *cell = new UploadRowWidget(row, parent);
    cell->setObjectName(QStringLiteral("row_%1_%2").arg(section).arg(row));
    // Kept for rows that draw only the strip: zero width at x 20, so their button lands at x 30.
    QRect titleFrame(20, 6, 0, 42);
    // singleText wins when both it and stripOnly are set.
    if (data.singleText)
        titleFrame = cell->drawOneCell(data.detail);
    else if (!data.stripOnly)
        titleFrame = cell->drawCell(data.title, data.detail);

    if (!s.buttonTitle.isEmpty()) {
        auto *button = new UIButton(cell->contentView());
        button->setObjectName(QStringLiteral("rowButton"));
        button->setTitle(s.buttonTitle);
        button->setTitleColor(kDarkText);
        button->setTitleFont(lightFont(15));
        button->setBackgroundColor(QColor(255, 165, 0));
        button->setBackgroundImage(Images::imageWithColor(QColor(67, 67, 67, 204)), UIButton::Highlighted);
        button->setCornerRadius(10);
        // Placed 10 pixels past the title's end: a title 100 pixels wide puts the button at x 130.
        button->setGeometry(titleFrame.x() + titleFrame.width() + 10, 16, 50, 22);
        // The handler receives only the button, and the tag built from section and row travels
        // with it.
        button->setTag(UploadRowText::buttonTag(section, row));
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (onRowButton)
                onRowButton(button);
        });
        cell->setRowButton(button);
        // Watched so that a press on it puts back any 删除 that is out.
        watchPresses(button);
    }

    cell->setEditing(m_editing);
    connect(cell, &UploadRowWidget::deleteShownRequested, this,
            [this, cell](bool shown) { showDeleteConfirmation(cell, shown); });
    // Section and row are captured at build time and match the data as of the last rebuild.
    connect(cell->deleteButton(), &QAbstractButton::clicked, this, [this, section, row] {
        if (onCommitDelete)
            onCommitDelete(section, row);
    });
    // Watched so the filter can tell presses on this row's 删除 and control from presses elsewhere.
    watchPresses(cell->deleteButton());
    watchPresses(cell->deleteControl());
    return cell;
}

void UploadTableView::rebuild()
{
    // Every reload builds a new content widget; none of the old rows is reused.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tableContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_headers.clear();
    m_rows.clear();
    for (int s = 0; s < m_sections.size(); ++s) {
        QWidget *header = nullptr;
        // A section without rows gets no header, but a null entry still goes in so m_headers stays
        // indexed by section.
        if (!m_sections.at(s).rows.isEmpty()) {
            header = makeHeader(m_sections.at(s), content);
            layout->addWidget(header);
        }
        m_headers.append(header);
        QList<QPointer<UploadRowWidget>> rows;
        for (int r = 0; r < m_sections.at(s).rows.size(); ++r) {
            UploadRowWidget *row = makeRow(s, r, content);
            layout->addWidget(row);
            rows.append(row);
        }
        m_rows.append(rows);
    }
    // The stretch keeps the rows at the top when they do not fill the height.
    layout->addStretch(1);
    // Read before the content is replaced and set again at the end, so a reload keeps the list
    // near where it was.
    const int scroll = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    // The old rows go, and with them any 删除 that was out: forgotten first, so that nothing reads a row while it is
    // being destroyed, and the old content's widgets no longer come to the list's filter as they go.
    m_confirming = nullptr;
    if (QWidget *old = widget()) {
        old->removeEventFilter(this);
        for (QWidget *child : old->findChildren<QWidget *>())
            child->removeEventFilter(this);
    }
    setWidget(content); // deletes the old content
    // Presses on the rows and headers, which take none, come up to the content.
    watchPresses(content);
    // The scroll area fills its content by default; the list lets the frame's picture show through.
    content->setAutoFillBackground(false);
    m_content = content;
    m_layout = layout;
    verticalScrollBar()->setValue(scroll);
}
