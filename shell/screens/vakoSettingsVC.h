#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoSettingsVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoSettingsVC(const QString &nibName = QStringLiteral("Settings"), QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    // Closes the popup through the main frame's popup presenter.
    void quit(QObject *sender = nullptr);

private:
    MainFrameServices *m_delegate = nullptr;
};
