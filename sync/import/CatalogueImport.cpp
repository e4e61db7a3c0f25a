// Catalogue imports: supply sheets with their items, product notices and meal loadings.
#include "sync/DataManager.h"

#include "store/AppGlobals.h"
#include "sync/import/GadgetFill.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/AirSupplyItemEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/SupplyInvEntity.h"

namespace {

// Texts for the sheet and meal clauses and for the meal rows, with "(null)" handed to
// ImportText::text as the fallback; the supply rows themselves are filled by supplyField instead.
QString field(const QJsonObject &obj, const char *key)
{
    return ImportText::text(obj, QLatin1StringView(key), QStringLiteral("(null)"));
}

// Supply fields: null gives "", a missing key NULL, anything else its text.
QString supplyField(const QJsonObject &obj, const char *key)
{
    // constFind tells a missing key from one whose value is null, which obj.value() alone would
    // not: both come back as non-strings there.
    const auto it = obj.constFind(QLatin1StringView(key));
    if (it == obj.constEnd())
        return QString();
    if (it.value().isNull())
        return QStringLiteral("");
    return ImportText::text(it.value());
}

// The sheet identifier goes in as it comes: a null or missing one is stored as NULL, so the sheet
// is not found again by its clause.
QString supplyId(const QJsonObject &obj)
{
    const QJsonValue v = obj.value(QLatin1StringView("ID"));
    // QJsonObject::value answers Undefined for a missing key, so this covers both an absent "ID"
    // and an explicit null.
    if (v.isNull() || v.isUndefined())
        return QString();
    return ImportText::text(v);
}

// A value that may be a list or a single object, as a list.
QJsonArray asList(const QJsonValue &v)
{
    // Anything else (a string, a number, null or a missing key) gives an empty list: the sheet is
    // then stored with no items and its item line counts 0.
    if (v.isArray())
        return v.toArray();
    if (v.isObject())
        return QJsonArray{v};
    return QJsonArray();
}

} // namespace

