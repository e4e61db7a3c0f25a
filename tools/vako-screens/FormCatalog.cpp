#include "tools/vako-screens/ScreenCatalog.h"

QList<ScreenEntry> formScreenEntries()
{
    return {};
}
