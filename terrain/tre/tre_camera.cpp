// The camera: rotation, world-to-camera transform and perspective projection.
#include "terrain/tre/tre_lib.h"

#include <cmath>

// Holds the single camera and turns world points into screen pixels. Setters keep a rotation
// matrix, a position and a projection distance up to date; Tre_WorldToCameraArray then fills
// gVertexBuffer with camera-space points, and Tre_ProjectOnScreen replaces their x and y with
// pixel positions in place. Near-plane clipping has to run between those two steps. Division by
// depth goes through the gLog2 and gInv16 tables, so Float16_Init must run before any projection.
TreCameraRecord gTreCamera = {};

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t Negate(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

uint32_t Magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Distance in pixels at which half the frame height spans half the field of view: for 480 rows and
// 60 degrees, 240 / 0.577 gives 415.
int32_t ComputeDist(float tangent)
{
    const float half = static_cast<float>(gFrameBuffer.height >> 1);
    const float dist = half / tangent;
    // A field of view of 180 degrees or more has no finite distance.
    if (!(dist >= 0.0f) || dist >= 2147483648.0f) {
        // Also reached when a zero tangent makes the quotient infinite, and for NaN, which fails
        // the >= test.
        return 0;
    }
    return static_cast<int32_t>(dist);
}

// One coordinate's screen offset: |p| / depth through the reciprocal table.
uint32_t ProjectedOffset(uint32_t p, int ds, const TreInv16& r)
{
    int ns = 0;
    if (p > 65535) {
        // Shifts p down to 16 bits so that its product with the 16-bit mantissa fits in 32 bits.
        // For p = 200000 the upper half is 3, two bits long, so p becomes 50000 and ns is 2.
        ns = gLog2[p >> 16];
        p >>= ns;
    }
    // The true quotient is p x m x 2^(ns + r.e - ds), hence the right shift by the negated
    // exponent.
    return Tre_ShiftRight(p * static_cast<uint32_t>(r.m), ds - ns - r.e);
}

}  // namespace

void Tre_ComputeScreeDist()
{
    const double a = static_cast<double>(gTreCamera.fov * 0.5f) * kPi / 180.0;
    gTreCamera.dist = ComputeDist(static_cast<float>(std::tan(a)));
}

void Tre_InitCamera()
{
    gTreCamera.fov = 60.0f;
    gTreCamera.dist = ComputeDist(static_cast<float>(std::tan(kPi / 6.0)));
    gTreCamera.near = -8;
    gTreCamera.x = 0;
    gTreCamera.y = 0;
    gTreCamera.z = 2000;
    Tre_SetCameraRotation(0, 0);
}

void Tre_SetFOV(float degrees)
{
    gTreCamera.fov = degrees;
    Tre_ComputeScreeDist();
}

float Tre_GetFOV() { return gTreCamera.fov; }

// The plane is stored as a camera-space z, which is negative in front of the camera: 8 is kept as
// -8.
void Tre_SetCameraNearPlane(int n) { gTreCamera.near = Negate(n); }
int Tre_GetCameraNearPlane() { return Negate(gTreCamera.near); }

void Tre_SetCameraPosition(const TreVertex* position)
{
    gTreCamera.x = position->x;
    gTreCamera.y = position->y;
    gTreCamera.z = position->z;
}

void Tre_GetCameraPosition(TreVertex* out) { *out = {gTreCamera.x, gTreCamera.y, gTreCamera.z}; }

void Tre_SetCameraRotation(int pitch, int heading)
{
    gTreCamera.pitch = pitch & TRE_ANGLE_MASK;
    gTreCamera.heading = heading & TRE_ANGLE_MASK;
    const int32_t ca = Tre_Cos(pitch);
    const int32_t sa = Tre_Sin(pitch);
    const int32_t cb = Tre_Cos(heading);
    const int32_t sb = Tre_Sin(heading);
    int32_t* m = gTreCamera.m;
    m[0] = cb;
    m[1] = 0;
    m[2] = sb;
    // The shift by 9 brings a product of two factors scaled by 512 back to that scale: 512 x 512
    // >> 9 is 512.
    m[3] = -((sa * sb) >> 9);
    m[4] = ca;
    m[5] = (sa * cb) >> 9;
    m[6] = -((ca * sb) >> 9);
    m[7] = -sa;
    m[8] = (ca * cb) >> 9;
}

void Tre_GetCameraRotation(int* pitch, int* heading)
{
    *pitch = gTreCamera.pitch;
    *heading = gTreCamera.heading;
}

void Tre_GetCameraRotMatrix(int out[9])
{
    for (int i = 0; i < 9; ++i) {
        out[i] = gTreCamera.m[i];
    }
}

void Tre_CameraPointAt(const TreVertex* target)
{
    const double dx = (static_cast<double>(target->x) - gTreCamera.x) * 0.125;
    const double dy = (static_cast<double>(target->y) - gTreCamera.y) * 0.125;
    const double dz = (static_cast<double>(target->z) - gTreCamera.z) * 0.125;
    // Zero heading looks along -z and positive heading turns towards +x. A full turn is 8192
    // steps, so a target straight along +x gives 2048.
    const double heading = std::atan2(dx, -dz);
    const double pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
    const int h = static_cast<int>(heading / (2.0 * kPi) * 8192.0) & TRE_ANGLE_MASK;
    const int p = static_cast<int>(pitch / (2.0 * kPi) * 8192.0) & TRE_ANGLE_MASK;
    Tre_SetCameraRotation(p, h);
}

