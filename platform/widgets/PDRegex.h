#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Regular-expression helpers on strings. Patterns search the whole string with no anchoring of their own;
// matching is case-sensitive and "." stops at line breaks unless the flags say otherwise; \d, \w and \s
// match in every script (a full-width digit, a Chinese character, an ideographic space). A pattern that
// does not compile is logged and gives a null string, no list or false.
class PDRegex
{
public:
    // Every match replaced by the template ("$1" for a group, "\$" for a dollar sign).
    static QString stringByReplacingRegexPattern(const QString &string, const QString &pattern,
                                                 const QString &replacement, bool caseInsensitive = false,
                                                 bool treatAsOneLine = false);
    // For each match in order, the texts of groups 1, 2, ... (a group that took no part gives "").
    static std::optional<QStringList> stringsByExtractingGroupsUsingRegexPattern(const QString &string,
                                                                                 const QString &pattern,
                                                                                 bool caseInsensitive = false,
                                                                                 bool treatAsOneLine = false);
    // Whether the pattern matches anywhere in the string.
    static bool matchesPatternRegexPattern(const QString &string, const QString &pattern,
                                           bool caseInsensitive = false, bool treatAsOneLine = false);
};
