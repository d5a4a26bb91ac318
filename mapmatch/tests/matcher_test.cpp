// The library's interface and free matching, where both builds agree.
#include "mapmatch/map_matcher.h"
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/mm_thresholds.h"
#include "mapmatch/tests/matcher_fixture.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using networkgen::Network;

// Each group of segments lies far beyond the 120 search radius of the others, so a fix near one
// lists only that one. The eastward line runs 1000 units in ten pieces of 100, which gives the
// expected feet, piece ends and remaining lengths as round numbers. Start() sets up the fixture's
// own matcher_; tests that go through the MAPMATCHERLIB_ functions call StartMatcher instead,
// which resets the host and sets up the library's separate matcher on the same network.
class MapMatchFree : public MatcherFixture {
protected:
    void SetUp() override
    {
        east_ = network_.Add(Straight(0, 0, 1000, 0, 10));
        north_ = network_.Add(Straight(2000, -500, 2000, 500, 10));
        // The twins have identical vertices, so any fix has the same distance and angle to both
        // and their weights always tie.
        twinA_ = network_.Add(Straight(0, 3000, 1000, 3000, 10));
        twinB_ = network_.Add(Straight(0, 3000, 1000, 3000, 10));
        Start();
    }
    int32_t east_ = 0, north_ = 0, twinA_ = 0, twinB_ = 0;
};

TEST_F(MapMatchFree, InterfaceWithoutMatcherAnswersNothing)
{
    // The fixture sets up only matcher_, so this makes sure the library holds no matcher either.
    // The Release at the end runs with nothing left to release and still answers MM_DONE.
    MAPMATCHERLIB_Release();
    const int32_t ids[1] = {1};
    uint32_t* table[1] = {nullptr};
    const uint8_t bytes[1] = {0};
    // The 7 is a marker: finding it unchanged below shows that a refused GetUseCase does not write
    // to its argument.
    int16_t useCase = 7;
    EXPECT_EQ(MAPMATCHERLIB_SetWeightFactors(5, 9, 0), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetRouteInformation(1, ids, nullptr, table, bytes, bytes), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetRouteInformation2(1, ids, nullptr, table, bytes, bytes, 0, nullptr), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetUseCase(0), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_GetUseCase(&useCase), MM_NOT_DONE);
    EXPECT_EQ(useCase, 7);
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(500, 0, 90), &info_), MM_NOT_DONE);
    EXPECT_TRUE(IsUntouched(info_));
    EXPECT_EQ(MAPMATCHERLIB_SetShapeFunctionPtr(TestShape), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetConnectivityFunctionPtr(TestConnectivity), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(TestSegmentsInRect), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetOneWayQueryFunctionPtr(TestOneWay), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_Release(), MM_DONE);
}

TEST_F(MapMatchFree, InterfaceMatchesAndASecondInitializeStartsWithoutCallbacks)
{
    StartMatcher(network_);
    EXPECT_EQ(SEARCH_BUFFER_RADIUS, kLogBuffer);
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(430, 30, 90), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
    // At speed 10 the buffer stays at its configured 120, and that is the radius the callback is
    // asked for.
    EXPECT_EQ(Host().lastRadius, 120u);
    EXPECT_EQ(Host().lastCapacity, 100);

    // Initializing again drops the callbacks along with the old matcher's state. The weights are
    // set again so that the missing callbacks are the only thing left to stop the match.
    EXPECT_EQ(MAPMATCHERLIB_Initialize(kLogExtent, 1.0, false, 120, 120, 120), MM_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetWeightFactors(5, 9, 0), MM_DONE);
    // Comparing the sum before and after the match shows that the host is not called at all, not
    // merely that its answer goes unused.
    const int calls = Host().segmentsCalls + Host().shapeCalls;
    info_ = Untouched();
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(430, 30, 90), &info_), MM_NOT_DONE);
    EXPECT_EQ(Host().segmentsCalls + Host().shapeCalls, calls);
    EXPECT_TRUE(IsUntouched(info_));
}

