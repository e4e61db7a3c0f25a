#pragma once

// Hostile inputs for the readers' fuzz tests: real samples damaged by a seeded generator, so that a run is
// repeated exactly from its seed. Every run is bounded by a count of inputs, never by time.
//   VAKO_FUZZ_SEED        the seed (a 32-bit number) instead of the test's fixed one
//   VAKO_FUZZ_ITERATIONS  the number of inputs instead of the test's default (a longer run: 200000)
// An input that breaks a rule is kept in the temporary folder (under ctest: the test's own folder in
// build/testhome), to be copied by hand into tests/data as a regression row.
#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

namespace FuzzSupport
{

inline quint32 seed(quint32 fallback)
{
    if (!qEnvironmentVariableIsSet("VAKO_FUZZ_SEED"))
        return fallback;
    bool ok = false;
    const quint32 s = qEnvironmentVariable("VAKO_FUZZ_SEED").toUInt(&ok);
    if (!ok)
        qWarning("VAKO_FUZZ_SEED is not a 32-bit number; the fixed seed %u is used", fallback);
    return ok ? s : fallback;
}

inline int iterations(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VAKO_FUZZ_ITERATIONS", &ok);
    return ok && n > 0 ? n : fallback;
}

// A file of the test data folder; empty when it cannot be read.
inline QByteArray sample(const QString &relativePath)
{
    QFile file(qEnvironmentVariable("VAKO_TEST_DATA") + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps an input that broke a rule in the temporary folder; answers its path for the failure message.
inline QString keepFailure(const QString &test, quint32 seed, int index, const QByteArray &input)
{
    const QDir dir(QDir::tempPath());
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(QStringLiteral("fuzz-%1-%2-%3.bin").arg(test).arg(seed).arg(index));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return QStringLiteral("(not kept: %1 cannot be written)").arg(path);
    return path;
}

// JSON values of every kind, as tokens for readers of JSON: a value of another kind where one is expected.
inline const QByteArrayList &jsonValues()
{
    static const QByteArrayList values{"null", "true", "false", "0",     "-1",  "1.5e308", "\"\"",
                                       "[]",   "{}",   "\"E\"", "\"_\"", "[[[", "]]]",     "{\"_\":\"\"}"};
    return values;
}

class Mutator
{
public:
    // Past the size cap an input is cut back, so that one input stays small enough to read many times
    // in a few seconds; the large damages never ask for more than the cap.
    static constexpr qsizetype kDefaultMaxSize = 2 * 1024 * 1024;
    // The deepest nesting an input gets: far beyond what any reader should follow by recursion.
    static constexpr int kDeepNesting = 100000;

    explicit Mutator(quint32 seed, qsizetype maxSize = kDefaultMaxSize) : m_random(seed), m_maxSize(maxSize) {}

    qsizetype maxSize() const { return m_maxSize; }

    // The random source, for the choices of a test and its own damages.
    int below(int n) { return n > 1 ? int(m_random.bounded(quint32(n))) : 0; }
    qsizetype below(qsizetype n) { return n > 1 ? qsizetype(m_random.bounded(quint64(n))) : 0; }
    bool chance(int inN) { return below(inN) == 0; }
    // A place in the data, its end included.
    qsizetype position(const QByteArray &data) { return below(data.size() + 1); }
    // A length of 1 up to limit, mostly small, now and then up to the limit: most inputs stay quick to
    // read while some go far beyond any real one.
    qsizetype length(qsizetype limit)
    {
        static constexpr qsizetype scales[] = {1 << 6, 1 << 10, 1 << 14, 1 << 20};
        return 1 + below(qMin(scales[below(4)], qMax<qsizetype>(1, limit)));
    }
    QByteArray noise(qsizetype size)
    {
        QByteArray out(size, '\0');
        for (char &c : out)
            c = char(below(256));
        return out;
    }

    // One to four damages of the data. Others are samples to splice pieces from (the data itself when
    // there are none); tokens are pieces the reader gives a meaning to.
    QByteArray mutate(QByteArray data, const QByteArrayList &others = {}, const QByteArrayList &tokens = {})
    {
        for (int r = 0, rounds = 1 + below(4); r < rounds; ++r)
            data = damage(std::move(data), others, tokens);
        return data;
    }

    // One damage chosen at random, cut back to the size cap.
    QByteArray damage(QByteArray d, const QByteArrayList &others = {}, const QByteArrayList &tokens = {})
    {
        d = damageOnce(std::move(d), others, tokens);
        if (d.size() > m_maxSize)
            d.truncate(m_maxSize);
        return d;
    }

private:
    qsizetype room(const QByteArray &d) const { return qMax<qsizetype>(1, m_maxSize - d.size()); }
    qsizetype anyByte(const QByteArray &d) { return below(d.size()); }

    QByteArray damageOnce(QByteArray d, const QByteArrayList &others, const QByteArrayList &tokens)
    {
        const qsizetype at = position(d);
        switch (below(14)) {
        case 0: // flipped bits
            for (int i = 0, n = 1 + below(8); i < n && !d.isEmpty(); ++i) {
                const qsizetype b = anyByte(d);
                d[b] = char(d.at(b) ^ (1 << below(8)));
            }
            return d;
        case 1: // bytes overwritten with any value
            for (int i = 0, n = 1 + below(8); i < n && !d.isEmpty(); ++i)
                d[anyByte(d)] = char(below(256));
            return d;
        case 2: // cut short
            return d.left(at);
        case 3: { // a slice repeated, now and then thousands of times
            const QByteArray slice = d.mid(at, 1 + below(64));
            if (slice.isEmpty())
                return d;
            const qsizetype times = 1 + below(chance(8) ? 20000 : 200);
            return d.insert(at, slice.repeated(qMin(times, 1 + room(d) / slice.size())));
        }
        case 4: { // a huge number
            QByteArray number = chance(4) ? QByteArray("-") : QByteArray();
            number += '1' + QByteArray(length(room(d)), '9');
            if (chance(2))
                number += chance(2) ? QByteArray("e999") : QByteArray(".5e-999");
            return d.insert(at, number);
        }
        case 5: { // a huge text, quoted or bare
            const QByteArray text(length(room(d)), chance(2) ? 'x' : 'A');
            return d.insert(at, chance(2) ? '"' + text + '"' : text);
        }
        case 6: { // deep nesting, closed or left open
            static const QByteArray openers[] = {"[", "{", "{\"a\":"};
            static const QByteArray closers[] = {"]", "}", "}"};
            const int kind = below(3);
            const bool closed = chance(2);
            const qsizetype unit = openers[kind].size() + (closed ? 1 : 0);
            const qsizetype depth = length(qMin<qsizetype>(kDeepNesting, room(d) / unit));
            QByteArray nested = openers[kind].repeated(depth);
            if (closed)
                nested += (kind == 0 ? QByteArray("0") : QByteArray("{}")) + closers[kind].repeated(depth);
            return d.insert(at, nested);
        }
        case 7: { // invalid UTF-8
            static const QByteArray bad[] = {"\xC3\x28", "\xFF\xFE",     "\xE2\x82",     "\xF0\x28\x8C\x28",
                                             "\xC0\xAF", "\xED\xA0\x80", "\xF0",         "\xF4\x90\x80\x80",
                                             "\x80",     "\xE6\x9C",     "\xC3\x28\xFF", "\xEF\xBF"};
            return d.insert(at, bad[below(12)]);
        }
        case 8: // NUL bytes
            return d.insert(at, QByteArray(1 + below(4), '\0'));
        case 9: { // a structural character in place of a byte, or added
            static const char structural[] = "[]{}:,\"\\<>/&;|=#";
            const char c = structural[below(int(sizeof structural) - 1)];
            if (!d.isEmpty() && chance(2)) {
                d[anyByte(d)] = c;
                return d;
            }
            return d.insert(at, c);
        }
        case 10: { // a token the reader knows, added or in place of a few bytes
            if (tokens.isEmpty())
                return d.insert(at, QByteArray(1, "[]{}<>\"|"[below(8)]));
            const QByteArray &token = tokens.at(below(int(tokens.size())));
            return chance(2) ? d.insert(at, token) : d.replace(at, below(8), token);
        }
        case 11: { // a piece of another sample spliced in, or in place of the rest
            const QByteArray other = others.isEmpty() ? d : others.at(below(int(others.size())));
            const qsizetype from = position(other);
            if (chance(2))
                return d.left(at) + other.mid(from);
            return d.insert(at, other.mid(from, 1 + below(2048)));
        }
        case 12: // a stretch removed
            return d.remove(at, 1 + below(chance(2) ? 16 : 512));
        default: // random noise
            return d.insert(at, noise(1 + below(64)));
        }
    }

    QRandomGenerator m_random;
    qsizetype m_maxSize;
};

} // namespace FuzzSupport
