// The marine trip statistics from speed samples: moving periods, the
// average, the travel time across midnight, the distances and the reset.
#include "editions/marine/marine_trip.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/wm_navdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace marine_trip;

class MarineTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(page, 0, sizeof page);
        db.settings = page;
    }

    void Fix(double time, double speed, int32_t valid = 1)
    {
        db.gpsTime = time;
        db.gpsTimeValid = valid;
        db.speedOverGround = speed;
        ASSERT_EQ(fe_CalcsTripData(&db), KTX_SUCCESS);
    }

    int32_t Int(size_t field) const { return pc_GetInt(page, PC_TRIP_DATA + field); }
    double Double(size_t field) const { return pc_GetDouble(page, PC_TRIP_DATA + field); }

    uint8_t page[PCONST_MAX_SIZE] = {};
    FrontEndDBase db{};
};

TEST_F(MarineTrip, TheRecordIsSeventyTwoBytes)
{
    EXPECT_EQ(kSize, PC_TRIP_DATA_SIZE);
    EXPECT_EQ(PC_TRIP_DATA + kMoving, PC_TRIP_RUNNING);
}

TEST_F(MarineTrip, SpeedSamplesMakeTheAverageTheTimeAndTheDistance)
{
    // The first fix starts the period and takes its speed as the average.
    Fix(120000, 5.0);
    EXPECT_EQ(Int(kMoving), 1);
    EXPECT_EQ(Int(kPeriodStart), 120000);
    EXPECT_EQ(Int(kSamples), 1);
    EXPECT_DOUBLE_EQ(Double(kAverageSpeed), 5.0);
    EXPECT_EQ(Double(kDistance), 0.0) << "not updated while the time is the start";
    EXPECT_DOUBLE_EQ(Double(kMaximumSpeed), 5.0);

    // One second later: n = 1 drops the starting value.
    Fix(120001, 7.0);
    EXPECT_DOUBLE_EQ(Double(kAverageSpeed), 7.0);
    EXPECT_EQ(Int(kSamples), 2);
    EXPECT_EQ(Int(kTravelTime), 1);
    EXPECT_DOUBLE_EQ(Double(kDistance), 7.0 / 3600);
    EXPECT_DOUBLE_EQ(Double(kTotalDistance), 7.0 / 3600);
    EXPECT_DOUBLE_EQ(Double(kMaximumSpeed), 7.0);

    // Below a knot the period ends; nothing else changes.
    Fix(120002, 0.9);
    EXPECT_EQ(Int(kMoving), 0);
    EXPECT_EQ(Int(kTravelTime), 1);
    EXPECT_DOUBLE_EQ(Double(kMaximumSpeed), 7.0);
    // Standing still with no valid time starts nothing.
    Fix(120005, 3.0, 0);
    EXPECT_EQ(Int(kMoving), 0);
    EXPECT_EQ(Int(kSamples), 2);

    // The next period puts the last one's time with the earlier ones.
    Fix(120010, 2.0);
    EXPECT_EQ(Int(kMoving), 1);
    EXPECT_EQ(Int(kEarlierTime), 1);
    EXPECT_EQ(Int(kTravelTime), 0);
    EXPECT_EQ(Int(kPeriodStart), 120010);
    EXPECT_EQ(Int(kSamples), 2) << "the average goes on";
    Fix(120012, 3.0);
    EXPECT_EQ(Int(kTravelTime), 2);
    EXPECT_DOUBLE_EQ(Double(kAverageSpeed), 5.0);
    EXPECT_EQ(Int(kSamples), 3);
    EXPECT_DOUBLE_EQ(Double(kDistance), 5.0 * 3 / 3600);
    EXPECT_DOUBLE_EQ(Double(kTotalDistance), 5.0 * 3 / 3600);
    EXPECT_DOUBLE_EQ(Double(kMaximumSpeed), 7.0);
}

TEST_F(MarineTrip, APeriodAcrossMidnightCountsOneDay)
{
    Fix(235958, 4.0);
    Fix(235959, 4.0);
    EXPECT_EQ(Int(kTravelTime), 1);
    Fix(1, 4.0);
    EXPECT_EQ(Int(kDays), 1);
    EXPECT_EQ(Int(kDayLatch), 1);
    EXPECT_EQ(Int(kTravelTime), 3);
    Fix(5, 4.0);
    EXPECT_EQ(Int(kDays), 1) << "one midnight, counted once";
    EXPECT_EQ(Int(kTravelTime), 7);
    EXPECT_DOUBLE_EQ(Double(kDistance), 4.0 * 7 / 3600);

    // The next period has crossed no midnight: its time starts from 0.
    Fix(10, 0.5);
    Fix(100, 3.0);
    EXPECT_EQ(Int(kDays), 0);
    EXPECT_EQ(Int(kDayLatch), 0);
    EXPECT_EQ(Int(kEarlierTime), 7);
    Fix(101, 3.0);
    EXPECT_EQ(Int(kTravelTime), 1);
    EXPECT_EQ(Int(kDays), 0);
    const double average = Double(kAverageSpeed);
    EXPECT_DOUBLE_EQ(Double(kDistance), average * 8 / 3600);
}

TEST_F(MarineTrip, TheResetKeepsTheTotalAndThePeriodStart)
{
    Fix(80000, 6.0);
    Fix(80100, 6.0);  // a minute at 6 knots
    const double total = Double(kTotalDistance);
    EXPECT_DOUBLE_EQ(total, 0.1);
    ASSERT_EQ(wm_ResetTripData(&db), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(Double(kTotalDistance), total);
    EXPECT_EQ(Int(kPeriodStart), 80000);
    for (size_t field : {kDistance, kAverageSpeed, kMaximumSpeed}) {
        EXPECT_EQ(Double(field), 0.0) << field;
    }
    for (size_t field : {kTravelTime, kEarlierTime, kMoving, kDays, kDayLatch, kSamples}) {
        EXPECT_EQ(Int(field), 0) << field;
    }

    // The next update adds only the new distance to the total.
    Fix(90000, 3.0);
    EXPECT_EQ(Int(kSamples), 1);
    Fix(90200, 3.0);
    EXPECT_DOUBLE_EQ(Double(kDistance), 0.1);
    EXPECT_DOUBLE_EQ(Double(kTotalDistance), total + 0.1);
}

} // namespace