TEST_F(MapMatchFree, InterfaceUseCases)
{
    StartMatcher(network_);
    // Starts at a value that is no use case, so reading 0 proves both that GetUseCase wrote it and
    // that the refused -1 left the earlier setting in place.
    int16_t useCase = -5;
    EXPECT_EQ(MAPMATCHERLIB_SetUseCase(-1), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_GetUseCase(&useCase), MM_DONE);
    EXPECT_EQ(useCase, 0);
    EXPECT_EQ(MAPMATCHERLIB_GetUseCase(nullptr), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(430, 30, 90), nullptr), MM_NOT_DONE);

    // A use case beyond 1 matches nothing and answers 1 for each valid fix.
    EXPECT_EQ(MAPMATCHERLIB_SetUseCase(2), MM_DONE);
    EXPECT_EQ(MAPMATCHERLIB_GetUseCase(&useCase), MM_DONE);
    EXPECT_EQ(useCase, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(430 + 10 * i, 3, 90), &info_), MM_DONE);
    }
    // The last accepted heading is 90, so 180 is refused by the plausibility test. That test
    // therefore runs even in a use case that matches nothing.
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(460, 3, 180), &info_), MM_NOT_DONE);  // a heading jump
    EXPECT_TRUE(IsUntouched(info_));
    // The counters have run since StartMatcher, so the zero also covers the call with a null
    // record above: it returned before asking the host for anything.
    EXPECT_EQ(Host().segmentsCalls + Host().shapeCalls, 0);

    // Along the route without a route: 3, nothing written.
    EXPECT_EQ(MAPMATCHERLIB_SetUseCase(1), MM_DONE);
    // Heading 90 agrees with the last accepted fix, because the refused 180 did not replace it.
    // The fix gets past the plausibility test and the missing route decides the answer.
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(470, 3, 90), &info_), MM_NO_ROUTE);
    EXPECT_TRUE(IsUntouched(info_));
}

