// The route over the chart in exclusive or: drawn twice it leaves the chart
// area as it was, in both display sizes; trimmed, short and clipped legs, the
// thickness limit, the icons and number labels; positions the chart cannot
// convert; and the pictures of a route with its rubber band and of a move.
#include "frontend/features/tests/route_fixture.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/tests/reference_compare.h"

#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/wn_api.h"

#include <vector>

namespace {

// The two values are stored in the PC_OLD_EYES setting and also serve as the magnification: the
// picture tests pass the same number on as the scale of the chart, the route and the cursor.
constexpr int32_t kDisplayLarge = 2, kDisplayNormal = 1;

// Fixture for the exclusive-or tests. Their pattern is to paint a known background, snapshot it
// with Area(), draw, draw the same again and compare with the snapshot. Any state that differs
// between the two draws (phase, target, cursor, display size) would leave pixels behind.
class RouteDraw : public RouteTest {
protected:
    void SetUp() override
    {
        RouteTest::SetUp();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // Runs before the base TearDown, while db can still be used, so that the next test does
        // not start with the magnified chart area.
        Display(kDisplayNormal);
        RouteTest::TearDown();
    }
    // The display size, with the chart area the large display magnifies.
    void Display(int32_t size)
    {
        // With the size already set nothing is resized or cleared, so a caller that needs a fresh
        // area must paint or clear it itself.
        if (pc_GetInt(db->settings, PC_OLD_EYES) == size) {
            return;
        }
        pc_SetInt(db->settings, PC_OLD_EYES, size);
        ASSERT_EQ(fe_setChartAreaDim(size), KTX_SUCCESS);
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
    }

    // A chart area of many colours, so that every exclusive-or shows.
    static void Stripes()
    {
        // The cast wraps the colour at 16 bits: row 62 gets 65234, and row 63 gets 66211 - 65536 =
        // 675. As 977 is odd, no two of the 512 rows share a colour, so a copy shifted up or down
        // would not pass for the original.
        for (int32_t y = 0; y < 512; ++y) {
            gr_SetColor(&ChRotAreaGC, static_cast<uint16_t>(0x1234 + 977 * y));
            gr_SetGMode(&ChRotAreaGC, 0);
            gr_SetAbsPenPos(&ChRotAreaGC, 0, y);
            gr_DrawAbsLine(&ChRotAreaGC, 511, y);
        }
    }
    // Route points at chart-area pixels, with their properties bytes.
    static void Points(const std::vector<std::array<int32_t, 3>>& points)
    {
        // Points are appended in the order given, after any already in the route, and that order
        // is the index that HandleAt, PropertiesAt and Select refer to. The properties byte is 0
        // for an ordinary point, 1 for one on a marker and 2 for a service place.
        for (const auto& [x, y, properties] : points) {
            const NvMeterPos at = At(x, y);
            const uint8_t kind = static_cast<uint8_t>(properties);
            ASSERT_EQ(rtm_SHPH_AppendPoint(RoutePage(), at.x, at.y, nullptr, nullptr, &kind, nullptr, nullptr,
                                           nullptr),
                      KTX_SUCCESS);
        }
    }
    void ActiveTarget(int32_t index)
    {
        // The target is held as a handle, not an index, so the route points must be appended
        // before this is called.
        db->targetPoint = HandleAt(index);
        db->navigationMode = FE_TARGET_ACTIVE;
    }
};

TEST_F(RouteDraw, DrawnTwiceTheRouteLeavesTheChartAsItWas)
{
    // Icons, numbers above 9, a marker point, a service place, the thick leg
    // to the target, legs leaving the view and the rubber band.
    for (int32_t size : {kDisplayNormal, kDisplayLarge}) {
        SCOPED_TRACE(size);
        NoRoute();
        Display(size);
        // The large display shows the chart magnified twice.
        std::vector<std::array<int32_t, 3>> points = {{20, 20, 0},   {60, 30, 0}, {100, 20, 1},
                                                      {130, 60, 2}, {900, 65, 0}, {150, 125, 0}};
        // These are indexes 6 to 11, which brings the route to twelve points and so to numbers of
        // two digits. The last one lies at (105, 170).
        for (int32_t i = 0; i < 6; ++i) {
            points.push_back({30 + 15 * i, 150 + (i % 2) * 20, 0});
        }
        Points(points);
        // Index 3 is the service place at (130, 60).
        ActiveTarget(3);
        db->routeEditPhase = FE_PHASE_APPEND;
        CursorAt(210, 190);
        Stripes();
        const std::vector<uint32_t> chart = Area();
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        ASSERT_EQ(fe_DisplayRubberBand(db, 1, 1), KTX_SUCCESS);
        const std::vector<uint32_t> drawn = Area();
        EXPECT_NE(drawn, chart);
        const int32_t scale = size == kDisplayLarge ? 2 : 1;
        // The box begins to the right of the last point. A straight line from (105, 170) to the
        // cursor at (210, 190) enters it near y 179 and crosses nearly its whole width. The points
        // are given unmagnified, so the box is scaled to match the large display.
        EXPECT_GT(Changed(chart, 150 * scale, 125 * scale, 210 * scale - 1, 190 * scale - 1), 50)
            << "the rubber band to the cursor";
        ASSERT_EQ(fe_DisplayRubberBand(db, 0, 0), KTX_SUCCESS);
        // The band goes first and the route second, the reverse of drawing. The order does not
        // matter to exclusive or, only that each is drawn an even number of times.
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        EXPECT_EQ(Area(), chart) << "erased pixel for pixel";
        // An erase of a band not shown draws nothing.
        ASSERT_EQ(fe_DisplayRubberBand(db, 0, 0), KTX_SUCCESS);
        EXPECT_EQ(Area(), chart);
    }
}

TEST_F(RouteDraw, NothingIsDrawnBeforeTheRouteStageOfTheRedraw)
{
    Points({{40, 40, 0}, {120, 60, 0}});
    Stripes();
    const std::vector<uint32_t> chart = Area();
    REDRAW_SetStatus(REDRAW_PHASE_SHIP);
    // The call reports success although it draws nothing, so the status does not tell a caller
    // whether the route is on the chart. That matters because a later "erase" would then draw it.
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Area(), chart);
    REDRAW_SetStatus(REDRAW_PHASE_ROUTE);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    EXPECT_NE(Area(), chart);
}

