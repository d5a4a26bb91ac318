// Window 43 on the real toolkit: the map moved first, the four uses, the
// marker row skipped for a marker, the choice handed to the controller.
#include "road/gui/UseAsMenu.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/tests/dialogs/dialog_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

// Returns a value other than 28, which is what wm_ConfirmFire gives with no callback set, so the
// result tells whether this function is still registered.
uint32_t callback(int32_t) { return kDone; }

class UseAsMenu : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        // An address leaves all four rows selectable. Tests about markers change the type before
        // they open the menu.
        wm_SetLocSelType(SEL_ADDRESS);
        wm_SetCurrentWindow(WINID_STREET_SEARCH);
    }
    void TearDown() override
    {
        // The argument 1 hides the menu and 0 shows it.
        wm_Win43ShowHide(1);
        DialogTest::TearDown();
    }
    // Opens the menu and forgets what the opening recorded, so the tests compare only what
    // follows. A failed assertion in here ends this helper, not the calling test.
    static void Open()
    {
        ASSERT_EQ(wm_Win43ShowHide(0), kDone);
        Model().calls.clear();
        Model().prints.clear();
        Model().inks.clear();
    }
};

} // namespace

TEST_F(UseAsMenu, OpeningMovesTheMapUnderTheSearchingBoxThenShowsTheUses)
{
    wm_SetLocSelType(SEL_MARKER);
    ASSERT_EQ(wm_Win43ShowHide(0), kDone);
    // The number after ZoomToPos differs with the selection: 2 for the marker here, 1 for the
    // address in the test that opens the menu twice. The recorded "searching" shows that the box
    // stood during the move, and the next check that it was closed afterwards.
    EXPECT_EQ(Model().calls, (Calls{"ZoomToPos 2 searching", "wm_Win43PanelShowHide 0"}));
    EXPECT_FALSE(wm_MsgBoxIsShown());
    EXPECT_TRUE(wm_Win43IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
    EXPECT_EQ(wm_Win43GetRow(), 0);
    ExpectReference(Cut(0, 210, 240, 102), "use_as_marker");
    // The inks are listed in row order. The marker row has a colour of its own because it cannot
    // be chosen for a location that is already a marker.
    const std::vector<std::pair<std::string, uint16_t>> inks = {
        {"Destination", 0xFFE0}, {"Via Point", 0x0010}, {"Marker", 0x8410}, {"Starting Point", 0x0010}};
    EXPECT_EQ(Model().inks, inks);
}

TEST_F(UseAsMenu, UpAndDownWrapAndSkipTheMarkerRowForAMarker)
{
    // Each list runs once round the menu back to row 0. For a marker, row 2 is passed over in both
    // directions, so down gives 1, 3, 0 and the round takes three keys instead of four.
    const struct {
        int32_t type;
        int32_t key;
        std::vector<int32_t> rows;
    } cases[] = {
        {SEL_ADDRESS, 80, {1, 2, 3, 0}},
        {SEL_ADDRESS, 72, {3, 2, 1, 0}},
        {SEL_MARKER, 80, {1, 3, 0}},
        {SEL_MARKER, 72, {3, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 1000 + c.key);
        wm_SetLocSelType(c.type);
        Open();
        std::vector<int32_t> rows;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(wm_Win43ProcessKey(c.key), kDone);
            rows.push_back(wm_Win43GetRow());
        }
        EXPECT_EQ(rows, c.rows);
        // Hiding the menu lets the next case begin at row 0, since a menu that is still shown
        // keeps its row.
        wm_Win43ShowHide(1);
    }
}

TEST_F(UseAsMenu, EnterHandsTheRowToTheControllerAsTheUse)
{
    for (int32_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        Open();
        // From row 0, the same number of down keys as the row index lands on that row, because an
        // address skips none.
        for (int32_t i = 0; i < row; ++i) {
            wm_Win43ProcessKey(80);
        }
        Model().calls.clear();
        EXPECT_EQ(wm_Win43ProcessKey(28), kDone);
        // The panel is hidden before the controller gets the choice, and the row index is passed
        // on unchanged as the use.
        EXPECT_EQ(Model().calls, (Calls{"wm_Win43PanelShowHide 1", "SetLocCase " + std::to_string(row)}));
        EXPECT_EQ(wm_GetLocFlagType(), row);
        EXPECT_FALSE(wm_Win43IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    }
}

TEST_F(UseAsMenu, OpeningAgainMovesTheMapAgainButKeepsTheRow)
{
    Open();
    wm_Win43ProcessKey(80);
    Model().prints.clear();
    // Opens without hiding first: the map is moved again, but the panel call, the drawing and the
    // reset of the row are left out.
    ASSERT_EQ(wm_Win43ShowHide(0), kDone);
    EXPECT_EQ(Model().calls, (Calls{"ZoomToPos 1 searching"}));
    EXPECT_EQ(wm_Win43GetRow(), 1);
    EXPECT_TRUE(Model().prints.empty()) << "not drawn again";
}

TEST_F(UseAsMenu, CancelDropsTheConfirmCallbackAndTheZoomKeysReachTheMap)
{
    Open();
    // These two keys go on to the controller and leave the menu open, so the map can be zoomed
    // behind it.
    EXPECT_EQ(wm_Win43ProcessKey(74), kDone);
    EXPECT_EQ(wm_Win43ProcessKey(78), kDone);
    EXPECT_EQ(Model().calls, (Calls{"ProcessKey 74", "ProcessKey 78"}));
    EXPECT_TRUE(wm_Win43IsShown());
    wm_ConfirmSetCallback(callback);
    EXPECT_EQ(wm_Win43ProcessKey(47), kDone);
    // Cancel must clear the callback, or a later confirmation would act on a choice that was given
    // up.
    EXPECT_EQ(wm_ConfirmFire(), 28u) << "no callback left";
    EXPECT_FALSE(wm_Win43IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_EQ(Model().calls.back(), "wm_Win43PanelShowHide 1");
}
