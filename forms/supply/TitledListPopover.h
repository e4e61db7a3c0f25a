#pragma once

#include "platform/ui/Popover.h"

#include <QStringList>

class QLabel;
class QListWidget;

// A popover with a title above a list of rows (the sheet list, the recycle states), a title and a message
// with a busy indicator (while the states are asked for), or a text alone (why no state can be asked for).
class TitledListPopover : public Popover
{
    Q_OBJECT

public:
    TitledListPopover(const QString &title, const QStringList &rows, QWidget *host);
    // The waiting form: title, message and a busy indicator.
    TitledListPopover(const QString &title, const QString &message, QWidget *host);
    // A text alone: nothing to choose, nothing to wait for.
    TitledListPopover(const QString &text, QWidget *host);

    QString title() const;
    QStringList rows() const { return m_rows; }
    QListWidget *listView() const { return m_list; }
    // Chooses a row as a tap would.
    void choose(int row);

Q_SIGNALS:
    void chosen(int row);

private:
    QStringList m_rows;
    QLabel *m_title = nullptr;
    QListWidget *m_list = nullptr;
};
