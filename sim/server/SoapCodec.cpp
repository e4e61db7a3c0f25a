/*
 * Turns a raw SOAP request body and its SOAPAction header into a SoapRequest, and builds the reply
 * envelopes the simulator sends back. parse walks the XML once with a stream reader: DeviceSN
 * elements before the Body, the first element inside the Body as the operation, and each later
 * element as a parameter whose whole content readValue consumes. The envelope builders fill fixed
 * templates with QString::arg, escaping every caller text except inner XML first.
 */
#include "sim/server/SoapCodec.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace
{

// Only this SOAP 1.1 namespace marks the Body; a Body in any other namespace leaves inBody false,
// so no operation or parameters are taken.
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Reads the current element whole: its text when it holds only text, else its inner XML.
QString readValue(QXmlStreamReader &xml)
{
    // Called just after a StartElement and stops on the EndElement that closes it (depth 0), so
    // the caller's reader resumes after the whole parameter. Example: <a>x</a> gives "x",
    // <a><b>1</b></a> gives the rewritten "<b>1</b>"; text is gathered at every depth but kept
    // only when no child appeared.
    QString text;
    QString inner;
    QXmlStreamWriter writer(&inner);
    bool hasChildren = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            hasChildren = true;
            ++depth;
            writer.writeStartElement(xml.namespaceUri().toString(), xml.name().toString());
            for (const auto &attr : xml.attributes())
                writer.writeAttribute(attr.qualifiedName().toString(), attr.value().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
            writer.writeEndElement();
        } else if (token == QXmlStreamReader::Characters) {
            text += xml.text();
            writer.writeCharacters(xml.text().toString());
        }
    }
    return hasChildren ? inner : text;
}

} // namespace

QMap<QString, QString> SoapRequest::paramMap() const
{
    QMap<QString, QString> map;
    // A name given twice keeps its last value.
    for (const auto &p : params)
        map.insert(p.first, p.second);
    return map;
}

SoapRequest SoapCodec::parse(const QByteArray &body, const QByteArray &soapAction)
{
    SoapRequest req;
    QString action = QString::fromUtf8(soapAction).trimmed();
    // A quoted header such as "ns/SubmitOrder" loses its quotes and gives SubmitOrder; a header
    // without "/" is taken whole, since lastIndexOf gives -1 and mid starts at 0.
    if (action.size() >= 2 && action.startsWith(QLatin1Char('"')) && action.endsWith(QLatin1Char('"')))
        action = action.mid(1, action.size() - 2);
    if (!action.isEmpty())
        req.operation = action.mid(action.lastIndexOf(QLatin1Char('/')) + 1);

    QXmlStreamReader xml(body);
    bool inBody = false;
    bool seenOperation = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!inBody) {
            // Any element named DeviceSN before the Body counts, whatever its namespace;
            // readElementText consumes it, the text of its children included.
            if (xml.name() == QLatin1String("DeviceSN")) {
                req.deviceSN = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                continue;
            }
            if (xml.namespaceUri() == kEnvelopeNs && xml.name() == QLatin1String("Body"))
                inBody = true;
            continue;
        }
        if (!seenOperation) {
            seenOperation = true;
            req.bodyOperation = xml.name().toString();
            req.bodyNamespace = xml.namespaceUri().toString();
            continue;
        }
        // A parameter: a child of the operation element.
        const QString name = xml.name().toString();
        // readValue consumes the parameter's subtree, so elements nested in a parameter never
        // become parameters of their own.
        req.params.append({name, readValue(xml)});
    }
    // On a parse error wellFormed stays false, but the header's operation and whatever was read so
    // far are kept.
    if (xml.hasError()) {
        req.error = xml.errorString();
        return req;
    }
    req.wellFormed = true;
    if (req.operation.isEmpty())
        req.operation = req.bodyOperation;
    return req;
}

QString SoapCodec::escaped(const QString &text)
{
    // toHtmlEscaped replaces <, >, & and the double quote, enough for element text and for the
    // double-quoted xmlns value.
    return text.toHtmlEscaped();
}

QString SoapCodec::responseEnvelope(const QString &operation, const QString &ns, const QString &innerXml,
                                    const QString &envelopePrefix)
{
    const QString p = envelopePrefix;
    // The multi-argument arg fills %1 to %4 in one pass, so a "%" inside the namespace or inner
    // XML is not replaced again; innerXml goes in unescaped and must already be well-formed.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<%1:Envelope xmlns:%1=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                          "<%1:Body><%2Response xmlns=\"%3\">%4</%2Response></%1:Body></%1:Envelope>")
        .arg(p, operation, escaped(ns), innerXml);
}

QString SoapCodec::resultEnvelope(const QString &operation, const QString &ns, const QString &resultText)
{
    // For operation GetX the body becomes <GetXResponse xmlns=ns><GetXResult>escaped
    // text</GetXResult></GetXResponse>.
    return responseEnvelope(operation, ns,
                            QStringLiteral("<%1Result>%2</%1Result>").arg(operation, escaped(resultText)));
}

QString SoapCodec::fault12Envelope(const QString &reason)
{
    // Always the "soap" prefix with the SOAP 1.2 namespace and a Receiver code, unlike the SOAP
    // 1.1 Server fault below.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                          "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                          "<soap:Reason><soap:Text xml:lang=\"en\">%1</soap:Text></soap:Reason><soap:Detail />"
                          "</soap:Fault></soap:Body></soap:Envelope>")
        .arg(escaped(reason));
}

QString SoapCodec::faultEnvelope(const QString &faultString, const QString &envelopePrefix)
{
    const QString p = envelopePrefix;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<%1:Envelope xmlns:%1=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                          "<%1:Body><%1:Fault><faultcode>%1:Server</faultcode><faultstring>%2</faultstring>"
                          "<detail /></%1:Fault></%1:Body></%1:Envelope>")
        .arg(p, escaped(faultString));
}
