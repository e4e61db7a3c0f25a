#include "platform/ui/TapFocus.h"

#include "platform/ui/WatchedWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace
{
QPointer<TapFocus> &instance()
{
    static QPointer<TapFocus> watcher;
    return watcher;
}

// A control that acts on keys rather than taking text: a button presses on Space, a list moves its row and
// activates it on Return, a slider moves on the arrows, a closed combo box changes its choice or opens. A list
// that begins editing a cell as it is typed into takes text, and so does an editable combo box.
bool actsOnKeys(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSlider *>(w))
        return true;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(w))
        return !(view->editTriggers() & QAbstractItemView::AnyKeyPressed);
    const auto *combo = qobject_cast<const QComboBox *>(w);
    return combo && !combo->isEditable();
}

// Keeps what Tab gives: such a control is still reached from the keyboard, just never by a tap.
void takeClickFocusFrom(QWidget *w)
{
    if (!(w->focusPolicy() & Qt::ClickFocus) || !actsOnKeys(w))
        return;
    w->setFocusPolicy(w->focusPolicy() & Qt::TabFocus ? Qt::TabFocus : Qt::NoFocus);
}
} // namespace

TapFocus::TapFocus(QObject *parent) : QObject(parent) {}

void TapFocus::install()
{
    if (instance() || !qApp)
        return;
    instance() = new TapFocus(qApp);
    qApp->installEventFilter(instance());
}

bool TapFocus::eventFilter(QObject *watched, QEvent *event)
{
    // A widget is polished once, before it first shows: a focus policy its own code sets later stands.
    if (event->type() == QEvent::Polish) {
        if (QWidget *w = WatchedWidget::of(watched))
            takeClickFocusFrom(w);
    }
    return false;
}
