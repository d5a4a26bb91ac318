// The battery state from the sandbox's battery text ("status voltage
// audio"), its events and the battery management's periods.
#include "frontend/core/fe_battery.h"
#include "frontend/core/tests/fe_fixture.h"

#include "platform/host.h"
#include "platform/sys_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Driver reports: a level by its voltage, or a power state.
const std::string kLevel0 = "0 3400 0";
// The middle field is the voltage, and a first field of 0 means that it decides the level: 3400
// reads as 0, 3500 as 1, 3750 as 3 and 3950 as 5.
const std::string kLevel1 = "0 3500 0";
const std::string kLevel3 = "0 3750 0";
const std::string kLevel5 = "0 3950 0";
std::string State(int32_t state) { return std::to_string(state) + " 0 0"; }

// Reports reach the driver as text in the sandbox's /dev/battery. fe_BatteryStatus reads them and
// leaves its results in the globals BatteryStatus, NewBatteryLevel and BatteryEvent, which the
// tests read directly.
class Battery : public FrontEndTest {
protected:
    // Events depend on the report before, so each test needs a known one: level 0 after 1 warns of
    // a low battery, external power after charging reports a full one.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The previous report is a level of neither 1 nor charging.
        Report(kLevel3);
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
    // globals of the previous report.
    void Report(const std::string& text)
    {
        ASSERT_TRUE(Write("/dev/battery", text + "\n"));
        ASSERT_EQ(fe_BatteryStatus(), KTX_SUCCESS);
    }
    // The events of a sequence of reports.
    std::vector<int32_t> Events(const std::vector<std::string>& reports)
    {
        // Entry i is the event of report i. The last report of one call is the previous report of
        // the next, so the order of the calls matters.
        std::vector<int32_t> events;
        for (const std::string& r : reports) {
            Report(r);
            events.push_back(BatteryEvent);
        }
        return events;
    }
};

TEST_F(Battery, ReportsGiveTheStatusAndLevel)
{
    const struct {
        std::string report;
        int32_t status;
        int32_t level;
    } cases[] = {
        {kLevel0, FE_BATTERY_ON_BATTERY, 0},
        {kLevel1, FE_BATTERY_ON_BATTERY, 1},
        {kLevel5, FE_BATTERY_ON_BATTERY, 5},
        {State(-6), FE_BATTERY_EXHAUSTED, FE_BATTERY_NO_LEVEL},
        {State(-7), FE_BATTERY_CHARGING, FE_BATTERY_NO_LEVEL},
        {State(-8), FE_BATTERY_EXTERNAL, FE_BATTERY_NO_LEVEL},
        {State(-9), FE_BATTERY_CHARGING, FE_BATTERY_NO_LEVEL},
        {State(-10), FE_BATTERY_CHARGING, FE_BATTERY_NO_LEVEL},
    };
    for (const auto& c : cases) {
        Report(c.report);
        EXPECT_EQ(BatteryStatus, c.status) << c.report;
        EXPECT_EQ(NewBatteryLevel, c.level) << c.report;
    }
}

TEST_F(Battery, EachWarningIsRaisedOnceAtItsChange)
{
    // From level 3 the drop to 1 is silent, 1 to 0 warns, a repeated 0 does not, and going back to
    // 1 arms the warning again.
    EXPECT_EQ(Events({kLevel1, kLevel0, kLevel0, kLevel1, kLevel0}),
              (std::vector<int32_t>{0, FE_BATTERY_LOW, 0, 0, FE_BATTERY_LOW}));
    EXPECT_EQ(Events({kLevel3, kLevel0}), (std::vector<int32_t>{0, 0})) << "a drop from above 1";
    for (int32_t charging : {-7, -9, -10}) {
        EXPECT_EQ(Events({State(charging), State(-8), State(-8)}),
                  (std::vector<int32_t>{0, FE_BATTERY_CHARGED, 0}))
            << charging;
    }
    EXPECT_EQ(Events({kLevel3, State(-8)}), (std::vector<int32_t>{0, 0})) << "charged without charging";
    // Only the report directly before counts: level 1 is followed by charging, so the later 0
    // raises no warning.
    EXPECT_EQ(Events({kLevel1, State(-7), kLevel0}), (std::vector<int32_t>{0, 0, 0})) << "a power state between";
}

TEST_F(Battery, DriverErrorsComeBackAsDriverCodes)
{
    // A positive state, one just below the last known state of -10, and text without numbers all
    // give the same driver code.
    for (const char* text : {"7 0 0", "-11 0 0", "garbage"}) {
        ASSERT_TRUE(Write("/dev/battery", text));
        EXPECT_EQ(fe_BatteryStatus(), ktx_DriverStatus(SYS_ERR_BATTERY_STATUS)) << text;
    }
    sys_Battery_Close();
    EXPECT_EQ(fe_BatteryStatus(), ktx_DriverStatus(SYS_ERR_BATTERY_STATUS));
}

TEST_F(Battery, TheManagementChecksEverySecond)
{
    ASSERT_TRUE(Write("/dev/battery", kLevel5 + "\n"));
    // The first call only starts the periods; later calls wait for them.
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    host_AdvanceClock(FE_BATTERY_PERIOD);
    // No level is -1, so the 5 read below must come from this check.
    db->batteryValue = -1;
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    EXPECT_EQ(db->batteryValue, 5);
    ASSERT_TRUE(Write("/dev/battery", kLevel3 + "\n"));
    // The text already says level 3, but after half a period the old 5 has to stay. The second
    // half completes the period and lets the 3 through.
    host_AdvanceClock(FE_BATTERY_PERIOD / 2);
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    EXPECT_EQ(db->batteryValue, 5) << "checked again within the second";
    host_AdvanceClock(FE_BATTERY_PERIOD / 2);
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    EXPECT_EQ(db->batteryValue, 3);
}

TEST_F(Battery, ChargingAnimatesTheIconFrameByFrame)
{
    ASSERT_TRUE(Write("/dev/battery", State(-7) + "\n"));
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    std::vector<int32_t> frames;
    // Eight frames are more than one round of the animation, so the wrap is seen whichever frame
    // comes first.
    for (int i = 0; i < 8; ++i) {
        host_AdvanceClock(FE_BATTERY_PERIOD);
        EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
        ASSERT_EQ(BatteryStatus, FE_BATTERY_CHARGING);
        frames.push_back(db->batteryValue);
    }
    // Consecutive frames, wrapping after 5.
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i], (frames[i - 1] + 1) % FE_BATTERY_FRAMES);
    }
}

TEST_F(Battery, AFailedCheckIsReturned)
{
    EXPECT_EQ(fe_BatteryManagement(db), KTX_SUCCESS);
    host_AdvanceClock(FE_BATTERY_PERIOD);
    // The bad report is written after the starting call, so the due check is the one that meets
    // it.
    ASSERT_TRUE(Write("/dev/battery", "9 0 0\n"));
    EXPECT_EQ(fe_BatteryManagement(db), ktx_DriverStatus(SYS_ERR_BATTERY_STATUS));
}

} // namespace
