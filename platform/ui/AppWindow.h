#pragma once

#include <QPointer>
#include <QWidget>

class ViewController;

// The one application window: it holds the root view controller's view at the logical screen size and
// sends the root controller its appearance calls. Alerts, the progress overlay and modal screens cover
// the key window; the icon badge shows in its title.
class AppWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const;

    // The window that overlays are shown in: the last window made key, else the active window.
    void makeKeyAndVisible();
    static QWidget *keyWindow();
    static void setKeyWindow(QWidget *window);
    // The widget an overlay is placed on inside a window (the window itself).
    static QWidget *overlayHost();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTitle();

    QPointer<ViewController> m_root;
    bool m_appeared = false;
};
