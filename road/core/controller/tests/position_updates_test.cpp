// The position pipeline over the road build's map matcher, driven for real
// on a small network through the matcher tests' host.
#include "road/core/controller/tests/controller_test_support.h"

#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"
#include "road/userdata/CSetupInfo.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

constexpr uint32_t kHandled = 0x80000000u;

// The network is a single straight road along y = 0 from x = 0 to x = 1000, so the y of a fix is
// its distance from the road while its x lies between those ends. The matcher is not started here:
// a test that wants matches calls StartMatcher itself, otherwise its positions stay unmatched.
class PositionTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        road_ = network_.Add(Straight(0, 0, 1000, 0, 10));
        // At 30 km/h these lists give a correction of 10: the first threshold above 30 is 50, the
        // second one, so the second correction applies.
        controller_.m_appVariables.SpeedThresholds = {20, 50, 90};
        controller_.m_appVariables.Corrections = {5, 10, 20};
        Navigator().SetUseCase(APPMODE_NAVIGATION);
        // Emptied last, so that a test comparing the whole call list sees the calls it causes and
        // none left by the set-up.
        Calls().clear();
    }
    void TearDown() override
    {
        // Also reached when an ASSERT ends a test early, so a started matcher does not outlive its
        // test. Tests that released it themselves, or never started it, come through here as well.
        MAPMATCHERLIB_Release();
        ControllerTest::TearDown();
    }
    // The GPS input holds this motion record and a fix record with a time.
    static void Receive(int32_t x, int32_t y, int32_t heading, float kmh)
    {
        // The 77 lands in aux, and the 0 is only a placeholder for the speed, which
        // set_motion_speed fills in next.
        GPSMOTION motion{x, y, heading, 77, 0};
        set_motion_speed(motion, kmh);
        set_gps_motion(&motion);
        GPSSIGNAL fix{};
        fix.utcTime[0] = '1';
        fix.latitude = 55.5f;
        set_gps_signal(&fix);
    }
    // The flags are stored by travel mode less 3, so mode 3 uses entry 0; travelMode must be at
    // least 3 and the vector long enough for it.
    void MapMatcherFlag(bool on) { controller_.m_appVariables.MapMatcherFlags[Fakes().travelMode - 3] = on; }

    networkgen::Network network_;
    int32_t road_ = 0;
};

TEST_F(PositionTest, TheCorrectionIsChosenByTheFirstThresholdAboveTheSpeed)
{
    struct Row {
        std::vector<uint16_t> thresholds;
        std::vector<uint16_t> corrections;
        float speed;
        int32_t moved;
    };
    // Take speed 60 with corrections {5, 10}: the first threshold above 60 is 90 at index 2, the
    // list has no entry 2, so its last entry, 10, is used.
    const Row rows[] = {
        {{20, 50, 90}, {5, 10, 20}, 0.0f, 5},
        {{20, 50, 90}, {5, 10, 20}, 19.9f, 5},
        {{20, 50, 90}, {5, 10, 20}, 20.0f, 10},  // a threshold falls into the next interval
        {{20, 50, 90}, {5, 10, 20}, 50.0f, 20},
        // At or above the last threshold: the last correction.
        {{20, 50, 90}, {5, 10, 20}, 90.0f, 20},
        {{20, 50, 90}, {5, 10, 20}, 250.0f, 20},
        // A list shorter than the thresholds: its last entry.
        {{20, 50, 90}, {5, 10}, 60.0f, 10},
        {{20, 50, 90}, {5}, 10.0f, 5},
        // No corrections, or no thresholds with one correction.
        {{20, 50, 90}, {}, 60.0f, 0},
        {{}, {7}, 60.0f, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        controller_.m_appVariables.SpeedThresholds = row.thresholds;
        controller_.m_appVariables.Corrections = row.corrections;
        // Heading 0 moves the position towards larger y and heading 90 towards larger x; the other
        // coordinate must stay exactly as it was.
        for (int32_t heading : {0, 90}) {
            GPSMOTION position{100, 200, heading, 77, 0};
            set_motion_speed(position, row.speed);
            // The speed is compared as the stored integer word, so even a change of representation
            // in AdjustGpsWithSpeed would show.
            const int32_t speedWord = position.speed;
            controller_.AdjustGpsWithSpeed(position);
            EXPECT_EQ(position.x, heading == 90 ? 100 + row.moved : 100);
            EXPECT_EQ(position.y, heading == 0 ? 200 + row.moved : 200);
            EXPECT_EQ(position.heading, heading);
            EXPECT_EQ(position.aux, 77);
            EXPECT_EQ(position.speed, speedWord);
        }
    }
}

TEST_F(PositionTest, AMatchedPositionGoesCorrectedToTheNavigatorAsTheMapMatcherFlagSays)
{
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        StartMatcher(network_);
        MapMatcherFlag(flag);
        Fakes().matchedUpdates = 0;
        // The speed of 30 gives a correction of 10 and the heading of 90 applies it to x, so 430
        // becomes 440 while y stays 30, off the road.
        Receive(430, 30, 90, 30.0f);
        EXPECT_EQ(controller_.HandleUpdatePosition(), kHandled);
        ASSERT_EQ(Fakes().matchedUpdates, 1);
        const tagGPSMATCHEDINFO& sent = Fakes().lastMatched;
        EXPECT_EQ(Fakes().lastMatchKind, MATCHED);
        EXPECT_EQ(controller_.m_matchKind, MATCHED);
        EXPECT_EQ(sent.segmentId, road_);
        if (flag) {
            // The foot on the road of the position 10 units ahead.
            EXPECT_EQ(sent.x, 440);
            EXPECT_EQ(sent.y, 0);
        } else {
            // With the flag off the corrected position is sent without being drawn onto the road,
            // so y keeps its 30, yet the segment id and the match kind still come from the match.
            EXPECT_EQ(sent.x, 440);
            EXPECT_EQ(sent.y, 30);
            EXPECT_EQ(sent.heading, 90);
            // The matched record keeps the speed as the bits of a float in an integer field, hence
            // the bit_cast before comparing.
            EXPECT_EQ(std::bit_cast<float>(sent.speed), 30.0f);
        }
        EXPECT_EQ(controller_.GetLastPositionTime(), Fakes().now);
        MAPMATCHERLIB_Release();
    }
}

