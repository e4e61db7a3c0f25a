#pragma once

// Registers the sales screens with the screen registry; start-up calls it once.
void registerSalesScreens();
