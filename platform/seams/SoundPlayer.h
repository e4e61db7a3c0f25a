#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QSoundEffect;

// Short system sounds from the application's resources (":/sounds/<name>.<type>"). A sound that cannot be
// played (no audio device, missing file) is silent: playing never fails.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void playSystemSound(const QString &name, const QString &type = QStringLiteral("wav")) = 0;

    static SoundPlayer *instance();
    // Installs a player (not owned); nullptr restores the real one.
    static void setInstance(SoundPlayer *player);
};

class QtSoundPlayer : public SoundPlayer
{
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void playSystemSound(const QString &name, const QString &type = QStringLiteral("wav")) override;

private:
    // The effects belong to the application object, so none outlives it.
    QHash<QString, QPointer<QSoundEffect>> m_effects;
};

// Remembers the sounds asked for ("syncOK.wav").
class FakeSoundPlayer : public SoundPlayer
{
public:
    void playSystemSound(const QString &name, const QString &type = QStringLiteral("wav")) override
    {
        m_played.append(name + QLatin1Char('.') + type);
    }
    QStringList played() const { return m_played; }
    void clear() { m_played.clear(); }

private:
    QStringList m_played;
};
