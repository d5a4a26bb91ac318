// Composed 240 x 320 drawings compared pixel by pixel with reference PNGs.
// A mismatch writes the actual picture to reference-failures/ in the test's
// build folder; K5_UPDATE_REFERENCES=1 rewrites the references.
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Draws four pictures through the graphics library, of lines and shapes, filled areas, text and
// bitmaps, and hands each finished surface to Compare. Colour, pen position, pattern and mode stay
// set in a surface's context until they are set again, so moving a call can change the picture.
// Patterns, bitmaps and fonts are registered by number in tables outside the surface; a test that
// registers one clears its entry before it compares.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

constexpr uint16_t kSea = 0x9EDF;
constexpr uint16_t kLand = 0xEF2C;
constexpr uint16_t kDark = 0x2104;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGreen = 0x07E0;

// The name gives both the reference file and the failure's file: "text" is compared with
// reference/text.png, and a mismatch leaves text.actual.png. No `same` function is passed, so the
// pixels must be exactly equal.
void Compare(const Surface& s, const std::string& name)
{
    scr_CompareWithReference(scr_SurfaceImage(&s.ctx), std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png",
                             name);
}

TEST(Reference, LinesAndShapes)
{
    Surface s(kWidth, kHeight, 0xFFFF);
    GrContext* c = &s.ctx;
    gr_SetColor(c, kDark);
    // A fan of lines from the centre, clipped to a box.
    gr_SetClipArea(c, 10, 170, 220, 140);
    // 0.2618 radians is 15 degrees, so 24 lines make a full turn. The box's corners are about 130
    // pixels from the centre, so lines of length 200 cross its edge and test the clipping all
    // round.
    for (int i = 0; i < 24; ++i) {
        gr_SetAbsPenPos(c, 120, 240);
        gr_DrawAbsLine(c, 120 + static_cast<int>(200 * std::cos(i * 0.2618)),
                       240 + static_cast<int>(200 * std::sin(i * 0.2618)));
    }
    // Without the full area set again, the shapes outside the box would be cut away.
    gr_SetClipArea(c, 0, 0, kWidth, kHeight);
    gr_DrawBorder(c, 10, 170, 220, 140);
    // Thick, patterned and decorated lines.
    gr_SetColor(c, kBlue);
    gr_SetDrawingTool(c, GR_TOOL_BRUSH);
    gr_SetPixelSize(c, 3);
    gr_SetAbsPenPos(c, 15, 150);
    gr_DrawAbsLine(c, 110, 120);
    gr_SetDrawingTool(c, GR_TOOL_PEN);
    gr_SetPatternType(c, 0);
    for (int kind : {GR_PATTERN_UNDULATED, GR_PATTERN_CROSS, GR_PATTERN_DASHED_CROSS}) {
        gr_SetPatternIndex(c, kind);
        gr_SetPatternStatus(c, 1);
        // The kind's number also sets the height: GR_PATTERN_DASHED_CROSS starts at y 100, and a
        // kind one lower starts 16 pixels below it.
        const int y = 100 + (kind - GR_PATTERN_DASHED_CROSS) * 16;
        gr_SetAbsPenPos(c, 130, y);
        gr_DrawAbsLine(c, 225, y + 12);
    }
    gr_SetPatternStatus(c, 0);
    // Circles, an arc, rounded boxes and arrows.
    gr_SetColor(c, kRed);
    gr_SetAbsPenPos(c, 50, 60);
    for (int r : {4, 12, 25}) {
        gr_DrawCircle(c, 0, 0, r);
    }
    gr_DrawArc(c, 0, 0, 0.3, 2.8, 35);
    gr_SetColor(c, kGreen);
    gr_DrawRoundRectWithPttrn(c, 110, 20, 50, 40, GR_CORNER_UPPER_LEFT | GR_CORNER_LOWER_RIGHT);
    gr_SetColor(c, kDark);
    gr_DrawRoundBorder(c, 170, 20, 55, 40, 15);
    for (uint8_t kind : {GR_ARROW_OPEN, GR_ARROW_SHAFT_FILLED, GR_ARROW_HEAD_ONLY}) {
        gr_SetAbsPenPos(c, 110 + kind * 40, 70);
        GrArrow arrow{140 + kind * 40, 95, 8, 7, kind, {}};
        gr_DrawArrow(c, &arrow);
    }
    Compare(s, "lines_and_shapes");
}

