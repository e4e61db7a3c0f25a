#pragma once

#include "store/records/PassengerEntity.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

#include <functional>

class TagIcons;

// The rows of the passenger list. With no passengers it holds one row, the empty-list row, whose text
// depends on the filter. Remarks are read once per load, when a row is first shown, not at every paint.
class PaxListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { EmptyRole = Qt::UserRole + 1, RowIndexRole };
    // Reads the preference remark of a passenger with a preference history.
    using RemarkReader = std::function<QString(const _PassengerEntity &)>;

    explicit PaxListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setRemarkReader(RemarkReader reader) { m_remarkReader = std::move(reader); }
    // Replaces the rows; filter decides the empty-list text, lastMaxBN the new-passenger marks.
    void setPassengers(const QList<_PassengerEntity> &rows, int filter, int lastMaxBN);
    // Same passengers in a new order (remarks already read are kept).
    void reorder(const QList<_PassengerEntity> &rows);

    bool isEmptyList() const { return m_passengers.isEmpty(); }
    qsizetype passengerCount() const { return m_passengers.size(); }
    const _PassengerEntity &passenger(int index) const { return m_passengers.at(index); }
    // The row's tag icons (worked out when the row is first shown) and its new-passenger mark.
    QList<int> icons(int index) const;
    bool isNew(int index) const;
    QString emptyText() const { return m_emptyText; }
    // The remark shown on a row ("" without one); reads it the first time.
    QString remark(int index) const;
    int remarkReads() const { return m_remarkReads; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<_PassengerEntity> m_passengers;
    mutable QHash<int, QList<int>> m_icons;
    int m_lastMaxBN = 0;
    QString m_emptyText;
    RemarkReader m_remarkReader;
    mutable QHash<QString, QString> m_remarks;
    mutable int m_remarkReads = 0;
};

// Where a passenger row's parts sit in a row rectangle of the given width.
struct PaxRowGeometry {
    QRect boardingNo, seat, name, fltSeg, remark, strip, newMark;
    static PaxRowGeometry forWidth(int width);
};

// Paints a passenger row (texts, tag icons right to left or in lines of five, the new-passenger mark)
// or the empty-list row.
class PaxRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PaxRowDelegate(const TagIcons *icons, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap icon(int index, int size) const;

    const TagIcons *m_icons;
    QFont m_numberFont, m_nameFont, m_detailFont, m_remarkFont, m_emptyFont;
    QPixmap m_newMark;
    mutable QHash<quint64, QPixmap> m_scaled;
};
