/*
 * Builds the fixed 680 by 466 baggage pane, with grey titles on the left and white values on the
 * right for bag tags, pieces and weight.
 */
#include "flight/detail/PassengerBaggageView.h"

#include "flight/detail/DetailStyle.h"

PassengerBaggageView::PassengerBaggageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassengerBaggageView"));
    setGeometry(0, 0, 680, 466);
    const QString titleStyle = QStringLiteral("color: rgb(190, 200, 215); background: transparent;");
    // Each title's grey sheet replaces the white one DetailStyle::label set; titles are not kept
    // as members.
    DetailStyle::label(this, QStringLiteral("titleClaim"), QRect(40, 30, 160, 36), 22, QStringLiteral("行李牌号"))
        ->setStyleSheet(titleStyle);
    // The tag label is three 36-pixel lines tall, so it wraps top-aligned from 30 to 138, clear of
    // the pieces row at 160.
    lblClaimAirport =
        DetailStyle::label(this, QStringLiteral("lblClaimAirport"), QRect(210, 30, 430, 36 * kClaimLines), 22);
    lblClaimAirport->setWordWrap(true);
    lblClaimAirport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DetailStyle::label(this, QStringLiteral("titlePieces"), QRect(40, 160, 160, 36), 22, QStringLiteral("托运件数"))
        ->setStyleSheet(titleStyle);
    lblPieces = DetailStyle::label(this, QStringLiteral("lblPieces"), QRect(210, 160, 430, 36), 22);
    DetailStyle::label(this, QStringLiteral("titleWeight"), QRect(40, 210, 160, 36), 22, QStringLiteral("托运重量"))
        ->setStyleSheet(titleStyle);
    lblWeight = DetailStyle::label(this, QStringLiteral("lblWeight"), QRect(210, 210, 430, 36), 22);
}
