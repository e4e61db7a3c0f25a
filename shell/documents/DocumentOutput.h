#pragma once

#include <QString>

#include <optional>

class QPdfDocument;
class QWidget;

// Printing and mailing a document, offered only where this system has them.
namespace DocumentOutput
{

// A printer is installed.
bool canPrint();
// A mail program that takes attachments is installed (tests may decide instead).
bool canSendMail();
void setCanSendMailOverride(std::optional<bool> canSend);
// Files of 15 MiB or more are not mailed.
bool isMailableSize(qint64 bytes);

// Asks for a printer and prints every page; false when cancelled or nothing was printed.
bool print(QPdfDocument *document, const QString &title, QWidget *parent);
// Hands the file to the mail program as an attachment of a new message.
bool mail(const QString &path, const QString &subject);

} // namespace DocumentOutput
