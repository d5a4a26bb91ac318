// Rectangle geometry of the screen tessellation: containment, crossing,
// overlap, intersection, merging and the parts left around a cut.
#include "ui/wgl_screen.h"

#include <algorithm>

namespace {

// Tests, intersects, merges and cuts rectangles given by a low corner and a size in pixels,
// without keeping state. The helpers here give the last column and row still inside, so the
// comparisons include both borders. wgl_RectsInters tests for overlap before it computes the
// common part.
int32_t lastColumn(const WglRect* r) { return r->x + r->width - 1; }
int32_t lastRow(const WglRect* r) { return r->y + r->height - 1; }

} // namespace

// Columns 10 to 14 belong to x 10, width 5; a width of 0 holds no point.
int32_t wgl_RectContainPoint(const WglRect* r, GrPoint p)
{
    return p.x >= r->x && p.x <= lastColumn(r) && p.y >= r->y && p.y <= lastRow(r);
}

int32_t wgl_RectContainLine(const WglRect* r, GrPoint a, GrPoint b)
{
    return wgl_RectContainPoint(r, a) && wgl_RectContainPoint(r, b);
}

int32_t wgl_RectIntersectLine(const WglRect* r, GrPoint a, GrPoint b)
{
    // Counts the ends inside: one means the border is crossed, two mean the line is contained,
    // which is not a crossing.
    const int32_t inside = wgl_RectContainPoint(r, a) + wgl_RectContainPoint(r, b);
    if (inside == 1) {
        return 1;
    }
    if (inside == 2) {
        return 0;
    }
    if (a.y == b.y) {
        const bool bothLeft = a.x < r->x && b.x < r->x;
        const bool bothRight = a.x > lastColumn(r) && b.x > lastColumn(r);
        return a.y >= r->y && a.y <= lastRow(r) && !bothLeft && !bothRight;
    }
    if (a.x == b.x) {
        const bool bothBelow = a.y < r->y && b.y < r->y;
        const bool bothAbove = a.y > lastRow(r) && b.y > lastRow(r);
        return a.x >= r->x && a.x <= lastColumn(r) && !bothBelow && !bothAbove;
    }
    return 0;
}

int32_t wgl_RectsOverlap(const WglRect* a, const WglRect* b)
{
    const GrPoint lowLeft = {b->x, b->y}, highLeft = {b->x, lastRow(b)};
    const GrPoint highRight = {lastColumn(b), lastRow(b)}, lowRight = {lastColumn(b), b->y};
    const GrPoint edges[4][2] = {{lowLeft, highLeft}, {highLeft, highRight}, {highRight, lowRight}, {lowRight, lowLeft}};
    for (const auto& edge : edges) {
        if (wgl_RectIntersectLine(a, edge[0], edge[1]) || wgl_RectContainLine(a, edge[0], edge[1])) {
            return 1;
        }
    }
    // With no edge of b in a, the overlap left to find is a wholly inside b.
    return wgl_RectContainLine(b, {a->x, a->y}, {a->x, lastRow(a)});
}

void wgl_GetRectsInters(const WglRect* a, const WglRect* b, WglRect* out)
{
    // Needs overlapping input: columns 0 to 9 and 6 to 15 give x 6, width 9 - 6 + 1 = 4.
    const int32_t x = std::max(a->x, b->x), y = std::max(a->y, b->y);
    *out = {x, y, std::min(lastColumn(a), lastColumn(b)) - x + 1, std::min(lastRow(a), lastRow(b)) - y + 1};
}

int32_t wgl_RectsInters(const WglRect* a, const WglRect* b, WglRect* out)
{
    if (!wgl_RectsOverlap(a, b)) {
        return 0;
    }
    wgl_GetRectsInters(a, b, out);
    return 1;
}

int32_t wgl_RectsMerge(const WglRect* a, const WglRect* b, WglRect* out)
{
    if (a->x == b->x && a->width == b->width) {
        // Merges only if the union is a rectangle: y 0 height 4 and y 4 height 3 give height 7.
        if (a->y == b->y + b->height || b->y == a->y + a->height) {
            *out = {a->x, std::min(a->y, b->y), a->width, a->height + b->height};
            return 1;
        }
    }
    if (a->y == b->y && a->height == b->height) {
        if (a->x == b->x + b->width || b->x == a->x + a->width) {
            *out = {std::min(a->x, b->x), a->y, a->width + b->width, a->height};
            return 1;
        }
    }
    return 0;
}

int32_t wgl_IntersectSegment(GrPoint a0, GrPoint a1, GrPoint b0, GrPoint b1, GrPoint* out)
{
    // One vertical (equal x) and one horizontal (equal y), either way round.
    if (a0.x != a1.x) {
        // After this a is the vertical one if there is one; other pairings fail the next test.
        std::swap(a0, b0);
        std::swap(a1, b1);
    }
    if (a0.x != a1.x || b0.y != b1.y) {
        return 0;
    }
    const GrPoint cross = {a0.x, b0.y};
    const bool onVertical = cross.y >= std::min(a0.y, a1.y) && cross.y <= std::max(a0.y, a1.y);
    const bool onHorizontal = cross.x >= std::min(b0.x, b1.x) && cross.x <= std::max(b0.x, b1.x);
    if (!onVertical || !onHorizontal) {
        return 0;
    }
    *out = cross;
    return 1;
}

int32_t wgl_RectRemaining(const WglRect* e, const WglRect* i, WglRect out[4])
{
    int32_t n = 0;
    // i must lie within e. For e 10 by 10 at (0, 0) and i 4 by 5 at (2, 3) the parts are {0, 8,
    // 10, 2}, {0, 3, 2, 5}, {6, 3, 4, 5} and {0, 0, 10, 3}, without overlap.
    const WglRect parts[4] = {
        {e->x, lastRow(i) + 1, e->width, lastRow(e) - lastRow(i)},
        {e->x, i->y, i->x - e->x, i->height},
        {lastColumn(i) + 1, i->y, lastColumn(e) - lastColumn(i), i->height},
        {e->x, e->y, e->width, i->y - e->y},
    };
    for (const WglRect& part : parts) {
        if (part.width > 0 && part.height > 0) {
            out[n++] = part;
        }
    }
    return n;
}
