#pragma once

// Registers the form screens with the screen registry; start-up calls it once.
void registerFormScreens();
