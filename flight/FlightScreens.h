#pragma once

// Registers the flight screens with the screen registry; start-up calls it once.
void registerFlightScreens();