TEST_F(PositionTest, ASecondMatchThatFailsLeavesTheFirstInForce)
{
    StartMatcher(network_);
    MapMatcherFlag(true);
    // With a single entry every speed gets 5000, so the corrected position is x = 5430, far past
    // the road's end at 1000, and cannot match. The expected (430, 0) is the foot of the
    // uncorrected fix, so the first match must not be overwritten before the second has succeeded.
    controller_.m_appVariables.Corrections = {5000};
    Receive(430, 30, 90, 10.0f);
    controller_.HandleUpdatePosition();
    ASSERT_EQ(Fakes().matchedUpdates, 1);
    EXPECT_EQ(Fakes().lastMatchKind, MATCHED);
    EXPECT_EQ(Fakes().lastMatched.segmentId, road_);
    EXPECT_EQ(Fakes().lastMatched.x, 430);
    EXPECT_EQ(Fakes().lastMatched.y, 0);
}

TEST_F(PositionTest, WithoutAMatchTheRawPositionIsUsed)
{
    // The first pass has no matcher running and a fix near the road; the second has one running
    // and a fix 4000 units beyond the road's end. Both must end in the same unmatched result.
    for (bool initialised : {false, true}) {
        SCOPED_TRACE(initialised);
        if (initialised) {
            StartMatcher(network_);  // the fix lies far off every road
        }
        Receive(initialised ? 5000 : 430, 30, 90, 30.0f);
        controller_.HandleUpdatePosition();
        const tagGPSMATCHEDINFO& sent = Fakes().lastMatched;
        EXPECT_EQ(Fakes().lastMatchKind, NOT_MATCHED);
        // A correction at this speed would have added 10, giving 440 or 5010.
        EXPECT_EQ(sent.x, initialised ? 5000 : 430);  // not corrected
        EXPECT_EQ(sent.y, 30);
        EXPECT_EQ(sent.heading, 90);
        EXPECT_EQ(std::bit_cast<float>(sent.speed), 30.0f);
        EXPECT_EQ(sent.segmentId, 0);
        MAPMATCHERLIB_Release();
    }
}

TEST_F(PositionTest, TheRouteUseCaseWithoutARouteReinitialisesTheNavigation)
{
    // Marker values: if they are still there afterwards, the update ended before it stored a
    // position or a match kind.
    controller_.m_matchedInfo.x = 12;
    controller_.m_matchKind = MATCHED;
    for (int32_t links : {0, 4}) {
        SCOPED_TRACE(links);
        StartMatcher(network_, 1);
        Fakes().routeLinks = links;
        Calls().clear();
        Receive(430, 30, 90, 30.0f);
        controller_.HandleUpdatePosition();
        // Only a navigator that has route links is initialised again; with 0 links the update
        // simply stops. The two counters below are not reset between the passes, so their zeros
        // cover both.
        EXPECT_EQ(Fakes().Count("CNavigator::InitNavigation"), links > 0 ? 1 : 0);
        EXPECT_EQ(Fakes().matchedUpdates, 0);
        EXPECT_EQ(Fakes().gpsFixes, 0);
        EXPECT_EQ(controller_.m_matchedInfo.x, 12);
        EXPECT_EQ(controller_.m_matchKind, MATCHED);
        MAPMATCHERLIB_Release();
    }
}

