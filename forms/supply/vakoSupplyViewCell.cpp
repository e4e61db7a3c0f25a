/*
 * Builds one cell of the supplies grid: a word-wrapping name label stretched to the left and a
 * right-aligned bold quantity label, inside a styled frame. setIsRecycle swaps the frame's
 * stylesheet between the marked and unmarked looks, and a left-button release inside the frame
 * emits tapped.
 */
#include "forms/supply/vakoSupplyViewCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

vakoSupplyViewCell::vakoSupplyViewCell(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("supplyCellItem"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    m_itemName = new QLabel(this);
    m_itemName->setWordWrap(true);
    m_itemName->setStyleSheet(QStringLiteral("color: white; font-size: 17px;"));
    m_itemQty = new QLabel(this);
    m_itemQty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_itemQty->setStyleSheet(QStringLiteral("color: #ffd479; font-size: 17px; font-weight: bold;"));
    row->addWidget(m_itemName, 1);
    row->addWidget(m_itemQty);
    // Applies the unmarked look at construction, so a new cell always has its background and
    // border.
    setIsRecycle(false);
}

void vakoSupplyViewCell::setIsRecycle(bool isRecycle)
{
    m_isRecycle = isRecycle;
    // The selector names the frame by its object name because QLabel is itself a QFrame: a bare
    // QFrame selector would also paint both labels.
    setStyleSheet(isRecycle ? QStringLiteral("QFrame#supplyCellItem { background: rgba(255, 0, 0, 102); "
                                             "border-radius: 6px; }")
                            : QStringLiteral("QFrame#supplyCellItem { background: rgba(0, 0, 0, 26); "
                                             "border: 1px solid rgba(255, 255, 255, 40); border-radius: 6px; }"));
}

void vakoSupplyViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release still inside the frame counts as a tap, so a press dragged off the cell and
    // let go there does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QFrame::mouseReleaseEvent(event);
}
