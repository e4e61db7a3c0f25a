/*
 * Supplies a passenger list to a view and paints its rows. PaxListModel holds the rows and lazily
 * caches each row's icon list and each passenger's remark; with no passengers it reports one row
 * that shows the filter's empty text and cannot be selected. PaxRowDelegate reads the model back
 * through qobject_cast, lays a row out with PaxRowGeometry and draws the boarding number, seat,
 * name, flight segment, remark, icon strip and new mark, caching scaled icon pixmaps by icon index
 * and size. Icons are cached by row position and remarks by passenger ID, which is why
 * setPassengers clears both caches and reorder clears only the icons.
 */
#include "flight/paxlist/PaxListModel.h"

#include "flight/ScreenLook.h"
#include "flight/paxlist/PaxListRules.h"
#include "platform/ui/Images.h"
#include "platform/widgets/ImageResources.h"

#include <QPainter>

void PaxListModel::setPassengers(const QList<_PassengerEntity> &rows, int filter, int lastMaxBN)
{
    beginResetModel();
    // lastMaxBN is kept for isNew, and the filter only chooses the empty-row text.
    m_lastMaxBN = lastMaxBN;
    m_emptyText = PaxListRules::emptyRowText(filter);
    m_remarks.clear();
    m_icons.clear();
    m_passengers = rows;
    endResetModel();
}

void PaxListModel::reorder(const QList<_PassengerEntity> &rows)
{
    // The icon cache is keyed by row position, so it has to go when rows move; remarks are keyed
    // by passenger ID and stay valid, as do lastMaxBN and the empty text.
    beginResetModel();
    m_icons.clear();
    m_passengers = rows;
    endResetModel();
}

QList<int> PaxListModel::icons(int index) const
{
    // Filled on first use for each row; index must be a passenger row, because at() is used
    // unchecked.
    auto it = m_icons.constFind(index);
    if (it == m_icons.cend())
        it = m_icons.insert(index, PaxListRules::rowIcons(m_passengers.at(index)));
    return it.value();
}

bool PaxListModel::isNew(int index) const
{
    return PaxListRules::isNewPassenger(m_passengers.at(index), m_lastMaxBN);
}

QString PaxListModel::remark(int index) const
{
    // Out of range gives a null string; without a preference flag or a reader, an empty one; the
    // painter skips both alike.
    if (index < 0 || index >= m_passengers.size())
        return QString();
    const _PassengerEntity &p = m_passengers.at(index);
    if (!p.hasPrefer || !m_remarkReader)
        return QStringLiteral("");
    auto it = m_remarks.constFind(p.ID);
    if (it == m_remarks.cend()) {
        // Each passenger ID is read through the reader at most once until setPassengers clears the
        // cache; m_remarkReads counts those reads.
        ++m_remarkReads;
        it = m_remarks.insert(p.ID, m_remarkReader(p));
    }
    return it.value();
}

int PaxListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // An empty list still reports one row, so the empty text has a row to show in; a valid parent
    // gets 0 because the list is flat.
    return m_passengers.isEmpty() ? 1 : int(m_passengers.size());
}

QVariant PaxListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // EmptyRole is true for the placeholder row; sizeHint relies on it.
    if (role == EmptyRole)
        return m_passengers.isEmpty();
    if (role == RowIndexRole)
        return index.row();
    if (role == Qt::DisplayRole) {
        if (m_passengers.isEmpty())
            return m_emptyText;
        return PaxListRules::nameText(m_passengers.at(index.row()));
    }
    return {};
}

