// CDamTile: the meshes of a tile for the terrain camera and its point
// queries.
#include "terrain/dam/dam_tile_mesh.h"

#include "chart/ch2_math.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/dam_refine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Significant bits of v (0 for 0).
int32_t bits(int64_t v)
{
    // A negative v skips the loop and also gives 0. For a power of two, bits - 1 is its exponent:
    // 256 has 9 bits, so overStep shifts by 8.
    int32_t n = 0;
    while (v > 0) {
        ++n;
        v >>= 1;
    }
    return n;
}

bool powerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// v over the grid step: a shift when the step is a power of two.
int64_t overStep(int64_t v, int32_t step)
{
    if (step <= 0) {
        return v;
    }
    return powerOfTwo(step) ? v >> (bits(step) - 1) : v / step;
}

// Fixed coordinates into tree coordinates.
int32_t toTree(int64_t v, int32_t step) { return ch2_Clamp32(step > 0 ? (v * 8) / step : v); }

void putFloat(int32_t* word, float f) { std::memcpy(word, &f, sizeof f); }

// a x b, saturated: a card's grid step and the world scale can take the
// products past 64 bits.
int64_t times(int64_t a, int64_t b)
{
    // Saturation stops at a quarter of the 64-bit range, so that callers can still add an origin
    // to a product, or two products to each other, without overflowing.
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? INT64_MIN / 4 : INT64_MAX / 4;
    }
    return r;
}

// fixed selects integer output over floats and also the frame of the camera; strip asks for an
// index list, which makes the DamIndexOutput mandatory.
struct Form {
    bool fixed;
    bool strip;
};

// The sub-square of a request: level, column, row, and whether it lies in
// the tile.
struct Square {
    int32_t level = 0;
    int32_t column = 0;
    int32_t row = 0;
};

bool squareOf(const DamTile* tile, const int32_t* rect, Square* sq)
{
    // The defaults of Square, level 0 at column 0 and row 0, already describe the whole tile.
    if (rect == nullptr) {
        return true;
    }
    if (DamTile_GetSubTileIndices(tile, rect[0], rect[1], rect[2], &sq->level, &sq->column, &sq->row) == 0) {
        return false;
    }
    // Level n cuts the tile into 2^n squares a side, so level 2 allows columns and rows 0 to 3.
    // GetSubTileIndices does not check this range itself, and a rectangle beside the tile is
    // caught here.
    const int32_t m = (1 << sq->level) - 1;
    return sq->column >= 0 && sq->row >= 0 && sq->column <= m && sq->row <= m;
}

// Steps 1 and 2: the camera in the tile's frame (also stored in the
// camera) and the error constant.
DamRefineRequest requestFor(const DamTile* tile, const Square& sq, bool fixed)
{
    DamCamera& cam = gDamCamera;
    const int64_t dx = int64_t{cam.x} - tile->x0, dy = int64_t{cam.y} - tile->y0;
    // worldScale is in 1/256, so 256 leaves the offset as it is. Only the float forms scale the
    // camera here. The results stay in the shared gDamCamera until the next refinement overwrites
    // them.
    cam.tileX = ch2_Clamp32(fixed ? dx : times(dx, cam.worldScale) >> 8);
    cam.tileY = ch2_Clamp32(fixed ? dy : times(dy, cam.worldScale) >> 8);
    cam.tileZ = cam.z;
    const int64_t k = int64_t{cam.focalFactor} * cam.exaggeration;
    DamRefineRequest r;
    r.depth = sq.level;
    r.x = sq.column;
    r.y = sq.row;
    r.camera[0] = cam.tileX;
    r.camera[1] = cam.tileY;
    r.camera[2] = cam.tileZ;
    r.screenError = cam.screenError;
    // The product is formed in 64 bits and clamped only after the division. A screen error of 0
    // leaves the product undivided.
    r.errorConstant = ch2_Clamp32(cam.screenError != 0 ? k / cam.screenError : k);
    return r;
}