TEST(RouteTrim, TheTrimOfALegEnd)
{
    // The trim is the leg's vector scaled to the trim length, cut toward zero. For (30, 40) the
    // length is 50, so trim 10 gives 30 * 10 / 50 = 6 and 8. For (30, -40) with trim 16 the values
    // 9.6 and -12.8 become 9 and -12. A leg no longer than the trim is skipped, equal length
    // included.
    const struct {
        int32_t dx, dy, trim;
        int32_t tx, ty, skip;
    } cases[] = {
        {30, 40, 10, 6, 8, 0},   {-30, 40, 10, -6, 8, 0}, {30, -40, 16, 9, -12, 0},
        {11, 0, 10, 10, 0, 0},   {10, 0, 10, 0, 0, 1},    {7, 7, 10, 0, 0, 1},   // length 9.9: too short
        {0, 0, 10, 0, 0, 1},     {16, 0, 16, 0, 0, 1},    {0, 17, 16, 0, 16, 0},
    };
    for (const auto& c : cases) {
        // Start values that no case expects, so an output left unwritten shows up as a failure.
        int32_t tx = -99, ty = -99, skip = -1;
        fe_SUB_CalculateTrim(c.dx, c.dy, c.trim, &tx, &ty, &skip);
        EXPECT_EQ(skip, c.skip) << c.dx << "," << c.dy << " trim " << c.trim;
        // For a skipped leg the offsets are not checked, and the zeros in the table only fill the
        // columns.
        if (!c.skip) {
            EXPECT_EQ(tx, c.tx) << c.dx << "," << c.dy;
            EXPECT_EQ(ty, c.ty) << c.dx << "," << c.dy;
        }
    }
}

