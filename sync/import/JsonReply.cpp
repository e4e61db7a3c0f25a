#include "sync/import/JsonReply.h"

#include "platform/PlistIO.h"
#include "sync/import/ImportText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>
#include <simdjson.h>

namespace {

using namespace simdjson;

// QJsonDocument's nesting limit, kept so that the same documents are refused.
constexpr int kNestingLimit = 1024;

// A whole double within qint64's range, as QJsonDocument stores such numbers.
bool wholeInt64(double d, qint64 *n)
{
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    *n = qint64(d);
    return double(*n) == d;
}

// True for a literal QJsonDocument keeps as an exact 64-bit integer.
bool integerLiteral(QByteArrayView literal)
{
    for (const char c : literal) {
        if (c == '.' || c == 'e' || c == 'E')
            return false;
    }
    bool exact = false;
    QByteArray::fromRawData(literal.data(), literal.size()).toLongLong(&exact);
    return exact;
}

// True for a JSON whole-number literal beyond qint64 ("-"? digits, no leading zero): a double would keep only
// its first 17 digits, so its text is the literal itself.
bool wideIntegerLiteral(QByteArrayView literal)
{
    const qsizetype start = literal.startsWith('-') ? 1 : 0;
    if (literal.size() <= start || literal.at(start) == '0')
        return false;
    for (qsizetype i = start; i < literal.size(); ++i) {
        if (literal.at(i) < '0' || literal.at(i) > '9')
            return false;
    }
    return !integerLiteral(literal);
}

// Bytes 0x80 of a word where the word's byte equals `byte`: exact up to the first such byte (the borrow
// of a match can only mark bytes after it).
inline quint64 bytesEqual(quint64 word, char byte)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    const quint64 x = word ^ (ones * uchar(byte));
    return (x - ones) & ~x & (ones << 7);
}

// A string without escapes reads as its bytes in the input: its text is taken in place rather than
// copied. `content` starts after the opening quote (the input is padded and holds the closing one, so
// reading a word at a time from there stays inside the buffer). False when the string holds an escape.
bool unescapedAsIs(const char *content, std::string_view &text)
{
    static_assert(std::endian::native == std::endian::little);
    for (const char *p = content;; p += sizeof(quint64)) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        const quint64 stop = bytesEqual(word, '"') | bytesEqual(word, '\\');
        if (stop) {
            const char *at = p + std::countr_zero(stop) / 8;
            if (*at == '\\')
                return false;
            text = std::string_view(content, size_t(at - content));
            return true;
        }
    }
}

