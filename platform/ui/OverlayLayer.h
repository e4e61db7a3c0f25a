#pragma once

#include <QColor>
#include <QWidget>

// A layer that covers its parent widget and follows its size: the base of the dimmed layers under alerts,
// popups, modal screens and the progress overlay. With takesTouches it swallows presses that reach it and,
// while shown, keeps the keyboard too (see ModalFocus): nothing beneath it can be used.
class OverlayLayer : public QWidget
{
    Q_OBJECT

public:
    OverlayLayer(QWidget *parent, const QColor &dim, bool takesTouches);

    void setDim(const QColor &dim);
    QColor dim() const { return m_dim; }
    void setTakesTouches(bool takesTouches);
    bool takesTouches() const { return m_takesTouches; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Called after the layer took its parent's new size.
    virtual void layoutContent() {}

private:
    QColor m_dim;
    bool m_takesTouches;
};