TEST_F(MapMatchFree, NullCallbacksAreRefusedAndTheOldOnesStay)
{
    StartMatcher(network_);
    EXPECT_EQ(MAPMATCHERLIB_SetShapeFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetConnectivityFunctionPtr(nullptr), MM_NOT_DONE);
    EXPECT_EQ(MAPMATCHERLIB_SetConnectivityFunctionPtr(TestConnectivity), MM_DONE);
    // Unlike the other three, the one-way query may be null: null is accepted, and the match below
    // works without it.
    EXPECT_EQ(MAPMATCHERLIB_SetOneWayQueryFunctionPtr(nullptr), MM_DONE);
    EXPECT_EQ(MAPMATCHERLIB_MatchGPSPosition(Signal(430, 30, 90), &info_), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
}

TEST_F(MapMatchFree, AFoundSegmentCarriesItsIdFootAndRemainingLength)
{
    // The fix at (430, 30) has its foot at (430, 0), on the piece from 400 to 500. The remaining
    // length is measured from the foot to the segment's last vertex: 1000 - 430 = 570.
    ASSERT_EQ(Match(Signal(430, 30, 90, 12)), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
    EXPECT_EQ(info_.x, 430);
    EXPECT_EQ(info_.y, 0);
    EXPECT_EQ(info_.start.x, 400);
    EXPECT_EQ(info_.end.x, 500);
    // The speed goes through Signal on both sides because each build stores it in its own form;
    // comparing with a plain 12 would tie the test to one build.
    EXPECT_EQ(info_.speed, Signal(0, 0, 0, 12).speed);
    EXPECT_EQ(info_.heading, 90);
    EXPECT_EQ(info_.bearing, 90);
    EXPECT_EQ(info_.reversed, 0);
    EXPECT_FLOAT_EQ(info_.remaining, 570.0f);
    EXPECT_EQ(matcher_.GetCurrentSegment(), east_);
    EXPECT_FALSE(matcher_.GetDirection());
    EXPECT_EQ(matcher_.GetCurrentShape().front().x, 0);
    EXPECT_EQ(matcher_.GetLastFix().x, 430);
}

TEST_F(MapMatchFree, TravelAgainstTheDigitisationIsMatchedReversed)
{
    // Heading 270 runs against the digitised order, so the matcher turns the shape round: the
    // piece starts at 500 and ends at 400, and the current shape begins at x = 1000.
    ASSERT_EQ(Match(Signal(430, -20, 270)), MM_DONE);
    EXPECT_EQ(info_.segmentId, east_);
    EXPECT_EQ(info_.reversed, 1);
    EXPECT_EQ(info_.start.x, 500);
    EXPECT_EQ(info_.end.x, 400);
    // The bearing is not a copy of the fix's heading, which is 270 here.
    EXPECT_EQ(info_.bearing, 269);
    EXPECT_FLOAT_EQ(info_.remaining, 430.0f);  // to the segment's first vertex
    EXPECT_TRUE(matcher_.GetDirection());
    EXPECT_EQ(matcher_.GetCurrentShape().front().x, 1000);
}

TEST_F(MapMatchFree, HeadingsAlongAgainstAndAcross)
{
    // The eastward line bears 90, or 270 when reversed. Headings 45 and 135 are 45 degrees off and
    // still match, while 180 and 1 are about 90 degrees from both directions. The last case uses 1
    // rather than 0 because heading 0 counts as stationary and would be refused for another
    // reason.
    struct Case {
        int32_t heading;
        int32_t result;
        int16_t reversed;
    } cases[] = {
        {90, MM_DONE, 0}, {135, MM_DONE, 0}, {45, MM_DONE, 0}, {270, MM_DONE, 1}, {260, MM_DONE, 1},
        {180, MM_NOT_DONE, 0}, {1, MM_NOT_DONE, 0},  // across: never a candidate
    };
    for (const Case& c : cases) {
        matcher_.SetUseCase(0);
        // Without this the previous case's fix would remain as the last one, and a step such as 45
        // to 270 could be refused as a heading jump before any candidate is looked at.
        matcher_.Clear();
        info_ = Untouched();
        EXPECT_EQ(Match(Signal(300, 10, c.heading)), c.result) << c.heading;
        if (c.result == MM_DONE) {
            EXPECT_EQ(info_.reversed, c.reversed) << c.heading;
        } else {
            EXPECT_EQ(matcher_.GetCurrentSegment(), -1);
        }
    }
    // A segment across the heading is no candidate, however near.
    matcher_.Clear();
    // The fix lies exactly on the northward line, at distance 0, so only the angle can rule it
    // out.
    EXPECT_EQ(Match(Signal(2000, 100, 90)), MM_NOT_DONE);
}

TEST_F(MapMatchFree, EqualWeightsGoToTheCandidateListedLater)
{
    ASSERT_EQ(Match(Signal(500, 3010, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, twinB_);
    matcher_.Clear();
    // Listing the twins the other way round changes the winner, so the order of the list decides
    // the tie and not the id. A candidate must therefore replace an earlier one of equal weight.
    Host().ids = std::vector<int32_t>{twinB_, twinA_};
    ASSERT_EQ(Match(Signal(500, 3010, 90)), MM_DONE);
    EXPECT_EQ(info_.segmentId, twinA_);
}

TEST_F(MapMatchFree, SpeedWidensTheBufferAndTheDistanceMustStayBelowIt)
{
    // The fixed list offers the segment whatever radius is asked for, so the results depend on the
    // matcher's own distance test and not on the network's search.
    Host().ids = std::vector<int32_t>{east_};
    // The fix is 200 units away. The results fit a buffer of four times the speed, but at least
    // 120: speed 10 leaves 120, 50 gives 200, which is not above the distance, and 51 gives 204,
    // which is.
    struct Case {
        int32_t speed;
        int32_t result;
    } cases[] = {{10, MM_NOT_DONE}, {60, MM_DONE}, {50, MM_NOT_DONE}, {51, MM_DONE}};
    for (const Case& c : cases) {
        matcher_.Clear();
        EXPECT_EQ(Match(Signal(500, 200, 90, c.speed)), c.result) << c.speed;
    }
    matcher_.Clear();
    matcher_.SetCurrentBufferDistance(Signal(0, 0, 90, 60), -1);
    EXPECT_EQ(MAX_PERP_LENGTH, 240);
    // At the largest speed the buffer stops at the largest 32-bit value instead of wrapping to a
    // small or negative one.
    matcher_.SetCurrentBufferDistance(Signal(0, 0, 90, 2147483647), -1);
    EXPECT_EQ(MAX_PERP_LENGTH, 2147483647);
    matcher_.Clear();
    EXPECT_EQ(MAX_PERP_LENGTH, 120);
}

TEST_F(MapMatchFree, FixCoordinatesReachTheCallbackAsUnsignedWords)
{
    EXPECT_EQ(Match(Signal(-1000000, -5800000, 90)), MM_NOT_DONE);
    // The callback takes uint32_t, so -1000000 arrives as 4293967296; TestSegmentsInRect casts it
    // back before searching.
    EXPECT_EQ(Host().lastX, static_cast<uint32_t>(-1000000));
    EXPECT_EQ(Host().lastY, static_cast<uint32_t>(-5800000));
    EXPECT_EQ(Host().lastRadius, 120u);
}

TEST_F(MapMatchFree, ARejectedFixLeavesTheMatch)
{
    ASSERT_EQ(Match(Signal(430, 5, 90)), MM_DONE);
    info_ = Untouched();
    EXPECT_EQ(Match(Signal(440, 5, 180)), MM_NOT_DONE);  // heading jump: held as a suspect
    EXPECT_TRUE(IsUntouched(info_));
    EXPECT_EQ(matcher_.GetLastFix().x, 430);
    EXPECT_EQ(matcher_.GetCurrentSegment(), east_);
    EXPECT_TRUE(matcher_.GetValidator().HasSuspect());
    EXPECT_EQ(Match(Signal(450, 5, 0)), MM_NOT_DONE);  // stationary
    EXPECT_EQ(Match(Signal(450, 5, 90, 0)), MM_NOT_DONE);
    // Match refills the record before each fix, so this check covers only the fix just above.
    EXPECT_TRUE(IsUntouched(info_));
}

TEST_F(MapMatchFree, UseCaseZeroKeepsTheSegmentAndForgetsTheLastFix)
{
    ASSERT_EQ(Match(Signal(430, 5, 90)), MM_DONE);
    EXPECT_EQ(matcher_.SetUseCase(0), MM_DONE);
    EXPECT_EQ(matcher_.GetCurrentSegment(), east_);
    EXPECT_EQ(matcher_.GetLastFix().heading, 0);
    info_ = Untouched();
    // A heading jump is taken without tests now: the confirmation writes.
    EXPECT_EQ(Match(Signal(440, 5, 180)), MM_NOT_DONE);
    EXPECT_FALSE(IsUntouched(info_));
    EXPECT_EQ(matcher_.GetLastFix().heading, 180);
    // Use case 1 changes nothing else.
    ASSERT_EQ(Match(Signal(450, 5, 170)), MM_NOT_DONE);
    EXPECT_EQ(matcher_.SetUseCase(1), MM_DONE);
    EXPECT_EQ(matcher_.GetLastFix().heading, 170);
}

TEST_F(MapMatchFree, NeighbourSearchDropsTheSegmentAfterFourFailures)
{
    ASSERT_EQ(Match(Signal(430, 5, 90)), MM_DONE);
    // Across every candidate: listed but never taken.
    for (int failure = 1; failure <= 3; ++failure) {
        // Called directly, the search skips the plausibility test of MatchGPSPosition, which would
        // hold this jump from 90 to 180 as a suspect before any candidate was counted as missed.
        EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(440, 5, 180), &info_), MM_NOT_DONE);
        EXPECT_EQ(matcher_.GetMissCounter(), failure);
        EXPECT_EQ(matcher_.GetCurrentSegment(), east_);
    }
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(440, 5, 180), &info_), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetCurrentSegment(), -1);
    // Nothing near: nothing changes.
    ASSERT_EQ(Match(Signal(430, 5, 90)), MM_DONE);
    // No segment is listed here, which differs from listed segments that all fail: the current one
    // is kept.
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(5000, 5000, 90), &info_), MM_NOT_DONE);
    EXPECT_EQ(matcher_.GetCurrentSegment(), east_);
    // A winner resets the counter.
    EXPECT_EQ(matcher_.SelectCandidateEdge(Signal(440, 5, 90), &info_), MM_DONE);
    EXPECT_EQ(matcher_.GetMissCounter(), 0);
    EXPECT_EQ(info_.segmentId, east_);
}

