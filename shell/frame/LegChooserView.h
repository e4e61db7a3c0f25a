#pragma once

#include "shell/frame/FrameBackend.h"

#include <QList>
#include <QWidget>

class AYUIButton;
class UIButton;

// The leg chooser: a dark translucent band over the main frame with one button per leg of the current
// flight (the current leg in yellow) and a close button.
class LegChooserView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCloseTag = 99;

    // width is the main frame view's width.
    LegChooserView(const QList<FrameLeg> &legs, int currentLegIndex, double width, QWidget *parent = nullptr);

    QList<AYUIButton *> legButtons() const { return m_legButtons; }
    UIButton *closeButton() const { return m_closeButton; }

    static QColor currentLegColor() { return Qt::yellow; }

Q_SIGNALS:
    void legPressed(AYUIButton *button);
    void closePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Touches on the band stay with it.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<AYUIButton *> m_legButtons;
    UIButton *m_closeButton = nullptr;
};
