/*
 * Turns stored values and platform states into what the settings popup shows, without touching any
 * widget: the network text, the three test marks, the version area, the background titles read
 * from the settings bundle, and the install link. Each function depends only on its arguments and,
 * for the titles, on the bundle's files.
 */
#include "shell/settings/SettingsRules.h"

#include "platform/Logging.h"
#include "platform/PlistIO.h"

#include <QDir>
#include <QFileInfo>

namespace SettingsRules
{

QString connectionStateText(int connectionStatus)
{
    static const QStringList texts{QStringLiteral("飞行模式"), QStringLiteral("无网络"), QStringLiteral("WiFi"),
                                   QStringLiteral("3G")};
    // The status is shifted by one to index the list. -1 gives index 0 and 2 gives index 3, while
    // 3 or -2 fall outside the list and give the empty text.
    return texts.value(connectionStatus + 1, QStringLiteral(""));
}

std::array<QString, 3> connectionMarks(int code)
{
    std::array<QString, 3> marks{kCancelMark, kCancelMark, kCancelMark};
    // Code 1 checks only the network mark and code 2 or more checks all three. A code of 0 or less
    // leaves all three cancelled.
    if (code >= 1)
        marks[0] = kCheckMark;
    if (code >= 2) {
        marks[1] = kCheckMark;
        marks[2] = kCheckMark;
    }
    return marks;
}

VersionArea versionArea(const QVariant &isNew, const QVariant &latestVersion, const QString &installedVersion)
{
    VersionArea area;
    if (isNew.isValid() && isNew.toString() == QLatin1String("YES")) {
        area.updateEnabled = false;
        area.updateAlpha = 0.0;
        area.tipEnabled = true;
        area.tipAlpha = 1.0;
        area.versionText = installedVersion;
        return area;
    }
    area.updateEnabled = true;
    area.updateAlpha = 1.0;
    // Until the service has named a newest version, the installed one is the only one to show.
    area.versionText = latestVersion.isValid() ? latestVersion.toString() : installedVersion;
    // When a newest version is named, both tip fields stay unset, so the caller keeps whatever the
    // note already showed.
    if (!latestVersion.isValid()) {
        area.tipEnabled = false;
        area.tipAlpha = 0.0;
    }
    return area;
}

std::optional<QStringList> backgroundTitles(const QString &bundleDir)
{
    if (bundleDir.isEmpty() || !QFileInfo(bundleDir).isDir())
        return std::nullopt;
    const auto root = PlistIO::readFile(QDir(bundleDir).filePath(QStringLiteral("Root.plist")));
    const QVariantList specifiers =
        root ? root->toMap().value(QStringLiteral("PreferenceSpecifiers")).toList() : QVariantList();
    const QVariant titles = specifiers.value(2).toMap().value(QStringLiteral("Titles"));
    if (titles.typeId() != QMetaType::QVariantList) {
        // A damaged settings page leaves the chooser as it is rather than empty.
        qCWarning(lcShell) << "Settings.bundle has no background titles";
        return std::nullopt;
    }
    QStringList out;
    for (const QVariant &t : titles.toList())
        out.append(t.toString());
    return out;
}

QUrl installLink(const QString &webHost)
{
    return QUrl(QStringLiteral("itms-services://?action=download-manifest&url=https://%1/ipa/vako.plist").arg(webHost));
}

} // namespace SettingsRules
