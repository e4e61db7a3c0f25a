#include "platform/PlistIO.h"

#include "platform/AppPaths.h"
#include "platform/Logging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <plist/plist.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace
{

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
constexpr qint64 kAppleEpochOffset = 978307200;

// Deeper than any file this system writes; a damaged or hostile file nested deeper (tens of thousands of
// levels, or a binary file whose objects refer to each other in a cycle) is refused.
constexpr qsizetype kMaxDepth = 256;
// A binary property list may refer to one object from many places, so a file of a few hundred bytes can
// stand for a tree of billions of values. A read builds at most this many values (keys included), and
// texts and data of at most this many bytes: far more than any file of this system holds.
constexpr quint64 kMaxValues = 1000000;
constexpr quint64 kMaxTextBytes = 128 * 1024 * 1024;

struct PlistDeleter {
    void operator()(void *p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

QVariant utcDate(qint64 msSinceEpoch)
{
    return QVariant(QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC));
}

// A dictionary or an array being read; the readers keep these on their own stack instead of recursing.
struct Collection {
    bool dict = false;
    QVariantList list;
    QVariantMap map;
    QString key; // in a dictionary, the key of the value being read
    bool keyed = false;

    void add(QVariant value)
    {
        if (dict)
            map.insert(key, std::move(value));
        else
            list.append(std::move(value));
        keyed = false;
    }
    QVariant take() { return dict ? QVariant(std::move(map)) : QVariant(std::move(list)); }
    // Two entries under one key would be read as one record, and the other lost when the file is
    // rewritten; a key with a NUL inside cannot be written back.
    bool setKey(const QString &k)
    {
        if (k.contains(QChar(0)) || map.contains(k))
            return false;
        key = k;
        keyed = true;
        return true;
    }
};

// Closes the innermost open collection into the one around it; true when it was the outermost, whose value is
// then in value.
template <typename Frame> bool closeInnermost(std::vector<Frame> &stack, QVariant &value)
{
    value = stack.back().take();
    stack.pop_back();
    if (stack.empty())
        return true;
    stack.back().add(std::move(value));
    return false;
}

// Binary property lists ("bplist00"): a table of objects, each array or dictionary holding the numbers of
// its members' objects. Read here rather than by the property-list library, whose reader recurses once per
// level, copies an object once for every reference to it and aborts the process on some damaged keys.
class BinaryReader
{
public:
    explicit BinaryReader(QByteArrayView bytes) : m_b(bytes) {}

    std::optional<QVariant> read()
    {
        if (!readTrailer())
            return std::nullopt;
        std::vector<Frame> stack;
        QVariant value;
        if (open(m_top, stack, &value) == Opened::Failed)
            return std::nullopt;
        while (!stack.empty()) {
            Frame &f = stack.back();
            if (f.next == f.count) {
                if (closeInnermost(stack, value))
                    break;
                continue;
            }
            const quint64 i = f.next++;
            const std::optional<quint64> valueRef = reference(f, f.dict ? f.count + i : i);
            if (!valueRef)
                return std::nullopt;
            if (f.dict) {
                const std::optional<quint64> keyRef = reference(f, i);
                QVariant key;
                if (!keyRef || open(*keyRef, stack, &key, true) != Opened::Leaf || !f.setKey(key.toString()))
                    return std::nullopt;
            }
            const Opened opened = open(*valueRef, stack, &value);
            if (opened == Opened::Failed)
                return std::nullopt;
            if (opened == Opened::Leaf)
                stack.back().add(std::move(value));
        }
        return value;
    }

private:
    struct Frame : Collection {
        qsizetype refs = 0; // where the member references start
        quint64 count = 0;  // members; a dictionary holds this many key references, then as many values
        quint64 next = 0;
    };
    enum class Opened { Failed, Leaf, Pushed };

    quint64 number(qsizetype pos, int size) const
    {
        quint64 v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | quint8(m_b[pos + i]);
        return v;
    }

    bool readTrailer()
    {
        constexpr qsizetype kTrailer = 32;
        if (m_b.size() < 8 + kTrailer || !m_b.startsWith("bplist00"))
            return false;
        const qsizetype t = m_b.size() - kTrailer;
        m_offsetSize = quint8(m_b[t + 6]);
        m_refSize = quint8(m_b[t + 7]);
        m_objects = number(t + 8, 8);
        m_top = number(t + 16, 8);
        const quint64 table = number(t + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        if (m_objects == 0 || m_top >= m_objects || table <= 8 || table > quint64(t))
            return false;
        if (m_objects > (quint64(t) - table) / quint64(m_offsetSize))
            return false;
        m_table = qsizetype(table);
        return true;
    }

    std::optional<quint64> reference(const Frame &f, quint64 index) const
    {
        const quint64 object = number(f.refs + qsizetype(index) * m_refSize, m_refSize);
        if (object >= m_objects)
            return std::nullopt;
        return object;
    }

    // The count of a data, text, array or dictionary: in the marker's low half, or in an integer after it.
    bool count(qsizetype *pos, quint8 info, quint64 *n) const
    {
        if (info != 0x0F) {
            *n = info;
            return true;
        }
        if (*pos >= m_table)
            return false;
        const quint8 marker = quint8(m_b[*pos]);
        const int size = 1 << (marker & 0x0F);
        if ((marker & 0xF0) != 0x10 || size > 8 || size >= m_table - *pos)
            return false;
        *n = number(*pos + 1, size);
        *pos += 1 + size;
        return true;
    }

    bool spend(quint64 bytes)
    {
        m_textBytes += bytes;
        return m_textBytes <= kMaxTextBytes;
    }

    // Reads one object: a leaf into *leaf, an array or a dictionary onto the stack. A key must be a text.
    Opened open(quint64 object, std::vector<Frame> &stack, QVariant *leaf, bool key = false)
    {
        if ((!key && qsizetype(stack.size()) > kMaxDepth) || ++m_values > kMaxValues)
            return Opened::Failed;
        qsizetype pos = qsizetype(number(m_table + qsizetype(object) * m_offsetSize, m_offsetSize));
        if (pos < 8 || pos >= m_table)
            return Opened::Failed;
        const quint8 marker = quint8(m_b[pos++]);
        const quint8 type = marker >> 4;
        const quint8 info = marker & 0x0F;
        if (key && type != 0x5 && type != 0x6)
            return Opened::Failed;
        switch (type) {
        case 0x0: // false, true
            if (info != 0x8 && info != 0x9)
                return Opened::Failed;
            *leaf = QVariant(info == 0x9);
            return Opened::Leaf;
        case 0x1: { // integers of 1, 2, 4, 8 or 16 bytes; of the longest, the low 8 bytes
            const int size = 1 << info;
            if (info > 4 || size > m_table - pos)
                return Opened::Failed;
            *leaf = QVariant(qint64(size == 16 ? number(pos + 8, 8) : number(pos, size)));
            return Opened::Leaf;
        }
        case 0x2: // reals of 4 or 8 bytes
            if (info == 2 && m_table - pos >= 4) {
                const quint32 bits = quint32(number(pos, 4));
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                *leaf = QVariant(double(f));
                return Opened::Leaf;
            }
            if (info == 3 && m_table - pos >= 8) {
                const quint64 bits = number(pos, 8);
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                *leaf = QVariant(d);
                return Opened::Leaf;
            }
            return Opened::Failed;
        case 0x3: { // date: seconds as an 8-byte real
            if (info != 3 || m_table - pos < 8)
                return Opened::Failed;
            const quint64 bits = number(pos, 8);
            double seconds = 0;
            std::memcpy(&seconds, &bits, sizeof seconds);
            if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12)
                return Opened::Failed;
            // To the nearest millisecond: a writer stores whole milliseconds as the nearest real, which may
            // lie a hair below them.
            *leaf = utcDate(kAppleEpochOffset * 1000 + qint64(std::llround(seconds * 1000)));
            return Opened::Leaf;
        }
        case 0x4:   // data
        case 0x5:   // ASCII text
        case 0x6:   // UTF-16 text, big-endian
        case 0xA:   // array
        case 0xD: { // dictionary
            quint64 n = 0;
            if (!count(&pos, info, &n))
                return Opened::Failed;
            const quint64 unit = type == 0x6 ? 2 : type == 0xA ? m_refSize : type == 0xD ? 2 * m_refSize : 1;
            if (n > quint64(m_table - pos) / unit)
                return Opened::Failed;
            const qsizetype size = qsizetype(n);
            if (type == 0x4) {
                if (!spend(n))
                    return Opened::Failed;
                *leaf = QVariant(QByteArray(m_b.data() + pos, size));
                return Opened::Leaf;
            }
            if (type == 0x5 || type == 0x6) {
                if (!spend(2 * n))
                    return Opened::Failed;
                if (type == 0x5) {
                    *leaf = QVariant(QString::fromUtf8(m_b.data() + pos, size));
                    return Opened::Leaf;
                }
                // Unit by unit: a converter would replace a lone half of a surrogate pair.
                QString text(size, Qt::Uninitialized);
                for (qsizetype i = 0; i < size; ++i)
                    text[i] = QChar(char16_t(number(pos + 2 * i, 2)));
                *leaf = QVariant(text);
                return Opened::Leaf;
            }
            Frame f;
            f.dict = type == 0xD;
            f.refs = pos;
            f.count = n;
            stack.push_back(std::move(f));
            return Opened::Pushed;
        }
        default: // null, fill, UIDs, sets: nothing this system stores
            return Opened::Failed;
        }
    }

    QByteArrayView m_b;
    qsizetype m_table = 0; // the offset table; every object lies before it
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_objects = 0;
    quint64 m_top = 0;
    quint64 m_values = 0;
    quint64 m_textBytes = 0;
};

// XML property lists, read with a standard XML parser: a document that is not well-formed (a raw NUL or
// control character, a tag left open) is refused whole rather than read in part.
struct XmlDocDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

QByteArrayView nameOf(const xmlNode *node)
{
    return QByteArrayView(reinterpret_cast<const char *>(node->name));
}

bool isBlank(const xmlNode *node)
{
    for (const xmlChar *c = node->content; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

// Comments, processing instructions and the white space that lays a document out.
bool isLayout(const xmlNode *node)
{
    return node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE ||
           ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && isBlank(node));
}

// The text of a leaf element; nullopt when it holds an element, or an entity reference that the parser
// left unexpanded (entities are never expanded, so none can blow a small file up).
std::optional<QByteArray> textOf(const xmlNode *element)
{
    QByteArray text;
    for (const xmlNode *n = element->children; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE)
            text += reinterpret_cast<const char *>(n->content);
        else if (n->type != XML_COMMENT_NODE && n->type != XML_PI_NODE)
            return std::nullopt;
    }
    return text;
}

std::optional<QVariant> xmlLeaf(const xmlNode *element)
{
    const QByteArrayView name = nameOf(element);
    const std::optional<QByteArray> text = textOf(element);
    if (!text)
        return std::nullopt;
    if (name == "string")
        return QVariant(QString::fromUtf8(*text));
    const QByteArray t = text->trimmed();
    bool ok = false;
    if (name == "integer") {
        // Negative as written; anything larger than the signed range keeps its 64 bits, as in binary files.
        const qint64 v = t.startsWith('-') ? t.toLongLong(&ok) : qint64(t.toULongLong(&ok));
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    if (name == "real") {
        const QByteArray lower = t.toLower();
        if (lower == "nan")
            return QVariant(std::nan(""));
        if (lower == "+infinity" || lower == "infinity" || lower == "-infinity")
            return QVariant(lower.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
        const double d = t.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    if (name == "true" || name == "false")
        return t.isEmpty() ? std::optional<QVariant>(QVariant(name == "true")) : std::nullopt;
    if (name == "date") {
        const QDateTime date = QDateTime::fromString(QString::fromLatin1(t), Qt::ISODateWithMs);
        return date.isValid() ? std::optional<QVariant>(utcDate(date.toMSecsSinceEpoch())) : std::nullopt;
    }
    if (name == "data") {
        QByteArray base64 = t;
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        const QByteArray::FromBase64Result data =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        return data ? std::optional<QVariant>(QVariant(data.decoded)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QVariant> fromXmlValue(const xmlNode *top)
{
    struct Frame : Collection {
        const xmlNode *next = nullptr;
    };
    std::vector<Frame> stack;
    QVariant value;
    // A leaf into value, or an array or a dictionary onto the stack.
    const auto open = [&stack, &value](const xmlNode *element) {
        if (qsizetype(stack.size()) > kMaxDepth)
            return false;
        const QByteArrayView name = nameOf(element);
        if (name == "dict" || name == "array") {
            Frame f;
            f.dict = name == "dict";
            f.next = element->children;
            stack.push_back(std::move(f));
            return true;
        }
        std::optional<QVariant> leaf = xmlLeaf(element);
        if (!leaf)
            return false;
        if (stack.empty())
            value = std::move(*leaf);
        else
            stack.back().add(std::move(*leaf));
        return true;
    };
    if (!open(top))
        return std::nullopt;
    while (!stack.empty()) {
        Frame &f = stack.back();
        const xmlNode *node = f.next;
        if (!node) {
            if (f.keyed) // a key without a value
                return std::nullopt;
            if (closeInnermost(stack, value))
                break;
            continue;
        }
        f.next = node->next;
        if (node->type != XML_ELEMENT_NODE) {
            if (!isLayout(node))
                return std::nullopt;
            continue;
        }
        if (f.dict && !f.keyed) {
            const std::optional<QByteArray> key = textOf(node);
            if (nameOf(node) != "key" || !key || !f.setKey(QString::fromUtf8(*key)))
                return std::nullopt;
            continue;
        }
        if (!open(node))
            return std::nullopt;
    }
    return value;
}

std::optional<QVariant> readXml(const QByteArray &bytes)
{
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // No network, no external document type; the parser's own caps on depth, text length and entity use
    // stay in force.
    const std::unique_ptr<xmlDoc, XmlDocDeleter> doc(
        xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        return std::nullopt;
    // A property list's document type names the format and declares nothing.
    if (doc->intSubset && doc->intSubset->children)
        return std::nullopt;
    const xmlNode *root = xmlDocGetRootElement(doc.get());
    if (!root || nameOf(root) != "plist")
        return std::nullopt;
    const xmlNode *top = nullptr;
    for (const xmlNode *n = root->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && !top)
            top = n;
        else if (!isLayout(n))
            return std::nullopt;
    }
    if (!top)
        return std::nullopt;
    return fromXmlValue(top);
}

// The text of a date in an XML property list, "yyyy-MM-ddTHH:mm:ssZ": whole seconds in UTC, the milliseconds
// dropped (before 2001 as after), and four digits of year, so only years 1 to 9999; nullopt for any other
// date, which XML cannot hold.
std::optional<QByteArray> xmlDate(const QDateTime &when)
{
    const QDateTime utc = when.toUTC();
    const QDate d = utc.date();
    if (!utc.isValid() || d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    const QTime t = utc.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second())
        .toLatin1();
}

// The library keeps a date as a 32-bit count of seconds from 2001 (1932-12-13 to 2069-01-19) and writes a year
// below 1000 without its leading zeros. So a date goes to it as a marker text, U+FFFF and the date's number,
// which no written text can hold (fitsInXml refuses U+FFFF); withDates then puts the date's own element in its
// place.
constexpr char kDateMark[] = "\xEF\xBF\xBF"; // U+FFFF in UTF-8

QByteArray withDates(const QByteArray &xml, const QList<QByteArray> &dates)
{
    if (dates.isEmpty())
        return xml;
    const QByteArray marker = QByteArray("<string>") + kDateMark;
    const QByteArray close = QByteArrayLiteral("</string>");
    QByteArray out;
    out.reserve(xml.size() + dates.size() * 8);
    qsizetype from = 0;
    qsizetype placed = 0;
    for (qsizetype at = xml.indexOf(marker); at >= 0; at = xml.indexOf(marker, from)) {
        const qsizetype number = at + marker.size();
        const qsizetype end = xml.indexOf(close, number);
        bool ok = false;
        const qsizetype i = end < 0 ? -1 : qsizetype(xml.mid(number, end - number).toLongLong(&ok));
        if (!ok || i < 0 || i >= dates.size())
            return {};
        out += QByteArrayView(xml).sliced(from, at - from);
        out += "<date>" + dates.at(i) + "</date>";
        from = end + close.size();
        ++placed;
    }
    if (placed != dates.size())
        return {};
    out += QByteArrayView(xml).sliced(from);
    return out;
}

// The kinds of value toNode writes as they are, whatever they hold.
bool isWritableScalar(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

// What toNode can write of a value (see PlistIO::writablePart); nullopt when nothing.
std::optional<QVariant> writable(const QVariant &v, const QString &path, QStringList *leftOut)
{
    const auto at = [&path](const QString &step) { return path.isEmpty() ? step : path + u'/' + step; };
    const qsizetype before = leftOut->size();
    switch (v.typeId()) {
    case QMetaType::QString:
        if (PlistIO::fitsInXml(v.toString()))
            return v;
        return std::nullopt;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList kept;
        const QVariantList items = v.toList();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (std::optional<QVariant> item = writable(items.at(i), at(QString::number(i)), leftOut))
                kept.append(std::move(*item));
            else
                leftOut->append(at(QString::number(i)));
        }
        return leftOut->size() == before ? v : QVariant(kept);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap kept;
        const QVariantMap map = v.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // A key is named without what made it unwritable, so that the name can be logged.
            const QString name = at(PlistIO::fittedToXml(it.key()));
            std::optional<QVariant> item;
            if (PlistIO::fitsInXml(it.key()))
                item = writable(it.value(), name, leftOut);
            if (item)
                kept.insert(it.key(), std::move(*item));
            else
                leftOut->append(name);
        }
        return leftOut->size() == before ? v : QVariant(kept);
    }
    case QMetaType::QDateTime:
        if (xmlDate(v.toDateTime()))
            return v;
        return std::nullopt;
    default:
        if (isWritableScalar(v.typeId()))
            return v;
        return std::nullopt;
    }
}

plist_t toNode(const QVariant &v, QList<QByteArray> *dates)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
        return plist_new_uint(static_cast<uint64_t>(v.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return plist_new_uint(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(v.toDouble());
    case QMetaType::QString: {
        // Not stored rather than changed: the library takes C strings, so a NUL would cut the text short,
        // and a control character would make the whole file unreadable.
        const QString text = v.toString();
        if (!PlistIO::fitsInXml(text))
            return nullptr;
        return plist_new_string(text.toUtf8().constData());
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return plist_new_data(b.constData(), static_cast<uint64_t>(b.size()));
    }
    case QMetaType::QDateTime: {
        std::optional<QByteArray> date = xmlDate(v.toDateTime());
        if (!date)
            return nullptr;
        dates->append(std::move(*date));
        return plist_new_string((kDateMark + QByteArray::number(dates->size() - 1)).constData());
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t arr = plist_new_array();
        for (const QVariant &item : v.toList()) {
            plist_t child = toNode(item, dates);
            if (!child) {
                plist_free(arr);
                return nullptr;
            }
            plist_array_append_item(arr, child);
        }
        return arr;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // Written in key order, as the platform's own writer does.
        const QVariantMap map = v.toMap();
        plist_t dict = plist_new_dict();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            plist_t child = PlistIO::fitsInXml(it.key()) ? toNode(it.value(), dates) : nullptr;
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), child);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

namespace PlistIO
{

// Characters that an XML document cannot hold in any form, not even as a character reference: the control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF and a lone half of a surrogate
// pair. Written as they are, they make a file that standard readers refuse whole.
bool fitsInXml(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c != u'\t' && c != u'\n' && c != u'\r')
                return false;
        } else if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) {
            return false;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        }
    }
    return true;
}

QString fittedToXml(const QString &text)
{
    if (fitsInXml(text))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                out += QChar(c);
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += QChar(c);
                out += text.at(++i);
            }
        } else if (c != 0xFFFE && c != 0xFFFF && !QChar::isLowSurrogate(c)) {
            out += QChar(c);
        }
    }
    return out;
}

QVariant writablePart(const QVariant &value, QStringList *leftOut)
{
    QStringList unused;
    return writable(value, QString(), leftOut ? leftOut : &unused).value_or(QVariant());
}

std::optional<QVariant> parse(const QByteArray &bytes)
{
    if (bytes.startsWith("bplist"))
        return BinaryReader(bytes).read();
    return readXml(bytes);
}

QByteArray toXml(const QVariant &value)
{
    QList<QByteArray> dates;
    plist_t node = toNode(value, &dates);
    if (!node)
        return {};
    PlistPtr guard(node);
    char *xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(node, &xml, &len);
    QByteArray out(xml, static_cast<qsizetype>(len));
    plist_to_xml_free(xml);
    // The library lays the document out with tabs and line feeds only, so a carriage return comes from a
    // text; written as itself, every XML reader would read it back as a line feed.
    return withDates(out.replace("\r", "&#13;"), dates);
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(f.readAll());
}

bool writeFile(const QString &path, const QVariant &value, bool ownerOnly, Format format)
{
    QByteArray bytes = toXml(value);
    if (bytes.isEmpty() && format == Format::XmlOrBinary)
        bytes = toBinary(value);
    if (bytes.isEmpty()) {
        qCWarning(lcPlatform) << "value cannot be stored in a property list:" << QFileInfo(path).fileName();
        return false;
    }
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace PlistIO
