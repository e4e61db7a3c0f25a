/*
 * Builds the top bar: clock and date labels, battery and signal icons, two notice icon buttons and
 * three titled buttons. resizeEvent places them by hand, the right-hand items counted from the
 * right edge and the titled buttons from the centred leg button. The current icon indices are kept
 * in fields and their images come from m_topbarIcons. A double-click emits tapped(2).
 */
#include "shell/frame/topBarView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace
{
// White text on a transparent background, so the bar's translucent fill shows through.
QLabel *makeLabel(QWidget *parent, int pointSize, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}
// Uses a pixel size for the font, unlike the labels' point sizes.
UIButton *makeButton(QWidget *parent, const QString &name, const QString &title)
{
    auto *b = new UIButton(parent);
    b->setObjectName(name);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(QColor(0, 0, 0, 90));
    b->setCornerRadius(5);
    QFont font = b->font();
    font.setPixelSize(16);
    b->setTitleFont(font);
    return b;
}
} // namespace

topBarView::topBarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBarView"));
    m_bgImgView = new UIImageView(this);
    m_lblTime = makeLabel(this, 22, QStringLiteral("lblTime"));
    m_lblDate = makeLabel(this, 13, QStringLiteral("lblDate"));
    m_lblPowerPercent = makeLabel(this, 13, QStringLiteral("lblPowerPercent"));
    m_lblPowerPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_imgvPowerIcon = new UIImageView(this);
    m_imgvSignalLevelIcon = new UIImageView(this);
    for (UIImageView *icon : {m_imgvPowerIcon, m_imgvSignalLevelIcon})
        icon->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    m_btnNtfIcon1 = new UIButton(this);
    m_btnNtfIcon2 = new UIButton(this);
    m_btnUpload = makeButton(this, QStringLiteral("btnUpload"), QStringLiteral("上传"));
    m_btnDocuments = makeButton(this, QStringLiteral("btnDocuments"), QStringLiteral("文档"));
    m_btnQVA = makeButton(this, QStringLiteral("btnQVA"), QStringLiteral("QVA"));
    // Goes through the setters so the stored indices match the images shown; 7 is also
    // BatteryDisplay's default icon.
    setPowerIcon(7);
    setSignalIcon(3);
    // Scaled to fit 36 by 28 with the aspect ratio kept, inside the 40 by 36 buttons.
    m_btnNtfIcon1->setImage(m_topbarIcons.getIcon(6).scaled(36, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_btnNtfIcon2->setImage(m_topbarIcons.getIcon(0).scaled(36, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void topBarView::setPowerIcon(int index)
{
    m_powerIcon = index;
    m_imgvPowerIcon->setImage(m_topbarIcons.getIcon(index));
}

void topBarView::setSignalIcon(int index)
{
    m_signalIcon = index;
    m_imgvSignalLevelIcon->setImage(m_topbarIcons.getIcon(index));
}

void topBarView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    const int h = height();
    m_bgImgView->setGeometry(rect());
    m_lblTime->setGeometry(16, 0, 90, h);
    m_lblDate->setGeometry(110, 0, 280, h);
    // Between the leg button (200 wide, centred) and the notice icons.
    const int buttonsLeft = (w + 200) / 2 + 8;
    m_btnUpload->setGeometry(buttonsLeft, (h - 32) / 2, 46, 32);
    m_btnDocuments->setGeometry(buttonsLeft + 50, (h - 32) / 2, 46, 32);
    m_btnQVA->setGeometry(buttonsLeft + 100, (h - 32) / 2, 46, 32);
    // Placed right to left: the notice icons at w-254 and w-214, signal at w-172, percent at w-126
    // and power at w-72, each centred vertically; with h = 50 the 36-high ones sit at y = 7.
    m_btnNtfIcon1->setGeometry(w - 254, (h - 36) / 2, 40, 36);
    m_btnNtfIcon2->setGeometry(w - 214, (h - 36) / 2, 40, 36);
    m_imgvSignalLevelIcon->setGeometry(w - 172, (h - 36) / 2, 46, 36);
    m_lblPowerPercent->setGeometry(w - 126, 0, 50, h);
    m_imgvPowerIcon->setGeometry(w - 72, (h - 36) / 2, 46, 36);
}

void topBarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}

void topBarView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted so the double-click goes no further up to the parent.
    event->accept();
    Q_EMIT tapped(2);
}
