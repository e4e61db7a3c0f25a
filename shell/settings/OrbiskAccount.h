#pragma once

#include <QString>

#include <optional>

// The crew portal account as the settings popup stores it in the user defaults: the user code as typed,
// the password encrypted under a key derived from that user code (Base64 text), and whether the portal
// signs in by itself. The portal and the hand-over to the sibling application read it back.
struct OrbiskAccount {
    static const QString kUserKey;     // "orbisk_user"
    static const QString kPassKey;     // "orbisk_pass"
    static const QString kRememberKey; // "orbisk_remember"

    // The stored user code; null when none is stored.
    QString userCode;
    // The decrypted password; null when none is stored or it does not decrypt under the user code.
    QString password;
    // The stored switch; nullopt when the key is absent.
    std::optional<bool> remember;

    // Reads the account; the password is decrypted with the stored user code.
    static OrbiskAccount load();
    // Decrypts a stored password under the user code; null when it does not decrypt.
    static QString decrypt(const QString &userCode, const QString &storedPassword);

    // Stores the account when both texts are given and answers the crew's message:
    // "orbisk账户保存成功！", or "请输入orbisk账户。" (nothing stored) when one is empty.
    static QString save(const QString &userCode, const QString &password, bool remember);
};
