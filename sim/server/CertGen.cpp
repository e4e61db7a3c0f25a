#include "sim/server/CertGen.h"

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace
{

bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The issuer is what keyid:always and the subject key hash are taken from, so the CA passes
    // itself and the server certificate passes the CA.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool setRandomSerial(X509 *cert)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    // Clearing the top bit keeps the serial positive in its DER encoding.
    bytes[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool ok = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    return ok;
}

X509 *newCert(EVP_PKEY *key, const char *commonName, long days)
{
    X509 *cert = X509_new();
    if (!cert)
        return nullptr;
    // Zero-based: 2 is X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    setRandomSerial(cert);
    // Starting an hour back lets a client whose clock is slightly behind still accept the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), days * 86400);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("vako-sim"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                               0);
    return cert;
}

} // namespace

CertGen::~CertGen()
{
    X509_free(m_serverCert);
    EVP_PKEY_free(m_serverKey);
    X509_free(m_caCert);
    EVP_PKEY_free(m_caKey);
}

bool CertGen::generate()
{
    m_caKey = EVP_EC_gen("P-256");
    m_serverKey = EVP_EC_gen("P-256");
    // If only one key was made, it stays set and the destructor frees it.
    if (!m_caKey || !m_serverKey)
        return false;

    m_caCert = newCert(m_caKey, "vako-sim test CA", 30);
    if (!m_caCert)
        return false;
    // Self-signed: the issuer is its own subject.
    X509_set_issuer_name(m_caCert, X509_get_subject_name(m_caCert));
    if (!addExtension(m_caCert, m_caCert, NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(m_caCert, m_caCert, NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(m_caCert, m_caCert, NID_subject_key_identifier, "hash") ||
        X509_sign(m_caCert, m_caKey, EVP_sha256()) == 0)
        return false;

    m_serverCert = newCert(m_serverKey, "127.0.0.1", 30);
    if (!m_serverCert)
        return false;
    X509_set_issuer_name(m_serverCert, X509_get_subject_name(m_caCert));
    if (!addExtension(m_serverCert, m_caCert, NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(m_serverCert, m_caCert, NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
        !addExtension(m_serverCert, m_caCert, NID_ext_key_usage, "serverAuth") ||
        !addExtension(m_serverCert, m_caCert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !addExtension(m_serverCert, m_caCert, NID_authority_key_identifier, "keyid:always") ||
        X509_sign(m_serverCert, m_caKey, EVP_sha256()) == 0)
        return false;
    return true;
}

QByteArray CertGen::caPem() const
{
    if (!m_caCert)
        return QByteArray();
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, m_caCert);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // Copied before the BIO is freed, since data points into the BIO's own buffer.
    QByteArray pem(data, int(len));
    BIO_free(bio);
    return pem;
}
