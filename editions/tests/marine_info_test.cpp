// The marine information windows: the course cell of the top bar and the
// speed on the compass page, with the marine test's own pictures.
#include "frontend/info/tests/info_fixture.h"
#include "frontend/info/tests/instrument_pages.h"

#include "frontend/info/fe_navwin.h"
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_navdata.h"

#include "frontend/core/fe_navplan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kMagnetic = 1, kTrue = 2;

class MarineInfo : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->status = FE_ST_NAV;
        pc_SetInt(db->settings, PC_SPEED_UNIT, 1);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, 1);
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
        db->gpsTime = 103000;
        db->gpsTimeValid = 1;
        db->speedOverGround = 5.5;
        db->courseOverGround = 123.0;
        db->magVariation = {2.0, 1};
    }
    static std::string MarineReferences() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
};

TEST_F(MarineInfo, TheTopBarShowsTheCourseOverGround)
{
    const struct {
        int32_t fix;
        int32_t reference;
        bool bad;
        int32_t label;
        int32_t course;
    } cases[] = {
        {FE_FIX_NONE, kMagnetic, true, 0, 0},
        {FE_FIX_BAD, kTrue, true, 0, 0},
        {FE_FIX_OK, kMagnetic, false, 32, 121},
        {FE_FIX_OK_NO_TIME, kTrue, false, 31, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " reference " << c.reference);
        db->fixStatus = c.fix;
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
        ASSERT_EQ(db->currentWindowId, FE_WIN_NAV_GENERIC);
        EXPECT_TRUE(fe_NavPageShown(&WindcorsWD));
        EXPECT_FALSE(fe_NavPageShown(&WindAltitWD)) << "no altitude cell";
        EXPECT_EQ(LangCode(&WindcorsWD, 0), 413);
        EXPECT_EQ(Field(&WindcorsWD, 0).badValue, c.bad ? 1 : 0);
        if (!c.bad) {
            EXPECT_EQ(LangCode(&WindcorsWD, 1), c.label);
            EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), c.course);
        }
        if (c.fix == FE_FIX_OK) {
            ASSERT_NO_FATAL_FAILURE(
                Picture("marine_top_bar", {&VmgSogWD, &WindcorsWD, &WindtimeWD}, MarineReferences()));
        }
        ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
        EXPECT_FALSE(fe_NavPageShown(&WindcorsWD));
    }
}

TEST_F(MarineInfo, ANewCourseAloneRefreshesTheCourseCell)
{
    db->fixStatus = FE_FIX_OK;
    pc_SetInt(db->settings, PC_MAGVAR, kTrue);
    ASSERT_EQ(wm_OpenNavGenericData(db), KTX_SUCCESS);
    db->courseOverGround = 250.0;
    ASSERT_EQ(wm_UpdateNavGenericData(db, 0), KTX_SUCCESS);
    EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), 123) << "no new course yet";
    db->courseChanged = 1;
    ASSERT_EQ(wm_UpdateNavGenericData(db, 0), KTX_SUCCESS);
    EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), 250);
    ASSERT_EQ(wm_CloseNavGenericData(db), KTX_SUCCESS);
}

TEST_F(MarineInfo, TheCompassPageShowsTheSpeedInItsUnit)
{
    ASSERT_NO_FATAL_FAILURE(CreateInstrumentPages());
    db->sensorData.heading = {30.0, 1};
    const struct {
        int32_t unit;
        int32_t fix;
        int32_t code;
        const char* shown;
    } cases[] = {
        {3, FE_FIX_OK, 20, "10"},  // 5.5 kts in km/h, in the speed box's three places
        {1, FE_FIX_OK_NO_TIME, 19, "5.5"},
        {2, FE_FIX_BAD, 21, "6.3"},
        {1, FE_FIX_NONE, 19, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " fix " << c.fix);
        pc_SetInt(db->settings, PC_SPEED_UNIT, c.unit);
        db->fixStatus = c.fix;
        ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
        EXPECT_EQ(LangCode(&CompassWD, 0), 63) << "SPEED";
        EXPECT_EQ(Field(&CompassWD, 0).badValue, c.shown ? 0 : 1);
        if (c.shown) {
            EXPECT_EQ(TextCode(&CompassWD, 0), c.code);
            EXPECT_EQ(Text(&CompassWD, 0).find(c.shown) != std::string::npos, true) << Text(&CompassWD, 0);
        }
        if (c.unit == 3) {
            ASSERT_NO_FATAL_FAILURE(Picture("marine_compass_page", {&CompassWD}, MarineReferences()));
        }
        // A new speed alone refreshes the cell.
        db->speedOverGround = 7.0;
        db->speedChanged = 1;
        ASSERT_EQ(wm_UpdateCompassWindow(db, 0), KTX_SUCCESS);
        if (c.unit == 1 && c.shown) {
            EXPECT_NE(Text(&CompassWD, 0).find("7.0"), std::string::npos) << Text(&CompassWD, 0);
        }
        db->speedOverGround = 5.5;
        db->speedChanged = 0;
        ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
    }
}

} // namespace
