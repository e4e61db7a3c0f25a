#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Raw JSON text walked in document order, for answers that must keep the fixture's member order
// (QJsonObject sorts its keys). The text must already be valid JSON (the loader checked it).
namespace SimJsonText
{
// The text without white space outside strings.
QByteArray compact(const QByteArray &json);
// The elements of an array's text, each as its own text; empty for anything else.
QList<QByteArray> elements(const QByteArray &array);
// The members of an object's text in document order: the decoded key and the value's text.
QList<QPair<QString, QByteArray>> members(const QByteArray &object);
} // namespace SimJsonText
