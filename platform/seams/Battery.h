#pragma once

#include <QString>

// The device battery: a level from 0.0 to 1.0, or -1.0 when it is unknown (no battery, a desktop).
class Battery
{
public:
    virtual ~Battery() = default;
    virtual double batteryLevel() = 0;

    static Battery *instance();
    // Installs a battery (not owned); nullptr restores the real one.
    static void setInstance(Battery *battery);
};

// Reads the first battery under /sys/class/power_supply.
class SystemBattery : public Battery
{
public:
    explicit SystemBattery(const QString &root = QStringLiteral("/sys/class/power_supply")) : m_root(root) {}
    double batteryLevel() override;

private:
    QString m_root;
};

class FakeBattery : public Battery
{
public:
    explicit FakeBattery(double level = -1.0) : m_level(level) {}
    double batteryLevel() override { return m_level; }
    void setLevel(double level) { m_level = level; }

private:
    double m_level;
};
