#include "platform/PlistIO.h"

#include "platform/AppPaths.h"
#include "platform/Logging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <memory>

namespace {

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
constexpr qint64 kAppleEpochOffset = 978307200;

struct PlistDeleter {
    void operator()(void *p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Deeper than any file this system writes; a damaged or hostile file nested deeper (tens of thousands of
// levels) would otherwise exhaust the stack while it is read.
constexpr int kMaxDepth = 256;

QVariant fromNode(plist_t node, bool *ok, int depth = 0)
{
    if (depth > kMaxDepth) {
        *ok = false;
        return {};
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return QVariant(static_cast<qint64>(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return QVariant(d);
    }
    case PLIST_STRING: {
        // Read with its length: a binary property list may hold a text with a NUL inside, which the
        // library's copying reader refuses by aborting the process.
        uint64_t length = 0;
        const char *s = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(s ? s : "", s ? qsizetype(length) : 0));
    }
    case PLIST_KEY: {
        char *s = nullptr;
        plist_get_key_val(node, &s);
        QString text = QString::fromUtf8(s ? s : "");
        free(s);
        return QVariant(text);
    }
    case PLIST_DATA: {
        char *d = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &d, &len);
        QByteArray bytes(d, static_cast<qsizetype>(len));
        free(d);
        return QVariant(bytes);
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const qint64 ms = (static_cast<qint64>(sec) + kAppleEpochOffset) * 1000 + usec / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            list.append(fromNode(plist_array_get_item(node, i), ok, depth + 1));
            if (!*ok)
                return {};
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!value) {
                free(key);
                break;
            }
            map.insert(QString::fromUtf8(key ? key : ""), fromNode(value, ok, depth + 1));
            free(key);
            if (!*ok)
                break;
        }
        free(it);
        return QVariant(map);
    }
    default:
        *ok = false;
        return {};
    }
}

plist_t toNode(const QVariant &v)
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
        // The library takes C strings: a text with a NUL inside would be cut short, so it is not stored.
        const QString text = v.toString();
        if (text.contains(QChar(0)))
            return nullptr;
        return plist_new_string(text.toUtf8().constData());
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return plist_new_data(b.constData(), static_cast<uint64_t>(b.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = v.toDateTime().toMSecsSinceEpoch() - kAppleEpochOffset * 1000;
        qint64 sec = ms / 1000;
        qint64 rest = ms % 1000;
        if (rest < 0) {
            rest += 1000;
            --sec;
        }
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(rest * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t arr = plist_new_array();
        for (const QVariant &item : v.toList()) {
            plist_t child = toNode(item);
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
            plist_t child = it.key().contains(QChar(0)) ? nullptr : toNode(it.value());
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

namespace PlistIO {

std::optional<QVariant> parse(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    PlistPtr guard(root);
    bool ok = true;
    QVariant v = fromNode(root, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QByteArray toXml(const QVariant &value)
{
    plist_t node = toNode(value);
    if (!node)
        return {};
    PlistPtr guard(node);
    char *xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(node, &xml, &len);
    QByteArray out(xml, static_cast<qsizetype>(len));
    plist_to_xml_free(xml);
    return out;
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(f.readAll());
}

bool writeFile(const QString &path, const QVariant &value, bool ownerOnly)
{
    const QByteArray xml = toXml(value);
    if (xml.isEmpty()) {
        qCWarning(lcPlatform) << "value cannot be stored in a property list:" << QFileInfo(path).fileName();
        return false;
    }
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(xml) != xml.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace PlistIO
