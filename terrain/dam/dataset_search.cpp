// CDatasetMgr: tiles by position and by rectangle. A supertile's tile
// range is taken only where it lies among the dataset's tiles.
#include "terrain/dam/dataset_mgr.h"

#include "chart/ch2_math.h"

#include <algorithm>

namespace {

// Finds tiles by scanning the tile records in index order, for the first tile that contains a
// point or for the tiles that overlap a rectangle. When the dataset has supertiles, their
// rectangles act as a first filter and rangeOf turns each one that passes into a range of tile
// indices; without supertiles the whole table is scanned. Tile records are compared in dataset
// coordinates, so world positions are shifted by the header's origin.
bool contains(double xMin, double yMin, double xMax, double yMax, double x, double y)
{
    // Edges are inclusive, so a point on the border of two tiles lies in both and the one scanned
    // first is returned.
    return xMin <= x && x <= xMax && yMin <= y && y <= yMax;
}

bool tileContains(const DdsTileRecord& r, double x, double y) { return contains(r.xMin, r.yMin, r.xMax, r.yMax, x, y); }

// Touching edges do not overlap.
bool overlaps(double xMin, double yMin, double xMax, double yMax, const DamRect& r)
{
    // For spans 0..10 and 10..20 the larger minimum is 10 and the smaller maximum is 10, so the
    // strict test fails. A rectangle of zero width or height therefore overlaps nothing.
    return std::max(xMin, r.xMin) < std::min(xMax, r.xMax) && std::max(yMin, r.yMin) < std::min(yMax, r.yMax);
}

// The supertile's tiles [first, last) among the dataset's.
void rangeOf(const DatasetMgr* mgr, const DdsSupertileRecord& s, int32_t* first, int32_t* last)
{
    // The sum is taken in 64 bits so that a large base cannot overflow before the clamp. With base
    // 90, addend 5, count 20 and 100 tiles the range is [95, 100).
    const int64_t start = int64_t{s.base} + s.addend;
    *first = static_cast<int32_t>(std::clamp<int64_t>(start, 0, mgr->tileCount));
    *last = static_cast<int32_t>(std::clamp<int64_t>(start + s.count, 0, mgr->tileCount));
}

} // namespace

int32_t DatasetMgr_FindTileByPos(DatasetMgr* mgr, const double pos[2])
{
    const DamRect& world = mgr->header.world;
    // The world rectangle is in world coordinates, so the origin is added for this check only; the
    // tile tests below use pos unchanged.
    const double wx = pos[0] + mgr->header.originX, wy = pos[1] + mgr->header.originY;
    if (wx < world.xMin || wx > world.xMax || wy < world.yMin || wy > world.yMax) {
        return -1;
    }
    const double x = pos[0], y = pos[1];
    if (mgr->supertileCount == 0) {
        for (int32_t i = 0; i < mgr->tileCount; ++i) {
            if (tileContains(mgr->tiles[i], x, y)) {
                return i;
            }
        }
        return -1;
    }
    for (int32_t s = 0; s < mgr->supertileCount; ++s) {
        const DdsSupertileRecord& st = mgr->supertiles[s];
        if (st.count == 0 || !contains(st.rect.xMin, st.rect.yMin, st.rect.xMax, st.rect.yMax, x, y)) {
            continue;
        }
        int32_t first, last;
        rangeOf(mgr, st, &first, &last);
        // A supertile whose rectangle holds the point may have no tile there, so the search then
        // goes on to the next supertile.
        for (int32_t i = first; i < last; ++i) {
            if (tileContains(mgr->tiles[i], x, y)) {
                return i;
            }
        }
    }
    return -1;
}

int32_t DatasetMgr_GetTilesInRect(DatasetMgr* mgr, const DamRect* rect, int32_t mode, int32_t* out, int32_t max)
{
    if (mode != 0 && mode != 1) {
        return -1;
    }
    // A copy is shifted, which leaves the caller's rectangle unchanged.
    DamRect r = *rect;
    if (mode == 0) {
        const double ox = -ch2_Single(mgr->header.originX);
        const double oy = -ch2_Single(mgr->header.originY);
        r.xMin += ox;
        r.xMax += ox;
        r.yMin += oy;
        r.yMax += oy;
    }
    int32_t n = 0;
    // Writes without checking the room left, so each loop must test n < max before calling it.
    const auto test = [&](int32_t i) {
        const DdsTileRecord& t = mgr->tiles[i];
        if (overlaps(t.xMin, t.yMin, t.xMax, t.yMax, r)) {
            out[n++] = i;
        }
    };
    if (mgr->supertileCount == 0) {
        for (int32_t i = 0; i < mgr->tileCount && n < max; ++i) {
            test(i);
        }
        return n;
    }
    for (int32_t s = 0; s < mgr->supertileCount && n < max; ++s) {
        const DdsSupertileRecord& st = mgr->supertiles[s];
        if (st.count == 0 || !overlaps(st.rect.xMin, st.rect.yMin, st.rect.xMax, st.rect.yMax, r)) {
            continue;
        }
        int32_t first, last;
        rangeOf(mgr, st, &first, &last);
        for (int32_t i = first; i < last && n < max; ++i) {
            test(i);
        }
    }
    return n;
}
