/*
 * Builds the address that launches the task-book application, and finds that application's
 * download page. storedAccount reads two user defaults and passes them to account, which decrypts
 * the password. document fills a copy of launchTemplate's JSON with that account and the current
 * leg, and address serializes the result. A caller therefore calls storedAccount, launchTemplate,
 * document and address in that order, and stops when storedAccount gives nullopt.
 */
#include "flight/home/DutyfolioLaunch.h"

#include "flight/home/HomeRules.h"
#include "platform/UserDefaults.h"
#include "store/Common.h"
#include "store/PortalAccount.h"
#include "store/records/FlightEntity.h"

#include <QFile>
#include <QJsonDocument>

namespace DutyfolioLaunch
{

QString scheme()
{
    return QStringLiteral("appdutyfolio://");
}

std::optional<Account> account(const QString &userCode, const QString &storedPassword)
{
    if (Common::isBlankString(userCode) || Common::isBlankString(storedPassword))
        return std::nullopt;
    const QString password = PortalAccount::decryptPassword(userCode, storedPassword);
    // A null result marks a failed decryption, while an empty but non-null password still yields
    // an account.
    if (password.isNull())
        return std::nullopt;
    return Account{userCode, password};
}

std::optional<Account> storedAccount()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    return account(defaults.stringForKey(QStringLiteral("orbisk_user")),
                   defaults.stringForKey(QStringLiteral("orbisk_pass")));
}

QJsonObject launchTemplate()
{
    QFile file(QStringLiteral(":/dutyfolioData.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file whose JSON is not an object yields an empty object, the same as an unreadable file.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject document(const QJsonObject &templ, const Account &account, const std::optional<_FlightEntity> &leg)
{
    QJsonObject doc = templ;
    doc.insert(QStringLiteral("userCode"), account.userCode);
    doc.insert(QStringLiteral("password"), account.password);
    // The flight number joins the leg's qv and flightId with no separator between them.
    doc.insert(QStringLiteral("fltNo"), leg ? leg->qv + leg->flightId : QString());
    doc.insert(QStringLiteral("depStationCode"), leg ? leg->departCode : QString());
    doc.insert(QStringLiteral("arrStationCode"), leg ? leg->arrivalCode : QString());
    // Checked-in passengers are summed over the cabins, so a cki of "3/45" gives "48".
    doc.insert(QStringLiteral("paxNo"), QString::number(leg ? HomeRules::sumOfParts(leg->cki) : 0));
    return doc;
}

QString address(const QJsonObject &document)
{
    const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
    return scheme() + QString::fromLatin1(json.toBase64());
}

QString downloadPageKey()
{
    return QStringLiteral("dutyfolio_download_url");
}

QString defaultDownloadPage()
{
    return QStringLiteral("http://cabin.orvan.example:7012/dutyfolio/download.html");
}

QString downloadPage()
{
    const QString page = UserDefaults::standardUserDefaults().stringForKey(downloadPageKey()).trimmed();
    // A blank or whitespace-only setting falls back to the default page.
    return page.isEmpty() ? defaultDownloadPage() : page;
}

} // namespace DutyfolioLaunch
