#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class ViewController;

// The popups shown over one host controller's view, innermost last. Each popup sits centred on a dimmed
// layer that covers the host's view; see ViewController::presentPopupViewController.
class PopupPresenter : public QObject
{
    Q_OBJECT

public:
    explicit PopupPresenter(ViewController *host);
    ~PopupPresenter() override;

    void present(ViewController *popup, int animationType, int dismissTag);
    void dismiss(int animationType);
    ViewController *top() const;
    int count() const { return int(m_entries.size()); }

    // Where a popup slides from (or to) for an animation type, outside the host's rectangle.
    static QPoint offscreenPosition(int animationType, bool presenting, const QRect &host, const QSize &popup);

private:
    struct Entry {
        QPointer<ViewController> controller;
        QPointer<QWidget> layer;
        int animationType = 0;
        bool owned = false;
    };
    void finish(const Entry &entry);

    ViewController *m_host;
    QList<Entry> m_entries;
};
