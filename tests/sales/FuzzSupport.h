#pragma once

// Hostile inputs for the sales parsers: real samples mutated by a seeded generator, so a run can be
// repeated exactly. VAKO_FUZZ_SEED and VAKO_FUZZ_ITERATIONS override the seed and the number of inputs.
#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <random>

namespace FuzzSupport
{
inline quint64 seed(quint64 fallback)
{
    bool ok = false;
    const quint64 s = qEnvironmentVariable("VAKO_FUZZ_SEED").toULongLong(&ok);
    return ok ? s : fallback;
}

inline int iterations(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VAKO_FUZZ_ITERATIONS", &ok);
    return ok && n > 0 ? n : fallback;
}

class Mutator
{
public:
    explicit Mutator(quint64 seed) : m_random(seed) {}

    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int inN) { return below(inN) == 0; }

    // One to four mutations of the sample; tokens are pieces the parser gives meaning to.
    QByteArray mutate(QByteArray data, const QByteArrayList &tokens, const QByteArrayList &samples)
    {
        const int rounds = 1 + below(4);
        for (int i = 0; i < rounds; ++i)
            data = once(std::move(data), tokens, samples);
        return data;
    }

    // The deepest nesting an input gets: far beyond what any reader should follow by recursion.
    static constexpr int kDeepNesting = 100000;
    // The largest single value an input gets.
    static constexpr int kHugeValue = 1 << 20;

private:
    QByteArray once(QByteArray d, const QByteArrayList &tokens, const QByteArrayList &samples)
    {
        const int at = below(int(d.size()) + 1);
        switch (below(12)) {
        case 0: // flip a bit
            if (!d.isEmpty()) {
                const int i = below(int(d.size()));
                d[i] = char(d.at(i) ^ (1 << below(8)));
            }
            return d;
        case 1: // any byte
            if (!d.isEmpty())
                d[below(int(d.size()))] = char(below(256));
            return d;
        case 2: // truncation
            return d.left(at);
        case 3: { // repetition of a slice
            const int len = 1 + below(qMax(1, int(d.size()) - at));
            const QByteArray slice = d.mid(at, len);
            return d.insert(at, slice.repeated(1 + below(chance(8) ? 20000 : 50)).left(kHugeValue));
        }
        case 4: // a huge value
            return d.insert(at, QByteArray(1 + below(kHugeValue), chance(2) ? '9' : 'A'));
        case 5: // deep nesting
            return d.insert(at, QByteArray(1 + below(kDeepNesting), "[{"[below(2)]));
        case 6: // invalid UTF-8
        {
            static const QByteArrayList bad{"\xC3\x28", "\xED\xA0\x80",     "\xF0", "\xFF\xFE",
                                            "\xC0\xAF", "\xF4\x90\x80\x80", "\x80"};
            return d.insert(at, bad.at(below(int(bad.size()))));
        }
        case 7: // NUL bytes
            return d.insert(at, QByteArray(1 + below(4), '\0'));
        case 8: // a token the parser knows
            return tokens.isEmpty() ? d : d.insert(at, tokens.at(below(int(tokens.size()))));
        case 9: // splice with another sample
        {
            const QByteArray other = samples.value(below(int(samples.size())));
            return d.left(at) + other.mid(below(int(other.size()) + 1));
        }
        case 10: // delete a stretch
            return d.remove(at, 1 + below(16));
        default: // random bytes
        {
            QByteArray noise(1 + below(64), '\0');
            for (char &c : noise)
                c = char(below(256));
            return d.insert(at, noise);
        }
        }
    }

    std::mt19937_64 m_random;
};

// Keeps an input that broke a parser beside the regression samples, for a row of its own.
inline QString saveFailure(const QString &name, const QByteArray &input)
{
    const QString dir = qEnvironmentVariable("VAKO_TEST_DATA") + QStringLiteral("/sales");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/%1-failure.bin").arg(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(input);
    return path;
}
} // namespace FuzzSupport
