#pragma once

#include "store/records/PassengerEntity.h"

#include <QMetaProperty>
#include <QVariantMap>

// A passenger record built in memory: fields set by property name, then the aliases taken as a read does.
// Fields not given stay null (as a record the store never wrote).
inline _PassengerEntity makePassenger(const QVariantMap &fields)
{
    _PassengerEntity p;
    const QMetaObject &mo = _PassengerEntity::staticMetaObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const int index = mo.indexOfProperty(it.key().toLatin1().constData());
        if (index >= 0)
            mo.property(index).writeOnGadget(&p, it.value());
    }
    p.makeAlias();
    return p;
}
