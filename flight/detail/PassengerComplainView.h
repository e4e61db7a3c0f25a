#pragma once

#include "platform/widgets/PageControl.h"

#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

// One page of the event and complaint history: the description, the request or handling result, the date
// line and a page control of all pages. The two titles read as a complaint's until an event page sets them.
class PassengerComplainView : public QWidget
{
    Q_OBJECT

public:
    explicit PassengerComplainView(QWidget *parent = nullptr);

    QPointer<QTextEdit> txtDesc;
    QPointer<QLabel> lblDate;
    QPointer<QLabel> lblReq;
    QPointer<PageControl> pageCtrl;
    QPointer<QLabel> lblTitleReq;
    QPointer<QLabel> lblTitleContent;
};
