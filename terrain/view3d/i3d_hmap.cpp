/*
 * Chooses the colours by which the terrain library paints heights. One path loads the configured
 * map file and falls back on a ramp built here; the other builds a seven-colour contour map from
 * the safety settings. Both record their mode in gI3DLastTextureMode, so that asking again for the
 * map in force costs nothing and switching between them rebuilds it. A newly set map also resets
 * tiles and textures.
 */
#include "terrain/view3d/i3d_hmap.h"

#include "platform/sys_display.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/i3d_api.h"

#include <array>
#include <cstdio>
#include <cstring>

int32_t gI3DLastTextureMode = I3D_HMAP_NONE;
ContourHmapInputs gContourHmapInputs{-1, -1, -1};

namespace {

// One colour for the entries first to last, both included. The table must rise without overlaps,
// since makeRamp fills the gap between each pair of neighbours.
struct HmapAnchor {
    int32_t first, last;
    uint8_t r, g, b;
};

// The ramp's fixed colours; the intervals between them change gradually.
constexpr HmapAnchor kAnchors[] = {
    {0, 83, 15, 21, 161},      {96, 96, 0, 61, 252},      {112, 112, 86, 169, 255}, {123, 123, 158, 243, 240},
    {124, 124, 241, 231, 197}, {127, 127, 183, 218, 136}, {128, 136, 165, 216, 134}, {144, 150, 111, 192, 61},
    {155, 155, 191, 191, 62},  {158, 158, 203, 200, 64},  {173, 178, 177, 147, 101}, {198, 202, 213, 199, 172},
    {208, 208, 234, 225, 208}, {209, 255, 255, 255, 255},
};

constexpr uint8_t blend(uint8_t from, uint8_t to, int32_t step, int32_t steps)
{
    // The sum is a weighted mean of two bytes times steps, so it is never negative, and adding
    // half of steps rounds it to the nearest value.
    const int32_t v = from * steps + (to - from) * step;
    return static_cast<uint8_t>((v + steps / 2) / steps);
}

constexpr std::array<float, I3D_STATIC_COLOURS + 1> makeIntervals()
{
    std::array<float, I3D_STATIC_COLOURS + 1> bounds{};
    // Below sea level the bounds are 0.78125 m apart, from -100 at index 0 to exactly 0 at index
    // 128. Above it they are 20 m apart, so index 129 is 20 m.
    for (int32_t i = 0; i <= 128; ++i) {
        bounds[static_cast<size_t>(i)] = -100.0f + 0.78125f * static_cast<float>(i);
    }
    for (int32_t i = 129; i <= I3D_STATIC_COLOURS; ++i) {
        bounds[static_cast<size_t>(i)] = 20.0f * static_cast<float>(i - 128);
    }
    return bounds;
}

constexpr std::array<uint8_t, I3D_STATIC_COLOURS * 3> makeRamp()
{
    std::array<uint8_t, I3D_STATIC_COLOURS * 3> rgb{};
    const size_t n = sizeof kAnchors / sizeof kAnchors[0];
    for (size_t a = 0; a < n; ++a) {
        const HmapAnchor& at = kAnchors[a];
        for (int32_t i = at.first; i <= at.last; ++i) {
            rgb[static_cast<size_t>(3 * i)] = at.r;
            rgb[static_cast<size_t>(3 * i + 1)] = at.g;
            rgb[static_cast<size_t>(3 * i + 2)] = at.b;
        }
        if (a + 1 == n) {
            break;
        }
        const HmapAnchor& next = kAnchors[a + 1];
        // Counts the steps from one anchor to the next, never zero while the table rises. Between
        // 83 and 96 there are 13, and entry 84 becomes (14, 24, 168). Neighbours such as 123 and
        // 124 leave no gap to fill.
        const int32_t steps = next.first - at.last;
        for (int32_t i = at.last + 1; i < next.first; ++i) {
            const int32_t step = i - at.last;
            rgb[static_cast<size_t>(3 * i)] = blend(at.r, next.r, step, steps);
            rgb[static_cast<size_t>(3 * i + 1)] = blend(at.g, next.g, step, steps);
            rgb[static_cast<size_t>(3 * i + 2)] = blend(at.b, next.b, step, steps);
        }
    }
    return rgb;
}

// Eight bounds enclose seven colours: five bands of water up to 0, then two of land.
constexpr float kContourMetres[I3D_CONTOUR_COLOURS + 1] = {-100.0f,     -20.328125f, -10.171875f, -5.484375f,
                                                           -2.359375f, 0.0f,        0.8f,        200.0f};
constexpr float kContourOther[I3D_CONTOUR_COLOURS + 1] = {-100.0f,     -18.765625f, -9.390625f, -5.484375f,
                                                          -2.359375f, 0.0f,        1.0f,       200.0f};

// Bands 0-4 by safety depth: 0 deep water, 1 light cyan, 2 cyan.
constexpr int32_t kSafetyRows[5] = {0, 2, 5, 10, 20};
// A row belongs to the safety depth at the same place in kSafetyRows; its columns run from the
// deepest band to the shallowest. Row 3, for 10 m, gives deep water below about -10 m, light cyan
// up to about -5.5 m and cyan from there to 0.
constexpr uint8_t kSafetyBands[5][5] = {
    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 2}, {0, 0, 0, 1, 2}, {0, 0, 1, 2, 2}, {0, 1, 2, 2, 2},
};

