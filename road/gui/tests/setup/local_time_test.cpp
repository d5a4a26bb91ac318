// The local time window and the clock on the real toolkit in a sandbox, with
// the GPS records set through the GPS state, the clock setter recording the
// seconds it is given and TZ set per case.
#include "road/core/app/road_startup.h"
#include "road/core/gps_state.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/LocalTime.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/tests/reference_compare.h"
#include "ui/wn_api.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kSetupFile = "/mnt/NAND/rvx/clock.set";

std::vector<int64_t> clockRequests;
int clockAnswer = 0;

int recordClock(int64_t seconds)
{
    clockRequests.push_back(seconds);
    return clockAnswer;
}

// TZ for the lifetime of the object, restored afterwards.
class Zone {
public:
    explicit Zone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
            had_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone()
    {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved_;
    bool had_ = false;
};

class LocalTime : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetSetup();
        clockRequests.clear();
        clockAnswer = 0;
        wm_SetClockSetter(recordClock);
        *wm_LocalTimeGet() = CLocalTimeWin{};
        wm_Win6Get()->timeOffset = 0;
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        GetUserDataManager()->GetSetupInfo()->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);  // the key legend's keys
        ASSERT_EQ(wm_LocalTimeCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win38Create(), KTX_SUCCESS);  // its key legend
        wm_SetCurrentWindow(WINID_UNITS_LANGUAGE);
        Gps("000000", "000000", "00700.000", 'E');
    }
    void TearDown() override
    {
        if (wm_LocalTimeGet()->IsShown()) {
            wm_LocalTimeClose();
        }
        wm_SetClockSetter(nullptr);
        PanelTest::TearDown();
    }
    // The GPS time and date of the satellite record and the longitude of the
    // position record.
    static void Gps(const char* time, const char* date, const char* longitude, char hemisphere)
    {
        GPSSATELLITE satellites{};
        std::memcpy(satellites.utcTime, time, std::strlen(time));
        std::memcpy(satellites.date, date, std::strlen(date));
        set_gps_satellites(&satellites);
        GPSSIGNAL signal{};
        std::memcpy(signal.longitudeText, longitude, std::strlen(longitude));
        signal.longitudeHemisphere = hemisphere;
        set_gps_signal(&signal);
    }
    static int Count(const std::string& call)
    {
        int n = 0;
        for (const std::string& c : Recorded().calls) {
            n += c == call;
        }
        return n;
    }
    int16_t SavedOffset() const
    {
        const std::string image = Read(kSetupFile);
        int16_t offset = 0;
        if (image.size() == setupfile::SIZE) {
            std::memcpy(&offset, image.data() + setupfile::UNITS + 4, sizeof offset);
        }
        return offset;
    }
};

TEST_F(LocalTime, TheDefaultOffsetFollowsTheLongitudeInHalfHours)
{
    struct Case {
        const char* longitude;
        char hemisphere;
        int16_t offset;
    };
    for (const Case& c : {Case{"00700.000", 'E', 0}, Case{"01000.000", 'E', 30}, Case{"01500.000", 'W', -60},
                          Case{"02200.000", 'E', 60}, Case{"17959.999", 'W', -690}, Case{"", 'E', 0}}) {
        Gps("120000", "010125", c.longitude, c.hemisphere);
        EXPECT_EQ(wm_DefaultOffset(), c.offset) << c.longitude << c.hemisphere;
    }
}

// The local time of day, its day shift and the GPS minutes, in time zones
// with and without daylight saving (the day test runs on 6 March 2004).
TEST_F(LocalTime, TheLocalTimeOfDayAndItsDayShift)
{
    struct Case {
        const char* time;
        int16_t stored;
        const char* longitude;
        char hemisphere;
        double local;
        int32_t dayShift;
        int32_t gpsMinutes;
    };
    const Case cases[] = {
        {"234500", 30, "00700.000", 'E', 1500, 1, 23 * 60 + 45},
        {"001000", -60, "00700.000", 'E', 231000, -1, 10},
        {"120000", 0, "01000.000", 'E', 123000, 0, 720},
        {"233000", 0, "01500.000", 'E', 3000, 1, 23 * 60 + 30},
        {"003000", 0, "01500.000", 'W', 233000, -1, 30},
        {"101559", 0, "00700.000", 'E', 101500, 0, 615},
        {"120000", 1439, "00700.000", 'E', 115900, 1, 720},
        {"120000", -1439, "00700.000", 'E', 120100, -1, 720},
    };
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Sydney"}) {
        Zone tz(zone);
        for (const Case& c : cases) {
            Gps(c.time, "010125", c.longitude, c.hemisphere);
            wm_Win6Get()->timeOffset = c.stored;
            double local = -1;
            wm_LocalTimeNow(&local);
            EXPECT_EQ(local, c.local) << zone << " " << c.time << " " << c.stored;
            EXPECT_EQ(wm_LocalTimeGet()->dayShift, c.dayShift) << zone << " " << c.time << " " << c.stored;
            EXPECT_EQ(wm_LocalTimeGet()->gpsMinutes, c.gpsMinutes) << zone << " " << c.time;
        }
    }
}

