#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QListWidget;

// A list of titles floating over a screen next to a point or a rectangle, with an arrow pointing at it.
// Choosing a row reports its index; a press beside the list dismisses it. The popover lies on a
// transparent layer that covers the host widget.
class ListPopover : public QWidget
{
    Q_OBJECT

public:
    ListPopover(const QStringList &titles, const QSize &contentSize, QWidget *host);

    // Shows the list below the anchor (a point is an empty rectangle), inside the host.
    void presentFromRect(const QRect &anchor);
    void dismiss();

    QListWidget *listView() const { return m_list; }
    QStringList titles() const { return m_titles; }
    // Chooses a row as a tap would.
    void choose(int row);

Q_SIGNALS:
    void chosen(int row);
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_titles;
    QSize m_contentSize;
    QPointer<QWidget> m_panel;
    QListWidget *m_list = nullptr;
    QPoint m_arrowTip;
    bool m_done = false;
};
