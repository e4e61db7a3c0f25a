// Built without run-time type information, as the web engine's library is: the sanitizer's type check cannot tell
// what these objects are.
#include "tests/platform/ui/ObjectsWithoutTypeInfo.h"

#include <QEvent>

namespace
{
class Plain : public QObject
{
public:
    using QObject::QObject;
    bool event(QEvent *event) override
    {
        ++received;
        return QObject::event(event);
    }
    int received = 0;
};
} // namespace

QObject *objectWithoutTypeInfo(QObject *parent)
{
    return new Plain(parent);
}
