#pragma once

#include <QList>
#include <QString>

#include <functional>

class ViewController;

// One screen that vako-screens renders, shown the way the application shows it: inside the main frame as
// a tab (the content area between the bars), or, with overFrame, pushed over the whole main frame (mode
// and progress screens). make may answer nullptr: the entry is the main frame itself, and prepare then
// gets the frame, to open a view or a popup through the frame's own calls. prepare, optionally, runs
// once the screen is shown (open a popup through the popup presenter, show an alert...).
struct ScreenEntry {
    QString name;
    std::function<ViewController *()> make;
    std::function<void(ViewController *)> prepare = {};
    bool overFrame = false;
};

// Every screen to render, in order: the shell's screens (ScreenCatalog.cpp), then each feature's own list.
const QList<ScreenEntry> &screenCatalog();
QList<ScreenEntry> flightScreenEntries(); // FlightCatalog.cpp
QList<ScreenEntry> formScreenEntries();   // FormCatalog.cpp
QList<ScreenEntry> salesScreenEntries();  // SalesCatalog.cpp
QList<ScreenEntry> supplyScreenEntries(); // SupplyCatalog.cpp
QList<ScreenEntry> psgInfoScreenEntries(); // PsgInfoCatalog.cpp