int32_t loadFileMap(int32_t mode)
{
    if (gI3DLastTextureMode == mode) {
        return 0;
    }
    char path[2 * CONF3D_STRING_SIZE + 2];
    std::snprintf(path, sizeof path, "%s/%s", gConfigData[CONF3D_DAMDATAPATH].stringValue,
                  gConfigData[CONF3D_DYNAMICMAPFILE].stringValue);
    int32_t result = 0;
    // A loaded file needs its own reset here, while I3D_SetHeightMap does that itself for the
    // fallback.
    if (I3D_LoadHeightMap(path) == 0) {
        I3D_ResetTileAndTxt();
    } else {
        result = I3D_SetHeightMap(staticNumColors, staticHmapIntervals.data(), staticHmapRGB.data());
    }
    gI3DLastTextureMode = mode;
    return result;
}

} // namespace

const int32_t staticNumColors = I3D_STATIC_COLOURS;
const std::array<float, I3D_STATIC_COLOURS + 1> staticHmapIntervals = makeIntervals();
const std::array<uint8_t, I3D_STATIC_COLOURS * 3> staticHmapRGB = makeRamp();

int32_t I3D_LoadHeightMap(const char* path) { return LoadHeightMap(path) ? 0 : -15; }

int32_t I3D_SetHeightMap(int32_t count, const float* bounds, const uint8_t* colours)
{
    if (!SetHeightMap(count, bounds, colours)) {
        std::printf("Error in I3D_SetHeightMap: failed SetHeightMap\n");
        return -1;
    }
    I3D_ResetTileAndTxt();
    return 0;
}

int32_t I3D_LoadSimpleHmap() { return loadFileMap(I3D_HMAP_HEIGHT); }
// Loads the same file as I3D_LoadSimpleHmap but records another mode, so changing between the two
// loads it again.
int32_t I3D_LoadSimpleHmapForTopDown() { return loadFileMap(I3D_HMAP_TOPDOWN); }

// Brings the settings of units 2 and 3 to the depths in kSafetyRows. In unit 2, 30 gives 10 and 60
// gives 20, but 18 is set to 5 where the division would give 6. In unit 3, 5 gives 10, but 2 is
// set to 5 instead of 4. Other units pass unchanged.
int32_t I3D_SafetyInMetres(int32_t depthUnit, int32_t safety)
{
    if (depthUnit == 2) {
        return safety == 18 ? 5 : safety / 3;
    }
    if (depthUnit == 3) {
        return safety == 2 ? 5 : (safety * 2) & 0x7F;
    }
    return safety;
}

void I3D_PaletteToRGB(uint16_t colour, uint8_t* rgb)
{
    // Each channel moves to the top of its byte with the low bits left zero, so 0xFFFF becomes
    // (248, 252, 248).
    rgb[0] = static_cast<uint8_t>((colour >> 11) << 3);
    rgb[1] = static_cast<uint8_t>((colour >> 3) & 0xFC);
    rgb[2] = static_cast<uint8_t>((colour << 3) & 0xFF);
}

void BuildContourHmapFrom(int32_t depthUnit, int32_t safetyDepth, int32_t displayMode)
{
    const int32_t safety = I3D_SafetyInMetres(depthUnit, safetyDepth);
    // The unit is compared besides the converted depth, because it also selects the table of
    // bounds: an equal safety in metres can still need another map.
    if (gI3DLastTextureMode == I3D_HMAP_CONTOUR && gContourHmapInputs.safety == safety &&
        gContourHmapInputs.displayMode == displayMode && gContourHmapInputs.depthUnit == depthUnit) {
        return;
    }
    gContourHmapInputs = {safety, displayMode, depthUnit};
    // Display modes other than 1, 2 and 3 keep the day's white.
    const uint16_t deep = displayMode == 2 ? 0x0000 : 0xFFFF;
    const uint16_t bandColours[3] = {deep, __getlightcyan(), __getcyan()};
    // Any other safety takes the row of the nearest listed depth below it.
    int32_t row = 0;
    bool listed = false;
    for (int32_t r = 0; r < 5; ++r) {
        // The last row not above the safety depth wins, which relies on kSafetyRows rising. A
        // safety of 7 takes the row for 5 and prints the message below.
        if (safety >= kSafetyRows[r]) {
            row = r;
        }
        listed = listed || safety == kSafetyRows[r];
    }
    if (!listed) {
        std::printf("Error in BuildContourHmap: safety not defined\n");
    }
    uint8_t colours[I3D_CONTOUR_COLOURS * 3];
    for (int32_t i = 0; i < 5; ++i) {
        I3D_PaletteToRGB(bandColours[kSafetyBands[row][i]], colours + 3 * i);
    }
    // Byte 15 starts entry 5, the land from 0 to 0.8 or 1.0, and byte 18 starts entry 6,
    // everything higher up to 200.
    I3D_PaletteToRGB(__getgreen(), colours + 15);
    I3D_PaletteToRGB(__getbrown(), colours + 18);
    I3D_SetHeightMap(I3D_CONTOUR_COLOURS, depthUnit == 1 ? kContourMetres : kContourOther, colours);
    gI3DLastTextureMode = I3D_HMAP_CONTOUR;
}
