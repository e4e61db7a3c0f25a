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
        for (QWidget *widget : widgets) {
            if (!widget)
                continue;
            for (QAbstractAnimation *animation :
                 widget->findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly)) {
                // One that has ended waits to be deleted.
                if (animation->state() != QAbstractAnimation::Running)
                    continue;
                animation->pause();
                animation->setCurrentTime(int(animation->totalDuration() * part));
                m_held.append(animation);
            }
        }
    }
    ~HeldAnimations() { resume(); }
    HeldAnimations(const HeldAnimations &) = delete;
    HeldAnimations &operator=(const HeldAnimations &) = delete;

    int count() const { return int(m_held.size()); }

    void resume()
    {
        for (const QPointer<QAbstractAnimation> &animation : std::as_const(m_held)) {
            if (animation && animation->state() == QAbstractAnimation::Paused)
                animation->resume();
        }
    }
    // Whether any of them has yet to reach its end.
    bool running() const
    {
        for (const QPointer<QAbstractAnimation> &animation : std::as_const(m_held)) {
            if (animation && animation->state() != QAbstractAnimation::Stopped)
                return true;
        }
        return false;
    }

private:
    QList<QPointer<QAbstractAnimation>> m_held;
};
