/*
 * Returns the installed offline-mode flag, or a plain process-wide one when none is installed.
 */
#include "platform/seams/OfflineModeFlag.h"

namespace {
OfflineModeFlag *g_flag = nullptr;
}

OfflineModeFlag *OfflineModeFlag::instance()
{
    static PlainOfflineModeFlag plain;
    return g_flag ? g_flag : &plain;
}

void OfflineModeFlag::setInstance(OfflineModeFlag *flag)
{
    g_flag = flag;
}
