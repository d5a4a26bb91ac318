// The time base of the tide and current methods.
#include "marine/tc_records.h"
#include "marine/tc_status.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TideTimeBase, CallerSecondsMoveByTheOffsetDifference)
{
    struct Case {
        uint32_t caller;
        int32_t localMinusStation;
        uint32_t expected;
    };
    // Station seconds count from 1 January 2000, which is 946684800 in caller seconds. The result
    // is caller - 946684800 - localMinusStation: 7200 s past that epoch with a difference of 3600
    // gives 3600.
    const Case cases[] = {
        {946684800u, 0, 0u},
        {946684800u + 7200u, 3600, 3600u},
        {946684800u, -36000, 36000u},                // UTC caller, UTC+10 station
        {2524608000u, 0, 2524608000u - 946684800u},  // 2050-01-01, past 2038
        {946684800u, 3600, 0xFFFFF1F0u},             // before the epoch wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tc_CallerToStation(c.caller, c.localMinusStation), c.expected) << c.caller;
        EXPECT_EQ(tc_StationToCaller(c.expected, c.localMinusStation), c.caller);
    }
}

TEST(TideTimeBase, DatesConvertFromFebruary2000)
{
    uint32_t seconds = 0;
    // 1 February 2000 12:00 UTC, local UTC+1, station UTC: 1 h earlier.
    ASSERT_EQ(tc_DateToStation(10200, 120000, 3600, &seconds), KTX_SUCCESS);
    EXPECT_EQ(seconds, 31u * 86400u + 11u * 3600u);
    // One second before February 2000 is a real date out of range, while day 32 is no date and has
    // its own status.
    EXPECT_EQ(tc_DateToStation(310100, 235959, 0, &seconds), TC_DATE_OUT_OF_RANGE);
    EXPECT_EQ(tc_DateToStation(320100, 0, 0, &seconds), TC_ERR_DATE_CONVERSION);
    PackedDate date = 0;
    PackedTime time = 0;
    ASSERT_EQ(tc_StationToDate(31u * 86400u + 11u * 3600u, 3600, &date, &time), KTX_SUCCESS);
    EXPECT_EQ(date, 10200u);
    EXPECT_EQ(time, 120000u);
}

TEST(TideTimeBase, ArrayTimesRunPastMidnightAndCountsDivide)
{
    EXPECT_EQ(tc_SampleTime(230000, 900, 4), 240000u);
    // Five steps of 900 s add 1:15 to 23:00, giving 24:15.
    EXPECT_EQ(tc_SampleTime(230000, 900, 5), 241500u);
    EXPECT_EQ(tc_SampleTime(0, 900, 0), 0u);
    EXPECT_EQ(tc_SampleCount(24, 5), 96);
    // Code 7 is 21 minutes, and 1500 / 21 = 71.4 is cut to 71.
    EXPECT_EQ(tc_SampleCount(25, 7), 71);
    // A step of 0 yields no samples rather than a division by zero.
    EXPECT_EQ(tc_SampleCount(24, 0), 0);
}

TEST(TideTimeBase, LocalOffsetIsKeptInSeconds)
{
    static BPContext ctx;
    std::memset(&ctx, 0, sizeof ctx);
    // Packed -5:30:00, or -19800 s.
    tc_SetLocalTimeOffset(&ctx, -53000);
    EXPECT_EQ(ctx.tide.localOffset, -(5 * 3600 + 30 * 60));
}

}  // namespace
