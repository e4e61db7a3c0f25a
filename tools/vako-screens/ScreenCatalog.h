#pragma once

#include <QList>
#include <QString>

#include <functional>

class ViewController;

// One screen that vako-screens renders: how to make it and, optionally, what to do once it is on screen
// (open a popup, show an alert...).
struct ScreenEntry {
    QString name;
    std::function<ViewController *()> make;
    std::function<void(ViewController *)> prepare = {};
};

// Every screen to render, in order: the shell's screens (ScreenCatalog.cpp), then each feature's own list.
const QList<ScreenEntry> &screenCatalog();
QList<ScreenEntry> flightScreenEntries(); // FlightCatalog.cpp
QList<ScreenEntry> formScreenEntries();   // FormCatalog.cpp
QList<ScreenEntry> salesScreenEntries();  // SalesCatalog.cpp
QList<ScreenEntry> supplyScreenEntries(); // SupplyCatalog.cpp
QList<ScreenEntry> psgInfoScreenEntries(); // PsgInfoCatalog.cpp
