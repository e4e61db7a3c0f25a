/*
 * Implements the seat map's widget-free rules: sorting a row's seats and a cabin's rows, fitting
 * seat rectangles to the table width, the texts over rows and seats, finding a seat's passenger on
 * the current leg, and composing a seat's picture. The picture path runs from seatIcons,
 * baseImageName and figureName into composeSeatPicture. cacheKey folds every passenger field those
 * three read, plus the view, into one text, so two seats with equal keys get the same picture. The
 * only shared state is the scaled tag-icon cache inside smallIcon, which lasts for the program's
 * life.
 */
#include "flight/seatmap/SeatMapRules.h"

#include "platform/ui/Images.h"
#include "platform/widgets/ImageResources.h"
#include "store/Common.h"

#include <QPainter>

#include <algorithm>

namespace SeatMapRules
{

namespace
{

bool hasText(const QString &s)
{
    return !s.isEmpty();
}

const QChar kUnit(0x1f); // between the parts of a cache key, so that no two field splits read the same

// A tag icon at the 20 x 20 it is drawn on seats, scaled once (every tag sheet is the same picture).
QImage smallIcon(const TagIcons &icons, int index)
{
    // Function-local static, filled on the first request for each index. It is keyed by index
    // alone, so for an index already scaled the TagIcons passed on later calls is not read again.
    static QHash<int, QImage> scaled;
    auto it = scaled.constFind(index);
    if (it == scaled.cend())
        it = scaled.insert(index, icons.getIcon(index).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return it.value();
}

} // namespace

// Ascending, "12A" precedes "12A_" because a string compares below any longer string that begins
// with it; descending flips the comparison for all unequal numbers, that pair included.
void sortSeats(QList<SeatInfo> &seats, bool ascending)
{
    std::stable_sort(seats.begin(), seats.end(), [ascending](const SeatInfo &a, const SeatInfo &b) {
        const int c = QString::compare(a.seatNo, b.seatNo, Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
}

// Rows sort by columnIndex, which the parser zero-pads for two-character seat numbers: "09A"
// against "10A" keeps row 9 ahead of row 10, where "9A" would compare after it.
void sortRows(QList<ColumnInfo> &rows, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [ascending](const ColumnInfo &a, const ColumnInfo &b) {
        const int c = QString::compare(a.columnIndex, b.columnIndex, Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
}

QRectF getSeatSize(int positions, double tableWidth)
{
    if (positions < 1)
        return QRectF();
    // 90 of the table width is kept out of the seat span, the rest is split evenly, and the height
    // follows the width by a fixed ratio. Width 690 with 6 positions gives w = 100, a 100 x 120.18
    // seat at x = (690 - 600) / 2 = 45 and y = (150 - 120.18) / 2 ≈ 14.9.
    const double w = (tableWidth - 90) / positions;
    double width = w;
    double height = w * 1.2017543;
    // Wide tables stop growing at 114 x 137 and narrow ones at a 64 x 64 square; either way x
    // centres positions × width on the table.
    if (w >= 114) {
        width = 114;
        height = 137;
    } else if (w <= 64) {
        width = 64;
        height = 64;
    }
    return QRectF((tableWidth - width * positions) / 2, (kRowHeight - height) / 2, width, height);
}

bool isMarker(const SeatInfo &seat)
{
    return seat.seatNo.endsWith(QLatin1Char('_'));
}

QStringList columnLetters(const QList<SeatInfo> &sortedSeats)
{
    QStringList letters;
    // A marker's last character is its "_", so a row 12A, 12A_, 12C gives the letters A, _, C.
    for (const SeatInfo &s : sortedSeats)
        letters << s.seatNo.right(1);
    return letters;
}

QString rowLabel(const QList<SeatInfo> &sortedSeats)
{
    // A row may begin with a gap that carries the previous row's seat number: the row's own seats name it.
    auto seat = std::find_if(sortedSeats.cbegin(), sortedSeats.cend(), [](const SeatInfo &s) { return !isMarker(s); });
    if (seat == sortedSeats.cend())
        return QString();
    // "12A" gives "12", a one-character number is shown whole, and a row of markers only gets a
    // null label.
    return seat->seatNo.size() < 2 ? seat->seatNo : seat->seatNo.chopped(1);
}

QString emptyCabinText(int tab)
{
    // Tabs 0 and 1 put the first and business cabin names into the message; every other tab puts
    // the general seat-map name in.
    const QString cabin = tab == 0   ? QStringLiteral("头等舱")
                          : tab == 1 ? QStringLiteral("公务舱")
                                     : QStringLiteral("座位图");
    return QStringLiteral("本航班没有%1").arg(cabin);
}

QString seatTitle(const _PassengerEntity &p, const QString &seatNo)
{
    const QString symbol = p.GetGenderSymbol();
    const QString surname = p.GetChineseLastName();
    QString title = symbol + surname;
    // The newline is added only when a symbol or surname is present, which lets seatNoFromTitle
    // take the part after the first newline, or the whole title when there is none.
    if (!title.isEmpty())
        title += QLatin1Char('\n');
    return title + seatNo;
}

QString seatNoFromTitle(const QString &title)
{
    const qsizetype lineBreak = title.indexOf(QLatin1Char('\n'));
    return lineBreak < 0 ? title : title.mid(lineBreak + 1);
}

QString manifestSeatNo(const QString &seatNo)
{
    // "9A" becomes " 9A"; one-character numbers and those of three or more characters pass
    // unchanged.
    return seatNo.size() == 2 ? QLatin1Char(' ') + seatNo : seatNo;
}

bool isOnLeg(const _PassengerEntity &p, const _FlightEntity &leg)
{
    return p.departCityCode() == leg.departCode || p.arrivalCityCode() == leg.arrivalCode;
}

qsizetype findPassengerBySeatNo(const QList<_PassengerEntity> &passengers, const QList<_FlightEntity> &legs,
                                int legIndex, const QString &seatNo)
{
    if (legIndex < 0 || legIndex >= legs.size())
        return -1;
    // The map's seat number is padded first, so "9A" matches a stored " 9A". The linear scan
    // returns the lowest matching index.
    const QString s = manifestSeatNo(seatNo);
    for (qsizetype i = 0; i < passengers.size(); ++i) {
        if (passengers.at(i).seatNo() == s && isOnLeg(passengers.at(i), legs.at(legIndex)))
            return i;
    }
    return -1;
}

QList<int> seatIcons(const _PassengerEntity &p)
{
    QList<int> icons;
    // The first tag is one of two exclusive choices: an ffNo starting with "P" wins, and otherwise
    // a stsp that is neither empty nor the text "(null)" counts only when the tier is not "G".
    if (p.ffNo().startsWith(QLatin1Char('P')))
        icons << 3;
    else if (p.ffType() != QLatin1String("G") && hasText(p.stsp()) && p.stsp() != QLatin1String("(null)"))
        icons << 18;
    const QString cabin = p.cabin();
    // The cabin test needs at least two characters, so a one-letter "F" or "C" adds nothing.
    if (cabin.size() >= 2 && (cabin.endsWith(QLatin1Char('F')) || cabin.endsWith(QLatin1Char('C'))))
        icons << 22;
    // Fixed order of the remaining tags. composeSeatPicture draws only the first four, so a
    // passenger with many tags shows the earliest of them, after the ones above.
    const QList<QPair<bool, int>> flags = {
        {hasText(p.transit), 7},
        {hasText(p.wheelchair()), 23},
        {hasText(p.stretcher()), 24},
        {p.isBaby, 15},
        {p.isChild, 14},
        {p.isBirthday, 9},
        {p.isCip, 26},
        {p.hasComplain, 13},
        {p.hasEvent, 16},
        {hasText(p.vip()) || hasText(p.pa), 6},
        {p.isDcp, 19},
        {p.specialMealCode() != QLatin1String(""), 21},
    };
    for (const auto &[on, icon] : flags) {
        if (on)
            icons << icon;
    }
    return icons;
}

QString baseImageName(const _PassengerEntity *p, int tab, bool ascending)
{
    // Only tabs 0 and 1 use the first-class art; tab 2 and any other value take the economy
    // pictures. ascending selects the back-view names.
    const bool economy = tab != 0 && tab != 1;
    if (!p) {
        if (economy)
            return ascending ? QStringLiteral("VacantSeatBack.png") : QStringLiteral("VacantSeatFront.png");
        return ascending ? QStringLiteral("fclass_seat_back.png") : QStringLiteral("fclass_seat_empty.png");
    }
    const QString tier = p->ffType();
    if (economy) {
        if (tier == QLatin1String("G"))
            return ascending ? QStringLiteral("GoldSeatBack.png") : QStringLiteral("e_2.png");
        if (tier == QLatin1String("S"))
            return ascending ? QStringLiteral("SilverSeatBack.png") : QStringLiteral("e_3.png");
        return ascending ? QStringLiteral("NormalSeatBack.png") : QStringLiteral("e_1.png");
    }
    if (tier == QLatin1String("G"))
        return ascending ? QStringLiteral("fclass_gold_seat_back.png") : QStringLiteral("f_2.png");
    if (tier == QLatin1String("S"))
        return ascending ? QStringLiteral("fclass_silver_seat_back.png") : QStringLiteral("f_3.png");
    return ascending ? QStringLiteral("fclass_seat_back.png") : QStringLiteral("f_1.png");
}

QString figureName(const _PassengerEntity &p)
{
    const QString sex = Common::getValueFromSlashSeperateString(p.gender(), false);
    // The female branch checks isChild before isBaby, so a passenger flagged as both gets the
    // girl. Any other sex has no baby figure and gets the man unless isChild is set.
    if (sex == QStringLiteral("女"))
        return p.isChild  ? QStringLiteral("girl.png")
               : p.isBaby ? QStringLiteral("baby.png")
                          : QStringLiteral("woman.png");
    return p.isChild ? QStringLiteral("boy.png") : QStringLiteral("man.png");
}

QString cacheKey(const _PassengerEntity *p, int tab, bool ascending)
{
    // Tabs 0 and 1 share "F" because the picture only tells economy from the rest. The direction
    // letter separates the two views, whose base and overlays differ.
    const QString view =
        QStringLiteral("%1%2%3").arg(tab != 0 && tab != 1 ? u'Y' : u'F').arg(kUnit).arg(ascending ? u'B' : u'A');
    if (!p)
        return QStringLiteral("vacant") + kUnit + view;
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Holds every passenger field that seatIcons, baseImageName and figureName read, with the "P"
    // prefix kept as a flag rather than the whole ffNo. So a changed tag, tier or sex gives a new
    // key.
    const QStringList parts = {
        QStringLiteral("pax"),
        p->gender(),
        p->ffType(),
        p->transit,
        flag(p->ffNo().startsWith(QLatin1Char('P'))),
        p->stsp(),
        p->cabin(),
        p->wheelchair(),
        p->stretcher(),
        flag(p->isBaby),
        flag(p->isChild),
        flag(p->isBirthday),
        flag(p->isCip),
        flag(p->hasComplain),
        flag(p->hasEvent),
        flag(p->isDcp),
        p->vip(),
        p->specialMealCode(),
        p->pa,
        view,
    };
    return parts.join(kUnit);
}

QImage composeSeatPicture(const _PassengerEntity *p, int tab, bool ascending, const TagIcons &icons)
{
    const QImage base = Images::imageNamed(baseImageName(p, tab, ascending));
    // An empty seat is the base picture itself, not a copy drawn on a canvas, and gets no icons or
    // figure.
    if (!p)
        return base;
    // A missing base still gets a 101 x 128 canvas, so the icons and the figure have room.
    QImage canvas(base.isNull() ? QSize(101, 128) : base.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), base);
    const QList<int> tagList = seatIcons(*p);
    painter.setOpacity(0.9);
    // Icons fill two columns of two: k / 2 picks the column and k % 2 the row. On a 101-wide
    // canvas, k = 0..3 land at (5, 0), (5, 20), (76, 0) and (76, 20).
    for (int k = 0; k < qMin<qsizetype>(4, tagList.size()); ++k) {
        const QRectF r(5 + (k / 2) * (canvas.width() - 30), 20 * (k % 2), 20, 20);
        painter.drawImage(r, smallIcon(icons, tagList.at(k)));
    }
    // Only the front view draws the figure and the close.png band, at fixed rectangles sized for
    // 101 x 128 whatever the canvas size.
    if (!ascending) {
        painter.setOpacity(0.8);
        painter.drawImage(QRectF(0, 0, 101, 128), Images::imageNamed(figureName(*p)));
        painter.setOpacity(1.0);
        painter.drawImage(QRectF(18, 64, 69, 22), Images::imageNamed(QStringLiteral("close.png")));
    }
    // Painting ends before the canvas is returned, so the image holds every drawn layer.
    painter.end();
    return canvas;
}

} // namespace SeatMapRules
