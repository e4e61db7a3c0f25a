#pragma once

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QWidget>

// The viewer's bottom bar: previous and next page, a slider over all pages and "n / N".
class DocumentPageBar : public QWidget
{
    Q_OBJECT

public:
    DocumentPageBar(const QRect &frame, int pageCount, QWidget *parent = nullptr);

    void setCurrentPage(int page);
    int currentPage() const { return m_page; }
    int pageCount() const { return m_count; }
    QString pageText() const;

Q_SIGNALS:
    void pageChosen(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();

    int m_count = 0;
    int m_page = 0;
    QPointer<UIButton> m_prev;
    QPointer<UIButton> m_next;
    QPointer<QSlider> m_slider;
    QPointer<QLabel> m_label;
};
