#include "platform/PlistIO.h"

#include <QDateTime>

#include <cstring>
#include <limits>
#include <vector>

namespace
{

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
constexpr qint64 kAppleEpochMs = 978307200LL * 1000;

void appendBigEndian(QByteArray &out, quint64 v, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

// The fewest bytes (1, 2, 4 or 8) that hold v.
int widthOf(quint64 v)
{
    return v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : v <= 0xFFFFFFFFULL ? 4 : 8;
}

int log2Of(int width)
{
    return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
}

// Binary property lists ("bplist00"), written object by object without sharing: every value is its own
// object, numbered in the order the tree is walked. Unlike XML, the format holds any text as its UTF-16
// code units, so a text read from such a file is written back exactly as it was.
class BinaryWriter
{
public:
    QByteArray write(const QVariant &root)
    {
        if (add(root) < 0)
            return {};
        const quint64 count = quint64(m_objects.size());
        const int refSize = widthOf(count - 1);
        QByteArray out("bplist00");
        std::vector<quint64> offsets;
        offsets.reserve(m_objects.size());
        for (const Object &o : m_objects) {
            offsets.push_back(quint64(out.size()));
            out += o.head;
            for (const quint64 ref : o.refs)
                appendBigEndian(out, ref, refSize);
        }
        const quint64 table = quint64(out.size());
        const int offsetSize = widthOf(table);
        for (const quint64 offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(refSize);
        appendBigEndian(out, count, 8);
        appendBigEndian(out, 0, 8); // the root is the first object
        appendBigEndian(out, table, 8);
        return out;
    }

private:
    struct Object {
        QByteArray head;           // marker, count and the bytes of a leaf
        std::vector<quint64> refs; // an array's members, or a dictionary's keys then its values
    };

    // A marker with its count: in the marker's low half when below 15, else in an integer after it.
    static QByteArray header(quint8 type, quint64 n)
    {
        QByteArray h;
        if (n < 15) {
            h += char((type << 4) | n);
            return h;
        }
        h += char((type << 4) | 0x0F);
        const int width = widthOf(n);
        h += char(0x10 | log2Of(width));
        appendBigEndian(h, n, width);
        return h;
    }

    qint64 leaf(QByteArray head)
    {
        m_objects.push_back({std::move(head), {}});
        return qint64(m_objects.size()) - 1;
    }

    qint64 integer(quint64 bits, bool negative, bool beyondSigned)
    {
        QByteArray h;
        if (beyondSigned) { // unsigned values past the signed range take 16 bytes, the high 8 zero
            h += char(0x14);
            appendBigEndian(h, 0, 8);
            appendBigEndian(h, bits, 8);
        } else {
            // Integers of 1, 2 and 4 bytes are unsigned, of 8 bytes signed.
            const int width = negative ? 8 : widthOf(bits);
            h += char(0x10 | log2Of(width));
            appendBigEndian(h, bits, width);
        }
        return leaf(std::move(h));
    }

    qint64 text(const QString &s)
    {
        bool ascii = true;
        for (const QChar c : s)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            return leaf(header(0x5, quint64(s.size())) + s.toLatin1());
        // Unit by unit: a lone half of a surrogate pair or a NUL stays as it is.
        QByteArray h = header(0x6, quint64(s.size()));
        for (const QChar c : s)
            appendBigEndian(h, c.unicode(), 2);
        return leaf(std::move(h));
    }

    // An 8-byte real after its marker: a real (0x23) or a date's seconds (0x33).
    qint64 eightByteReal(char marker, double d)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        QByteArray h(1, marker);
        appendBigEndian(h, bits, 8);
        return leaf(std::move(h));
    }

    qint64 real(double d) { return eightByteReal(char(0x23), d); }

    qint64 date(const QDateTime &when)
    {
        // The real nearest to the seconds, as other writers store them; readers take the nearest millisecond.
        return eightByteReal(char(0x33), double(when.toMSecsSinceEpoch() - kAppleEpochMs) / 1000);
    }

    // The object of a value and of everything below it; -1 for a value no property list can hold.
    qint64 add(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Bool:
            return leaf(QByteArray(1, char(v.toBool() ? 0x09 : 0x08)));
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::Char:
        case QMetaType::SChar: {
            const qint64 n = v.toLongLong();
            return integer(quint64(n), n < 0, false);
        }
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::UChar: {
            const quint64 n = v.toULongLong();
            return integer(n, false, n > quint64(std::numeric_limits<qint64>::max()));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return real(v.toDouble());
        case QMetaType::QString:
            return text(v.toString());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return leaf(header(0x4, quint64(b.size())) + b);
        }
        case QMetaType::QDateTime:
            return date(v.toDateTime());
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            const QVariantList list = v.toList();
            const qint64 self = leaf(header(0xA, quint64(list.size())));
            std::vector<quint64> refs;
            refs.reserve(list.size());
            for (const QVariant &item : list) {
                const qint64 child = add(item);
                if (child < 0)
                    return -1;
                refs.push_back(quint64(child));
            }
            m_objects[size_t(self)].refs = std::move(refs);
            return self;
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            const QVariantMap map = v.toMap();
            const qint64 self = leaf(header(0xD, quint64(map.size())));
            std::vector<quint64> keys, values;
            keys.reserve(map.size());
            values.reserve(map.size());
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                keys.push_back(quint64(text(it.key())));
                const qint64 child = add(it.value());
                if (child < 0)
                    return -1;
                values.push_back(quint64(child));
            }
            keys.insert(keys.end(), values.begin(), values.end());
            m_objects[size_t(self)].refs = std::move(keys);
            return self;
        }
        default:
            return -1;
        }
    }

    std::vector<Object> m_objects;
};

} // namespace

QByteArray PlistIO::toBinary(const QVariant &value)
{
    QByteArray bytes = BinaryWriter().write(value);
    // What the reader would refuse (a key with a NUL, nesting past its cap) is not written: a file that
    // cannot be read back would cost every record in it.
    if (bytes.isEmpty() || !parse(bytes))
        return {};
    return bytes;
}
