// The outdoor program's plain wrappers and adapters, through which the
// activity log reaches the library.
#include "mapmatch/intmapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using networkgen::Network;

// The wrappers take no matcher and share one inside the library, so each test releases it at the
// end, even when an assertion stopped the test early. The long street is cut into 11999 pieces and
// so has 12000 vertices, more than the shape adapter hands on.
class OutdoorInterface : public ::testing::Test {
protected:
    void SetUp() override
    {
        east_ = network_.Add(Straight(0, 0, 1000, 0, 10));
        long_ = network_.Add(Straight(0, 5000, 12000, 5000, 11999));
        ResetHost(&network_);
    }
    void TearDown() override { INTMAPMATCHERLIB_Release(); }
    Network network_;
    int32_t east_ = 0, long_ = 0;
};

TEST_F(OutdoorInterface, TheWrappersServeTheActivityLog)
{
    ASSERT_EQ(INTMAPMATCHERLIB_Initialize(kLogExtent, 1.0, false, 120, 120, 120), MM_DONE);
    EXPECT_EQ(INTMAPMATCHERLIB_SetWeightFactors(5, 9, 0), MM_DONE);
    EXPECT_EQ(INTMAPMATCHERLIB_SetUseCase(0), MM_DONE);
    // A negative use case is refused and leaves the earlier 0 in place, as the query below
    // confirms.
    EXPECT_EQ(INTMAPMATCHERLIB_SetUseCase(-1), MM_NOT_DONE);
    int16_t useCase = -1;
    EXPECT_EQ(INTMAPMATCHERLIB_GetUseCase(&useCase), MM_DONE);
    EXPECT_EQ(useCase, 0);

    tagGPSMATCHEDINFO info = Untouched();
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(430, 3, 90, 1500, 12, &info), MM_DONE);
    EXPECT_EQ(info.segmentId, east_);
    EXPECT_EQ(info.x, 430);
    EXPECT_EQ(info.speed, 12);
    EXPECT_FLOAT_EQ(info.remaining, 570.0f);
    EXPECT_GT(Host().typeRoadCalls, 0);  // the activity log's road-type query
    EXPECT_GT(Host().shapeCalls, 0);
    // At a speed of 12 the buffer is not widened, so the configured 120 reaches the host as the
    // search radius.
    EXPECT_EQ(Host().lastRadius, 120u);
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(440, 3, 90, 1500, 12, &info), MM_DONE);
    // The second fix weighs the full 14 and is confirmed, which this build reports as -1 instead
    // of the street's id.
    EXPECT_EQ(info.segmentId, -1);

    // Not matched, and rejected: the host gets the wrapper's zeroed record.
    const tagGPSMATCHEDINFO zero{};
    info = Untouched();
    // The heading turns 110 degrees from the last one, twice the outlier limit. The fix after it
    // returns to 90 but has a speed of 0, which is rejected as well.
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(450, 3, 200, 1500, 12, &info), MM_NOT_DONE);
    // The record was filled with marker values before the call, so one the wrapper had left alone
    // would fail this comparison.
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
    info = Untouched();
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(460, 3, 90, 1500, 0, &info), MM_NOT_DONE);
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
    // Without a record of the host's the match still runs in the wrapper's.
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(460, 3, 90, 1500, 12, nullptr), MM_DONE);

    EXPECT_EQ(INTMAPMATCHERLIB_Release(), MM_DONE);
    // After the release there is no matcher to ask, and the calls answer with a failure until the
    // library is initialised again.
    EXPECT_EQ(INTMAPMATCHERLIB_GetUseCase(&useCase), MM_NOT_DONE);
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(430, 3, 90, 1500, 12, &info), MM_NOT_DONE);
}

TEST_F(OutdoorInterface, TheShapeAdapterHandsOnItsOwnCopy)
{
    // The adapter points this at its own array, which is why the address must differ from the
    // host's buffer.
    tagVERTEX* vertices = nullptr;
    int16_t count = -1;
    // Unused entries of the copy hold (-1, -1) until a longer shape comes.
    ASSERT_EQ(CPP_ShapeFuncPtr(east_, &count, vertices), 1);
    EXPECT_EQ(count, 11);
    ASSERT_NE(vertices, nullptr);
    EXPECT_NE(vertices, Host().buffer.data());
    EXPECT_EQ(vertices[10].x, 1000);
    EXPECT_EQ(vertices[11].x, -1);
    EXPECT_EQ(vertices[MM_ADAPTER_VERTICES - 1].y, -1);

    // A longer shape: the first 10000, and the count says so.
    ASSERT_EQ(CPP_ShapeFuncPtr(long_, &count, vertices), 1);
    // The shape is cut off without an error. The pieces are slightly longer than 1, so the last
    // vertex handed on, number 9999, lies at x 9999.
    EXPECT_EQ(count, MM_ADAPTER_VERTICES);
    EXPECT_EQ(vertices[MM_ADAPTER_VERTICES - 1].x, 9999);

    struct Case {
        int16_t reported;
        bool missing;
    } refused[] = {{-1, false}, {-32768, false}, {5, true}};
    for (const Case& c : refused) {
        // Forces the count the host reports. Negative counts are refused, and so is a plausible
        // count of 5 that comes without vertices.
        Host().shapeCounts[east_] = c.reported;
        if (c.missing) {
            Host().missingVertices.insert(east_);
        }
        EXPECT_EQ(CPP_ShapeFuncPtr(east_, &count, vertices), 0) << c.reported;
    }
    // The forced answers are removed first, so that the unknown id alone explains the last
    // refusal.
    Host().shapeCounts.clear();
    Host().missingVertices.clear();
    Host().unknownShapes = {east_};
    EXPECT_EQ(CPP_ShapeFuncPtr(east_, &count, vertices), 0);
}

TEST_F(OutdoorInterface, TheSegmentsAdapterPassesItsArgumentsOn)
{
    uint32_t ids[MM_MAX_SEGMENTS_IN_RECT] = {};
    // The count works both ways: it goes in as the room in the array and comes back as the number
    // of ids found.
    int16_t count = MM_MAX_SEGMENTS_IN_RECT;
    EXPECT_EQ(CPP_SegInRectFuncPtr(500, 10, 120, &count, ids), 1);
    EXPECT_EQ(Host().lastX, 500u);
    EXPECT_EQ(Host().lastY, 10u);
    EXPECT_EQ(Host().lastRadius, 120u);
    EXPECT_EQ(Host().lastCapacity, MM_MAX_SEGMENTS_IN_RECT);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ids[0], static_cast<uint32_t>(east_));
    Host().failSegments = true;
    EXPECT_EQ(CPP_SegInRectFuncPtr(500, 10, 120, &count, ids), 0);
}

TEST_F(OutdoorInterface, LongShapesAreMatchedOnTheirFirst10000Vertices)
{
    ASSERT_EQ(INTMAPMATCHERLIB_Initialize(kLogExtent, 1.0, false, 120, 120, 120), MM_DONE);
    INTMAPMATCHERLIB_SetWeightFactors(5, 9, 0);
    tagGPSMATCHEDINFO info{};
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(5000, 5003, 90, 0, 12, &info), MM_DONE);
    EXPECT_EQ(info.segmentId, long_);
    EXPECT_FLOAT_EQ(info.remaining, 4999.0f);  // to the last vertex handed on
    // The street itself runs on to 12000, but the handed-on shape ends about 1000 before this fix,
    // so no foot is found on it.
    EXPECT_EQ(INTMAPMATCHERLIB_MatchGPSPosition(11000, 5003, 90, 0, 12, &info), MM_NOT_DONE);
}

} // namespace
