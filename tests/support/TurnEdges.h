#pragma once

#include <QImage>

#include <functional>

// How tall a turning picture stands at its leftmost and rightmost columns that draw anything (two columns in, past
// the edges' smoothing): the side nearer the viewer stands taller. Both are -1 when nothing is drawn.
struct TurnEdges {
    int left = -1;
    int right = -1;
};

inline TurnEdges turnEdges(const QImage &picture, const std::function<bool(int x, int y)> &drawn)
{
    auto columnHeight = [&](int x) {
        int h = 0;
        for (int y = 0; y < picture.height(); ++y)
            h += drawn(x, y);
        return h;
    };
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (columnHeight(x) > 0) {
            last = x;
            if (first < 0)
                first = x;
        }
    }
    if (first < 0 || last <= first)
        return {};
    return {columnHeight(first + 2), columnHeight(last - 2)};
}
