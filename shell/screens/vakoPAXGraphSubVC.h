/*
 * Declares a placeholder screen with a default nib name and a non-owning main-frame pointer, null
 * until set, which is only stored and handed back.
 */
#pragma once

#include "PlaceholderScreen.h"

class MainFrameServices;

class vakoPAXGraphSubVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoPAXGraphSubVC(const QString &nibName = QStringLiteral("PAXGraph_iPad"), QObject *parent = nullptr);

    // The main frame; it outlives every hosted screen.
    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

private:
    MainFrameServices *m_delegate = nullptr;
};
