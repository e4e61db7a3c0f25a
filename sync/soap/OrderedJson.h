#pragma once

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// A JSON object read with its members in the order the text gives them (QJsonObject sorts its keys).
// A repeated key keeps its last value, at the place of that last occurrence.
struct OrderedJsonObject {
    enum class Shape { NotJson, NotObject, Object };
    Shape shape = Shape::NotJson;
    QList<QPair<QString, QJsonValue>> members;
};

OrderedJsonObject readOrderedJsonObject(const QString &text);
