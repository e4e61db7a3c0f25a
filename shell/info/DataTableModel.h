#pragma once

#include "shell/info/InfoRows.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

// The rows of the data table: a title and a detail line each.
class DataTableModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { TitleRole = Qt::UserRole + 1, DetailRole };

    using QAbstractListModel::QAbstractListModel;
    void setRows(const QList<InfoRows::Row> &rows);
    QList<InfoRows::Row> rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<InfoRows::Row> m_rows;
};

// Draws a data table row: 88 high, a strip in alternating greys, the title above the detail in white.
class DataTableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kRowHeight = 88;
    // Where a row at the rectangle lays out its title and detail texts: 748 wide from 20 in, whatever
    // the row's width (a longer text runs to that width, not to the row's edge).
    static QRect titleFrame(const QRect &row);
    static QRect detailFrame(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
