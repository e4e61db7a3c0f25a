#pragma once

// Where the connection-mode screen records the crew's choice for the run. The application wires this to
// its process-wide state; until then a plain flag holds it.
class OfflineModeFlag
{
public:
    virtual ~OfflineModeFlag() = default;
    virtual void setOfflineMode(bool offline) = 0;
    virtual bool offlineMode() const = 0;

    static OfflineModeFlag *instance();
    // Installs a flag (not owned); nullptr restores the plain one.
    static void setInstance(OfflineModeFlag *flag);
};

class PlainOfflineModeFlag : public OfflineModeFlag
{
public:
    void setOfflineMode(bool offline) override { m_offline = offline; }
    bool offlineMode() const override { return m_offline; }

private:
    bool m_offline = false;
};
