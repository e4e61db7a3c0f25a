#pragma once

#include <QString>

// What the simulator does to one operation's reply; parsed from texts such as "delay:3+fault".
struct FailureMode {
    enum class Envelope { Normal, Http500, Fault, FaultPrefix, Fault12, BadXml, EmptyBody, EntityBomb };
    enum class Charset { Utf8, Latin1, Gbk };

    int delaySeconds = 0;
    QString resultOverride; // null = the normal result
    Envelope envelope = Envelope::Normal;
    Charset charset = Charset::Utf8;
    int padMegabytes = 0; // the result text padded with blanks to this size

    bool isNone() const
    {
        return delaySeconds == 0 && resultOverride.isNull() && envelope == Envelope::Normal &&
               charset == Charset::Utf8 && padMegabytes == 0;
    }

    // nullopt-like: ok is false for an unknown mode name (error names it).
    static FailureMode parse(const QString &text, bool *ok, QString *error = nullptr);
    static QString helpText();
};
