#pragma once

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/x509.h>

// A throw-away certificate authority and a server certificate for 127.0.0.1 and localhost signed
// by it, made in memory at start-up, so clients can trust the simulator explicitly through the CA.
class CertGen
{
public:
    CertGen() = default;
    ~CertGen();
    CertGen(const CertGen &) = delete;
    CertGen &operator=(const CertGen &) = delete;

    bool generate();
    X509 *serverCert() const { return m_serverCert; }
    EVP_PKEY *serverKey() const { return m_serverKey; }
    QByteArray caPem() const;

private:
    EVP_PKEY *m_caKey = nullptr;
    X509 *m_caCert = nullptr;
    EVP_PKEY *m_serverKey = nullptr;
    X509 *m_serverCert = nullptr;
};
