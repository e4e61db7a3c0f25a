// vako-upload: submits every upload queue of an app home the way the upload screen's submit does (the same
// chain of seven kinds, without its pauses) and prints, per kind in the chain's order, its queue file, how
// many records were sent, accepted and kept, and the message the screen shows; then a last line. A queue
// file that cannot be read, and one whose recycling sheet number no request can carry, is left as it is and named
// on its kind's line; the other kinds go all the same.
// Exit status: 0 the chain ran (refusals and files left as they are included), 1 it could not run, 2 bad arguments.
#include "store/DictManager.h"
#include "sync/soap/OrvanService.h"
#include "sync/upload/UploadPayload.h"
#include "sync/upload/UploadSubmitter.h"
#include "tools/ServiceOptions.h"
#include "tools/ToolStreams.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{

// Records waiting in one kind's queue; -1 when the file cannot be read.
int queued(int kind)
{
    DictManager queue(UploadPayload::savedDataFiles().value(kind));
    const std::optional<QVariantMap> records = queue.loadDict();
    return records ? int(records->size()) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vako-upload"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Submits the upload queues of an app home."));
    parser.addHelpOption();
    const ServiceOptions serviceOptions;
    parser.addOptions(serviceOptions.all());
    if (!parser.parse(app.arguments())) {
        err() << "vako-upload: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out() << parser.helpText();
        return 0;
    }
    const QString home = parser.value(serviceOptions.home);
    const QString service = parser.value(serviceOptions.service);
    if (home.isEmpty() || service.isEmpty() || !parser.positionalArguments().isEmpty()) {
        err() << "vako-upload: --home and --service are required\n";
        return 2;
    }
    if (const QString ca = serviceOptions.unreadableCa(parser); !ca.isNull()) {
        err() << "vako-upload: cannot read " << ca << '\n';
        return 2;
    }
    if (!QFileInfo(home).isDir()) {
        err() << "vako-upload: no app home at " << home << '\n';
        return 1;
    }

    serviceOptions.apply(parser, QDir(home).absolutePath());

    QList<int> before;
    for (int kind = 0; kind < UploadKind::Count; ++kind)
        before << queued(kind);
    // The screen checks the server before it submits anything.
    if (OrvanService().HelloWorld() != QLatin1String("Hello World")) {
        err() << "vako-upload: the service does not answer at " << service << '\n';
        return 1;
    }

    UploadSubmitter submitter;
    submitter.setDelayScale(0);
    int sentAll = 0, acceptedAll = 0, keptAll = 0, unreadableAll = 0, unsendableAll = 0;
    QObject::connect(&submitter, &UploadSubmitter::kindFinished, &app,
                     [&](int kind, UploadSubmitter::Outcome outcome, const QString &message) {
                         if (outcome == UploadSubmitter::Outcome::Unreadable || before.value(kind) < 0) {
                             ++unreadableAll;
                             out() << UploadPayload::savedDataFiles().value(kind)
                                   << ": cannot read the file, nothing sent, file left as it is";
                             if (!message.isEmpty())
                                 out() << ": " << QString(message).replace(u'\n', u' ');
                             out() << '\n';
                             out().flush();
                             return;
                         }
                         if (outcome == UploadSubmitter::Outcome::Unsendable) {
                             ++unsendableAll;
                             out() << UploadPayload::savedDataFiles().value(kind)
                                   << ": the sheet number cannot be sent, nothing sent, file left as it is: "
                                   << QString(message).replace(u'\n', u' ') << '\n';
                             out().flush();
                             return;
                         }
                         const int sent = before.value(kind);
                         const int kept = qMax(0, queued(kind));
                         const int accepted = qMax(0, sent - kept);
                         sentAll += sent;
                         acceptedAll += accepted;
                         keptAll += kept;
                         out() << UploadPayload::savedDataFiles().value(kind) << ": sent " << sent << ", accepted "
                               << accepted << ", kept " << kept;
                         if (!message.isEmpty())
                             out() << ": " << QString(message).replace(u'\n', u' ');
                         out() << '\n';
                         out().flush();
                     });
    QObject::connect(&submitter, &UploadSubmitter::finished, &app, &QCoreApplication::quit);
    if (!submitter.start())
        return 1;
    app.exec();
    out() << "done: sent " << sentAll << ", accepted " << acceptedAll << ", kept " << keptAll;
    if (unreadableAll > 0)
        out() << ", unreadable files " << unreadableAll;
    if (unsendableAll > 0)
        out() << ", unsendable files " << unsendableAll;
    out() << '\n';
    return 0;
}
