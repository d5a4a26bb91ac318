// The program-mode window in both outdoor editions: it opens on the running
// program's row, that row leaves, and the other programs' rows ask to hand
// over when installed.
#include "editions/tests/outdoor_edition.h"

#include "frontend/info/tests/setup_fixture.h"

namespace {

TEST_F(SetupTest, ProgramModeOpensOnTheEditionsOwnRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_MODE, FE_DIALOG_SETUP_MODE));
    const int32_t own = Edition(1, 2);
    EXPECT_EQ(Row(&SetupModeWD), own);
    const struct {
        int32_t row;
        const char* check;
        const char* program;
        int32_t warning;
    } rows[] = {
        {0, "/mnt/NAND/SVX_check", "/mnt/NAND/K5_svx", FE_WARNING_TO_MARINE},
        {1, "/mnt/NAND/SKI_check", "/mnt/UPDATE/K5_ski", FE_WARNING_TO_SKI},
        {2, "/mnt/NAND/HIKE_check", "/mnt/UPDATE/K5_hike", FE_WARNING_TO_HIKING},
        {3, "/mnt/NAND/RVX_check", "/mnt/NAND/rvx/K5_rvx", FE_WARNING_TO_ROAD},
    };
    for (bool installed : {false, true}) {
        for (const auto& r : rows) {
            if (r.row == own) {
                continue;
            }
            SCOPED_TRACE(r.row);
            if (installed) {
                Install(r.check, r.program);
            }
            AlarmDescr = fe_InitialAlarmDescr;
            ASSERT_EQ(fe_setup::setRow(&SetupModeWD, r.row), KTX_SUCCESS);
            ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
            EXPECT_TRUE(Pending(installed ? r.warning : 76));
            EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MODE) << "the page stays";
        }
    }
    // The own row leaves, even with every program installed.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(fe_setup::setRow(&SetupModeWD, own), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ExpectSetupMain(FE_SETUP_ROW_MODE);
    EXPECT_FALSE(Shown(SetupModeWD));
}

} // namespace