TEST_F(RouteDraw, ShortAndClippedLegs)
{
    // Coordinates here are pixels of the area as displayed, not magnified ones. The trim at one
    // end is 10 pixels in the normal display and 16 in the large one, so legs of 10 and 16 pixels
    // vanish while 11 and 17 still draw.
    const struct {
        int32_t size;
        int32_t x1, y1, x2, y2, trim;
        bool drawn;
        const char* what;
    } cases[] = {
        {kDisplayNormal, 100, 100, 110, 100, FE_TRIM_END, false, "as long as the trim"},
        {kDisplayNormal, 100, 100, 111, 100, FE_TRIM_END, true, "a pixel longer"},
        {kDisplayLarge, 100, 100, 116, 100, FE_TRIM_END, false, "the large display's trim"},
        {kDisplayLarge, 100, 100, 117, 100, FE_TRIM_START, true, "a pixel longer"},
        {kDisplayNormal, 100, 100, 105, 100, FE_TRIM_NONE, true, "untrimmed"},
        {kDisplayNormal, 100, 100, 100, 100, FE_TRIM_NONE, false, "both ends on one pixel"},
        {kDisplayNormal, 100, 100, 5000, 3000, FE_TRIM_BOTH, true, "clipped at the view's edge"},
        {kDisplayNormal, 2000, 100, 3000, 200, FE_TRIM_NONE, false, "outside the view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Display(c.size);
        // Painted after Display, which clears the area when it changes the size.
        Stripes();
        const std::vector<uint32_t> chart = Area();
        ASSERT_EQ(fe_SUB_DrawSegment(db, c.x1, c.y1, c.x2, c.y2, c.trim), KTX_SUCCESS);
        // One comparison covers both outcomes. Legs that draw nothing still return success, and
        // their second call must draw nothing either.
        EXPECT_EQ(Area() != chart, c.drawn);
        ASSERT_EQ(fe_SUB_DrawSegment(db, c.x1, c.y1, c.x2, c.y2, c.trim), KTX_SUCCESS);
        EXPECT_EQ(Area(), chart);
    }
}

TEST_F(RouteDraw, ParallelLinesAreLimitedToEleven)
{
    Stripes();
    const std::vector<uint32_t> chart = Area();
    // A flat leg gets its lines above and below, a steep one beside it.
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 100, 200, 300, 220, FE_TRIM_NONE, 3), KTX_SUCCESS);
    // The leg rises 20 over 200 pixels, so at x 150 its centre is at y 205 and three lines cover
    // rows 204 to 206. The next check looks just outside that band.
    EXPECT_GT(Changed(chart, 150, 204, 150, 206), 0);
    EXPECT_EQ(Changed(chart, 149, 207, 149, 214) + Changed(chart, 151, 200, 151, 202), 0);
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 100, 200, 300, 220, FE_TRIM_NONE, 3), KTX_SUCCESS);
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 200, 100, 210, 300, FE_TRIM_NONE, 3), KTX_SUCCESS);
    // At y 160 the centre of this steep leg is at x 203, well inside the columns counted.
    EXPECT_EQ(Changed(chart, 195, 160, 212, 160), 3) << "three columns on a row";
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 200, 100, 210, 300, FE_TRIM_NONE, 3), KTX_SUCCESS);
    ASSERT_EQ(Area(), chart);

    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 100, 100, 400, 160, FE_TRIM_NONE, 15), KTX_SUCCESS);
    // The thickness 15 picture is kept and then erased before thickness 11 is drawn on the same
    // background. Equal pictures show that 15 was cut down to 11.
    const std::vector<uint32_t> fifteen = Area();
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 100, 100, 400, 160, FE_TRIM_NONE, 15), KTX_SUCCESS);
    ASSERT_EQ(fe_SUB_DrawSegmentWithTickness(db, 100, 100, 400, 160, FE_TRIM_NONE, 11), KTX_SUCCESS);
    EXPECT_EQ(Area(), fifteen);
    // The thickness 11 leg is still on the chart here. Its centre at x 250 is y 130, so rows 120
    // to 145 leave room to notice a twelfth line.
    EXPECT_EQ(Changed(chart, 250, 120, 250, 145), 11) << "eleven rows across the leg";
}

