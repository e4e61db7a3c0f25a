#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <vector>

// A JSON reply read in one pass over its UTF-8 text into a flat table of values whose strings stay
// where they are in the text, so that an import can bind them to statements without a copy per value.
// It accepts exactly what QJsonDocument::fromJson accepts and reads values the way QJsonDocument does
// (a repeated key keeps its last value, numbers are read the same), so a reply stores the same texts
// whichever of the two reads it.
//
//   JsonScan doc;
//   if (!doc.parse(reply)) ...
//   for (JsonScan::Value e = doc.root().first(); !e.isUndefined(); e = e.next())
//       e.value("FltNbr"_L1).text();
class JsonScan
{
public:
    enum class Type : quint8 { Undefined, Null, False, True, Number, String, Array, Object };

    // One value of the document, or Undefined (a missing key, past the last element). Cheap to copy;
    // valid while its JsonScan lives and is not parsed again.
    class Value
    {
    public:
        Value() = default;

        inline Type type() const;
        bool isUndefined() const { return type() == Type::Undefined; }
        bool isObject() const { return type() == Type::Object; }
        bool isArray() const { return type() == Type::Array; }

        // The elements of an array or the members of an object in document order (a repeated key
        // included): first() and then next() until Undefined.
        inline Value first() const;
        inline Value next() const;
        // An array's element count, an object's count of distinct keys (as QJsonObject::size()).
        qsizetype size() const;
        // An object's member under the key (the last one of a repeated key); Undefined when none.
        Value value(QLatin1StringView key) const;
        bool contains(QLatin1StringView key) const { return !value(key).isUndefined(); }
        // The key of an object member, UTF-8 with its escapes resolved; "" for anything else.
        inline QByteArrayView key() const;
        // The same key as QJsonObject holds it.
        QString keyString() const;
        // True when a later member of the same object has the same key (this one does not count then).
        bool isOverridden() const;

        // The value in the words of ImportText::text(): a string as it is, a number in plain decimal, true
        // and false as "1" and "0", null as "<null>", an array or object as compact JSON, Undefined as "".
        // UTF-8, never null; valid while the JsonScan lives.
        inline QByteArrayView text() const;
        // The same as a QString (never null).
        QString toString() const;
        // The value as QJsonDocument reads it.
        QJsonValue toJsonValue() const;

    private:
        friend class JsonScan;
        QByteArrayView keyDecoded() const;
        QByteArrayView textWorkedOut() const;

        Value(const JsonScan *doc, qint32 index) : m_doc(doc), m_index(index) {}

        const JsonScan *m_doc = nullptr;
        qint32 m_index = -1;
    };

    // Reads a document; false when QJsonDocument::fromJson would refuse it (the root must be an array or
    // an object).
    bool parse(const QString &text);
    // The root array or object; Undefined until a document was read.
    Value root() const;

private:
    struct Node {
        Type type = Type::Undefined;
        bool escaped = false;    // String: holds escapes
        bool integer = false;    // Number: an integer literal that reads exactly as a qint64
        bool keyEscaped = false; // the member's key holds escapes
        qint32 begin = 0;        // String: after the opening quote; Number: first byte; Array/Object: the bracket
        qint32 size = 0;         // String: bytes between the quotes; others: bytes of the whole value
        qint32 next = -1;        // next element or member of the same parent
        qint32 count = 0;        // Array/Object: elements or members in the text (first one at index + 1)
        qint32 keyBegin = 0;     // object members: the key between its quotes
        qint32 keySize = 0;
    };
    class Parser;

    QByteArrayView bytes(qint32 begin, qint32 size) const { return {m_utf8.constData() + begin, size}; }
    QString decodedString(qint32 begin, qint32 size) const;
    QByteArrayView keep(QByteArray utf8) const;
    // `ascii`: the key has no byte from 0x80 (then unescaped keys compare by their bytes).
    bool keyEquals(const Node &node, QLatin1StringView key, bool ascii) const;
    bool sameKey(const Node &a, const Node &b) const;

    QByteArray m_utf8;
    std::vector<Node> m_nodes;
    // Texts worked out on demand (escaped strings and keys, numbers, nested JSON); their bytes never move.
    mutable QList<QByteArray> m_texts;
};

inline JsonScan::Type JsonScan::Value::type() const
{
    return m_doc ? m_doc->m_nodes[size_t(m_index)].type : Type::Undefined;
}

inline JsonScan::Value JsonScan::Value::first() const
{
    if (!m_doc)
        return {};
    const Node &n = m_doc->m_nodes[size_t(m_index)];
    if ((n.type != Type::Array && n.type != Type::Object) || n.count == 0)
        return {};
    return Value(m_doc, m_index + 1);
}

inline JsonScan::Value JsonScan::Value::next() const
{
    if (!m_doc)
        return {};
    const qint32 next = m_doc->m_nodes[size_t(m_index)].next;
    return next < 0 ? Value() : Value(m_doc, next);
}

inline QByteArrayView JsonScan::Value::key() const
{
    if (m_doc) {
        const Node &n = m_doc->m_nodes[size_t(m_index)];
        if (!n.keyEscaped)
            return m_doc->bytes(n.keyBegin, n.keySize);
    }
    return keyDecoded();
}

inline QByteArrayView JsonScan::Value::text() const
{
    if (m_doc) {
        const Node &n = m_doc->m_nodes[size_t(m_index)];
        if (n.type == Type::String && !n.escaped)
            return m_doc->bytes(n.begin, n.size);
    }
    return textWorkedOut();
}
