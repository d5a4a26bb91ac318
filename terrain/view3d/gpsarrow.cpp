// The boat icon's state: its position and course, units and the stopwatch.
#include "terrain/view3d/gpsarrow.h"

#include "terrain/tre/tre_math.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

BarcaState gBarca;
int32_t sDepthUnit = 1;
float sSafetyInMeters = 5.0f;

namespace {

constexpr int32_t kFeet = 2;
constexpr int32_t kFathoms = 3;

} // namespace

int32_t BarcaUpdatePos(int32_t x, int32_t y, int32_t z, float heading, int32_t fixValid, BarcaChange* change)
{
    if (fixValid == 0) {
        return 0;
    }
    BarcaState& b = gBarca;
    // The differences are taken unsigned, so a very long jump wraps instead of overflowing.
    // Without a move the caller's record keeps its old contents.
    if (x != b.position.x || y != b.position.y || z != b.position.z) {
        *change = {static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(b.position.x)),
                   static_cast<int32_t>(static_cast<uint32_t>(y) - static_cast<uint32_t>(b.position.y)),
                   static_cast<int32_t>(static_cast<uint32_t>(z) - static_cast<uint32_t>(b.position.z))};
        b.position = {x, y, z};
        Tre_SetTransformPosition(&b.transform, &b.position);
    }
    // A turn is 8192 angle units: heading 0 (north) gives 2048, 90 (east) gives 0 and 180 gives
    // -2048.
    if (heading != b.heading) {
        // Angle units counter-clockwise from east: the dart's +x along the course.
        Tre_SetTransformRotation(&b.transform, 0, v3d_NearestF((90.0f - heading) * 1024.0f / 360.0f * 8.0f));
        b.heading = heading;
    }
    return 0;
}

void BarcaSetUnit(int32_t unit)
{
    sDepthUnit = unit;
    // A depth mark made under the former unit no longer applies, so it goes back to unknown.
    gBarca.depthMark = BARCA_NO_DEPTH;
}

// Reads the value in the unit set last, so BarcaSetUnit has to come first: 10 is stored as about
// 3.05 m in feet and 18.3 m in fathoms. A later change of unit leaves the stored metres alone.
void BarcaSetSafetyInCurrentUnit(int32_t safety)
{
    float metres = static_cast<float>(safety);
    if (sDepthUnit == kFeet) {
        metres /= 3.28f;
    } else if (sDepthUnit == kFathoms) {
        metres /= 0.546f;
    }
    sSafetyInMeters = metres;
}

// Starts again from zero and leaves the stopwatch running, even if it was stopped.
void BarcaResetTimer()
{
    Stopwatch& w = gBarca.stopwatch;
    const int64_t now = v3d_Milliseconds();
    if (w.running) {
        w.accumulated += now - w.start;
    }
    w.running = 1;
    w.start = now;
    w.accumulated = 0;
}

void BarcaInitState()
{
    BarcaState& b = gBarca;
    b.stopwatch = {v3d_Milliseconds(), 0, 1};
    // Both labels use pixel arrays inside gBarca itself, so a copy of the state would still refer
    // to the pixels of gBarca.
    b.label = TreTexture{BARCA_LABEL_WIDTH, BARCA_LABEL_HEIGHT, 6, 4, b.labelPixels, nullptr};
    b.depthLabel = TreTexture{BARCA_DEPTH_LABEL_WIDTH, BARCA_LABEL_HEIGHT, 7, 4, b.depthLabelPixels, nullptr};
    b.position = {0, 0, 0};
    Tre_SetTransformPosition(&b.transform, &b.position);
    Tre_SetTransformRotation(&b.transform, 0, 0);
    b.heading = BARCA_NO_HEADING;
    b.waterDepth = 0.0f;
    b.depthMark = BARCA_NO_DEPTH;
    b.heightValid = 0;
}

int64_t BarcaDistanceFromCamera()
{
    const TreVertex& b = gBarca.position;
    const TreVertex& c = gNav3D.position;
    // Widened to 64 bits before subtracting: 2000000000 and -2000000000 are 4000000000 apart,
    // which 32 bits cannot hold.
    const auto d = [](int32_t p, int32_t q) { return p > q ? int64_t{p} - q : int64_t{q} - p; };
    return d(b.x, c.x) + d(b.z, c.z) + d(b.y, c.y);
}
