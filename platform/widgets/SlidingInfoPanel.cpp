/*
 * Paints a translucent rounded plate with an optional 32-pixel icon and one or two lines of white
 * text, all from the strings and image given at construction. showIn creates the panel as a child
 * of the host, centres and raises it, and schedules its deletion. hidePanel removes it at once.
 */
#include "platform/widgets/SlidingInfoPanel.h"

#include <QPainter>
#include <QTimer>

SlidingInfoPanel::SlidingInfoPanel(const QString &title, const QString &subtitle, const QImage &icon, QWidget *parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle), m_icon(icon)
{
    setObjectName(QStringLiteral("infoPanel"));
    // Mouse events go to the widgets below, so the panel does not block taps on the area it
    // covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SlidingInfoPanel *SlidingInfoPanel::showIn(QWidget *host, const QString &title, const QString &subtitle,
                                           const QImage &icon, int hideAfterMs, const QSize &size)
{
    auto *panel = new SlidingInfoPanel(title, subtitle, icon, host);
    panel->resize(size);
    // With no host the panel is a top-level window at its default position.
    if (host)
        panel->move((host->width() - size.width()) / 2, (host->height() - size.height()) / 2);
    panel->show();
    panel->raise();
    if (hideAfterMs > 0)
        QTimer::singleShot(hideAfterMs, panel, [panel] { panel->deleteLater(); });
    return panel;
}

void SlidingInfoPanel::hidePanel()
{
    hide();
    deleteLater();
}

void SlidingInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 153));
    p.drawRoundedRect(rect(), 15, 15);
    int x = 20;
    if (!m_icon.isNull()) {
        const QRect iconRect(x, (height() - 32) / 2, 32, 32);
        p.drawImage(iconRect, m_icon);
        // The text starts 14 pixels after the icon: the icon's right edge is 51, so x becomes 65.
        x = iconRect.right() + 14;
    }
    QFont f = font();
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::white);
    const QRect textArea(x, 0, width() - x - 16, height());
    if (m_subtitle.isEmpty()) {
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_title);
        return;
    }
    // With a subtitle, the title sits at the bottom of the upper half and the subtitle at the top
    // of the lower half, 2 pixels below the middle; neither of them wraps.
    p.drawText(textArea.adjusted(0, 0, 0, -height() / 2), Qt::AlignBottom | Qt::AlignLeft, m_title);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(textArea.adjusted(0, height() / 2 + 2, 0, 0), Qt::AlignTop | Qt::AlignLeft, m_subtitle);
}
