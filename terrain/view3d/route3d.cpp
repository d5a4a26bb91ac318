// The 3D route: outcodes and clipping by bisection, the target's icon, the
// drawing.
#include "terrain/view3d/route3d.h"

#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/v3d_icons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Keeps the route's points in gRoute3D, marks each by the bounds it lies beyond, and turns
// neighbouring points into legs that are cut to the bounds or hidden. R3DSetRoute and R3DSetBounds
// refresh this derived data, so R3DDrawRoute only reads stored legs, flags and outcodes. R3DInit
// has to come first: it empties the route, and until it succeeds bounds are ignored and nothing is
// drawn.
Route3DState gRoute3D;
int32_t gRouteHeight = 0;

namespace {

constexpr uint16_t kBlue = 31;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kMarked = 0xFFFF;     // a mask pixel that the target inverts
constexpr int kBoxPixels = 272;          // the box: the first 17 rows
constexpr int kBoxLastRow = 16;
constexpr int32_t kWaypointDy = -7;

// The bounds themselves count as inside, so x == xMax sets no bit. Each axis gives at most one
// bit: x below xMin with z above zMax is 8 + 2 = 10.
int32_t Outcode(const TreVertex& p)
{
    const Route3DState& r = gRoute3D;
    int32_t code = p.z > r.zMax ? ROUTE3D_Z_ABOVE : (p.z < r.zMin ? ROUTE3D_Z_BELOW : 0);
    code += p.x > r.xMax ? ROUTE3D_X_ABOVE : (p.x < r.xMin ? ROUTE3D_X_BELOW : 0);
    return code;
}

void ComputeOutcodes()
{
    for (int32_t i = 0; i < gRoute3D.count; ++i) {
        gRoute3D.outcodes[i] = Outcode(gRoute3D.points[i]);
    }
}

// The crossing of the segment p-q with x = v (alongX) or z = v, by halving
// the segment at integer midpoints; its height that of the end further
// along the axis.
TreVertex Cross(const TreVertex& p, const TreVertex& q, int32_t v, bool alongX)
{
    const auto c = [alongX](const TreVertex& a) { return alongX ? a.x : a.z; };
    const TreVertex& low = c(p) <= c(q) ? p : q;
    const TreVertex& high = c(p) <= c(q) ? q : p;
    // Either end on the line is the crossing (the midpoints, rounded down,
    // would never reach the higher end).
    if (c(low) == v) {
        return low;
    }
    if (c(high) == v) {
        return high;
    }
    // A segment that does not reach the line ends at its nearer end.
    if (v < c(low) || v > c(high)) {
        return v < c(low) ? low : high;
    }
    // v now lies strictly between the ends and each halving keeps it so; the gap is then at least
    // 2, every midpoint moves an end, and the loop terminates. With x 0 to 10, z 0 to 100 and v =
    // 7 the midpoints are (5, 50) and (7, 75), so the other coordinate is approximate (exactly, z
    // is 70). The sums are 64-bit because two int32_t can overflow.
    int64_t lx = low.x, lz = low.z, hx = high.x, hz = high.z;
    for (;;) {
        const int64_t mx = (lx + hx) >> 1, mz = (lz + hz) >> 1;
        const int64_t m = alongX ? mx : mz;
        if (m == v) {
            return {static_cast<int32_t>(mx), high.y, static_cast<int32_t>(mz)};
        }
        if (m < v) {
            lx = mx;
            lz = mz;
        } else {
            hx = mx;
            hz = mz;
        }
    }
}

// Moves the end e toward the other end o onto the bounds it lies beyond,
// in the order 8, 4, 2, 1, while the two ends share no bit.
void ClipEnd(TreVertex* e, int32_t* ce, const TreVertex& o, const int32_t* co)
{
    const Route3DState& r = gRoute3D;
    for (const int32_t bit : {ROUTE3D_X_BELOW, ROUTE3D_X_ABOVE, ROUTE3D_Z_ABOVE, ROUTE3D_Z_BELOW}) {
        // Tested again after each move, as the moved end has a new outcode; a shared bit means
        // both ends lie beyond the same bound.
        if (*ce & *co) {
            return;
        }
        // A move on x can also clear a z bit: with xMin = 0 and zMax = 100, the end (-100, 200)
        // clipped toward (100, 0) lands on (0, 100), and the z steps are skipped.
        if (!(*ce & bit)) {
            continue;
        }
        switch (bit) {
        case ROUTE3D_X_BELOW: *e = R3DClipX(*e, o, r.xMin); break;
        case ROUTE3D_X_ABOVE: *e = R3DClipX(*e, o, r.xMax); break;
        case ROUTE3D_Z_ABOVE: *e = R3DClipZ(*e, o, r.zMax); break;
        default: *e = R3DClipZ(*e, o, r.zMin); break;
        }
        *ce = Outcode(*e);
    }
}

int32_t Log2Of(int32_t size)
{
    int32_t k = 0;
    while ((1 << k) < size) {
        ++k;
    }
    return k;
}

// Metres to world units of 1/8 m; the unsigned product wraps where a signed one would be
// undefined.
int32_t Eight(int32_t metres) { return static_cast<int32_t>(static_cast<uint32_t>(metres) * 8u); }

} // namespace

