/*
 * Runs the flight, form and sales screen registrations, in that order.
 */
#include "shell/app/AppScreens.h"

#include "flight/FlightScreens.h"
#include "forms/FormScreens.h"
#include "sales/SalesScreens.h"

void registerAppScreens()
{
    registerFlightScreens();
    registerFormScreens();
    registerSalesScreens();
}
