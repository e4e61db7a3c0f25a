/*
 * Reads a JSON text in one pass into a flat vector of nodes, following the grammar of
 * QJsonDocument::fromJson so that the same texts are refused, and then answers reads on those
 * nodes without copying strings. JsonScan::parse converts the text to UTF-8 and runs the Parser,
 * which pushes one Node per value in document order. A container's first child sits right after
 * it, and siblings are chained through next. Value holds the JsonScan and an index. Its text and
 * key reads return bytes of m_utf8 directly unless escapes or formatting force new text, which is
 * then kept in m_texts so the returned view outlives the call. Repeated keys are all stored, and
 * reads pick the last one.
 */
#include "sync/import/JsonScan.h"

#include "sync/import/ImportText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

// QJsonDocument's limit, kept so that the same documents are refused.
constexpr int kNestingLimit = 1024;

// Bytes that end a run of plain text inside a string: the quote, the backslash, and every byte of a
// multi-byte UTF-8 character (checked one by one).
constexpr std::array<bool, 256> kStringStops = [] {
    // A byte is a stop when scanString must look at it. Every byte below 0x80 except the quote and
    // the backslash, control characters included, is skipped as plain text.
    std::array<bool, 256> stops{};
    stops['"'] = true;
    stops['\\'] = true;
    for (int b = 0x80; b < 0x100; ++b)
        stops[size_t(b)] = true;
    return stops;
}();

bool isContinuation(uchar b)
{
    // Continuation bytes have the form 10xxxxxx; for example 0xA9 & 0xC0 gives 0x80.
    return (b & 0xc0) == 0x80;
}

// One UTF-8 character at p (a lead byte >= 0x80) as QJsonDocument checks it: no overlong forms, no
// surrogates, nothing past U+10FFFF (noncharacters pass). Answers the code point and moves p past it.
bool scanUtf8(const char *&p, const char *end, char32_t *ch)
{
    const auto *s = reinterpret_cast<const uchar *>(p);
    const uchar b = *s;
    qsizetype needed;
    char32_t min;
    char32_t uc;
    // Bytes 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong
    // two-byte forms, so all of them are refused as lead bytes.
    if (b <= 0xc1) {
        return false;
    } else if (b < 0xe0) {
        needed = 2;
        min = 0x80;
        uc = b & 0x1f;
    } else if (b < 0xf0) {
        needed = 3;
        min = 0x800;
        uc = b & 0x0f;
    } else if (b < 0xf5) {
        needed = 4;
        min = 0x10000;
        uc = b & 0x07;
    } else {
        return false;
    }
    if (end - p < needed)
        return false;
    for (qsizetype i = 1; i < needed; ++i) {
        if (!isContinuation(s[i]))
            return false;
        uc = (uc << 6) | (s[i] & 0x3f);
    }
    // For example, E0 80 80 decodes to 0, below the minimum of 0x800, so it is refused as
    // overlong. ED A0 80 gives 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, past the
    // limit.
    if (uc < min || (uc >= 0xd800 && uc <= 0xdfff) || uc > 0x10ffff)
        return false;
    // p moves only on success; on failure it still points at the lead byte.
    p += needed;
    *ch = uc;
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The escape after a backslash at p (which points at the backslash), as QJsonDocument reads it: the
// usual ones, \uXXXX as one UTF-16 unit, and any other character standing for itself.
bool scanEscape(const char *&p, const char *end, char32_t *ch)
{
    // Steps past the backslash, so a backslash as the last byte fails.
    ++p;
    if (p >= end)
        return false;
    const uchar escaped = uchar(*p++);
    switch (escaped) {
    case 'b':
        *ch = 0x8;
        break;
    case 'f':
        *ch = 0xc;
        break;
    case 'n':
        *ch = 0xa;
        break;
    case 'r':
        *ch = 0xd;
        break;
    case 't':
        *ch = 0x9;
        break;
    case 'u': {
        if (p > end - 4)
            return false;
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(*p++);
            if (h < 0)
                return false;
            v = (v << 4) | char32_t(h);
        }
        *ch = v;
        break;
    }
    // A letter such as \q stands for itself here, just as the quote, the backslash and the slash
    // do.
    default: // '"', '\\', '/' and anything else
        *ch = escaped;
        break;
    }
    return true;
}

