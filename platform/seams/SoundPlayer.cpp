/*
 * Plays short sounds from the resource bundle, caching one QSoundEffect per file so repeated
 * sounds reuse an effect already loaded.
 */
#include "platform/seams/SoundPlayer.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {
SoundPlayer *g_player = nullptr;
}

SoundPlayer *SoundPlayer::instance()
{
    static QtSoundPlayer real;
    return g_player ? g_player : &real;
}

void SoundPlayer::setInstance(SoundPlayer *player)
{
    g_player = player;
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::playSystemSound(const QString &name, const QString &type)
{
    const QString file = QStringLiteral(":/sounds/%1.%2").arg(name, type);
    if (!QFile::exists(file)) {
        qCInfo(lcPlatform) << "no sound" << file;
        return;
    }
    // A QPointer entry reads as null once its effect was destroyed, so a fresh effect replaces it.
    QSoundEffect *effect = m_effects.value(file);
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + file));
        m_effects.insert(file, effect);
    }
    // An effect that failed to load stays cached, and later plays of it return here silently.
    if (effect->status() == QSoundEffect::Error)
        return;
    effect->play();
}
