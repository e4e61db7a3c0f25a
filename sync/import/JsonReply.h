#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <memory>
#include <new>
#include <vector>

// A JSON reply read once with simdjson (On-Demand, straight from its UTF-8 bytes) into a flat table of
// values whose strings stay in the reply's bytes (the caller's byte array, held, when it has room to spare;
// else the reader's padded copy) or, with escapes, in the parser's buffers, so that an import can bind them to
// statements without a copy per value. It accepts exactly what QJsonDocument::fromJson accepts and reads values
// the way QJsonDocument does (a repeated key keeps its last value, numbers are read the same), with two
// exceptions: a whole number beyond 64 bits has for text the digits the reply wrote, which QJsonDocument's double
// cannot hold; and a string never holds a character that no XML document can hold (a control character other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, half of a surrogate pair): it is left out as the
// string is read, as ImportText::text() leaves it out, so that every decision an import takes on a value is
// taken on the text it stores. Keys are as the reply wrote them. The rare text that strict JSON refuses but
// QJsonDocument takes (a lone surrogate escape, "\x", "1.") is read through QJsonDocument instead, with the same
// result.
//
//   JsonReply doc;
//   if (!doc.parse(replyUtf8)) ...
//   for (JsonReply::Value e = doc.root().first(); !e.isUndefined(); e = e.next())
//       e.value("FltNbr"_L1).text();
class JsonReply
{
public:
    enum class Type : quint8 { Undefined, Null, False, True, Number, String, Array, Object };

    // One value of the document, or Undefined (a missing key, past the last element). Cheap to copy;
    // valid while its JsonReply lives and is not parsed again.
    class Value
    {
    public:
        Value() = default;

        inline Type type() const;
        bool isUndefined() const { return type() == Type::Undefined; }
        bool isObject() const { return type() == Type::Object; }
        bool isArray() const { return type() == Type::Array; }
        // A whole number beyond 64 bits: its text is the digits the reply wrote, its JSON value a double.
        bool isWideInteger() const;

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

        // The value in the words of ImportText::text(): a string as read (see above), a number in plain decimal
        // (a whole number beyond 64 bits as the reply wrote it), true and false as "1" and "0", null as
        // "<null>", an array or object as compact JSON without the characters left out, Undefined as "".
        // UTF-8, never null; valid while the JsonReply lives.
        inline QByteArrayView text() const;
        // The same as a QString (never null).
        QString toString() const;
        // The value as QJsonDocument reads it.
        QJsonValue toJsonValue() const;

    private:
        friend class JsonReply;
        QByteArrayView textWorkedOut() const;

        Value(const JsonReply *doc, qint32 index) : m_doc(doc), m_index(index) {}

        const JsonReply *m_doc = nullptr;
        qint32 m_index = -1;
    };

    JsonReply();
    ~JsonReply();
    JsonReply(const JsonReply &) = delete;
    JsonReply &operator=(const JsonReply &) = delete;

    // Room a reply's bytes need past their end to be read where they are: a byte array with at least this
    // much spare capacity is read in place (and kept referenced while the JsonReply lives) instead of
    // being copied first.
    static constexpr qsizetype kReadPadding = 64;