TEST_F(RouteDraw, IconsAndNumbersOfThePoints)
{
    // Point 2 sits on a marker, point 3 on a service place.
    Points({{40, 100, 0}, {120, 100, 0}, {200, 100, 1}, {280, 100, 2}, {360, 100, 0}});
    ActiveTarget(1);
    Stripes();
    const std::vector<uint32_t> chart = Area();
    const struct {
        // Index 1 is the active target and gets icon 0, the start gets icon 2, and the others icon
        // 1. Number 0 stands for no number. Index 3, the service place, is checked separately
        // below.
        int32_t index, icon, number;
    } cases[] = {{0, 2, 0}, {1, 0, 1}, {2, 1, 0}, {4, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Repeats the spacing of the points above: index 4 gives 40 + 320 = 360.
        const int32_t x = 40 + 80 * c.index;
        ASSERT_EQ(fe_ChooseIconOfWaypoint(db, HandleAt(c.index), x, 100, c.index), KTX_SUCCESS);
        const std::vector<uint32_t> chosen = Area();
        // Erases the chosen icon, so that the expected icon can be drawn directly on the same
        // background and compared with the snapshot.
        ASSERT_EQ(fe_ChooseIconOfWaypoint(db, HandleAt(c.index), x, 100, c.index), KTX_SUCCESS);
        ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, x, 100, c.icon, c.number), KTX_SUCCESS);
        EXPECT_EQ(Area(), chosen) << "icon " << c.icon << ", number " << c.number;
        ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, x, 100, c.icon, c.number), KTX_SUCCESS);
        EXPECT_EQ(Area(), chart);
    }
    // A number changes the icon's pixels: START and the marker point have none.
    ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, 40, 100, 1, 0), KTX_SUCCESS);
    const std::vector<uint32_t> plain = Area();
    ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, 40, 100, 1, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, 40, 100, 1, 5), KTX_SUCCESS);
    EXPECT_NE(Area(), plain);
    ASSERT_EQ(fe_SUB_DrawWaypointIcon(db, 40, 100, 1, 5), KTX_SUCCESS);

    // The service place has no icon, and the legs reach it without a gap.
    ASSERT_EQ(fe_ChooseIconOfWaypoint(db, HandleAt(3), 280, 100, 3), KTX_SUCCESS);
    EXPECT_EQ(Area(), chart);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    // All points lie on y 100, so the two boxes above and below the line can only change through
    // an icon or a number.
    EXPECT_EQ(Changed(chart, 270, 92, 290, 97) + Changed(chart, 270, 103, 290, 108), 0) << "no icon";
    // Four of the five pixels must change. The one at x 280 may stay as it was, since two legs
    // that both end there cancel each other in exclusive or. A trimmed end would leave a far wider
    // gap.
    EXPECT_GT(Changed(chart, 278, 100, 282, 100), 3) << "the legs meet at the place";
}

TEST_F(RouteDraw, AMarkersWaypointGetsItsNumberWhenTheMarkerGoes)
{
    Points({{40, 100, 0}, {120, 100, 1}, {200, 100, 1}});
    Stripes();
    const std::vector<uint32_t> chart = Area();
    const NvMeterPos on = At(200, 100);
    // The point is found by its position. The call also turns its properties from marker to
    // ordinary, so later redraws number it too.
    ASSERT_EQ(fe_DrawWptNumber(db, on.x, on.y), KTX_SUCCESS);
    EXPECT_EQ(PropertiesAt(2), FE_WPT_ORDINARY);
    EXPECT_EQ(PropertiesAt(1), FE_WPT_ON_MARKER) << "only the point at the place";
    EXPECT_GT(Changed(chart, 190, 90, 210, 110), 0) << "its number";
    const NvMeterPos off = At(300, 300);
    const std::vector<uint32_t> numbered = Area();
    ASSERT_EQ(fe_DrawWptNumber(db, off.x, off.y), KTX_SUCCESS);
    EXPECT_EQ(Area(), numbered) << "no point there";
}

TEST_F(RouteDraw, PositionsTheChartCannotConvertAreOutsideTheMap)
{
    const struct {
        int32_t x, y;
        bool refused;
    } cases[] = {
        {0, 15433199, true},       {0, -15433199, true},   {20038301, kCardChartY0, true},
        {-20038301, kCardChartY0, true}, {100, kCardChartY0 + 100, false},
    };
    for (const auto& c : cases) {
        WinPosition pixel{};
        const KtxStatus result = fe_MercMeterToViewPixel(c.x, c.y, &pixel);
        if (c.refused) {
            EXPECT_EQ(result, 0x10008104u) << c.x << ", " << c.y;
        } else {
            EXPECT_EQ(result, KTX_SUCCESS);
            EXPECT_EQ(pixel.x, 10);
            EXPECT_EQ(pixel.y, 10);
        }
    }
    // A route point there is skipped, the rest drawn.
    Points({{40, 100, 0}, {120, 100, 0}});
    const uint8_t kind = 0;
    // Appended directly because Points takes chart-area pixels, which cannot express this
    // position.
    ASSERT_EQ(rtm_SHPH_AppendPoint(RoutePage(), 0, 15433199, nullptr, nullptr, &kind, nullptr, nullptr, nullptr),
              KTX_SUCCESS);
    Stripes();
    const std::vector<uint32_t> chart = Area();
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    EXPECT_NE(Area(), chart);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Area(), chart);
}

// ---- Pictures ----

