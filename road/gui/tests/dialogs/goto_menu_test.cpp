// The goto menu's strip on the real toolkit, its tabs' windows recorded.
#include "road/gui/GotoMenu.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/PagedListWin.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/userdata/CUserDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Defined in goto_categories_calls.cpp and declared in no header, so the type here must be kept
// equal to the definition by hand.
extern int32_t g_testCategoryCount;

namespace {

constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

// Indexed by tab number: 0 marker, 1 address, 2 categories, 3 setup. Mode 0 opens a window and
// mode 1, in the table below, closes it; the setup menu has separate functions instead.
const Calls kOpenTabs[4] = {{"wm_MarkerListOpen 0"}, {"wm_AddressSearchRun 0"}, {"wm_PoiCategoriesOpen 0"},
                            {"wm_Win3Open"}};
const Calls kCloseTabs[4] = {{"wm_MarkerListOpen 1"}, {"wm_AddressSearchRun 1"}, {"wm_PoiCategoriesOpen 1"},
                             {"wm_Win3CloseSub"}};

class GotoMenu : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_testCategoryCount = 3;
        ASSERT_EQ(wm_GotoMenuCreate(), kDone);
        // Creating the strip also creates the frames of its tabs' windows. These calls are checked
        // once here and then cleared, so that each test sees only what it causes itself.
        EXPECT_EQ(Model().calls, (Calls{"wm_LocNameCreateFrame 0", "wm_LocNameCreateFrame 1", "wm_Win34CreateFrame 0",
                                        "wm_Win34CreateFrame 1"}));
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        Model().calls.clear();
    }
    void TearDown() override
    {
        wm_GotoMenuClose();
        CMarkerStore* store = GetUserDataManager()->GetMarkerStore();
        // The marker store outlives the test, so a marker left in it would let Down on MARKER
        // succeed in a later one. The list is copied out first, and the loop does not walk what it
        // deletes from.
        std::vector<FAVOURITE> markers;
        store->GetFavouriteList(markers);
        for (const FAVOURITE& marker : markers) {
            store->DeleteMarker(marker);
        }
        DialogTest::TearDown();
    }
    static void Open()
    {
        ASSERT_EQ(wm_GotoMenuOpen(), kDone);
        Model().calls.clear();
    }
    static Calls Join(const Calls& a, const Calls& b)
    {
        // The order matters to the tests that use it: the new tab's window is opened before the
        // old one is closed.
        Calls all = a;
        all.insert(all.end(), b.begin(), b.end());
        return all;
    }
};

} // namespace

