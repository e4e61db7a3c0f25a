#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct HttpResponse;

// Named text parameters of one operation, in the order they go into the envelope.
using SOAPParameters = QList<QPair<QString, QString>>;

// One SOAP 1.1 call to the main web service: builds the envelope, posts it synchronously and
// extracts the result. Every failure (no address, no connection, time-out, unreadable reply, fault)
// answers an invalid QVariant (nil); nothing is thrown and no error state is kept.
class SOAPObject
{
public:
    // Result kinds of GetResultInXMLString().
    enum : quint32 { ResultText = 0, ResultBoolean = 1, ResultList = 2 };

    SOAPObject() = default;

    QString ServiceURL() const { return m_ServiceURL; }
    void setServiceURL(const QString &url) { m_ServiceURL = url; }
    QString ProxyHost() const { return m_ProxyHost; }
    void setProxyHost(const QString &host) { m_ProxyHost = host; }
    quint32 ProxyPort() const { return m_ProxyPort; }
    void setProxyPort(quint32 port) { m_ProxyPort = port; }
    QString ProxyUserName() const { return m_ProxyUserName; }
    void setProxyUserName(const QString &name) { m_ProxyUserName = name; }
    QString ProxyPassword() const { return m_ProxyPassword; }
    void setProxyPassword(const QString &password) { m_ProxyPassword = password; }
    QString SOAPActionURL() const { return m_SOAPActionURL; }
    void setSOAPActionURL(const QString &ns) { m_SOAPActionURL = ns; }

    bool IsAllocProxy() const { return !m_ProxyHost.isEmpty(); }

    // Kind 0 and 1 give a QString, kind 2 a QStringList; nil (invalid) on any failure.
    QVariant SendSOAPMessage(const QString &operation, const SOAPParameters &keyAndValue, quint32 SOAPObjectType);
    // The same call to the production endpoint whatever ServiceURL holds (which must still be set).
    QVariant SendSOAPMessage1(const QString &operation, const SOAPParameters &keyAndValue, quint32 SOAPObjectType);
    // SendSOAPMessage() of kind 0 with the result text left as the UTF-8 bytes the parser holds (for the
    // imports of large replies); null on any failure.
    QByteArray SendSOAPMessageUtf8(const QString &operation, const SOAPParameters &keyAndValue);

    // True for a null or empty reply, one that is not well-formed XML, or one holding a SOAP fault.
    static bool IsFailure(const QString &reply);
    static QVariant GetResultInXMLString(const QString &reply, quint32 SOAPObjectType);
    // What a call answers for a reply: nil when IsFailure(reply), else GetResultInXMLString(reply, kind),
    // from a single parse of the reply.
    static QVariant resultOfReply(const QString &reply, quint32 SOAPObjectType);

    // The namespace in use: SOAPActionURL, or the placeholder namespace when it is not set.
    QString serviceNamespace() const;
    static QString placeholderNamespace();
    // The request body, UTF-8 (XmlText::requestBytes); parameter values are XML-escaped. A value holding a
    // character that XML cannot hold is left in it for HttpClient to refuse the request.
    QByteArray envelope(const QString &operation, const SOAPParameters &keyAndValue) const;
    // Time-outs in seconds: the long one for the passenger download and the recycling-sheet upload.
    static int timeoutForOperation(const QString &operation);
    static int fixedEndpointTimeoutForOperation(const QString &operation);
    // The time-out a request actually gets: the override setting when there is one, else the seconds given.
    static qint64 effectiveTimeoutMs(int seconds);

private:
    HttpResponse post(const QString &url, const QString &operation, const SOAPParameters &keyAndValue,
                      int timeoutSeconds) const;
    QVariant send(const QString &url, const QString &operation, const SOAPParameters &keyAndValue,
                  quint32 SOAPObjectType, int timeoutSeconds);

    QString m_ServiceURL;
    QString m_ProxyHost;
    quint32 m_ProxyPort = 0;
    QString m_ProxyUserName;
    QString m_ProxyPassword;
    QString m_SOAPActionURL;
};
