#pragma once

#include <QColor>
#include <QWidget>

// A translucent panel: black at 45 % with corners rounded by 5, or only the chosen corners rounded
// (setCornerType) over its background colour.
class UIOverlay : public QWidget
{
    Q_OBJECT

public:
    // The corner flags of setCornerType.
    enum Corner : uint { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    explicit UIOverlay(QWidget *parent = nullptr);

    void setNeedsDisplay() { update(); }
    void setCornerType(uint corners);
    uint cornerType() const { return m_corners; }
    bool hasMask() const { return m_masked; }
    void setBackgroundColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_masked = false;
    uint m_corners = 0;
    QColor m_background = QColor(0, 0, 0, 0);
};