// The seconds handed to the clock: mktime of the local broken-down time,
// two-digit years 69 and below in 2000-2069; nothing before 1970.
TEST_F(LocalTime, TheSystemClockGetsTheSecondsOfTheGpsDateAndTime)
{
    struct Case {
        const char* zone;
        double time;
        double date;
        bool set;
        int64_t seconds;
    };
    const Case cases[] = {
        {"UTC", 234500, 311224, true, 1735688700},  // date -u -d '2024-12-31 23:45:00' +%s
        {"UTC", 0, 10169, true, 3124224000},        // 1 January 2069
        {"UTC", 0, 10170, true, 0},                 // 1 January 1970
        {"UTC", 235959, 311299, true, 946684799},
        {"Europe/Berlin", 234500, 311224, true, 1735688700 - 3600},
        {"Europe/Berlin", 0, 10170, false, 0},      // before 1970 in UTC
        {"America/New_York", 120000, 10738, true, 2161612800},  // 2038 and after
    };
    for (const Case& c : cases) {
        Zone tz(c.zone);
        clockRequests.clear();
        ResetSetup();
        EXPECT_EQ(wm_SetSystemClock(c.time, c.date), c.set) << c.zone << " " << c.date;
        EXPECT_EQ(clockRequests, c.set ? std::vector<int64_t>{c.seconds} : std::vector<int64_t>{})
            << c.zone << " " << c.date;
        EXPECT_EQ(Count("dispatch_key_to_controller 418"), c.set ? 1 : 0) << c.zone << " " << c.date;
    }
    // A refused setting sends no event.
    Zone tz("UTC");
    ResetSetup();
    clockAnswer = -1;
    EXPECT_FALSE(wm_SetSystemClock(234500, 311224));
    EXPECT_EQ(Count("dispatch_key_to_controller 418"), 0);
}

TEST_F(LocalTime, TheClockIsSetInGmtOrLocalTimeAndTheFlagHoldsUntilCleared)
{
    Zone tz("UTC");
    Gps("234500", "311224", "01500.000", 'E');
    EXPECT_EQ(wm_IsClockSet(), 0);
    wm_LocalTimeGet()->offsetHhmmss = 10000;
    ASSERT_TRUE(wm_SetClockToGmt());
    EXPECT_EQ(wm_LocalTimeGet()->offsetHhmmss, 0);
    EXPECT_EQ(wm_IsClockSet(), 1);
    // Local time one hour east crosses into 1 January 2025.
    ASSERT_TRUE(wm_SetClockToLocal());
    EXPECT_EQ(clockRequests, (std::vector<int64_t>{1735688700, 1735692300}));
    wm_SetClockSetFlag(0);
    EXPECT_EQ(wm_IsClockSet(), 0);

    // Without a GPS date or time nothing is set and the flag stays clear.
    clockRequests.clear();
    for (const auto& [time, date] : {std::pair{"234500", "000000"}, std::pair{"", "311224"},
                                     std::pair{"2345", "31122"}}) {
        Gps(time, date, "01500.000", 'E');
        EXPECT_FALSE(wm_SetClockToGmt()) << time << " " << date;
        EXPECT_FALSE(wm_SetClockToLocal()) << time << " " << date;
    }
    EXPECT_TRUE(clockRequests.empty());
    EXPECT_EQ(wm_IsClockSet(), 0);
}

TEST_F(LocalTime, AnOffsetIsStoredOnlyWithinItsRangeAndWhenItChanges)
{
    struct Case {
        int32_t offset;
        int16_t stored;
        int saves;
    };
    wm_Win6Get()->timeOffset = 60;
    for (const Case& c : {Case{1440, 60, 0}, Case{-1440, 60, 0}, Case{60, 60, 0}, Case{-1439, -1439, 1},
                          Case{1439, 1439, 1}}) {
        ResetSetup();
        std::filesystem::remove(Path(kSetupFile));
        wm_StoreOffset(c.offset);
        EXPECT_EQ(wm_Win6Get()->timeOffset, c.stored) << c.offset;
        EXPECT_EQ(std::filesystem::exists(Path(kSetupFile)), c.saves == 1) << c.offset;
        EXPECT_EQ(Count("SetSetupInfo"), c.saves) << c.offset;
        if (c.saves == 1) {
            EXPECT_EQ(SavedOffset(), c.stored);
        }
    }
}

