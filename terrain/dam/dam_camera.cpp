// CDamCamera: construction, light and view direction, the frustum planes,
// and the box test of tiles and supertiles.
#include "terrain/dam/dam_camera.h"

#include "chart/ch2_math.h"
#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dataset_mgr.h"

#include <cmath>
#include <cstdlib>

// Starts as all zeros; the defaults come from DamCamera_DamCamera.
DamCamera gDamCamera = {};

namespace {

// The vector scaled to unit length in single precision when its length
// is neither 0 nor 1.
void normalise(float v[3])
{
    const double length = std::sqrt(static_cast<double>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    // A zero vector is left as it is, which avoids dividing by zero.
    if (length != 0.0 && length != 1.0) {
        const float inverse = 1.0f / static_cast<float>(length);
        for (int k = 0; k < 3; ++k) {
            v[k] *= inverse;
        }
    }
}

// The mask wraps any angle into the table, negative ones included: -1 becomes 511 and 555 becomes
// 43.
int32_t angleIndex(int32_t angle) { return angle & (DAM_ANGLE_STEPS - 1); }

// Products of table values (x 64) and unit vectors (x 64), shifted back to
// normals x 16.
int32_t plane(int64_t v) { return ch2_Clamp32(v >> 8); }

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

} // namespace

// Converts to fixed point with 64 as one, halves going away from zero.
int32_t DamCamera_Round64(float f)
{
    const float p = f * 64.0f;
    return p > 0 ? ch2_Trunc(static_cast<double>(p) + 1.0 - 0.5) : ch2_Trunc(static_cast<double>(p) - 0.5);
}

void DamCamera_DamCamera(DamCamera* camera)
{
    *camera = {};
    // The planes stay zero until DamCamera_SetViewDirection is called.
    camera->z = 2000;
    camera->dirY = 64;
    // Half angles are in steps of 512 to the turn: 43 is about 30.2 degrees and 21 about 14.8.
    camera->hHalfAngle = 43;
    camera->vHalfAngle = 21;
    camera->exaggeration = 64;
    camera->screenError = 24;
    camera->focalFactor = 4800;
    camera->lightConstant = 0.25f;
    camera->worldScale = 256;
    DamCamera_SetLightDir(camera, 1.0f, -1.0f, 1.0f);
}

void DamCamera_SetLightDir(DamCamera* camera, float x, float y, float z)
{
    float v[3] = {x, y, z};
    normalise(v);
    for (int k = 0; k < 3; ++k) {
        camera->light[k] = v[k];
    }
}

// Needs InitCosSinTables to have run, as zero tables would give zero planes. The planes use the
// half angles of the moment, so a change to those takes effect at the next call.
void DamCamera_SetViewDirection(DamCamera* camera, float x, float y, float z)
{
    float d[3] = {x, y, z};
    normalise(d);
    camera->dirX = DamCamera_Round64(d[0]);
    camera->dirY = DamCamera_Round64(d[1]);
    camera->dirZ = DamCamera_Round64(d[2]);
    // The right vector from the arguments as given.
    float r[3] = {y, -x, 0.0f};
    // Looking straight up or down leaves this vector zero, and the up vector with it, so the four
    // planes then keep only their part along the view direction.
    normalise(r);
    const int64_t rx = DamCamera_Round64(r[0]), ry = DamCamera_Round64(r[1]);
    const int64_t dx = camera->dirX, dy = camera->dirY, dz = camera->dirZ;
    // Up is right cross view. Each product carries 64 * 64, and the shift by 6 brings it back to
    // 64 as one.
    const int64_t ux = (ry * dz) >> 6, uy = (-(rx * dz)) >> 6, uz = (rx * dy - ry * dx) >> 6;
    const int64_t sh = sinTable[angleIndex(camera->hHalfAngle)], ch = cosTable[angleIndex(camera->hHalfAngle)];
    const int64_t sv = sinTable[angleIndex(camera->vHalfAngle)], cv = cosTable[angleIndex(camera->vHalfAngle)];
    int32_t(&p)[4][3] = camera->planes;
    // Left, right, top and bottom planes, with normals pointing out of the view. Looking along +y
    // with a half angle of 43, the left normal is x = (-55 * 64) >> 8 = -14 and y = (-32 * 64) >>
    // 8 = -8, so a point ahead gives a negative product.
    p[0][0] = plane(-sh * dx - ch * rx);
    p[0][1] = plane(-sh * dy - ch * ry);
    p[0][2] = plane(-sh * dz);
    p[1][0] = plane(ch * rx - sh * dx);
    p[1][1] = plane(ch * ry - sh * dy);
    p[1][2] = plane(-sh * dz);
    p[2][0] = plane(cv * ux - sv * dx);
    p[2][1] = plane(cv * uy - sv * dy);
    p[2][2] = plane(cv * uz - sv * dz);
    p[3][0] = plane(-sv * dx - cv * ux);
    p[3][1] = plane(-sv * dy - cv * uy);
    p[3][2] = plane(-sv * dz - cv * uz);
}

int DamCamera_BoxIsInViewFrustum(const DamCamera* camera, int32_t cx, int32_t cy, int32_t cz, int32_t hw,
                                 int32_t hh, int32_t hd, int32_t maxDistance)
{
    // hw is a divisor below, so a box without width has to be turned away first.
    if (hw == 0 || hh == 0) {
        return 0;
    }
    // In 64 bits, saturated: the heights of a card's tile can make hd^2 / hw
    // as large as 2^62.
    const int64_t depth = (int64_t{hd} * hd) / hw;
    const int64_t bound = INT64_C(1) << 40;
    // The limit of 2^40 keeps the products in the radius within 64 bits.
    const int64_t spread = depth > bound ? bound : depth < -bound ? -bound : depth;
    // Radius of a sphere around the box, x 16 like the normals: 91 / 4 = 22.75 is slightly more
    // than 16 * sqrt(2). For hw = 1000 and hd = 50 the depth is 2, giving (91 * 1256) >> 2 =
    // 28574.
    const int64_t radius = (91 * (int64_t{hw} + 128 * spread)) >> 2;
    const int64_t p[3] = {int64_t{cx} - camera->x, int64_t{cy} - camera->y, int64_t{cz} - camera->z};
    for (const int32_t* n : camera->planes) {
        // The box is rejected only when the whole sphere lies beyond one plane, so a box just
        // outside a corner of the view can still pass.
        if (n[0] * p[0] + n[1] * p[1] + n[2] * p[2] > radius) {
            return 0;
        }
    }
    // A limit of 0 or less turns this test off. Distance is the sum of the offsets along the axes,
    // so (3000, 4000, 0) counts as 7000.
    if (maxDistance > 0 && abs64(p[0]) + abs64(p[1]) + abs64(p[2]) - radius > maxDistance) {
        return 0;
    }
    return 1;
}

namespace {

// The half height is passed at a sixteenth of the scale of the centre height. With exaggeration 64
// and heights 100 to 500, the centre is (64 * 600) >> 4 = 2400 and the half height (64 * 400) >> 8
// = 100.
int boxOf(const DamCamera* camera, const TileInfoFix& f, int32_t maxDistance)
{
    const int64_t e = camera->exaggeration;
    return DamCamera_BoxIsInViewFrustum(
        camera, static_cast<int32_t>((int64_t{f.x0} + f.x1) >> 1), static_cast<int32_t>((int64_t{f.y0} + f.y1) >> 1),
        ch2_Clamp32((e * (int64_t{f.zmin} + f.zmax)) >> 4), ch2_Clamp32((int64_t{f.x1} - f.x0) >> 1),
        ch2_Clamp32((int64_t{f.y1} - f.y0) >> 1), ch2_Clamp32((e * (int64_t{f.zmax} - f.zmin)) >> 8), maxDistance);
}

// The box test on entry i of a table of fixed extents, built first when
// missing.
int tableBox(const DamCamera* camera, TileInfoFix* table, int32_t i, int32_t count,
             void (*build)(DatasetMgr*, int32_t), int32_t maxDistance)
{
    if (i < 0 || i >= count) {
        return 0;
    }
    if (table[i].initialised == 0) {
        build(&gDatasetMgr, i);
    }
    return boxOf(camera, table[i], maxDistance);
}

} // namespace

int DamCamera_TileIsInViewFrustum(const DamCamera* camera, int32_t tile, int32_t maxDistance)
{
    return tableBox(camera, gDatasetMgr.tileInfo, tile, gDatasetMgr.tileCount, DatasetMgr_InitTileInfoFix,
                    maxDistance);
}

int DamCamera_SuperTileIsInViewFrustum(const DamCamera* camera, int32_t supertile, int32_t maxDistance)
{
    return tableBox(camera, gDatasetMgr.supertileInfo, supertile, gDatasetMgr.supertileCount,
                    DatasetMgr_InitSupertileInfoFix, maxDistance);
}

// Writes the visible tile numbers and returns how many. It stops at capacity, so a full result may
// leave out further visible tiles.
int32_t DamCamera_GetTilesInViewFrustum(const DamCamera* camera, int32_t maxDistance, int32_t* tiles,
                                        int32_t capacity)
{
    const DatasetMgr* mgr = &gDatasetMgr;
    int32_t n = 0;
    if (mgr->supertileCount == 0) {
        for (int32_t t = 0; t < mgr->tileCount && n < capacity; ++t) {
            if (DamCamera_TileIsInViewFrustum(camera, t, maxDistance) != 0) {
                tiles[n++] = t;
            }
        }
        return n;
    }
    for (int32_t s = 0; s < mgr->supertileCount && n < capacity; ++s) {
        // Skips all tiles of a rejected supertile untested, so a supertile's extent has to enclose
        // its tiles.
        if (DamCamera_SuperTileIsInViewFrustum(camera, s, maxDistance) == 0) {
            continue;
        }
        int32_t first = 0, last = 0;
        DatasetMgr_GetSuperTileRange(mgr, s, &first, &last);
        // The end of the range is exclusive.
        for (int32_t t = first; t < last && n < capacity; ++t) {
            if (DamCamera_TileIsInViewFrustum(camera, t, maxDistance) != 0) {
                tiles[n++] = t;
            }
        }
    }
    return n;
}