// Step 8: texture coordinates from the tree coordinates.
void textureCoordinates(const DamTile* tile, const Square& sq, int32_t mode, bool fixed, const int32_t* v,
                        int32_t* tex, int32_t count)
{
    const int64_t side = tile->gridSize - 1;
    // Eight tree units make one grid cell, so this is the side of the sub-square in tree
    // coordinates: 256 cells at level 2 give 64 x 8 = 512.
    const int64_t cell = (sq.level < 31 ? side >> sq.level : 0) * 8;
    const int64_t ox = mode == 1 ? sq.column * cell : 0, oy = mode == 1 ? sq.row * cell : 0;
    if (fixed) {
        // The scale is a power of two that depends on levelCount. With 256 cells a side and
        // levelCount 16, k is 13 - 8 = 5, and the far edge at 2048 becomes 2048 x 32 = 65536,
        // which the lambda lowers to 65535. In mode 1 each level doubles the scale, as the
        // sub-square is half as wide.
        const int32_t k = (mode == 1 ? sq.level : 0) + 13 - tile->levelCount / 2;
        const auto coordinate = [k](int64_t d) {
            const int64_t u = k >= 0 ? d * (int64_t{1} << std::min(k, 30)) : d >> -k;
            return ch2_Clamp32(u > 65535 ? u - 1 : u);
        };
        for (int32_t i = 0; i < count; ++i) {
            tex[2 * i] = coordinate(v[3 * i] - ox);
            tex[2 * i + 1] = coordinate(v[3 * i + 1] - oy);
        }
        return;
    }
    const int64_t m = mode == 1 ? cell : side * 8;
    // A sub-square of no width gets coordinate 0 instead of a division by zero.
    const float inverse = m > 0 ? 1.0f / static_cast<float>(m) : 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        putFloat(&tex[2 * i], static_cast<float>(v[3 * i] - ox) * inverse);
        putFloat(&tex[2 * i + 1], static_cast<float>(v[3 * i + 1] - oy) * inverse);
    }
}

// Step 9: vertex positions from the tree coordinates.
void positions(const DamTile* tile, bool fixed, int32_t* v, int32_t count)
{
    const DamCamera& cam = gDamCamera;
    const int64_t s = cam.worldScale, g = tile->gridStep, e = cam.exaggeration;
    int64_t step = g, ox = tile->x0, oy = tile->y0;
    if (s != 256) {
        // The origin is counted in whole grid steps and multiplied by the rounded step, so that
        // neighbouring tiles still meet. With g 10 and s 300 the step is 3000 >> 8 = 11; a tile of
        // 10 cells from 0 ends at 110, and its neighbour at x0 100 starts at 10 x 11 = 110.
        // Scaling 100 directly would give 117 and open a gap.
        step = times(g, s) >> 8;
        ox = g != 0 ? times(tile->x0 / g, step) : times(ox, s) >> 8;
        oy = g != 0 ? times(tile->y0 / g, step) : times(oy, s) >> 8;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t* p = v + 3 * i;
        // All three inputs are read before any is overwritten, because the result replaces the
        // tree coordinates in place.
        const int64_t x = ox + (times(step, p[0]) >> 3), y = oy + (times(step, p[1]) >> 3);
        // Exaggeration is in eighths: 8 keeps the height, 16 doubles it.
        const int64_t h = (int64_t{p[2]} * e) >> 3;
        if (fixed) {
            p[0] = ch2_Clamp32(x);
            p[1] = ch2_Clamp32(h);
            p[2] = ch2_Clamp32(-y);
        } else {
            putFloat(&p[0], static_cast<float>(x) / 8.0f);
            putFloat(&p[1], static_cast<float>(y) / 8.0f);
            putFloat(&p[2], static_cast<float>(h) / 8.0f);
        }
    }
}

