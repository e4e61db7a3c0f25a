#include "sync/soap/OrderedJson.h"

#include "sync/import/JsonScan.h"

OrderedJsonObject readOrderedJsonObject(const QString &text)
{
    OrderedJsonObject out;
    JsonScan doc;
    if (!doc.parse(text))
        return out;
    const JsonScan::Value root = doc.root();
    if (!root.isObject()) {
        out.shape = OrderedJsonObject::Shape::NotObject;
        return out;
    }
    out.shape = OrderedJsonObject::Shape::Object;
    for (JsonScan::Value m = root.first(); !m.isUndefined(); m = m.next()) {
        if (!m.isOverridden())
            out.members.append({m.keyString(), m.toJsonValue()});
    }
    return out;
}
