/*
 * Runs the battery, buzzer, output, card and power calls against the device and attribute files of
 * a sandbox folder. A test writes what a driver would report, calls the sys_ function and checks
 * both its result and what it left in the files. The battery and the buzzer keep an open state
 * that outlives a call and refuse a second open, so their fixtures close the device before the
 * sandbox is taken down. The outputs and the card check need no open call.
 */
#include "platform/sys_devices.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class Battery : public SandboxTest {
protected:
    // The result of the close is ignored, because a test may end with the device never opened, and
    // the close then answers with an error.
    void TearDown() override
    {
        sys_Battery_Close();
        SandboxTest::TearDown();
    }
};

TEST_F(Battery, StatusIsTheVoltageLevelOrTheDeviceStatus)
{
    ASSERT_EQ(sys_Battery_Open(), 0);
    EXPECT_EQ(sys_Battery_Open(), SYS_ERR_BATTERY);
    // For status 0, 1, 2, 3 and 5 the voltage decides the level: 3469 gives 0 and 3470 gives 1,
    // 3700 gives 2, 3740 gives 3, 3829 gives 4 and 3930 gives 5. The other statuses are handed on
    // as they are, whatever the voltage; -3 and 6 also turn the result into an error, yet the
    // output is still written.
    struct Case {
        int32_t status;
        int32_t millivolts;
        int32_t reported;
        int result;
    } cases[] = {
        {3, 3700, 2, 0}, {3, 3930, 5, 0}, {3, 3000, 0, 0}, {0, 3469, 0, 0}, {5, 3470, 1, 0},
        {1, 3740, 3, 0}, {2, 3829, 4, 0}, {-8, 3700, -8, 0}, {-10, 0, -10, 0}, {-6, 0, -6, 0},
        {-3, 3700, -3, SYS_ERR_BATTERY_STATUS}, {6, 3700, 6, SYS_ERR_BATTERY_STATUS},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write("/dev/battery", std::to_string(c.status) + " " + std::to_string(c.millivolts) + " 1\n"));
        // No case reports 99, so an output that was left unwritten would show up.
        int32_t reported = 99;
        EXPECT_EQ(sys_Get_Battery_Status(&reported), c.result) << c.status << " " << c.millivolts;
        EXPECT_EQ(reported, c.reported) << c.status << " " << c.millivolts;
    }
    // The file still holds the last case, "6 3700 1". The voltage is its second field and the
    // audio connection its third, and a status that fails the status call does not spoil either.
    int32_t millivolts = 0;
    int32_t connected = 0;
    EXPECT_EQ(sys_Get_Battery_Voltage(&millivolts), 0);
    EXPECT_EQ(millivolts, 3700);
    EXPECT_EQ(sys_Get_AudioDevice_Connected(&connected), 0);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(sys_Set_Slow_Mode(0x101), 0);
}

TEST_F(Battery, EveryOperationNeedsTheOpenDevice)
{
    int32_t value = 0;
    EXPECT_EQ(sys_Get_Battery_Status(&value), SYS_ERR_BATTERY_STATUS);
    EXPECT_EQ(sys_Get_Battery_Voltage(&value), SYS_ERR_BATTERY_VOLTAGE);
    EXPECT_EQ(sys_Get_AudioDevice_Connected(&value), SYS_ERR_BATTERY);
    EXPECT_EQ(sys_Set_Slow_Mode(1), SYS_ERR_SLOW_MODE);
    EXPECT_EQ(sys_Battery_Close(), SYS_ERR_BATTERY);
    unlink(Path("/dev/battery").c_str());
    EXPECT_EQ(sys_Battery_Open(), SYS_ERR_BATTERY);
}

class Buzzer : public SandboxTest {
protected:
    void TearDown() override
    {
        sys_BD_Close();
        SandboxTest::TearDown();
    }
    std::string Attribute(const char* name) { return Read(std::string("/sys/devices/platform/nav-speaker/") + name); }
};

