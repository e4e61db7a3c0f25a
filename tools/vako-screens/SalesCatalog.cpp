#include "tools/vako-screens/ScreenCatalog.h"

QList<ScreenEntry> salesScreenEntries()
{
    return {};
}
