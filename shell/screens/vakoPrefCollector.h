/*
 * Declares a placeholder screen with a default nib name and a non-owning main-frame pointer that
 * starts null and is only stored and returned.
 */
#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoPrefCollector : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoPrefCollector(const QString &nibName = QStringLiteral("PrefCollector_iPad"),
                               QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

private:
    MainFrameServices *m_delegate = nullptr;
};
