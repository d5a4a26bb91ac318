// The marine 3D view's own ship: the sailing boat, the depth line hanging
// from it to the sea bed with the depth in the user's unit, and the look at
// the water under the boat every 3 s that floats it on the surface.
#include "editions/marine/v3d_boat.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns the boat's model tables into integers once, then draws the parts, the depth line and its
// label each from the state in gBarca. BarcaInit has to run first, since drawing reads the integer
// vertices and the no-fix label it makes. BarcaGetDepthValue is the timed step: it sets the
// height, the depth mark and the depth label, which BarcaDepthLine later only reads.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x0780;
constexpr uint8_t kNoFixGrey = 210;
constexpr float kHullAmbient = 0.4f;
constexpr int32_t kFeet = 2;
constexpr int32_t kFathoms = 3;
constexpr int32_t kLabelScreenOffset = 20;
constexpr int32_t kNoFixBelow = 20;   // times the exaggeration

// File-wide, so a change of unit is noticed across refreshes.
int32_t oldUnit = 6;   // the unit of the last label: none yet

// The elapsed time of the depth timer; a clock that went back restarts it
// there, so that the next refresh still comes 3 s later.
int64_t depthTimerElapsed()
{
    Stopwatch& w = gBarca.stopwatch;
    if (!w.running) {
        return w.accumulated;
    }
    const int64_t now = v3d_Milliseconds();
    if (now < w.start) {
        w.start = now;
    }
    return w.accumulated + (now - w.start);
}

void drawLabel(TreTexture* label, int32_t y)
{
    TreTexture* const previous = Tre_GetTexture();
    Tre_SetTexture(label);
    Tre_DrawBillBoardWithTrasp(gBarca.position.x, y, gBarca.position.z, 0, kLabelScreenOffset, 0);
    Tre_SetTexture(previous);
}

} // namespace

