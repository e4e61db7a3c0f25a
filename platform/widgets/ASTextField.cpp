/*
 * A QLineEdit with an icon label pinned at its left edge. setupTextFieldWithType creates the label
 * once and turns textRectForBounds' insets into the line edit's text margins. resizeEvent keeps
 * the icon square, 3 pixels in from the field's edges.
 */
#include "platform/widgets/ASTextField.h"

#include "platform/ui/Images.h"

#include <QLabel>

ASTextField::ASTextField(QWidget *parent) : QLineEdit(parent) {}

void ASTextField::setupTextFieldWithType(qint64 type, const QString &iconName)
{
    Q_UNUSED(type);
    setStyleSheet(QStringLiteral("QLineEdit { background: rgba(242, 242, 242, 230); border: none; }"));
    if (!m_icon)
        m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setPixmap(Images::pixmapNamed(iconName));
    // The icon is a square of the height less 6; a field 40 high gets a 34 by 34 icon at (3, 3).
    m_icon->setGeometry(3, 3, height() - 6, height() - 6);
    m_icon->show();
    const QRect text = textRectForBounds(rect());
    // The margins come from the size at this call; resizeEvent moves only the icon. For a 200 by
    // 40 field the text rect is (46, 12) and 152 by 16, which gives margins 46, 12, 2 and 12.
    setTextMargins(text.left(), text.top(), width() - text.right() - 1, height() - text.bottom() - 1);
    update();
}

QRect ASTextField::textRectForBounds(const QRect &bounds)
{
    return QRect(bounds.x() + 46, bounds.y() + 12, bounds.width() - 48, bounds.height() - 24);
}

QMargins ASTextField::edgeInsetsForType(qint64 type)
{
    if (type == 1)
        return QMargins(13, 13, 13, 13);
    return QMargins(15, 10, 15, 10);
}

QString ASTextField::backgroundImageNameForType(qint64 type)
{
    return type == 1 ? QStringLiteral("round_textfield") : QStringLiteral("text_field");
}

void ASTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (m_icon)
        m_icon->setGeometry(3, 3, height() - 6, height() - 6);
}
