/*
 * Builds the popover's content as a styled list of the given titles and turns a click on a row
 * into choose(). choose() reports the row's index through chosen, unless the popover has been
 * dismissed or the row is out of range.
 */
#include "platform/ui/ListPopover.h"

#include <QListWidget>

namespace
{
QListWidget *makeList(const QStringList &titles)
{
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("listPopoverRows"));
    list->setStyleSheet(QStringLiteral("QListWidget { border: none; font-size: 16px; color: black; background: white; }"
                                       "QListWidget::item { padding: 10px 8px; border-bottom: 1px solid #ddd; }"
                                       "QListWidget::item:selected { background: #cfe3ff; color: black; }"));
    list->addItems(titles);
    return list;
}
} // namespace

ListPopover::ListPopover(const QStringList &titles, const QSize &contentSize, QWidget *host)
    : Popover(makeList(titles), contentSize, host), m_titles(titles)
{
    // The list made by makeList is the content handed to the Popover base, so this cast finds it
    // again. m_list must be set here, before any click, because the lambda reads it.
    m_list = qobject_cast<QListWidget *>(content());
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
}

void ListPopover::choose(int row)
{
    if (isDismissed())
        return;
    // Rows outside the titles, such as a negative one, report nothing.
    if (row >= 0 && row < m_titles.size())
        Q_EMIT chosen(row);
}
