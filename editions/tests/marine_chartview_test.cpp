// The marine chart rotation as the shared front end decides it with the
// edition's low-speed limit: unrotated below 0.7 knots in navigation and
// dialog status.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MarineChartView, TheChartRotatesOnlyFromSevenTenthsOfAKnot)
{
    std::vector<uint8_t> page(PCONST_SIZE);
    FrontEndDBase db{};
    db.settings = page.data();
    pc_SetInt(db.settings, PC_CHART_ROTATION, 2);
    pc_SetInt(db.settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
    pc_SetDouble(db.settings, PC_ROTATION_LIMIT, 4.0);
    db.chartRange = 0.5;
    db.fixStatus = FE_FIX_OK;
    db.gotoNearestOrigin = 1;
    RotInfo.on = 1;
    struct Case {
        int32_t status, previous;
        double speed;
        int32_t rotated;
    } cases[] = {
        {FE_ST_NAV, FE_ST_VOID, 0.5, 0},     {FE_ST_NAV, FE_ST_VOID, 0.69, 0},   {FE_ST_NAV, FE_ST_VOID, 0.7, 1},
        {FE_ST_NAV, FE_ST_VOID, 0.8, 1},     {FE_ST_NAV, FE_ST_VOID, 1.2, 1},    {FE_ST_DIALOG, FE_ST_NAV, 0.5, 0},
        {FE_ST_DIALOG, FE_ST_NAV, 0.8, 1},   {FE_ST_DIALOG, FE_ST_NAV, 1.2, 1},
        // Plan status keeps the outdoor rule: the rotation flag decides.
        {FE_ST_PLAN, FE_ST_NAV, 0.5, 1},
    };
    for (const Case& c : cases) {
        db.status = c.status;
        db.previousStatus = c.previous;
        db.speedOverGround = c.speed;
        EXPECT_EQ(fe_GetChartRotStatus(&db), c.rotated) << c.status << " at " << c.speed << " kn";
    }
    RotInfo.on = 0;
    db.status = FE_ST_NAV;
    db.speedOverGround = 0.8;
    EXPECT_EQ(fe_GetChartRotStatus(&db), 0) << "slow with the flag off";
}

} // namespace