// The window opens on the local time; either confirming key stores the plain
// difference of the two times of day and sets the clock on the day taken at
// opening; 83 drops the edit.
TEST_F(LocalTime, ConfirmingStoresTheOffsetAndSetsTheClock)
{
    Zone tz("UTC");
    for (int32_t key : {28, 47}) {
        clockRequests.clear();
        ResetSetup();
        wm_Win6Get()->timeOffset = 0;
        wm_LocalTimeGet()->clockSet = 0;
        Gps("234500", "311224", "00700.000", 'E');
        ASSERT_EQ(wm_LocalTimeOpen(), KTX_SUCCESS);
        // The units page's key legend beside it (help bars on).
        ASSERT_EQ(wm_KeyHelpBarShowHide(0, 30, 85), KTX_SUCCESS);
        ASSERT_TRUE(wm_Win38LegendIsShown());
        if (key == 28) {
            scr_CompareWithReference(Cut(30, 85, 180, 115),
                                     std::string(K5_TEST_SOURCE_DIR) + "/reference/local_time_legend.png",
                                     "local_time_legend");
        }
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_LOCAL_TIME);
        EXPECT_TRUE(wm_LocalTimeGet()->IsShown());
        ASSERT_EQ(WN_TFSetTextString(wm_LocalTimeFrame(), 0, "00:30", &scrfull), KTX_SUCCESS);
        ASSERT_EQ(wm_LocalTimeProcessKey(key), KTX_SUCCESS);
        EXPECT_EQ(wm_Win6Get()->timeOffset, -1395) << key;
        EXPECT_EQ(SavedOffset(), -1395) << key;
        EXPECT_EQ(wm_LocalTimeGet()->offsetHhmmss, -15 * 100 - 23 * 10000) << key;
        EXPECT_EQ(clockRequests, std::vector<int64_t>{1735605000}) << key;  // 31 December 2024 00:30
        EXPECT_EQ(wm_IsClockSet(), 1);
        EXPECT_FALSE(wm_LocalTimeGet()->IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_UNITS_LANGUAGE);
        EXPECT_FALSE(wm_Win38LegendIsShown());
    }

    clockRequests.clear();
    ResetSetup();
    ASSERT_EQ(wm_LocalTimeOpen(), KTX_SUCCESS);
    ASSERT_EQ(wm_KeyHelpBarShowHide(0, 30, 85), KTX_SUCCESS);
    ASSERT_EQ(WN_TFSetTextString(wm_LocalTimeFrame(), 0, "05:00", &scrfull), KTX_SUCCESS);
    ASSERT_EQ(wm_LocalTimeProcessKey(83), KTX_SUCCESS);
    EXPECT_EQ(wm_Win6Get()->timeOffset, -1395);
    EXPECT_TRUE(clockRequests.empty());
    EXPECT_FALSE(wm_LocalTimeGet()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_UNITS_LANGUAGE);
    EXPECT_FALSE(wm_Win38LegendIsShown());
}

// Up and down turn the time in half hours (00:30, 01:00, 01:30, 01:00); the
// day shift of the opening is the one the confirmation uses.
TEST_F(LocalTime, TheKeysTurnTheTimeAndTheOpeningDayShiftIsKept)
{
    Zone tz("UTC");
    Gps("233000", "311224", "01500.000", 'E');  // local 00:30 on 1 January 2025
    ASSERT_EQ(wm_LocalTimeOpen(), KTX_SUCCESS);
    EXPECT_EQ(wm_LocalTimeGet()->dayShift, 1);
    ASSERT_EQ(wm_LocalTimeProcessKey(72), KTX_SUCCESS);
    ASSERT_EQ(wm_LocalTimeProcessKey(72), KTX_SUCCESS);
    ASSERT_EQ(wm_LocalTimeProcessKey(80), KTX_SUCCESS);
    ASSERT_EQ(wm_LocalTimeProcessKey(99), KTX_SUCCESS);
    scr_CompareWithReference(Cut(30, 120, 180, 80), std::string(K5_TEST_SOURCE_DIR) + "/reference/local_time.png",
                             "local_time");
    ASSERT_EQ(wm_LocalTimeProcessKey(28), KTX_SUCCESS);
    // 01:00 typed at 23:30: the plain difference of the times of day.
    EXPECT_EQ(wm_Win6Get()->timeOffset, -1350);
    EXPECT_EQ(clockRequests, std::vector<int64_t>{1735693200});  // 1 January 2025 01:00
}

} // namespace