TEST(Reference, ChartAreas)
{
    static const uint8_t hatch[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    gr_InitPattern(hatch, 20, 8, 8, 8);
    Surface s(kWidth, kHeight, kSea);
    auto mask = std::make_unique<PolyFillContext>();
    // The mask has one bit per pixel in rows of whole 32-bit words: (240 + 31) / 32 = 8 words a
    // row, 2560 in all.
    std::vector<uint32_t> bits(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32));
    gr_PolyFillInit(mask.get(), kWidth, kHeight, bits.data());
    // An island with a lake holding an islet, and a second island further up.
    const GrPoint island[] = {{20, 30}, {200, 15}, {225, 140}, {120, 180}, {15, 120}, {20, 30}};
    const GrPoint lake[] = {{70, 60}, {160, 55}, {150, 130}, {80, 120}, {70, 60}};
    const GrPoint islet[] = {{100, 80}, {130, 85}, {115, 105}, {100, 80}};
    const GrPoint north[] = {{40, 230}, {200, 220}, {230, 300}, {60, 315}, {40, 230}};
    gr_PolyFillStart(mask.get(), nullptr, 1);
    // Each pair holds a pointer, as the arrays decay, so the lengths are written out; they include
    // the repeated first point that closes the ring. All four rings enter one mask before it is
    // processed, since the lake lies in the island and the islet in the lake.
    for (const auto& ring : {std::pair{island, 6}, std::pair{lake, 5}, std::pair{islet, 4}, std::pair{north, 5}}) {
        gr_PolyFillAddVertices(mask.get(), ring.first, ring.second);
    }
    gr_PolyFillProcess(mask.get());
    gr_PolyFillDraw(mask.get(), &s.ctx, kLand);
    // The north island again, hatched.
    gr_PolyFillStart(mask.get(), nullptr, 1);
    // The mask was started again, so it holds this ring alone and the hatching leaves the first
    // island untouched.
    gr_PolyFillAddVertices(mask.get(), north, 5);
    gr_PolyFillProcess(mask.get());
    gr_SetPatternType(&s.ctx, 20);
    gr_SetPatternStatus(&s.ctx, 1);
    gr_PolyFillDraw(mask.get(), &s.ctx, kDark);
    gr_SetPatternStatus(&s.ctx, 0);
    // A small polygon and a seed fill inside an outline.
    GrPolygon buoy{};
    for (GrPoint p : {GrPoint{180, 190}, GrPoint{200, 200}, GrPoint{190, 215}, GrPoint{170, 205}}) {
        gr_PolygonAddVertex(&buoy, p);
    }
    gr_SetColor(&s.ctx, kRed);
    gr_PolygonDraw(&s.ctx, &buoy);
    gr_SetColor(&s.ctx, kBlue);
    gr_SetAbsPenPos(&s.ctx, 30, 200);
    gr_DrawCircle(&s.ctx, 0, 0, 10);
    // The seed is the circle's centre; the outline has to be there first, or the fill would have
    // no edge to stop at.
    gr_FillSeed(&s.ctx, 30, 200);
    PatternInfo[20] = {};
    Compare(s, "chart_areas");
}

TEST(Reference, TextInTheFonts)
{
    struct Line {
        int (*init)(GrFont*);
        const char* text;
    };
    // Some strings are split because a hex escape takes in all hex digits after it: "\xFCdh" would
    // read the d as part of the code, while "\xC9tape" needs no split.
    const Line lines[] = {
        {fnt_INIT_Quillarex03x05, "N 45\x7F" "12.345' E 006\x7F" "05.0'"},
        {fnt_INIT_Quillarex06x09, "+12.5 -3.0 10:45"},
        {fnt_INIT_Quillarex06x11, "Route 3: \xC9tape \xE0 Chamonix"},
        {fnt_INIT_Quillarex07x13, "Wegpunkt S\xFC" "dh\xE4ng"},
        {fnt_INIT_Quillarex09x15, "Ski: Val d'Is\xE8re"},
        {fnt_INIT_Quillarex11x18, "SOG 12.4 kn"},
        {fnt_INIT_Quillarex12x21_OldEy, "Dybde 8 m"},
        {fnt_INIT_Quillarex18x31, "1:25 km"},
        {fnt_INIT_Quillarex19x25, "+12.5"},
        {fnt_INIT_Quillarex11x18_gr, "\x84\x8F\x80\x8F\x8B\x9A"},
    };
    Surface s(kWidth, kHeight, 0xFFFF);
    // The vector has its full size from the start, so the addresses given to gr_AddFont do not
    // move. The fonts take turns in slot 60, which is emptied before the vector goes away.
    std::vector<GrFont> fonts(std::size(lines));
    int y = kHeight - 4;
    for (size_t i = 0; i < std::size(lines); ++i) {
        lines[i].init(&fonts[i]);
        gr_AddFont(&fonts[i], 60);
        gr_SetFontType(&s.ctx, 60);
        gr_SetColor(&s.ctx, i % 2 ? kBlue : kDark);
        gr_SetTranspAttr(&s.ctx, 1, 0);
        // y grows upwards, so the lines run down from the top: a cell height of 5 puts the first
        // at 316 - 7 = 309.
        y -= fonts[i].cellHeight + 2;
        gr_SetAbsPenPos(&s.ctx, 4, y);
        gr_PrintString(&s.ctx, lines[i].text);
    }
    // Turned and zoomed text down the right edge.
    gr_SetFontDirection(&s.ctx, GR_FONT_DOWN);
    gr_SetFontZoom(&s.ctx, 1, 2);
    gr_SetTranspAttr(&s.ctx, 0, 0);
    gr_SetColor(&s.ctx, kRed);
    gr_SetAbsPenPos(&s.ctx, 200, 150);
    // Slot 60 still holds the last font of the table, so these codes are drawn with its
    // characters.
    gr_PrintString(&s.ctx, "\x82\x80\x84\x83");
    gr_AddFont(nullptr, 60);
    Compare(s, "text");
}

