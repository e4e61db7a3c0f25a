/*
 * Builds one fixed-size history page from top to bottom: a content title, a scrolling read-only
 * description, a request title, the wrapped request, a right-aligned date line and the page
 * control at the foot. Each child is kept as a guarded member, so event pages can replace the two
 * titles' texts and every page can fill in its own description, request and date.
 */
#include "flight/detail/PassengerComplainView.h"

#include "flight/detail/DetailStyle.h"
#include "flight/detail/EcifLayout.h"
#include "platform/ui/SelectionDragEnds.h"

PassengerComplainView::PassengerComplainView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassengerComplainView"));
    resize(EcifLayout::kPageWidth, EcifLayout::kPageHeight);
    const QString titleStyle = QStringLiteral("color: rgb(190, 200, 215); background: transparent;");
    lblTitleContent = DetailStyle::label(this, QStringLiteral("lblTitleContent"), QRect(20, 12, 300, 32), 22,
                                         QStringLiteral("投诉内容:"));
    // The grey title sheet replaces the white one DetailStyle::label applied.
    lblTitleContent->setStyleSheet(titleStyle);
    txtDesc = new SelectionDragEnds<QTextEdit>(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setReadOnly(true);
    txtDesc->setFrameShape(QFrame::NoFrame);
    txtDesc->setFont(DetailStyle::font(22));
    // Only the description gets a faint translucent fill and rounded corners; the labels stay
    // clear.
    txtDesc->setStyleSheet(
        QStringLiteral("QTextEdit { color: white; background: rgba(255, 255, 255, 18); border-radius: 6px; }"));
    txtDesc->setGeometry(20, 48, 640, 200);
    lblTitleReq = DetailStyle::label(this, QStringLiteral("lblTitleReq"), QRect(20, 262, 300, 32), 22,
                                     QStringLiteral("客户要求:"));
    lblTitleReq->setStyleSheet(titleStyle);
    // The request label fits two 32-pixel lines (64) and wraps, ending at 362, just above the date
    // line at 372.
    lblReq = DetailStyle::label(this, QStringLiteral("lblReq"), QRect(20, 298, 640, 64), 22);
    lblReq->setWordWrap(true);
    lblReq->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDate = DetailStyle::label(this, QStringLiteral("lblDate"), QRect(20, 372, 640, 30), 18);
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageCtrl = new PageControl(this);
    pageCtrl->setObjectName(QStringLiteral("pageCtrl"));
    // The page control spans the full page width at 420, below the date line that ends at 402.
    pageCtrl->setGeometry(0, 420, EcifLayout::kPageWidth, 24);
}