void BarcaInit()
{
    for (const BoatPart& p : gBoatParts) {
        for (int32_t i = 0; i < p.count; ++i) {
            // Subtracting 30 puts the mast at the origin the transform works from: x = 42.5
            // becomes 125, x = 30 becomes 0.
            p.vert[i] = {v3d_Nearest((p.vertf[i][0] - 30.0) * 10.0), v3d_Nearest(p.vertf[i][1] * 10.0),
                         v3d_Nearest(p.vertf[i][2] * 10.0)};
            // Normals are fixed point with 512 for 1.0.
            p.norm[i] = {v3d_Nearest(p.normf[i][0] * 512.0), v3d_Nearest(p.normf[i][1] * 512.0),
                         v3d_Nearest(p.normf[i][2] * 512.0)};
        }
    }
    BarcaInitState();
    TextureFromString("NOFIX", &gBarca.label, kRed, 1, BARCA_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
}

void BarcaDraw(int32_t fixValid)
{
    const float previous = Tre_GetAmbientLight();
    Tre_SetAmbientLight(kHullAmbient);
    Tre_EnableShading();
    Tre_DisableTexture();
    for (const BoatPart& p : gBoatParts) {
        Tre_SetColor(fixValid ? Tre_RgbToColor(p.rgb[0], p.rgb[1], p.rgb[2])
                              : Tre_RgbToColor(kNoFixGrey, kNoFixGrey, kNoFixGrey));
        if (p.ambient != kHullAmbient) {
            Tre_SetAmbientLight(p.ambient);
        }
        // Positions take the whole transform, normals the rotation alone, because a direction must
        // not be shifted.
        Tre_ApplyTransform(&gBarca.transform, p.vert, p.transVert, p.count);
        Tre_ApplyRotation(&gBarca.transform, p.norm, p.transNorm, p.count);
        Tre_DrawTriangles(p.transVert, p.count, nullptr, p.transNorm, p.idx, p.count);
    }
    Tre_SetAmbientLight(previous);
}

void BarcaDepthLine(int32_t fixValid)
{
    // Beyond this distance both the line and either label are left out.
    if (BarcaDistanceFromCamera() > BOAT_LINE_FAR) {
        return;
    }
    const TreVertex& at = gBarca.position;
    if (!fixValid) {
        // The exaggeration loses its fraction before the product: 2.5 counts as 2 and puts the
        // label 40 units below the boat.
        const int64_t below = int64_t{kNoFixBelow} * static_cast<int32_t>(GetVerticalExageration());
        drawLabel(&gBarca.label, v3d_Saturate(static_cast<double>(at.y - below)));
        return;
    }
    const int32_t line = gBarca.depthMark;
    if (line == BARCA_NO_DEPTH) {
        return;
    }
    Tre_SetColor(Tre_RgbToColor(240, 240, 0));
    // The mark is negative for water under the boat, so adding it leads down to the sea bed.
    const TreVertex ends[2] = {at, {at.x, v3d_Saturate(static_cast<double>(int64_t{at.y} + line)), at.z}};
    Tre_Draw3DLine_Solid(ends);
    // The label hangs a quarter of the way down, but no lower than -600: with the boat at 0, a
    // line of -800 puts it at -200, and one of -4000 would give -1000 and is held at -600.
    const int64_t labelY = std::max<int64_t>(int64_t{at.y} + (line >> 2), BOAT_LABEL_LOWEST);
    drawLabel(&gBarca.depthLabel, v3d_Saturate(static_cast<double>(labelY)));
}

int32_t BarcaGetDepthValue(int32_t fixValid)
{
    BarcaState& b = gBarca;
    // Kept to tell at the end whether the line changed.
    const int32_t entryLine = b.depthMark;
    int32_t changed = 0;
    if (depthTimerElapsed() <= BOAT_DEPTH_PERIOD_MS) {
        return 0;
    }
    if (!fixValid) {
        // Without a fix only the line goes; the height stays as it was.
        b.depthMark = BARCA_NO_DEPTH;
    } else {
        float ground = 0.0f;
        float water = 0.0f;
        // A point outside the loaded tiles, or a tile without values, is no
        // value: the boat keeps its height and the last depth.
        if (GetZValue(b.position.x >> 3, -(b.position.z >> 3), 1, &ground, &water, nullptr) != 1) {
            b.depthMark = BARCA_NO_DEPTH;
            b.heightValid = 0;
        } else {
            const double exaggeration = GetVerticalExageration();
            // Ground plus water is the surface. With ground 5, water 3 and exaggeration 2 the boat
            // floats at 8 x 2 x 8 = 128.
            b.position.y = v3d_Nearest((static_cast<double>(ground) + water) * exaggeration * 8.0);
            b.heightValid = 1;
            b.waterDepth = water;
            // Out of this range there is no line, yet the boat has already been put at the new
            // height.
            if (water < 0.0f || water > BOAT_DEEPEST) {
                b.depthMark = BARCA_NO_DEPTH;
            } else {
                char text[32];
                if (sDepthUnit == kFeet) {
                    std::snprintf(text, sizeof text, "%.1fft", water * 3.28);
                } else if (sDepthUnit == kFathoms) {
                    std::snprintf(text, sizeof text, "%.1ffa", water * 0.546);
                } else {
                    std::snprintf(text, sizeof text, "%.1fm", static_cast<double>(water));
                }
                // Compared only when a depth is written, so a unit switched while there is none is
                // reported with the next depth.
                if (sDepthUnit != oldUnit) {
                    oldUnit = sDepthUnit;
                    changed = 1;
                }
                // Same scale as the height, so the line ends on the drawn ground: 10 m at
                // exaggeration 2 gives -160.
                b.depthMark = v3d_Nearest(-static_cast<double>(water) * exaggeration * 8.0);
                // The colour compares metres whatever unit the text shows; a depth equal to the
                // safety depth is still red.
                TextureFromString(text, &b.depthLabel, water > sSafetyInMeters ? kGreen : kRed, 1,
                                  BARCA_DEPTH_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
            }
        }
        Tre_SetTransformPosition(&b.transform, &b.position);
    }
    // Restarted whatever the outcome, so a missing fix or depth also waits out the period before
    // the next look.
    b.stopwatch = {v3d_Milliseconds(), 0, 1};
    return b.depthMark != entryLine ? 1 : changed;
}

void BarcaDepthStep(int32_t fixValid) { BarcaGetDepthValue(fixValid); }

void BarcaOverlayDraw(int32_t fixValid) { BarcaDepthLine(fixValid); }
