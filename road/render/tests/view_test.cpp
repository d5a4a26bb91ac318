// The view settings, the zoom-level ladder, the snap onto it and the view
// fitting, with the presentations that would give a ladder without end or
// divide by a zero scale factor.
#include "road/render/tests/render_fixture.h"

#include "road/render/EngineNumbers.h"
#include "road/render/MAPDE.h"

#include <chrono>
#include <cmath>
#include <functional>

namespace rendertest {
namespace {

using roadmapwriter::Presentation;

// One rung of the zoom ladder, gathered from the engine's three parallel vectors so that a whole
// level can be written as one row, {factor, scale, width}, in an expected table. The factor grows
// from level to level while scale and width shrink, so a higher factor means a closer view.
struct Level {
    int32_t factor;
    int32_t scale;
    int32_t width;
};

// Joins the three vectors by index: entry i of each one describes the same level, so their lengths
// have to agree. The checks are EXPECT and not ASSERT because a fatal GoogleTest assertion can
// only be used in a function that returns void.
std::vector<Level> LevelsOf(const CMapDisplayEngine& engine)
{
    std::vector<Level> levels;
    EXPECT_EQ(engine.m_vecZoomScales.size(), engine.m_vecZoomScaleFactors.size());
    EXPECT_EQ(engine.m_vecZoomWidths.size(), engine.m_vecZoomScaleFactors.size());
    for (size_t i = 0; i < engine.m_vecZoomScaleFactors.size(); ++i) {
        levels.push_back({engine.m_vecZoomScaleFactors[i], engine.m_vecZoomScales[i], engine.m_vecZoomWidths[i]});
    }
    return levels;
}

void ExpectLevels(const CMapDisplayEngine& engine, const std::vector<Level>& expected)
{
    const std::vector<Level> levels = LevelsOf(engine);
    // The sizes have to match before the loop, which indexes both lists by the length of the
    // first. A failed ASSERT leaves only this helper, and the calling test goes on with its next
    // statement.
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].factor, expected[i].factor) << "level " << i;
        EXPECT_EQ(levels[i].scale, expected[i].scale) << "level " << i;
        EXPECT_EQ(levels[i].width, expected[i].width) << "level " << i;
    }
}

// Builds a presentation whose extents are read in the order left, top, right, bottom, with top
// above bottom in map units. The other view keys stay as a new Presentation has them, so the
// ladder depends on these two arguments alone.
Presentation ViewOnly(const std::string& extents, const std::string& maxScale = "3000")
{
    Presentation p;
    p.view.mapExtents = extents;
    p.view.maxDisplayScale = maxScale;
    return p;
}

