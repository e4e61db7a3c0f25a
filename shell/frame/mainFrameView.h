#pragma once

#include "platform/frame/MainFrameServices.h"

#include <QAbstractAnimation>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPainter;
class QPushButton;
class UIScrollViewWithTouch;
class bottomNavView;
class topBarView;

// The main frame's root view: top bar, content area, bottom menu with the bar behind it, and the leg
// button. The bars slide off the screen and back (toggle) to give the content the whole screen.
//
// The content area does not clip what it hosts: the hosted view (the tab controller's) sits at the content
// area's place and follows its moves, but a screen may make it taller than the area, and it then covers the
// place of the bottom menu, running on beneath it. Screens read the content area's own height to give the
// hosted view its height back.
class mainFrameView : public QWidget, public FrameViewServices
{
    Q_OBJECT

public:
    static constexpr int kTopBarHeight = 50;
    // The screens that cover the menu grow the hosted view by this much.
    static constexpr int kBottomMenuHeight = 83;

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
    // The bars' slide (with the handle's fade) while it runs; tests hold it part-way through its own time.
    QAbstractAnimation *barsAnimation() const { return m_animation; }

    void setBackgroundPicture(const QPixmap &picture);
    // Draws the frame's background picture as it lies under a rectangle of the frame (transitions draw the
    // hosted screens over it).
    void drawBackground(QPainter &painter, const QRect &target, const QRect &source) const;

    // The view shown in the content area (the tab controller's): placed at the content area, as wide as
    // it and, unless a screen changes its height, as tall.
    void hostContent(QWidget *view);
    QWidget *hostedView() const { return m_hosted; }
    // How much taller than the content area a screen made the hosted view (0 when it is not).
    int hostedExtraHeight() const { return m_hostedExtra; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutBars(bool animated);
    // Puts the hosted view at the content area's place, keeping the extra height a screen gave it.
    void placeHosted();
    void restack();

    double m_yOffset = 0;
    QPixmap m_background;
    topBarView *m_topBarView;
    class bottomNavView *m_bottomNavView;
    UIScrollViewWithTouch *m_mainView;
    QPushButton *m_btnSection;
    QWidget *m_toolbar;
    QPointer<QAbstractAnimation> m_animation;
    QPointer<QWidget> m_hosted;
    int m_hostedExtra = 0;
    bool m_placing = false;
};
