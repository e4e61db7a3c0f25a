#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <array>
#include <optional>

// The settings popup's rules, apart from its widgets.
namespace SettingsRules
{

inline const QString kBackgroundKey = QStringLiteral("settings_background_pic");
inline const QString kResetKey = QStringLiteral("settings_reset_enabled");
inline const QString kIsNewKey = QStringLiteral("IsNew");
inline const QString kLatestVersionKey = QStringLiteral("LatestVersion");

inline const QString kCancelMark = QStringLiteral("cancel.png");
inline const QString kCheckMark = QStringLiteral("check_icon.png");

// "飞行模式", "无网络", "WiFi", "3G" for the main frame's connection status -1, 0, 1, 2; "" otherwise.
QString connectionStateText(int connectionStatus);

// The three marks of a connection test (network, server, data) for the check's result code.
std::array<QString, 3> connectionMarks(int code);

// The version area: the update offer, the "newest version" note and the version text.
struct VersionArea {
    bool updateEnabled = true;
    qreal updateAlpha = 1.0;
    // Left as the layout has it (hidden) unless set.
    std::optional<bool> tipEnabled;
    std::optional<qreal> tipAlpha;
    QString versionText;
};
// isNew and latestVersion are the stored values (invalid when absent).
VersionArea versionArea(const QVariant &isNew, const QVariant &latestVersion, const QString &installedVersion);

// The background picture titles of the settings bundle's "Root.plist" (third preference's "Titles");
// nullopt when the bundle folder is missing or the list is not there.
std::optional<QStringList> backgroundTitles(const QString &bundleDir);

// The over-the-air install link of the manifest "/ipa/vako.plist" on the airline's web host.
QUrl installLink(const QString &webHost);

} // namespace SettingsRules
