// Hostile order QR payloads: real payloads of both order kinds mutated in their Base64 text and in the
// gzip bytes under it (bit flips, truncation, repetition, huge values, NUL bytes, bombs that inflate far
// beyond any order). No crash, no hang, no unbounded memory: a payload gives its plain text back, or is
// refused; nothing inflates beyond the cap.
#include "sales/order/OrderQr.h"
#include "tests/support/FuzzSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

namespace
{
const QStringList kTexts{
    QStringLiteral("11#,03121405091510112036,1200.00,4019123456,7812345678901,机上升舱"),
    QStringLiteral("11#,N,24000.00,,7812345678901,机上升舱"),
    QStringLiteral("10#,03121405091510112036,796.00,56000,0.00,0,6901234567890|2|398|28000|真丝围巾"),
    QStringLiteral("10#,K,0,22000,0,0,"),
};
const QByteArrayList kTokens{"=", "==", "+", "/", "\n", " ", "A", "\x1f\x8b\x08", "H4sI", "%", "-", "_"};

// A gzip member of n zero bytes, deflated a megabyte at a time so the test itself never holds them: a
// payload a thousand times smaller than what it inflates to.
QByteArray bomb(qint64 n)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 14];
    qint64 left = n;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 chunk = qMin<qint64>(left, zeros.size());
        left -= chunk;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        zs.avail_in = uInt(chunk);
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buffer);
            zs.avail_out = sizeof buffer;
            deflate(&zs, flush);
            out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}
} // namespace

class tst_FuzzOrderQr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What inflates beyond the cap is refused, however small the payload; up to it, it reads.
    void inflateCap_data()
    {
        QTest::addColumn<qint64>("inflated");
        QTest::addColumn<bool>("read");
        QTest::newRow("exactly the cap") << qint64(1 << 20) << true;
        QTest::newRow("one byte beyond") << qint64((1 << 20) + 1) << false;
        QTest::newRow("a quarter gigabyte") << (qint64(1) << 28) << false;
    }

    void inflateCap()
    {
        QFETCH(qint64, inflated);
        QFETCH(bool, read);
        const QByteArray gz = bomb(inflated);
        QVERIFY(gz.size() < 2 * 1024 * 1024);
        const std::optional<QString> text = OrderQr::plainText(QString::fromLatin1(gz.toBase64()));
        QCOMPARE(text.has_value(), read);
        if (read)
            QCOMPARE(text->size(), inflated);
    }

    // The developer command reads a QR picture of a bomb and refuses it, rather than printing it.
    void decodeCommandRefusesBomb()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("bomb.png"));
        // Two megabytes of zeros still fit a QR code once deflated and encoded.
        const QImage picture = QrCode::image(bomb(2 * 1024 * 1024).toBase64(), QrCode::ErrorCorrection::Low, 720);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(png));
        QProcess p;
        p.start(QStringLiteral(VAKO_ORDER_QR_TOOL), {QStringLiteral("--decode"), png});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(p.readAllStandardOutput().size() < 4096);
    }

    void fuzz()
    {
        const quint32 seed = FuzzSupport::seed(20240501);
        const int count = FuzzSupport::iterations(1000);
        qInfo("fuzz orderqr: %d inputs, seed %u", count, seed);
        FuzzSupport::Mutator m(seed);
        QByteArrayList payloads;
        QByteArrayList gzips;
        for (const QString &t : kTexts) {
            payloads << OrderQr::payload(t).toLatin1();
            gzips << OrderQr::gzip(t.toUtf8());
        }
        gzips << bomb(8 * 1024 * 1024) << bomb(OrderQr::kMaxPlainTextBytes);
        int read = 0;
        for (int i = 0; i < count; ++i) {
            QByteArray payload;
            if (m.chance(2)) {
                payload = m.mutate(payloads.at(m.below(int(payloads.size()))), payloads, kTokens);
            } else {
                // Under the Base64: damaged or oversized gzip bytes, correctly encoded.
                payload = m.mutate(gzips.at(m.below(int(gzips.size()))), gzips, kTokens).toBase64();
            }
            const std::optional<QString> text = OrderQr::plainText(QString::fromLatin1(payload));
            // Each byte gives at most one character, so a longer text came from beyond the cap.
            if (text && text->size() > OrderQr::kMaxPlainTextBytes) {
                const QString kept = FuzzSupport::keepFailure(QStringLiteral("orderqr"), seed, i, payload);
                QFAIL(qPrintable(QStringLiteral("input %1 (seed %2) inflated beyond the cap; kept in %3")
                                     .arg(i)
                                     .arg(seed)
                                     .arg(kept)));
            }
            if (text)
                ++read;
        }
        qInfo("fuzz orderqr: %d payloads still read", read);
    }
};

QTEST_MAIN(tst_FuzzOrderQr)
#include "tst_fuzzorderqr.moc"
