/*
 * Builds three popover forms on one white panel whose first layout item is a centred title label.
 * Each constructor finds that label again by its object name and adds its own content below it in
 * the same column. The list form reports taps as row indexes through choose(), which emits chosen
 * only for rows in range.
 */
#include "forms/supply/TitledListPopover.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace
{
// The panel must exist before the Popover base is built, so it is made here without a parent, and
// its title label is found again later by object name.
QWidget *panel(const QString &text)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("titledPopover"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#titledPopover { background: white; border-radius: 8px; }"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    auto *title = new QLabel(text.trimmed(), content);
    title->setObjectName(QStringLiteral("popoverTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #222; font-size: 16px; font-weight: bold;"));
    column->addWidget(title);
    return content;
}
} // namespace

// The height grows by 44 per row, with one row as the floor, and is capped at 420. For example, 3
// rows give 70+132=202, 9 rows give 466 and are capped to 420, and no rows give 114.
TitledListPopover::TitledListPopover(const QString &title, const QStringList &rows, QWidget *host)
    : Popover(panel(title), QSize(340, qMin(420, 70 + 44 * int(qMax<qsizetype>(1, rows.size())))), host),
      m_rows(rows)
{
    m_title = content()->findChild<QLabel *>(QStringLiteral("popoverTitle"));
    m_list = new QListWidget(content());
    m_list->addItems(rows);
    m_list->setStyleSheet(QStringLiteral("QListWidget { border: none; font-size: 16px; color: #222; }"
                                         "QListWidget::item { min-height: 40px; border-bottom: 1px solid #ddd; }"));
    // The cast relies on panel() having set a QVBoxLayout. Stretch 1 lets the list take the space
    // left under the title.
    static_cast<QVBoxLayout *>(content()->layout())->addWidget(m_list, 1);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
}

TitledListPopover::TitledListPopover(const QString &title, const QString &message, QWidget *host)
    : Popover(panel(title), QSize(300, 130), host)
{
    m_title = content()->findChild<QLabel *>(QStringLiteral("popoverTitle"));
    auto *column = static_cast<QVBoxLayout *>(content()->layout());
    auto *busy = new QProgressBar(content());
    // A 0..0 range makes the bar an indeterminate busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(8);
    auto *text = new QLabel(message, content());
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #444; font-size: 15px;"));
    column->addWidget(busy);
    column->addWidget(text);
}

TitledListPopover::TitledListPopover(const QString &text, QWidget *host) : Popover(panel(text), QSize(300, 80), host)
{
    m_title = content()->findChild<QLabel *>(QStringLiteral("popoverTitle"));
    m_title->setWordWrap(true);
}

QString TitledListPopover::title() const
{
    return m_title ? m_title->text() : QString();
}

void TitledListPopover::choose(int row)
{
    // The range check turns away out-of-range calls. In the two forms without rows, m_rows is
    // empty, so nothing is ever emitted.
    if (row >= 0 && row < m_rows.size())
        Q_EMIT chosen(row);
}