TEST_F(PositionTest, WhatTheNavigatorIsToldByUseCaseConfirmBoxAndSimulation)
{
    struct Row {
        enumAPPMODE mode;
        bool confirm;
        bool simulating;
        int fixes;
        int matched;
    };
    // A visible confirm box holds back both the fix and the position from the navigator, while
    // planning holds back only the position. No matcher runs in this test, so the matched column
    // counts positions handed over, not successful matches.
    const Row rows[] = {
        {APPMODE_NAVIGATION, false, false, 1, 1},
        {APPMODE_PLANNING, false, false, 1, 0},
        {APPMODE_NAVIGATION, true, false, 0, 0},
        {APPMODE_SIMULATION, false, true, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode * 10 + row.confirm);
        Fakes().gpsFixes = 0;
        Fakes().matchedUpdates = 0;
        Fakes().confirmShown = row.confirm;
        Navigator().SetUseCase(row.mode);
        Navigator().GetSimulator()->m_bActive = row.simulating;
        // The 5 and the -1 are values no update here would store, which tells a position left
        // alone from one written anew.
        controller_.m_lastPositionTime = 5;
        controller_.m_matchedInfo.x = -1;
        Receive(430, 30, 90, 30.0f);
        controller_.HandleUpdatePosition();
        EXPECT_EQ(Fakes().gpsFixes, row.fixes);
        EXPECT_EQ(Fakes().matchedUpdates, row.matched);
        // The controller keeps the position unless a simulation runs.
        EXPECT_EQ(controller_.m_matchedInfo.x, row.simulating ? -1 : 430);
        EXPECT_EQ(controller_.m_lastPositionTime, row.simulating ? 5 : Fakes().now);
        if (row.fixes) {
            EXPECT_EQ(Navigator().GetGpsFixInfo()->m_signal.latitude, 55.5f);
        }
    }
    // The last row leaves the simulator active, so it is switched off before the teardown.
    Navigator().GetSimulator()->m_bActive = false;
}

TEST_F(PositionTest, AMatchedPositionStartsTheRouteWhenOnlyADestinationIsSet)
{
    struct Row {
        int32_t links;
        bool destination;
        tagVERTEX position;
        bool result;
        bool added;
    };
    // The result and the added flag differ on purpose: with a destination and no route the answer
    // is true even if the position is unusable, but nothing is stored or calculated then. The {10,
    // -1} row shows that one coordinate of -1 is enough to make it unusable.
    const Row rows[] = {
        {3, true, {10, 20}, false, false},
        {0, false, {10, 20}, false, false},
        {0, true, {-1, -1}, true, false},
        {0, true, {10, -1}, true, false},
        {0, true, {10, 20}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.links * 100 + row.destination * 10 + row.position.y);
        Calls().clear();
        Fakes().routeLinks = row.links;
        Fakes().hasDestination = row.destination;
        Fakes().position = row.position;
        EXPECT_EQ(controller_.StartRouteAtCurrentPosition(), row.result);
        if (row.added) {
            // The order counts: the end record is stored first and the route calculated after it,
            // both for role 3 at the current position.
            EXPECT_EQ(Calls(), (std::vector<std::string>{"StoreRouteEndInfo 10 20 3",
                                                         "CNavigator::CalculateRoute 10,20 role 3 kind 6 id 30 "
                                                         "road at 10,20"}));
        } else {
            EXPECT_TRUE(Calls().empty());
        }
    }
    // A matched update runs it; an unmatched one does not.
    Fakes().routeLinks = 0;
    // The position is still {10, 20} from the last row, so the match kind alone decides whether
    // the start is added.
    Fakes().hasDestination = true;
    Calls().clear();
    controller_.setMatchedPositionInfo(NOT_MATCHED);
    EXPECT_FALSE(Fakes().Called("StoreRouteEndInfo 10 20 3"));
    controller_.setMatchedPositionInfo(MATCHED);
    EXPECT_TRUE(Fakes().Called("StoreRouteEndInfo 10 20 3"));
}

