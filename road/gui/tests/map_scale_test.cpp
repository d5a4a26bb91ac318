// The map scale panel on the screen: the bar's segments, ticks and labels
// for scale values in kilometres and miles, when the panel opens and closes,
// and the wanted flag.
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "ui/tests/reference_compare.h"

namespace {

// The drawing area's lower-left corner on the screen.
constexpr int kAreaX = 90;
constexpr int kAreaY = 294;
constexpr uint16_t kPanel = 0xBDD7;

constexpr int kLabelBottom = 11;
constexpr int kLabelTop = 25;  // the area's last row on the screen + 1

class MapScale : public PanelTest {
protected:
    static uint16_t At(int x, int y) { return Fb(kAreaX + x, kAreaY + y); }
    // Whether any pixel of the area's columns [from, to) has the colour in
    // the rows [bottom, top).
    static bool Has(int from, int to, int bottom, int top, uint16_t colour)
    {
        for (int x = from; x < to; ++x) {
            for (int y = bottom; y < top; ++y) {
                if (At(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(wm_MapScaleCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_MapScaleUpdate(1), 0u) << "nothing stored yet";
    }
    // The panel's state back as at start: hidden, wanted, nothing stored.
    void TearDown() override
    {
        ResetGui();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        wm_MapScaleDraw(1, 0);
        wm_MapScaleUpdate(1);
        wm_MapScaleShowHide(1);
        wm_MapScaleDraw(0, 0);
        PanelTest::TearDown();
    }
    // Draws and shows the bar as the map controller does.
    void Show(int32_t scale, int32_t units)
    {
        ASSERT_EQ(wm_MapScaleDraw(scale, units), KTX_SUCCESS);
        ASSERT_EQ(wm_MapScaleShowHide(0), KTX_SUCCESS);
    }
    // The bar's segments: n of length l ending at x 137, white first.
    static void ExpectBar(int n, int l)
    {
        const int left = 137 - n * l;
        EXPECT_EQ(At(left - 1, 4), kPanel) << "the bar begins at " << left;
        for (int i = 0; i < n; ++i) {
            const uint16_t colour = i % 2 == 0 ? kWhite : kBlack;
            EXPECT_EQ(At(left + i * l + l / 2, 4), colour) << "segment " << i;
            EXPECT_EQ(At(left + i * l + l / 2, 3), colour) << "segment " << i;
            EXPECT_EQ(At(left + i * l + l / 2, 5), colour) << "segment " << i;
        }
        EXPECT_EQ(At(left + l / 2, 2), kPanel) << "three rows high";
        EXPECT_EQ(At(left + l / 2, 6), kPanel) << "three rows high";
        EXPECT_EQ(At(137, 4), kPanel) << "the bar ends before x 137";
    }
    // Whether the panel is open: a bar drawn now reaches the screen.
    static bool Drawn()
    {
        FillFb(kBlack);
        wm_MapScaleDraw(4000, 0);
        return At(120, 4) != kBlack;
    }
    // A tick: six rows from y 5 at x.
    static void ExpectTick(int x)
    {
        EXPECT_EQ(At(x, 7), kBlack) << "tick at " << x;
        EXPECT_EQ(At(x, 10), kBlack) << "tick at " << x;
    }
};

TEST_F(MapScale, KilometreBar)
{
    Show(4000, 0);  // 100 m: t 10, ten segments of 11
    ExpectBar(10, 11);
    for (int x : {27, 82, 137}) {
        ExpectTick(x);
    }
    EXPECT_EQ(At(60, 8), kPanel) << "only the labelled ticks are drawn";
    EXPECT_TRUE(Has(27, 41, kLabelBottom, kLabelTop, kBlack)) << "\"0m\" at 27";
    EXPECT_TRUE(Has(82, 96, kLabelBottom, kLabelTop, kBlack)) << "\"50\" at 82";
    EXPECT_TRUE(Has(119, 140, kLabelBottom, kLabelTop, kBlack)) << "\"100\" moved to end at 140";
    EXPECT_FALSE(Has(42, 81, kLabelBottom, kLabelTop, kBlack));
    EXPECT_FALSE(Has(97, 118, kLabelBottom, kLabelTop, kBlack));
    scr_CompareWithReference(Cut(85, 290, 155, 30), std::string(K5_TEST_SOURCE_DIR) + "/reference/map_scale_100m.png",
                             "map_scale_100m");
}

TEST_F(MapScale, MileBar)
{
    Show(194680, 1);  // 4867 m = 5281 yd: t 1760, three segments of 36
    ExpectBar(3, 36);
    for (int x : {29, 65, 101, 137}) {
        ExpectTick(x);
    }
    EXPECT_TRUE(Has(29, 50, kLabelBottom, kLabelTop, kBlack)) << "\"0Mi\"";
    EXPECT_TRUE(Has(65, 72, kLabelBottom, kLabelTop, kBlack)) << "\"1\"";
    EXPECT_TRUE(Has(101, 108, kLabelBottom, kLabelTop, kBlack)) << "\"2\"";
    EXPECT_TRUE(Has(133, 140, kLabelBottom, kLabelTop, kBlack)) << "\"3\" moved to end at 140";
    EXPECT_FALSE(Has(109, 132, kLabelBottom, kLabelTop, kBlack));
    scr_CompareWithReference(Cut(85, 290, 155, 30), std::string(K5_TEST_SOURCE_DIR) + "/reference/map_scale_3mi.png",
                             "map_scale_3mi");
}

TEST_F(MapScale, EdgeCases)
{
    struct Case {
        int32_t scale;
        int32_t units;
        int segments;
        int length;
        std::vector<int> ticks;  // labelled ticks besides the left one
        int skipped;             // a tick left out with its label, or 0
        const char* what;
    };
    const Case cases[] = {
        {40000000, 0, 10, 11, {82, 137}, 0, "1000 km: labels every fifth tick, 500 and 1000"},
        {20, 0, 0, 0, {}, 0, "below 40: D 0, only the left tick and label at 137"},
        {39, 1, 0, 0, {}, 0, "the same in yards"},
        {400000, 0, 10, 11, {82, 137}, 0, "10 km: t 1 km, every fifth tick labelled with k"},
        {2000000, 0, 5, 22, {49, 71, 93, 115}, 137, "50 km: the last label would touch the one before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillFb(kBlack);
        wm_MapScaleShowHide(1);
        Show(c.scale, c.units);
        const int left = 137 - c.segments * c.length;
        if (c.segments > 0) {
            ExpectBar(c.segments, c.length);
        } else {
            EXPECT_FALSE(Has(0, 140, 3, 6, kWhite)) << "no segment";
        }
        ExpectTick(left);
        EXPECT_TRUE(Has(left, std::min(left + 7, 140), kLabelBottom, kLabelTop, kBlack)) << "the left label";
        for (int x : c.ticks) {
            ExpectTick(x);
        }
        if (c.skipped) {
            EXPECT_EQ(At(c.skipped, 8), kPanel) << "no tick at " << c.skipped;
            EXPECT_FALSE(Has(c.skipped - 7, 140, kLabelBottom, kLabelTop, kBlack)) << "no label after the tick before";
        }
    }
}

TEST_F(MapScale, OpensOnlyOnTheActiveMapScreen)
{
    ASSERT_EQ(wm_MapScaleDraw(4000, 0), KTX_SUCCESS);
    Gui().mapViewActive = false;
    EXPECT_EQ(wm_MapScaleShowHide(0), KTX_SUCCESS);
    EXPECT_EQ(At(120, 4), kBlack) << "not opened while the map view is off";
    EXPECT_EQ(wm_MapScaleUpdate(1), 0u) << "nothing while the map view is off";
    Gui().mapViewActive = true;
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    wm_MapScaleShowHide(0);
    EXPECT_EQ(At(120, 4), kBlack) << "not opened over another window";
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    Gui().noController = true;
    wm_MapScaleShowHide(0);
    EXPECT_EQ(At(120, 4), kBlack) << "not opened without a controller";
    Gui().noController = false;
    wm_MapScaleShowHide(0);
    EXPECT_EQ(At(120, 4), kWhite);
    EXPECT_EQ(Fb(84, 300), kBlack) << "the window begins at x 85";
    EXPECT_EQ(Fb(85, 290), kPanel);
    EXPECT_EQ(Fb(85, 289), kBlack) << "the window begins at y 290";
    EXPECT_EQ(wm_MapScaleShowHide(0), KTX_SUCCESS) << "a second show does nothing";
    EXPECT_EQ(wm_MapScaleShowHide(1), KTX_SUCCESS);
    EXPECT_EQ(wm_MapScaleShowHide(1), KTX_SUCCESS) << "hiding a hidden panel does nothing";
    EXPECT_EQ(wm_MapScaleShowHide(2), KTX_SUCCESS);
    EXPECT_FALSE(Drawn()) << "closed";
}

TEST_F(MapScale, WantedFlagClearOnlyStores)
{
    Show(4000, 0);
    ASSERT_EQ(wm_MapScaleUpdate(0), KTX_SUCCESS);
    EXPECT_FALSE(Drawn()) << "hidden";
    FillFb(kBlack);
    EXPECT_EQ(wm_MapScaleDraw(194680, 1), KTX_SUCCESS);
    EXPECT_EQ(wm_MapScaleShowHide(0), KTX_SUCCESS);
    EXPECT_EQ(At(120, 4), kBlack) << "not wanted: not opened";
    ASSERT_EQ(wm_MapScaleUpdate(1), KTX_SUCCESS);
    ExpectBar(3, 36);  // the stored miles value drawn when wanted again
    EXPECT_EQ(wm_MapScaleDraw(0, 0), KTX_SUCCESS);
    EXPECT_EQ(wm_MapScaleUpdate(1), 0u) << "value and units 0: nothing";
}

TEST_F(MapScale, MarkerListCheck)
{
    EXPECT_FALSE(wm_IsMarkerListOpen());
    Gui().markerListOpen = true;
    EXPECT_TRUE(wm_IsMarkerListOpen());
}

} // namespace
