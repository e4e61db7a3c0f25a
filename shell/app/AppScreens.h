#pragma once

// Registers every feature's screens with the screen registry (start-up, vako-screens and UI tests).
void registerAppScreens();