// Shared body of the four public forms. The trees write integer tree coordinates and heights into
// the caller's buffers, and the later passes turn these into the final values in place. Water
// depths and texture coordinates need the raw values, so positions must run last. The early return
// leaves the index count unwritten.
int32_t refineTile(DamTile* tile, const int32_t* rect, int32_t* vertices, int32_t* water, int32_t* tex, int32_t mode,
                   int32_t capacity, const DamIndexOutput* indices, Form form)
{
    Square sq;
    if (tile == nullptr || vertices == nullptr || capacity <= 0 || !squareOf(tile, rect, &sq) ||
        (form.strip && (indices == nullptr || indices->indices == nullptr))) {
        return 0;
    }
    const DamRefineRequest request = requestFor(tile, sq, form.fixed);
    // DamNode_sIdxCount runs on across both trees, so it is cleared once here and not inside the
    // loop.
    if (form.strip) {
        DamNode_ResetCounters();
    }
    tile->lastUsedStage = -1;
    const int32_t m = (1 << sq.level) - 1;
    int32_t count = 0;
    for (int t = 0; t < 2; ++t) {
        // The two trees are the halves of the tile on either side of the diagonal where column +
        // row equals m. At level 2, m is 3: square (0, 0) needs only tree 0, (3, 3) only tree 1,
        // and (1, 2) lies on the diagonal and needs both. The whole tile has m 0 and also takes
        // both.
        const bool wanted = t == 0 ? sq.column + sq.row <= m : sq.column + sq.row >= m;
        if (!wanted || count >= capacity) {
            continue;
        }
        int32_t* w = water != nullptr ? water + count : nullptr;
        if (form.strip) {
            // The second tree appends its indices behind those of the first and gets only the
            // capacity that is left.
            const int32_t used = DamNode_sIdxCount;
            count += DamTree_RefineTreeScreenIdx(tile->trees[t], &request, vertices + 3 * count, nullptr, w,
                                                 capacity - count, indices->indices + used, indices->capacity - used);
        } else {
            count += DamTree_RefineTreeScreen(tile->trees[t], &request, vertices + 3 * count, nullptr, w,
                                              capacity - count);
        }
    }
    if (water != nullptr) {
        for (int32_t i = 0; i < count; ++i) {
            // The refinement leaves the height of the water surface in water[i]. Subtracting the
            // ground gives the depth, with dry ground at 0: surface 50 over ground 34 is 16, or
            // 2.0 in the float form. Exaggeration does not enter into it.
            const int64_t depth = int64_t{water[i]} - vertices[3 * i + 2];
            if (form.fixed) {
                water[i] = depth > 0 ? ch2_Clamp32(depth) : 0;
            } else {
                putFloat(&water[i], depth > 0 ? static_cast<float>(depth) / 8.0f : 0.0f);
            }
        }
    }
    if (form.strip && indices->count != nullptr) {
        *indices->count = DamNode_sIdxCount;
    }
    if (tex != nullptr) {
        textureCoordinates(tile, sq, mode, form.fixed, vertices, tex, count);
    }
    positions(tile, form.fixed, vertices, count);
    return count;
}

// A rectangle of dataset doubles in fixed values (trunc8).
const int32_t* fixedRect(const double* rect, int32_t out[4])
{
    // Null passes through, as it stands for the whole tile. Otherwise the result points into the
    // caller's array, which must outlive the refinement.
    if (rect == nullptr) {
        return nullptr;
    }
    for (int k = 0; k < 4; ++k) {
        out[k] = Dam_Trunc8(rect[k]);
    }
    return out;
}

// The refinement fills float buffers with integers first; putFloat later replaces each word with
// the bits of a float of the same size.
int32_t* words(float* f) { return reinterpret_cast<int32_t*>(f); }

} // namespace

int DamTile_GetSubTileIndices(const DamTile* tile, int32_t x0, int32_t y0, int32_t x1, int32_t* level,
                              int32_t* column, int32_t* row)
{
    const int64_t a = overStep(int64_t{x0} - tile->x0, tile->gridStep);
    const int64_t e = overStep(int64_t{x1} - tile->x0, tile->gridStep);
    const int64_t b = overStep(int64_t{y0} - tile->y0, tile->gridStep);
    const int64_t w = e - a;
    // The margin of up to 8 cells lets a rectangle that is slightly small or shifted still find
    // its square. With grid size 257 (9 bits), a width of 60 cells gives d = 68 (7 bits) and level
    // 2, just as 64 cells would. A start at cell 60 then gives column (60 + 8) >> 6 = 1. The
    // height is taken to equal the width, so no y1 is needed.
    const int64_t m = std::min<int64_t>(w >> 2, 8);
    const int64_t d = w + m;
    // An empty rectangle would shift by -1, one wider than the tile give a
    // negative level.
    const int32_t q = bits(tile->gridSize) - bits(d);
    if (d <= 0 || q < 0) {
        return 0;
    }
    *level = q;
    *column = ch2_Clamp32((a + m) >> (bits(d) - 1));
    *row = ch2_Clamp32((b + m) >> (bits(d) - 1));
    return 1;
}

