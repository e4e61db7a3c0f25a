#pragma once

#include <QTimer>
#include <QWidget>

// A small spinning wheel shown while something runs (a connection test, a page load).
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityIndicatorView(QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    void setColor(const QColor &color) { m_color = color; }
    QSize sizeHint() const override { return QSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
    QColor m_color = Qt::white;
};
