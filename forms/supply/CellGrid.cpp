/*
 * Lays out cells made by a factory in a grid of fixed-size cells inside a scroll area whose
 * content widget it sizes by hand. reloadData() deletes the old cells and asks the factory for
 * count new ones. setCellSize, setBottomInset and every resize then call relayout(), so the number
 * of columns follows the viewport width. The content keeps a translucent, unfilled background.
 */
#include "forms/supply/CellGrid.h"

#include <QResizeEvent>
#include <QScrollBar>

CellGrid::CellGrid(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable: relayout() sets the content's size itself, taking the viewport's width and a
    // height from the row count.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(m_content);
    // setWidget() turns filling on; the grid shows what lies behind it.
    m_content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void CellGrid::setCellSize(const QSize &size)
{
    m_cellSize = size;
    relayout();
}

void CellGrid::setBottomInset(int inset)
{
    m_bottomInset = inset;
    relayout();
}

int CellGrid::columnsFor(int width, int cellWidth, int spacing)
{
    // A zero or negative cell width would leave only the spacing, or nothing, to divide by, so one
    // column is returned instead.
    if (cellWidth <= 0)
        return 1;
    // Each column takes a cell plus one spacing, after one leading spacing: width 510, cell 240
    // and spacing 10 give (510-10)/250 = 2 columns.
    return qMax(1, (width - spacing) / (cellWidth + spacing));
}

void CellGrid::reloadData(int count)
{
    // A QPointer is null when its cell was deleted elsewhere, and deleting null does nothing.
    for (const QPointer<QWidget> &cell : std::as_const(m_cells))
        delete cell.data();
    m_cells.clear();
    // With no factory, no cells are made. A null cell is skipped, so after a skip a cell's place
    // in m_cells differs from the index it was made for.
    for (int i = 0; i < count && m_factory; ++i) {
        QWidget *cell = m_factory(i, m_content);
        if (!cell)
            continue;
        cell->setParent(m_content);
        cell->show();
        m_cells.append(cell);
    }
    relayout();
}

void CellGrid::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void CellGrid::relayout()
{
    const int width = viewport()->width();
    const int columns = columnsFor(width, m_cellSize.width(), m_spacing);
    // The columns are centred in the width.
    const int used = columns * m_cellSize.width() + (columns - 1) * m_spacing;
    // Continuing the example: used = 2*240+10 = 490 and left = max(10, (510-490)/2) = 10; when one
    // column is wider than the viewport, the left edge stays at one spacing.
    const int left = qMax(m_spacing, (width - used) / 2);
    int rows = 0;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        if (QWidget *cell = m_cells.at(i))
            cell->setGeometry(left + column * (m_cellSize.width() + m_spacing),
                              m_spacing + row * (m_cellSize.height() + m_spacing), m_cellSize.width(),
                              m_cellSize.height());
        // Ends as the last cell's row plus one, or 0 when there are no cells.
        rows = row + 1;
    }
    const int height = m_spacing + rows * (m_cellSize.height() + m_spacing) + m_bottomInset;
    // The height is at least 1, even with no cells and no inset.
    m_content->resize(width, qMax(height, 1));
}