// A whole double within qint64's range, as QJsonDocument stores such numbers.
bool wholeInt64(double d, qint64 *n)
{
    // The negated test also fails for NaN, and 2^63 itself is excluded because it does not fit.
    // For example, 3.0 gives 3 and compares equal; 2.5 gives 2 and does not.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    *n = qint64(d);
    return double(*n) == d;
}

QString nonNull(const QString &s)
{
    // Turns a null QString into an empty non-null one, so readers get "" rather than null.
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// The grammar of QJsonDocument::fromJson, step by step, so that it refuses the same texts.
class JsonScan::Parser
{
public:
    // m_head stays at the buffer start as the base of every stored offset, and m_json is the
    // moving cursor.
    Parser(const QByteArray &utf8, std::vector<Node> &nodes)
        : m_head(utf8.constData()), m_json(m_head), m_end(m_head + utf8.size()), m_nodes(nodes)
    {
    }

    bool parse()
    {
        // A UTF-8 byte order mark is skipped.
        if (m_end - m_json > 3 && uchar(m_json[0]) == 0xef && uchar(m_json[1]) == 0xbb && uchar(m_json[2]) == 0xbf)
            m_json += 3;
        // The byte order mark is skipped only when more than three bytes are present.
        const char token = nextToken();
        if (token == '[') {
            // nextToken already consumed the bracket, hence m_json - 1. The root is always node 0.
            const qint32 self = push(Type::Array, m_json - 1);
            if (!parseArray(self))
                return false;
            close(self);
        } else if (token == '{') {
            const qint32 self = push(Type::Object, m_json - 1);
            if (!parseObject(self))
                return false;
            close(self);
        } else {
            return false;
        }
        // Only whitespace may follow the root; any other byte makes the parse fail.
        eatSpace();
        return m_json >= m_end;
    }

private:
    qint32 push(Type type, const char *at)
    {
        Node node;
        node.type = type;
        node.begin = qint32(at - m_head);
        m_nodes.push_back(node);
        return qint32(m_nodes.size() - 1);
    }
    void close(qint32 container)
    {
        // The size runs from the opening bracket through the closing one, since m_json now sits
        // just past it. For example, "[1]" at offset 0 gets size 3.
        m_nodes[size_t(container)].size = qint32(m_json - m_head) - m_nodes[size_t(container)].begin;
    }
    // count includes every member, repeated keys too. The first child needs no link because it is
    // always pushed at parent + 1.
    void link(qint32 parent, qint32 &last, qint32 child)
    {
        if (last >= 0)
            m_nodes[size_t(last)].next = child;
        ++m_nodes[size_t(parent)].count;
        last = child;
    }

    // Returns whether any byte remains, which callers use as their bounds check before
    // dereferencing m_json.
    bool eatSpace()
    {
        while (m_json < m_end) {
            const char c = *m_json;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_json;
        }
        return m_json < m_end;
    }

    // The next structural character, consumed; 0 (a character consumed all the same) for anything else.
    char nextToken()
    {
        if (!eatSpace())
            return 0;
        // The byte is consumed even when it is not structural, and 0 is returned for it.
        const char token = *m_json++;
        switch (token) {
        case '[':
        case '{':
        case ':':
        case ',':
        case ']':
        case '}':
        case '"':
            return token;
        default:
            return 0;
        }
    }

    bool parseObject(qint32 self)
    {
        // m_nesting is not restored on failure, because the whole parse is then abandoned.
        if (++m_nesting > kNestingLimit)
            return false;
        qint32 last = -1;
        char token = nextToken();
        while (token == '"') {
            qint32 keyBegin = 0;
            qint32 keySize = 0;
            bool keyEscaped = false;
            if (!scanString(&keyBegin, &keySize, &keyEscaped))
                return false;
            if (nextToken() != ':')
                return false;
            if (!eatSpace())
                return false;
            // The index is taken before parseValue because the value pushes itself exactly there,
            // with its own children after it.
            const qint32 child = qint32(m_nodes.size());
            if (!parseValue())
                return false;
            // The reference is taken only now, since push_back during parseValue may reallocate
            // the vector.
            Node &member = m_nodes[size_t(child)];
            member.keyBegin = keyBegin;
            member.keySize = keySize;
            member.keyEscaped = keyEscaped;
            link(self, last, child);
            token = nextToken();
            if (token != ',')
                break;
            token = nextToken();
            // A trailing comma before '}' is refused here. Any other non-quote token ends the loop
            // and fails at the check below.
            if (token == '}')
                return false;
        }
        // An empty object reaches this check directly, because its first token is '}'.
        if (token != '}')
            return false;
        --m_nesting;
        return true;
    }

    bool parseArray(qint32 self)
    {
        if (++m_nesting > kNestingLimit)
            return false;
        if (!eatSpace())
            return false;
        qint32 last = -1;
        // The byte is peeked at rather than consumed, since parseValue needs the first byte of a
        // value in place.
        if (*m_json == ']') {
            nextToken();
        } else {
            while (true) {
                // parseValue reads *m_json unchecked, so a byte must remain before it is called.
                if (!eatSpace())
                    return false;
                const qint32 child = qint32(m_nodes.size());
                if (!parseValue())
                    return false;
                link(self, last, child);
                const char token = nextToken();
                if (token == ']')
                    break;
                if (token != ',')
                    return false;
            }
        }
        --m_nesting;
        return true;
    }

    // atLeast counts from the cursor after the first letter, so one byte beyond the literal is
    // required. A closing bracket must follow any value anyway; for example, "[null" is refused.
    bool literal(const char *rest, qsizetype atLeast, Type type, const char *at)
    {
        if (m_end - m_json < atLeast)
            return false;
        for (const char *r = rest; *r; ++r) {
            if (*m_json++ != *r)
                return false;
        }
        push(type, at);
        return true;
    }

    bool parseValue()
    {
        const char *at = m_json;
        // The caller has made sure a byte remains.
        switch (*m_json++) {
        case 'n':
            return literal("ull", 4, Type::Null, at);
        case 't':
            return literal("rue", 4, Type::True, at);
        case 'f':
            return literal("alse", 5, Type::False, at);
        case '"': {
            Node node;
            node.type = Type::String;
            if (!scanString(&node.begin, &node.size, &node.escaped))
                return false;
            m_nodes.push_back(node);
            return true;
        }
        case '[': {
            const qint32 self = push(Type::Array, at);
            if (!parseArray(self))
                return false;
            close(self);
            return true;
        }
        case '{': {
            const qint32 self = push(Type::Object, at);
            if (!parseObject(self))
                return false;
            close(self);
            return true;
        }
        case ',':
        case ']':
        case '}':
            return false;
        default:
            --m_json;
            return parseNumber();
        }
    }

    bool parseNumber()
    {
        const char *start = m_json;
        bool isInt = true;
        if (m_json < m_end && *m_json == '-')
            ++m_json;
        // A leading zero consumes only itself, so in "01" the '1' is left over and fails at the
        // next token.
        if (m_json < m_end && *m_json == '0') {
            ++m_json;
        } else {
            while (m_json < m_end && *m_json >= '0' && *m_json <= '9')
                ++m_json;
        }
        if (m_json < m_end && *m_json == '.') {
            ++m_json;
            while (m_json < m_end && *m_json >= '0' && *m_json <= '9') {
                isInt = isInt && *m_json == '0';
                ++m_json;
            }
        }
        if (m_json < m_end && (*m_json == 'e' || *m_json == 'E')) {
            isInt = false;
            ++m_json;
            if (m_json < m_end && (*m_json == '-' || *m_json == '+'))
                ++m_json;
            while (m_json < m_end && *m_json >= '0' && *m_json <= '9')
                ++m_json;
        }
        // A number that runs to the end of the text fails, since a closing bracket must follow.
        if (m_json >= m_end)
            return false;

        const QByteArray number = QByteArray::fromRawData(start, m_json - start);
        bool exact = false;
        if (isInt)
            number.toLongLong(&exact);
        if (!exact) {
            bool ok = false;
            number.toDouble(&ok);
            if (!ok)
                return false;
        }
        const qint32 self = push(Type::Number, start);
        m_nodes[size_t(self)].size = qint32(m_json - start);
        m_nodes[size_t(self)].integer = exact;
        return true;
    }

    // A string whose opening quote is consumed: its bytes up to the closing quote, checked.
    bool scanString(qint32 *begin, qint32 *size, bool *escaped)
    {
        // Escapes and UTF-8 are checked here, but only offsets are recorded; decoding waits until
        // a reader asks for the text.
        const char *start = m_json;
        bool anyEscape = false;
        while (m_json < m_end) {
            // Plain text up to the next stop.
            while (m_json < m_end && !kStringStops[uchar(*m_json)])
                ++m_json;
            // Running out of bytes leaves the loop, and the step past the quote below then fails
            // the end check.
            if (m_json >= m_end)
                break;
            const char c = *m_json;
            if (c == '"')
                break;
            char32_t ch;
            if (c == '\\') {
                anyEscape = true;
                if (!scanEscape(m_json, m_end, &ch))
                    return false;
            } else if (!scanUtf8(m_json, m_end, &ch)) {
                return false;
            }
        }
        // Steps past the closing quote, and a byte must follow it.
        ++m_json;
        if (m_json >= m_end)
            return false;
        *begin = qint32(start - m_head);
        *size = qint32(m_json - 1 - start);
        *escaped = anyEscape;
        return true;
    }

    const char *m_head;
    const char *m_json;
    const char *m_end;
    std::vector<Node> &m_nodes;
    int m_nesting = 0;
};

bool JsonScan::parse(const QString &text)
{
    // Clearing the nodes and kept texts ends the validity of every Value and view handed out
    // before.
    m_nodes.clear();
    m_texts.clear();
    m_utf8 = text.toUtf8();
    // Offsets are 32-bit; a reply of a gigabyte is no reply.
    if (m_utf8.size() >= INT_MAX / 2) {
        m_utf8.clear();
        return false;
    }
    // About one value per 8 bytes of a typical reply.
    m_nodes.reserve(size_t(m_utf8.size() / 8 + 16));
    Parser parser(m_utf8, m_nodes);
    if (!parser.parse()) {
        // With the nodes cleared, root() answers Undefined after a failed parse.
        m_nodes.clear();
        return false;
    }
    return true;
}

JsonScan::Value JsonScan::root() const
{
    return m_nodes.empty() ? Value() : Value(this, 0);
}

QString JsonScan::decodedString(qint32 begin, qint32 size) const
{
    const char *p = m_utf8.constData() + begin;
    const char *end = p + size;
    QString out;
    // The reserve is an estimate: each byte gives at most one UTF-16 unit, except 4-byte
    // characters, which give two.
    out.reserve(size);
    // The text was checked when it was read; a failure here would mean a bug, and stops the loop.
    while (p < end) {
        char32_t ch = 0;
        if (*p == '\\') {
            if (!scanEscape(p, end, &ch))
                break;
        } else if (uchar(*p) < 0x80) {
            ch = uchar(*p++);
        } else if (!scanUtf8(p, end, &ch)) {
            break;
        }
        // fromUcs4 yields a surrogate pair for code points above 0xFFFF.
        out.append(QChar::fromUcs4(ch));
    }
    return nonNull(out);
}

QByteArrayView JsonScan::keep(QByteArray utf8) const
{
    m_texts.append(std::move(utf8));
    const QByteArray &kept = m_texts.constLast();
    // Every call grows m_texts until the next parse. An empty text gives a view of a literal so
    // that it is never null.
    return kept.isEmpty() ? QByteArrayView("") : QByteArrayView(kept);
}

bool JsonScan::keyEquals(const Node &node, QLatin1StringView key, bool ascii) const
{
    // An unescaped key's bytes are its UTF-8, and an ASCII key has the same bytes in Latin-1, so a
    // byte compare decides. Otherwise the key is decoded and compared as text.
    if (!node.keyEscaped && ascii)
        return node.keySize == key.size() &&
               std::memcmp(m_utf8.constData() + node.keyBegin, key.data(), size_t(key.size())) == 0;
    const QString k = node.keyEscaped ? decodedString(node.keyBegin, node.keySize)
                                      : QString::fromUtf8(bytes(node.keyBegin, node.keySize));
    return k == key;
}

bool JsonScan::sameKey(const Node &a, const Node &b) const
{
    if (!a.keyEscaped && !b.keyEscaped)
        return bytes(a.keyBegin, a.keySize) == bytes(b.keyBegin, b.keySize);
    auto keyText = [this](const Node &n) {
        return n.keyEscaped ? decodedString(n.keyBegin, n.keySize) : QString::fromUtf8(bytes(n.keyBegin, n.keySize));
    };
    return keyText(a) == keyText(b);
}

qsizetype JsonScan::Value::size() const
{
    switch (type()) {
    case Type::Array:
        return m_doc->m_nodes[size_t(m_index)].count;
    case Type::Object: {
        qsizetype distinct = 0;
        // Only members not overridden later are counted, so {"a":1,"a":2} has size 1 but count 2.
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

JsonScan::Value JsonScan::Value::value(QLatin1StringView key) const
{
    if (!isObject())
        return {};
    // This is worked out once per lookup rather than once per member.
    const bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return uchar(c) < 0x80; });
    const Node *nodes = m_doc->m_nodes.data();
    const char *text = m_doc->m_utf8.constData();
    qint32 found = -1;
    // The walk never stops early, so the last matching member wins, as in QJsonObject. It starts
    // at m_index + 1 and covers nothing when count is 0.
    for (qint32 i = nodes[m_index].count > 0 ? m_index + 1 : -1; i >= 0; i = nodes[i].next) {
        const Node &n = nodes[i];
        if (!n.keyEscaped && ascii) {
            // Most members differ in length already.
            if (n.keySize == key.size() && std::memcmp(text + n.keyBegin, key.data(), size_t(key.size())) == 0)
                found = i;
        } else if (m_doc->keyEquals(n, key, ascii)) {
            found = i;
        }
    }
    return found < 0 ? Value() : Value(m_doc, found);
}

QByteArrayView JsonScan::Value::keyDecoded() const
{
    if (!m_doc)
        return QByteArrayView("");
    const Node &n = m_doc->m_nodes[size_t(m_index)];
    // This path is used for escaped keys and for a Value without a document. The decoded key is
    // kept so the view outlives the call.
    return m_doc->keep(m_doc->decodedString(n.keyBegin, n.keySize).toUtf8());
}

QString JsonScan::Value::keyString() const
{
    if (!m_doc)
        return QStringLiteral("");
    const Node &n = m_doc->m_nodes[size_t(m_index)];
    return n.keyEscaped ? m_doc->decodedString(n.keyBegin, n.keySize)
                        : nonNull(QString::fromUtf8(m_doc->bytes(n.keyBegin, n.keySize)));
}

bool JsonScan::Value::isOverridden() const
{
    if (!m_doc)
        return false;
    const Node *nodes = m_doc->m_nodes.data();
    const Node &self = nodes[m_index];
    // Only members after this one are checked. When neither key is escaped, a different byte
    // length already rules out a match.
    for (qint32 i = self.next; i >= 0; i = nodes[i].next) {
        const Node &other = nodes[i];
        if (!self.keyEscaped && !other.keyEscaped && self.keySize != other.keySize)
            continue;
        if (m_doc->sameKey(self, other))
            return true;
    }
    return false;
}

QByteArrayView JsonScan::Value::textWorkedOut() const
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
    case Type::String: {
        const Node &n = m_doc->m_nodes[size_t(m_index)];
        if (!n.escaped)
            return m_doc->bytes(n.begin, n.size);
        // An escaped string is decoded and its UTF-8 kept so that a view can be returned.
        return m_doc->keep(m_doc->decodedString(n.begin, n.size).toUtf8());
    }
    case Type::Number:
    case Type::Array:
    case Type::Object:
        break;
    }
    // Numbers and containers take their text from toString and keep it.
    return m_doc->keep(toString().toUtf8());
}

