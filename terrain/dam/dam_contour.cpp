/*
 * Draws contour lines by turning each tile under the rectangle into a mesh, painting its height
 * bands into a working grid, spreading that grid over the band image and tracing the lines from
 * the result. The grid's cells are a power of two away from the grid step, so vertices move onto
 * it by shifts. The profile code walks its points in order: the tile under the current point takes
 * as many as it can and returns the index to go on from. Both load absent tiles and give those
 * back before returning.
 */
#include "terrain/dam/dam_contour.h"

#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/dam_texture.h"
#include "terrain/dam/dam_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool isPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

// For a power of two the result less one is its exponent: 8 gives 4, hence a shift by 3. The value
// must not be negative, since an arithmetic right shift stays at -1 and the loop would not end.
int32_t bitLength(int64_t v)
{
    int32_t n = 0;
    while (v != 0) {
        ++n;
        v >>= 1;
    }
    return n;
}

// Divides by the fixed grid step: a shift when it is a power of two.
int32_t toCells(int64_t value, int32_t step)
{
    if (step <= 0) {
        return ch2_Clamp32(value);
    }
    // The shift rounds down and the division towards zero; they agree here because clipped
    // coordinates do not lie below the tile's origin.
    return ch2_Clamp32(isPowerOfTwo(step) ? value >> (bitLength(step) - 1) : value / step);
}

int32_t roundHalfUp(float v) { return ch2_Trunc(static_cast<double>(v) + 1.0 - 0.5); }

// Shifts left by d, or right when negative.
int32_t scaled(int32_t v, int32_t d, bool down) { return down ? v >> d : static_cast<int32_t>(static_cast<uint32_t>(v) << d); }

// The count may include tiles not reached after a failed load; their flags are still false.
bool releaseLoaded(DatasetMgr* mgr, const int32_t* tiles, const bool* ours, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ours[i]) {
            DatasetMgr_ReleaseTile(mgr, tiles[i]);
        }
    }
    return true;
}

} // namespace

int32_t DamTile_GetTileMesh_Fix(DamTile* tile, const int32_t* rect, int32_t errorLimit, int32_t* mesh,
                                int32_t capacity)
{
    const int32_t x0 = std::max(rect[0], tile->x0), y0 = std::max(rect[1], tile->y0);
    const int32_t x1 = std::min(rect[2], tile->x1), y1 = std::min(rect[3], tile->y1);
    if (int64_t{x1} - x0 < 1 || int64_t{y1} - y0 < 1 || capacity <= 0) {
        return 0;
    }
    // With a step of 80, a clipped edge 800 from the origin becomes cell 10.
    const int32_t bounds[4] = {toCells(int64_t{x0} - tile->x0, tile->gridStep),
                               toCells(int64_t{y0} - tile->y0, tile->gridStep),
                               toCells(int64_t{x1} - tile->x0, tile->gridStep),
                               toCells(int64_t{y1} - tile->y0, tile->gridStep)};
    int32_t n = DamTree_GetTreeMesh(tile->trees[0], bounds, errorLimit, mesh, capacity);
    // The second tree appends behind the first one's vertices, three integers each, and gets the
    // capacity that is left.
    n += DamTree_GetTreeMesh(tile->trees[1], bounds, errorLimit, mesh + 3 * static_cast<size_t>(n), capacity - n);
    return n;
}