TEST_F(Buzzer, BeepPatternAndToneDivisor)
{
    EXPECT_EQ(Read("/dev/tty1"), "0\n");  // the sandbox starts silent
    ASSERT_EQ(sys_BD_Open(), 0);
    EXPECT_EQ(sys_BD_Open(), SYS_ERR_BUZZER);
    // The divisors match 12000000 divided by the frequency with the fraction dropped: 12000000 /
    // 2730 = 4395.6 gives 4395, and 12000000 / 1000 gives 12000.
    struct Case {
        unsigned int frequency;
        unsigned int on;
        unsigned int off;
        int beeps;
        const char* divisor;
    } cases[] = {{2730, 50, 50, BUZZER_ENDLESS, "4395\n"}, {2730, 8, 3, 1, "4395\n"}, {1000, 1, 2, 3, "12000\n"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sys_Set_BD_BeepT(c.frequency, c.on, c.off, c.beeps), 0);
        // The beep count is written without a line feed, unlike the two times below.
        EXPECT_EQ(Attribute("beeps"), std::to_string(c.beeps));
        EXPECT_EQ(Attribute("timeon"), std::to_string(c.on) + "\n");
        EXPECT_EQ(Attribute("timeoff"), std::to_string(c.off) + "\n");
        EXPECT_EQ(Read("/dev/tty1"), c.divisor);
    }
    EXPECT_EQ(sys_BD_Stop(), 0);
    EXPECT_EQ(Read("/dev/tty1"), "0\n");
    // A zero frequency has no tone to play.
    EXPECT_EQ(sys_Set_BD_BeepT(0, 50, 50, 1), SYS_ERR_BUZZER_TONE);
    EXPECT_EQ(Read("/dev/tty1"), "0\n");
}

TEST_F(Buzzer, FailuresOfTheDeviceAndItsFiles)
{
    EXPECT_EQ(sys_Set_BD_BeepT(2730, 50, 50, 1), SYS_ERR_BUZZER_TONE);
    EXPECT_EQ(sys_BD_Stop(), SYS_ERR_BUZZER_STOP);
    EXPECT_EQ(sys_BD_Close(), SYS_ERR_BUZZER);
    ASSERT_EQ(sys_BD_Open(), 0);
    // The device stays open and only its attribute files vanish, so the beep has to fail without
    // leaving a tone on.
    std::filesystem::remove_all(Path("/sys/devices/platform/nav-speaker"));
    EXPECT_EQ(sys_Set_BD_BeepT(2730, 50, 50, 1), SYS_ERR_BUZZER_TONE);
    EXPECT_EQ(Read("/dev/tty1"), "0\n");  // still silent
}

class Outputs : public SandboxTest {
protected:
    std::string Output(const char* name) { return Read(std::string("/sys/devices/platform/generic-gpio/") + name); }
};

TEST_F(Outputs, EachWritesItsValueWithATerminatingZero)
{
    using namespace std::string_literals;
    // 0x101 switches on and 0x100 switches off, so the bit above the low byte has no say.
    EXPECT_EQ(sys_FF_Enable(0, 0x101), 0);
    // The s suffix keeps the zero byte in the expected text; a plain literal would be compared
    // only up to it.
    EXPECT_EQ(Output("fishfinder-enable"), "1\0"s);
    EXPECT_EQ(sys_FF_Enable(0, 0x100), 0);
    EXPECT_EQ(Output("fishfinder-enable"), "0\0"s);
    EXPECT_EQ(sys_KB_LightSet(1), 0);
    EXPECT_EQ(Output("kblight"), "1\0"s);
    // The DAC filter's output is inverted.
    EXPECT_EQ(sys_DAC_FilterEnable(1), 0);
    EXPECT_EQ(Output("dac-enable"), "0\0"s);
    EXPECT_EQ(sys_DAC_FilterEnable(0), 0);
    EXPECT_EQ(Output("dac-enable"), "1\0"s);
    // The reset pulse ends low.
    EXPECT_EQ(sys_GPS_Reset(), 0);
    EXPECT_EQ(Output("gps-reset"), "0\0"s);

    std::filesystem::remove_all(Path("/sys/devices/platform/generic-gpio"));
    EXPECT_EQ(sys_FF_Enable(0, 1), SYS_ERR_FISHFINDER);
    EXPECT_EQ(sys_KB_LightSet(1), SYS_ERR_KB_LIGHT);
    EXPECT_EQ(sys_DAC_FilterEnable(1), SYS_ERR_DAC_FILTER);
    EXPECT_EQ(sys_GPS_Reset(), SYS_ERR_GPS_RESET);
}

TEST_F(Outputs, CardPresenceFollowsTheCardIdFile)
{
    EXPECT_EQ(sys_Removable_Card_Presence(), 1);
    unlink(Path("/sys/block/mmcblk0/device/cid").c_str());
    EXPECT_EQ(sys_Removable_Card_Presence(), 0);
    EXPECT_EQ(sys_Get_Removable_Card_Status(), SYS_CARD_STATUS);
}

TEST(Power, HaltAndRebootEndTheProgramWithoutTouchingTheHost)
{
    // The call runs in a child process, which lets the test outlive it. The text is matched
    // against what the child printed on stderr.
    EXPECT_EXIT(sys_SystemHalt(), ::testing::ExitedWithCode(0), "the device would halt");
    EXPECT_EXIT(sys_SystemReboot(), ::testing::ExitedWithCode(0), "the device would restart");
}

} // namespace
