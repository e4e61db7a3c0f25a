#pragma once

#include "platform/frame/MainFrameServices.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QAbstractAnimation;
class QPushButton;
class UIScrollViewWithTouch;
class bottomNavView;
class topBarView;

// The main frame's root view: top bar, content area, bottom menu with the bar behind it, and the leg
// button. The bars slide off the screen and back (toggle) to give the content the whole screen.
class mainFrameView : public QWidget, public FrameViewServices
{
    Q_OBJECT

public:
    static constexpr int kTopBarHeight = 50;
    static constexpr int kBottomMenuHeight = 100;

    explicit mainFrameView(QWidget *parent = nullptr);

    topBarView *topBar() const { return m_topBarView; }
    class bottomNavView *bottomMenu() const { return m_bottomNavView; }
    BottomMenuServices *bottomNavView() const override;
    QWidget *mainView() const override;
    UIScrollViewWithTouch *contentArea() const { return m_mainView; }
    QAbstractButton *btnSection() const override;
    QPushButton *sectionButton() const { return m_btnSection; }
    QWidget *toolbar() const { return m_toolbar; }

    // 0 at start, > 0 while the bars are hidden, < 0 once they are shown again.
    double yOffset() const { return m_yOffset; }
    bool barsHidden() const { return m_yOffset > 0; }
    void toggle() override;
    void slideDown() override;
    void slideUp() override;

    void setBackgroundPicture(const QPixmap &picture);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutBars(bool animated);

    double m_yOffset = 0;
    QPixmap m_background;
    topBarView *m_topBarView;
    class bottomNavView *m_bottomNavView;
    UIScrollViewWithTouch *m_mainView;
    QPushButton *m_btnSection;
    QWidget *m_toolbar;
    QPointer<QAbstractAnimation> m_animation;
};
