/*
 * Helpers over libxml2 for the order service. parse yields a document owned by Doc and freed
 * through DocDeleter. root, firstChild, children and childText walk element children by name.
 * xmlOfDictionary and writeValue serialize a variant map into nested elements for the request
 * body. Prefixed names such as "soap:Body" let the reply reader find the SOAP body.
 */
#include "sync/upload/OrderServiceXml.h"

#include "sync/upload/AirvendResponseItem.h"
#include "sync/soap/XmlText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>

namespace OrderServiceXml {

namespace
{
const char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";

// A name without a colon matches the local name in any namespace. A prefixed name needs both the
// local name and the node's prefix to match. Example: "soap:Body" also matches <env:Body> when env
// is bound to the envelope namespace, but "soap:Foo" does not match <env:Foo>.
bool nameMatches(xmlNode *node, const char *name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return false;
    const char *colon = std::strchr(name, ':');
    const char *local = reinterpret_cast<const char *>(node->name);
    if (!colon)
        return std::strcmp(local, name) == 0;
    if (std::strcmp(local, colon + 1) != 0)
        return false;
    const std::string prefix(name, colon);
    if (node->ns && node->ns->prefix && prefix == reinterpret_cast<const char *>(node->ns->prefix))
        return true;
    // The envelope's body under another prefix is still the body.
    return std::strcmp(colon + 1, "Body") == 0 && node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char *>(node->ns->href), kEnvelopeNs) == 0;
}

void writeValue(QString &out, const QString &key, const QVariant &value)
{
    switch (value.typeId()) {
    // A list repeats the element under the same key, once per entry: "masters" holding two maps
    // writes two <masters> elements, and an empty list writes nothing.
    case QMetaType::QVariantList:
        for (const QVariant &entry : value.toList())
            writeValue(out, key, entry);
        return;
    case QMetaType::QVariantMap:
        out += QLatin1Char('<') + key + QLatin1Char('>') + xmlOfDictionary(value.toMap()) + QStringLiteral("</") +
               key + QLatin1Char('>');
        return;
    // Written explicitly as true or false.
    case QMetaType::Bool:
        out += QStringLiteral("<%1>%2</%1>").arg(key, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    default:
        // Other values go through textOf and are escaped, so a null value gives an empty element.
        // Keys are written unescaped, so each key must already be a valid element name.
        out += QLatin1Char('<') + key + QLatin1Char('>') + XmlText::escaped(AirvendResponseItem::textOf(value)) +
               QStringLiteral("</") + key + QLatin1Char('>');
    }
}
} // namespace

void DocDeleter::operator()(_xmlDoc *doc) const
{
    xmlFreeDoc(doc);
}

Doc parse(const QString &text)
{
    // An empty text gives a null Doc, which root turns into nullptr, so every walker then finds
    // nothing.
    if (text.isEmpty())
        return Doc();
    static std::once_flag once;
    // call_once runs the library's global setup exactly once, before the first parse, even when
    // threads parse at the same time.
    std::call_once(once, [] { xmlInitParser(); });
    const QByteArray utf8 = text.toUtf8();
    // The text is already decoded, so its own encoding declaration no longer applies.
    return Doc(xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC));
}

_xmlNode *root(const Doc &doc)
{
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

_xmlNode *firstChild(_xmlNode *parent, const char *name)
{
    if (!parent)
        return nullptr;
    for (xmlNode *child = xmlFirstElementChild(parent); child; child = xmlNextElementSibling(child)) {
        if (nameMatches(child, name))
            return child;
    }
    return nullptr;
}

QList<_xmlNode *> children(_xmlNode *parent, const char *name)
{
    QList<_xmlNode *> found;
    if (!parent)
        return found;
    for (xmlNode *child = xmlFirstElementChild(parent); child; child = xmlNextElementSibling(child)) {
        if (nameMatches(child, name))
            found.append(child);
    }
    return found;
}

QString childText(_xmlNode *parent, const char *name)
{
    xmlNode *node = firstChild(parent, name);
    if (!node)
        return QString();
    // Takes the concatenated text of all descendants as a copy owned by the caller, hence the
    // xmlFree.
    xmlChar *content = xmlNodeGetContent(node);
    QString text = content ? QString::fromUtf8(reinterpret_cast<const char *>(content)) : QString();
    xmlFree(content);
    // A present but empty element gives "" rather than null, so callers can tell a missing element
    // (null) from an empty one.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString xmlOfDictionary(const QVariantMap &dictionary)
{
    QString out;
    // QVariantMap iterates in sorted key order, so elements come out alphabetically by key, not in
    // insertion order.
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        writeValue(out, it.key(), it.value());
    return out;
}

} // namespace OrderServiceXml