QString nonNull(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// The bytes of a document that QJsonDocument read, walked beside what it read: where each value starts, so
// that a number can keep the literal the reply wrote. QJsonDocument accepted the bytes, so they are well
// formed; still every step stays within them and gives up (nullptr) where they are not as expected.
class JsonReply::RawJson
{
public:
    explicit RawJson(QByteArrayView bytes) : m_begin(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    const char *root() const { return blanksSkipped(m_begin); }

    // The literal of the number that starts at p.
    QByteArrayView literal(const char *p) const
    {
        const char *end = pastLiteral(p);
        return end ? QByteArrayView(p, end - p) : QByteArrayView();
    }

    // Where each element of the array that starts at p starts, in order.
    std::vector<const char *> elements(const char *p) const
    {
        std::vector<const char *> out;
        if (!p || *p != '[')
            return out;
        p = blanksSkipped(p + 1);
        while (p && *p != ']') {
            out.push_back(p);
            p = afterComma(pastValue(p));
        }
        return out;
    }

    // Where the value of each member of the object that starts at p starts, by key (the last of a repeated
    // key, as QJsonDocument keeps it).
    QHash<QString, const char *> members(const char *p) const
    {
        QHash<QString, const char *> out;
        if (!p || *p != '{')
            return out;
        p = blanksSkipped(p + 1);
        while (p && *p == '"') {
            const char *keyEnd = pastString(p);
            const char *colon = blanksSkipped(keyEnd);
            if (!colon || *colon != ':')
                break;
            const char *value = blanksSkipped(colon + 1);
            if (!value)
                break;
            out.insert(keyOf(QByteArrayView(p, keyEnd - p)), value);
            p = afterComma(pastValue(value));
        }
        return out;
    }

private:
    const char *blanksSkipped(const char *p) const
    {
        while (p && p < m_end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
        return p && p < m_end ? p : nullptr;
    }

    // Past a "," that follows a value, at the next value; at the closing bracket when none follows.
    const char *afterComma(const char *p) const
    {
        p = blanksSkipped(p);
        if (p && *p == ',')
            return blanksSkipped(p + 1);
        return p && (*p == ']' || *p == '}') ? p : nullptr;
    }

    // p at the opening quote.
    const char *pastString(const char *p) const
    {
        for (++p; p < m_end; ++p) {
            if (*p == '\\')
                ++p;
            else if (*p == '"')
                return p + 1;
        }
        return nullptr;
    }

    const char *pastLiteral(const char *p) const
    {
        if (!p)
            return nullptr;
        while (p < m_end && *p != ',' && *p != ']' && *p != '}' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        return p;
    }

    const char *pastValue(const char *p) const
    {
        if (!p || p >= m_end)
            return nullptr;
        if (*p == '"')
            return pastString(p);
        if (*p != '[' && *p != '{')
            return pastLiteral(p);
        int depth = 0;
        while (p && p < m_end) {
            const char c = *p;
            if (c == '"') {
                p = pastString(p);
                continue;
            }
            if (c == '[' || c == '{')
                ++depth;
            else if ((c == ']' || c == '}') && --depth == 0)
                return p + 1;
            ++p;
        }
        return nullptr;
    }

    // A key as QJsonDocument holds it; quoted, with the quotes.
    static QString keyOf(QByteArrayView quoted)
    {
        const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
        if (!inner.contains('\\'))
            return QString::fromUtf8(inner);
        const QJsonDocument doc = QJsonDocument::fromJson('[' + quoted.toByteArray() + ']');
        return doc.array().at(0).toString();
    }

    const char *m_begin;
    const char *m_end;
};

struct JsonReply::Strict {
    std::unique_ptr<ondemand::parser> parser;
    padded_string input;
};

namespace {

// One parser kept between replies, as simdjson means its parsers to be used: a manifest's parser holds a
// few MB of buffers (a quarter of them touched), which would otherwise be mapped, faulted in and unmapped
// again for every reply. One is enough (replies are read one at a time) and a parser grown for a reply
// far beyond a manifest is not kept.
class SpareParser
{
public:
    static std::unique_ptr<ondemand::parser> take()
    {
        std::lock_guard<std::mutex> lock(mutex());
        std::unique_ptr<ondemand::parser> p = std::move(spare());
        return p ? std::move(p) : std::make_unique<ondemand::parser>();
    }

    static void giveBack(std::unique_ptr<ondemand::parser> p)
    {
        if (!p || p->capacity() > kKeptCapacity)
            return;
        std::lock_guard<std::mutex> lock(mutex());
        if (!spare())
            spare() = std::move(p);
    }

private:
    static constexpr size_t kKeptCapacity = 8 * 1024 * 1024;

    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::unique_ptr<ondemand::parser> &spare()
    {
        static std::unique_ptr<ondemand::parser> p;
        return p;
    }
};

} // namespace

// Appends a value read by simdjson and its descendants to the table, in document order.
class JsonReply::Walker
{
public:
    explicit Walker(const JsonReply &doc, NodeTable &nodes) : m_doc(doc), m_nodes(nodes) {}

    bool add(ondemand::value value, std::string_view key, bool member, int depth)
    {
        ondemand::json_type type;
        if (value.type().get(type))
            return false;
        const qint32 self = m_nodes.size();
        Node &added = m_nodes.append();
        if (member) {
            added.key = key.data();
            added.keySize = qint32(key.size());
        }
        switch (type) {
        case ondemand::json_type::array: {
            ondemand::array array;
            if (value.get_array().get(array))
                return false;
            m_nodes[self].type = Type::Array;
            if (depth > kNestingLimit)
                return false;
            qint32 last = -1;
            for (auto element : array) {
                ondemand::value child;
                if (element.get(child))
                    return false;
                const qint32 index = m_nodes.size();
                if (!add(child, {}, false, depth + 1))
                    return false;
                link(self, last, index);
            }
            return true;
        }
        case ondemand::json_type::object: {
            ondemand::object object;
            if (value.get_object().get(object))
                return false;
            m_nodes[self].type = Type::Object;
            if (depth > kNestingLimit)
                return false;
            qint32 last = -1;
            for (auto field : object) {
                std::string_view name;
                if (field.error())
                    return false;
                if (!unescapedAsIs(field.value_unsafe().key().raw(), name) && field.unescaped_key().get(name))
                    return false;
                const qint32 index = m_nodes.size();
                if (!add(field.value(), name, true, depth + 1))
                    return false;
                link(self, last, index);
            }
            return true;
        }
        case ondemand::json_type::number: {
            std::string_view literal = value.raw_json_token();
            while (!literal.empty() && (literal.back() == ' ' || literal.back() == '\t' || literal.back() == '\n' ||
                                        literal.back() == '\r'))
                literal.remove_suffix(1);
            ondemand::number number;
            // simdjson refuses a whole number beyond 64 bits, which JSON allows: it is kept as written.
            if (value.get_number().get(number) &&
                !wideIntegerLiteral(QByteArrayView(literal.data(), qsizetype(literal.size()))))
                return false;
            Node &n = m_nodes[self];
            n.type = Type::Number;
            n.text = literal.data();
            n.length = qint32(literal.size());
            n.integer = integerLiteral(QByteArrayView(literal.data(), qsizetype(literal.size())));
            return true;
        }
        case ondemand::json_type::string: {
            std::string_view text;
            // Read either way, so the walk goes on past it exactly as it would.
            const std::string_view token = value.raw_json_token();
            if (!token.empty() && unescapedAsIs(token.data() + 1, text)) {
                ondemand::raw_json_string raw;
                if (value.get_raw_json_string().get(raw))
                    return false;
            } else if (value.get_string().get(text)) {
                return false;
            }
            // Only a text that holds such a character is copied.
            const QByteArrayView kept =
                ImportText::storable(QByteArrayView(text.data(), qsizetype(text.size())),
                                     [this](QByteArray copy) { return m_doc.keep(std::move(copy)); });
            Node &n = m_nodes[self];
            n.type = Type::String;
            n.text = kept.data();
            n.length = qint32(kept.size());
            return true;
        }
        case ondemand::json_type::boolean: {
            bool b = false;
            if (value.get_bool().get(b))
                return false;
            m_nodes[self].type = b ? Type::True : Type::False;
            return true;
        }
        case ondemand::json_type::null: {
            bool isNull = false;
            if (value.is_null().get(isNull) || !isNull)
                return false;
            m_nodes[self].type = Type::Null;
            return true;
        }
        }
        return false;
    }

private:
    void link(qint32 parent, qint32 &last, qint32 child)
    {
        if (last >= 0)
            m_nodes[last].next = child;
        ++m_nodes[parent].length;
        last = child;
    }

    const JsonReply &m_doc;
    NodeTable &m_nodes;
};

void JsonReply::NodeTable::addBlock()
{
    static_assert(std::is_trivially_destructible_v<Node>);
    m_blocks.emplace_back(static_cast<Node *>(::operator new(sizeof(Node) * (kMask + 1))));
}

JsonReply::JsonReply() = default;
JsonReply::~JsonReply()
{
    if (m_strict)
        SpareParser::giveBack(std::move(m_strict->parser));
}

static_assert(JsonReply::kReadPadding >= SIMDJSON_PADDING);

bool JsonReply::parse(QByteArrayView utf8)
{
    // Released only after the read, in case the bytes are the ones held.
    const QByteArray held = std::exchange(m_source, QByteArray());
    return parseAny(utf8, 0);
}

bool JsonReply::parse(const QByteArray &utf8)
{
    // A byte array made with room to spare (as the transport makes replies) is read where it is; holding
    // it keeps the texts taken in place alive, and being shared it is never written while held.
    const qsizetype room = utf8.capacity() - utf8.size();
    if (room < kReadPadding || utf8.isEmpty())
        return parse(QByteArrayView(utf8));
    m_source = utf8;
    return parseAny(QByteArrayView(m_source), room);
}

// `room`: readable bytes past the end of utf8, or 0 when they must be copied to a padded buffer first.
bool JsonReply::parseAny(QByteArrayView utf8, qsizetype room)
{
    m_nodes.clear();
    m_texts.clear();
    m_lenientStrings.clear();
    m_lenient.clear();
    // Counts are 32-bit; a reply of a gigabyte is no reply.
    if (utf8.size() >= INT_MAX / 2)
        return false;
    // A UTF-8 byte order mark is skipped, as QJsonDocument does.
    if (utf8.size() >= 3 && uchar(utf8[0]) == 0xef && uchar(utf8[1]) == 0xbb && uchar(utf8[2]) == 0xbf)
        utf8 = utf8.sliced(3);
    if (parseStrict(utf8, room))
        return true;
    m_nodes.clear();
    return parseLenient(utf8);
}

bool JsonReply::parseStrict(QByteArrayView utf8, qsizetype room)
{
    if (!m_strict) {
        m_strict = std::make_unique<Strict>();
        m_strict->parser = SpareParser::take();
    }
    padded_string_view input;
    if (room >= kReadPadding) {
        m_strict->input = padded_string();
        input = padded_string_view(utf8.data(), size_t(utf8.size()), size_t(utf8.size() + room));
    } else {
        m_strict->input = padded_string(utf8.data(), size_t(utf8.size()));
        input = m_strict->input;
    }
    // Room for one level past the limit, which the walk refuses itself.
    ondemand::parser &parser = *m_strict->parser;
    if (parser.capacity() < size_t(utf8.size()) || parser.max_depth() < size_t(kNestingLimit + 2)) {
        if (parser.allocate(std::max(parser.capacity(), size_t(utf8.size())), kNestingLimit + 2))
            return false;
    }
    ondemand::document doc;
    if (parser.iterate(input).get(doc))
        return false;
    ondemand::json_type type;
    if (doc.type().get(type) || (type != ondemand::json_type::array && type != ondemand::json_type::object))
        return false;
    ondemand::value root;
    if (doc.get_value().get(root))
        return false;
    Walker walker(*this, m_nodes);
    if (!walker.add(root, {}, false, 1))
        return false;
    // Nothing may follow the root ("[1] x", "[1][2]"): past the last token there is no location.
    return doc.current_location().error() != SUCCESS;
}

// What strict JSON refuses but QJsonDocument takes, read through QJsonDocument (its object members in key
// order, as it keeps them).
bool JsonReply::parseLenient(QByteArrayView utf8)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(utf8.data(), utf8.size()), &err);
    if (err.error != QJsonParseError::NoError || doc.isNull())
        return false;
    const RawJson raw(utf8);
    addLenient(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), raw, raw.root());
    return true;
}

JsonReply::LenientTexts &JsonReply::lenientAt(qint32 index)
{
    if (m_lenient.size() <= size_t(index))
        m_lenient.resize(size_t(index) + 1);
    return m_lenient[size_t(index)];
}

qint32 JsonReply::addLenient(const QJsonValue &v, const RawJson &raw, const char *at)
{
    const qint32 self = m_nodes.size();
    m_nodes.append();
    auto setText = [this, self](const QByteArray &utf8) {
        const QByteArrayView kept = keep(utf8);
        m_nodes[self].text = kept.data();
        m_nodes[self].length = qint32(kept.size());
    };
    switch (v.type()) {
    case QJsonValue::Null:
        m_nodes[self].type = Type::Null;
        break;
    case QJsonValue::Bool:
        m_nodes[self].type = v.toBool() ? Type::True : Type::False;
        break;
    case QJsonValue::Double: {
        // A whole number beyond 64 bits keeps the digits the reply wrote, as in the strict reading.
        if (const QByteArrayView literal = raw.literal(at);
            wideIntegerLiteral(literal) && literal.toByteArray().toDouble() == v.toDouble()) {
            m_nodes[self].type = Type::Number;
            setText(literal.toByteArray());
            break;
        }
        // An integer QJsonDocument keeps exactly stays exact; any other number as its shortest exact text.
        const bool exact = v.toVariant().typeId() == QMetaType::LongLong;
        const QByteArray literal = exact ? QByteArray::number(v.toInteger()) : QByteArray::number(v.toDouble(), 'g', 17);
        m_nodes[self].type = Type::Number;
        m_nodes[self].integer = integerLiteral(literal);
        setText(literal);
        break;
    }
    case QJsonValue::String: {
        // Without a lone surrogate (which has no UTF-8 form) and the other characters a strict reading leaves
        // out, so that both readings give the same text.
        const QString fitted = PlistIO::fittedToXml(v.toString());
        m_nodes[self].type = Type::String;
        setText(fitted.toUtf8());
        m_lenientStrings.append(fitted);
        lenientAt(self).text = qint32(m_lenientStrings.size());
        break;
    }
    case QJsonValue::Array: {
        m_nodes[self].type = Type::Array;
        qint32 last = -1;
        const std::vector<const char *> starts = raw.elements(at);
        size_t i = 0;
        for (const QJsonValue &e : v.toArray()) {
            const qint32 child = addLenient(e, raw, i < starts.size() ? starts[i] : nullptr);
            ++i;
            if (last >= 0)
                m_nodes[last].next = child;
            ++m_nodes[self].length;
            last = child;
        }
        break;
    }
    case QJsonValue::Object: {
        m_nodes[self].type = Type::Object;
        const QJsonObject o = v.toObject();
        const QHash<QString, const char *> members = raw.members(at);
        qint32 last = -1;
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const qint32 child = addLenient(it.value(), raw, members.value(it.key(), nullptr));
            const QByteArrayView key = keep(it.key().toUtf8());
            m_nodes[child].key = key.data();
            m_nodes[child].keySize = qint32(key.size());
            m_lenientStrings.append(it.key());
            lenientAt(child).key = qint32(m_lenientStrings.size());
            if (last >= 0)
                m_nodes[last].next = child;
            ++m_nodes[self].length;
            last = child;
        }
        break;
    }
    case QJsonValue::Undefined:
        break;
    }
    return self;
}

