/*
 * Declares a placeholder screen with a default nib name that keeps a main-frame pointer it does
 * not own; the pointer starts null and is only stored and returned.
 */
#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoFlightSwitherSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoFlightSwitherSubVC(const QString &nibName = QStringLiteral("FlightSwitcher_iPad"),
                                    QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setMainFrameDelegate(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *mainFrameDelegate() const { return m_delegate; }

private:
    MainFrameServices *m_delegate = nullptr;
};
