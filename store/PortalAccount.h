#pragma once

#include <QString>

// The crew portal password is kept encrypted in the user defaults under a key derived from the
// user code at run time (AES-256-CBC, PKCS#7, Base64 text); nothing of the key is stored.
namespace PortalAccount
{

// Base64 cipher text of the password; empty on failure.
QString encryptPassword(const QString &userCode, const QString &password);
// The plain password; a null string when the text does not decrypt under this user code.
QString decryptPassword(const QString &userCode, const QString &base64Cipher);

} // namespace PortalAccount
