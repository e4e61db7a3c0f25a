#pragma once

#include "platform/frame/MainFrameServices.h"
#include "platform/ui/PressMark.h"
#include "shell/frame/BottomMenuItem.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

class QLabel;
class UIButton;

// The bottom menu: six buttons showing one of four menu groups, with a "NEW" badge on "系统设置" while a
// newer application version is offered.
class bottomNavView : public QWidget, public BottomMenuServices
{
    Q_OBJECT

public:
    static constexpr int kBadgeTag = 54321;

    explicit bottomNavView(QWidget *parent = nullptr);

    void changeMenu(int group) override;
    int currentMenuId() const override { return m_currentMenuId; }

    QWidget *bgOverlayView() const { return m_bgOverlayView; }
    QLabel *slideNob() const { return m_slideNob; }
    // How strongly the handle shows, 0 to 1; the frame fades it with the bars' slide.
    double handleOpacity() const;
    void setHandleOpacity(double opacity);
    // The i-th menu button, left to right.
    UIButton *menuButton(int position) const;
    // The "NEW" badge of a button, or nullptr when it has none.
    static QWidget *badgeOf(const QWidget *button);
    const QList<QList<BottomMenuItem>> &menuGroup() const { return m_menuGroup; }

Q_SIGNALS:
    // A menu button was pressed; its tag names the view.
    void menuButtonClicked(UIButton *button);
    // The handle (shown while the bars are hidden) was tapped.
    void handleTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QList<BottomMenuItem>> m_menuGroup;
    QList<QImage> m_imageResource;
    int m_currentMenuId = -1;
    QWidget *m_bgOverlayView;
    QLabel *m_slideNob;
    QList<UIButton *> m_buttons;
    // Where a press on the handle's strip began.
    std::optional<QPointF> m_handlePress;
    PressMark m_handleTouch;
};
