// The vehicle symbol, the centre cross and the cursor colour, and the
// engine's vehicle, refresh and marker operations: symbols compared pixel by
// pixel with what the graphics library draws for the expected corners,
// every drawing taken out again leaving the picture and the context as they
// were, over a picture whose every 8 x 8 block has a colour of its own.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_calls.h"
#include "road/render/tests/render_fixture.h"

#include "road/render/CMapController.h"
#include "road/render/MAPDE.h"
#include "ui/win_types.h"

namespace rendertest {
namespace {

constexpr uint16_t kVehicle = 0xF800;
constexpr uint16_t kGrey = 0x8410;

// A 512 x 512 picture of 8 x 8 blocks in colours of their own.
void FillBlocks(Surface& s)
{
    for (int32_t y = 0; y < 512; y += 8) {
        for (int32_t x = 0; x < 512; x += 8) {
            gr_SetColor(&s.gc, static_cast<uint16_t>(0x0821 * ((x / 8 + 3 * (y / 8)) % 29) + 0x0100));
            gr_DrawRectangle(&s.gc, x, y, 8, 8);
        }
    }
}

// What the drawing must give back of the context.
struct State {
    explicit State(const GrContext& gc)
        : penX(gc.penX), penRow(gc.penRow), mode(gc.rasterMode), colour(gc.color), pixelSize(gc.pixelSize)
    {
    }
    bool operator==(const State&) const = default;
    int32_t penX;
    int32_t penRow;
    uint8_t mode;
    uint16_t colour;
    int32_t pixelSize;
};

void OddState(GrContext* gc)
{
    gr_SetColor(gc, 0x1234);
    gr_SetPixelSize(gc, 3);
    gr_SetAbsPenPos(gc, 17, 33);
    gr_SetGMode(gc, GR_MODE_OR);
}

// An engine whose map units are the picture's pixels, the vehicle red.
std::unique_ptr<CMapDisplayEngine> PixelEngine()
{
    auto engine = ViewEngine({0, 512, 512, 0}, 10000, 0, {256, 256});
    engine->m_ViewSettings.m_nVehicleColor = kVehicle;
    return engine;
}

// The symbol as the graphics library draws the corners, filled as a closed
// ring, and the circle.
void ExpectedSymbol(Surface& s, const Points& corners, POINT centre, int32_t radius, uint16_t colour)
{
    std::vector<uint32_t> bits(512 * 512 / 32);
    PolyFillContext fill{};
    gr_PolyFillInit(&fill, 512, 512, bits.data());
    std::vector<GrPoint> ring;
    GrBox box = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& c : corners) {
        ring.push_back({c.x, c.y});
        box = {std::min(box.left, c.x), std::min(box.bottom, c.y), std::max(box.right, c.x), std::max(box.top, c.y)};
    }
    ring.push_back(ring.front());
    gr_PolyFillStart(&fill, &box, 1);
    gr_PolyFillAddVertices(&fill, ring.data(), static_cast<int32_t>(ring.size()));
    gr_PolyFillProcess(&fill);
    gr_PolyFillDraw(&fill, &s.gc, colour);
    gr_SetColor(&s.gc, colour);
    gr_SetAbsPenPos(&s.gc, 0, 0);
    gr_DrawCircle(&s.gc, centre.x, centre.y, radius);
}

// The changed pixels lie inside the box (x0, y0, width, height).
std::string OutsideBox(const Surface& drawn, const Surface& before, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    for (int32_t y = 0; y < 512; ++y) {
        for (int32_t x = 0; x < 512; ++x) {
            if (drawn.At(x, y) != before.At(x, y) && (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h)) {
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

using VehicleSymbol = RenderTest;

TEST_F(VehicleSymbol, DrawnAndTakenOutLeavesThePictureAndTheContextAsTheyWere)
{
    auto engine = PixelEngine();
    g_ptShuttleOrigin = {136, 96};
    for (const int32_t size : {3, 8, 10, 14, 40}) {
        for (const int32_t angle : {0, 37, -120}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", angle " + std::to_string(angle));
            Surface picture(512, 512);
            FillBlocks(picture);
            Surface before(512, 512);
            FillBlocks(before);
            OddState(&picture.gc);
            const State state(picture.gc);
            EXPECT_EQ(engine->DrawVehicle(&picture.gc, 256, 200, angle, size, 0), KTX_SUCCESS);
            EXPECT_TRUE(State(picture.gc) == state);
            EXPECT_NE(picture.Differences(before), "");
            const int32_t s = size * 5 / 4;
            EXPECT_EQ(OutsideBox(picture, before, 256 - 2 * s, 200 + s - 4 * s, 4 * s, 8 * s), "");
            EXPECT_EQ(engine->DrawVehicle(&picture.gc, 256, 200, angle, size, 1), KTX_SUCCESS);
            EXPECT_TRUE(State(picture.gc) == state);
            EXPECT_EQ(picture.Differences(before), "");
        }
    }
}

TEST_F(VehicleSymbol, TheArrowAndCircleStandOnThePositionTurnedClockwise)
{
    auto engine = PixelEngine();
    g_ptShuttleOrigin = {136, 96};
    const int32_t px = 250;
    const int32_t py = 180;
    const struct {
        int32_t size;
        int32_t angle;
        Points corners;  // notch, rear left, tip, rear right
        int32_t s;
    } cases[] = {
        // s 10: the tip 20 above the position.
        {8, 0, {{px, py + 5}, {px - 10, py}, {px, py + 20}, {px + 10, py}}, 10},
        // s 3: the notch 1 above the position.
        {3, 0, {{px, py + 1}, {px - 3, py}, {px, py + 6}, {px + 3, py}}, 3},
        // Turned clockwise: the tip to the right, and to the left.
        {8, 90, {{px - 5, py + 10}, {px - 10, py + 20}, {px + 10, py + 10}, {px - 10, py}}, 10},
        {8, -90, {{px + 5, py + 10}, {px + 10, py}, {px - 10, py + 10}, {px + 10, py + 20}}, 10},
        {8, 270, {{px + 5, py + 10}, {px + 10, py}, {px - 10, py + 10}, {px + 10, py + 20}}, 10},
        // A size below 1 draws at size 10 (s 12).
        {0, 0, {{px, py + 6}, {px - 12, py}, {px, py + 24}, {px + 12, py}}, 12},
        {-3, 0, {{px, py + 6}, {px - 12, py}, {px, py + 24}, {px + 12, py}}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", angle " + std::to_string(c.angle));
        Surface picture(512, 512);
        Surface expected(512, 512);
        EXPECT_EQ(engine->DrawVehicle(&picture.gc, px, py, c.angle, c.size, 0), KTX_SUCCESS);
        ExpectedSymbol(expected, c.corners, {px, py + c.s}, c.s, kVehicle);
        EXPECT_EQ(picture.Differences(expected), "");
        EXPECT_GT(picture.Count(kVehicle), 0);
    }
}

TEST_F(VehicleSymbol, TheColourFollowsTheFixQualityUnsignedAndTheSimulation)
{
    auto engine = PixelEngine();
    const struct {
        uint8_t quality;
        int32_t mode;
        uint16_t colour;
    } cases[] = {
        {49, 1, kVehicle}, {49, 0, kGrey},     {49, 2, kGrey},     {50, 0, kVehicle},
        {50, 1, kVehicle}, {'3', 2, kVehicle}, {0xC8, 0, kVehicle}, {0, 0, kGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + " in mode " + std::to_string(c.mode));
        MapFakes().fixQuality = c.quality;
        MapFakes().appMode = c.mode;
        Surface picture(512, 512);
        engine->DrawVehicle(&picture.gc, 256, 200, 0, 8, 0);
        EXPECT_EQ(picture.At(256, 210), c.colour);
    }
    // Without the program's controller the symbol is grey.
    MapFakes().noController = true;
    Surface picture(512, 512);
    engine->DrawVehicle(&picture.gc, 256, 200, 0, 8, 0);
    EXPECT_EQ(picture.At(256, 210), kGrey);
}

TEST_F(VehicleSymbol, BoxesAtThePicturesEdgesAreSavedAndPutBackAlike)
{
    auto engine = PixelEngine();
    g_ptShuttleOrigin = {0, 0};
    // Size 8: s 10, box 40 x 80 about the centre 10 above the position.
    const struct {
        const char* what;
        POINT at;
        POINT box;      // x0, y0
        POINT extent;   // width, height
    } cases[] = {
        {"the centre 2 from the left edge", {2, 200}, {0, 170}, {40, 80}},
        {"at the bottom edge", {200, 3}, {180, 0}, {40, 80}},
        {"near the right edge", {505, 200}, {485, 170}, {27, 80}},
        {"near the top edge", {300, 500}, {280, 470}, {40, 42}},
        {"in the far corner", {511, 511}, {491, 481}, {21, 31}},
        {"beyond the right edge: an empty box", {600, 200}, {580, 170}, {0, 0}},
        {"beyond the top edge: an empty box", {300, 700}, {280, 670}, {0, 0}},
        {"far off the picture", {-4000000, 9000000}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface picture(512, 512);
        FillBlocks(picture);
        Surface before(512, 512);
        FillBlocks(before);
        OddState(&picture.gc);
        const State state(picture.gc);
        const uint32_t drawn = engine->DrawVehicle(&picture.gc, c.at.x, c.at.y, 0, 8, 0);
        EXPECT_TRUE(drawn == KTX_SUCCESS || drawn == GR_WARN_CLIPPED || drawn == WIN_OUTSIDE_SHUTTLE) << drawn;
        EXPECT_TRUE(State(picture.gc) == state);
        EXPECT_EQ(OutsideBox(picture, before, c.box.x, c.box.y, c.extent.x, c.extent.y), "");
        EXPECT_EQ(engine->DrawVehicle(&picture.gc, c.at.x, c.at.y, 0, 8, 1), KTX_SUCCESS);
        EXPECT_TRUE(State(picture.gc) == state);
        EXPECT_EQ(picture.Differences(before), "");
    }
}

TEST_F(VehicleSymbol, OutsideTheVisibleWindowItIsDrawnAndReported)
{
    auto engine = PixelEngine();
    g_ptShuttleOrigin = {100, 100};
    // Size 8: the centre 10 above the position.
    const struct {
        POINT at;
        uint32_t result;
    } cases[] = {
        {{99, 200}, WIN_OUTSIDE_SHUTTLE},  {{100, 200}, KTX_SUCCESS},        {{339, 200}, KTX_SUCCESS},
        {{340, 200}, WIN_OUTSIDE_SHUTTLE}, {{200, 89}, WIN_OUTSIDE_SHUTTLE}, {{200, 90}, KTX_SUCCESS},
        {{200, 409}, KTX_SUCCESS},         {{200, 410}, WIN_OUTSIDE_SHUTTLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        Surface picture(512, 512);
        EXPECT_EQ(engine->DrawVehicle(&picture.gc, c.at.x, c.at.y, 0, 8, 0), c.result);
        EXPECT_GT(picture.Count(kVehicle), 0);
    }
    // A null context draws nothing and succeeds.
    EXPECT_EQ(engine->DrawVehicle(nullptr, 200, 200, 0, 8, 0), KTX_SUCCESS);
}

TEST_F(VehicleSymbol, TheCentreCrossDrawnTwiceLeavesThePicture)
{
    std::unique_ptr<CMapDisplayEngine> engine = Build("[Cosmetic]\nCursorColor=9\n");
    Surface picture(512, 512);
    FillBlocks(picture);
    Surface before(512, 512);
    FillBlocks(before);
    OddState(&picture.gc);
    const State state(picture.gc);
    EXPECT_EQ(engine->DrawCenterCross(&picture.gc), 1);
    // Across the whole picture through its middle, exclusive-or in the
    // cursor colour.
    const uint16_t cursor = static_cast<uint16_t>(Rgb(9));
    EXPECT_EQ(picture.At(3, 256), before.At(3, 256) ^ cursor);
    EXPECT_EQ(picture.At(256, 500), before.At(256, 500) ^ cursor);
    EXPECT_EQ(picture.At(100, 100), before.At(100, 100));
    EXPECT_EQ(engine->DrawCenterCross(&picture.gc), 1);
    EXPECT_EQ(picture.Differences(before), "");
    // Colour, mode and pixel size come back; the pen stays where it ended.
    const State after(picture.gc);
    EXPECT_EQ(after.mode, state.mode);
    EXPECT_EQ(after.colour, state.colour);
    EXPECT_EQ(after.pixelSize, state.pixelSize);
    EXPECT_EQ(engine->DrawCenterCross(nullptr), 0);
}

TEST_F(VehicleSymbol, TheCursorColourKeyFollowsTheNightFlag)
{
    const struct {
        const char* text;
        int32_t night;
        int32_t colour;
    } cases[] = {
        {"[Cosmetic]\nCursorColor=9\n-NightCursorColor=15\n", 0, Rgb(9)},
        {"[Cosmetic]\nCursorColor=9\n-NightCursorColor=15\n", 1, Rgb(15)},
        {"[Cosmetic]\nCursorColor=9\n-NightCursorColor=15\n", 2, Rgb(15)},
        // The key with its hyphen only: the cursor view's key does not count.
        {"[Cosmetic]\nCursorColor=9\nNightCursorColor=15\n", 1, 0},
        {"[Cosmetic]\nCursorColor=9\n", 1, 0},
        {"[View Settings]\nMaxDisplayScale=3000\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " night " + std::to_string(c.night));
        std::unique_ptr<CMapDisplayEngine> engine = Build(c.text);
        engine->m_ViewSettings.m_nNight = c.night;
        EXPECT_EQ(engine->GetCursorColor(), c.colour);
    }
    EXPECT_EQ(std::make_unique<CMapDisplayEngine>(nullptr)->GetCursorColor(), 0);
}

using VehicleOnTheMap = RenderTest;

TEST_F(VehicleOnTheMap, AMoveTakesTheLastSymbolOutAndTurnsTheNewOneByTheRotation)
{
    auto engine = PixelEngine();
    g_ptShuttleOrigin = {60, 60};
    Surface picture(512, 512);
    FillBlocks(picture);
    Surface before(512, 512);
    FillBlocks(before);
    EXPECT_EQ(engine->SetVehicleHeading(90), 1);
    EXPECT_EQ(engine->m_ViewSettings.m_nVehicleHeading, 90);
    // The first move restores nothing; the schematic width 0 draws at size 10.
    EXPECT_EQ(engine->SetVehiclePos(&picture.gc, 100, 100), KTX_SUCCESS);
    EXPECT_EQ(engine->m_nVehicleAngle, 90);
    EXPECT_EQ(engine->m_ptVehicle.x, 100);
    Surface first(512, 512);
    FillBlocks(first);
    PixelEngine()->DrawVehicle(&first.gc, 100, 100, 90, 10, 0);
    EXPECT_EQ(picture.Differences(first), "");
    // The second move takes the first symbol out: only the second's box
    // differs.
    EXPECT_EQ(engine->SetVehiclePos(&picture.gc, 250, 250), KTX_SUCCESS);
    EXPECT_EQ(engine->m_ptVehicle.x, 250);
    EXPECT_EQ(OutsideBox(picture, before, 250 - 24, 262 - 48, 48, 96), "");
    engine->DrawVehicle(&picture.gc, 250, 250, 90, 10, 1);
    EXPECT_EQ(picture.Differences(before), "");
    // On a map turned by 90 (a picture drawn anew, no symbol in it) the
    // symbol of heading 90 points up.
    engine->m_ptVehicle = {-1, -1};
    engine->m_ViewSettings.m_nRotation = 90;
    EXPECT_EQ(engine->SetVehiclePos(&picture.gc, 250, 250), KTX_SUCCESS);
    EXPECT_EQ(engine->m_nVehicleAngle, 0);
}

TEST_F(VehicleOnTheMap, TheRefreshShowsTheVehicleOrTheCursorAndLeavesThePictureWithout)
{
    std::unique_ptr<CMapDisplayEngine> engine = Build("[Cosmetic]\nCursorColor=9\n");
    engine->m_rcView = {0, 512, 512, 0};
    engine->m_nScaleFactor = 10000;
    engine->m_ViewSettings.m_nVehicleColor = kVehicle;
    Surface picture(512, 512);
    FillBlocks(picture);
    Surface before(512, 512);
    FillBlocks(before);
    render_MapWindowHooks().picture = &picture.gc;
    Surface atRefresh(512, 512);
    render_MapWindowHooks().event = [&](int32_t code, void*) {
        if (code == WEV_Refresh) {
            std::copy_n(picture.gc.pixels, 512 * 256, atRefresh.gc.pixels);
        }
        return KTX_SUCCESS;
    };
    const uint16_t cursor = static_cast<uint16_t>(Rgb(9));
    const struct {
        const char* what;
        int32_t mode;
        POINT vehicle;
        POINT cursor;
        POINT shown;  // a pixel of the figure at the refresh
        uint16_t colour;
    } cases[] = {
        {"the vehicle", 1, {200, 200}, {7, 7}, {200, 212}, kVehicle},
        {"the centre cross", 0, {200, 200}, {0, 0}, {10, 256}, static_cast<uint16_t>(before.At(10, 256) ^ cursor)},
        {"the cursor", 2, {200, 200}, {30, 40}, {30, 300}, static_cast<uint16_t>(before.At(30, 300) ^ cursor)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render_MapWindowEvents().clear();
        render_CursorsDrawn().clear();
        engine->m_ptVehicle = c.vehicle;
        OddState(&picture.gc);
        const State state(picture.gc);
        engine->RefreshWithOverlay(&picture.gc, c.mode, c.cursor);
        EXPECT_EQ(atRefresh.At(c.shown.x, c.shown.y), c.colour);
        EXPECT_EQ(picture.Differences(before), "");
        // Mode and colour come back; the vehicle gives back the pen and the
        // pixel size too, the cross the pixel size, the cursor leaves it 1.
        const State after(picture.gc);
        EXPECT_EQ(after.mode, state.mode);
        EXPECT_EQ(after.colour, state.colour);
        EXPECT_EQ(after.pixelSize, c.mode == 2 ? 1 : state.pixelSize);
        EXPECT_TRUE(after == state || c.mode != 1);
        const auto& events = render_MapWindowEvents();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].code, WEV_SetRefreshMode);
        EXPECT_EQ(events[0].value, 1);
        EXPECT_EQ(events[1].code, WEV_Refresh);
        EXPECT_EQ(events[2].code, WEV_SetRefreshMode);
        EXPECT_EQ(events[2].value, 0);
        // The cursor drawn twice at its point in the cursor colour.
        const size_t cursors = c.mode == 2 ? 2 : 0;
        ASSERT_EQ(render_CursorsDrawn().size(), cursors);
        for (const CursorDrawn& d : render_CursorsDrawn()) {
            EXPECT_EQ(d.x, 30);
            EXPECT_EQ(d.y, 40);
            EXPECT_EQ(d.colour, Rgb(9));
        }
    }
}

TEST_F(VehicleOnTheMap, AMarkedPositionIsKeptAndTheContextComesBack)
{
    auto engine = PixelEngine();
    Surface picture(512, 512);
    InstallProgramTables();
    gr_SetTranspAttr(&picture.gc, 0, 0x1111);
    picture.gc.bitmapType = 7;
    picture.gc.bitmapZoomX = 3;
    gr_SetAbsPenPos(&picture.gc, 5, 6);
    gr_SetGMode(&picture.gc, GR_MODE_OR);
    const GrContext before = picture.gc;
    EXPECT_EQ(engine->MarkPosition(&picture.gc, 120, 130), 1);
    EXPECT_EQ(engine->m_ptMarkedPosition.x, 120);
    EXPECT_EQ(engine->m_ptMarkedPosition.y, 130);
    EXPECT_EQ(picture.gc.bitmapType, before.bitmapType);
    EXPECT_EQ(picture.gc.bitmapZoomX, before.bitmapZoomX);
    EXPECT_EQ(picture.gc.transparency, before.transparency);
    EXPECT_EQ(picture.gc.transparentColor, before.transparentColor);
    EXPECT_EQ(picture.gc.penX, before.penX);
    EXPECT_EQ(picture.gc.penRow, before.penRow);
    EXPECT_EQ(picture.gc.rasterMode, before.rasterMode);
    EXPECT_EQ(MAPDE_MarkPosition(&picture.gc, 1, 2), 1);
}

}  // namespace
}  // namespace rendertest
