#pragma once

#include <QString>
#include <QStringList>

// The outcome of a form check: the messages of the failed rules in rule order, and the object names of the
// inputs to mark. The forms show errorMsg() in the progress overlay (one bullet per message).
struct FormCheck {
    QStringList messages;
    QStringList marked;

    bool passed() const { return messages.isEmpty(); }
    void fail(const QString &message, const QStringList &inputs = {})
    {
        messages << message;
        marked << inputs;
    }
    // The messages as a bullet list for the overlay; "" when nothing failed.
    QString errorMsg() const
    {
        return passed() ? QString(QLatin1String("")) : QStringLiteral("<ul>%1</ul>").arg(messages.join(u'\n'));
    }
};
