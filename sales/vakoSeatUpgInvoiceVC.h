#pragma once

#include "platform/frame/PlaceholderScreen.h"

#include "platform/frame/RecordEditor.h"

#include <QVariant>

class MainFrameServices;

// The seat-upgrade invoice screen.
class vakoSeatUpgInvoiceVC : public PlaceholderScreen, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoSeatUpgInvoiceVC(const QString &nibName = QStringLiteral("SeatUpgInvoice_iPad"),
                                  QObject *parent = nullptr);

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored upgrade order (with its "_PKEY") to show.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }
    // Back: the upload queue for a stored order, else off the passenger stack.
    void btnBack(QObject *sender = nullptr);

private:
    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
};
