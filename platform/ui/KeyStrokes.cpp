#include "platform/ui/KeyStrokes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

namespace
{
QPointer<KeyStrokes> &instance()
{
    static QPointer<KeyStrokes> strokes;
    return strokes;
}
} // namespace

KeyStrokes::KeyStrokes(QObject *parent) : QObject(parent) {}

void KeyStrokes::install()
{
    if (instance() || !qApp)
        return;
    instance() = new KeyStrokes(qApp);
    qApp->installEventFilter(instance());
}

quint64 KeyStrokes::count()
{
    return instance() ? instance()->m_count : 0;
}

quint64 KeyStrokes::strokeOf(const QKeyEvent *event)
{
    return instance() && event ? instance()->m_keys.value(event->key()).stroke : 0;
}

bool KeyStrokes::eventFilter(QObject *watched, QEvent *event)
{
    // A key event passes the filters once at the window and again at each widget it is offered to; taking it
    // again changes nothing.
    switch (event->type()) {
    case QEvent::KeyPress:
        pressed(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        released(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ApplicationStateChange:
        // A key let go while another application has the keyboard never tells this one.
        if (watched == qApp &&
            static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive) {
            for (Key &key : m_keys)
                key.down = false;
        }
        break;
    default:
        break;
    }
    return false;
}

void KeyStrokes::pressed(const QKeyEvent *event)
{
    Key &key = m_keys[event->key()];
    const quint64 at = event->timestamp();
    const bool repressedAtOnce = m_lastKey == event->key() && at != 0 && key.releasedAt != 0 && at >= key.releasedAt &&
                                 at - key.releasedAt <= kRepressMs;
    if (!key.down && !event->isAutoRepeat() && !repressedAtOnce)
        key.stroke = ++m_count;
    key.down = true;
    m_lastKey = event->key();
}

void KeyStrokes::released(const QKeyEvent *event)
{
    Key &key = m_keys[event->key()];
    key.down = false;
    key.releasedAt = event->timestamp();
    m_lastKey = event->key();
}