void Tre_GetViewDirection(TreVertex* out)
{
    *out = {Negate(gTreCamera.m[6]), Negate(gTreCamera.m[7]), Negate(gTreCamera.m[8])};
}

void Tre_WorldToCamera(const TreVertex* in, TreVertex* out)
{
    const int32_t dx = static_cast<int32_t>(static_cast<uint32_t>(in->x) - static_cast<uint32_t>(gTreCamera.x));
    const int32_t dy = static_cast<int32_t>(static_cast<uint32_t>(in->y) - static_cast<uint32_t>(gTreCamera.y));
    const int32_t dz = static_cast<int32_t>(static_cast<uint32_t>(in->z) - static_cast<uint32_t>(gTreCamera.z));
    Tre_RotatePoint(gTreCamera.m, dx, dy, dz, out);
}

void Tre_WorldToCameraArray(const TreVertex* in, int count)
{
    // Clamped to the capacity of gVertexBuffer. The resulting gVertexCount is also the bound
    // against which the polygon filler checks indices.
    const int n = count < 0 ? 0 : (count < gTreMaxVertices ? count : gTreMaxVertices);
    for (int i = 0; i < n; ++i) {
        Tre_WorldToCamera(&in[i], &gVertexBuffer[i]);
    }
    gVertexCount = n;
}

void Tre_ProjectOnScreen()
{
    const int32_t near = gTreCamera.near;
    const uint32_t dist = static_cast<uint32_t>(gTreCamera.dist);
    const uint32_t halfWidth = static_cast<uint32_t>(gFrameBuffer.width >> 1);
    const uint32_t halfHeight = static_cast<uint32_t>(gFrameBuffer.height >> 1);
    for (int i = 0; i < gVertexCount; ++i) {
        TreVertex& v = gVertexBuffer[i];
        // Points nearer than the plane keep their camera coordinates; clipped polygons no longer
        // refer to them. The test is > because cut points lie exactly at near and must be
        // projected.
        if (v.z > near) {
            continue;
        }
        uint32_t d = Magnitude(v.z);
        int ds = 0;
        if (d > 65535) {
            ds = gLog2[d >> 16];
            d >>= ds;
        }
        const TreInv16& r = gInv16[d];
        // Multiplied as unsigned, so an overflow wraps instead of being undefined; the position is
        // meaningful only while |x| x dist stays below 2^31.
        const int32_t px = static_cast<int32_t>(static_cast<uint32_t>(v.x) * dist);
        const int32_t py = static_cast<int32_t>(static_cast<uint32_t>(v.y) * dist);
        const uint32_t ox = ProjectedOffset(Magnitude(px), ds, r);
        const uint32_t oy = ProjectedOffset(Magnitude(py), ds, r);
        // With a 640 x 480 frame and dist 415, x = 100 at z = -200 gives 41500 / 200, or 207, and
        // lands on column 527. The signs for y are reversed because rows count downwards.
        v.x = static_cast<int32_t>(px >= 0 ? halfWidth + ox : halfWidth - ox);
        v.y = static_cast<int32_t>(py >= 0 ? halfHeight - oy : halfHeight + oy);
    }
}

// Borrows slot 0 of gVertexBuffer and sets gVertexCount to 1, which discards any transformed mesh
// held there.
int Tre_GetScreenCoord(const TreVertex* world, int out[2])
{
    Tre_WorldToCamera(world, &gVertexBuffer[0]);
    gVertexCount = 1;
    Tre_ProjectOnScreen();
    out[0] = gVertexBuffer[0].x;
    out[1] = gVertexBuffer[0].y;
    return 1;
}

int Tre_GetScreenCoordi(const int world[3], int out[2])
{
    const TreVertex v = {static_cast<int32_t>(static_cast<uint32_t>(world[0]) * 8u),
                         static_cast<int32_t>(static_cast<uint32_t>(world[1]) * 8u),
                         static_cast<int32_t>(static_cast<uint32_t>(world[2]) * 8u)};
    return Tre_GetScreenCoord(&v, out);
}

int Tre_ScreenToWorld(int x, int y, int depth, int space, TreVertex* out)
{
    const int width = gFrameBuffer.width;
    const int height = gFrameBuffer.height;
    // A zero distance (field of view of 180 degrees) has no inverse.
    if (x < 0 || x >= width || y < 0 || y >= height || depth < 0 || depth >= TRE_MAX_SCREEN_DEPTH ||
        gTreCamera.dist == 0) {
        return 0;
    }
    const int64_t dist = gTreCamera.dist;
    // Inverts the projection with a 64-bit product and a truncating division: column 527 of 640 at
    // depth 200 with dist 415 gives 200 x 207 / 415 = 99, so a round trip can lose a unit.
    const int32_t cx = static_cast<int32_t>(static_cast<int64_t>(depth) * (x - (width >> 1)) / dist);
    const int32_t cy = static_cast<int32_t>(static_cast<int64_t>((height >> 1) - y) * depth / dist);
    const int32_t cz = -depth;
    if (space == TRE_SPACE_CAMERA) {
        *out = {cx, cy, cz};
        return 1;
    }
    if (space != TRE_SPACE_WORLD) {
        return 0;
    }
    // The transposed rotation: columns of the matrix.
    const int32_t* m = gTreCamera.m;
    const int32_t transposed[9] = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
    TreVertex r;
    Tre_RotatePoint(transposed, cx, cy, cz, &r);
    const TreVertex position = {gTreCamera.x, gTreCamera.y, gTreCamera.z};
    Tre_ApplyTranslation(&position, &r, out, 1);
    return 1;
}
