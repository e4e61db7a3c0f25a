#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

// Damaged copies of real inputs for the readers' fuzz tests. The run is bounded by a count of inputs and
// seeded, so a failure is replayed with the same seed: VAKO_FUZZ_SEED and VAKO_FUZZ_ITERATIONS override
// the defaults (a longer run: VAKO_FUZZ_ITERATIONS=200000).
namespace FuzzInput
{

inline quint32 seed(quint32 fixed)
{
    bool ok = false;
    const quint32 s = qEnvironmentVariable("VAKO_FUZZ_SEED").toUInt(&ok);
    return ok ? s : fixed;
}

inline int iterations(int fixed)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VAKO_FUZZ_ITERATIONS", &ok);
    return ok && n > 0 ? n : fixed;
}

// A sample file of the test data folder; empty when it cannot be read.
inline QByteArray sample(const QString &relativePath)
{
    QFile file(qEnvironmentVariable("VAKO_TEST_DATA") + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps an input that failed in the temporary folder, to become a fixture; answers its path.
inline QString keep(const QString &test, quint32 seed, int index, const QByteArray &input)
{
    const QString path = QDir::tempPath() + QStringLiteral("/%1-%2-%3.txt").arg(test).arg(seed).arg(index);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(input);
    return path;
}

// Inputs grow by repetition and insertion; past this size they are cut back, so that one input stays small
// enough to read many times in a few seconds.
constexpr qsizetype kMaxSize = 256 * 1024;

class Mutator
{
public:
    explicit Mutator(quint32 seed) : m_rng(seed) {}

    int below(int n) { return n > 0 ? int(m_rng.bounded(quint32(n))) : 0; }

    // One to four damages of a sample, chosen at random.
    QByteArray mutate(QByteArray data, const QList<QByteArray> &others)
    {
        const int rounds = 1 + below(4);
        for (int r = 0; r < rounds; ++r)
            data = damage(data, others);
        if (data.size() > kMaxSize)
            data.truncate(kMaxSize);
        return data;
    }

private:
    qsizetype at(const QByteArray &data) { return data.isEmpty() ? 0 : qsizetype(below(int(data.size()))); }

    QByteArray damage(QByteArray d, const QList<QByteArray> &others)
    {
        switch (below(12)) {
        case 0: // flipped bits
            for (int i = 0, n = 1 + below(8); i < n && !d.isEmpty(); ++i)
                d[at(d)] = char(d[at(d)] ^ char(1 << below(8)));
            return d;
        case 1: // cut short
            return d.left(at(d));
        case 2: { // a slice repeated
            const qsizetype from = at(d);
            const QByteArray slice = d.mid(from, 1 + below(64));
            return d.insert(from, slice.repeated(2 + below(200)));
        }
        case 3: // a huge number
            return d.insert(at(d), QByteArray("1").append(QByteArray(200 + below(400), '9')).append("e999"));
        case 4: // a huge text
            return d.insert(at(d), '"' + QByteArray(1000 + below(100000), 'x') + '"');
        case 5: { // deep nesting
            const int depth = 500 + below(5000);
            const char open = below(2) ? '[' : '{';
            QByteArray nested = QByteArray(depth, open);
            if (open == '{')
                nested = QByteArray("{\"a\":").repeated(depth);
            return d.insert(at(d), nested);
        }
        case 6: { // invalid UTF-8
            static const QByteArray bad[] = {"\xC3\x28",         "\xFF\xFE", "\xE2\x82",
                                             "\xF0\x28\x8C\x28", "\xC0\xAF", "\xED\xA0\x80"};
            return d.insert(at(d), bad[below(6)]);
        }
        case 7: // NUL bytes
            return d.insert(at(d), QByteArray(1 + below(4), '\0'));
        case 8: { // a structural character swapped for another
            static const char structural[] = "[]{}:,\"\\";
            if (!d.isEmpty())
                d[at(d)] = structural[below(8)];
            return d;
        }
        case 9: { // a piece of another sample spliced in
            if (others.isEmpty())
                return d;
            const QByteArray &o = others.at(below(int(others.size())));
            const qsizetype from = at(o);
            return d.insert(at(d), o.mid(from, 1 + below(2048)));
        }
        case 10: { // a piece removed
            const qsizetype from = at(d);
            return d.remove(from, 1 + below(512));
        }
        default: { // a JSON value of another kind in place of a few bytes
            static const QByteArray values[] = {"null", "true",  "0",     "-1",         "1.5e308",      "\"\"", "[]",
                                                "{}",   "\"E\"", "\"_\"", "\"1A,Y,1\"", "{\"_\":\"\"}", "[[[",  "]]]"};
            const qsizetype from = at(d);
            return d.replace(from, below(8), values[below(14)]);
        }
        }
    }

    QRandomGenerator m_rng;
};

} // namespace FuzzInput
