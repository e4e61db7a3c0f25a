/*
 * Walks raw JSON text by position instead of parsing it into a QJsonObject, so the member order of
 * the source text survives. valueEnd finds one past the end of any value: it skips strings with
 * their escapes, counts bracket depth for containers and scans scalars up to a delimiter. parts
 * uses it to split the top level of one container into key and value slices, which elements and
 * members expose, and compact uses it to copy strings verbatim while dropping blanks elsewhere. On
 * truncated text these functions stop at the end of the text instead of failing.
 */
#include "sim/data/SimJsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipBlanks(const QByteArray &t, qsizetype i)
{
    while (i < t.size() && isBlank(t.at(i)))
        ++i;
    return i;
}

// The end (one past) of the value that starts at i.
qsizetype valueEnd(const QByteArray &t, qsizetype i)
{
    if (i >= t.size())
        return i;
    if (t.at(i) == '"') {
        for (++i; i < t.size(); ++i) {
            // A backslash skips the next character, so an escaped quote such as the one in "a\"b"
            // does not end the string.
            if (t.at(i) == '\\')
                ++i;
            else if (t.at(i) == '"')
                return i + 1;
        }
        return i;
    }
    if (t.at(i) == '{' || t.at(i) == '[') {
        // Braces and brackets share one depth counter without being matched to each other. For
        // "[{},1]" the depth goes 1, 2, 1, 0, and the value ends at 6.
        int depth = 0;
        for (; i < t.size(); ++i) {
            const char c = t.at(i);
            if (c == '"') {
                // Strings are skipped whole so that brackets inside them are not counted; the -1
                // makes up for the loop's ++i.
                i = valueEnd(t, i) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return i + 1;
            }
        }
        return i;
    }
    // Numbers, true, false and null end at a blank, a comma or a closing bracket.
    while (i < t.size() && !isBlank(t.at(i)) && t.at(i) != ',' && t.at(i) != '}' && t.at(i) != ']')
        ++i;
    return i;
}

// The values (and for objects the keys) inside a container's text.
QList<QPair<QByteArray, QByteArray>> parts(const QByteArray &text, char open, bool keyed)
{
    QList<QPair<QByteArray, QByteArray>> out;
    qsizetype i = skipBlanks(text, 0);
    // A container that does not open with the expected character gives an empty list; this is how
    // elements returns nothing for an object or a scalar.
    if (i >= text.size() || text.at(i) != open)
        return out;
    i = skipBlanks(text, i + 1);
    while (i < text.size() && text.at(i) != '}' && text.at(i) != ']') {
        QByteArray key;
        if (keyed) {
            // The key is kept as raw quoted text, quotes and escapes included, and is decoded
            // later by members.
            const qsizetype keyEnd = valueEnd(text, i);
            key = text.mid(i, keyEnd - i);
            i = skipBlanks(text, keyEnd);
            // The character after the key is taken to be the colon and is skipped without checking
            // it.
            i = skipBlanks(text, i + 1); // the colon
        }
        const qsizetype end = valueEnd(text, i);
        out.append({key, text.mid(i, end - i)});
        i = skipBlanks(text, end);
        if (i < text.size() && text.at(i) == ',')
            i = skipBlanks(text, i + 1);
    }
    return out;
}

} // namespace

QByteArray SimJsonText::compact(const QByteArray &json)
{
    QByteArray out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        if (json.at(i) == '"') {
            const qsizetype end = valueEnd(json, i);
            out += json.mid(i, end - i);
            i = end - 1;
        } else if (!isBlank(json.at(i))) {
            out += json.at(i);
        }
    }
    return out;
}

QList<QByteArray> SimJsonText::elements(const QByteArray &array)
{
    QList<QByteArray> out;
    for (const auto &p : parts(array, '[', false))
        out.append(p.second);
    return out;
}

QList<QPair<QString, QByteArray>> SimJsonText::members(const QByteArray &object)
{
    QList<QPair<QString, QByteArray>> out;
    for (const auto &p : parts(object, '{', true)) {
        const QJsonDocument key = QJsonDocument::fromJson("[" + p.first + "]");
        out.append({key.array().at(0).toString(), p.second});
    }
    return out;
}