TEST_F(GotoMenu, OpeningFromTheMapStartsOnAddressWithTheStripsKeyRepeat)
{
    ASSERT_EQ(wm_GotoMenuOpen(), kDone);
    ASSERT_EQ(wm_GotoMenuProcessKey(77), kDone);
    ASSERT_EQ(wm_GotoMenuProcessKey(83), kDone);
    EXPECT_EQ(wm_GotoMenuGetTab(), 2) << "the tab survives closing";
    Model().calls.clear();
    // A value that is neither 0 nor -1, so that the check for 0 below proves that opening wrote
    // it.
    g_nPagedListReleaseGuard = 5;
    ASSERT_EQ(wm_GotoMenuOpen(), kDone);
    EXPECT_EQ(Model().calls, (Calls{"wm_AddressSearchRun 0", "keymap 240 300"}));
    EXPECT_EQ(wm_GotoMenuGetTab(), 1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
    EXPECT_EQ(g_nPagedListReleaseGuard, 0);
    EXPECT_TRUE(wm_GotoMenuIsShown());
    // The y axis runs upwards, so rows 290 to 319 are the top 30 of the 320-row screen, where the
    // strip lies.
    ExpectReference(Cut(0, 290, 240, 30), "goto_menu_address");
}

TEST_F(GotoMenu, RightAndLeftOpenTheNewTabsWindowAndCloseTheOld)
{
    Open();
    // Starting on address, the four steps go 1 to 2, 2 to 3, 3 to 0 and 0 to 1, so each tab is
    // opened once and closed once.
    for (int32_t step = 0; step < 4; ++step) {
        const int32_t from = wm_GotoMenuGetTab();
        const int32_t to = (from + 1) % 4;
        Model().calls.clear();
        EXPECT_EQ(wm_GotoMenuProcessKey(77), kDone);
        EXPECT_EQ(wm_GotoMenuGetTab(), to);
        EXPECT_EQ(Model().calls, Join(kOpenTabs[to], kCloseTabs[from]));
    }
    EXPECT_EQ(wm_GotoMenuGetTab(), 1) << "four times round";
    // This first step left only moves from address (1) to marker (0). The one under test wraps
    // from 0 to 3.
    wm_GotoMenuProcessKey(75);
    Model().calls.clear();
    EXPECT_EQ(wm_GotoMenuProcessKey(75), kDone);
    EXPECT_EQ(wm_GotoMenuGetTab(), 3) << "left from MARKER";
    EXPECT_EQ(Model().calls, Join(kOpenTabs[3], kCloseTabs[0]));
    ExpectReference(Cut(0, 290, 240, 30), "goto_menu_setup");
}

TEST_F(GotoMenu, DownGivesTheTabsWindowTheFocusInTheEnteredLook)
{
    const struct {
        int32_t tab;
        Calls calls;
        // The recorded address window changes no current window, so the strip itself must have set
        // WINID_GOTO_ADDRESS. For setup the change comes from the recorded wm_Win3Reset, and for
        // categories nothing changes it.
        int32_t current;
    } cases[] = {
        {1, {"wm_GotoAddrProcessKey 80"}, WINID_GOTO_ADDRESS},
        {2, {"wm_PoiCategoriesOpen 2"}, WINID_GOTO_MENU},
        {3, {"wm_Win3Reset"}, WINID_SETUP_MENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Opening from the map starts on address again, so each case steps right from tab 1
        // whatever the case before left behind.
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        Open();
        while (wm_GotoMenuGetTab() != c.tab) {
            wm_GotoMenuProcessKey(77);
        }
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        Model().calls.clear();
        Model().inks.clear();
        EXPECT_EQ(wm_GotoMenuProcessKey(80), kDone);
        EXPECT_EQ(Model().calls, c.calls);
        EXPECT_EQ(wm_GetCurrentWindow(), c.current);
        ASSERT_FALSE(Model().inks.empty());
        EXPECT_EQ(Model().inks.back().second, 0xFFFF) << "white on grey";
        if (c.tab == 2) {
            ExpectReference(Cut(0, 290, 240, 30), "goto_menu_near_entered");
        }
        wm_GotoMenuClose();
    }
}

TEST_F(GotoMenu, DownOnMarkerNeedsAMarker)
{
    Open();
    wm_GotoMenuProcessKey(75);
    ASSERT_EQ(wm_GotoMenuGetTab(), 0);
    const Rgb565Image before = Cut(0, 290, 240, 30);
    Model().calls.clear();
    EXPECT_EQ(wm_GotoMenuProcessKey(80), kDone);
    EXPECT_EQ(Model().calls, Calls{});
    EXPECT_EQ(Cut(0, 290, 240, 30).pixels, before.pixels) << "no entered look";
    ExpectReference(before, "goto_menu_marker");

    FAVOURITE marker;
    marker.name = "Home";
    GetUserDataManager()->GetMarkerStore()->AddMarker(marker);
    EXPECT_EQ(wm_GotoMenuProcessKey(80), kDone);
    EXPECT_EQ(Model().calls, Calls{"wm_MarkerListOpen 2"});
}

TEST_F(GotoMenu, NearWithoutCategoriesShowsOnlyTheMessageAndStillCounts)
{
    // With no categories, moving to NEAR closes the address window but opens none. The tab number
    // still changes and the message box appears instead.
    g_testCategoryCount = 0;
    Open();
    EXPECT_EQ(wm_GotoMenuProcessKey(77), kDone);
    EXPECT_EQ(wm_GotoMenuGetTab(), 2);
    EXPECT_EQ(Model().calls, Calls{"wm_AddressSearchRun 1"});
    EXPECT_TRUE(wm_MsgBoxIsShown());
    ExpectBoxAt({100, 265, 140, 25});
    // 200 ticks are the box's 2 seconds. The post follows the last tick at some later moment,
    // hence the wait when reading the queue.
    TickClock::Advance(200);
    const std::optional<APP_MESSAGE> posted = Posted(std::chrono::seconds(2));
    ASSERT_TRUE(posted.has_value()) << "it closes by itself";
    EXPECT_EQ(posted->code, 416);
}

TEST_F(GotoMenu, PageAndTheFurtherKeyCloseTabAndStripForTheMap)
{
    for (int32_t key : {47, 83}) {
        SCOPED_TRACE(key);
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        Open();
        EXPECT_EQ(wm_GotoMenuProcessKey(key), kDone);
        // Closing sets the key repeat to 60 and 300, where opening the strip had set 240 and 300.
        EXPECT_EQ(Model().calls, (Calls{"wm_AddressSearchRun 1", "keymap 60 300"}));
        EXPECT_FALSE(wm_GotoMenuIsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
        EXPECT_EQ(g_nPagedListReleaseGuard, -1);
    }
}

TEST_F(GotoMenu, ReopeningHandsTheFocusBackAndTheSetupPagesDrawTheirTable)
{
    Open();
    // The strip is drawn according to the current window: with the setup menu in focus it shows
    // the setup pages' table, although the tab is still address.
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    ASSERT_EQ(wm_Win2Draw(), kDone);
    ExpectReference(Cut(0, 290, 240, 30), "goto_menu_setup_pages");
    ASSERT_EQ(wm_GotoMenuReopen(), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
    EXPECT_EQ(wm_GotoMenuNoop(7), 7);
}
