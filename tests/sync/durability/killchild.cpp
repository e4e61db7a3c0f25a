// Saves queue records or imports manifests in a loop until it is killed.
//   vako_killchild queue HOME        — record g goes under key "k<g mod 20>" with {"gen": g, "text": ...}
//   vako_killchild import HOME A B NO — imports manifest reply A, then B, then A... for flight NO
// Prints "ready" once it is about to write.
#include "platform/AppPaths.h"
#include "store/DictManager.h"
#include "sync/DataManager.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace
{

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    AppPaths::setHome(args.at(2));
    if (args.at(1) == QLatin1String("queue")) {
        DictManager queue(QueueFiles::PassengerPreference);
        qint64 gen = 0;
        if (const auto stored = queue.loadDict()) {
            for (const QVariant &record : *stored)
                gen = qMax(gen, record.toMap().value(QStringLiteral("gen")).toLongLong() + 1);
        }
        const QString text(3000, QChar(0x4E2D));
        ready();
        for (;; ++gen) {
            const QVariantMap record{{QStringLiteral("gen"), gen}, {QStringLiteral("text"), text}};
            if (!queue.saveData(record, QStringLiteral("k%1").arg(gen % 20)))
                return 1;
        }
    }
    if (args.at(1) == QLatin1String("import") && args.size() >= 6) {
        const QString replies[2] = {readText(args.at(3)), readText(args.at(4))};
        DataManager dm;
        ready();
        for (int i = 0;; ++i) {
            if (!dm.SavePassenger1(replies[i % 2], args.at(5), 1))
                return 1;
        }
    }
    return 2;
}