// The sheets sit under IF01Result.root.List; a reply of any other shape returns false before
// anything is deleted and before any log line is written.
bool DataManager::SaveAirSupply(const QString &reply)
{
    const auto root = ImportText::parseReply(reply);
    if (!root || !root->isObject())
        return false;
    const QJsonValue result = root->toObject().value(QLatin1StringView("IF01Result"));
    if (!result.isObject())
        return false;
    const QJsonValue rootValue = result.toObject().value(QLatin1StringView("root"));
    if (!rootValue.isObject())
        return false;
    const QJsonObject supplyRoot = rootValue.toObject();
    const QJsonValue listValue = supplyRoot.value(QLatin1StringView("List"));
    if (!listValue.isArray() && !listValue.isObject())
        return false;
    // matType is kept in the user defaults under "airsupply" only when List is a single object; a
    // List array leaves the stored value as it was.
    if (listValue.isObject()) {
        const QJsonValue matType = supplyRoot.value(QLatin1StringView("matType"));
        if (matType.isObject())
            UserDefaults::standardUserDefaults().setObject(ImportText::storable(matType.toObject().toVariantMap()),
                                                           QStringLiteral("airsupply"));
    }
    const QJsonArray sheets = asList(listValue);
    // The day (from the process-wide current flight type) and the flight number are read once, so
    // every sheet and item of the reply gets the same day and flight.
    const QString day = GetDateStringByFlightType();
    const QString flightNo = AppGlobals::instance().currentFlightNo();
    PersistenceLayer &layer = PersistenceLayer::shared();
    bool overall = true;
    // The sheets land together: a row that cannot be written (a full disk) rolls them all back.
    bool written = true;
    // Each sheet's item line (count, found), told once the sheets have landed.
    QList<std::pair<int, bool>> itemLines;

    // The transaction is opened before the first delete, so all sheets and their items commit or
    // roll back together.
    StoreTransaction tx(layer);
    for (const QJsonValue &sv : sheets) {
        const QJsonObject sheet = sv.toObject();
        const QString sheetWhere =
            ImportWriter::where(QStringLiteral("where create_date=? and dbid=? and segment = ? and flight_nbr=?"),
                                {day, field(sheet, "ID"), field(sheet, "Segment"), flightNo});
        if (layer.tableExists(_SupplyInvEntity::TableName()))
            written =
                layer.executeSql(QStringLiteral("delete from %1 %2").arg(_SupplyInvEntity::TableName(), sheetWhere)) &&
                written;
        SupplyInvEntity row;
        row.dbid = supplyId(sheet);
        GadgetFill::fill(row, sheet, supplyField);
        row.flightNbr = flightNo;
        row.createDate = day;
        written = layer.save(row) && written;
        // Reading the row back through the same clause checks that it landed where the next import
        // will look for it; a sheet that is not found counts as failed, its items are skipped and
        // it adds no item line.
        if (layer.count<SupplyInvEntity>(sheetWhere) == 0) {
            overall = false;
            continue;
        }

        // Items are found only by day and sheet ID, so a later sheet with the same ID on that day
        // replaces these items.
        const QString itemWhere =
            ImportWriter::where(QStringLiteral("where create_date=? and inv_id=?"), {day, field(sheet, "ID")});
        if (layer.tableExists(_AirSupplyItemEntity::TableName()))
            written = layer.executeSql(
                          QStringLiteral("delete from %1 %2").arg(_AirSupplyItemEntity::TableName(), itemWhere)) &&
                      written;
        const QJsonArray items = asList(sheet.value(QLatin1StringView("Item")));
        bool itemsFound = true;
        for (const QJsonValue &iv : items) {
            const QJsonObject item = iv.toObject();
            AirSupplyItemEntity itemRow;
            itemRow.invId = row.dbid;
            GadgetFill::fill(itemRow, item, supplyField);
            // An object or array ProNum replaces whatever the fill put there with that value's
            // text.
            const QJsonValue proNum = item.value(QLatin1StringView("ProNum"));
            if (proNum.isObject() || proNum.isArray())
                itemRow.proNum = ImportText::text(proNum); // its compact JSON text
            itemRow.createDate = day;
            written = layer.save(itemRow) && written;
            if (layer.count<AirSupplyItemEntity>(itemWhere) == 0)
                itemsFound = false;
        }
        // The item lines wait until the commit, so their outcome can include whether the
        // transaction was written.
        itemLines.append({int(items.size()), itemsFound});
    }
    if (!tx.finish(written)) {
        qCWarning(lcSync) << "supply sheets not written; stored sheets kept";
        overall = false;
    }
    // One line per sheet that was found, in reply order, then the sheet line: 3 sheets with 2
    // items each, all written, give three "[机供品配备]资料[2]条下载成功." lines, then "[机供品配备单]资料[3]条下载成功.".
    for (const auto &[count, found] : std::as_const(itemLines))
        appendMessageString(QStringLiteral("机供品配备"), count, found && written);
    // The count is every sheet in the reply, including those that failed.
    appendMessageString(QStringLiteral("机供品配备单"), int(sheets.size()), overall);
    return overall;
}

bool DataManager::SaveProduct(const QString &reply)
{
    // An unusable reply keeps the stored notices (the crew may have edited them).
    const GadgetFill::Replaced replaced =
        GadgetFill::replaceAll<ProductEntity>(reply, _ProductEntity::TableName(), GetDateStringByFlightType());
    appendMessageString(QStringLiteral("产品"), replaced.elements, replaced.stored);
    return replaced.stored;
}

bool DataManager::SaveMeal(const QString &reply)
{
    // An unusable reply is read as an empty array: nothing is deleted and the line reports 0 rows,
    // as a success unless the commit fails.
    const QJsonArray elements = ImportText::parseArrayReply(reply).value_or(QJsonArray());
    const QString day = GetDateStringByFlightType();
    PersistenceLayer &layer = PersistenceLayer::shared();
    bool success = true;
    {
        StoreTransaction tx(layer);
        bool written = true;
        for (const QJsonValue &v : elements) {
            const QJsonObject e = v.toObject();
            // The delete runs once per element, so two elements with the same "fltn" leave only
            // the later one's row.
            const QString where = ImportWriter::where(QStringLiteral("where create_date=? and flight_id=?"),
                                                      {day, field(e, "fltn")});
            if (layer.tableExists(_MealEntity::TableName()))
                written = layer.executeSql(QStringLiteral("delete from meal_entity ") + where) && written;
            MealEntity row;
            GadgetFill::fill(row, e, field);
            row.createDate = day;
            written = layer.save(row) && written;
            if (layer.count<MealEntity>(where) == 0)
                success = false;
        }
        // Closing the block ends the transaction before the log line is written.
        if (!tx.finish(written))
            success = false;
    }
    appendMessageString(QStringLiteral("配餐"), int(elements.size()), success);
    return success;
}
