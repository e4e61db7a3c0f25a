#pragma once

#include <optional>

class QWidget;

// Portrait or landscape as the screens see it: a window taller than wide is portrait. Tests set the answer.
namespace InterfaceOrientation
{
// The window of the widget (or the primary screen when there is none) decides, unless an answer is set.
bool isPortrait(const QWidget *widget = nullptr);
// Sets the answer (nullopt goes back to measuring the window).
void setPortraitOverride(std::optional<bool> portrait);
} // namespace InterfaceOrientation
