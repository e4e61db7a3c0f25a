/*
 * Builds the leg chooser's buttons once, at construction: one AYUIButton per leg, placed by
 * MainFrameRules::legButtonFrame and tagged with its index, and a close button tagged kCloseTag
 * below them. Clicks leave as signals: legPressed carries the button, so its tag gives the leg,
 * and closePressed carries nothing. The widget paints its own dark fill and accepts presses so
 * they do not reach the widgets beneath it.
 */
#include "shell/frame/LegChooserView.h"

#include "shell/frame/MainFrameRules.h"
#include "platform/ui/Images.h"
#include "platform/widgets/AYUIButton.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>

LegChooserView::LegChooserView(const QList<FrameLeg> &legs, int currentLegIndex, double width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("changeSectionView"));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 51));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 8);
    setGraphicsEffect(shadow);

    const int n = int(legs.size());
    QFont legFont(QStringLiteral("HelveticaNeue-Light"));
    legFont.setPixelSize(18);
    for (int i = 0; i < n; ++i) {
        auto *b = new AYUIButton(this);
        // Each frame depends on the total number of legs as well as the index, so the full count n
        // is passed in.
        b->setGeometry(MainFrameRules::legButtonFrame(i, n, width).toRect());
        b->setBackgroundColor(QColor(0, 0, 0, int(0.45 * 255)), UIButton::Normal);
        b->setBackgroundColor(QColor(0, 0, 0, int(0.67 * 255)), UIButton::Highlighted);
        b->setCornerRadius(10);
        b->setTitle(QStringLiteral("%1 - %2").arg(legs.at(i).departPlace, legs.at(i).arrivalPlace));
        // A currentLegIndex outside 0 to n - 1 leaves every title white.
        b->setTitleColor(i == currentLegIndex ? currentLegColor() : QColor(Qt::white));
        b->setTitleFont(legFont);
        b->setTag(i);
        connect(b, &AYUIButton::clicked, this, [this, b] { Q_EMIT legPressed(b); });
        m_legButtons.append(b);
    }
    m_closeButton = new UIButton(this);
    // The close button's row follows from the leg count, so that it sits under the last row of
    // legs.
    m_closeButton->setGeometry(MainFrameRules::closeButtonFrame(n, width).toRect());
    m_closeButton->setTag(kCloseTag);
    m_closeButton->setBackgroundColor(QColor(255, 255, 255, 40));
    m_closeButton->setCornerRadius(6);
    m_closeButton->setBackgroundImage(Images::imageNamed(QStringLiteral("bg_seatSortUp.png")));
    m_closeButton->setTitle(QStringLiteral("收 起"));
    m_closeButton->setTitleColor(Qt::white);
    QFont closeFont(QStringLiteral("HelveticaNeue-Light"));
    closeFont.setPixelSize(17);
    m_closeButton->setTitleFont(closeFont);
    connect(m_closeButton, &UIButton::clicked, this, &LegChooserView::closePressed);
}

void LegChooserView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.9 * 255)));
}

void LegChooserView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from propagating to the parent.
    event->accept();
}
