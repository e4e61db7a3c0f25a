#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

#include <functional>

// A scrolling grid of equal cells made on demand, row by row from the left: the collection view of the
// supplies screens. reloadData() asks the factory for every cell again.
class CellGrid : public QScrollArea
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(int index, QWidget *parent)>;

    explicit CellGrid(QWidget *parent = nullptr);

    void setCellFactory(Factory factory) { m_factory = std::move(factory); }
    void setCellSize(const QSize &size);
    QSize cellSize() const { return m_cellSize; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    // Extra room below the last row (the part of the grid that other bars may cover).
    void setBottomInset(int inset);
    int bottomInset() const { return m_bottomInset; }

    void reloadData(int count);
    int count() const { return int(m_cells.size()); }
    QWidget *cellAt(int index) const { return m_cells.value(index); }
    // Columns that fit the current width (at least one).
    static int columnsFor(int width, int cellWidth, int spacing);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    Factory m_factory;
    QWidget *m_content = nullptr;
    QList<QPointer<QWidget>> m_cells;
    QSize m_cellSize = QSize(240, 72);
    int m_spacing = 10;
    int m_bottomInset = 0;
};
