#pragma once

#include "store/records/AirSupplyItemEntity.h"
#include "store/records/SupplyInvEntity.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The supplies screen's rules without widgets: the active sheet of the leg, its items per cabin, the chosen
// cabin, the search, the recycle marks and the sheet's QR text. The recycling sheet works on the same
// items: it reads the marked ones and writes the quantities to take back through setRecNum().
class SupplyModel
{
public:
    using Item = _AirSupplyItemEntity;
    using Sheet = _SupplyInvEntity;
    // Cabin code → that cabin's items, each a copy of a stored item whose proNum is the cabin's quantity.
    using CabinLists = QMap<QString, QList<Item>>;

    // How loading a leg ended.
    enum class LegLoad {
        NoSheets,       // the flight day has no sheet: nothing changed
        NoLegSheet,     // no sheet of the leg's segment (or none with items): the lists were emptied
        Loaded,         // the active sheet's items are listed
    };

    // "F", "C", "Y", "Y1", "Y2": the cabins a selector may show, in its order.
    static const QStringList &cabinOrder();
    // Appends each stored item to the lists of the cabins its proNum (a JSON object) names.
    static void appendItems(CabinLists &lists, const QList<Item> &stored);
    // The cabins of the lists that a selector shows, in cabinOrder().
    static QStringList selectorCabins(const CabinLists &lists);
    // The QR text of a sheet header: flight, sheet number, company code, recycling user; later parts joined
    // with "-" when not empty. "" without a header.
    static QString qrText(const std::optional<Sheet> &sheet);
    // What a grid cell shows beside the name: "*" when a quantity to take back is set, the quantity
    // (the loaded one, else the one to take back) and the unit.
    static QString quantityText(const Item &item);
    // Smart-filter comparison: as numbers when both are all ASCII digits ("0042" = "42"), else as text.
    static bool sameMaterialCode(const QString &a, const QString &b);
    // The leading integer of a text as the supplies system reads quantities ("12abc" 12, "x" 0).
    static qint64 leadingInteger(const QString &text);

    // ---- Loading ----
    // The leg's segment in the supplies system's codes ("" unchanged when the flight has no such leg), then
    // the flight day's sheets, the sheet tabs and the active sheet's items.
    LegLoad loadLeg(const QString &flightNo, int flightType, int legIndex);
    // Makes a sheet of the flight day active by its number; false (nothing changed) when no such sheet.
    bool switchSheet(const QString &proNum);
    // Every material of the recycling template, quantity "0", under cabin "Y"; no sheet header.
    void startWithEmptyTemplete();
    // A stored recycling sheet, in place of whatever was loaded: its header fields (over the stored sheet of
    // its number, when there is one), that sheet alone in the sheet list, and its items under its cabin,
    // the only cabin, all marked.
    void applyRecord(const QVariantMap &record);

    // ---- The sheets ----
    const QStringList &sheetLists() const { return m_sheetLists; }
    // Tab titles ("number segment") when the flight day's sheets need a band (two or more, all different).
    const QStringList &tabTitles() const { return m_tabTitles; }
    bool needsBand() const { return m_needsBand; }
    int activeIndex() const { return m_activeIndex; }
    QString activeProNum() const { return m_activeProNum; }
    const std::optional<Sheet> &supplySheet() const { return m_supplySheet; }
    QString fltSegment() const { return m_fltSegment; }
    // The sheet button: the sheet number with fewer than two sheets, else the segment.
    QString sheetButtonTitle() const;
    bool sheetButtonShowsList() const { return m_sheetLists.size() >= 2; }

    // ---- Cabins ----
    const CabinLists &supplyItemLists() const { return m_lists; }
    QStringList selectorCabins() const { return selectorCabins(m_lists); }
    QString cabinChoiced() const { return m_cabin; }
    // Chooses a cabin (the selector, the state list); the marks are reset.
    void selectCabin(const QString &cabin);
    QList<Item> itemsInCabin() const { return m_lists.value(m_cabin); }

    // ---- Grid, search and marks ----
    QList<Item> displayItems() const;
    // The position in the cabin's list of a grid row (the row itself without a search).
    int realRow(int row) const;
    bool isSearching() const { return m_filtered.has_value(); }
    // Items whose code or name contains the text (literal, case-sensitive); an empty text ends the search.
    // A search stays until it ends: another cabin or sheet shows its own items that match the same text.
    void search(const QString &text);
    void endSearch();
    // Flips the mark of a grid row; the new state.
    bool toggleRow(int row);
    bool isMarked(int position) const { return m_marks.contains(position); }
    // Marked positions, ascending.
    QList<int> marks() const;
    void resetSelection();
    // Marks everything, or, when everything was marked by it, resets. The toggle's state (0 or 1).
    void toggleAll();
    int toggleAllTag() const { return m_toggleAllTag; }
    // Marks exactly the items whose codes the presets list.
    void smartFilter(const QStringList &presetCodes);

    // ---- What the recycling sheet uses ----
    // The marked items, ascending by position, each with its position.
    QList<QPair<int, Item>> markedItems() const;
    void setRecNum(int position, const QString &recNum);
    void unmark(int position) { m_marks.remove(position); }

private:
    void rebuildFrom(const QList<Item> &stored);
    // Runs the search in force, if any, over the chosen cabin's list.
    void applySearch();

    CabinLists m_lists;
    QString m_cabin;
    std::optional<QList<int>> m_filtered;
    QString m_searchText;
    QSet<int> m_marks;
    int m_toggleAllTag = 0;

    QStringList m_sheetLists;
    QStringList m_tabTitles;
    bool m_needsBand = false;
    int m_activeIndex = 0;
    QString m_activeProNum;
    std::optional<Sheet> m_supplySheet;
    QString m_fltSegment;
};
