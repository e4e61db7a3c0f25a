/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoFeedback.h"

vakoFeedback::vakoFeedback(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("问题反馈"), parent)
{
}
