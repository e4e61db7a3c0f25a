/*
 * Sets input borders through each widget's own style sheet and records the state in a dynamic
 * property. showCheck first resets the direct text inputs of each container to plain, then marks
 * the inputs a FormCheck names.
 */
#include "forms/common/InputBorders.h"

#include "forms/common/FormCheck.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace
{
const char kProperty[] = "inputBorder";

// Builds a one-rule sheet whose selector is QLineEdit for line edits, otherwise the widget's class
// name. Only line edits get radius 5. For example, markInvalid on a line edit yields "QLineEdit {
// border: 3px solid orange; border-radius: 5px; ... }".
QString styleFor(const QWidget *input, const char *colour, int width)
{
    const bool field = qobject_cast<const QLineEdit *>(input) != nullptr;
    const QString type = field ? QStringLiteral("QLineEdit") : QString::fromLatin1(input->metaObject()->className());
    return QStringLiteral("%1 { border: %2px solid %3; border-radius: %4px; background: white; color: black; }")
        .arg(type)
        .arg(width)
        .arg(QLatin1String(colour))
        .arg(field ? 5 : 0);
}

bool isTextInput(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}
} // namespace

namespace InputBorders
{

void setPlain(QWidget *input)
{
    if (!input)
        return;
    input->setProperty(kProperty, QStringLiteral("plain"));
    input->setStyleSheet(styleFor(input, "grey", 1));
}

void markInvalid(QWidget *input)
{
    if (!input)
        return;
    input->setProperty(kProperty, QStringLiteral("invalid"));
    input->setStyleSheet(styleFor(input, "orange", 3));
}

void resetTextFields(QWidget *container)
{
    if (!container)
        return;
    // Only direct children are reset; text inputs nested in inner widgets keep their current
    // border.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (isTextInput(child))
            setPlain(child);
    }
}

QList<QWidget *> showCheck(const FormCheck &check, const QList<QWidget *> &containers)
{
    QList<QWidget *> marked;
    // Each name resolves to the first widget of that name in the first container holding it,
    // searched recursively. Names found nowhere are skipped, and a name listed twice is appended
    // twice.
    for (const QString &name : check.marked) {
        for (QWidget *container : containers) {
            if (QWidget *w = container ? container->findChild<QWidget *>(name) : nullptr) {
                marked.append(w);
                break;
            }
        }
    }
    // Resetting before marking returns inputs marked by an earlier check to plain, while this
    // check's inputs end orange. A marked input deeper than a direct child is not reset here.
    for (QWidget *container : containers)
        resetTextFields(container);
    for (QWidget *w : std::as_const(marked))
        markInvalid(w);
    return marked;
}

} // namespace InputBorders
