#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoUpdStackSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoUpdStackSubVC(const QString &nibName = QStringLiteral("UpdStack_iPad"), QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    // Back: asks the main frame to go back.
    void turnBack(QObject *sender = nullptr);

private:
    MainFrameServices *m_delegate = nullptr;
};
