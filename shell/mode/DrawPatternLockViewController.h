#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

class DrawPatternLockView;
class QLabel;
class UIImageView;

// The 3 x 3 pattern lock. Dots are numbered 1-9 row by row from the top left; a drawing's key is the
// numbers of the dots in the order reached, each as two digits ("050109..."). When a drawing ends the key
// goes to the target's action.
class DrawPatternLockViewController : public ViewController
{
    Q_OBJECT

public:
    using Action = std::function<void(const QString &key)>;

    explicit DrawPatternLockViewController(QObject *parent = nullptr);

    // The action runs only while the target exists.
    void setTarget(QObject *target, const Action &action);
    void setLockTitle(const QString &title);
    // "" when no dot was reached.
    QString getKey() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const QList<QPointF> &touches) override;
    void touchesMoved(const QList<QPointF> &touches) override;
    void touchesEnded(const QList<QPointF> &touches) override;

    DrawPatternLockView *lockView() const;
    // The dot with that number (1-9).
    UIImageView *dotWithTag(int tag) const;

    static QSize lockSize() { return QSize(320, 370); }

private:
    UIImageView *hitDot(const QPointF &point) const;

    QList<int> _paths;
    QPointer<QObject> _target;
    Action _action;
    QList<UIImageView *> m_dots;
};