JsonReply::Value JsonReply::root() const
{
    return m_nodes.empty() ? Value() : Value(this, 0);
}

QByteArrayView JsonReply::keep(QByteArray utf8) const
{
    m_texts.append(std::move(utf8));
    const QByteArray &kept = m_texts.constLast();
    return kept.isEmpty() ? QByteArrayView("") : QByteArrayView(kept);
}

QJsonValue JsonReply::containerValue(qint32 index) const
{
    const Value self(this, index);
    if (self.isArray()) {
        QJsonArray a;
        for (Value e = self.first(); !e.isUndefined(); e = e.next())
            a.append(e.toJsonValue());
        return a;
    }
    QJsonObject o;
    for (Value m = self.first(); !m.isUndefined(); m = m.next())
        o.insert(m.keyString(), m.toJsonValue());
    return o;
}

qsizetype JsonReply::Value::size() const
{
    switch (type()) {
    case Type::Array:
        return m_doc->m_nodes[m_index].length;
    case Type::Object: {
        qsizetype distinct = 0;
        for (Value m = first(); !m.isUndefined(); m = m.next()) {
            if (!m.isOverridden())
                ++distinct;
        }
        return distinct;
    }
    default:
        return 0;
    }
}

JsonReply::Value JsonReply::Value::value(QLatin1StringView key) const
{
    if (!isObject())
        return {};
    // Keys are UTF-8; a Latin-1 key with bytes from 0x80 is compared in its UTF-8 form.
    const bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return uchar(c) < 0x80; });
    const QByteArray wide = ascii ? QByteArray() : QString(key).toUtf8();
    const QByteArrayView wanted = ascii ? QByteArrayView(key.data(), key.size()) : QByteArrayView(wide);
    const NodeTable &nodes = m_doc->m_nodes;
    qint32 found = -1;
    for (qint32 i = nodes[m_index].length > 0 ? m_index + 1 : -1; i >= 0; i = nodes[i].next) {
        const Node &n = nodes[i];
        // Most members differ in length already.
        if (n.keySize == wanted.size() && std::memcmp(n.key, wanted.data(), size_t(wanted.size())) == 0)
            found = i;
    }
    return found < 0 ? Value() : Value(m_doc, found);
}