class RoutePicture : public RouteDraw {
protected:
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    void Show(const std::string& name)
    {
        ChShuttle shuttle{kLeft, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        // Merges the chart area, at the shuttle set above, into the surface that is compared
        // below. Without it the comparison would see an older picture.
        ASSERT_EQ(MergeShow(), KTX_SUCCESS);
        fe_CompareWithReference(scr_SurfaceImage(&MergedChRotAreaGC), ReferenceDir(), "route-failures", name);
    }
    // A route on the coast of the test chart, seen from x 100, in display
    // pixels (the large display magnifies the chart area twice).
    void PictureRoute(int32_t scale)
    {
        auto at = [scale](int32_t x, int32_t y, int32_t properties) {
            // Turns a display pixel into a chart-area pixel. At scale 2, (30, 60) becomes (65,
            // 30), which the display magnifies back to (130, 60), as at scale 1. Odd values lose a
            // pixel in the division.
            return std::array<int32_t, 3>{(kLeft + x) / scale, y / scale, properties};
        };
        Points({at(30, 60, 0), at(90, 150, 0), at(60, 230, 1), at(150, 280, 0), at(200, 200, 0)});
        for (int32_t i = 0; i < 6; ++i) {
            // The first five run from left to right at heights 100, 88, 76, 100 and 88. The sixth
            // returns to x 40 and is pushed down to 100 - 24 + 200 = 276, which makes a long leg
            // back across the picture.
            Points({at(40 + 36 * (i % 5), 100 - 12 * (i % 3) + (i == 5 ? 200 : 0), 0)});
        }
        ActiveTarget(3);
    }
    void Cursor(int32_t scale, int32_t x, int32_t y) { CursorAt((kLeft + x) / scale, y / scale); }
    // The test chart as the chart-draw task leaves it, in the large
    // display's magnified area too.
    static void Chart(int32_t scale)
    {
        if (scale == 1) {
            fe_TestDrawPublicChart();
            return;
        }
        GrContext chart{};
        const int32_t side = 512 * scale;
        gr_InitGC(&chart, side, side, PublicChartAreaVS);
        gr_SetGMode(&chart, 0);
        gr_SetColor(&chart, 0x9EDF);
        gr_DrawRectangle(&chart, 0, 0, side, side);
        GrPolygon land{};
        for (const GrPoint& p : {GrPoint{0, 0}, GrPoint{150, 0}, GrPoint{130, 60}, GrPoint{165, 115},
                                 GrPoint{125, 180}, GrPoint{145, 255}, GrPoint{0, 255}}) {
            // The outline is given on a grid of 256, so the factor is 4 at scale 2: 255 becomes
            // 1020 in an area of 1024.
            gr_PolygonAddVertex(&land, GrPoint{p.x * scale * 2, p.y * scale * 2});
        }
        gr_SetColor(&chart, 0xF7BE);
        gr_PolygonDraw(&chart, &land);
        gr_SetColor(&chart, 0x0000);
        gr_PolygonDrawBorder(&chart, &land);
    }

    static constexpr int32_t kLeft = 100;
};

TEST_F(RoutePicture, ARouteWithItsRubberBandInBothSizes)
{
    for (const auto& [size, name] : {std::pair{kDisplayNormal, "route_normal"}, std::pair{kDisplayLarge, "route_large"}}) {
        SCOPED_TRACE(name);
        NoRoute();
        Display(size);
        // Needed in the first round, where Display finds the size already set and clears nothing.
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        Chart(size);
        PictureRoute(size);
        db->routeEditPhase = FE_PHASE_APPEND;
        Cursor(size, 215, 40);
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        ASSERT_EQ(fe_DisplayRubberBand(db, 1, 1), KTX_SUCCESS);
        Show(name);
        // Only the band is erased, so that the next size does not start with a band marked as
        // shown. The route may stay, as the next round paints the chart anew.
        ASSERT_EQ(fe_DisplayRubberBand(db, 0, 0), KTX_SUCCESS);
    }
}

TEST_F(RoutePicture, AWaypointMoving)
{
    fe_TestDrawPublicChart();
    PictureRoute(1);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    // Waypoint 1 follows the cursor: the two legs around it and its icon.
    db->routeEditPhase = FE_PHASE_APPEND;
    Select(FE_ITEM_WAYPOINT, 1);
    Cursor(1, 130, 120);
    // The band is activated with the cursor at its first place and the phase still at append. Only
    // then does the phase change to move and the cursor go on, so the picture shows the legs after
    // a real step of the move.
    ASSERT_EQ(fe_ActivateEditWpRubberBand(db), KTX_SUCCESS);
    db->routeEditPhase = FE_PHASE_MOVE;
    Cursor(1, 160, 100);
    ASSERT_EQ(fe_SetMiddleWaypointPosition(db, db->cursor.x, db->cursor.y), KTX_SUCCESS);
    // The point itself has moved in the route, not only its picture. The cursor's x of 160 is a
    // display pixel, hence kLeft is added.
    EXPECT_EQ(Route()[1], At(kLeft + 160, 100));
    Show("route_move");
}

} // namespace
