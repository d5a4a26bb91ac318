// Helpers of the screen clippers and rasters: exact midpoints, the
// bisection of an edge against the borders and the Bresenham walk.
#pragma once

#include <cstdint>

namespace tre_clip {

inline int32_t Mid(int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) + b) >> 1); }

// Bisects from a (before the border) and b (beyond it) until the midpoint's
// coordinate, read by at(), lands on the border; mid() forms the midpoint.
// The interval keeps the border strictly inside, so the loop ends.
template <typename Point, typename At, typename MidPoint>
Point Bisect(Point a, Point b, int32_t border, At at, MidPoint mid)
{
    for (;;) {
        const Point m = mid(a, b);
        const int32_t c = at(m);
        if (c == border) {
            return m;
        }
        if (c < border) {
            a = m;
        } else {
            b = m;
        }
    }
}

// A Bresenham walk from (x0, y0) to (x1, y1) over major steps: a diagonal
// step while the error is not negative, else a straight one along the
// major axis.
struct Bresenham {
    int x, y, sx, sy, major, minor, error;
    bool xMajor;

    Bresenham(int x0, int y0, int x1, int y1)
    {
        const int dx = x1 - x0;
        const int dy = y1 - y0;
        const int adx = dx < 0 ? -dx : dx;
        const int ady = dy < 0 ? -dy : dy;
        x = x0;
        y = y0;
        sx = dx < 0 ? -1 : 1;
        sy = dy < 0 ? -1 : 1;
        xMajor = adx > ady;
        major = xMajor ? adx : ady;
        minor = xMajor ? ady : adx;
        error = 2 * minor - major;
    }

    void Step()
    {
        if (error >= 0) {
            x += sx;
            y += sy;
            error += 2 * (minor - major);
        } else {
            if (xMajor) {
                x += sx;
            } else {
                y += sy;
            }
            error += 2 * minor;
        }
    }
};

// Clips an edge to the range 0 .. limit - 1 of the coordinate at(): 0 when
// it lies wholly outside, else 1 with the points beyond the range replaced
// by cut points held in store (six points: the copies bisected at each
// border and the two cut points). attributes(low, high, border, cut) sets
// the cut point's attributes from the two ends it was cut between.
template <typename Point, typename At, typename MidPoint, typename Attributes>
int ClipToBorders(Point** first, Point** second, int* firstMoved, int32_t limit, Point* store, At at, MidPoint mid,
                  Attributes attributes)
{
    const bool firstLow = at(**first) <= at(**second);
    Point* low = firstLow ? *first : *second;
    Point* high = firstLow ? *second : *first;
    if (at(*low) >= limit || at(*high) < 0) {
        return 0;
    }
    bool lowMoved = false;
    bool highMoved = false;
    if (at(*low) < 0) {
        store[0] = *low;
        store[1] = *high;
        if (at(*high) == 0) {
            store[4] = store[1];
        } else {
            store[4] = Bisect(store[0], store[1], 0, at, mid);
            attributes(store[0], store[1], 0, &store[4]);
        }
        low = &store[4];
        lowMoved = true;
    }
    if (at(*high) >= limit) {
        store[2] = *low;
        store[3] = *high;
        store[5] = Bisect(store[2], store[3], limit - 1, at, mid);
        attributes(store[2], store[3], limit - 1, &store[5]);
        high = &store[5];
        highMoved = true;
    }
    *first = firstLow ? low : high;
    *second = firstLow ? high : low;
    if (firstMoved) {
        *firstMoved = firstLow ? lowMoved : highMoved;
    }
    return 1;
}

}  // namespace tre_clip
