/*
 * Declares a placeholder screen with a fixed default nib name.
 */
#pragma once

#include "PlaceholderScreen.h"

class vakoFeedback : public PlaceholderScreen
{
    Q_OBJECT

public:
    explicit vakoFeedback(const QString &nibName = QStringLiteral("Feedback_iPad"), QObject *parent = nullptr);
};
