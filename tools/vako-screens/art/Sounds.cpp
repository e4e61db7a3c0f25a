// The two short sounds as 16-bit mono WAV files at 22050 Hz.
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace {
// One rate is used both to turn seconds into sample counts and in the WAV header, so the two
// always agree.
const int kRate = 22050;

// WAV header fields are little-endian, so every number is stored low byte first.
void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

// Clamps each sample to [-1, 1] and scales it by 32000, so peaks stay inside the 16-bit range. It
// then writes a 44-byte PCM header for mono, 2 bytes per frame, followed by the data.
bool writeWav(const QString &path, const std::vector<double> &samples)
{
    QByteArray data;
    for (double s : samples)
        put16(data, quint16(qint16(std::lround(qBound(-1.0, s, 1.0) * 32000))));
    QByteArray out("RIFF");
    // 36 counts "WAVE", the 24-byte fmt chunk and the 8-byte data chunk header, all of which
    // follow this field.
    put32(out, quint32(36 + data.size()));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, quint32(data.size()));
    out.append(data);
    QFile f(path);
    // The file counts as written only if it opens and every byte of out is written.
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
    QTextStream(stderr) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

// A bell-like note: a sine with a soft octave, quick attack and exponential decay.
void note(std::vector<double> &buf, double start, double freq, double length, double gain)
{
    // The buffer grows with zeros to hold the note. Notes that overlap are added together, not
    // overwritten.
    const int s0 = int(start * kRate);
    const int n = int(length * kRate);
    if (int(buf.size()) < s0 + n)
        buf.resize(s0 + n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // A linear rise over 6 ms, then a decay of e^(-7t): at t = 0.35 s the level is about
        // 0.086.
        const double env = std::min(1.0, t / 0.006) * std::exp(-t * 7.0);
        buf[s0 + i] += gain * env * (std::sin(2 * M_PI * freq * t) + 0.25 * std::sin(4 * M_PI * freq * t));
    }
}
} // namespace

// Returns how many of the two files were written, from 0 to 2. The three sync notes start 0.1 s
// apart and overlap; their sum may go past 1, and writeWav clamps it.
int drawSounds(const QString &dir)
{
    QDir().mkpath(dir);
    std::vector<double> sync;
    note(sync, 0.00, 1046.5, 0.35, 0.35);
    note(sync, 0.10, 1318.5, 0.35, 0.35);
    note(sync, 0.20, 1568.0, 0.45, 0.40);
    std::vector<double> scan;
    // 0.09 * 22050 = 1984.5, truncated to 1984 samples.
    const int n = int(0.09 * kRate);
    scan.resize(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // A 4 ms rise and a 10 ms fall at the end keep the short tone from clicking.
        const double env = std::min(1.0, t / 0.004) * std::min(1.0, (0.09 - t) / 0.01);
        scan[i] = 0.45 * env * std::sin(2 * M_PI * 1950 * t);
    }
    int ok = 0;
    ok += writeWav(QDir(dir).filePath(QStringLiteral("syncOK.wav")), sync);
    ok += writeWav(QDir(dir).filePath(QStringLiteral("scanOK.wav")), scan);
    return ok;
}
