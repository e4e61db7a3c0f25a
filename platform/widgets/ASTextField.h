#pragma once

#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QRect>

class QLabel;

// A text field with an icon on its left and its text inset from the edges.
class ASTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ASTextField(QWidget *parent = nullptr);

    void setupTextFieldWithIconName(const QString &iconName) { setupTextFieldWithType(0, iconName); }
    // The type is kept but changes nothing.
    void setupTextFieldWithType(qint64 type, const QString &iconName);

    // The text's rectangle inside bounds: 46 in from the left, 12 from the top, 2 from the right and
    // 12 from the bottom.
    static QRect textRectForBounds(const QRect &bounds);
    static QRect editingRectForBounds(const QRect &bounds) { return textRectForBounds(bounds); }
    static QMargins edgeInsetsForType(qint64 type);
    static QString backgroundImageNameForType(qint64 type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 _type = 0;
    QPointer<QLabel> m_icon;
};