bool JsonReply::Value::isWideInteger() const
{
    if (type() != Type::Number)
        return false;
    const Node &n = m_doc->m_nodes[m_index];
    return wideIntegerLiteral(QByteArrayView(n.text, n.length));
}

QString JsonReply::Value::keyString() const
{
    if (m_doc && size_t(m_index) < m_doc->m_lenient.size() && m_doc->m_lenient[size_t(m_index)].key > 0)
        return m_doc->m_lenientStrings.at(m_doc->m_lenient[size_t(m_index)].key - 1);
    return nonNull(QString::fromUtf8(key()));
}

bool JsonReply::Value::isOverridden() const
{
    if (!m_doc)
        return false;
    const NodeTable &nodes = m_doc->m_nodes;
    const Node &self = nodes[m_index];
    for (qint32 i = self.next; i >= 0; i = nodes[i].next) {
        const Node &other = nodes[i];
        if (other.keySize == self.keySize && std::memcmp(other.key, self.key, size_t(self.keySize)) == 0)
            return true;
    }
    return false;
}

QByteArrayView JsonReply::Value::textWorkedOut() const
{
    switch (type()) {
    case Type::Undefined:
        return QByteArrayView("");
    case Type::Null:
        return QByteArrayView("<null>");
    case Type::False:
        return QByteArrayView("0");
    case Type::True:
        return QByteArrayView("1");
    case Type::Number:
        if (isWideInteger()) {
            const Node &n = m_doc->m_nodes[m_index];
            return {n.text, n.length};
        }
        break;
    case Type::String:
    case Type::Array:
    case Type::Object:
        break;
    }
    return m_doc->keep(toString().toUtf8());
}

