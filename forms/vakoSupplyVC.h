#pragma once

#include "platform/frame/PlaceholderScreen.h"

#include "platform/frame/RecordEditor.h"

#include <QVariant>

class MainFrameServices;

// The on-board supplies screen, in normal or template mode.
class vakoSupplyVC : public PlaceholderScreen, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoSupplyVC(const QString &nibName = QStringLiteral("AirSupply_iPad"), QObject *parent = nullptr);
    // initWithNibName:template:
    vakoSupplyVC(const QString &nibName, bool isTemplate, QObject *parent = nullptr);

    bool isTemplate() const { return m_isTemplate; }
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored recycling sheet (with its "_PKEY") to edit.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }

private:
    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
    bool m_isTemplate = false;
};
