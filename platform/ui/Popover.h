#pragma once

#include <QPointer>
#include <QWidget>

// Any content widget floating over a host next to a rectangle, with an arrow pointing at the rectangle.
// The popover lies on a transparent layer covering the host, but holds the whole window while it is the window's top
// layer, as on a tablet: a press anywhere beside the content (on the host, a bar, a button of the screen around it)
// dismisses it, unless background dismissal is off, and does nothing else. So whatever the popover sets is settled
// before anything beneath can act. While it is shown the keyboard stays in it (see ModalFocus).
// It places the content below the anchor, or above it, or beside it, whichever fits the host, and keeps it
// inside the host.
class Popover : public QWidget
{
    Q_OBJECT

public:
    enum class Side { Below, Above, Right, Left };

    // Takes ownership of the content; the content is shown at contentSize.
    Popover(QWidget *content, const QSize &contentSize, QWidget *host);

    // Shows the content next to the anchor (host coordinates; a point is an empty rectangle). The preferred
    // side is used when it fits, else the side with the most room.
    void presentFromRect(const QRect &anchor, Side preferred = Side::Below);
    void dismiss();

    QWidget *content() const { return m_content; }
    QSize contentSize() const { return m_contentSize; }
    // Resizes the content and places it again next to the same anchor.
    void setContentSize(const QSize &size);
    // Where the content sits on the layer (host coordinates) and the side chosen.
    QRect contentFrame() const;
    Side side() const { return m_side; }
    bool isPresented() const { return isVisible() && !m_done; }
    bool isDismissed() const { return m_done; }
    void setDismissOnBackgroundTap(bool on) { m_backgroundDismiss = on; }

    // A press reaching a window at a point (window coordinates): when a popover is the window's top layer and the
    // press lands beside its content, the popover is dismissed (unless background dismissal is off) and true is
    // returned: the press is the popover's, and must reach no widget.
    static bool takePressBeside(QWidget *window, const QPoint &at);

    // Where the content goes for an anchor in an area (the rule behind presentFromRect).
    static QRect placeContent(const QRect &area, const QRect &anchor, const QSize &size, Side preferred, Side *chosen);

Q_SIGNALS:
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_content;
    QSize m_contentSize;
    QRect m_anchor;
    Side m_side = Side::Below;
    Side m_preferred = Side::Below;
    bool m_done = false;
    bool m_backgroundDismiss = true;
};
