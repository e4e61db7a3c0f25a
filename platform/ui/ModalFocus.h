#pragma once

class QWidget;

// Keeps the keyboard inside the modal layers of a window (alerts, modal screens, popups, popovers, a progress
// overlay that blocks touches). While such a layer is shown, focus sits inside it and Tab cycles among its
// controls, and no key press reaches a widget of the same window outside it; when the layer goes, the widget
// that had focus before gets it back. Layers shown later lie over earlier ones.
class ModalFocus
{
public:
    // Makes the layer modal while it is shown, or releases it (a layer being hidden or deleted releases itself).
    static void setModal(QWidget *layer, bool modal);
    static bool isModal(const QWidget *layer);

    // The modal layer that has the keyboard in the window, if any.
    static QWidget *topLayer(const QWidget *window);

    // A layer's focusNextPrevChild calls this first: while the layer is the window's top modal layer, Tab moves
    // among the layer's own controls only and true is returned; otherwise false, and the usual chain applies.
    static bool focusNextPrevChild(QWidget *layer, bool next);
};