int32_t DatasetMgr_GetContourLines(DatasetMgr* mgr, const DamRect* rect, DamImage* lines, int32_t levels,
                                   const float* intervals, const uint16_t* colours, int32_t* mesh,
                                   int32_t meshCapacity, DamImage* bands)
{
    const int32_t W = lines->width, H = lines->height;
    // Comes before the early returns, so that they leave a filled image too. The working grid
    // later lies in this memory and starts from the same fill.
    std::memset(bands->pixels, 0x80, static_cast<size_t>(bands->width) * bands->height * 2);
    if (mgr->tileCount < 1) {
        return 0;
    }
    const double g = mgr->tiles[0].gridStep;
    const double dx = rect->xMax - rect->xMin, dy = rect->yMax - rect->yMin;
    // The image height may miss the rectangle's shape by one pixel: 1000 x 500 at width 200 wants
    // 100 rows and passes with 101 but not with 102. The negated tests also turn NaN away.
    if (!(dx >= std::fabs(dx * H - dy * W)) || !(g > 0.0) || !std::isfinite(g)) {
        return DAM_CONTOUR_MISMATCH;
    }
    int32_t tiles[DAM_CONTOUR_TILES];
    const int32_t count = DatasetMgr_GetTilesInRect(mgr, rect, 1, tiles, DAM_CONTOUR_TILES);
    if (count <= 0) {
        return 0;
    }
    const int32_t x0 = Dam_Trunc8(rect->xMin), y0 = Dam_Trunc8(rect->yMin);
    const int32_t x1 = Dam_Trunc8(rect->xMax), y1 = Dam_Trunc8(rect->yMax);
    const int64_t spanX = int64_t{x1} - x0, spanY = int64_t{y1} - y0;

    // The first level: the pixel size against the grid step.
    const int32_t p = roundHalfUp(static_cast<float>(spanX) / static_cast<float>(W));
    // Pixel size in grid steps: 80000 eighths over 500 pixels give p = 160, which is 20 units, and
    // with a step of 10 q is 2.
    const float q = static_cast<float>(p) * 0.125f / static_cast<float>(g);
    int32_t d = 0;
    if (q > 1.0f) {
        const int64_t c = static_cast<int64_t>(std::ceil(q));
        // Rounds up to a power of two: c = 3 and c = 4 both give d = 2, four steps a cell.
        d = isPowerOfTwo(c) ? bitLength(c) - 1 : bitLength(c);
    } else if (q < 1.0f) {
        // Rounds down: q = 0.3 gives 3, so d = 1 and cells of half a step. A q of 0 or next to it
        // gives 31, refused below.
        d = q > 0.0f && 1.0f / q < 1073741824.0f ? bitLength(static_cast<int64_t>(1.0f / q)) - 1 : 31;
    }
    if (d > 30) {
        return DAM_CONTOUR_MISMATCH;
    }
    const auto cellsOf = [&](int64_t span) {
        const int64_t c = ch2_Clamp32(static_cast<int64_t>(static_cast<double>(span) / g)) >> 3;
        return q >= 1.0f ? c >> d : c << d;
    };
    int64_t columns = cellsOf(spanX), rows = cellsOf(spanY);
    if (columns > W) {
        columns /= 2;
    } else if (columns < W / 2) {
        columns *= 2;
    }
    if (rows > H) {
        rows /= 2;
    } else if (rows < H / 2) {
        rows *= 2;
    }
    const int64_t bandSamples = int64_t{bands->width} * bands->height;
    // A side of n cells has n + 1 samples, and all of them must fit into the band image's own
    // memory.
    const int64_t gridSamples = (columns + 1) * (rows + 1);
    if (columns < 1 || rows < 1 || gridSamples > bandSamples) {
        return DAM_CONTOUR_MISMATCH;
    }

    // The working grid's cell against the grid step: a power of two apart.
    const int32_t cs = roundHalfUp(static_cast<float>(spanX) / static_cast<float>(columns));
    const float cm = static_cast<float>(cs) * 0.125f;
    const float q2 = cm / static_cast<float>(g);
    int32_t d2 = 0;
    if (q2 != 1.0f) {
        const float ratio = q2 > 1.0f ? q2 : (q2 > 0.0f ? 1.0f / q2 : 0.0f);
        // Rounded sizes make the ratio slightly inexact: 2.02 passes as 2, while 3 is no power of
        // two and is refused.
        const int64_t r = ratio >= 0.5f && ratio < 1073741824.0f ? static_cast<int64_t>(ratio + 0.5f) : 0;
        if (r < 1) {
            return DAM_CONTOUR_MISMATCH;
        }
        d2 = bitLength(r) - 1;
        if (r != (int64_t{1} << d2)) {
            return DAM_CONTOUR_MISMATCH;
        }
    }
    const bool down = q2 > 1.0f;

    // The grid takes the end of the band image, so that the spreading below, which runs forwards,
    // starts writing in front of what it reads. With 501 x 251 bands and a 251 x 126 grid it
    // begins at sample 94125.
    DamImage grid{0, static_cast<int32_t>(columns + 1), static_cast<int32_t>(rows + 1),
                  bands->pixels + 2 * (bandSamples - gridSamples), 2};
    const int32_t meshRect[4] = {ch2_Clamp32(int64_t{x0} - 8), ch2_Clamp32(int64_t{y0} - 8),
                                 ch2_Clamp32(int64_t{x1} + 8), ch2_Clamp32(int64_t{y1} + 8)};
    bool ours[DAM_CONTOUR_TILES] = {};
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = tiles[i];
        if (mgr->tileObjects[index] == nullptr) {
            if (DatasetMgr_LoadTile(mgr, index) != 1) {
                result = DAM_FILE_NOT_FOUND;
                break;
            }
            ours[i] = true;
        }
        DamTile* tile = mgr->tileObjects[index];
        const int32_t n = DamTile_GetTileMesh_Fix(tile, meshRect, 0, mesh, meshCapacity);
        // The rectangle's offset from the tile in working cells: 1600 eighths with cells of 20
        // units give 80, then 10. It is negative for a tile that starts inside the rectangle.
        const int32_t ox = ch2_Trunc(static_cast<float>(int64_t{x0} - tile->x0) / cm) >> 3;
        const int32_t oy = ch2_Trunc(static_cast<float>(int64_t{y0} - tile->y0) / cm) >> 3;
        for (int32_t v = 0; v < n; ++v) {
            int32_t* vertex = mesh + 3 * static_cast<size_t>(v);
            vertex[0] = scaled(vertex[0], d2, down) - ox;
            // Flips y, so that the rectangle's lower edge falls on the last grid row.
            vertex[1] = static_cast<int32_t>(rows) - (scaled(vertex[1], d2, down) - oy);
        }
        DamTexture_DrawContourBandsRect(&grid, mesh, n, intervals[0]);
    }
    if (result == 0) {
        // Spread a smaller grid over the band image, nearest sample.
        if (gridSamples < bandSamples) {
            // Steps with 18 fraction bits, truncated so that the index stays inside the grid: 257
            // samples over 513 pixels end at 256.
            const int64_t sx = ((columns + 1) << 18) / bands->width;
            const int64_t sy = ((rows + 1) << 18) / bands->height;
            uint8_t* out = bands->pixels;
            for (int32_t j = 0; j < bands->height; ++j) {
                const int64_t gy = (j * sy) >> 18;
                for (int32_t i = 0; i < bands->width; ++i) {
                    const int64_t gx = (i * sx) >> 18;
                    // Source and target share one buffer and can be the same sample near the end,
                    // hence memmove.
                    std::memmove(out, grid.pixels + 2 * (gy * (columns + 1) + gx), 2);
                    out += 2;
                }
            }
        }
        DamTexture_DrawContourLines(bands, lines, levels, intervals, colours);
    }
    releaseLoaded(mgr, tiles, ours, count);
    return result;
}

