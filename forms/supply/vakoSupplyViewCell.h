#pragma once

#include <QFrame>

class QLabel;

// A cell of the supplies grid: the material's name and its quantity; red while marked for recycling.
class vakoSupplyViewCell : public QFrame
{
    Q_OBJECT

public:
    explicit vakoSupplyViewCell(QWidget *parent = nullptr);

    QLabel *itemName() const { return m_itemName; }
    QLabel *itemQty() const { return m_itemQty; }
    bool isRecycle() const { return m_isRecycle; }
    // Also colours the cell: marked red at 0.4, unmarked black at 0.1.
    void setIsRecycle(bool isRecycle);

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_itemName = nullptr;
    QLabel *m_itemQty = nullptr;
    bool m_isRecycle = false;
};
