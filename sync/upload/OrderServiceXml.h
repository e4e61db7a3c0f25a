#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

// Reading and writing the order service's XML: a parsed reply walked element by element, and the
// dictionary-to-XML writer of order sheets.
namespace OrderServiceXml {

struct DocDeleter {
    void operator()(_xmlDoc *doc) const;
};
using Doc = std::unique_ptr<_xmlDoc, DocDeleter>;

// Null when the text is not well-formed XML. No network access and no entity expansion.
Doc parse(const QString &text);
_xmlNode *root(const Doc &doc);
// The first child element named name: a "prefix:local" name matches that prefix (or, for the SOAP
// envelope's "Body", any prefix of the envelope namespace); a plain name matches the local name.
_xmlNode *firstChild(_xmlNode *parent, const char *name);
QList<_xmlNode *> children(_xmlNode *parent, const char *name);
// The text content of the first child element of that name; null when there is none.
QString childText(_xmlNode *parent, const char *name);

// Every entry becomes an element named after its key: a dictionary nests, a list repeats the
// element once per entry, anything else is its text, escaped. No enclosing root element.
QString xmlOfDictionary(const QVariantMap &dictionary);

} // namespace OrderServiceXml
