/*
 * Fills a record by position: column i of the list goes to the i-th property the type declares
 * itself, inherited ones excluded. A flag becomes true only for "1"; every other property goes
 * through EntityObject::setText.
 */
#include "store/records/HistoryRecord.h"

#include <QMetaProperty>
#include <QVariant>

void HistoryRecord::fillInOrder(const QMetaObject &mo, void *gadget, const SqlRow &row, const QStringList &columns)
{
    const int own = mo.propertyCount() - mo.propertyOffset();
    for (int i = 0; i < columns.size() && i < own; ++i) {
        const QMetaProperty prop = mo.property(mo.propertyOffset() + i);
        // A column absent from the row reads as an empty text, so such a flag turns false.
        const QString text = row.value(columns.at(i), QStringLiteral(""));
        if (prop.metaType().id() == QMetaType::Bool)
            prop.writeOnGadget(gadget, QVariant(text == QLatin1String("1")));
        else
            EntityObject::setText(mo, gadget, QString::fromLatin1(prop.name()), text);
    }
}
