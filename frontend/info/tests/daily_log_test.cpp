// The daily-log window: opened by the main menu's log item, stepped into
// from the log sub-menu and left again, its rows, averages and totals in the
// user's units, placeholders before a log started, and its pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/autolog.h"
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_status.h"

#include <cctype>
#include <cstring>

namespace {

using namespace wm_dailylog;

// The record under test lies inside the settings page, so a test writes its raw fields through
// Log(), opens or updates the window and reads the drawn texts back. Each test starts from a
// freshly initialised record and a fixed time offset, and replaces only what it needs, mostly
// through FixtureDay, SetRow and Units.
class DailyLog : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        // Runs after the base set-up, because Log() points into db->settings.
        fe_SUB_InitLogData(Log());
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 10000);   // an hour east
    }
    void TearDown() override
    {
        // Several tests end with the window still open. It is closed here, before the base fixture
        // is torn down, and only a fatal status counts as a failure.
        if (Shown(DailyLogWD)) {
            EXPECT_FALSE(ktx_IsFatal(wm_CloseDailyLogWindow(db)));
        }
        InfoTest::TearDown();
    }

    uint8_t* Log() { return db->settings + PC_DAILY_LOG; }
    // Writes the three values of one row at DLOG_ROW_BYTES * row plus the field's offset.
    // DLOG_CHANGED is left alone, so a window that is already open does not pick the new values up
    // until a test sets that word.
    void SetRow(int32_t row, double metres, int32_t seconds, double top)
    {
        pc_SetDouble(Log(), DLOG_ROW_BYTES * row + DLOG_ROW_DISTANCE, metres);
        pc_SetInt(Log(), DLOG_ROW_BYTES * row + DLOG_ROW_SECONDS, seconds);
        pc_SetDouble(Log(), DLOG_ROW_BYTES * row + DLOG_ROW_TOP_SPEED, top);
    }
    // The fixture day, from 09:12 to 16:47 (GPS time) on 18 December 2026.
    void FixtureDay()
    {
        SetRow(AL_GREEN, 1850.7, 540, 14.2);
        SetRow(AL_BLUE, 6240.2, 1260, 22.8);
        SetRow(AL_RED, 4410.9, 780, 27.5);
        SetRow(AL_BLACK, 1320.4, 300, 31.0);
        SetRow(AL_LIFT, 9800.0, 3900, 9.6);
        SetRow(AL_NO_MM, 2200.3, 1500, 8.1);
        SetRow(AL_ROAD, 0.0, 0, 0.0);
        SetRow(AL_STOP, 0.0, 4980, 0.0);
        SetRow(AL_NOFIX, 0.0, 615, 0.0);
        pc_SetU16(Log(), DLOG_MAX_ELEVATION, 2843);
        pc_SetU16(Log(), DLOG_MIN_ELEVATION, 1512);
        // Times are packed as hhmmss and dates as ddmmyy, both held in doubles: 91200 is 09:12:00
        // and 181226 is the 18th of December 2026.
        pc_SetDouble(Log(), DLOG_START_TIME, 91200);
        pc_SetDouble(Log(), DLOG_START_DATE, 181226);
        pc_SetDouble(Log(), DLOG_LAST_TIME, 164700);
        pc_SetDouble(Log(), DLOG_LAST_DATE, 181226);
        // Marks the record as not yet drawn; the window sets the word back to 0 once it has shown
        // the record.
        pc_SetInt(Log(), DLOG_CHANGED, 1);
    }
    // Takes the stored unit codes. The tests use 4 with 3 for kilometres and km/h, and 3 with 2
    // for feet of elevation and mph, and set them while the window is closed.
    void Units(int32_t distance, int32_t speed)
    {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, distance);
        pc_SetInt(db->settings, PC_SPEED_UNIT, speed);
    }
    void OpenOnLogItem()
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
        // Bounded to eight moves, so that a menu which never reaches the log item fails at the
        // assertion below instead of looping forever.
        for (int i = 0; i < 8 && fe_GetCurrMainMenuItem() != FE_MENU_LOG; ++i) {
            db->optEvent.direction = 4;
            ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS);
        }
        ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_LOG);
        ASSERT_TRUE(Shown(DailyLogWD));
    }
    // A text without a single digit counts as a placeholder, whatever marks it consists of; an
    // empty text passes too.
    static bool NoValue(const std::string& text)
    {
        for (char c : text) {
            // The cast is needed because std::isdigit is undefined for a negative char.
            if (std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(DailyLog, TheMainMenusLogItemOpensItAndTheCycleRedrawsOnlyAChangedRecord)
{
    FixtureDay();
    ASSERT_NO_FATAL_FAILURE(OpenOnLogItem());
    // Opening has drawn the record and cleared its changed word, so the cycle below starts with
    // nothing to show.
    EXPECT_EQ(pc_GetInt(Log(), DLOG_CHANGED), 0);
    EXPECT_FALSE(NoValue(Text(&DailyLogWD, kDistanceField + 1)));
    // A change the cycle has not shown yet.
    SetRow(AL_RED, 9999.0, 1000, 27.5);
    // Fields of a column are counted from its base: black 0, red 1, blue 2, green 3, the total 5
    // and the lift 6. The old red distance is kept to tell a redraw from a skipped one.
    const std::string red = Text(&DailyLogWD, kDistanceField + 1);
    ASSERT_EQ(wm_UpdateDailyLogWindow(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Text(&DailyLogWD, kDistanceField + 1), red);
    // The same cycle call now redraws, as this word is the only thing that differs from the call
    // before.
    pc_SetInt(Log(), DLOG_CHANGED, 1);
    ASSERT_EQ(wm_UpdateDailyLogWindow(db, 0), KTX_SUCCESS);
    EXPECT_NE(Text(&DailyLogWD, kDistanceField + 1), red);
    EXPECT_EQ(pc_GetInt(Log(), DLOG_CHANGED), 0);
}

TEST_F(DailyLog, TheLogSubMenuStepsIntoItAndUpLeaves)
{
    FixtureDay();
    // The log window is already up beneath the two menu windows; stepping into it closes the menus
    // and hands the keys over.
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&LogMenuWD, 0, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&LogSubMenuWD, 0, 0), KTX_SUCCESS);
    db->optEvent.dialogId = FE_DIALOG_LOG_SUB_MENU;
    ASSERT_EQ(fe_GetIntoDailyLogDialog(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_DAILY_LOG);
    EXPECT_FALSE(Shown(LogMenuWD));
    EXPECT_FALSE(Shown(LogSubMenuWD));
    ASSERT_NO_FATAL_FAILURE(Picture("dailylog_focused", {&DailyLogWD}));
    for (int32_t direction : {2, 3, 4, 5, 6}) {
        // Works on a copy, so the direction tried does not stay behind in db->optEvent. None of
        // these five directions may leave the dialog; only 1, up, does.
        FeOptEvent option = db->optEvent;
        option.direction = direction;
        ASSERT_EQ(fe_MoveOptOnDailyLogDialog(db, &option), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_DAILY_LOG) << direction;
    }
    FeOptEvent up = db->optEvent;
    up.direction = 1;
    ASSERT_EQ(fe_MoveOptOnDailyLogDialog(db, &up), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOG_SUB_MENU);
    EXPECT_TRUE(Shown(LogMenuWD));
    EXPECT_TRUE(Shown(LogSubMenuWD));
    // A null database is answered with a status of its own, even though the event passed is valid.
    EXPECT_EQ(fe_MoveOptOnDailyLogDialog(nullptr, &up), FE_INFO_NO_DATABASE);
    EXPECT_EQ(fe_GetIntoDailyLogDialog(nullptr), FE_INFO_NO_DATABASE);
}

TEST_F(DailyLog, WithoutAStartDateEveryFieldHoldsNoValue)
{
    FixtureDay();
    // A start date of 0 alone means that no log has started. The rows, elevations and times keep
    // their fixture values, so any digit found below would come from a field that ignored the
    // date.
    pc_SetDouble(Log(), DLOG_START_DATE, 0.0);
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    for (int32_t field = 0; field < 32; ++field) {
        EXPECT_TRUE(NoValue(Text(&DailyLogWD, field))) << field << " " << Text(&DailyLogWD, field);
    }
}

TEST_F(DailyLog, RowsAveragesAndTotalsInTheUsersUnits)
{
    FixtureDay();
    // An average above the row's top speed shows the top speed.
    SetRow(AL_GREEN, 1850.7, 60, 14.2);
    // Below a whole metre each: nothing once truncated.
    SetRow(AL_ROAD, 0.9, 10, 1.0);
    SetRow(AL_NO_MM, 0.9, 0, 0.0);
    Units(4, 3);
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    const struct {
        int32_t field;
        // Compared exactly, padding included: the minimum elevation is expected with a leading
        // space.
        const char* text;
    } metric[] = {
        {kDistanceField + 3, "1.85"},   // green, 1850 m
        {kAverageField + 3, "26.3"},   // 14.2 kn, not the 59.9 km/h of 1.85 km a minute
        {kTopField + 3, "26.3"},
        {kDistanceField + 2, "6.24"},   // blue
        {kAverageField + 2, "17.8"},   // 6.240 km in 21 minutes
        {kTopField + 0, "57.4"},        // black, 31 kn
        {kDistanceField + 5, "13.8"},   // total: 1850 + 6240 + 4410 + 1320 m, no lift
        {kTopField + 5, "57.4"},
        {kDistanceField + 6, "9.80"},   // lift
        {kMaximumField, "2843"},
        {kMinimumField, " 1512"},
    };
    for (const auto& m : metric) {
        EXPECT_EQ(Text(&DailyLogWD, m.field), m.text) << m.field;
    }
    EXPECT_TRUE(NoValue(Text(&DailyLogWD, kDistanceField + 4))) << Text(&DailyLogWD, kDistanceField + 4);
    EXPECT_EQ(TextCode(&DailyLogWD, kDistanceLabel), 17);
    ASSERT_EQ(wm_CloseDailyLogWindow(db), KTX_SUCCESS);

    // The same record in other units: the labels change their text codes, and the values are
    // converted afresh when the window opens.
    Units(3, 2);
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    EXPECT_EQ(TextCode(&DailyLogWD, kDistanceLabel), 18);
    EXPECT_EQ(TextCode(&DailyLogWD, kAverageLabel), 21);
    EXPECT_EQ(TextCode(&DailyLogWD, kElevationLabel), 69);
    // 2843 m * 3.2808 = 9327.4, shown without decimals.
    EXPECT_EQ(Text(&DailyLogWD, kMaximumField), "9327");   // feet
    // 31 kn * 1.1508 = 35.67, rounded to one decimal.
    EXPECT_EQ(Text(&DailyLogWD, kTopField + 0), "35.7");   // mph
}

TEST_F(DailyLog, ARecordOfAnyBytesIsDrawnWithoutFault)
{
    // A recalled file is the record as it was written: all ones (NaN
    // doubles, negative and huge counts), then random records.
    std::memset(Log(), 0xFF, DLOG_SIZE);
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    // A fixed seed gives the same 200 records on each run, so the record number printed on a
    // failure is enough to reproduce it.
    uint32_t seed = 56;
    for (int record = 0; record < 200; ++record) {
        for (size_t i = 0; i < DLOG_SIZE; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Takes bits 16 to 23, since the low bits of such a generator repeat after very short
            // periods.
            Log()[i] = static_cast<uint8_t>(seed >> 16);
        }
        if (record % 2 == 0) {
            // A plausible start date, so that the rows are drawn.
            pc_SetDouble(Log(), DLOG_START_DATE, 181226);
        }
        // Only the status is checked, as no particular text can be expected from random bytes.
        ASSERT_EQ(wm_UpdateDailyLogWindow(db, 1), KTX_SUCCESS) << record;
    }
}

TEST_F(DailyLog, Pictures)
{
    // Taken before FixtureDay, so the record is the one SetUp has just initialised.
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("dailylog_empty", {&DailyLogWD}));
    ASSERT_EQ(wm_CloseDailyLogWindow(db), KTX_SUCCESS);
    FixtureDay();
    for (const auto& [distance, speed, name] : {std::tuple{4, 3, "dailylog_metric"}, std::tuple{3, 2, "dailylog_statute"}}) {
        Units(distance, speed);
        ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Picture(name, {&DailyLogWD}));
        ASSERT_EQ(wm_CloseDailyLogWindow(db), KTX_SUCCESS);
    }
    // The time column's unit marks stand on the bands of the white rows
    // (1, 3) and of the total (5) as the digits do: no grey of the panel
    // between or over the digits.
    const Rgb565Image screen = FrameBuffer();
    // Red 23, green 47 and blue 23 in RGB565. Only this exact value is counted; any other shade
    // passes.
    constexpr uint16_t kPanel = 0xBDF7;
    constexpr int32_t kTimeLeft = 77, kTimeRight = 137;
    for (const int32_t row : {1, 3, 5}) {
        int32_t grey = 0;
        // Covers 15 lines of each band, from 2 to 16 below the row's top.
        for (int32_t y = kRowY[row] + 2; y < kRowY[row] + 17; ++y) {
            for (int32_t x = kTimeLeft; x < kTimeRight; ++x) {
                // The frame buffer is stored bottom line first, so y, counted from the top, is
                // turned into height - 1 - y. Each matching pixel adds one.
                grey += screen.pixels[static_cast<size_t>((screen.height - 1 - y) * screen.width + x)] == kPanel;
            }
        }
        EXPECT_EQ(grey, 0) << "row " << row;
    }
}

} // namespace
