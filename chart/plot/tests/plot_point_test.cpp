// Point layers: annotations placed by their display control, navaids and
// lights grouped by position with their sectors, soundings, the records of
// what was drawn, the legend's information mode and the 3D view's choice
// with settings of its own.
#include "chart/plot/tests/plot_point_fixture.h"

#include <cstring>

namespace {

using namespace plotting;
using chartwriter::FeaturePlan;

// Codes 0 to 11 form a grid: code % 3 moves the text left by nothing, half its width or all of it
// (0, 15, 31), and code / 3 picks the vertical shift. That is the height 11, the middle 7,
// nothing, or the descender 3. Codes 12 to 15 leave the anchor as it is.
TEST(AnnotationLabels, PlacementByCode)
{
    // Anchor (100, 100), a text 31 pixels wide, height 11, descender 3.
    struct Case {
        int32_t code, x, y;
    } cases[] = {{0, 100, 89},  {1, 85, 89},  {2, 69, 89},   {3, 100, 93},  {4, 85, 93},   {5, 69, 93},
                 {6, 100, 100}, {7, 85, 100}, {8, 69, 100},  {9, 100, 97},  {10, 85, 97},  {11, 69, 97},
                 {12, 100, 100}, {13, 100, 100}, {14, 100, 100}, {15, 100, 100}};
    for (const Case& c : cases) {
        const GrPoint p = pl_AnnotationLabelPosition(c.code, GrPoint{100, 100}, 31, 11, 3);
        EXPECT_EQ(p.x, c.x) << c.code;
        EXPECT_EQ(p.y, c.y) << c.code;
    }
    // Halves truncate toward zero.
    EXPECT_EQ(pl_AnnotationLabelPosition(1, GrPoint{-10, 0}, 31, 11, 3).x, -25);
    // The middle shift is the descender plus half of height less descender. For 11 and 3 that is 3
    // + 4 = 7; here it is 7 + (2 - 7) / 2 = 7 - 2 = 5. Rounding down would give 7 - 3 = 4 and a y
    // of -4.
    EXPECT_EQ(pl_AnnotationLabelPosition(4, GrPoint{0, 0}, 0, 2, 7).y, -5);
}

// The rows show how the four values of dspcnt act. The first holds the placement code, and 20,
// which is 4 plus 16, hides the label; 512 in the second selects a larger font; the last two shift
// the label in x and y.
TEST_F(PlottingPoints, AnnotationLabelPlacedByItsDisplayControl)
{
    struct Case {
        const char* name;
        const char* dspcnt;
        int32_t dx, dy;      // expected shift of the label
        // Six pixels a character make 30 for "Alpes", and nine in the larger font make 45.
        int32_t width;       // of the five characters
        bool drawn;
    } cases[] = {
        {"centred", "4,0,0,0", 0, 0, 30, true},
        {"offset", "4,0,20,-30", 20, -30, 30, true},
        {"larger font", "4,512,0,0", 0, 0, 45, true},
        {"hidden", "20,0,0,0", 0, 0, 0, false},
        {"no display control", nullptr, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        chartwriter::NamedValues named = Attrs({{"OBJNAM", "3000"}});
        // A null leaves the attribute out altogether, which is a different case from one that is
        // present and hides the label. Neither draws anything.
        if (c.dspcnt) {
            named.push_back({"dspcnt", c.dspcnt});
        }
        OpenPlotMap(MapWith({PointLayer(16, {At("annota", 1000, 1000, named)})}), 14, {Texts()});
        StartDrawing();
        ASSERT_EQ(DrawAll(), CH2_NO_MORE_LAYERS) << c.name;
        const Ink box = InkBox();
        // An empty box keeps its starting limits, 1 << 20 and -1, so the position checks below
        // would make no sense for it.
        if (!c.drawn) {
            EXPECT_TRUE(box.Empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(box.Empty()) << c.name;
        // The shift is given in stored pixels and added before the conversion to the view, so the
        // expected centre follows the chart's scale.
        const GrPoint p = ViewPixel(1000 + c.dx, 1000 + c.dy);
        // The slack allows for blank columns at the edges of the characters. With a centre at x
        // 500 and a width of 30, the ink must begin between 485 and 487 and end between 512 and
        // 515.
        EXPECT_GE(box.x0, p.x - c.width / 2) << c.name;
        EXPECT_LE(box.x0, p.x - c.width / 2 + 2) << c.name;
        EXPECT_LE(box.x1, p.x + c.width / 2) << c.name;
        EXPECT_GE(box.x1, p.x + c.width / 2 - 3) << c.name;
        EXPECT_LE(std::abs((box.y0 + box.y1) / 2 - p.y), 3) << c.name << ": centred vertically";
    }
}

// The dspcnt here has one group of four values, so index 0 is the one valid entry. Level 15 gives
// 15 - 15 = 0 and a label, level 16 gives -1 and level -1 gives 16. Both of these fall outside the
// list and must draw nothing, without the call failing.
TEST_F(PlottingPoints, AnnotationOutsideItsDisplayControlListHasNoLabel)
{
    OpenPlotMap(MapWith({PointLayer(16, {At("annota", 1000, 1000, Attrs({{"OBJNAM", "3000"}, {"dspcnt", "4,0,0,0"}}))})}),
                14, {Texts()});
    // Read once before the loop; the same feature is then drawn at each level after a fresh
    // StartDrawing, so ink from one level cannot count for the next.
    std::vector<Read> read = ReadAll();
    ASSERT_EQ(read.size(), 1u);
    LayerInfo layer = FirstLayer();
    for (int32_t level : {15, 16, -1}) {
        // The index is the highest level (15) less the view's level.
        context_.chartView.rangeLevel = level;
        StartDrawing();
        ASSERT_EQ(pl_StartPointLayer(&settings, &layer), KTX_SUCCESS);
        ASSERT_EQ(pl_DrawPointFeature(&settings, &context_, &resources, &layer, &read[0].feature), KTX_SUCCESS);
        EXPECT_EQ(InkBox().Empty(), level != 15) << level;
    }
}

// The left edge of the bitmap depends on the length of a label that is not even drawn. "Abc" has
// two characters more than "A" and moves the bitmap 6 pixels further right in normal symbols and
// 10 in large ones: 3 or 5 pixels a character.
TEST_F(PlottingPoints, AnnotationBitmapShiftedByItsLabelLength)
{
    for (int32_t size : {PL_SIZE_NORMAL, PL_SIZE_LARGE}) {
        int32_t left[2] = {};
        const char* names[2] = {"3001", "3002"};  // "Abc", "A"
        for (int i = 0; i < 2; ++i) {
            // A hidden label: only the bitmap (10, of a class other than annota) is drawn.
            OpenPlotMap(MapWith({PointLayer(16, {At("LNDELV", 1000, 1000,
                                                    Attrs({{"OBJNAM", names[i]}, {"dspcnt", "20,0,0,0"}}))})}),
                        14, {Texts()});
            StartDrawing(size);
            ASSERT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
            // With the label hidden, the ink on the paper is the bitmap's, so the left edge of the
            // box is the bitmap's own.
            const Ink box = InkBox();
            ASSERT_FALSE(box.Empty());
            left[i] = box.x0;
        }
        EXPECT_EQ(left[0] - left[1], size == PL_SIZE_LARGE ? 10 : 6) << size;
    }
}

TEST_F(PlottingPoints, AnnotationLabelColourAfterItsBitmap)
{
    // Over photos the label colour is 0xE380; after a drawn bitmap other
    // than 10 the label is black on a display of non-zero type.
    struct Case {
        const char* name;
        const char* cls;
        const char* subcat;
        int32_t lcdType;
        bool labelColour;
    } cases[] = {
        {"bitmap 10", "LNDELV", nullptr, 1, true},
        {"no bitmap", "annota", "4", 1, true},
        {"bitmap 39", "annota", "2", 1, false},
        {"bitmap 39, display type 0", "annota", "2", 0, true},
    };
    // The display type is a global that the rows change, so its old value is kept and put back
    // after the loop for the tests that follow.
    const int32_t lcd = plLcdType;
    for (const Case& c : cases) {
        chartwriter::NamedValues named = Attrs({{"OBJNAM", "3001"}, {"dspcnt", "4,0,0,0"}});
        if (c.subcat) {
            named.push_back({"subcat", c.subcat});
        }
        OpenPlotMap(MapWith({PointLayer(16, {At(c.cls, 1000, 1000, named)}, 208)}), 14, {Texts()});
        // Photos give the label a colour of its own that can be counted. In the day palette labels
        // are 0x0000, and one turned black by its bitmap would look no different.
        settings.photoOverlay = 3;
        plLcdType = c.lcdType;
        StartDrawing();
        ASSERT_EQ(DrawAll(), CH2_NO_MORE_LAYERS) << c.name;
        int labelled = 0;
        for (int x = 0; x < window.gc.width; ++x) {
            for (int y = 0; y < window.gc.height; ++y) {
                labelled += window.At(x, y) == 0xE380;
            }
        }
        // The count has to exceed 10, so a few pixels of this colour would not pass for a drawn
        // label.
        EXPECT_EQ(labelled > 10, c.labelColour) << c.name << ": " << labelled;
    }
    plLcdType = lcd;
}

// Two layers that differ in their code: 132 draws a general bitmap for its point and 100 draws
// nothing. The blank area is checked over 81 by 81 pixels, wider than the 41 by 41 searched for
// the bitmap, so a symbol shifted off its point would be noticed too.
TEST_F(PlottingPoints, GeneralBitmapsAndLayersWithout)
{
    OpenPlotMap(MapWith({PointLayer(132, {At("BUAARE", 900, 1000)}), PointLayer(100, {At("PIPSOL", 1100, 1000)})}));
    StartDrawing();
    ASSERT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    const GrPoint settlement = ViewPixel(900, 1000), pipeline = ViewPixel(1100, 1000);
    EXPECT_GT(InkIn(settlement.x - 20, settlement.y - 20, settlement.x + 20, settlement.y + 20), 20);
    EXPECT_EQ(InkIn(pipeline.x - 40, pipeline.y - 40, pipeline.x + 40, pipeline.y + 40), 0);
}

// ---- Navaids and lights ----

TEST_F(PlottingPoints, LightSymbolsByPresentationSupportAndRange)
{
    struct Case {
        const char* name;
        // lightSectors is 1 for off, 2 for on and 3 for night alone, where the palette decides
        // what night is: with 3, palette 1 gives the plain light symbol and palette 2 the sector
        // one.
        int32_t presentation, lightSectors, palette, size;
        double range;
        const char* support;  // a navaid before the light at its position
        uint8_t table, index;
    } cases[] = {
        {"sector, simple", 1, 2, 1, 1, 0.5, nullptr, 55, 52},
        {"sector, simple, large", 1, 2, 1, 2, 0.5, nullptr, 50, 52},
        {"sector on a lateral buoy", 2, 2, 1, 1, 0.5, "BOYLAT", 55, 53},
        {"sector on a cardinal buoy", 2, 2, 1, 1, 0.5, "BOYCAR", 55, 53},
        {"sector near", 2, 2, 1, 1, 0.5, nullptr, 65, 0},
        {"sector far", 2, 2, 1, 1, 4.0, nullptr, 64, 4},
        {"sector near, large", 2, 2, 1, 2, 0.5, nullptr, 63, 0},
        {"sector far, large", 2, 2, 1, 2, 4.0, nullptr, 65, 0},
        {"sectors only at night: day", 2, 3, 1, 1, 0.5, nullptr, 65, 2},
        {"sectors only at night: night", 2, 3, 2, 1, 0.5, nullptr, 65, 0},
        {"sectors off", 2, 1, 1, 1, 0.5, nullptr, 65, 2},
        {"no sector, simple, on a cardinal buoy", 1, 1, 1, 1, 0.5, "BOYCAR", 57, 2},
        {"no sector, simple, on a lateral buoy", 1, 1, 1, 1, 0.5, "BOYLAT", 57, 11},
        {"no sector, on a lateral buoy far", 2, 1, 1, 1, 4.0, "BOYLAT", 64, 1},
    };
    // The light has the same sector, 90 to 180, in all rows. What changes its symbol is therefore
    // the settings, the range and the navaid it stands on.
    for (const Case& c : cases) {
        std::vector<FeaturePlan> position;
        if (c.support) {
            // The flag true keeps the position open, so the light that follows is grouped with
            // this navaid. Without it the light would count as free-standing.
            position.push_back(At(c.support, 1000, 1000, Attrs({{"COLOUR", "3"}}), true));
        }
        position.push_back(At("LIGHTS", 1000, 1000, Attrs({{"COLOUR", "3"}, {"SECTR1", "90"}, {"SECTR2", "180"}})));
        OpenPlotMap(MapWith({PointLayer(88, position)}));
        context_.view.range = c.range;
        settings.presentation = c.presentation;
        settings.lightSectors = c.lightSectors;
        settings.palette = c.palette;
        StartDrawing(c.size);
        std::vector<IconChoice> icons = Choose(88);
        // Fatal on purpose: icons.back() needs a list that is not empty, and it is the light
        // because the light is written last.
        ASSERT_EQ(icons.size(), position.size()) << c.name;
        const IconChoice& light = icons.back();
        EXPECT_EQ(light.table, c.table) << c.name;
        EXPECT_EQ(light.index, c.index) << c.name;
        int32_t x = -1, y = -1;
        pl_TablePivot(c.table, c.index, &x, &y);
        EXPECT_EQ(light.pivotX, x) << c.name;
        EXPECT_EQ(light.pivotY, y) << c.name;
        EXPECT_EQ(wkLGD.last, -1) << "cleared after the position";
        EXPECT_EQ(wkNGD.last, -1);
    }
}

// Choose both returns the symbols and draws the sectors as it goes, so one pass serves the icon
// checks and the ink checks. The buoy has the flag for more features and the light does not, so
// the sector appears once the light has closed the position.
TEST_F(PlottingPoints, SectorsDrawnAfterThePositionsLastFeature)
{
    // A red lateral buoy with its sector light, then a light listed without
    // sector values (its sector flag is still set: a circle of 30).
    const FeaturePlan buoy = At("BOYLAT", 900, 1000, Attrs({{"COLOUR", "3"}, {"BOYSHP", "1"}}), true);
    const FeaturePlan light = At("LIGHTS", 900, 1000, Attrs({{"COLOUR", "3"}, {"SECTR1", "90"}, {"SECTR2", "180"}}));
    const FeaturePlan bare = At("LIGHTS", 1150, 1000, Attrs({{"COLOUR", "4"}}));
    OpenPlotMap(MapWith({PointLayer(88, {buoy, light, bare})}));
    context_.view.range = 0.5;
    settings.lightSectors = 2;
    StartDrawing();
    std::vector<IconChoice> icons = Choose(88);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].table, PL_ICON_TABLE_NAVAIDS.id);
    EXPECT_EQ(icons[0].index, 61) << "red conical lateral buoy, near";
    EXPECT_EQ(icons[1].index, 53) << "a sector light on its buoy";
    EXPECT_EQ(icons[2].table, PL_ICON_TABLE_NEW_LIGHTS.id);
    EXPECT_EQ(icons[2].index, 0) << "listed without a value: still a sector light";

    // Light sector limits are bearings as seen from the sea, so the lit side is the opposite one:
    // 90 to 180 is lit from west round to north. In mathematical angles that is again 90 to 180.
    const GrPoint a = ViewPixel(900, 1000), b = ViewPixel(1150, 1000);
    // Bearings 90-180: the upper-left quadrant at 60 pixels, in red.
    EXPECT_GE(OnCircle(a, 60, 0xE041, 100, 170), 60);
    // The range checked above, 100 to 170, stays 10 degrees clear of both limits and needs 60 hits
    // out of 71 angles. Here the lower half, also 10 degrees clear at its ends, must have no red
    // at all.
    EXPECT_EQ(OnCircle(a, 60, 0xE041, 190, 350), 0);
    // The bare light's circle has a radius of 30, half that of the sector. Of 360 angles, 340 must
    // hit, which leaves 20 for gaps.
    EXPECT_GE(OnCircle(b, 30, 0x0F45, 0, 359), 340) << "a green circle of 30";
}

// Lights and navaids at a position have separate lists of 30. The 31 lights are icons 0 to 30, the
// 31 navaids 31 to 61, and the light of the next position is 62, so the ones without a symbol are
// 30 and 61. The first navaid still gets its place after the lights have run over.
TEST_F(PlottingPoints, MembersPastTheThirtiethGetNoSymbol)
{
    std::vector<FeaturePlan> position;
    for (int i = 0; i < 31; ++i) {
        position.push_back(At("LIGHTS", 1000, 1000, Attrs({{"COLOUR", "1"}}), true));
    }
    for (int i = 0; i < 31; ++i) {
        // The condition i < 30 takes the flag away from the last navaid, which closes the
        // position. That member gets no symbol itself but must still end the group, or the light
        // at x 1100 would fall into the full list.
        position.push_back(At("BOYLAT", 1000, 1000, Attrs({{"COLOUR", "4"}}), i < 30));
    }
    position.push_back(At("LIGHTS", 1100, 1000, Attrs({{"COLOUR", "1"}})));
    OpenPlotMap(MapWith({PointLayer(88, position)}));
    StartDrawing();
    std::vector<IconChoice> icons = Choose(88);
    ASSERT_EQ(icons.size(), 63u);
    EXPECT_NE(icons[29].index, PL_NO_ICON);
    EXPECT_EQ(icons[30].index, PL_NO_ICON) << "the 31st light";
    EXPECT_NE(icons[60].index, PL_NO_ICON);
    EXPECT_EQ(icons[61].index, PL_NO_ICON) << "the 31st navaid";
    EXPECT_NE(icons[62].index, PL_NO_ICON) << "the next position starts afresh";
}

// ---- Soundings ----

TEST_F(PlottingPoints, SoundingsInTheLabelColour)
{
    OpenPlotMap(MapWith({SoundingLayer(0, 1000, 1000, {0x007B})}));
    // The palette is set before StartDrawing, and both colours are checked twice: in the pixels
    // around the sounding and through pl_PointLabelColour, which the point plotting uses for its
    // labels.
    for (int32_t palette : {1, PL_DARK_PALETTE}) {
        settings.palette = palette;
        StartDrawing();
        DrawThroughCalls();
        const GrPoint p = ViewPixel(1000, 1000);
        const uint16_t ink = palette == PL_DARK_PALETTE ? 0xFFFF : 0x0000;
        int n = 0;
        for (int x = p.x - 12; x <= p.x + 12; ++x) {
            for (int y = p.y - 12; y <= p.y + 12; ++y) {
                n += window.At(x, y) == ink;
            }
        }
        EXPECT_GT(n, 15) << palette;
        EXPECT_EQ(pl_PointLabelColour(), ink);
    }
    // Back to the day palette, whose label colour is 0x0000, so 0xE380 can come from the photo
    // overlay alone.
    settings.palette = 1;
    settings.photoOverlay = 3;
    StartDrawing();
    DrawThroughCalls();
    EXPECT_EQ(pl_PointLabelColour(), 0xE380) << "over photos";
}

// ---- Records, information mode, the 3D view ----

TEST_F(PlottingPoints, AbbreviationsAndPhotosRecordedWherePlotted)
{
    OpenPlotMap(MapWith({PointLayer(64, {At("LNDMRK", 900, 1100, Attrs({{"CATLMK", "3"}, {"abrchr", "3003"}}))}),
                         PointLayer(184, {At("panpho", 1100, 900, Attrs({{"OBJNAM", "3000"}, {"ORIENT", "45"}}))})}),
                14, {Texts()});
    // At 37 degrees the upright and the turned positions differ, so the expected points are passed
    // through pl_RotatePointOnChartArea before the search.
    StartDrawing(PL_SIZE_NORMAL, 37.0);
    ASSERT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    ASSERT_EQ(pl_NavaidAbbrvCounter[0], 1);
    ASSERT_EQ(pl_PhotoCounter[0], 1);
    GrPoint landmark{}, photo{};
    ASSERT_EQ(pl_RotatePointOnChartArea(ViewPixel(900, 1100), 1, &landmark), KTX_SUCCESS);
    ASSERT_EQ(pl_RotatePointOnChartArea(ViewPixel(1100, 900), 1, &photo), KTX_SUCCESS);
    int32_t found = 0;
    char text[PL_ABBREVIATION_CHARS + 1];
    // Searches 8 pixels to the side and 8 down or up from the landmark, so a hit shows that the
    // search accepts a point near the symbol and not just its centre. "Ch" is the chart text 3003
    // that abrchr names.
    EXPECT_EQ(pl_SearchNavaidAbbrvString(landmark.x + 8, landmark.y - 8, &found, text, 0), KTX_SUCCESS);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(text, "Ch");
    int32_t record = -1;
    EXPECT_EQ(pl_SearchForPhoto(photo.x, photo.y, &record, 0), 1);
    EXPECT_STREQ(pl_PhotoInfoArray[0][record].names[0], "Alpes");
    // The record keeps the direction of the feature, 45, and not 45 turned by the 37 degrees of
    // the chart.
    EXPECT_DOUBLE_EQ(pl_PhotoInfoArray[0][record].direction, 45.0);
}

TEST_F(PlottingPoints, InformationModeForcesTheStaticsOnlyAndRecordsNothing)
{
    OpenPlotMap(MapWith({PointLayer(64, {At("LNDMRK", 1000, 1000, Attrs({{"CATLMK", "3"}, {"abrchr", "3003"}}))}),
                         PointLayer(184, {At("panpho", 1000, 900)})}),
                14, {Texts()});
    // Large symbols make the later change visible: pl_StartPointLayer takes over size 2, and
    // information mode has to bring it down to 1.
    StartDrawing(PL_SIZE_LARGE);
    LayerInfo layer = FirstLayer();
    ASSERT_EQ(pl_StartPointLayer(&settings, &layer), KTX_SUCCESS);
    ASSERT_EQ(OldEyesOn, 2);
    std::vector<Read> read = ReadAll();
    ASSERT_EQ(read.size(), 2u);
    IconChoice icon{};
    ASSERT_EQ(pl_ProcessPointLayer(&context_, &resources, &read[0].feature, 64, 1, &icon), KTX_SUCCESS);
    EXPECT_EQ(icon.table, PL_ICON_TABLE_POINT.id) << "symbol size 1";
    EXPECT_EQ(icon.index, 5);
    EXPECT_EQ(icon.pivotX, Pivot_Table_Point_ObjInfo[5].x);
    EXPECT_EQ(icon.pivotY, Pivot_Table_Point_ObjInfo[5].y);
    // The point statics keep their forced values after the call returns. A caller that goes on
    // drawing must therefore start a point layer again, as the end of this test does, while the
    // size of the area itself is untouched.
    EXPECT_EQ(OldEyesOn, 1);
    EXPECT_EQ(Pivot_Table_Point, Pivot_Table_Point_ObjInfo);
    EXPECT_EQ(plt_GetOldEyes(), PL_SIZE_LARGE) << "the area keeps its size";
    // The second feature is of the photo kind, so together with the landmark's abbreviation both
    // kinds of record are tried, and both counters must stay 0.
    ASSERT_EQ(pl_ProcessPointLayer(&context_, &resources, &read[1].feature, 184, 1, &icon), KTX_SUCCESS);
    EXPECT_EQ(pl_NavaidAbbrvCounter[0], 0);
    EXPECT_EQ(pl_PhotoCounter[0], 0);

    // The next point layer sets them again.
    ASSERT_EQ(pl_StartPointLayer(&settings, &layer), KTX_SUCCESS);
    // The same landmark once more with information mode off: now it takes the large table and the
    // normal pivots, and its abbreviation is recorded.
    ASSERT_EQ(pl_ProcessPointLayer(&context_, &resources, &read[0].feature, 64, 0, &icon), KTX_SUCCESS);
    EXPECT_EQ(OldEyesOn, 2);
    EXPECT_EQ(Pivot_Table_Point, Pivot_Table_Point_PLTK);
    EXPECT_EQ(icon.table, PL_OE_ICON_TABLE_POINT.id);
    EXPECT_EQ(pl_NavaidAbbrvCounter[0], 1);
}

// pl_GetPointData groups navaids and lights in gLGD and gNGD, while a drawing uses wkLGD and
// wkNGD. The test runs the view's choice beside a drawing and then in the midst of one, and
// neither the statics nor the pixels may change.
TEST_F(PlottingPoints, TheViewsSymbolChoiceLeavesADrawingAlone)
{
    OpenPlotMap(MapWith(
        {PointLayer(64, {At("LNDMRK", 900, 1000, Attrs({{"CATLMK", "3"}}))}),
         PointLayer(124, {At("UWTROC", 1000, 1000, Attrs({{"WATLEV", "3"}}))}),
         PointLayer(184, {At("panpho", 1100, 1000, Attrs({{"ORIENT", "90"}}))}),
         PointLayer(88, {At("BOYLAT", 1000, 1100, Attrs({{"COLOUR", "3"}, {"BOYSHP", "1"}}), true),
                         At("LIGHTS", 1000, 1100, Attrs({{"COLOUR", "3"}, {"SECTR1", "90"}, {"SECTR2", "180"}}))})}));
    settings.lightSectors = 2;
    std::vector<Read> read = ReadAll();
    struct Expected {
        uint8_t table, index;
    };
    // Presentation 1, large symbols, the dark palette, far; north-up.
    const Expected expected[] = {{PL_OE_ICON_TABLE_POINT.id, 21},
                                 {PL_ICON_TABLE_WRO.id, 10},
                                 {PL_OE_ICON_TABLE_PANOROMIC.id, 4},
                                 {PL_OE_ICON_TABLE_NAVAIDS.id, 142},
                                 {PL_OE_ICON_TABLE_LIGHTS.id, 11}};
    ASSERT_EQ(read.size(), std::size(expected));
    // A copy, so the far range of 4.0 for the view does not reach the context that the drawing
    // reads.
    MapContext view = context_;  // the 3D view reads through a context of its own
    view.view.range = 4.0;
    int calls = 0;
    // One call goes through all five features in order, with the settings passed as arguments:
    // presentation 1, sectors on, dark palette. The order matters because the buoy must come just
    // before its light; the light then closes the position, which leaves both of the view's lists
    // empty at the end.
    const auto viewCall = [&] {
        for (size_t i = 0; i < read.size(); ++i) {
            IconChoice icon{};
            EXPECT_EQ(pl_GetPointData(&view, &resources, &read[i].feature, read[i].layer, PL_SIZE_LARGE, 0, &icon, 1, 2,
                                      PL_DARK_PALETTE),
                      KTX_SUCCESS);
            EXPECT_EQ(icon.table, expected[i].table) << i;
            EXPECT_EQ(icon.index, expected[i].index) << i;
        }
        EXPECT_EQ(gLGD.last, -1);
        EXPECT_EQ(gNGD.last, -1);
        ++calls;
    };

    StartDrawing(PL_SIZE_NORMAL, 30.0);
    DrawThroughCalls();
    const Rgb565Image alone = scr_SurfaceImage(&window.gc);
    // Taken just before and just after the view's calls, so a static that was changed and not put
    // back shows up by its own name, before the pictures are compared.
    const PointStatics before = pl_DrawingStatics();
    viewCall();
    const PointStatics after = pl_DrawingStatics();
    EXPECT_EQ(after.presentation, before.presentation);
    EXPECT_EQ(after.lightSectorOn, before.lightSectorOn);
    EXPECT_EQ(after.oldEyesOn, before.oldEyesOn);
    EXPECT_EQ(after.displayMode, before.displayMode);
    EXPECT_EQ(after.rotAngle, before.rotAngle);
    EXPECT_EQ(after.pointPivots, before.pointPivots);

    // The view's calls between every two features of a drawing.
    StartDrawing(PL_SIZE_NORMAL, 30.0);
    // The telling moment is after the buoy and before its light, when the drawing's own position
    // is still open and the view groups the same two features in between.
    DrawThroughCalls(-1, viewCall);
    // One direct call above and one after each of the five features drawn. A smaller number would
    // mean that the drawing ended early and the comparison below said little.
    EXPECT_EQ(calls, 6);
    const Rgb565Image between = scr_SurfaceImage(&window.gc);
    // Compared inside EXPECT_TRUE, so a failure prints one line and not the contents of both pixel
    // arrays.
    EXPECT_TRUE(between.pixels == alone.pixels) << "a drawing with the view's calls is as one without them";
}

} // namespace
