#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

using SimParams = QList<QPair<QString, QString>>;

// A SOAP request as the simulator understood it.
struct SoapRequest {
    bool wellFormed = false;
    QString operation;     // from SOAPAction, else the body's first element
    QString bodyOperation; // local name of the body's first element
    QString bodyNamespace; // its namespace
    SimParams params;      // element children of the operation element, in order
    QString deviceSN;      // from the header, when there is one
    QString error;

    QMap<QString, QString> paramMap() const;
};

namespace SoapCodec
{

// soapAction: the header value (quotes tolerated); the operation is what follows its last "/".
SoapRequest parse(const QByteArray &body, const QByteArray &soapAction);

QString escaped(const QString &text);

// <soap:Envelope><soap:Body><OpResponse xmlns="ns"><OpResult>text</OpResult></OpResponse>...
QString resultEnvelope(const QString &operation, const QString &ns, const QString &resultText);
// Same, with arbitrary inner XML of the response element.
QString responseEnvelope(const QString &operation, const QString &ns, const QString &innerXml,
                         const QString &envelopePrefix = QStringLiteral("soap"));
QString faultEnvelope(const QString &faultString, const QString &envelopePrefix = QStringLiteral("soap"));
// The same fault as SOAP 1.2 writes it.
QString fault12Envelope(const QString &reason);

} // namespace SoapCodec
