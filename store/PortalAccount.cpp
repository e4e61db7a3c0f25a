/*
 * Encrypts and decrypts the portal password with AES-256-CBC through OpenSSL, deriving the key and
 * IV from the user code on every call. deriveKey turns the user code into key material, and crypt
 * runs one EVP cipher pass in either direction. The two public functions add Base64 on the way out
 * and strip it on the way in.
 */
#include "store/PortalAccount.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace PortalAccount
{

namespace
{

struct KeyIv {
    QByteArray key; // 32 bytes
    QByteArray iv;  // 16 bytes
};

// The SHA-256 of the UTF-8 user code, as 44 Base64 characters, is hashed again with SHA-384. Its
// 48 bytes split into a 32-byte key and a 16-byte IV, so one user code always yields the same
// pair.
KeyIv deriveKey(const QString &userCode)
{
    const QByteArray keyString = QCryptographicHash::hash(userCode.toUtf8(), QCryptographicHash::Sha256).toBase64();
    const QByteArray digest = QCryptographicHash::hash(keyString, QCryptographicHash::Sha384);
    return {digest.left(32), digest.mid(32, 16)};
}

std::optional<QByteArray> crypt(const QByteArray &in, const KeyIv &k, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto *key = reinterpret_cast<const unsigned char *>(k.key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(k.iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // CipherUpdate may write up to one block more than its input and CipherFinal one more block,
    // so 32 spare bytes cover both. The array is cut to the real length afterwards.
    QByteArray out(in.size() + 32, Qt::Uninitialized);
    int len1 = 0;
    int len2 = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len1, reinterpret_cast<const unsigned char *>(in.constData()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // When decrypting, this step checks the PKCS#7 padding, so a wrong user code or damaged text
    // normally fails here and yields nullopt.
    if (EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1)
        return std::nullopt;
    out.resize(len1 + len2);
    return out;
}

} // namespace

QString encryptPassword(const QString &userCode, const QString &password)
{
    const auto out = crypt(password.toUtf8(), deriveKey(userCode), true);
    // Failure gives "" here but a null string from decryptPassword.
    return out ? QString::fromLatin1(out->toBase64()) : QString(QLatin1String(""));
}

QString decryptPassword(const QString &userCode, const QString &base64Cipher)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(base64Cipher.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not valid Base64 answers null, and so does text that decodes to nothing. A
    // character outside Latin-1 becomes '?' in toLatin1 and so aborts decoding.
    if (!decoded || decoded.decoded.isEmpty())
        return QString();
    const auto out = crypt(decoded.decoded, deriveKey(userCode), false);
    if (!out)
        return QString();
    return QString::fromUtf8(*out);
}

} // namespace PortalAccount
