// The tide and current windows opened from PLAN: their fields, curves,
// keys and pictures.
#include "frontend/tides/tests/tide_fixture.h"

namespace {

using namespace chartwriter;

TEST_F(TideTest, TheTideWindowShowsTheStationsDay)
{
    ASSERT_NO_FATAL_FAILURE(OpenTide());
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, 41);
    EXPECT_TRUE(Shown(TideWD));
    EXPECT_EQ(TideCurrentIsOpened, 1);
    TidePicture("tide_window");
}

TEST_F(TideTest, TheCurrentWindowShowsTheStationsDay)
{
    ASSERT_NO_FATAL_FAILURE(OpenCurrent(kFixtureRotary));
    EXPECT_TRUE(Shown(CurrentWD));
    TidePicture("current_window");
}

} // namespace