TreVertex R3DClipX(const TreVertex& p, const TreVertex& q, int32_t v) { return Cross(p, q, v, true); }

TreVertex R3DClipZ(const TreVertex& p, const TreVertex& q, int32_t v) { return Cross(p, q, v, false); }

void R3DClipRoute()
{
    Route3DState& r = gRoute3D;
    for (int32_t i = 0; i + 1 < r.count; ++i) {
        // Copies, since ClipEnd updates them as the ends move, while the stored outcodes must go
        // on describing the unclipped points for the icons in R3DDrawRoute.
        int32_t a = r.outcodes[i], b = r.outcodes[i + 1];
        Route3DLeg& leg = r.legs[i];
        leg.ends[0] = r.points[i];
        leg.ends[1] = r.points[i + 1];
        if (a & b) {
            r.legVisible[i] = 0;
            continue;
        }
        if (a != 0 || b != 0) {
            ClipEnd(&leg.ends[0], &a, leg.ends[1], &b);
            ClipEnd(&leg.ends[1], &b, leg.ends[0], &a);
        }
        r.legVisible[i] = (a & b) == 0 ? 1 : 0;
    }
}

int32_t R3DInitTreTexture(TreTexture* texture, int32_t width, int32_t height, uint16_t* pixels)
{
    if (width > TRE_MAX_TEXTURE_SIZE || height > TRE_MAX_TEXTURE_SIZE || !pixels) {
        return 0;
    }
    *texture = {width, height, Log2Of(width), Log2Of(height), pixels, nullptr};
    return 1;
}

int32_t R3DInit()
{
    Route3DState& r = gRoute3D;
    r.count = 0;
    r.target = 0;
    r.zMin = r.zMax = r.xMax = r.xMin = 0;
    // Stays 0 until all textures are set up, so a failed start leaves R3DSetBounds and
    // R3DDrawRoute doing nothing.
    r.initialised = 0;
    r.status = 2;
    for (int i = 0; i < ROUTE3D_POINTS; ++i) {
        uint16_t* icon = const_cast<uint16_t*>(WayP16_Table) + static_cast<size_t>(i) * V3D_WAYPOINT_PIXELS;
        if (!R3DInitTreTexture(&r.waypoints[i], V3D_WAYPOINT_WIDTH, V3D_WAYPOINT_HEIGHT, icon)) {
            return -1;
        }
    }
    if (!R3DInitTreTexture(&r.targetTexture, V3D_WAYPOINT_WIDTH, V3D_WAYPOINT_HEIGHT, r.targetPixels)) {
        return -1;
    }
    R3DCreateTargetTxt();
    r.initialised = 1;
    return 0;
}

void R3DSetRoute(const TreVertex* points, int32_t count)
{
    Route3DState& r = gRoute3D;
    // Points past ROUTE3D_POINTS are dropped, and a count of 0 or less empties the route without
    // reading points. The target index is left as it was.
    r.count = std::clamp(count, 0, ROUTE3D_POINTS);
    if (r.count > 0) {
        std::memcpy(r.points, points, sizeof(TreVertex) * static_cast<size_t>(r.count));
    }
    if (r.initialised) {
        ComputeOutcodes();
    }
    R3DClipRoute();
}

void R3DSetBounds(int32_t first, int32_t second, int32_t third, int32_t fourth)
{
    Route3DState& r = gRoute3D;
    if (!r.initialised) {
        return;
    }
    // z runs south, so the negated north maximum becomes zMin: east 0 to 1000 m and north 500 to
    // 2000 m arrive as 1000, -2000, 0, -500 and give x 0 to 8000, z -16000 to -4000.
    const int32_t zMin = Eight(second), zMax = Eight(fourth), xMax = Eight(first), xMin = Eight(third);
    if (zMin == r.zMin && zMax == r.zMax && xMax == r.xMax && xMin == r.xMin) {
        return;
    }
    r.zMin = zMin;
    r.zMax = zMax;
    r.xMax = xMax;
    r.xMin = xMin;
    ComputeOutcodes();
    R3DClipRoute();
}