// Compares corner by corner without putting them in order first, so a rectangle with swapped
// corners is not the same as its upright form. The screen check in the fitting test relies on
// that.
bool SameRect(const tagMAPRECT& a, const tagMAPRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using ViewTest = RenderTest;

TEST_F(ViewTest, ViewSettingsAreReadKeyByKey)
{
    Presentation p;
    p.view.mapExtents = "-10 20 30 -40";
    // Each colour is a pair of strings, and the field is expected to hold the palette colour of
    // the first. The second value, 200, differs so that a mix-up would show.
    p.view.backGroundColor = {"12", "200"};
    p.view.vehicleColor = {"9", ""};
    p.view.thicknessScales = "60000 20000 4000";
    p.view.maxDisplayScale = "2000";
    p.view.favouriteDisplayScale = "15000";
    p.view.pixelsPerInch = "100";
    auto engine = Build(p);
    const VIEWSETTINGS& v = engine->m_ViewSettings;
    EXPECT_EQ(v.m_rcExtents.left, -10);
    EXPECT_EQ(v.m_rcExtents.top, 20);
    EXPECT_EQ(v.m_rcExtents.right, 30);
    EXPECT_EQ(v.m_rcExtents.bottom, -40);
    EXPECT_EQ(v.m_nBackGroundColor, Rgb(12));
    EXPECT_EQ(v.m_nVehicleColor, Rgb(9));
    EXPECT_EQ(v.m_lThicknessScales[0], 60000);
    EXPECT_EQ(v.m_lThicknessScales[2], 4000);
    EXPECT_EQ(v.m_nMaxDisplayScale, 2000);
    EXPECT_EQ(v.m_nFavouriteDisplayScale, 15000);
    EXPECT_EQ(v.m_nPixelsPerInch, 100);
    // No key in this presentation sets the zoom factor. Half the width per level is what makes the
    // ladder's factors double.
    EXPECT_EQ(v.m_fZoomFactor, 0.5f);

    // Missing keys and numbers that stop early leave what was there.
    p = Presentation();
    // Two of four numbers: left and top take 1 and 2, while right and bottom keep the default of
    // -1. The lists below work the same way: after 40000 the parse stops at x, and the second
    // thickness scale keeps 15000.
    p.view.mapExtents = "1 2";
    p.view.thicknessScales = "40000 x";
    p.view.pixelsPerInch = "ppi";
    engine = Build(p);
    const VIEWSETTINGS& w = engine->m_ViewSettings;
    EXPECT_EQ(w.m_rcExtents.left, 1);
    EXPECT_EQ(w.m_rcExtents.top, 2);
    EXPECT_EQ(w.m_rcExtents.right, -1);
    EXPECT_EQ(w.m_rcExtents.bottom, -1);
    EXPECT_EQ(w.m_lThicknessScales[0], 40000);
    EXPECT_EQ(w.m_lThicknessScales[1], 15000);
    EXPECT_EQ(w.m_nPixelsPerInch, 113);
    // The default background is the plain number 3, not a value passed through Rgb() as a colour
    // that was read from the file is.
    EXPECT_EQ(w.m_nBackGroundColor, 3);
    EXPECT_EQ(w.m_fZoomFactor, 0.5f);
    // No section: the defaults, and the zoom factor all the same.
    engine = Build("[Themes]\nThemeCount=0\n");
    EXPECT_EQ(engine->m_ViewSettings.m_nMaxDisplayScale, 3000);
    EXPECT_EQ(engine->m_ViewSettings.m_fZoomFactor, 0.5f);
}

TEST_F(ViewTest, TheLadderOfA240000By320000Map)
{
    const auto engine = Build(ViewOnly("0 320000 240000 0"));
    // Factor times width stays near 2400000, and the scale is 113 / factor x 400000: at factor 10
    // that is 4520000. Widths are whole numbers, so the doubling drifts once halving leaves a
    // fraction: 3750 is followed by 1876 and not 1875, and 2400000 / 1876 gives 1279 instead of
    // 1280. One more level would have a scale near 2222, below the limit of 3000.
    ExpectLevels(*engine, {{10, 4520000, 240000},
                           {20, 2260000, 120000},
                           {40, 1130000, 60000},
                           {80, 565000, 30000},
                           {160, 282500, 15000},
                           {320, 141250, 7500},
                           {640, 70625, 3750},
                           {1279, 35340, 1876},
                           {2559, 17663, 938},
                           {5106, 8852, 470},
                           {10169, 4445, 236}});
    // The last level is the last one at or above the maximum display scale.
    EXPECT_EQ(Build(ViewOnly("0 320000 240000 0", "4445"))->m_vecZoomScales.back(), 4445);
    // One above the scale of the last level is enough to drop it, so the ladder ends one level
    // earlier, at 8852.
    EXPECT_EQ(Build(ViewOnly("0 320000 240000 0", "4446"))->m_vecZoomScales.back(), 8852);
    // A map somewhere else gives the same ladder.
    EXPECT_EQ(Build(ViewOnly("-500000 -100000 -260000 -420000"))->m_vecZoomScaleFactors,
              engine->m_vecZoomScaleFactors);
}

TEST_F(ViewTest, AnAxisOfLengthZeroLetsTheOtherDecide)
{
    // Left equals right, so only the height of 320000 can give a factor, and it gives the same 10
    // as the full map. The first level keeps the real width of 0, while the second gets the width
    // that belongs to factor 20, 2400000 / 20 = 120000.
    const auto engine = Build(ViewOnly("0 320000 0 0"));
    const std::vector<Level> levels = LevelsOf(*engine);
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0].factor, 10);
    EXPECT_EQ(levels[0].scale, 4520000);
    EXPECT_EQ(levels[0].width, 0);
    EXPECT_EQ(levels[1].factor, 20);
    EXPECT_EQ(levels[1].width, 120000);
    EXPECT_EQ(Build(ViewOnly("0 0 240000 0"))->m_vecZoomScaleFactors.front(), 10);
}

