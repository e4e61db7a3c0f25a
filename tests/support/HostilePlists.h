#pragma once

// Property lists that no writer of this system makes, for the tests of the readers and of the upload path:
// binary files built object by object (keys with a NUL, two entries under one key, nesting a hundred
// thousand deep, one object referred to from many places or from itself) and XML files that are not
// well-formed or hold one key twice.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstring>

// A binary property list ("bplist00") made object by object. Each call answers the new object's number;
// bytes() lays the file out with 4-byte object references and 8-byte offsets.
class BinaryPlist
{
public:
    // Any encoded object, marker included.
    int object(const QByteArray &encoded)
    {
        m_objects << encoded;
        return int(m_objects.size()) - 1;
    }
    // The number the next object gets (for an array that holds itself).
    int next() const { return int(m_objects.size()); }

    int boolean(bool b) { return object(QByteArray(1, char(b ? 0x09 : 0x08))); }
    int integer(qint64 v) { return object(QByteArray(1, char(0x13)) + bigEndian(quint64(v), 8)); }
    int real(double d) { return object(QByteArray(1, char(0x23)) + bigEndian(bitsOf(d), 8)); }
    // Seconds since 2001-01-01 00:00 UTC.
    int date(double seconds) { return object(QByteArray(1, char(0x33)) + bigEndian(bitsOf(seconds), 8)); }
    int data(const QByteArray &bytes) { return object(header(0x4, bytes.size()) + bytes); }
    // A text of single bytes (the format's ASCII kind), NULs and all.
    int ascii(const QByteArray &text) { return object(header(0x5, text.size()) + text); }
    int utf16(const QString &text)
    {
        QByteArray units;
        for (const QChar c : text)
            units += bigEndian(c.unicode(), 2);
        return object(header(0x6, text.size()) + units);
    }
    int array(const QList<int> &members)
    {
        QByteArray o = header(0xA, members.size());
        for (const int m : members)
            o += bigEndian(quint64(m), 4);
        return object(o);
    }
    int dict(const QList<QPair<int, int>> &entries)
    {
        QByteArray keys, values;
        for (const auto &[k, v] : entries) {
            keys += bigEndian(quint64(k), 4);
            values += bigEndian(quint64(v), 4);
        }
        return object(header(0xD, entries.size()) + keys + values);
    }

    QByteArray bytes(int top) const
    {
        QByteArray out("bplist00");
        QByteArray offsets;
        for (const QByteArray &o : m_objects) {
            offsets += bigEndian(quint64(out.size()), 8);
            out += o;
        }
        const quint64 table = quint64(out.size());
        out += offsets;
        out += QByteArray(6, '\0') + char(8) + char(4);
        out += bigEndian(quint64(m_objects.size()), 8) + bigEndian(quint64(top), 8) + bigEndian(table, 8);
        return out;
    }

    static QByteArray bigEndian(quint64 v, int size)
    {
        QByteArray b(size, '\0');
        for (int i = size - 1; i >= 0; --i, v >>= 8)
            b[i] = char(v & 0xFF);
        return b;
    }

private:
    static quint64 bitsOf(double d)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return bits;
    }
    // A kind's marker with its count: inline below 15, else as a 4-byte integer after the marker.
    static QByteArray header(int kind, qsizetype n)
    {
        if (n < 15)
            return QByteArray(1, char((kind << 4) | int(n)));
        return QByteArray(1, char((kind << 4) | 0xF)) + char(0x12) + bigEndian(quint64(n), 4);
    }

    QList<QByteArray> m_objects;
};

namespace HostilePlists
{

// Queue files (a dictionary of records) that must be refused as unreadable, named for test rows.
inline QList<QPair<const char *, QByteArray>> queueFiles()
{
    QList<QPair<const char *, QByteArray>> files;
    const auto record = [](BinaryPlist &b, const QString &id) { return b.dict({{b.ascii("ID"), b.utf16(id)}}); };
    const auto queue = [](BinaryPlist &b, const QByteArray &key, int record) {
        return b.bytes(b.dict({{b.ascii(key), record}}));
    };
    {
        BinaryPlist b;
        const int r = record(b, QStringLiteral("王力"));
        files.append({"UTF-16 key with a NUL", b.bytes(b.dict({{b.utf16(QStringLiteral("P\u0000a")), r}}))});
    }
    {
        BinaryPlist b;
        const int p1 = record(b, "P1"), p2 = record(b, "P2");
        const int a = b.ascii(QByteArray("P\0a", 3)), c = b.ascii(QByteArray("P\0b", 3));
        files.append({"keys equal up to a NUL", b.bytes(b.dict({{a, p1}, {c, p2}}))});
    }
    {
        BinaryPlist b;
        const int p1 = record(b, "P1"), p2 = record(b, "P2");
        files.append({"one key twice (binary)", b.bytes(b.dict({{b.ascii("P"), p1}, {b.ascii("P"), p2}}))});
    }
    {
        BinaryPlist b;
        int deep = b.array({});
        for (int i = 1; i < 100000; ++i)
            deep = b.array({deep});
        files.append({"arrays nested 100000 deep", queue(b, "P1", b.dict({{b.ascii("deep"), deep}}))});
    }
    {
        BinaryPlist b;
        const int key = b.ascii("d");
        int deep = b.dict({});
        for (int i = 1; i < 100000; ++i)
            deep = b.dict({{key, deep}});
        files.append({"dictionaries nested 100000 deep", queue(b, "P1", deep)});
    }
    {
        // 258 bytes standing for 16^10 values.
        BinaryPlist b;
        int level = b.integer(1);
        for (int i = 0; i < 10; ++i)
            level = b.array(QList<int>(16, level));
        files.append({"one object referred to 16 times on each of 10 levels",
                      queue(b, "P1", b.dict({{b.ascii("fan"), level}}))});
    }
    {
        BinaryPlist b;
        const int self = b.next();
        b.array({self});
        files.append({"an array holding itself", queue(b, "P1", b.dict({{b.ascii("loop"), self}}))});
    }
    {
        // One megabyte referred to 4096 times: four gigabytes once copied.
        BinaryPlist b;
        const int text = b.data(QByteArray(1 << 20, 'x'));
        files.append({"a large text referred to 4096 times",
                      queue(b, "P1", b.dict({{b.ascii("big"), b.array(QList<int>(4096, text))}}))});
    }
    const QByteArray prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                              "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    files.append({"one key twice (XML)", prolog + "<plist version=\"1.0\"><dict>"
                                                  "<key>P</key><dict><key>ID</key><string>P1</string></dict>"
                                                  "<key>P</key><dict><key>ID</key><string>P2</string></dict>"
                                                  "</dict></plist>"});
    files.append({"raw NUL in a text (XML)", prolog +
                                                 "<plist version=\"1.0\"><dict><key>P</key><dict><key>CHINESENAME</key>"
                                                 "<string>WANG" +
                                                 '\0' + "LI</string></dict></dict></plist>"});
    return files;
}

} // namespace HostilePlists
