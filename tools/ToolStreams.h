#pragma once

// Standard output and error of the headless developer commands, as text streams.
#include <QTextStream>

#include <cstdio>

inline QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

inline QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}
