#pragma once

#include <QString>

// Texts counted in characters as a reader sees them (grapheme clusters), not in UTF-16 units: a character
// outside the Basic Multilingual Plane (two units, such as 𠮷) or a base character with its combining marks
// or variation selector counts as one and is never cut in half.
namespace TextCharacters
{
qsizetype count(const QString &text);
// The first n characters (the whole text when it has fewer).
QString left(const QString &text, qsizetype n);
} // namespace TextCharacters