QString JsonReply::Value::toString() const
{
    switch (type()) {
    case Type::String: {
        const qint32 lenient =
            size_t(m_index) < m_doc->m_lenient.size() ? m_doc->m_lenient[size_t(m_index)].text : 0;
        if (lenient > 0)
            return nonNull(m_doc->m_lenientStrings.at(lenient - 1));
        return nonNull(QString::fromUtf8(text()));
    }
    case Type::Number:
        if (isWideInteger()) {
            const Node &n = m_doc->m_nodes[m_index];
            return QString::fromLatin1(n.text, n.length);
        }
        return nonNull(ImportText::rawText(toJsonValue()));
    case Type::Array:
    case Type::Object:
        // Its texts are fitted already; a key may still hold such a character.
        return nonNull(ImportText::text(toJsonValue()));
    default:
        return nonNull(QString::fromUtf8(text()));
    }
}

QJsonValue JsonReply::Value::toJsonValue() const
{
    switch (type()) {
    case Type::Undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::False:
        return QJsonValue(false);
    case Type::True:
        return QJsonValue(true);
    case Type::String:
        return QJsonValue(toString());
    case Type::Number: {
        const Node &n = m_doc->m_nodes[m_index];
        const QByteArray number = QByteArray::fromRawData(n.text, n.length);
        if (n.integer)
            return QJsonValue(qint64(number.toLongLong()));
        const double d = number.toDouble();
        qint64 whole = 0;
        return wholeInt64(d, &whole) ? QJsonValue(whole) : QJsonValue(d);
    }
    case Type::Array:
    case Type::Object:
        break;
    }
    return m_doc->containerValue(m_index);
}
