#include "platform/ui/PressMark.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace
{
// Numbers the presses of the whole application. A press that no widget takes is offered to each parent in turn, and
// each offer passes the application's filters: the same press, seen again, which keeps its number. It is the same
// press while nothing was released since and its time, place and button are the same.
class PressCounter : public QObject
{
public:
    static PressCounter *instance()
    {
        static QPointer<PressCounter> counter;
        if (!counter && qApp) {
            counter = new PressCounter(qApp);
            qApp->installEventFilter(counter);
        }
        return counter;
    }

    quint64 current() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *press = static_cast<const QMouseEvent *>(event);
            if (m_released || press->timestamp() != m_time || press->globalPosition() != m_at ||
                press->button() != m_button) {
                ++m_count;
                m_released = false;
                m_time = press->timestamp();
                m_at = press->globalPosition();
                m_button = press->button();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_released = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit PressCounter(QObject *parent) : QObject(parent) {}

    quint64 m_count = 0;
    bool m_released = true;
    quint64 m_time = 0;
    QPointF m_at;
    Qt::MouseButton m_button = Qt::NoButton;
};

quint64 currentPress()
{
    const PressCounter *counter = PressCounter::instance();
    return counter ? counter->current() : 0;
}
} // namespace

PressMark::PressMark()
{
    PressCounter::instance();
}

void PressMark::mark()
{
    m_press = currentPress();
}

bool PressMark::isMarked() const
{
    return m_press != 0 && m_press == currentPress();
}

bool PressMark::take()
{
    const bool marked = isMarked();
    m_press = 0;
    return marked;
}

bool PressMark::isPress(const QEvent *event)
{
    return (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
           static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}
