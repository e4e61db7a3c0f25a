#pragma once

#include "platform/ui/Popover.h"

#include <QStringList>

class QListWidget;

// A popover holding a list of titles: choosing a row reports its index.
class ListPopover : public Popover
{
    Q_OBJECT

public:
    ListPopover(const QStringList &titles, const QSize &contentSize, QWidget *host);

    QListWidget *listView() const { return m_list; }
    QStringList titles() const { return m_titles; }
    // Chooses a row as a tap would.
    void choose(int row);

Q_SIGNALS:
    void chosen(int row);

private:
    QStringList m_titles;
    QListWidget *m_list = nullptr;
};
