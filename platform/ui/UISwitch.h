#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch drawn as a rounded track with a sliding knob. valueChanged() follows every change by
// touch; setOn() from code is silent.
class UISwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit UISwitch(QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);
    // The track's colour when on, and its border colour when off.
    void setOnTintColor(const QColor &color);
    void setTintColor(const QColor &color);
    QSize sizeHint() const override { return QSize(61, 31); }

Q_SIGNALS:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onTint = QColor(76, 217, 100);
    QColor m_tint = QColor(255, 255, 255, 70);
};