TEST_F(PositionTest, GpsAliveAndFreshPositionChecks)
{
    // The limit is exclusive: an input 9 old counts as alive, one 10 old does not.
    StampGpsInput(Fakes().now - 9);
    EXPECT_TRUE(controller_.IsGpsInputAvailable());
    StampGpsInput(Fakes().now - 10);
    EXPECT_FALSE(controller_.IsGpsInputAvailable());

    // A minute back at construction, fresh after an update, 0 after a
    // simulation.
    EXPECT_FALSE(controller_.SwitchToNavigationMode());
    Receive(430, 30, 90, 30.0f);
    controller_.HandleUpdatePosition();
    EXPECT_TRUE(controller_.SwitchToNavigationMode());
    // The position stays fresh at an age of 29 and is stale at exactly 30. The update that follows
    // makes it fresh again, so the later refusal comes from endSimulation and not from age.
    Fakes().now += 29;
    EXPECT_TRUE(controller_.SwitchToNavigationMode());
    Fakes().now += 1;
    EXPECT_FALSE(controller_.SwitchToNavigationMode());
    Receive(430, 30, 90, 30.0f);
    controller_.HandleUpdatePosition();
    controller_.endSimulation();
    EXPECT_FALSE(controller_.SwitchToNavigationMode());
    EXPECT_EQ(controller_.m_matchedInfo.x, -1);
    EXPECT_EQ(controller_.m_matchedInfo.segmentId, 0);
    EXPECT_EQ(controller_.m_matchedInfo.speed, 0);
}

TEST_F(PositionTest, SafeSpeedReadsTheMatchedSpeedAsAFloat)
{
    CSetupInfo setup;
    controller_.m_pSetupInfo = &setup;
    Fakes().safeSpeed = 50;
    for (float speed : {49.5f, 50.0f, 50.5f}) {
        // The field holds float bits: 50.0f reads as the integer 1112014848, so comparing the raw
        // word with 50 would report all three speeds as crossed. The limit itself does not count
        // as crossed.
        controller_.m_matchedInfo.speed = std::bit_cast<int32_t>(speed);
        EXPECT_EQ(controller_.IsSafeSpeedCrossed(), speed > 50.0f) << speed;
    }
    // The speed is still 50.5, above the limit, so the false comes from the absent set-up alone.
    // It also drops the pointer to the local object before that goes out of scope.
    controller_.m_pSetupInfo = nullptr;
    EXPECT_FALSE(controller_.IsSafeSpeedCrossed());
}

TEST_F(PositionTest, TheCurrentRouteIsReloadedOnceA3DFixIsPresent)
{
    Fakes().routeStored = true;
    // Four positions are stored but only three are set: the first is left out, the middle ones get
    // role 1 and the last role 0.
    Fakes().storedRoute = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    Fakes().position = {9, 9};
    // The fix mode is a character, so it is '3' and not the number 3.
    Navigator().GetGpsFixInfo()->m_satellites.fixMode = '3';
    controller_.CheckFixAndComputeCurrRte();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CRouteStorage::LoadRoute CAR_CURR.INI",
                                                 "SetRoutePoint 2,2 role 1 kind 0 road at 2,2",
                                                 "SetRoutePoint 3,3 role 1 kind 0 road at 3,3",
                                                 "SetRoutePoint 4,4 role 0 kind 0 road at 4,4"}));

    // Not without a 3D fix, with a route, outside navigation, without a
    // position or a readable file.
    for (int blocker = 0; blocker < 5; ++blocker) {
        // Each pass breaks exactly one condition and restores the others, so a missing check shows
        // up under its own blocker number.
        Navigator().GetGpsFixInfo()->m_satellites.fixMode = blocker == 0 ? '2' : '3';
        Fakes().routeLinks = blocker == 1 ? 5 : 0;
        Navigator().SetUseCase(blocker == 2 ? APPMODE_PLANNING : APPMODE_NAVIGATION);
        Fakes().position = blocker == 3 ? tagVERTEX{-1, 9} : tagVERTEX{9, 9};
        Fakes().routeStored = blocker != 4;
        Calls().clear();
        controller_.CheckFixAndComputeCurrRte();
        for (const std::string& call : Calls()) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. Other recorded calls, such as the attempt to load the route, are
            // allowed.
            EXPECT_NE(call.rfind("SetRoutePoint", 0), 0u) << blocker;
        }
    }
}

TEST_F(PositionTest, SatelliteRecordsPassToTheNavigator)
{
    GPSSATELLITE satellites{};
    satellites.fixMode = '3';
    EXPECT_EQ(controller_.ShowSatInfo(&satellites), kHandled);
    EXPECT_EQ(Navigator().GetGpsFixInfo()->GetFixQuality(), '3');
    controller_.ClearSatInfo();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CNavigator::ShowSatInfo", "CNavigator::ClearSatInfo"}));
}

} // namespace
