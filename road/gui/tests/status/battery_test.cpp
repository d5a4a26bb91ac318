// The battery indicator over the real toolkit and a sandboxed battery
// device, with the test clock: readings every 10 s, the messages once per
// arming, the icons on the map screen, the charging animation and the
// power-down; the key-lock panel.
#include "platform/host.h"
#include "platform/sys_devices.h"
#include "road/gui/BatteryPanels.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/status/status_calls.h"
#include "ui/tests/reference_compare.h"

#include <string>
#include <vector>

namespace {

constexpr int kIconWidth = 25;
constexpr int kIconHeight = 10;
constexpr int kIcons = 6;

uint16_t IconColour(int index) { return static_cast<uint16_t>(0x0841 * (index + 3)); }

class Battery : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        status_Calls().clear();
        *wm_BatteryStatus() = BatteryStatus{};
        const int bytes = kIconWidth * kIconHeight * 2;
        pixels_.assign(static_cast<size_t>(bytes * kIcons), 0);
        for (int index = 0; index < kIcons; ++index) {
            for (int p = 0; p < kIconWidth * kIconHeight; ++p) {
                pixels_[static_cast<size_t>(index * bytes + 2 * p)] = static_cast<uint8_t>(IconColour(index) >> 8);
                pixels_[static_cast<size_t>(index * bytes + 2 * p + 1)] = static_cast<uint8_t>(IconColour(index));
            }
        }
        ASSERT_EQ(gr_SetBmpColorDepth(7, 16), KTX_SUCCESS);
        WinAddBitmap table{7, pixels_.data(), kIconWidth, kIconHeight, bytes, kIconWidth * 2};
        ASSERT_EQ(WN_AddBitMapTable(&table), KTX_SUCCESS);
        ASSERT_EQ(wm_BatteryPanelCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_KeyLockPanelCreate(), KTX_SUCCESS);
        ASSERT_EQ(sys_Battery_Open(), 0);
    }
    void TearDown() override
    {
        wm_BatteryPanelHide();
        wm_KeyLockPanelHide();
        sys_Battery_Close();
        *wm_BatteryStatus() = BatteryStatus{};
        PanelTest::TearDown();
    }
    // The battery device answers `status` (its level from 3500 mV), then a
    // second passes and the tick runs.
    void Second(int status)
    {
        ASSERT_TRUE(Write("/dev/battery", std::to_string(status == 2 ? 2 : status) + " 3500 1"));
        host_AdvanceClock(100);
        wm_BatteryTick();
    }
    // Ten seconds of ticks with the device answering `status`.
    void Reading(int status)
    {
        for (int i = 0; i < 10; ++i) {
            Second(status);
        }
    }
    // The icon on the screen: its index, or -1 when none is there.
    static int IconShown()
    {
        const uint16_t c = Fb(2 + 12, 308 + 5);
        for (int index = 0; index < kIcons; ++index) {
            if (c == IconColour(index)) {
                return index;
            }
        }
        return -1;
    }
    static int Count(const std::string& call)
    {
        int n = 0;
        for (const std::string& c : status_Calls()) {
            n += c == call;
        }
        return n;
    }
    std::vector<uint8_t> pixels_;
};

TEST_F(Battery, LowOnceChargingThenCompleted)
{
    wm_BatteryTick();  // the first tick starts the clocks
    Second(2);
    EXPECT_EQ(IconShown(), -1);  // no reading before 10 s
    EXPECT_TRUE(status_Calls().empty());

    // Level 0: "Battery Low" once, then not again while it stays low.
    ASSERT_TRUE(Write("/dev/battery", "2 3300 1"));
    for (int i = 0; i < 30; ++i) {
        host_AdvanceClock(100);
        wm_BatteryTick();
    }
    EXPECT_EQ(Count("wm_MsgBoxShowText 170 60 150 120 1"), 1);
    EXPECT_EQ(IconShown(), 0);
    EXPECT_TRUE(wm_BatteryPanelIsShown());

    // Charging after empty arms the message; the frames advance each second
    // and the readings stay 10 s apart.
    Reading(-7);
    EXPECT_EQ(wm_BatteryStatus()->displayMode, 1);
    const uint8_t frame = wm_BatteryStatus()->frame;
    Second(-7);
    EXPECT_EQ(wm_BatteryStatus()->frame, (frame + 1) % 6);
    EXPECT_EQ(IconShown(), (frame + 1) % 6);

    Reading(-8);
    EXPECT_EQ(Count("wm_MsgBoxShowText 171 35 150 170 1"), 1);
    EXPECT_EQ(IconShown(), 5);
    Reading(-8);
    EXPECT_EQ(Count("wm_MsgBoxShowText 171 35 150 170 1"), 1);
    EXPECT_EQ(Count("wm_HaltDevice"), 0);
}

TEST_F(Battery, EmptyPowersDownAndLevelsFollowTheDevice)
{
    wm_BatteryTick();
    ASSERT_TRUE(Write("/dev/battery", "2 3930 1"));
    host_AdvanceClock(1000);
    wm_BatteryTick();
    EXPECT_EQ(IconShown(), 5);
    EXPECT_EQ(wm_BatteryStatus()->state, 0);
    // Off the map screen nothing is drawn, the reading still counts.
    wm_SetCurrentWindow(3);
    ASSERT_TRUE(Write("/dev/battery", "2 3500 1"));
    FillFb(kBlack);
    host_AdvanceClock(1000);
    wm_BatteryTick();
    EXPECT_EQ(wm_BatteryStatus()->level, 1);
    EXPECT_EQ(IconShown(), -1);
    wm_SetCurrentWindow(WINID_MAP_SCREEN);

    // A garbled device is a failed reading: the status stays.
    ASSERT_TRUE(Write("/dev/battery", "garbled"));
    host_AdvanceClock(1000);
    EXPECT_EQ(wm_BatteryTick(), static_cast<uint32_t>(SYS_ERR_BATTERY_STATUS));
    EXPECT_EQ(wm_BatteryStatus()->level, 1);

    ASSERT_TRUE(Write("/dev/battery", "-6 3500 1"));
    host_AdvanceClock(1000);
    wm_BatteryTick();
    EXPECT_EQ(Count("wm_HaltDevice"), 1);
}

TEST_F(Battery, ALevelOutsideTheIconsDrawsNothing)
{
    for (int level : {-1, 6, 99}) {
        EXPECT_EQ(wm_BatteryIconDraw(level), KTX_SUCCESS);
        EXPECT_FALSE(wm_BatteryPanelIsShown()) << level;
    }
    // With the map view inactive the hidden panel is drawn but not shown.
    Gui().mapViewActive = false;
    EXPECT_EQ(wm_BatteryIconDraw(2), KTX_SUCCESS);
    EXPECT_FALSE(wm_BatteryPanelIsShown());
    Gui().mapViewActive = true;
}

TEST_F(Battery, TheKeyLockPanelShowsItsThreeLines)
{
    EXPECT_FALSE(wm_KeyLockPanelIsShown());
    EXPECT_EQ(wm_KeyLockPanelHide(), KTX_SUCCESS);
    ASSERT_EQ(wm_KeyLockPanelShow(), KTX_SUCCESS);
    EXPECT_TRUE(wm_KeyLockPanelIsShown());
    scr_CompareWithReference(Cut(19, 175, 202, 57), std::string(K5_TEST_SOURCE_DIR) + "/reference/key_lock_panel.png",
                             "key_lock_panel");
    ASSERT_EQ(wm_KeyLockPanelHide(), KTX_SUCCESS);
    EXPECT_FALSE(wm_KeyLockPanelIsShown());
}

} // namespace