    // Reads a document; false when QJsonDocument::fromJson would refuse it (the root must be an array or
    // an object).
    bool parse(QByteArrayView utf8);
    bool parse(const QByteArray &utf8);
    bool parse(const QString &text) { return parse(text.toUtf8()); }
    // The root array or object; Undefined until a document was read.
    Value root() const;

private:
    // One value of the document: 32 bytes, since a manifest has tens of thousands of them and the table
    // is written afresh for every reply.
    struct Node {
        Type type = Type::Undefined;
        bool integer = false;       // Number: an integer literal that reads exactly as a qint64
        qint32 next = -1;           // next element or member of the same parent
        qint32 length = 0;          // Array/Object: elements or members (first one at index + 1);
                                    // String: its UTF-8 bytes; Number: its literal's
        qint32 keySize = 0;         // object members: the key's UTF-8 bytes
        const char *text = nullptr; // String: unescaped UTF-8; Number: the literal
        const char *key = nullptr;
    };
    // The table of values, in blocks of 8,192 (256 KB each). One contiguous table of a manifest's few MB
    // would be a fresh mapping of its own, faulted in page by page for every reply; blocks are served
    // from the heap the process already holds.
    class NodeTable
    {
    public:
        qint32 size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        void clear() { m_size = 0; } // the blocks stay for the next reading
        // A new value at the end.
        Node &append()
        {
            if ((size_t(m_size) >> kShift) == m_blocks.size())
                addBlock();
            Node *slot = &(*this)[m_size++];
            return *new (slot) Node();
        }
        Node &operator[](qint32 i) { return m_blocks[size_t(i) >> kShift].get()[size_t(i) & kMask]; }
        const Node &operator[](qint32 i) const { return m_blocks[size_t(i) >> kShift].get()[size_t(i) & kMask]; }

    private:
        void addBlock();
        static constexpr int kShift = 13;
        static constexpr size_t kMask = (size_t(1) << kShift) - 1;
        // Raw storage, each value made when it is appended (values are trivially destroyed).
        struct BlockFree {
            void operator()(Node *block) const { ::operator delete(block); }
        };
        std::vector<std::unique_ptr<Node, BlockFree>> m_blocks;
        qint32 m_size = 0;
    };
    // The lenient reading's texts as QJsonDocument holds them, by node: 1 + index in m_lenientStrings of
    // the string's text and of the key (0 for none). Empty for a strict reading.
    struct LenientTexts {
        qint32 text = 0;
        qint32 key = 0;
    };
    class Walker;
    class RawJson;
    struct Strict;

    bool parseAny(QByteArrayView utf8, qsizetype room);
    bool parseStrict(QByteArrayView utf8, qsizetype room);
    bool parseLenient(QByteArrayView utf8);
    qint32 addLenient(const QJsonValue &v, const RawJson &raw, const char *at);
    LenientTexts &lenientAt(qint32 index);
    QByteArrayView keep(QByteArray utf8) const;
    QJsonValue containerValue(qint32 index) const;

    NodeTable m_nodes;
    std::vector<LenientTexts> m_lenient;
    std::unique_ptr<Strict> m_strict;
    QByteArray m_source; // the reply read in place, kept while its texts are in use
    // Texts worked out on demand (numbers, nested JSON) and the lenient reading's strings; their bytes
    // never move.
    mutable QList<QByteArray> m_texts;
    QList<QString> m_lenientStrings;
};

inline JsonReply::Type JsonReply::Value::type() const
{
    return m_doc ? m_doc->m_nodes[m_index].type : Type::Undefined;
}

inline JsonReply::Value JsonReply::Value::first() const
{
    if (!m_doc)
        return {};
    const Node &n = m_doc->m_nodes[m_index];
    if ((n.type != Type::Array && n.type != Type::Object) || n.length == 0)
        return {};
    return Value(m_doc, m_index + 1);
}

inline JsonReply::Value JsonReply::Value::next() const
{
    if (!m_doc)
        return {};
    const qint32 next = m_doc->m_nodes[m_index].next;
    return next < 0 ? Value() : Value(m_doc, next);
}

inline QByteArrayView JsonReply::Value::key() const
{
    if (m_doc) {
        const Node &n = m_doc->m_nodes[m_index];
        if (n.key)
            return {n.key, n.keySize};
    }
    return QByteArrayView("");
}

inline QByteArrayView JsonReply::Value::text() const
{
    if (m_doc) {
        const Node &n = m_doc->m_nodes[m_index];
        if (n.type == Type::String)
            return {n.text, n.length};
    }
    return textWorkedOut();
}
