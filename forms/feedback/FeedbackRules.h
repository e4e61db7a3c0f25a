#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QString>
#include <QVariantMap>

#include <optional>

// The rules of the crew feedback tab, without widgets.
namespace FeedbackRules
{
// What the preset texts say about the current flight.
struct FlightContext {
    QString flightNo;   // "" when no flight is current
    QString dayKey;     // the current flight day, "yyyyMMdd"
    QVariantMap counts; // passengers by tier: "G", "S", "A" (all)
    int lastSyncSeconds = 0;
};

// The preset titles offered on the tab, in order; the tag of each is its index + 1.
QStringList presetTitles();
// The text a preset adds: its title and a line break, then for the first three titles a line about the
// current flight when there is one.
QString presetText(const QString &title, const FlightContext &context);
// Selecting appends the text; deselecting removes every copy of it, typed ones included.
QString toggled(const QString &feedback, const QString &presetText, bool select);

// "v<short version> <build>" of this build.
QString appInfo();
// Host name, model, system name and system version, as the service's user agent names them.
QString devInfo();

// The queued record (every value a text) and its key, the save's whole seconds since 1970.
QVariantMap record(int feedbackType, const QString &text, const QDateTime &savedAt, const QString &flightNo,
                   const std::optional<QGeoCoordinate> &position);
QString key(const QDateTime &savedAt);
} // namespace FeedbackRules
