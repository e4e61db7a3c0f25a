#pragma once

#include <QAbstractAnimation>
#include <QList>
#include <QPointer>
#include <QWidget>

// The running animations that fade or slide widgets (Transition::fade and Transition::slide run theirs as children of
// the widget they change), paused at a point of their time (0 to 1), where a finger's next tap finds them, whatever
// time the machine takes; they run on from there when this goes.
class HeldAnimations
{
public:
    HeldAnimations(const QList<QWidget *> &widgets, double part)
    {
        for (QAbstractAnimation *animation : runningOn(widgets)) {
            animation->pause();
            animation->setCurrentTime(int(animation->totalDuration() * part));
            m_held.append(animation);
        }
    }

    // The animations fading or sliding these widgets now (one that has ended waits to be deleted).
    static QList<QAbstractAnimation *> runningOn(const QList<QWidget *> &widgets)
    {
        QList<QAbstractAnimation *> running;
        for (QWidget *widget : widgets) {
            if (!widget)
                continue;
            for (QAbstractAnimation *animation :
                 widget->findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly)) {
                if (animation->state() == QAbstractAnimation::Running)
                    running.append(animation);
            }
        }
        return running;
    }
    ~HeldAnimations() { resume(); }
    HeldAnimations(const HeldAnimations &) = delete;
    HeldAnimations &operator=(const HeldAnimations &) = delete;

    int count() const { return int(m_held.size()); }
    // Whether any of them has yet to reach its end.
    bool running() const
    {
        for (const QPointer<QAbstractAnimation> &animation : std::as_const(m_held)) {
            if (animation && animation->state() != QAbstractAnimation::Stopped)
                return true;
        }
        return false;
    }

    void resume()
    {
        for (const QPointer<QAbstractAnimation> &animation : std::as_const(m_held)) {
            if (animation && animation->state() == QAbstractAnimation::Paused)
                animation->resume();
        }
    }

private:
    QList<QPointer<QAbstractAnimation>> m_held;
};
