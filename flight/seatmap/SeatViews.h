#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMultiHash>
#include <QPixmap>

#include <functional>

// Views of the seat map. Each element of a seat row sits in the row's container under a tag (its position
// + 100), so that a row view scrolled out of sight can be filled again with another row's seats.
namespace SeatViews
{
int tagOf(const QObject *view);
void setTag(QObject *view, int tag);
// The container's direct child under the tag, or nullptr.
QWidget *viewWithTag(const QWidget *container, int tag);
} // namespace SeatViews

// An occupied seat: its picture with the title (sex symbol, surname, seat number) at the bottom.
class SeatButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SeatButton(QWidget *parent = nullptr);
    QImage backgroundImage() const { return m_background; }
    // The picture, and optionally the same already scaled to the button's size (drawn as it is).
    void setBackgroundImage(const QImage &image, const QPixmap &scaled = QPixmap());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_background;
    QPixmap m_scaled;
};

// An empty seat: its picture, faded.
class SeatImageView : public QWidget
{
    Q_OBJECT

public:
    explicit SeatImageView(QWidget *parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage &image, const QPixmap &scaled = QPixmap());
    double alpha() const { return 0.3; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPixmap m_scaled;
};

// "EXIT" over an exit's place, its font shrunk to the width.
class ExitLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ExitLabel(QWidget *parent = nullptr);
    void fitFont();
};

// A table of fixed-height rows that keeps row views only for the rows in sight and hands a row view that
// left the sight back to the data source for another row (cells of the same identifier are reused).
class SeatTableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Makes or refills the view of a row; dequeue(identifier) gives a free view of that kind or nullptr.
    using CellProvider = std::function<QWidget *(int row, const std::function<QWidget *(const QString &)> &dequeue)>;

    explicit SeatTableView(QWidget *parent = nullptr);

    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }
    void setBottomInset(int inset);
    int bottomInset() const { return m_bottomInset; }
    void setCellProvider(CellProvider provider) { m_provider = std::move(provider); }
    // Identifier under which a view made by the provider is pooled.
    static void setReuseIdentifier(QWidget *cell, const QString &identifier);
    static QString reuseIdentifier(const QWidget *cell);

    // Asks for every row in sight again (their views are offered for reuse).
    void reloadData();
    int contentOffset() const;
    void setContentOffset(int y);
    // Scrolls so that the last row ends at the bottom of the view.
    void scrollToBottom();
    // Row → view of the rows in sight.
    QHash<int, QWidget *> visibleCells() const { return m_visible; }
    QWidget *cellForRow(int row) const { return m_visible.value(row); }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void updateRange();
    void layoutRows(bool refill);

    int m_rows = 0;
    int m_rowHeight = 150;
    int m_bottomInset = 0;
    bool m_keepAtBottom = false;
    CellProvider m_provider;
    QHash<int, QWidget *> m_visible;
    QMultiHash<QString, QWidget *> m_pool;
};
