#pragma once

#include <QList>

struct FormCheck;
class QWidget;

// The borders of a form's inputs: plain (grey, width 1; text fields also rounded by 5) and invalid (orange,
// width 3). The state is kept in the widget's "inputBorder" property ("plain" or "invalid") as well.
namespace InputBorders
{
// Plain borders on every text field and text view placed directly in the container.
void resetTextFields(QWidget *container);
void markInvalid(QWidget *input);
void setPlain(QWidget *input);
// Shows a check: every input placed directly in the containers gets its plain border again, then the
// inputs the check names (found by object name inside the containers) are marked. Answers the marked inputs.
QList<QWidget *> showCheck(const FormCheck &check, const QList<QWidget *> &containers);
} // namespace InputBorders
