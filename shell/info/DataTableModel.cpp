/*
 * Holds the data table's rows as title and detail pairs and paints each as a fixed 88-high row.
 * The delegate reads both texts back through the model's roles, so the two classes must agree on
 * TitleRole and DetailRole.
 */
#include "shell/info/DataTableModel.h"

#include <QPainter>

void DataTableModel::setRows(const QList<InfoRows::Row> &rows)
{
    // The reset tells attached views to drop every index they hold before the list is replaced.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row past the end yields an empty variant, which paints as an empty
    // text.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const InfoRows::Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case DetailRole:
        return row.detail;
    default:
        return {};
    }
}

void DataTableCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect r = option.rect;
    // Odd rows a lighter grey than even ones, both translucent over the screen's background.
    const int grey = index.row() % 2 == 1 ? 67 : 42;
    // The alpha 0.8 × 255 gives 204 here and 102 in the next fill; row 0 gets grey 42, row 1 grey
    // 67.
    painter->fillRect(r, QColor(grey, grey, grey, int(0.8 * 255)));
    painter->fillRect(r, QColor(grey, grey, grey, int(0.8 * 0.5 * 255)));
    if (option.state & QStyle::State_Selected)
        painter->fillRect(r, QColor(77, 77, 77, 128));

    QFont titleFont(QStringLiteral("HelveticaNeue-Light"));
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::Light);
    QFont detailFont = titleFont;
    detailFont.setPixelSize(18);
    painter->setPen(Qt::white);
    painter->setFont(titleFont);
    // The title fills 6 to 48 from the row's top and the detail 48 to 88, which together make up
    // the full kRowHeight.
    painter->drawText(titleFrame(r), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(DataTableModel::TitleRole).toString());
    painter->setFont(detailFont);
    painter->drawText(detailFrame(r), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(DataTableModel::DetailRole).toString());
    painter->restore();
}

QRect DataTableCellDelegate::titleFrame(const QRect &row)
{
    return QRect(row.x() + 20, row.y() + 6, 748, 42);
}

QRect DataTableCellDelegate::detailFrame(const QRect &row)
{
    return QRect(row.x() + 20, row.y() + 48, 748, 40);
}

QSize DataTableCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}
