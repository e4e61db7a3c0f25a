#pragma once

#include "platform/ui/PressMark.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class NavigationController;
class TabBarController;
class PopupPresenter;

// Base of every screen: a controller that owns one lazily built view. The view is made by loadView()
// (a plain widget of the logical screen size unless overridden) and set up in viewDidLoad(); layouts are
// built in code for a 1024 x 768 screen. Containers (navigation and tab controllers, the window, modal and
// popup presentation) send the appearance calls.
class ViewController : public QObject
{
    Q_OBJECT

public:
    enum class ModalPresentationStyle { FullScreen, FormSheet };
    enum class ModalTransitionStyle { CoverVertical, CrossDissolve, FlipHorizontal };

    // The interface name ("Home_iPad") names the layout the screen builds; it is kept for the screen's use.
    explicit ViewController(const QString &nibName = QString(), QObject *parent = nullptr);
    ~ViewController() override;

    QString nibName() const { return m_nibName; }
    static QSize logicalSize() { return QSize(1024, 768); }

    // The view, loaded on first use (loadView() then viewDidLoad()).
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // Installs a view made elsewhere; viewDidLoad() is not called for it.
    void setView(QWidget *view);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // After the view changed size (and once after loading).
    virtual void viewDidLayoutSubviews() {}

    // Mouse presses, drags and releases on the view and on child widgets that leave them unhandled,
    // in the view's coordinates. Moves and the release come only for a press that reached the view: a press a
    // control took is no touch of the view's, wherever it ends.
    virtual void touchesBegan(const QList<QPointF> &touches) { Q_UNUSED(touches); }
    virtual void touchesMoved(const QList<QPointF> &touches) { Q_UNUSED(touches); }
    virtual void touchesEnded(const QList<QPointF> &touches) { Q_UNUSED(touches); }
    virtual void touchesCancelled(const QList<QPointF> &touches) { Q_UNUSED(touches); }

    // Appearance calls as containers send them (will... now, did... when the transition has ended).
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isVisibleOnScreen() const { return m_appearance == Appeared || m_appearance == Appearing; }

    ViewController *parentViewController() const { return m_parent; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Modal presentation over this controller's window. A form sheet is centred at its preferred size over a
    // dimmed background; full screen covers the window.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    // The size of a form sheet; 540 x 620 unless set.
    QSize preferredContentSize() const { return m_preferredSize; }
    void setPreferredContentSize(const QSize &size) { m_preferredSize = size; }

    // The modal popup presenter: the popup's view centred over this controller's view on a dimmed
    // background. Animation type 0 fades, 1-8 slide in from the bottom (1, 2), top (3, 4), left (5, 6) or
    // right (7, 8); dismissing slides out to the top (1, 3), bottom (2, 4), left (5, 7) or right (6, 8).
    // With dismissTag 0 a tap on the background beside the popup dismisses it (fading).
    void presentPopupViewController(ViewController *popup, int animationType, int dismissTag = 0);
    void dismissPopupViewControllerWithanimationType(int animationType);
    ViewController *popupViewController() const;

Q_SIGNALS:
    void viewLoaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Container bookkeeping: a child's parent controller (not its QObject parent).
    void setParentViewController(ViewController *parent) { m_parent = parent; }
    friend class NavigationController;
    friend class TabBarController;

private:
    enum Appearance { Disappeared, Appearing, Appeared, Disappearing };
    void watchView(QWidget *view);

    QString m_nibName;
    QString m_title;
    QPointer<QWidget> m_view;
    QPointer<ViewController> m_parent;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<QWidget> m_modalOverlay;
    PopupPresenter *m_popups = nullptr;
    Appearance m_appearance = Disappeared;
    bool m_appearanceAnimated = false;
    bool m_loading = false;
    PressMark m_touch;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    QSize m_preferredSize = QSize(540, 620);
};