int32_t DamTile_GetZProfile(DamTile* tile, const double* xs, const double* ys, int32_t count, int32_t* codes,
                            int32_t position)
{
    const int64_t step = tile->gridStep > 0 ? tile->gridStep : 8;
    // Kept from point to point, so the tree that held the last point is asked first for the next.
    int32_t tree = 0;
    while (position < count) {
        // Eighths of a grid cell from the tile's origin: 160 at a step of 80 gives 16, two cells.
        const int64_t x = (int64_t{Dam_Round8(xs[position])} - tile->x0) * 8 / step;
        const int64_t y = (int64_t{Dam_Round8(ys[position])} - tile->y0) * 8 / step;
        const int32_t tx = ch2_Clamp32(x), ty = ch2_Clamp32(y);
        int32_t height = 0;
        if (DamTree_GetMeshValue(tile->trees[tree], tx, ty, &height, nullptr, nullptr) == 0) {
            tree ^= 1;
            if (DamTree_GetMeshValue(tile->trees[tree], tx, ty, &height, nullptr, nullptr) == 0) {
                // Neither tree holds the point; its code stays untouched and the caller moves on
                // from this index.
                break;
            }
        }
        codes[position++] = height;
    }
    return position;
}

void DatasetMgr_GetZProfile(DatasetMgr* mgr, const double* xs, const double* ys, int32_t count, int32_t* codes)
{
    std::fill(codes, codes + std::max(count, 0), DAM_NO_HEIGHT);
    int32_t temporary[DAM_PROFILE_TILES];
    int32_t held = 0;
    int32_t i = 0;
    while (i < count) {
        const double pos[2] = {xs[i], ys[i]};
        const int32_t index = DatasetMgr_FindTileByPos(mgr, pos);
        if (index < 0) {
            ++i;
            continue;
        }
        if (mgr->tileObjects[index] == nullptr) {
            // The tiles held form a queue: the oldest goes first, and is loaded again should the
            // line return to it.
            if (held == DAM_PROFILE_TILES) {
                DatasetMgr_ReleaseTile(mgr, temporary[0]);
                std::memmove(temporary, temporary + 1, sizeof temporary[0] * (DAM_PROFILE_TILES - 1));
                --held;
            }
            if (DatasetMgr_LoadTile(mgr, index) != 1) {
                // The remaining points keep DAM_NO_HEIGHT, and the tiles held are still released
                // below.
                break;
            }
            temporary[held++] = index;
        }
        const int32_t next = DamTile_GetZProfile(mgr->tileObjects[index], xs, ys, count, codes, i);
        // A point its tile holds no height for keeps "no data".
        i = next > i ? next : i + 1;
    }
    for (int32_t k = 0; k < held; ++k) {
        DatasetMgr_ReleaseTile(mgr, temporary[k]);
    }
}
