/*
 * Battery::instance() returns the installed battery, or else one process-wide SystemBattery.
 * SystemBattery goes through the power-supply directories in name order and takes the first one
 * whose type is Battery and whose capacity reads as a number.
 */
#include "platform/seams/Battery.h"

#include <QDir>
#include <QFile>

namespace {
Battery *g_battery = nullptr;

QString readLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Only the first line is read, trimmed; a file that cannot be opened gives an empty string.
    return QString::fromLatin1(f.readLine()).trimmed();
}
} // namespace

Battery *Battery::instance()
{
    static SystemBattery real;
    return g_battery ? g_battery : &real;
}

void Battery::setInstance(Battery *battery)
{
    g_battery = battery;
}

double SystemBattery::batteryLevel()
{
    QDir dir(m_root);
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : supplies) {
        const QString base = dir.filePath(name);
        if (readLine(base + QStringLiteral("/type")).compare(QLatin1String("Battery"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int capacity = readLine(base + QStringLiteral("/capacity")).toInt(&ok);
        if (ok && capacity >= 0)
            return qMin(capacity, 100) / 100.0;
    }
    // Reached when no directory is a battery or none has a valid capacity.
    return -1.0;
}
