// The map view's key classes and movement targets, the panel a position
// switches, the zoom count, route flag kinds and the no-fix message.
#include "road/gui/MapViewRules.h"

#include <gtest/gtest.h>

namespace {

// Runs each key through both steps, first key to action, then action to movement target. The
// target depends only on the action, whether the nearest-POI view is on, and the number of points.
// Up and down go to the list even with one point, while the other movement keys need at least two.
TEST(MapViewRules, KeysAndWhereMovementGoes)
{
    using A = MapKeyAction;
    using T = MapMoveTarget;
    struct Case {
        int32_t key;
        A action;
        T noPois;     // nearest-POI view off
        T onePoi;     // on, one point in the list
        T twoPois;    // on, two points
    };
    const Case cases[] = {
        {72, A::MoveVertical, T::Panning, T::PoiSelection, T::PoiSelection},
        {80, A::MoveVertical, T::Panning, T::PoiSelection, T::PoiSelection},
        {22, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {23, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {49, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {50, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {75, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {77, A::MoveOther, T::Panning, T::Nothing, T::PoiSelection},
        {74, A::ZoomOut, T::Nothing, T::Nothing, T::Nothing},
        {78, A::ZoomIn, T::Nothing, T::Nothing, T::Nothing},
        {83, A::Clear, T::Nothing, T::Nothing, T::Nothing},
        {409, A::HideTooltip, T::Nothing, T::Nothing, T::Nothing},
        {150, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {151, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {177, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {178, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {200, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {203, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {205, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {208, A::ReleaseMove, T::Nothing, T::Nothing, T::Nothing},
        {202, A::ReleaseZoom, T::Nothing, T::Nothing, T::Nothing},
        {206, A::ReleaseZoom, T::Nothing, T::Nothing, T::Nothing},
        // Neither a press nor a release the map screen knows.
        {422, A::Other, T::Nothing, T::Nothing, T::Nothing},
        {201, A::Other, T::Nothing, T::Nothing, T::Nothing},
        {76, A::Other, T::Nothing, T::Nothing, T::Nothing},
        {0, A::Other, T::Nothing, T::Nothing, T::Nothing},
        {-1, A::Other, T::Nothing, T::Nothing, T::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const A action = mapview_KeyAction(c.key);
        EXPECT_EQ(action, c.action);
        // Five points are passed with the view off to show that the count plays no part then:
        // movement still pans.
        EXPECT_EQ(mapview_MoveTarget(action, false, 5), c.noPois);
        EXPECT_EQ(mapview_MoveTarget(action, true, 1), c.onePoi);
        EXPECT_EQ(mapview_MoveTarget(action, true, 2), c.twoPois);
    }
    // An empty list behaves as one entry.
    EXPECT_EQ(mapview_MoveTarget(MapKeyAction::MoveOther, true, 0), MapMoveTarget::Nothing);
    // Vertical movement still belongs to the list when it is empty, so the map does not pan under
    // an open nearest-POI view.
    EXPECT_EQ(mapview_MoveTarget(MapKeyAction::MoveVertical, true, 0), MapMoveTarget::PoiSelection);
}

TEST(MapViewRules, RedrawsAndCompletions)
{
    // Key 422 redraws whatever the second argument is, while key 76 redraws only when that
    // argument is 0.
    EXPECT_TRUE(mapview_OtherKeyRedraws(422, 1));
    EXPECT_TRUE(mapview_OtherKeyRedraws(422, 0));
    EXPECT_TRUE(mapview_OtherKeyRedraws(76, 0));
    EXPECT_FALSE(mapview_OtherKeyRedraws(76, 1));
    // Completion needs both arguments to be exactly 0. A failed queue read, -1, therefore counts
    // like a waiting key.
    EXPECT_TRUE(mapview_ReleaseCompletes(0, 0));
    EXPECT_FALSE(mapview_ReleaseCompletes(1, 0));   // the map is complete
    EXPECT_FALSE(mapview_ReleaseCompletes(0, 1));   // another key waits
    EXPECT_FALSE(mapview_ReleaseCompletes(0, -1));  // the queue could not be read
}

// The nearest-POI view is decided first and yields no panel even when hidden. Otherwise links
// together with mode 3 or 4 select the schematic panel, and anything else selects the
// no-destination panel.
TEST(MapViewRules, PanelAPositionSwitches)
{
    using P = MapPanel;
    struct Case {
        const char* what;
        bool nearPoi, hidden;
        int32_t useCase;
        bool links;
        int32_t mode;
        P panel;
        // Whether the panel is switched on or off. With P::None there is nothing to switch, and
        // the value is false.
        bool on;
    };
    // Use case 2 matters only while the panels are shown: it suppresses switching one on, yet with
    // hidden set the schematic panel is still switched off.
    const Case cases[] = {
        {"car route, shown", false, false, 0, true, 3, P::Schematic, true},
        {"walking route, shown", false, false, 1, true, 4, P::Schematic, true},
        {"car without links", false, false, 0, false, 3, P::NoDestination, true},
        {"hiking route", false, false, 0, true, 5, P::NoDestination, true},
        {"cycling route", false, false, 0, true, 7, P::NoDestination, true},
        {"hidden car route", false, true, 0, true, 3, P::Schematic, false},
        {"hidden without links", false, true, 0, false, 3, P::NoDestination, false},
        {"planning shows nothing", false, false, 2, true, 3, P::None, false},
        {"planning still hides", false, true, 2, true, 3, P::Schematic, false},
        {"nearest POIs shown", true, false, 0, true, 3, P::None, false},
        {"nearest POIs, hidden", true, true, 0, true, 3, P::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapPanelSwitch s = mapview_PositionPanel(c.nearPoi, c.hidden, c.useCase, c.links, c.mode);
        EXPECT_EQ(s.panel, c.panel);
        EXPECT_EQ(s.on, c.on);
    }
}

TEST(MapViewRules, ZoomCountRouteFlagsAndNoFix)
{
    // "MinSignalsToZoom" 0: every position zooms; 3: the fourth does.
    EXPECT_TRUE(mapview_ZoomsThisPosition(0, 0));
    // With a setting of 3 the counts 0, 1 and 2 do not zoom; the first count that reaches the
    // setting does.
    for (uint16_t count = 0; count < 3; ++count) {
        EXPECT_FALSE(mapview_ZoomsThisPosition(count, 3)) << count;
    }
    EXPECT_TRUE(mapview_ZoomsThisPosition(3, 3));
    // The largest 16-bit count must still compare as reaching the setting. Adding 1 to it in 16
    // bits would wrap to 0 and stop the zoom.
    EXPECT_TRUE(mapview_ZoomsThisPosition(65535, 65535));

    // Kinds 0 to 3 swap in pairs, 0 with 2 and 1 with 3. Values outside that range give 0 and are
    // not wrapped: 4 gives 0, not the 2 that kind 0 gives.
    const int32_t kinds[][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 0}, {-1, 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(mapview_RouteFlagKind(k[0]), k[1]) << k[0];
    }

    struct Case {
        char quality;
        bool hide;
        int16_t text;
        int32_t offset;
    };
    // Characters above '1' hide the message. '0' and '1' each have their own text, and characters
    // below '0' give text -1 while keeping offset 25, so they are not treated as a fix.
    const Case cases[] = {
        {'0', false, kTextNoInput, 25}, {'1', false, kTextNoFix, 25}, {'2', true, -1, 0},
        {'6', true, -1, 0},             {' ', false, -1, 25},         {'\0', false, -1, 25},
        // A byte above 127 is above '1' on every target.
        {static_cast<char>(0xC8), true, -1, 0},
    };
    for (const Case& c : cases) {
        // Converted through unsigned char so that the trace prints 200 for 0xC8 even where char is
        // signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.quality)));
        const NoFixMessage m = mapview_NoFixMessage(c.quality);
        EXPECT_EQ(m.hide, c.hide);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.offset, c.offset);
    }
}

}  // namespace

namespace {

// The callback receives only a group, so its answer and its record are kept at file level. They
// carry over between cases and must be set again before each one.
bool g_infoWindowOn = true;
int32_t g_infoAsks = 0;
int32_t g_infoGroup = -1;

bool RecordedInfoWindow(int32_t group)
{
    ++g_infoAsks;
    g_infoGroup = group;
    return g_infoWindowOn;
}

// Presses the key twice, with the hidden flag carried from the first call to the second. The first
// press always hides; the second shows the panel again unless it is the schematic panel and the
// information window is off.
TEST(MapViewRules, PageKeyHidesAndShowsThePanels)
{
    using P = MapPanel;
    struct Case {
        const char* what;
        bool links;
        int32_t mode;
        bool infoOn;
        P panel;
        bool secondActs;   // the second press shows the panel again
        // The total over both presses. The no-destination panel never asks, so its rows pass with
        // the information window off.
        int32_t asks;      // information-window flag reads
    };
    const Case cases[] = {
        {"car route", true, 3, true, P::Schematic, true, 1},
        {"walking route", true, 4, true, P::Schematic, true, 1},
        {"car route, information window off", true, 3, false, P::Schematic, false, 1},
        {"car without links", false, 3, false, P::NoDestination, true, 0},
        {"hiking route", true, 5, false, P::NoDestination, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_infoWindowOn = c.infoOn;
        g_infoAsks = 0;
        g_infoGroup = -1;
        bool hidden = false;
        const MapPanelToggle first = mapview_TogglePanels(&hidden, c.links, c.mode, RecordedInfoWindow);
        EXPECT_TRUE(hidden);
        // A press that hides reports acted as false although it changes the flag and names a panel
        // to switch off.
        EXPECT_FALSE(first.acted);
        EXPECT_EQ(first.change.panel, c.panel);
        EXPECT_FALSE(first.change.on);

        const MapPanelToggle second = mapview_TogglePanels(&hidden, c.links, c.mode, RecordedInfoWindow);
        EXPECT_EQ(second.acted, c.secondActs);
        // When the information window is off the flag stays true, so the panels remain hidden and
        // the change names no panel.
        EXPECT_EQ(hidden, !c.secondActs);
        EXPECT_EQ(second.change.panel, c.secondActs ? c.panel : P::None);
        EXPECT_EQ(second.change.on, c.secondActs);
        EXPECT_EQ(g_infoAsks, c.asks);
        // The group is checked only after a read; without one it still holds the -1 set above.
        if (c.asks != 0) {
            EXPECT_EQ(g_infoGroup, 0);
        }
    }
}

}  // namespace
