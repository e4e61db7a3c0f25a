#include "flight/FlightScreens.h"

#include "platform/frame/ScreenRegistry.h"

void registerFlightScreens()
{
}