TEST(Reference, BitmapsCopyAndRotation)
{
    // A 16 x 16 4-bit arrow icon through a palette, then copies and a turned area.
    static uint8_t icon[16 * 8];
    for (int r = 0; r < 16; ++r) {
        for (int i = 0; i < 16; ++i) {
            // Columns 6 to 9 form the shaft in all rows; from row 10 the head is added, 10 pixels
            // wide there (columns 3 to 12) and narrower with each row. The index cycles through 1,
            // 2 and 3 by row, and 0 is the background.
            const int index = (i >= 6 && i <= 9) || (r >= 10 && std::abs(i - 7.5) <= 15 - r) ? 1 + (r % 3) : 0;
            // Two pixels share a byte, the even column in the high half: in row 0, columns 6 and 7
            // together make byte 3 equal to 0x11.
            icon[r * 8 + i / 2] |= static_cast<uint8_t>(index << (i % 2 ? 0 : 4));
        }
    }
    uint32_t palette[16] = {0xFFFF, kRed, kBlue, kGreen};
    gf_SetBmpCorresponceTable(palette, 16);
    Surface s(kWidth, kHeight, 0xFFFF);
    gr_InitBitmap(&s.ctx, icon, 30, 16, 16, 128);
    gr_SetBmpColorDepth(30, 4);
    // Palette entry 0 is this same white, so the icon's background is left out when it is drawn.
    gr_SetTranspAttr(&s.ctx, 1, 0xFFFF);
    for (uint8_t d = 0; d < 4; ++d) {
        gr_SetBitmapDirection(&s.ctx, d);
        gr_SetBitmapZoom(&s.ctx, 1 + d % 2, 1 + d % 2);
        gr_SetAbsPenPos(&s.ctx, 30 + d * 50, 280);
        gr_PrintBitmapWithType(&s.ctx, 30, 0);
    }
    GrRotContext rotation{};
    gr_ResetRotationContext(&rotation);
    gr_SetCenterOfRotation(&rotation, 8, 8);
    for (int k = 0; k < 6; ++k) {
        gr_SetRotationAngle(&rotation, k * 33.0);
        gr_SetAbsPenPos(&s.ctx, 25 + k * 38, 230);
        gr_PrintRotatedBitmap(&s.ctx, &rotation, 30, 0);
    }
    // A striped area, copied with XOR and turned by 20 degrees.
    Surface area(100, 100, kGreen);
    for (int y = 0; y < 100; y += 10) {
        gr_SetColor(&area.ctx, kBlue);
        gr_DrawRectangle(&area.ctx, 0, y, 100, 4);
    }
    gr_SetColor(&area.ctx, kRed);
    gr_SetAbsPenPos(&area.ctx, 50, 50);
    gr_DrawCircle(&area.ctx, 0, 0, 30);
    gr_CopyScreen(&area.ctx, 0, 0, 100, 100, &s.ctx, 10, 110);
    gr_SetGMode(&s.ctx, GR_MODE_XOR);
    // The plain copy put source point (20, 20) at (30, 130), so this one lies one pixel off in
    // both directions. Equal colours cancel to 0 and the edges of stripes and circle remain; in
    // exact register the whole square would be 0.
    gr_CopyScreen(&area.ctx, 20, 20, 60, 60, &s.ctx, 31, 131);
    gr_SetGMode(&s.ctx, GR_MODE_REPLACE);
    Surface turned(100, 100, 0xFFFF);
    GrRotContext turn{};
    gr_ResetRotationContext(&turn);
    gr_SetRotationAreaSource(&turn, &area.ctx);
    gr_SetCenterOfRotation(&turn, 50, 50);
    gr_SetRotationAngle(&turn, 20);
    gr_RotateScreen(&turned.ctx, &turn);
    gr_CopyScreen(&turned.ctx, 0, 0, 100, 100, &s.ctx, 130, 110);
    BitmapInfo[30] = {};
    Compare(s, "bitmaps_copy_rotation");
}

} // namespace
