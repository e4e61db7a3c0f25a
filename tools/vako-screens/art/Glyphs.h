#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Line pictograms drawn into a square box; the pen width is a share of the box.
enum class Glyph {
    Bell, Envelope, WifiOff, Wifi, Signal, CloudSync, Megaphone, Plane, Gear, MapPin, Swap, People, Person, Heart,
    CardPlus, SunCloud, Phonebook, Cart, Star, Speech, Home, Back, Globe, Clock, Document, Qr, Search, Upload, Lock,
    Camera, Barcode, Bag, Chart, List, Refresh, Funnel, Transit, Cake, Exclaim, Phone, Cross, Meal, Wheelchair, Bed,
    Suitcase, Info, Grid, Pencil, Check, XMark, Baby, Child, Handshake, Chevrons
};

void drawGlyph(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color, double weight = 0.07);
