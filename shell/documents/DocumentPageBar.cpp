/*
 * A bottom bar with previous and next buttons, a slider and a "page / count" label. None of these
 * changes the page itself: each emits pageChosen with the requested index, and the owner must call
 * setCurrentPage back, which updates the bar without emitting. Parts are placed by fixed
 * arithmetic on every resize.
 */
#include "shell/documents/DocumentPageBar.h"

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>

DocumentPageBar::DocumentPageBar(const QRect &frame, int pageCount, QWidget *parent)
    : QWidget(parent), m_count(qMax(0, pageCount))
{
    setObjectName(QStringLiteral("DocumentPageBar"));
    setGeometry(frame);
    auto button = [this](const QString &title) {
        auto *b = new UIButton(this);
        b->setTitle(title);
        b->setTitleColor(Qt::white);
        b->setBackgroundColor(QColor(255, 255, 255, 40));
        b->setCornerRadius(5);
        return b;
    };
    m_prev = button(QStringLiteral("◀"));
    m_prev->setObjectName(QStringLiteral("previousPage"));
    m_next = button(QStringLiteral("▶"));
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("pageSlider"));
    // With zero pages the range is 0..0, so the slider cannot move.
    m_slider->setRange(0, qMax(0, m_count - 1));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("pageLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    // The buttons only request neighbouring pages inside the range; the bar changes once
    // setCurrentPage is called.
    connect(m_prev, &QAbstractButton::clicked, this, [this] {
        if (m_page > 0)
            Q_EMIT pageChosen(m_page - 1);
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_page + 1 < m_count)
            Q_EMIT pageChosen(m_page + 1);
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // Skips the value already shown, so setting the slider to the current page requests
        // nothing.
        if (value != m_page)
            Q_EMIT pageChosen(value);
    });
    setCurrentPage(0);
    layoutParts();
}

void DocumentPageBar::setCurrentPage(int page)
{
    // Clamped: with 5 pages, 9 becomes 4 and -1 becomes 0.
    m_page = qBound(0, page, qMax(0, m_count - 1));
    {
        // Blocking the slider's signals keeps this update from emitting pageChosen again.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(m_page);
    }
    m_label->setText(pageText());
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < m_count);
}

QString DocumentPageBar::pageText() const
{
    // Zero-based page 2 of 5 shows "3 / 5"; with no pages the label is empty.
    return m_count == 0 ? QString() : QStringLiteral("%1 / %2").arg(m_page + 1).arg(m_count);
}

// For a 768-pixel-wide bar: next at x 716, label at x 618, slider from x 60 with width 550, ending
// 8 pixels before the label.
void DocumentPageBar::layoutParts()
{
    const int h = 30;
    const int y = (height() - h) / 2;
    m_prev->setGeometry(8, y, 44, h);
    m_next->setGeometry(width() - 52, y, 44, h);
    m_label->setGeometry(width() - 52 - 8 - 90, y, 90, h);
    m_slider->setGeometry(60, y, qMax(0, width() - 60 - 52 - 8 - 90 - 8), h);
}

void DocumentPageBar::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void DocumentPageBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills the whole bar with a mostly opaque dark colour so the white parts stand out.
    p.fillRect(rect(), QColor(20, 24, 32, 220));
}
