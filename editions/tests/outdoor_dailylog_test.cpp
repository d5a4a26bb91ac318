// The daily-log window in both outdoor editions: which activity types each
// row shows, the total row's place, and a picture of a day with every row
// filled.
#include "editions/tests/outdoor_edition.h"

#include "frontend/info/autolog.h"
#include "frontend/info/tests/info_fixture.h"
#include "frontend/info/wm_dailylog.h"

namespace {

using namespace wm_dailylog;

class EditionDailyLog : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        fe_SUB_InitLogData(Log());
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
        pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
    }
    void TearDown() override
    {
        if (Shown(DailyLogWD)) {
            EXPECT_FALSE(ktx_IsFatal(wm_CloseDailyLogWindow(db)));
        }
        InfoTest::TearDown();
    }
    uint8_t* Log() { return db->settings + PC_DAILY_LOG; }
    // Type k: (k + 1) km in (k + 1) x 10 minutes at a top of 3 + k kn; the
    // other paths (type 5) 600 m.
    void Day()
    {
        for (int32_t type = 0; type <= AL_NO_MM; ++type) {
            const int32_t at = DLOG_ROW_BYTES * type;
            pc_SetDouble(Log(), at + DLOG_ROW_DISTANCE, type == AL_ROAD ? 600.0 : 1000.0 * (type + 1));
            pc_SetInt(Log(), at + DLOG_ROW_SECONDS, 600 * (type + 1));
            pc_SetDouble(Log(), at + DLOG_ROW_TOP_SPEED, 3.0 + type);
        }
        pc_SetInt(Log(), DLOG_ROW_BYTES * AL_STOP + DLOG_ROW_SECONDS, 1800);
        pc_SetInt(Log(), DLOG_ROW_BYTES * AL_NOFIX + DLOG_ROW_SECONDS, 300);
        pc_SetU16(Log(), DLOG_MAX_ELEVATION, 2150);
        pc_SetU16(Log(), DLOG_MIN_ELEVATION, 1340);
        pc_SetDouble(Log(), DLOG_START_TIME, 81500);
        pc_SetDouble(Log(), DLOG_START_DATE, 190726);
        pc_SetDouble(Log(), DLOG_LAST_TIME, 163000);
        pc_SetDouble(Log(), DLOG_LAST_DATE, 190726);
        pc_SetInt(Log(), DLOG_CHANGED, 1);
    }
};

TEST_F(EditionDailyLog, RowsInTheEditionsOrderWithTheTotalRow)
{
    Day();
    ASSERT_EQ(wm_OpenDailyLogWindow(db), KTX_SUCCESS);
    // Ski: runs from the hardest, off the network with other paths, the
    // total without lifts, the lifts. Hiking: trails from the easiest,
    // cableways with other paths, off the network, the total of all.
    const char* const ski[kRows] = {"4.00", "3.00", "2.00", "1.00", "7.60", "17.6", "5.00"};
    const char* const hike[kRows] = {"1.00", "2.00", "3.00", "4.00", "5.60", "7.00", "22.6"};
    for (int32_t row = 0; row < kRows; ++row) {
        EXPECT_EQ(Text(&DailyLogWD, kDistanceField + row), Edition(ski[row], hike[row])) << row;
    }
    // The total's red band: area 6 at row 5 (ski), area 7 at row 6 (hiking).
    const int32_t band = Edition(6, 7);
    WinPosition at{};
    ASSERT_EQ(WN_DAGetPos(&DailyLogWD, band, &at), KTX_SUCCESS);
    EXPECT_EQ(at.y, kRowY[Edition(5, 6)]);
    const Rgb565Image screen = FrameBuffer();
    EXPECT_EQ(screen.pixels[static_cast<size_t>((319 - (at.y + 10)) * 240 + at.x + 23)], kTotalBand);
    ASSERT_NO_FATAL_FAILURE(Picture(EditionName() + "_dailylog", {&DailyLogWD}, EditionReferenceDir()));
}

} // namespace