int DamTile_GetMeshValue(DamTile* tile, int32_t x, int32_t y, int32_t frame, int32_t* height, int32_t* waterDepth,
                         int32_t /*level*/)
{
    int32_t tx = x, ty = y;
    if (frame == 1) {
        // With a grid step of 240, a point 600 from the origin becomes 4800 / 240 = 20, which is
        // two and a half cells.
        tx = toTree(int64_t{x} - tile->x0, tile->gridStep);
        ty = toTree(int64_t{y} - tile->y0, tile->gridStep);
    } else if (frame == 2) {
        tx = toTree(x, tile->gridStep);
        ty = toTree(y, tile->gridStep);
    } else if (frame != 3) {
        return 0;
    }
    const int found = DamTree_GetMeshValue(tile->trees[0], tx, ty, height, waterDepth, nullptr);
    // Tree 1 is asked only when tree 0 does not hold the point, so tree 0 wins wherever both would
    // answer.
    return found != 0 ? found : DamTree_GetMeshValue(tile->trees[1], tx, ty, height, waterDepth, nullptr);
}

int DamTile_GetFace2D(DamTile* tile, int32_t x, int32_t y, float* face)
{
    // Three values for each corner, of which only the first two, x and y, are used. When both
    // lookups miss, face is left untouched.
    int32_t t[9];
    int found = DamTree_GetMeshValue(tile->trees[0], x, y, nullptr, nullptr, t);
    if (found == 0) {
        found = DamTree_GetMeshValue(tile->trees[1], x, y, nullptr, nullptr, t);
    }
    if (found == 0) {
        return 0;
    }
    float cx[3], cy[3];
    for (int k = 0; k < 3; ++k) {
        cx[k] = static_cast<float>(t[3 * k]) / 8.0f;
        cy[k] = static_cast<float>(t[3 * k + 1]) / 8.0f;
        face[2 * k] = cx[k];
        face[2 * k + 1] = cy[k];
    }
    for (int k = 0; k < 3; ++k) {
        // The modulo closes the loop: for k = 2 the edge runs from corner 2 back to corner 0.
        face[6 + 2 * k] = cx[(k + 1) % 3] - cx[k];
        face[7 + 2 * k] = cy[(k + 1) % 3] - cy[k];
    }
    face[12] = std::min({cx[0], cx[1], cx[2]});
    face[13] = std::min({cy[0], cy[1], cy[2]});
    face[14] = std::max({cx[0], cx[1], cx[2]});
    face[15] = std::max({cy[0], cy[1], cy[2]});
    return found;
}

int32_t DamTile_RefineTileStrip(DamTile* tile, const double* rect, float* vertices, float* water, float* texCoords,
                                int32_t mode, int32_t capacity, const DamIndexOutput* indices)
{
    int32_t r[4];
    return refineTile(tile, fixedRect(rect, r), words(vertices), words(water), words(texCoords), mode, capacity,
                      indices, {false, true});
}

int32_t DamTile_RefineTileMesh(DamTile* tile, const double* rect, float* vertices, float* water, float* texCoords,
                               int32_t mode, int32_t capacity)
{
    int32_t r[4];
    return refineTile(tile, fixedRect(rect, r), words(vertices), words(water), words(texCoords), mode, capacity,
                      nullptr, {false, false});
}

int32_t DamTile_RefineTileStrip_Fix(DamTile* tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                                    int32_t* texCoords, int32_t mode, int32_t capacity, const DamIndexOutput* indices)
{
    return refineTile(tile, rect, vertices, water, texCoords, mode, capacity, indices, {true, true});
}

int32_t DamTile_RefineTileMesh_Fix(DamTile* tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                                   int32_t* texCoords, int32_t mode, int32_t capacity)
{
    return refineTile(tile, rect, vertices, water, texCoords, mode, capacity, nullptr, {true, false});
}