Qt::ItemFlags PaxListModel::flags(const QModelIndex &index) const
{
    // The empty-list row cannot be chosen.
    if (!index.isValid() || m_passengers.isEmpty())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

PaxRowGeometry PaxRowGeometry::forWidth(int width)
{
    PaxRowGeometry g;
    g.boardingNo = QRect(12, 0, 70, PaxListRules::kRowHeight);
    g.seat = QRect(88, 0, 70, PaxListRules::kRowHeight);
    g.newMark = QRect(12, 8, 44, 20);
    const int stripWidth = 280;
    // At width 1000 the strip starts at 1000 - 280 - 20 = 700, the name and the segment get 700 -
    // 180 = 520 px, and the remark fills the lower half of the strip.
    g.strip = QRect(width - stripWidth - 20, 4, stripWidth, 82);
    // qMax stops the width from going negative on narrow rows: at width 400 the strip starts at
    // 100, and 100 - 180 is clamped to 0.
    g.name = QRect(170, 12, qMax(0, g.strip.left() - 180), 34);
    g.fltSeg = QRect(170, 50, qMax(0, g.strip.left() - 180), 26);
    g.remark = QRect(g.strip.left(), 44, stripWidth, 40);
    return g;
}

PaxRowDelegate::PaxRowDelegate(const TagIcons *icons, QObject *parent)
    : QStyledItemDelegate(parent), m_icons(icons), m_numberFont(lightFont(24)), m_nameFont(lightFont(21)),
      m_detailFont(lightFont(15)), m_remarkFont(lightFont(14)), m_emptyFont(lightFont(32)),
      m_newMark(Images::pixmapNamed(QStringLiteral("new_mark.png")))
{
}

QPixmap PaxRowDelegate::icon(int index, int size) const
{
    // The index goes above the low 16 bits, so keys stay distinct while size is below 65536: index
    // 3, size 40 gives 196648.
    const quint64 key = (quint64(index) << 16) | quint64(size);
    auto it = m_scaled.constFind(key);
    if (it != m_scaled.cend())
        return it.value();
    QPixmap pixmap;
    if (m_icons) {
        const QImage image = m_icons->getIcon(index);
        if (!image.isNull())
            pixmap = QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // A null pixmap is cached as well, so a missing icon is not looked up again.
    m_scaled.insert(key, pixmap);
    return pixmap;
}

namespace
{

void paintBackground(QPainter *painter, const QStyleOptionViewItem &option, int row)
{
    // Odd rows are lighter (grey 67) than even ones (42), both at alpha 204, and a selected row
    // gets a translucent overlay on top.
    const int grey = row % 2 == 1 ? 67 : 42;
    painter->fillRect(option.rect, QColor(grey, grey, grey, int(0.8 * 255)));
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(77, 77, 77, 128));
}

} // namespace

void PaxRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const PaxListModel *>(index.model());
    // Only a PaxListModel can be painted; any other model leaves the row blank.
    if (!model)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintBackground(painter, option, index.row());
    const QRect r = option.rect;
    if (model->isEmptyList()) {
        painter->setFont(m_emptyFont);
        painter->setPen(QColor(0, 0, 0, 160));
        // A translucent black copy drawn 1 px lower is a shadow under the white text drawn next.
        painter->drawText(r.translated(0, 1), Qt::AlignCenter, model->emptyText());
        painter->setPen(Qt::white);
        painter->drawText(r, Qt::AlignCenter, model->emptyText());
        painter->restore();
        return;
    }
    const int rowIndex = index.row();
    const _PassengerEntity &p = model->passenger(rowIndex);
    const QList<int> icons = model->icons(rowIndex);
    // The geometry is relative to the row and is moved by the row's top-left corner for each
    // piece.
    const PaxRowGeometry g = PaxRowGeometry::forWidth(r.width());
    const QPoint o = r.topLeft();

    painter->setPen(Qt::white);
    painter->setFont(m_numberFont);
    painter->drawText(g.boardingNo.translated(o), Qt::AlignCenter, PaxListRules::boardingNoText(p));
    painter->setPen(QColor(255, 214, 120));
    painter->drawText(g.seat.translated(o), Qt::AlignCenter, PaxListRules::seatText(p));
    painter->setPen(Qt::white);
    painter->setFont(m_nameFont);
    painter->drawText(g.name.translated(o), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(PaxListRules::nameText(p), Qt::ElideRight, g.name.width()));
    painter->setPen(QColor(200, 200, 200));
    painter->setFont(m_detailFont);
    painter->drawText(g.fltSeg.translated(o), Qt::AlignLeft | Qt::AlignVCenter, PaxListRules::fltSegText(p));

    const QString remark = model->remark(rowIndex);
    if (!remark.isEmpty()) {
        painter->setPen(QColor(255, 230, 150));
        painter->setFont(m_remarkFont);
        painter->drawText(g.remark.translated(o), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, remark);
    }
    const PaxListRules::StripLayout layout =
        PaxListRules::stripLayout(int(icons.size()), g.strip.width(), !remark.isEmpty());
    const QPoint stripOrigin = g.strip.topLeft() + o + QPoint(0, layout.stripShift);
    for (int k = 0; k < icons.size(); ++k) {
        const QRectF rect = layout.icons.at(k).translated(stripOrigin);
        // The icon is scaled to its rect's width, which also forms part of the cache key.
        const QPixmap pixmap = icon(icons.at(k), int(rect.width()));
        if (!pixmap.isNull())
            painter->drawPixmap(rect.toRect(), pixmap);
    }
    if (!m_newMark.isNull() && model->isNew(rowIndex))
        painter->drawPixmap(g.newMark.translated(o), m_newMark);
    painter->restore();
}

QSize PaxRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool empty = index.data(PaxListModel::EmptyRole).toBool();
    // The placeholder row gets its own height; every passenger row has the same one.
    return QSize(option.rect.width(), empty ? PaxListRules::kEmptyRowHeight : PaxListRules::kRowHeight);
}