TEST_F(MapMatchFree, CandidatesAreOrientedToStartAtTheSharedVertex)
{
    const std::vector<tagVERTEX> current{{0, 0}, {10, 0}};
    // A candidate is turned when its last vertex is one of the current segment's two ends, so
    // (5,5)-(10,0) becomes (10,0)-(5,5). One that shares no end keeps its order, and an empty one
    // only has its flag cleared.
    struct Case {
        std::vector<tagVERTEX> candidate;
        bool reversed;
        tagVERTEX first;
    } cases[] = {
        {{{0, 0}, {5, 5}}, false, {0, 0}},
        {{{5, 5}, {0, 0}}, true, {0, 0}},
        {{{5, 5}, {10, 0}}, true, {10, 0}},
        {{{10, 0}, {5, 5}}, false, {10, 0}},
        {{{5, 5}, {6, 6}}, false, {5, 5}},
        {{}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<tagVERTEX> candidate = c.candidate;
        // Starts as the opposite of the expected flag, so a call that forgets to write it fails in
        // every case.
        bool reversed = !c.reversed;
        matcher_.GetPointsDirectionInOrder(current, candidate, reversed);
        EXPECT_EQ(reversed, c.reversed) << c.candidate.size();
        if (!candidate.empty()) {
            EXPECT_EQ(candidate.front().x, c.first.x);
            EXPECT_EQ(candidate.front().y, c.first.y);
        }
    }
}

TEST_F(MapMatchFree, FailingCallbacksMatchNothing)
{
    Host().failSegments = true;
    EXPECT_EQ(Match(Signal(430, 5, 90)), MM_NOT_DONE);
    Host().failSegments = false;
    Host().unknownShapes = {east_};
    EXPECT_EQ(Match(Signal(430, 5, 90)), MM_NOT_DONE);
    Host().unknownShapes.clear();
    Host().shapeCounts[east_] = 0;  // success with no vertices
    EXPECT_EQ(Match(Signal(430, 5, 90)), MM_NOT_DONE);
    Host().shapeCounts[east_] = -3;
    EXPECT_EQ(Match(Signal(430, 5, 90)), MM_NOT_DONE);
    Host().shapeCounts.clear();
    // The same fix matches once the switches are off, so the failures above left nothing behind
    // that blocks a later match.
    EXPECT_EQ(Match(Signal(430, 5, 90)), MM_DONE);

    // This matcher has its extent and weights but no callbacks, and it answers MM_NOT_DONE instead
    // of calling a null pointer.
    CMapMatcher bare;
    bare.Initialize(kLogExtent, 1.0, false, 120, 120, 120);
    bare.SetRelativeWeights(5, 9, 0);
    EXPECT_EQ(bare.MatchGPSPosition(Signal(430, 5, 90), &info_), MM_NOT_DONE);
}

} // namespace