TEST_F(ViewTest, PresentationsWithoutALadderLoadInBoundedTime)
{
    // The level counts follow from the doubling. From factor 1, thirteen doublings reach about
    // 8192 with a scale near 5500, and the next would fall below 3000, which makes 14 levels. With
    // a limit of 1 the scale is not what ends the ladder: after 18 levels it is still well above
    // 1, but a level is then only about two map units wide and can hardly be halved again.
    const struct {
        const char* what;
        Presentation p;
        size_t levels;
    } cases[] = {
        {"no MapExtents", ViewOnly(""), 0},
        {"empty extents", ViewOnly("5000 5000 5000 5000"), 0},
        {"no view settings", Presentation(), 0},
        {"maximum display scale 0", ViewOnly("0 320000 240000 0", "0"), 0},
        {"negative maximum display scale", ViewOnly("0 320000 240000 0", "-3000"), 0},
        // Past 4.8 million units the factor rounds to 0: taken as 1.
        {"extents too wide", ViewOnly("0 100000000 100000000 0"), 14},
        {"the widest extents", ViewOnly("-2147483648 2147483647 2147483647 -2147483648"), 14},
        {"a tiny maximum display scale", ViewOnly("0 320000 240000 0", "1"), 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const auto engine = Build(c.p);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(engine->m_vecZoomScaleFactors.size(), c.levels);
        for (size_t i = 0; i < engine->m_vecZoomScaleFactors.size(); ++i) {
            // A factor of 0 would be a divisor in the scale formula, so even the widest extents
            // have to start at 1.
            EXPECT_GE(engine->m_vecZoomScaleFactors[i], 1);
            if (i > 0) {
                // Strict growth is what guarantees an end: a level that repeated the factor before
                // it would be followed by the same level again.
                EXPECT_GT(engine->m_vecZoomScaleFactors[i], engine->m_vecZoomScaleFactors[i - 1]);
            }
        }
    }
    // Zoom factors outside (0, 1) build nothing.
    const auto engine = Build(ViewOnly("0 320000 240000 0"));
    // NAN is in the list because every ordered comparison with it is false. A test for "at or
    // below 0, or at or above 1" would let it through, so the range has to be checked in a way
    // that NAN fails.
    for (const float factor : {0.0f, -0.5f, 1.0f, 2.0f, NAN}) {
        SCOPED_TRACE(factor);
        // Build has already filled the ladder with the factor 0.5. The vectors are emptied so that
        // the check after the call shows whether BuildZoomLevels added anything.
        engine->m_vecZoomScaleFactors.clear();
        engine->m_vecZoomScales.clear();
        engine->m_vecZoomWidths.clear();
        // Set on the engine directly, since loading a presentation gives 0.5 in the cases tested
        // above.
        engine->m_ViewSettings.m_fZoomFactor = factor;
        engine->BuildZoomLevels();
        EXPECT_TRUE(engine->m_vecZoomScaleFactors.empty());
    }
}

TEST_F(ViewTest, DamagedProjectsLoadThroughTheInterface)
{
    using roadmapwriter::PresentationDamageKind;
    const struct {
        const char* what;
        std::function<void(Presentation&)> damage;
        size_t levels;
    } cases[] = {
        {"no MapExtents",
         [](Presentation& p) { p.damages = {{PresentationDamageKind::DropKey, 0, "MapExtents", "View Settings"}}; },
         0},
        {"no view settings",
         [](Presentation& p) { p.damages = {{PresentationDamageKind::DropSection, 0, "View Settings", ""}}; }, 0},
        {"maximum display scale 0", [](Presentation& p) { p.view.maxDisplayScale = "0"; }, 0},
        {"extents too wide", [](Presentation& p) { p.view.mapExtents = "0 100000000 100000000 0"; }, 14},
        {"sound", [](Presentation&) {}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh presentation for each case, because the damage changes it in place and must not
        // carry over to the next one.
        Presentation p = MapPresentation();
        c.damage(p);
        const auto start = std::chrono::steady_clock::now();
        CMapDisplayEngine* engine = Load(p);
        ASSERT_NE(engine, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // The MAPDE_ functions take no engine argument, so these calls also check that they answer
        // for the engine that Load has just returned.
        EXPECT_EQ(MAPDE_GetZoomScaleFactors().size(), c.levels);
        // A view is fitted all the same, and converts.
        const tagMAPRECT screen{0, 320, 240, 0};
        tagMAPRECT request{0, 32000, 24000, 0};
        EXPECT_EQ(engine->FitView(&request, &screen), 1);
        int32_t factor = 0;
        EXPECT_EQ(MAPDE_GetScaleFactor(&factor), 1);
        // The conversions below depend on a factor of at least 1, also where the ladder is empty
        // and nothing was snapped.
        EXPECT_GE(factor, 1);
        int32_t x = 120;
        int32_t y = 160;
        // Both conversions overwrite x and y, so between the two calls they hold map units.
        // Whole-number coordinates can lose up to a pixel on the way there and back, hence the
        // tolerance of 1.
        EXPECT_EQ(MAPDE_ScreenToMap(&x, &y, true), 1);
        EXPECT_EQ(MAPDE_MapToScreen(&x, &y), 1);
        EXPECT_NEAR(x, 120, 1);
        EXPECT_NEAR(y, 160, 1);
    }
}

TEST_F(ViewTest, SnappingOntoTheLevels)
{
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    int32_t width = -1;
    // No levels: the factor as given, the width untouched.
    EXPECT_EQ(engine->SnapToZoomLevel(35, &width), 35);
    EXPECT_EQ(width, -1);
    // Levels set by hand, with no presentation behind them. The snap needs only the factors and
    // the widths, so the scales stay empty.
    engine->m_vecZoomScaleFactors = {10, 20, 40, 80};
    engine->m_vecZoomWidths = {1000, 500, 250, 125};
    // With snap 0 the choice is the highest level not above the factor: 35 gives 20. With 1 it is
    // the nearest, and a tie goes up: 30 lies 10 from both 20 and 40 and gives 40. The flag serves
    // once, but it is used up only between two levels; below the first or from the last one on it
    // stays set. A value of 2 does not count as 1: 15 goes down to 10 and the 2 remains.
    const struct {
        int32_t factor;
        uint8_t snap;
        int32_t chosen;
        int32_t width;
        uint8_t snapAfter;
    } cases[] = {
        {35, 0, 20, 500, 0},   {35, 1, 40, 250, 0},    {30, 1, 40, 250, 0},  {25, 1, 20, 500, 0},
        {5, 1, 10, 1000, 1},   {5, 0, 10, 1000, 0},    {100, 0, 80, 125, 0}, {100, 1, 80, 125, 1},
        {80, 1, 80, 125, 1},   {10, 0, 10, 1000, 0},   {19, 0, 10, 1000, 0}, {-5, 0, 10, 1000, 0},
        {15, 2, 10, 1000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " snap " + std::to_string(c.snap));
        // The engine is shared by all rows and a snap may clear the flag, so each row sets it
        // again.
        engine->SetSnapToNearest(c.snap);
        EXPECT_EQ(engine->SnapToZoomLevel(c.factor, &width), c.chosen);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(engine->m_bSnapToNearest, c.snapAfter);
    }
}

TEST_F(ViewTest, FittingAViewOntoTheLevels)
{
    // The factor is 10000 x screen pixels / map units, so this 240 x 320 screen over 24000 x 32000
    // units gives 100 on both axes.
    const tagMAPRECT screen{0, 320, 240, 0};
    const struct {
        const char* what;
        tagMAPRECT request;
        tagMAPRECT screen;
        int32_t result;
        tagMAPRECT view;
        int32_t factor;
    } cases[] = {
        // 24000 x 32000 fits at factor 100: snapped down to 80, a square of
        // 30000 about the centre.
        {"between two levels", {0, 32000, 24000, 0}, screen, 1, {-3000, 31000, 27000, 1000}, 80},
        {"corners swapped", {0, 32000, 24000, 0}, {240, 0, 0, 320}, 1, {-3000, 31000, 27000, 1000}, 80},
        // A level's own rectangle stays as it is.
        {"on a level", {0, 320000, 240000, 0}, screen, 1, {0, 320000, 240000, 0}, 10},
        // Scale at or below 3000: the last level (10169, width 236) about
        // the same centre.
        {"closer than allowed", {1000, 1100, 1100, 1000}, screen, 1, {932, 1168, 1168, 932}, 10169},
        // x max below x min: a negative factor, the extents instead.
        {"inverted", {24000, 32000, 0, 0}, screen, 1, {0, 320000, 240000, 0}, 10},
        {"width 0", {500, 32000, 500, 0}, screen, 1, {-14500, 31000, 15500, 1000}, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each row, so that no view, factor or scale is left from the row before.
        const auto engine = Build(ViewOnly("0 320000 240000 0"));
        tagMAPRECT request = c.request;
        EXPECT_EQ(engine->FitView(&request, &c.screen), c.result);
        EXPECT_TRUE(SameRect(engine->m_rcView, c.view))
            << engine->m_rcView.left << " " << engine->m_rcView.top << " " << engine->m_rcView.right << " "
            << engine->m_rcView.bottom;
        // The request is also an output: FitView writes the fitted view back into it. That is why
        // the row's rectangle is copied first.
        EXPECT_TRUE(SameRect(request, c.view));
        // The screen is stored as it was given, even when its corners are swapped.
        EXPECT_TRUE(SameRect(engine->m_rcScreen, c.screen));
        EXPECT_EQ(engine->m_nScaleFactor, c.factor);
        // The scale belongs to the snapped factor, not to the requested one: 113 / 80 x 400000 =
        // 565000, where factor 100 would have given 452000. The 113 is the default number of
        // pixels per inch.
        EXPECT_EQ(engine->m_nScale, nearest_int32(113.0 / c.factor * 400000.0));
    }
    // An empty rectangle changes nothing.
    const auto engine = Build(ViewOnly("0 320000 240000 0"));
    tagMAPRECT empty{7, 9, 7, 9};
    EXPECT_EQ(engine->FitView(&empty, &screen), 0);
    // Factor 1 and a view of zeros are what the engine holds before its first successful fit.
    EXPECT_EQ(engine->m_nScaleFactor, 1);
    EXPECT_EQ(engine->m_rcView.right, 0);
}

TEST_F(ViewTest, FittingWithoutLevelsKeepsTheFittedRectangle)
{
    const tagMAPRECT screen{0, 320, 240, 0};
    // No extents: no levels. 240 map units on 240 pixels: factor 10000,
    // scale 113 / 10000 x 400000.
    const auto engine = Build(ViewOnly(""));
    ASSERT_TRUE(engine->m_vecZoomScaleFactors.empty());
    tagMAPRECT request{100, 420, 340, 100};
    EXPECT_EQ(engine->FitView(&request, &screen), 1);
    EXPECT_EQ(engine->m_nScaleFactor, 10000);
    EXPECT_EQ(engine->m_nScale, 4520);
    EXPECT_TRUE(SameRect(engine->m_rcView, {100, 420, 340, 100}));
    // A rectangle that cannot be shown falls back on extents that have no
    // size: the factor and scale stay, the result is 0.
    tagMAPRECT inverted{340, 420, 100, 100};
    EXPECT_EQ(engine->FitView(&inverted, &screen), 0);
    EXPECT_EQ(engine->m_nScaleFactor, 10000);
    EXPECT_EQ(engine->m_nScale, 4520);
    // The view does change although the result is 0: it takes the default extents, which are -1 on
    // every side.
    EXPECT_TRUE(SameRect(engine->m_rcView, {-1, -1, -1, -1}));
    // Both rectangles or neither.
    const tagMAPRECT other{1, 2, 3, 4};
    // A call with one null rectangle must not store the other, or the view and the screen would no
    // longer belong together.
    engine->SetViewRects(nullptr, &other);
    engine->SetViewRects(&other, nullptr);
    tagMAPRECT view{};
    engine->GetViewRect(&view);
    EXPECT_TRUE(SameRect(view, {-1, -1, -1, -1}));
    EXPECT_TRUE(SameRect(engine->m_rcScreen, screen));
}

TEST_F(ViewTest, AFallbackWhoseFactorComesOutZeroKeepsTheFactor)
{
    // Extents so wide that the screen's factor over them rounds to 0.
    const auto engine = Build(ViewOnly("0 100000000 100000000 0"));
    ASSERT_FALSE(engine->m_vecZoomScaleFactors.empty());
    EXPECT_EQ(engine->m_vecZoomScaleFactors.front(), 1);
    const tagMAPRECT screen{0, 320, 240, 0};
    tagMAPRECT request{0, 32000, 24000, 0};
    // A successful fit first, so that there is a known factor and scale for the failing calls to
    // keep.
    ASSERT_EQ(engine->FitView(&request, &screen), 1);
    const int32_t factor = engine->m_nScaleFactor;
    const int32_t scale = engine->m_nScale;
    tagMAPRECT inverted{24000, 32000, 0, 0};
    // The negative factor leads to the extents, and 10000 x 240 / 100000000 = 0.024 rounds to 0.
    // Storing that would leave a zero divisor for the scale and the conversions.
    EXPECT_EQ(engine->FitView(&inverted, &screen), 0);
    EXPECT_GE(engine->m_nScaleFactor, 1);
    // The snap of the kept factor leaves it where it was.
    EXPECT_EQ(engine->m_nScaleFactor, factor);
    EXPECT_EQ(engine->m_nScale, scale);
    // A screen too narrow for any factor: the same.
    tagMAPRECT line{0, 32000, 24000, 0};
    // A height of 0 pixels over 32000 units gives factor 0, although the width alone would give
    // 100.
    const tagMAPRECT flat{0, 0, 240, 0};
    EXPECT_EQ(engine->FitView(&line, &flat), 0);
    EXPECT_GE(engine->m_nScaleFactor, 1);
}

TEST_F(ViewTest, AnOddLevelWidthGivesAWiderRectangle)
{
    const auto engine = Build(ViewOnly(""));
    // Hand-made levels with odd widths. The request comes to factor 100, which is a level, but it
    // is 2400 wide and the level 2401, so the view is rebuilt as a square about the centre.
    engine->m_vecZoomScaleFactors = {50, 100};
    engine->m_vecZoomScales = {904000, 452000};
    engine->m_vecZoomWidths = {4801, 2401};
    const tagMAPRECT screen{0, 320, 240, 0};
    tagMAPRECT request{0, 3200, 2400, 0};
    EXPECT_EQ(engine->FitView(&request, &screen), 1);
    EXPECT_EQ(engine->m_nScaleFactor, 100);
    // Centre (1200, 1600), half of 2401 is 1201.
    EXPECT_TRUE(SameRect(engine->m_rcView, {-1, 2801, 2401, 399}));
    EXPECT_EQ(engine->m_rcView.right - engine->m_rcView.left, 2402);
}

TEST_F(ViewTest, WithoutSettingsTheScaleIsNeverWorkedOut)
{
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    // A marker value that no calculation here would give, so finding 77 after the fit shows that
    // the scale was left alone. The factor is still worked out, as it needs only the two
    // rectangles.
    engine->m_nScale = 77;
    const tagMAPRECT screen{0, 320, 240, 0};
    tagMAPRECT request{0, 32000, 24000, 0};
    EXPECT_EQ(engine->FitView(&request, &screen), 1);
    EXPECT_EQ(engine->m_nScaleFactor, 100);
    EXPECT_EQ(engine->m_nScale, 77);
    int32_t value = 0;
    EXPECT_EQ(engine->GetScale(&value), 1);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(engine->GetScale(nullptr), 0);
}

}  // namespace
}  // namespace rendertest