// No new clipping is needed, as outcodes depend on x and z alone. Hidden legs keep their old
// height, because R3DClipRoute copies the ends from the points again before it can show one.
void R3DChangeRouteHeight(int32_t height)
{
    Route3DState& r = gRoute3D;
    for (int32_t i = 0; i < r.count; ++i) {
        r.points[i].y = height;
    }
    for (int32_t i = 0; i + 1 < r.count; ++i) {
        if (r.legVisible[i]) {
            r.legs[i].ends[0].y = height;
            r.legs[i].ends[1].y = height;
        }
    }
}

void R3DSetStatus(int32_t status) { gRoute3D.status = status; }

void R3DSetTarget(int32_t target)
{
    Route3DState& r = gRoute3D;
    r.target = target;
    if (target < 1 || target >= ROUTE3D_POINTS || !r.initialised) {
        std::fprintf(stderr, "*** Error R3DSetTarget: invalid input target index: %d\n", target);
        return;
    }
    R3DCreateTargetTxt();
}

void R3DGoToNext() { R3DSetTarget(static_cast<int32_t>(static_cast<uint32_t>(gRoute3D.target) + 1u)); }

void R3DCreateTargetTxt()
{
    Route3DState& r = gRoute3D;
    if (r.target < 0 || r.target >= ROUTE3D_POINTS) {
        return;
    }
    const uint16_t* icon = WayP16_Table + static_cast<size_t>(r.target) * V3D_WAYPOINT_PIXELS;
    for (int k = 0; k < V3D_WAYPOINT_PIXELS; ++k) {
        // Marked pixels swap colours, white to blue and others to white; elsewhere the box is
        // cleared to 0 and the rows below it keep the icon.
        if (WayP16_Inv_Mask[k] == kMarked) {
            r.targetPixels[k] = icon[k] == kWhite ? kBlue : kWhite;
        } else {
            r.targetPixels[k] = k < kBoxPixels ? 0 : icon[k];
        }
    }
    // The frame goes on last, since the loop above writes every pixel.
    for (int x = 0; x < V3D_WAYPOINT_WIDTH; ++x) {
        r.targetPixels[x] = kBlue;
        r.targetPixels[kBoxLastRow * V3D_WAYPOINT_WIDTH + x] = kBlue;
    }
    for (int y = 0; y < kBoxLastRow; ++y) {
        r.targetPixels[y * V3D_WAYPOINT_WIDTH] = kBlue;
        r.targetPixels[y * V3D_WAYPOINT_WIDTH + V3D_WAYPOINT_WIDTH - 1] = kBlue;
    }
}

void R3DDrawRoute(int32_t highlight)
{
    Route3DState& r = gRoute3D;
    if (!r.initialised || r.count == 0) {
        return;
    }
    const bool marking = r.status == ROUTE3D_NAVIGATING && highlight;
    TreTexture* const previous = Tre_GetTexture();
    Tre_SetColor(kBlue);
    if (r.outcodes[0] == 0) {
        Tre_SetTexture(&r.waypoints[0]);
        Tre_DrawBillBoardWithTrasp(r.points[0].x, r.points[0].y, r.points[0].z, 0, 0, 0);
    }
    for (int32_t i = 0; i + 1 < r.count; ++i) {
        if (!r.legVisible[i]) {
            continue;
        }
        // Leg i ends at waypoint i + 1, so target 3 highlights legs[2].
        if (marking && r.target == i + 1) {
            Tre_Draw3DLine2_Solid(r.legs[i].ends);
        } else {
            Tre_Draw3DLine_Solid(r.legs[i].ends);
        }
    }
    for (int32_t i = 1; i < r.count; ++i) {
        // An icon depends on its own point only, so a leg can be visible while the waypoint at its
        // end is not drawn.
        if (r.outcodes[i] != 0) {
            continue;
        }
        Tre_SetTexture(marking && i == r.target ? &r.targetTexture : &r.waypoints[i]);
        Tre_DrawBillBoardWithTrasp(r.points[i].x, r.points[i].y, r.points[i].z, 0, 0, kWaypointDy);
    }
    Tre_SetTexture(previous);
}
