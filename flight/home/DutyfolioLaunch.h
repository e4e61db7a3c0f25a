#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

#include "store/records/FlightEntity.h"


// Hand-over to the task-book application: its launch document (the crew portal account and the current
// flight) travels Base64-encoded behind the application's scheme. The password is in it in clear because
// the task book signs in with it; neither the document nor the address is ever logged or shown.
namespace DutyfolioLaunch
{

// "appdutyfolio://", the address that opens the task book without a document.
QString scheme();

// The stored portal account: user code and decrypted password; nullopt when either stored text is blank
// or the stored password does not decrypt under the user code (a damaged or foreign text).
struct Account {
    QString userCode;
    QString password;
};
std::optional<Account> account(const QString &userCode, const QString &storedPassword);
// The account as the user defaults hold it.
std::optional<Account> storedAccount();

// The launch template among the application's resources (":/dutyfolioData.json"); empty when unreadable.
QJsonObject launchTemplate();
// The template with the account and the current leg's flight, stations and checked-in passengers set,
// all as text; without a leg the flight fields are empty and "paxNo" is "0".
QJsonObject document(const QJsonObject &templ, const Account &account, const std::optional<_FlightEntity> &leg);
// The scheme followed by the Base64 text (standard alphabet, padded, one line) of the compact JSON.
QString address(const QJsonObject &document);

// The task book's download page: the user default "dutyfolio_download_url", else a page on the
// airline's cabin web host.
QString downloadPageKey();
QString defaultDownloadPage();
QString downloadPage();

} // namespace DutyfolioLaunch
