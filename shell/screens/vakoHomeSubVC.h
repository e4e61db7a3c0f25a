/*
 * Declares a placeholder screen with a default nib name and a non-owning main-frame pointer, null
 * until set, which is only stored and handed back.
 */
#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoHomeSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoHomeSubVC(const QString &nibName = QStringLiteral("Home_iPad"), QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setMainFrameDelegate(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *mainFrameDelegate() const { return m_delegate; }

private:
    MainFrameServices *m_delegate = nullptr;
};
