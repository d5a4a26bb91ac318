// Demonstration of menu lists and choice lists: a window of lists in their
// states (a scrolling menu, a grid, a one-cell list, a row, two-line items,
// choices side by side, one above the other and alone) shown on the screen,
// then driven by keys through the frame's dispatch. The frame buffer is
// written to toolkit-demo/lists.png and lists_moved.png and compared with
// the references.
#include "ui/wn_api.h"
#include "lists.h"

namespace {

constexpr uint16_t kPanel = 0xDEFB;
constexpr uint16_t kTeal = 0x0410;

// Language strings.
enum : int32_t {
    kTitle = 1,
    kRoutes, kMarkers, kTracks, kSettings, kGps, kCompass, kAltitude, kBarometer, kTrip, kSun,
    kSpeed, kDepth, kOn, kOff, kAuto, kNorthUp, kCourseUp, kOneKm, kTwoKm, kFiveKm, kTenKm,
};

class ListsDemonstration : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable table = {strings.data(), kTenKm};
        ASSERT_EQ(WN_AddLangTable(&table), KTX_SUCCESS);
    }
    KtxStatus Menu(int32_t index, int32_t code, void* output = nullptr)
    {
        return w.Send(WK_MENU_LIST, index, code, nullptr, output, &screen);
    }
    KtxStatus Choice(int32_t index, int32_t code)
    {
        return w.Send(WK_CHOICE_LIST, index, code, nullptr, nullptr, &screen);
    }

    const std::vector<uint8_t> strings = CountedStrings(
        {"MENU AND CHOICE LISTS", "ROUTES", "MARKERS", "TRACKS", "SETTINGS", "GPS", "COMPASS", "ALTITUDE",
         "BAROMETER", "TRIP DATA", "SUN AND MOON", "Speed//km/h", "Depth//m", "ON", "OFF", "AUTO", "NORTH UP",
         "COURSE UP", "1 km", "2 km", "5 km", "10 km"});
    ListWindow w{[] {
        WnInit wn = Window(0, 0, 240, 320, 3);
        wn.titleMode = 1;
        wn.titleCode = kTitle;
        wn.titleFont = kTitleFont;
        return wn;
    }()};
};

TEST_F(ListsDemonstration, ListsInTheirStates)
{
    w.rectangles.inits.push_back(Rectangle(Head(4, 4, 232, 292, 0x02000410, 0, kPanel)));
    // 0: ten places in a page of six rows, with grid lines.
    MenuListInit places = MenuList(Head(10, 178, 0, 0, 0x02400008, kWhite, kBlack), kSmallFont, 1, 6,
                                   {kRoutes, kMarkers, kTracks, kSettings, kGps, kCompass, kAltitude, kBarometer,
                                    kTrip, kSun},
                                   96);
    // 1: ranges in a grid of two columns, centred, with an outline selector.
    MenuListInit ranges = MenuList(Head(118, 226, 0, 0, 0x22700008, kWhite, kBlack), kSmallFont, 2, 2,
                                   {kOneKm, kTwoKm, kFiveKm, kTenKm}, 52);
    ranges.colors.highlightText = kRed;
    // 2: a one-cell list turning through three choices, right-aligned.
    MenuListInit mode = MenuList(Head(118, 196, 0, 0, 0x02100008, kWhite, kBlack), kSmallFont, 1, 1,
                                 {kNorthUp, kCourseUp, kAuto}, 106);
    // 3: a row of three cells over six items, no gap between them.
    MenuListInit row = MenuList(Head(10, 146, 0, 0, 0x02800008, kWhite, kBlack), kSmallFont, 3, 1,
                                {kGps, kCompass, kAltitude, kBarometer, kTrip, kSun}, 72);
    // 4: two-line items, not selected.
    MenuListInit gauges = MenuList(Head(10, 70, 0, 0, 0x02400008, kWhite, kBlack), kSmallFont, 2, 1,
                                   {kSpeed, kDepth}, 56);
    gauges.layout.twoLine = 1;
    w.menuLists.inits = {places, ranges, mode, row, gauges};
    w.choiceLists.inits = {
        ChoiceList(Head(136, 80, 84, 14, 0x02010004, kPanel, kBlack), kSmallFont, {kOn, kOff, kAuto}, 24, 11, 2),
        ChoiceList(Head(136, 20, 70, 46, 0x02020008, kWhite, kBlack), kSmallFont, {kNorthUp, kCourseUp, kAuto}, 60,
                   11, 2),
        ChoiceList(Head(10, 20, 60, 15, 0x02030008, kWhite, kTeal), kSmallFont, {kOneKm, kTwoKm, kFiveKm}),
    };
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    int32_t off = 0;
    ASSERT_EQ(w.Send(WK_MENU_LIST, 4, WEV_Select, &off), KTX_SUCCESS);
    ASSERT_EQ(WN_WinShow(&w.frame, &screen), KTX_SUCCESS);
    FrameBufferScreenshot(Path("/dev/fb"), "lists");

    // The page of the first list moves down by two, the grid goes up into
    // its other row, the one-cell list and the row turn, the choices wrap.
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(Menu(0, WEV_KbdDown), KTX_SUCCESS);
    }
    ASSERT_EQ(Menu(1, WEV_KbdUp), KTX_SUCCESS);
    ASSERT_EQ(Menu(1, WEV_KbdRight), KTX_SUCCESS);
    ASSERT_EQ(Menu(2, WEV_KbdUp), KTX_SUCCESS);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Menu(3, WEV_KbdRight), KTX_SUCCESS);
    }
    ASSERT_EQ(Choice(0, WEV_KbdLeft), KTX_SUCCESS);
    ASSERT_EQ(Choice(1, WEV_KbdDown), KTX_SUCCESS);
    ASSERT_EQ(Choice(2, WEV_KbdRight), KTX_SUCCESS);
    ASSERT_EQ(Choice(2, WEV_KbdRight), KTX_SUCCESS);
    EXPECT_EQ(w.menu(0).current, 7);
    EXPECT_EQ(w.menu(0).firstVisible, 2);
    EXPECT_EQ(w.menu(1).current, 3);
    EXPECT_EQ(w.menu(2).current, 2);
    EXPECT_EQ(w.menu(3).firstVisible, 2);
    EXPECT_EQ(w.choice(0).current, 2);
    EXPECT_EQ(w.choice(2).current, 2);
    FrameBufferScreenshot(Path("/dev/fb"), "lists_moved");
}

} // namespace
