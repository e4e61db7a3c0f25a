/*
 * Works out frames, texts and empty states for the customer-history views without creating
 * widgets, so the detail pane only places what these functions return. Preferences fill two
 * columns of slots. Free-text entries take a whole row and grow with their measured width, and
 * several records stack down the view. Events and complaints get one fixed-size page each, placed
 * side by side.
 */
#include "flight/detail/EcifLayout.h"

#include "store/Common.h"
#include "store/records/PsgComplain.h"
#include "store/records/ServiceEvent.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace EcifLayout
{

QStringList preferenceOrder(const QVariantMap &preferences)
{
    QStringList labels = preferences.keys();
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(labels.begin(), labels.end(),
              [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // Sorted ascending and then reversed, so labels come out in descending collation order; e.g.
    // keys "a", "B", "c" give c, B, a.
    std::reverse(labels.begin(), labels.end());
    return labels;
}

QList<PrefItem> preferenceLayout(const QVariantMap &preferences, const Measure &measure)
{
    QList<PrefItem> items;
    int slot = 0;
    int extraHeight = 0;
    for (const QString &label : preferenceOrder(preferences)) {
        const QString value = preferences.value(label).toString();
        // A value that is the literal text "(null)" is skipped and takes no slot.
        if (value == QLatin1String("(null)"))
            continue;
        PrefItem item;
        item.wide = label.startsWith(u'_');
        // A wide entry never starts in the right column: at an odd slot it moves to the next row's
        // left slot and leaves the right half empty.
        if (item.wide && slot % 2 == 1)
            ++slot;
        const int row = slot / 2;
        const int x = slot % 2 == 1 ? 350 : 0;
        // Rows are 50 apart from a top of 20 and pushed down by every earlier wide entry's growth;
        // e.g. slot 5 after one growth of 30 gives row 2, x 350, y 150.
        const int y = 20 + 50 * row + extraHeight;
        item.title = QStringLiteral("%1: ").arg(item.wide ? label.mid(1) : label);
        item.titleFrame = QRect(x, y, 110, 40);
        if (!item.wide) {
            item.value = Common::getValueFromSlashSeperateString(value, false);
            item.valueFrame = QRect(x + 120, y, 220, 40);
            slot += 1;
        } else {
            const QSizeF size = measure ? measure(value) : QSizeF();
            const double lines = size.width() / 500.0;
            // Once the text is wider than 500, the box gains one line height for each whole 500
            // pixels, plus one more for a line break, capped at 40; e.g. width 1200 and height 25
            // give 50, clamped to 40. A width of exactly 500 adds nothing, and with no measure the
            // size is empty and nothing grows.
            double added = lines > 1 ? std::floor(lines) * size.height() : 0;
            if (value.contains(u'\n'))
                added += size.height();
            const int grow = int(std::clamp(added, 0.0, 40.0));
            item.value = value;
            item.valueFrame = QRect(x + 120, y, 500, 40 + grow);
            extraHeight += grow;
            slot += 2;
        }
        items << item;
    }
    return items;
}

PreferencesPage preferencesLayout(const QList<QVariantMap> &records, const Measure &measure)
{
    PreferencesPage page;
    int top = 0;
    for (const QVariantMap &record : records) {
        int bottom = top;
        // Each record is laid out from zero and shifted down to the lowest frame edge so far, so
        // records never overlap; the +1 turns QRect's inclusive bottom into the edge below it.
        for (PrefItem item : preferenceLayout(record, measure)) {
            item.titleFrame.translate(0, top);
            item.valueFrame.translate(0, top);
            bottom = std::max({bottom, item.titleFrame.bottom() + 1, item.valueFrame.bottom() + 1});
            page.items << item;
        }
        top = bottom;
    }
    // The last record keeps the same margin below it as the first has above.
    page.contentSize = QSize(kPageWidth, std::max(kPageHeight, top > 0 ? top + 20 : 0));
    return page;
}

QString pageDate(const QString &eventDate)
{
    const QDateTime date = Common::getDateFromDotNetJSONString(eventDate);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(QLatin1String(""));
}

PageTexts eventPage(const _ServiceEvent &event)
{
    PageTexts t;
    t.description = event.eventDescription;
    t.titleContent = QStringLiteral("事件描述:");
    t.titleReq = QStringLiteral("处理结果:");
    const QString &result = event.handlerResult;
    // Any handling result that contains "null" anywhere shows as empty, not only an exact null
    // marker.
    t.requirement = result.isEmpty() || result.contains(QLatin1String("null")) ? QString(QLatin1String("")) : result;
    // Only the exact "<null>" flight number is blanked; the date still follows the @, so it reads
    // "@2024-05-01".
    const QString flight =
        event.prmFlightNumber == QLatin1String("<null>") ? QString(QLatin1String("")) : event.prmFlightNumber;
    t.date = QStringLiteral("%1@%2").arg(flight, pageDate(event.eventDate));
    return t;
}

PageTexts complainPage(const _PsgComplain &complain)
{
    // The complaint page leaves both titles null, so the view keeps the complaint titles it was
    // built with.
    PageTexts t;
    t.description = complain.complainDescription;
    t.requirement = complain.customerRequirement;
    t.date = pageDate(complain.eventDate);
    return t;
}

QRect pageFrame(int index)
{
    // Pages sit side by side in a row; e.g. index 2 starts at x 1360.
    return QRect(kPageWidth * index, 0, kPageWidth, kPageHeight);
}

QSize pagedContentSize(int pages)
{
    return QSize(kPageWidth * pages, kPageHeight);
}

bool hasEmptyState(int viewType)
{
    return viewType == Preferences || viewType == Events || viewType == Complaints;
}

EmptyState emptyState(int viewType)
{
    switch (viewType) {
    case Preferences:
        return {QStringLiteral("目前暂时没有偏好记录"), 33, QStringLiteral("   我要添加旅客偏好"), 8, Action::AddPref};
    case Events:
        return {QStringLiteral("目前暂时没有事件信息"), 33, QStringLiteral("   我要添加服务事件"), 20,
                Action::AddSvcEvent};
    case Complaints:
        return {QStringLiteral("未发现有投诉记录."), 24, QString(), -1, Action::None};
    default:
        return {};
    }
}

QRect emptyLabelFrame()
{
    return QRect(0, 20, kPageWidth, 60);
}

QRect emptyButtonFrame()
{
    return QRect(180, 100, 320, 65);
}

QList<FunctionButton> functionButtons()
{
    const QList<FunctionButton> specs = {
        {QStringLiteral("偏好收集"), 8, Action::AddPref, {}},
        {QStringLiteral("服务事件"), 20, Action::AddSvcEvent, {}},
        {QStringLiteral("空中入会"), 2, Action::AddMember, {}},
        {QStringLiteral("Airvend"), 9, Action::OpenFFPStore, {}},
    };
    QList<FunctionButton> out;
    for (int i = 0; i < specs.size(); ++i) {
        FunctionButton b = specs.at(i);
        // Three buttons to a row, 230 apart and 80 rows apart; index 3 lands at (0, 100).
        b.frame = QRect(230 * (i % 3), 80 * (i / 3) + 20, 200, 65);
        out << b;
    }
    return out;
}

int viewIdOf(Action action)
{
    switch (action) {
    case Action::AddPref:
        return 19;
    case Action::AddSvcEvent:
        return 21;
    case Action::AddMember:
        return 18;
    case Action::OpenFFPStore:
        return 25;
    case Action::None:
        break;
    }
    // Action::None falls through to 0.
    return 0;
}

bool needsIdentityDocument(Action action)
{
    return action == Action::AddPref || action == Action::AddSvcEvent;
}

bool hasIdentityDocument(const QString &foid, const QString &pspt)
{
    // The store reads a column it never got as "": an empty number is no document either.
    return !foid.isEmpty() || !pspt.isEmpty();
}

} // namespace EcifLayout
