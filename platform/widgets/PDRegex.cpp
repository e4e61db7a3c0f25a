/*
 * Compiles each pattern on every call, with Unicode character classes and the case and dot-all
 * flags, and rejects an invalid pattern after logging it. It then walks the global matches to
 * replace, to collect groups or to test for a match. For replacement, the text between matches is
 * copied and the template is expanded for each match by expand. expand reads $n group references
 * and backslash escapes itself.
 */
#include "platform/widgets/PDRegex.h"

#include "platform/Logging.h"

#include <QRegularExpression>

namespace {
std::optional<QRegularExpression> compile(const QString &pattern, bool caseInsensitive, bool treatAsOneLine)
{
    // Character classes cover every script, as the platform's expressions do: \d takes any decimal digit,
    // \w any letter or digit, \s any space.
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (treatAsOneLine)
        options |= QRegularExpression::DotMatchesEverythingOption;
    QRegularExpression re(pattern, options);
    if (!re.isValid()) {
        qCWarning(lcPlatform).noquote() << QStringLiteral("Error creating Regex: %1").arg(re.errorString());
        return std::nullopt;
    }
    return re;
}

// Expands a replacement template: "$n" is group n, a backslash takes the next character literally.
QString expand(const QString &tmpl, const QRegularExpressionMatch &m)
{
    QString out;
    for (qsizetype i = 0; i < tmpl.size(); ++i) {
        const QChar c = tmpl.at(i);
        // A trailing backslash has no character after it, so it falls through and is copied as it
        // stands.
        if (c == QLatin1Char('\\') && i + 1 < tmpl.size()) {
            out += tmpl.at(++i);
        } else if (c == QLatin1Char('$') && i + 1 < tmpl.size() && tmpl.at(i + 1).isDigit()) {
            // Further digits belong to the number while it still names a group of the pattern.
            const int groups = m.regularExpression().captureCount();
            // With 12 groups, "$12" reads group 12. With 3 groups, "$12" reads group 1 followed by
            // a literal 2. "$0" is the whole match, and a first digit above the group count gives
            // an empty string.
            int group = tmpl.at(i + 1).digitValue();
            qsizetype j = i + 2;
            while (j < tmpl.size() && tmpl.at(j).isDigit() && group * 10 + tmpl.at(j).digitValue() <= groups) {
                group = group * 10 + tmpl.at(j).digitValue();
                ++j;
            }
            out += m.captured(group);
            // i is left on the last digit consumed, and the loop's ++i moves past it.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

QString PDRegex::stringByReplacingRegexPattern(const QString &string, const QString &pattern,
                                               const QString &replacement, bool caseInsensitive,
                                               bool treatAsOneLine)
{
    const auto re = compile(pattern, caseInsensitive, treatAsOneLine);
    // An invalid pattern gives a null QString, whereas a string with no match comes back
    // unchanged.
    if (!re)
        return QString();
    QString out;
    // last is the end of the previous match; the text from there to the next match's start is
    // copied unchanged.
    qsizetype last = 0;
    auto it = re->globalMatch(string);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += string.mid(last, m.capturedStart() - last);
        out += expand(replacement, m);
        // An empty match still inserts the expanded template at its position.
        last = m.capturedEnd();
    }
    out += string.mid(last);
    return out;
}

std::optional<QStringList> PDRegex::stringsByExtractingGroupsUsingRegexPattern(const QString &string,
                                                                               const QString &pattern,
                                                                               bool caseInsensitive,
                                                                               bool treatAsOneLine)
{
    const auto re = compile(pattern, caseInsensitive, treatAsOneLine);
    if (!re)
        return std::nullopt;
    QStringList groups;
    auto it = re->globalMatch(string);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Every group of the pattern is listed for every match, so "(\d)-(\d)?" on "1-2 3-" gives
        // "1", "2", "3", "". A pattern without groups gives an empty list even when it matches.
        for (int g = 1; g <= re->captureCount(); ++g)
            groups.append(m.captured(g).isNull() ? QString(QLatin1String("")) : m.captured(g));
    }
    return groups;
}

bool PDRegex::matchesPatternRegexPattern(const QString &string, const QString &pattern, bool caseInsensitive,
                                         bool treatAsOneLine)
{
    const auto re = compile(pattern, caseInsensitive, treatAsOneLine);
    // An invalid pattern and a string with no match both give false; the two cases are not told
    // apart.
    return re && re->match(string).hasMatch();
}
