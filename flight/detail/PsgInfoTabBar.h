#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

// A row of tab items, each an icon over its title, one of them selected. A touch on an item selects it
// and reports it; setSelectedIndex() moves the selection without reporting.
class PsgInfoTabBar : public QWidget
{
    Q_OBJECT

public:
    struct Item {
        QString title;
        QImage icon;
    };

    explicit PsgInfoTabBar(const QList<Item> &items, QWidget *parent = nullptr);

    int count() const { return int(m_items.size()); }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The rectangle of an item in the bar's coordinates.
    QRect itemRect(int index) const;
    // The item under a point, -1 for none.
    int itemAt(const QPoint &pos) const;

Q_SIGNALS:
    // The crew touched an item (also the one already selected).
    void didSelectItem(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<Item> m_items;
    int m_selected = 0;
    int m_pressed = -1;
};
