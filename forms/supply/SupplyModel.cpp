/*
 * Holds what the supplies screen shows for a leg: the flight's sheets, the active sheet, its items
 * split by cabin, a search filter and a set of marked rows. loadLeg and switchSheet read sheets
 * and items through DataManager and hand the items to rebuildFrom. rebuildFrom spreads each item's
 * per-cabin JSON quantities into m_lists and picks the first cabin in cabinOrder, while
 * applyRecord instead rebuilds everything from a saved record. Marks and search hits are positions
 * in the current cabin's list, so each change of list or cabin clears the marks and reruns the
 * search. realRow maps a shown row back to such a position.
 */
#include "forms/supply/SupplyModel.h"

#include "forms/supply/RecycleSheet.h"
#include "forms/supply/SupplyResources.h"
#include "sync/DataManager.h"
#include "sync/soap/JGPService.h"
#include "store/records/FlightEntity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace
{

// A quantity as the JSON gives it: a number in plain decimal, a text unchanged.
QString jsonQuantity(const QJsonValue &value)
{
    // Only strings, numbers and booleans are read; null, arrays and objects give a null string.
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Whole numbers go through qint64, so 12000000 stays "12000000" instead of taking an
        // exponent form. 2.5 gives "2.5", with up to 17 significant digits.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

bool isAsciiDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    // Stops one short of the end so that an all-zero code keeps one digit: "000" becomes "0" and
    // "00123" becomes "123".
    while (i < digits.size() - 1 && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

// A record value as text: numbers in plain decimal, a missing key null.
QString recordText(const QVariantMap &record, const QString &key)
{
    const auto it = record.constFind(key);
    // A missing key, an invalid value and a null value all give a null QString, which callers can
    // tell apart from "" with isNull().
    if (it == record.constEnd() || !it->isValid() || it->isNull())
        return QString();
    // A whole double such as 5.0 gives "5". Other doubles and all other types go through
    // toString().
    if (it->typeId() == QMetaType::Double) {
        const double d = it->toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return it->toString();
}

} // namespace

const QStringList &SupplyModel::cabinOrder()
{
    // The order the cabin selector uses. Cabins outside this list are kept in the lists but never
    // offered.
    static const QStringList order{QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("Y"), QStringLiteral("Y1"),
                                   QStringLiteral("Y2")};
    return order;
}

void SupplyModel::appendItems(CabinLists &lists, const QList<Item> &stored)
{
    for (const Item &item : stored) {
        // A stored item's proNum holds a JSON object mapping each cabin to its quantity, such as
        // {"Y":36,"C":"12"}. An item whose proNum is not an object is dropped.
        const QJsonDocument doc = QJsonDocument::fromJson(item.proNum.toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject perCabin = doc.object();
        for (auto it = perCabin.constBegin(); it != perCabin.constEnd(); ++it) {
            // One copy is made per cabin, with proNum replaced by that cabin's quantity, so the
            // item above appears under "Y" with "36" and under "C" with "12".
            Item copy = item;
            copy.proNum = jsonQuantity(it.value());
            lists[it.key()].append(copy);
        }
    }
}

QStringList SupplyModel::selectorCabins(const CabinLists &lists)
{
    QStringList out;
    for (const QString &cabin : cabinOrder()) {
        if (lists.contains(cabin))
            out.append(cabin);
    }
    return out;
}

QString SupplyModel::qrText(const std::optional<Sheet> &sheet)
{
    if (!sheet)
        return QStringLiteral("");
    QString text = sheet->flightNbr.isNull() ? QStringLiteral("") : sheet->flightNbr;
    // An empty part is skipped with its dash: flight "FL1", proCode "P", an empty cmpCode and
    // recUser "U" give "FL1-P-U". A null flight starts the text with "", so it can then begin with
    // "-".
    for (const QString &part : {sheet->proCode, sheet->cmpCode, sheet->recUser}) {
        if (!part.isEmpty())
            text += u'-' + part;
    }
    return text;
}

QString SupplyModel::quantityText(const Item &item)
{
    // The star marks an item that already has a take-back quantity of 1 or more.
    const QString mark = leadingInteger(item.recNum) >= 1 ? QStringLiteral("*") : QString();
    // A null proNum, as in items rebuilt from a record, shows recNum instead; an empty but
    // non-null proNum is shown as it is.
    const QString quantity = item.proNum.isNull() ? item.recNum : item.proNum;
    return mark + quantity + item.matUnit;
}

bool SupplyModel::sameMaterialCode(const QString &a, const QString &b)
{
    // Numeric codes compare by value, so "00123" matches "123". A code with any other character
    // must match exactly.
    if (isAsciiDigits(a) && isAsciiDigits(b))
        return withoutLeadingZeros(a) == withoutLeadingZeros(b);
    return a == b;
}

qint64 SupplyModel::leadingInteger(const QString &text)
{
    qsizetype i = 0;
    // Works like atoi: leading spaces, one optional sign, then ASCII digits up to the first other
    // character. " -12ab" gives -12, and "x5" gives 0.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // A digit that could overflow qint64 stops the read, and the value built so far is kept.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}

SupplyModel::LegLoad SupplyModel::loadLeg(const QString &flightNo, int flightType, int legIndex)
{
    DataManager dm;
    const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(flightNo, flightType, false);
    // An out-of-range legIndex leaves m_fltSegment as it was, so sheets are then matched against
    // the earlier segment.
    if (legIndex >= 0 && legIndex < legs.size()) {
        const _FlightEntity &leg = legs.at(legIndex);
        m_fltSegment = JGPService::dcsAirportCodeAndJGPAirportCodeMapping(leg.departCode) + u'-' +
                       JGPService::dcsAirportCodeAndJGPAirportCodeMapping(leg.arrivalCode);
    }

    const std::optional<QList<Sheet>> sheets = dm.GetSupplyList(flightNo, flightType);
    if (!sheets)
        return LegLoad::NoSheets;

    QSet<QString> numbers;
    for (const Sheet &s : *sheets)
        numbers.insert(s.proCode);
    // The tab band shows only for two or more sheets with distinct numbers; any repeated number
    // hides it.
    m_needsBand = sheets->size() >= 2 && numbers.size() == sheets->size();

    m_sheetLists.clear();
    m_tabTitles.clear();
    m_activeIndex = 0;
    m_activeProNum.clear();
    std::optional<Sheet> active;
    for (int i = 0; i < sheets->size(); ++i) {
        const Sheet &s = sheets->at(i);
        m_sheetLists.append(s.proCode);
        m_tabTitles.append(s.proCode + u' ' + s.segment);
        // With several sheets of the leg's segment the last one counts.
        if (s.segment == m_fltSegment) {
            m_activeIndex = i;
            m_activeProNum = s.proCode;
            active = s;
        }
    }
    // The titles are built in every case and then dropped when no band is shown.
    if (!m_needsBand)
        m_tabTitles.clear();

    // The items come from the active sheet itself, so that header, tab, QR and items agree.
    const std::optional<SupplyItemsBySheet> items = dm.GetAirSupply(flightNo, flightType, m_fltSegment);
    if (!active || !items || items->isEmpty()) {
        // Nothing of an earlier leg stays on show.
        m_lists.clear();
        m_cabin.clear();
        m_supplySheet.reset();
        m_activeProNum.clear();
        resetSelection();
        applySearch();
        return LegLoad::NoLegSheet;
    }
    m_supplySheet = active;
    // The active sheet's items are looked up by its dbid in the items read for the segment.
    rebuildFrom(items->value(active->dbid));
    return LegLoad::Loaded;
}

bool SupplyModel::switchSheet(const QString &proNum)
{
    DataManager dm;
    const std::optional<SupplyItemsBySheet> items = dm.GetAirSupply(proNum);
    // A failed read leaves all state untouched and returns false.
    if (!items)
        return false;
    const std::optional<Sheet> sheet = dm.GetSupplyList(proNum);
    m_activeProNum = proNum;
    // indexOf gives -1 for a number that is not among the tabs, and that is clamped to the first
    // tab.
    m_activeIndex = std::max<int>(0, int(m_sheetLists.indexOf(proNum)));
    // When the store has no sheet of that number, the cabins are emptied and m_supplySheet becomes
    // nullopt, while m_fltSegment keeps its value.
    rebuildFrom(sheet ? items->value(sheet->dbid) : QList<Item>());
    m_supplySheet = sheet;
    if (sheet)
        m_fltSegment = sheet->segment;
    return true;
}

void SupplyModel::rebuildFrom(const QList<Item> &stored)
{
    m_lists.clear();
    appendItems(m_lists, stored);
    const QStringList cabins = selectorCabins();
    m_cabin = cabins.isEmpty() ? QString() : cabins.first();
    applySearch();
    resetSelection();
}

void SupplyModel::startWithEmptyTemplete()
{
    QList<Item> items;
    for (const auto &[code, name] : SupplyResources::recycleTemplateMaterials()) {
        Item item;
        item.matCode = code;
        item.matName = name;
        item.matUnit = QStringLiteral("");
        item.packUnit = QStringLiteral("");
        item.proNum = QStringLiteral("0");
        item.packNum = QStringLiteral("0");
        items.append(item);
    }
    // The template offers only cabin "Y". Every material has the quantities "0", so leadingInteger
    // reads none as loaded.
    m_lists = CabinLists{{QStringLiteral("Y"), items}};
    m_cabin = QStringLiteral("Y");
    applySearch();
    resetSelection();
}

void SupplyModel::applyRecord(const QVariantMap &record)
{
    // Only the record's own sheet is shown: nothing of the sheet loaded for the leg stays (its other
    // cabins, tabs or segment), so that a sheet saved from here carries one sheet's number with that
    // sheet's items. The store's sheet of that number gives what the record does not hold (its segment).
    const QString proCode = recordText(record, QStringLiteral("ProCode"));
    // An empty ProCode skips the store read, and the sheet then starts as a default Sheet.
    const std::optional<Sheet> stored = proCode.isEmpty() ? std::nullopt : DataManager().GetSupplyList(proCode);
    Sheet sheet = stored.value_or(Sheet());
    sheet.cmpCode = recordText(record, QStringLiteral("CmpCode"));
    sheet.cmpName = recordText(record, QStringLiteral("CmpName"));
    sheet.proCode = recordText(record, QStringLiteral("ProCode"));
    sheet.disDate = recordText(record, QStringLiteral("DisDate"));
    // The remark is stored percent-escaped; it is edited as the crew wrote it.
    const QString depict = recordText(record, QStringLiteral("Depict"));
    sheet.depict = depict.isNull() ? QString() : RecycleSheet::unescapedRemark(depict);
    sheet.recUser = recordText(record, QStringLiteral("RecUser"));
    sheet.flightNbr = recordText(record, QStringLiteral("Flight"));
    // Saving again keeps the sheet's own identifier.
    if (record.contains(QStringLiteral("ID")))
        sheet.dbid = recordText(record, QStringLiteral("ID"));
    m_supplySheet = sheet;
    // A hand-written sheet unknown to the store has no known segment.
    m_fltSegment = sheet.segment;
    m_sheetLists = proCode.isEmpty() ? QStringList() : QStringList{proCode};
    m_tabTitles.clear();
    m_needsBand = false;
    m_activeIndex = 0;
    m_activeProNum = proCode;

    m_lists.clear();
    // The cabin is the record's own, even one outside cabinOrder. resetSelection runs before any
    // rows are added, so that each row can be marked as it is appended.
    m_cabin = recordText(record, QStringLiteral("Cabin"));
    resetSelection();
    QList<Item> items;
    const QVariantList rows = record.value(QStringLiteral("Item")).toList();
    if (!rows.isEmpty()) {
        const QVariantMap names = SupplyResources::offlineMaterialNames();
        for (const QVariant &row : rows) {
            const QVariantMap entry = row.toMap();
            Item item;
            item.matCode = recordText(entry, QStringLiteral("MatCode"));
            const auto name = names.constFind(item.matCode);
            if (name != names.constEnd())
                item.matName = name->toString();
            item.recNum = recordText(entry, QStringLiteral("RecNum"));
            // Every row of a record is marked; positions are the row's index in the new list.
            m_marks.insert(int(items.size()));
            items.append(item);
        }
    }
    // Even with no rows, the cabin gets an empty list, so lists.contains(m_cabin) holds.
    m_lists.insert(m_cabin, items);
    applySearch();
}

QString SupplyModel::sheetButtonTitle() const
{
    // With several sheets the button shows the segment; otherwise it shows the single sheet
    // number, or "" when there is none.
    if (m_sheetLists.size() >= 2)
        return m_fltSegment;
    return m_sheetLists.isEmpty() ? QStringLiteral("") : m_sheetLists.first();
}

void SupplyModel::selectCabin(const QString &cabin)
{
    m_cabin = cabin;
    applySearch();
    resetSelection();
}

QList<SupplyModel::Item> SupplyModel::displayItems() const
{
    const QList<Item> items = itemsInCabin();
    if (!m_filtered)
        return items;
    QList<Item> out;
    // QList::value gives a default Item for a position past the list.
    for (int position : *m_filtered)
        out.append(items.value(position));
    return out;
}

int SupplyModel::realRow(int row) const
{
    if (!m_filtered)
        return row;
    // A row past the filter gives -1, which toggleRow refuses.
    return m_filtered->value(row, -1);
}

void SupplyModel::search(const QString &text)
{
    m_searchText = text;
    applySearch();
}

void SupplyModel::endSearch()
{
    m_searchText.clear();
    m_filtered.reset();
}

void SupplyModel::applySearch()
{
    if (m_searchText.isEmpty()) {
        m_filtered.reset();
        return;
    }
    QList<int> found;
    const QList<Item> items = itemsInCabin();
    for (int i = 0; i < items.size(); ++i) {
        // A plain, case-sensitive substring match on either the code or the name.
        if (items.at(i).matCode.contains(m_searchText) || items.at(i).matName.contains(m_searchText))
            found.append(i);
    }
    m_filtered = found;
}

bool SupplyModel::toggleRow(int row)
{
    const int position = realRow(row);
    if (position < 0 || position >= itemsInCabin().size())
        return false;
    if (m_marks.contains(position)) {
        m_marks.remove(position);
        // Returns whether the row is marked after the call: false when it was just unmarked or is
        // out of range.
        return false;
    }
    m_marks.insert(position);
    return true;
}

QList<int> SupplyModel::marks() const
{
    // A QSet has no order, so the marks are sorted by position.
    QList<int> out(m_marks.cbegin(), m_marks.cend());
    std::sort(out.begin(), out.end());
    return out;
}

void SupplyModel::resetSelection()
{
    m_marks.clear();
    m_toggleAllTag = 0;
}

void SupplyModel::toggleAll()
{
    // m_toggleAllTag is 0 before a select-all and 1 after it. The next call clears every mark,
    // including those set one by one.
    if (m_toggleAllTag == 0) {
        for (int i = 0; i < itemsInCabin().size(); ++i)
            m_marks.insert(i);
        m_toggleAllTag = 1;
    } else {
        resetSelection();
    }
}

void SupplyModel::smartFilter(const QStringList &presetCodes)
{
    // Replaces the marks rather than adding to them, and leaves m_toggleAllTag as it was.
    m_marks.clear();
    const QList<Item> items = itemsInCabin();
    for (int i = 0; i < items.size(); ++i) {
        for (const QString &code : presetCodes) {
            if (sameMaterialCode(items.at(i).matCode, code)) {
                m_marks.insert(i);
                break;
            }
        }
    }
}

QList<QPair<int, SupplyModel::Item>> SupplyModel::markedItems() const
{
    QList<QPair<int, Item>> out;
    const QList<Item> items = itemsInCabin();
    for (int position : marks()) {
        // Marks at positions past the current list are skipped.
        if (position < items.size())
            out.append({position, items.at(position)});
    }
    return out;
}

void SupplyModel::setRecNum(int position, const QString &recNum)
{
    auto it = m_lists.find(m_cabin);
    // Positions are in the current cabin's list, as marks() and realRow() give them. A missing
    // cabin or an out-of-range position is ignored.
    if (it == m_lists.end() || position < 0 || position >= it->size())
        return;
    (*it)[position].recNum = recNum;
}
