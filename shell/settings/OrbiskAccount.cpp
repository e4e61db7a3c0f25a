/*
 * Reads and writes the crew portal account in the shared user defaults, keeping the password only
 * as the cipher that PortalAccount makes under the user code. load and save use the same three
 * keys, so whatever save writes is what load and the settings popup read back.
 */
#include "shell/settings/OrbiskAccount.h"

#include "platform/UserDefaults.h"
#include "store/PortalAccount.h"

const QString OrbiskAccount::kUserKey = QStringLiteral("orbisk_user");
const QString OrbiskAccount::kPassKey = QStringLiteral("orbisk_pass");
const QString OrbiskAccount::kRememberKey = QStringLiteral("orbisk_remember");

OrbiskAccount OrbiskAccount::load()
{
    auto &defaults = UserDefaults::standardUserDefaults();
    OrbiskAccount account;
    if (defaults.hasKey(kUserKey))
        account.userCode = defaults.stringForKey(kUserKey);
    if (defaults.hasKey(kPassKey))
        account.password = decrypt(account.userCode, defaults.stringForKey(kPassKey));
    if (defaults.hasKey(kRememberKey))
        account.remember = defaults.boolForKey(kRememberKey);
    return account;
}

QString OrbiskAccount::decrypt(const QString &userCode, const QString &storedPassword)
{
    return PortalAccount::decryptPassword(userCode, storedPassword);
}

QString OrbiskAccount::save(const QString &userCode, const QString &password, bool remember)
{
    if (userCode.isEmpty() || password.isEmpty())
        return QStringLiteral("请输入orbisk账户。");
    const QString cipher = PortalAccount::encryptPassword(userCode, password);
    auto &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(userCode, kUserKey);
    defaults.setObject(cipher, kPassKey);
    defaults.setBool(remember, kRememberKey);
    return QStringLiteral("orbisk账户保存成功！");
}
