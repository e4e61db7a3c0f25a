#pragma once

class QWidget;

// The borders of a form's inputs: plain (grey, width 1; text fields also rounded by 5) and invalid (orange,
// width 3). The state is kept in the widget's "inputBorder" property ("plain" or "invalid") as well.
namespace InputBorders
{
// Plain borders on every text field and text view placed directly in the container.
void resetTextFields(QWidget *container);
void markInvalid(QWidget *input);
void setPlain(QWidget *input);
} // namespace InputBorders
