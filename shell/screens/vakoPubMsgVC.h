/*
 * Declares a placeholder screen with a default nib name and a refresh that does nothing.
 */
#pragma once

#include "PlaceholderScreen.h"

class vakoPubMsgVC : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoPubMsgVC(const QString &nibName = QStringLiteral("PubMsg_iPad"), QObject *parent = nullptr);

    // Reloads the notices.
    void refresh() {}
};