QString JsonScan::Value::toString() const
{
    switch (type()) {
    case Type::String: {
        const Node &n = m_doc->m_nodes[size_t(m_index)];
        if (n.escaped)
            return m_doc->decodedString(n.begin, n.size);
        return nonNull(QString::fromUtf8(m_doc->bytes(n.begin, n.size)));
    }
    case Type::Number:
    case Type::Array:
    case Type::Object:
        // Going through QJsonValue makes numbers and containers read exactly as ImportText formats
        // them.
        return nonNull(ImportText::text(toJsonValue()));
    default:
        // This covers Undefined, Null, False and True, through the fixed texts of textWorkedOut.
        return nonNull(QString::fromUtf8(text()));
    }
}

QJsonValue JsonScan::Value::toJsonValue() const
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
        const Node &n = m_doc->m_nodes[size_t(m_index)];
        const QByteArray number = QByteArray::fromRawData(m_doc->m_utf8.constData() + n.begin, n.size);
        if (n.integer)
            return QJsonValue(qint64(number.toLongLong()));
        const double d = number.toDouble();
        qint64 whole = 0;
        // A whole double within range is stored as qint64, as QJsonDocument does; for example,
        // "1e2" becomes the integer 100 while "2.5" stays a double.
        return wholeInt64(d, &whole) ? QJsonValue(whole) : QJsonValue(d);
    }
    case Type::Array:
    case Type::Object:
        break;
    }
    const Node &n = m_doc->m_nodes[size_t(m_index)];
    // The container's byte range, bracket to bracket as close recorded it, is parsed again by
    // QJsonDocument to build the value.
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(m_doc->m_utf8.constData() + n.begin, n.size));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}
