/*
 * Parses JSON text with JsonReply, which keeps the members in the text's order, and reports
 * whether the text was JSON, a JSON object, or neither.
 */
#include "sync/soap/OrderedJson.h"

#include "sync/import/JsonReply.h"

OrderedJsonObject readOrderedJsonObject(const QString &text)
{
    OrderedJsonObject out;
    JsonReply doc;
    if (!doc.parse(text))
        return out;
    const JsonReply::Value root = doc.root();
    if (!root.isObject()) {
        out.shape = OrderedJsonObject::Shape::NotObject;
        return out;
    }
    out.shape = OrderedJsonObject::Shape::Object;
    for (JsonReply::Value m = root.first(); !m.isUndefined(); m = m.next()) {
        // Skipping overridden members leaves each repeated key only once.
        if (!m.isOverridden())
            out.members.append({m.keyString(), m.toJsonValue()});
    }
    return out;
}
