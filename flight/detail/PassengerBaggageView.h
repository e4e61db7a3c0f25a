#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The checked baggage of the passenger: bag tags, pieces and weight.
class PassengerBaggageView : public QWidget
{
    Q_OBJECT

public:
    explicit PassengerBaggageView(QWidget *parent = nullptr);

    QPointer<QLabel> lblClaimAirport;
    QPointer<QLabel> lblPieces;
    QPointer<QLabel> lblWeight;

    // Lines the bag-tag label shows; the tags are followed by as many line breaks to sit at its top.
    static constexpr int kClaimLines = 3;
};
