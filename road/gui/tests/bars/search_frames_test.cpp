// The address search's legend bars and list frames on the real toolkit with
// the program's fonts and key bitmaps.
#include "road/core/app/road_startup.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;

class SearchFrames : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        ud_Calls().travelMode = 3;
        ud_Calls().texts[203] = "STREET";
        ud_Calls().texts[205] = "CITY";
        ud_Calls().texts[273] = "RESORT";
        ud_Calls().texts[307] = "MUNICIPALITY";
        g_SetupDisplay = SetupDisplay{};
    }
    void TearDown() override
    {
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        wm_ListWin()->Hide();
        wm_ListWin2()->Hide();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    static void HelpBars(uint8_t on)
    {
        g_SetupDisplay.SetHelpBars(on);
    }
    static int CountInColumn(int x, int below, uint16_t colour)
    {
        int n = 0;
        for (int y = 0; y < below; ++y) {
            n += Fb(x, y) == colour;
        }
        return n;
    }
    static void ExpectReference(int y, int height, const std::string& name)
    {
        scr_CompareWithReference(Cut(0, y, kScreenWidth, height),
                                 std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }
};

// Both frames, shown with the help bars off, on and off again: the list's
// white column is 40 pixels shorter on the bar and the screen's lowest 40
// rows are left to the bar.
TEST_F(SearchFrames, ListFramesMoveUnderTheLegendBarAndBack)
{
    struct Case {
        const char* name;
        uint32_t (*show)();
        CWin* (*window)();
        int listHeight;   // without the help bars
        int countBelow;   // the rows holding only the list's white
    };
    const Case cases[] = {
        {"city", wm_ListWinShow, wm_ListWin, 220, 260},
        {"street", wm_ListWinShow2, wm_ListWin2, 200, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint8_t on : {0, 1, 1, 0}) {
            HelpBars(on);
            FillFb(kBlack);
            ASSERT_EQ(c.show(), KTX_SUCCESS);
            EXPECT_TRUE(c.window()->IsShown());
            EXPECT_EQ(c.window()->GetY(), on ? 40 : 0);
            EXPECT_EQ(CountInColumn(30, c.countBelow, kWhite), c.listHeight - (on ? 40 : 0));
            // The frame's face reaches the lowest rows only without the bar.
            EXPECT_EQ(Fb(2, 10), on ? kBlack : kFace);
            EXPECT_EQ(Fb(2, 50), kFace);
            EXPECT_EQ(Fb(2, kScreenHeight - 2), kFace);
            ASSERT_EQ(c.window()->Hide(), KTX_SUCCESS);
        }
    }
}

// The city frame's title by travel mode: text 273 in mode 6, 307 in modes
// 5 and 7, 205 otherwise (texts of 1 to 3 letters tell them apart by the
// width of their ink).
TEST_F(SearchFrames, CityFrameTitleFollowsTheTravelMode)
{
    ud_Calls().texts[205] = "C";
    ud_Calls().texts[273] = "RR";
    ud_Calls().texts[307] = "MMM";
    const struct {
        int32_t mode;
        int letters;
    } cases[] = {{3, 1}, {4, 1}, {5, 3}, {6, 2}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ud_Calls().travelMode = c.mode;
        FillFb(kBlack);
        ASSERT_EQ(wm_ListWinShow(), KTX_SUCCESS);
        int rightmost = -1;
        for (int y = 293; y < 311; ++y) {
            for (int x = 6; x < 83; ++x) {
                if (Fb(x, y) == kNavy) {
                    rightmost = std::max(rightmost, x - 6);
                }
            }
        }
        EXPECT_GE(rightmost, 9 * (c.letters - 1));
        EXPECT_LT(rightmost, 9 * c.letters);
        ASSERT_EQ(wm_ListWin()->Hide(), KTX_SUCCESS);
    }
}

// The street frame shows "NEW" and the chosen city, redrawn on each
// showing.
TEST_F(SearchFrames, StreetFrameShowsTheChosenCity)
{
    auto inkedInText = [] {
        int n = 0;
        for (int y = 280; y < 305; ++y) {
            for (int x = 7; x < 232; ++x) {
                n += Fb(x, y) != kWhite;
            }
        }
        return n;
    };
    wm_SelectedCityName() = "";
    ASSERT_EQ(wm_ListWinShow2(), KTX_SUCCESS);
    const int empty = inkedInText();
    ASSERT_EQ(wm_ListWin2()->Hide(), KTX_SUCCESS);
    wm_SelectedCityName() = "PARIS";
    ASSERT_EQ(wm_ListWinShow2(), KTX_SUCCESS);
    EXPECT_GT(inkedInText(), empty);
    ExpectReference(0, kScreenHeight, "street_list_frame");
    ASSERT_EQ(wm_ListWin2()->Hide(), KTX_SUCCESS);
    wm_SelectedCityName() = "";
    ASSERT_EQ(wm_ListWinShow2(), KTX_SUCCESS);
    EXPECT_EQ(inkedInText(), empty);
}

// The bars at the foot of the screen, the list bar also through the country
// and category windows' call; the second list bar is the list bar's twin.
TEST_F(SearchFrames, LegendBarsAtTheTop)
{
    HelpBars(1);
    const struct {
        uint32_t (*show)();
        int32_t bar;
        const char* reference;
    } cases[] = {
        {wm_ShowReset, LEGENDBAR_LIST, "legend_bar_list"},
        {wm_ShowReset2, LEGENDBAR_CONFIRM_MOVE, "legend_bar_confirm_move"},
        {wm_ShowReset3, LEGENDBAR_CONFIRM, "legend_bar_confirm"},
        {wm_Win36ShowReset, LEGENDBAR_LIST2, "legend_bar_list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        FillFb(kBlack);
        ASSERT_EQ(c.show(), KTX_SUCCESS);
        EXPECT_TRUE(wm_LegendBar(c.bar)->IsShown());
        ExpectReference(0, 40, c.reference);
        EXPECT_EQ(Fb(120, 41), kBlack);
        // Shown again, it is drawn again.
        FillFb(kBlack);
        ASSERT_EQ(c.show(), KTX_SUCCESS);
        ASSERT_EQ(wm_LegendBar(c.bar)->Hide(), KTX_SUCCESS);
        EXPECT_FALSE(wm_LegendBar(c.bar)->IsShown());
    }
    ASSERT_EQ(wm_ListLegendBarShowHide(0), KTX_SUCCESS);
    EXPECT_TRUE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    ASSERT_EQ(wm_ListLegendBarShowHide(1), KTX_SUCCESS);
    EXPECT_FALSE(wm_LegendBar(LEGENDBAR_LIST)->IsShown());
    // The city frame on the list bar.
    FillFb(kBlack);
    ASSERT_EQ(wm_ListWinShow(), KTX_SUCCESS);
    ASSERT_EQ(wm_ShowReset(), KTX_SUCCESS);
    ExpectReference(0, kScreenHeight, "city_list_frame_help_bars");
}

} // namespace
