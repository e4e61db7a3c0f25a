/*
 * Turns a failure-mode text such as "delay:3+fault" into one FailureMode, and gives the help text
 * listing the accepted names. parse splits the text on '+' and reads each part's name
 * (case-folded, before the first ':') and argument (after it). Each later part overwrites the
 * fields an earlier one set, so "fault+http500" ends with the Http500 envelope, while
 * "delay:3+fault" keeps both. Any bad part stops parsing at once and yields a default mode with ok
 * false, so no half-parsed mode comes back.
 */
#include "sim/server/FailureMode.h"

#include <QStringList>

FailureMode FailureMode::parse(const QString &text, bool *ok, QString *error)
{
    FailureMode mode;
    *ok = true;
    // Empty parts are skipped, so "fault++delay" parses like "fault+delay", and an empty text
    // gives the default mode with ok true.
    const QStringList parts = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        // The name is matched without case ("Fault" works) but the argument keeps its case. Only
        // the first ':' splits, so "err:a:b" has the argument "a:b".
        const QString name = (colon < 0 ? part : part.left(colon)).toLower();
        const QString arg = colon < 0 ? QString() : part.mid(colon + 1);
        // The whole mode is replaced, so "delay:3+none+fault" ends as fault alone.
        if (name == QLatin1String("none")) {
            mode = FailureMode();
        } else if (name == QLatin1String("delay")) {
            bool numOk = true;
            // A bare "delay" means 30 seconds. "delay:0" is accepted and leaves no delay, while
            // "delay:x" or "delay:-1" fails.
            mode.delaySeconds = arg.isEmpty() ? 30 : arg.toInt(&numOk);
            if (!numOk || mode.delaySeconds < 0) {
                *ok = false;
                if (error)
                    *error = QStringLiteral("bad delay: %1").arg(part);
                return FailureMode();
            }
        } else if (name == QLatin1String("http500")) {
            mode.envelope = Envelope::Http500;
        } else if (name == QLatin1String("fault")) {
            mode.envelope = Envelope::Fault;
        } else if (name == QLatin1String("fault-prefix")) {
            mode.envelope = Envelope::FaultPrefix;
        } else if (name == QLatin1String("fault12")) {
            mode.envelope = Envelope::Fault12;
        } else if (name == QLatin1String("badxml")) {
            mode.envelope = Envelope::BadXml;
        } else if (name == QLatin1String("emptybody")) {
            mode.envelope = Envelope::EmptyBody;
        } else if (name == QLatin1String("entitybomb")) {
            mode.envelope = Envelope::EntityBomb;
        } else if (name == QLatin1String("pad")) {
            bool numOk = true;
            // An empty argument fails toInt, so a bare "pad" is rejected; only 1 to 200 megabytes
            // pass.
            mode.padMegabytes = arg.toInt(&numOk);
            if (!numOk || mode.padMegabytes < 1 || mode.padMegabytes > 200) {
                *ok = false;
                if (error)
                    *error = QStringLiteral("bad pad size: %1").arg(part);
                return FailureMode();
            }
        } else if (name == QLatin1String("badjson")) {
            mode.resultOverride = QStringLiteral("{\"broken\": [1, 2");
        } else if (name == QLatin1String("err")) {
            // "err" alone gives ERR:SimulatedFailure; "err:Timeout" gives ERR:Timeout.
            mode.resultOverride = QStringLiteral("ERR:") + (arg.isEmpty() ? QStringLiteral("SimulatedFailure") : arg);
        } else if (name == QLatin1String("empty")) {
            // Empty but not null: a null override means the normal result, while this one gives an
            // empty result element.
            mode.resultOverride = QLatin1String("");
        } else if (name == QLatin1String("nodata")) {
            mode.resultOverride = QStringLiteral("[]");
        } else if (name == QLatin1String("hostbusy")) {
            mode.resultOverride = QStringLiteral("HostBusy");
        } else if (name == QLatin1String("text")) {
            // With no ':' the argument is null, which would mean no override, so it is turned into
            // an empty override that still applies.
            mode.resultOverride = arg.isNull() ? QLatin1String("") : arg;
        } else if (name == QLatin1String("latin1")) {
            // The charset parts touch only the encoding, so they combine with any envelope or
            // result part.
            mode.charset = Charset::Latin1;
        } else if (name == QLatin1String("gbk")) {
            mode.charset = Charset::Gbk;
        } else {
            *ok = false;
            if (error)
                *error = QStringLiteral("unknown failure mode: %1").arg(part);
            return FailureMode();
        }
    }
    return mode;
}

// Each name listed here matches a branch of parse, so a new mode needs an entry in both.
QString FailureMode::helpText()
{
    return QStringLiteral(
        "Failure modes (combine with '+', e.g. delay:3+fault):\n"
        "  none           normal replies\n"
        "  delay[:S]      wait S seconds (default 30) before answering (503 at once when the simulator stops)\n"
        "  http500        status 500 with a plain-text body (not XML)\n"
        "  fault          status 500 with a soap:Fault envelope\n"
        "  fault-prefix   status 500, the fault written with the prefix s: for the envelope namespace\n"
        "  fault12        status 500 with a SOAP 1.2 fault envelope\n"
        "  badxml         status 200, a truncated envelope\n"
        "  emptybody      status 200, no body at all\n"
        "  entitybomb     status 200, a document type declaring nested entities used 500 times in the result\n"
        "  pad:MB         the result text padded with blanks to MB megabytes\n"
        "  badjson        the result text is broken JSON\n"
        "  err[:TEXT]     the result text is ERR:SimulatedFailure (or ERR:TEXT)\n"
        "  empty          the result element is empty\n"
        "  nodata         the result text is []\n"
        "  hostbusy       the result text is HostBusy\n"
        "  text:TEXT      the result text is TEXT\n"
        "  latin1         the body in ISO-8859-1, Content-Type without charset\n"
        "  gbk            the body in GBK, Content-Type with charset=gbk\n");
}
