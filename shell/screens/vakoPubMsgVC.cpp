/*
 * Constructs a placeholder screen with the given nib name and a fixed title.
 */
#include "vakoPubMsgVC.h"

vakoPubMsgVC::vakoPubMsgVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("信息发布"), parent)
{
}
