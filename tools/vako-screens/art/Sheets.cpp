// The three icon sheets: top bar (71 x 56, 12 x 1), bottom menu (64 x 64, 15 x 2) and passenger tags
// (80 x 80, 15 across, three rows so icons 0-44 exist).
#include "tools/vako-screens/art/ArtKit.h"
#include "tools/vako-screens/art/Glyphs.h"

using namespace Art;

namespace {

// Draws a battery centred in cell: a 36 x 20 outlined body starting 20 px left of the centre, so
// it and the 3.5 px terminal on its right fit around the centre, plus a fill bar inset 3 px whose
// width is (36 - 6) * level; level 0.33 gives a bar about 9.9 px wide. Painter state is saved and
// restored so the pen and brush set here do not reach later icons on the sheet.
void battery(QPainter &p, const QRectF &cell, double level, const QColor &fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(cell.center().x() - 20, cell.center().y() - 10, 36, 20);
    p.setPen(QPen(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(body.right() + 1.5, body.center().y() - 4, 3.5, 8), 1.5, 1.5);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(body.left() + 3, body.top() + 3, (body.width() - 6) * level, body.height() - 6), 2, 2);
    p.restore();
}

// Lays out twelve 71 x 56 cells in one row, cell i starting at x = i * 71; most cells get a
// centred white glyph, cell 4 gets bars plus a label, and cells 7 to 10 get batteries.
QImage topBar()
{
    const int w = 71, h = 56;
    QImage sheet = canvas(w * 12, h);
    QPainter p(&sheet);
    auto cell = [&](int i) { return QRectF(i * w, 0, w, h); };
    // Centres a size x size square on the cell: cell 0 has centre (35.5, 28), so size 34 gives a
    // square from (18.5, 11).
    auto icon = [&](int i, Glyph g, double size = 34) {
        const QRectF c = cell(i);
        drawGlyph(p, QRectF(c.center().x() - size / 2, c.center().y() - size / 2, size, size), g, Qt::white, 0.08);
    };
    icon(0, Glyph::Bell);
    icon(1, Glyph::Envelope);
    icon(2, Glyph::WifiOff);
    icon(3, Glyph::Wifi);
    // Mobile network: bars with the network's name.
    drawGlyph(p, QRectF(cell(4).left() + 6, 11, 34, 34), Glyph::Signal, Qt::white);
    p.setFont(font(15, true));
    p.setPen(Qt::white);
    // The label fills the 30 px from 38 to 68 inside the 71 px cell, beside the bars, and is
    // centred over the full cell height.
    p.drawText(QRectF(cell(4).left() + 38, 0, 30, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("3G"));
    icon(5, Glyph::CloudSync);
    icon(6, Glyph::Megaphone);
    // Cells 7 to 10 go from full to nearly empty, with the fill colour changing along with the
    // level.
    battery(p, cell(7), 1.0, QColor(110, 214, 110));
    battery(p, cell(8), 0.66, Qt::white);
    battery(p, cell(9), 0.33, QColor(255, 184, 60));
    battery(p, cell(10), 0.12, QColor(240, 70, 60));
    icon(11, Glyph::Plane, 36);
    // Ends painting so all drawing is finished on sheet before it is returned.
    p.end();
    return sheet;
}

// Thirty glyphs in two rows of fifteen 64 px cells.
QImage menu()
{
    const int s = 64;
    QImage sheet = canvas(s * 15, s * 2);
    QPainter p(&sheet);
    // The array order is the icon order in the sheet, so moving an entry moves its icon to another
    // cell.
    const Glyph glyphs[30] = {Glyph::Plane,    Glyph::MapPin,  Glyph::Gear,     Glyph::Document, Glyph::Swap,
                              Glyph::Clock,    Glyph::People,  Glyph::Heart,    Glyph::CardPlus, Glyph::SunCloud,
                              Glyph::Phonebook, Glyph::Cart,   Glyph::Qr,       Glyph::Search,   Glyph::Megaphone,
                              Glyph::Star,     Glyph::Speech,  Glyph::Home,     Glyph::Back,     Glyph::Upload,
                              Glyph::Globe,    Glyph::Lock,    Glyph::Camera,   Glyph::Barcode,  Glyph::Bag,
                              Glyph::Chart,    Glyph::List,    Glyph::Person,   Glyph::Refresh,  Glyph::Info};
    for (int i = 0; i < 30; ++i) {
        // Index i becomes column i % 15 and row i / 15: i = 17 lands at column 2, row 1, the cell
        // at (128, 64).
        const QRectF c((i % 15) * s, (i / 15) * s, s, s);
        // A 12 px inset on each side leaves a 40 x 40 square for the glyph.
        drawGlyph(p, c.adjusted(12, 12, -12, -12), glyphs[i], Qt::white, 0.075);
    }
    p.end();
    return sheet;
}

// One tag: the disc colour, the glyph drawn when text is empty, and text drawn in place of the
// glyph otherwise.
struct Tag {
    QColor fill;
    Glyph glyph;
    QString text;
};

// Forty-five 80 px cells, fifteen across in three rows, each a coloured disc with either a glyph
// or a short text on it.
QImage tags()
{
    const int s = 80;
    QImage sheet = canvas(s * 15, s * 3);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(214, 160, 40), silver(150, 160, 172), blue(40, 110, 200), teal(20, 150, 150),
        red(214, 64, 64), purple(118, 70, 170), green(60, 160, 90), orange(236, 128, 40), grey(110, 116, 126),
        navy(30, 60, 120), pink(220, 90, 140);
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    // Every index starts as a grey Info placeholder, so each cell has an entry; the assignments
    // below replace them one by one.
    QList<Tag> list(45, Tag{grey, Glyph::Info, QString()});
    list[0] = {navy, Glyph::Funnel, {}};
    list[1] = {grey, Glyph::Person, {}};
    list[2] = {gold, Glyph::Star, QStringLiteral("金")};
    list[3] = {purple, Glyph::Star, QStringLiteral("尊")};
    list[4] = {silver, Glyph::Star, QStringLiteral("银")};
    list[5] = {blue, Glyph::Star, QStringLiteral("普")};
    list[6] = {red, Glyph::Star, QStringLiteral("VIP")};
    list[7] = {teal, Glyph::Transit, {}};
    list[8] = {pink, Glyph::Heart, {}};
    list[9] = {orange, Glyph::Cake, {}};
    list[10] = {gold.darker(120), Glyph::Star, QStringLiteral("F")};
    list[11] = {teal.darker(110), Glyph::Star, QStringLiteral("W")};
    list[12] = {navy, Glyph::Star, QStringLiteral("A")};
    list[13] = {red, Glyph::Exclaim, {}};
    list[14] = {green, Glyph::Child, {}};
    list[15] = {pink.lighter(110), Glyph::Baby, {}};
    list[16] = {orange.darker(110), Glyph::Star, {}};
    list[17] = {grey, Glyph::List, {}};
    list[18] = {blue.darker(120), Glyph::Handshake, {}};
    list[19] = {green.darker(120), Glyph::Phone, {}};
    list[20] = {orange, Glyph::Cross, {}};
    list[21] = {teal, Glyph::Meal, {}};
    list[22] = {purple.darker(110), Glyph::Star, QStringLiteral("J")};
    list[23] = {blue, Glyph::Wheelchair, {}};
    list[24] = {red.darker(110), Glyph::Bed, {}};
    list[25] = {QColor(130, 96, 60), Glyph::Suitcase, {}};
    list[26] = {navy.lighter(120), Glyph::Star, QStringLiteral("CIP")};
    list[27] = {QColor(40, 46, 60), Glyph::Lock, {}};
    list[28] = {teal.darker(120), Glyph::Star, QStringLiteral("05")};
    list[29] = {blue.darker(110), Glyph::Star, QStringLiteral("06")};
    list[30] = {grey, Glyph::Document, {}};
    list[31] = {purple, Glyph::Star, QStringLiteral("07")};
    list[32] = {red.lighter(110), Glyph::Speech, QStringLiteral("微")};
    list[33] = {green.darker(110), Glyph::Star, QStringLiteral("08")};
    list[34] = {grey, Glyph::Clock, {}};
    list[35] = {QColor(0, 140, 190), Glyph::Star, QStringLiteral("M")};
    const Glyph spare[] = {Glyph::Globe, Glyph::Camera, Glyph::Barcode, Glyph::Bag, Glyph::Chart,
                           Glyph::Search, Glyph::Upload, Glyph::Refresh, Glyph::Grid};
    // spare has nine entries, and i - 36 runs from 0 to 8 for indices 36 to 44.
    for (int i = 36; i < 45; ++i)
        list[i] = {grey, spare[i - 36], {}};

    for (int i = 0; i < 45; ++i) {
        const QRectF c((i % 15) * s, (i / 15) * s, s, s);
        // The insets 7, 6, 7, 8 give a 66 x 66 disc that sits 1 px above the cell's centre.
        const QRectF disc = c.adjusted(7, 6, -7, -8);
        badge(p, disc, list[i].fill);
        // Removing 14 px from each side of the 66 px disc leaves a 38 x 38 square for the glyph.
        const QRectF inner = disc.adjusted(14, 14, -14, -14);
        if (!list[i].text.isEmpty()) {
            // Text whose first character is above U+2E80, where the CJK blocks begin, is drawn in
            // the CJK font family instead of the default one.
            const bool cjkText = list[i].text.at(0).unicode() > 0x2e80;
            p.save();
            // Longer text gets a smaller font: "VIP" and "CIP" get 20, "05" gets 26, "F" gets 34.
            int size = list[i].text.size() >= 3 ? 20 : (list[i].text.size() == 2 ? 26 : 34);
            QFont f = cjkText ? font(size, true, cjk) : font(size, true);
            p.setFont(f);
            // A translucent black copy drawn 1.5 px lower goes first, so the white text painted
            // over it keeps a soft shadow below.
            p.setPen(QColor(0, 0, 0, 70));
            p.drawText(disc.translated(0, 1.5), Qt::AlignCenter, list[i].text);
            p.setPen(Qt::white);
            p.drawText(disc, Qt::AlignCenter, list[i].text);
            // Restoring here keeps this cell's font and pen from reaching the next cell.
            p.restore();
        } else {
            drawGlyph(p, inner, list[i].glyph, Qt::white, 0.1);
        }
    }
    p.end();
    return sheet;
}
} // namespace

// Writes the three sheets into dir under fixed file names.
void drawSheets(const QString &dir)
{
    save(topBar(), dir, QStringLiteral("topbar.png"));
    save(menu(), dir, QStringLiteral("menu.png"));
    save(tags(), dir, QStringLiteral("tagicon.png"));
}
