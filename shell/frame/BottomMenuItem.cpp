/*
 * Holds a bottom-menu entry's number, title and icon number; itemWithId only forwards to the
 * constructor.
 */
#include "shell/frame/BottomMenuItem.h"

BottomMenuItem::BottomMenuItem(int index, const QString &title, int icon)
    : m_index(index), m_description(title), m_icon(icon)
{
}

BottomMenuItem BottomMenuItem::itemWithId(int index, const QString &title, int icon)
{
    return BottomMenuItem(index, title, icon);
}
