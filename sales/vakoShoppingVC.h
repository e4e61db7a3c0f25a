#pragma once

#include "platform/frame/PlaceholderScreen.h"

#include "platform/frame/RecordEditor.h"

#include <QVariant>

class MainFrameServices;

// The in-flight shopping screen.
class vakoShoppingVC : public PlaceholderScreen, public RecordEditor
{
    Q_OBJECT

public:
    explicit vakoShoppingVC(const QString &nibName = QStringLiteral("Shopping_iPad"), QObject *parent = nullptr);

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }
    // A stored shopping order (with its "_PKEY") to show or change.
    void setRawData(const QVariant &record) override { m_rawData = record; }
    QVariant rawData() const override { return m_rawData; }
    void reloadData() override {}

private:
    MainFrameServices *m_delegate = nullptr;
    QVariant m_rawData;
};
