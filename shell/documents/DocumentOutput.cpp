/*
 * Offers printing and mailing: the capability checks decide what is offered, print renders each
 * PDF page through a print dialog, and mail hands the file to xdg-email. Tests can force
 * canSendMail through an override held in a function-local static.
 */
#include "shell/documents/DocumentOutput.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace DocumentOutput
{

namespace
{
std::optional<bool> &mailOverride()
{
    static std::optional<bool> value;
    return value;
}

QString mailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}
} // namespace

bool canPrint()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool canSendMail()
{
    // A set override wins even when it is false; reset() returns to looking up the program.
    if (mailOverride())
        return *mailOverride();
    return !mailProgram().isEmpty();
}

void setCanSendMailOverride(std::optional<bool> canSend)
{
    mailOverride() = canSend;
}

bool isMailableSize(qint64 bytes)
{
    // The limit is 15728640 bytes: 15728639 passes, 15728640 does not, and a negative size is
    // refused.
    return bytes >= 0 && bytes < 15 * 1024 * 1024;
}

bool print(QPdfDocument *document, const QString &title, QWidget *parent)
{
    if (!document || document->pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < document->pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        // Each page is scaled to fit the viewport while keeping its shape, then centred
        // horizontally and placed at the top. For example, a 612×792 point page in a 4800×6000
        // viewport becomes about 4636×6000 and is drawn 82 pixels from the left.
        const QRect target = painter.viewport();
        QSizeF pageSize = document->pagePointSize(i);
        pageSize.scale(target.size(), Qt::KeepAspectRatio);
        const QImage page = document->render(i, pageSize.toSize());
        painter.drawImage(QPoint(target.x() + (target.width() - page.width()) / 2, target.y()), page);
    }
    painter.end();
    return true;
}

bool mail(const QString &path, const QString &subject)
{
    const QString program = mailProgram();
    if (program.isEmpty())
        return false;
    QString attachment = path;
    if (path.startsWith(QLatin1Char(':'))) {
        // Documents among the resources go out as a copy in the temporary folder.
        const QString dir =
            QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("vako-mail"));
        QDir().mkpath(dir);
        attachment = QDir(dir).filePath(QFileInfo(path).fileName());
        // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(attachment);
        if (!QFile::copy(path, attachment))
            return false;
    }
    // True means only that the program started, not that a message was sent.
    const bool started = QProcess::startDetached(
        program, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment});
    if (!started)
        qCWarning(lcShell) << "mail program did not start";
    return started;
}

} // namespace DocumentOutput
