#include "tools/vako-screens/ScreenCatalog.h"

QList<ScreenEntry> flightScreenEntries()
{
    return {};
}
