// Window 10 and window 3's help bar on the real toolkit with the program's
// fonts and key bitmaps.
#include "road/core/app/road_startup.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint32_t kFailure = 0x00000123u;

class StreetOrPoi : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        AddressResults().clear();
        ud_Calls().texts[203] = "STREET";
        ud_Calls().texts[204] = "POINT OF INTEREST";
        g_SetupDisplay = SetupDisplay{};
        ASSERT_EQ(wm_Win10Create(), KTX_SUCCESS);
        wm_SelectedCityName() = "PARIS";
    }
    void TearDown() override
    {
        wm_Win10Get()->Hide();
        wm_Win3PanelShowHide(1);
        wm_SelectedCityName().clear();
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    void Open(uint8_t hasCategories)
    {
        wm_Win10SetHasCategories(hasCategories);
        ASSERT_EQ(wm_Win10Open(), KTX_SUCCESS);
    }
    // The pixels of one colour in the second choice's text area.
    static int InSecondChoice(uint16_t colour)
    {
        int n = 0;
        for (int y = 210 + 8; y < 210 + 34; ++y) {
            for (int x = 30; x < 234; ++x) {
                n += Fb(x, y) == colour;
            }
        }
        return n;
    }
    static void ExpectReference(const std::string& name)
    {
        scr_CompareWithReference(Cut(0, 210, 240, 110),
                                 std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }
};

// With categories the second choice is dark blue; without it is grey and
// the icon loses its down key. Either way the category lists are emptied
// and window 10 takes the keys.
TEST_F(StreetOrPoi, OpensWithTheCityAndGreysPointsOfInterestWithoutCategories)
{
    Open(1);
    EXPECT_TRUE(wm_Win10Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_LIST);
    EXPECT_TRUE(Gui().Called("wm_Win21Clear"));
    const int navyWith = InSecondChoice(kNavy);
    EXPECT_GT(navyWith, 50);
    ExpectReference("street_or_poi_categories");
    ASSERT_EQ(wm_Win10Get()->Hide(), KTX_SUCCESS);

    FillFb(kBlack);
    Open(0);
    EXPECT_EQ(InSecondChoice(kNavy), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_CITY_LIST);
    ExpectReference("street_or_poi_no_categories");
}

TEST_F(StreetOrPoi, KeysLeadOnOrBackToTheCityWindow)
{
    const struct {
        uint8_t hasCategories;
        int32_t key;
        std::vector<std::string> calls;
        bool staysOpen;
    } cases[] = {
        {1, 77, {"wm_StreetWinOpen"}, false},
        {0, 77, {"wm_StreetWinOpen"}, false},
        {1, 80, {"wm_Win19Open"}, false},
        {0, 80, {}, true},
        {1, 47, {"wm_Win21Clear", "wm_CityWinOpen"}, false},
        {0, 83, {"wm_Win21Clear", "wm_CityWinOpen"}, false},
        {1, 28, {}, true},
        {1, 72, {}, true},
        {1, 75, {}, true},
        {1, 77 + 128, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " categories " << int(c.hasCategories));
        Open(c.hasCategories);
        Gui().calls.clear();
        EXPECT_EQ(wm_Win10ProcessKey(c.key), KTX_SUCCESS);
        EXPECT_EQ(Gui().calls, c.calls);
        EXPECT_EQ(wm_Win10Get()->IsShown(), c.staysOpen);
        wm_Win10Get()->Hide();
    }
}

// The chosen action's failure is the key's answer and window 10 stays; a
// status (0x10000000 and up) counts as success.
TEST_F(StreetOrPoi, AnActionsFailureIsTheAnswer)
{
    Open(1);
    AddressResults()["wm_StreetWinOpen"] = kFailure;
    EXPECT_EQ(wm_Win10ProcessKey(77), kFailure);
    EXPECT_TRUE(wm_Win10Get()->IsShown());
    AddressResults()["wm_Win19Open"] = 0x10000001u;
    EXPECT_EQ(wm_Win10ProcessKey(80), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win10Get()->IsShown());
}

// Window 3's help bar opens at (0, 98) only while the help bars are on,
// once; closing a closed bar does nothing.
TEST_F(StreetOrPoi, SetupHelpBarFollowsTheSetting)
{
    ASSERT_EQ(wm_Win3HelpBarCreate(), KTX_SUCCESS);
    EXPECT_EQ(wm_Win3PanelShowHide(0), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win3HelpBarIsShown());
    EXPECT_EQ(Fb(120, 110), kBlack);

    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_Win3PanelShowHide(0), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win3HelpBarIsShown());
    EXPECT_EQ(Fb(120, 97), kBlack);
    EXPECT_EQ(Fb(3, 101), kFace);
    EXPECT_EQ(wm_Win3PanelShowHide(0), KTX_SUCCESS);
    ASSERT_EQ(wm_Win3PanelShowHide(1), KTX_SUCCESS);
    EXPECT_FALSE(wm_Win3HelpBarIsShown());
    EXPECT_EQ(wm_Win3PanelShowHide(1), KTX_SUCCESS);
    // Elsewhere for window 45.
    ASSERT_EQ(wm_Win3PanelShowHideAt(0, 0, 129), KTX_SUCCESS);
    EXPECT_EQ(Fb(3, 132), kFace);
    ASSERT_EQ(wm_Win3PanelShowHideAt(1, 0, 129), KTX_SUCCESS);
}

} // namespace
