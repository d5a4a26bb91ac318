// The setup menu's page windows on the real toolkit: a page takes the
// description and place it is given, every initialisation puts the seventh
// page back on its own blank description at (128,148), and shown pages
// draw where they were placed.
#include "road/gui/CWin.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/tests/gui_toolkit.h"

namespace {

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGrey = 0xBDD7;

struct RedPage {
    WnInit window = panel_Window(0, 0, 60, 40, kRed);
    uint32_t pixels[60 * 40 / 2] = {};
    WinInitInfo info{};
    WD frame{};
    RedPage()
    {
        info.pixelArea = pixels;
        info.windowInit = &window;
    }
};

class SetupPages : public PanelTest {};

TEST_F(SetupPages, EveryInitialisationPutsTheSeventhPageOnItsOwn)
{
    RedPage red;
    CWin* first = wm_SetupSubPage(0);
    CWin* seventh = wm_SetupSubPage(6);
    wm_SetupSubInit(first, &red.frame, &red.info, 128, 159, &scrfull);
    EXPECT_EQ(first->GetX(), 128);
    EXPECT_EQ(first->GetY(), 159);
    EXPECT_EQ(seventh->GetX(), 128);
    EXPECT_EQ(seventh->GetY(), 148);
    ASSERT_EQ(wm_SetupSubCreate(first), KTX_SUCCESS);

    // Given to the seventh page itself, a description does not stay.
    RedPage other;
    wm_SetupSubInit(seventh, &other.frame, &other.info, 10, 10, &scrfull);
    EXPECT_EQ(seventh->GetX(), 128);
    EXPECT_EQ(seventh->GetY(), 148);
    ASSERT_EQ(wm_SetupSubCreate(seventh), KTX_SUCCESS);
    ASSERT_EQ(wm_SetupSubShow(seventh), KTX_SUCCESS);
    EXPECT_TRUE(seventh->IsShown());
    EXPECT_EQ(Fb(130, 150), kGrey);
    EXPECT_EQ(Fb(232, 171), kGrey);
    EXPECT_EQ(Fb(10 + 5, 10 + 5), kBlack);
    ASSERT_EQ(wm_SetupSubHide(seventh), KTX_SUCCESS);
    EXPECT_FALSE(seventh->IsShown());

    // Shown again after a hide, the first page draws at its place.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(wm_SetupSubShow(first), KTX_SUCCESS);
        EXPECT_EQ(Fb(128 + 30, 159 + 20), kRed) << round;
        ASSERT_EQ(wm_SetupSubHide(first), KTX_SUCCESS);
        EXPECT_FALSE(first->IsShown());
    }
    *first = CWin{};
    *seventh = CWin{};
}

} // namespace
