#pragma once

#include <QString>
#include <QStringList>

// The one way outside text enters SQL that is composed as text: values between single quotes
// with their apostrophes doubled, so no value can end its literal early.
//   QString("where psg_id=%1").arg(Sql::quote(code))
class Sql
{
public:
    // 'text' with every ' doubled; a null text gives ''.
    static QString quote(const QString &text);
    // The text with every ' doubled, for callers that write the surrounding quotes themselves
    // (e.g. inside a LIKE pattern: "like '%" + Sql::escape(s) + "%'").
    static QString escape(const QString &text);
    // Quoted values joined with ",", for "in (...)" lists.
    static QString quoteList(const QStringList &texts);
};
