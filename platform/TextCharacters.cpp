/*
 * Counts and cuts texts by grapheme clusters, stepping a QTextBoundaryFinder forward from the
 * start, where each boundary reached marks the end of one more character.
 */
#include "platform/TextCharacters.h"

#include <QTextBoundaryFinder>

namespace TextCharacters
{

qsizetype count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

QString left(const QString &text, qsizetype n)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A non-positive result means the text ended before n characters, so the whole text is
        // kept. An n of zero or less returns an empty text.
        if (next <= 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace TextCharacters
