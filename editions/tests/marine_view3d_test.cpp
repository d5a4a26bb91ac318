// The marine 3D view's own behaviour: key modes 0 and 1 exchanged, and the
// active route copied from the route page into the 3D route.
#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/route3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void key(uint8_t code)
{
    KtxFeqBuffer message{};
    message.type = 1;
    message.body[0] = code;
    HandleKeyBoard(&message);
}

TEST(MarineView3D, TheDirectionKeysMoveTheViewpointInModeZeroAndTiltInModeOne)
{
    struct Case {
        int32_t mode;
        int held;
    };
    for (const Case c : {Case{0, NAV3D_KEY_FORWARD}, Case{1, NAV3D_KEY_TILT_UP}, Case{2, NAV3D_KEY_RAISE}}) {
        SCOPED_TRACE(c.mode);
        std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
        gMain3DKeyMode = c.mode;
        key(V3D_KEY_UP);
        EXPECT_EQ(gNav3D.keys[c.held], 1);
        key(V3D_KEY_UP + V3D_KEY_RELEASED);
        EXPECT_EQ(gNav3D.keys[c.held], 0);
    }
    gMain3DKeyMode = 0;
}

TEST(MarineView3D, TheRoutePageBecomesTheThreeDRouteWithItsStateAndTarget)
{
    KtxPage saved = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    alignas(8) uint8_t page[RTM_ROUTE_PAGE_BYTES] = {};
    ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE], nullptr, page, sizeof page, 1), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitPage(page, RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitLine(page, RTM_LINE_ROUTE), KTX_SUCCESS);
    std::vector<uint32_t> handles;
    const int32_t xs[3] = {1000, 1100, 1300};
    for (int32_t x : xs) {
        uint32_t handle = 0;
        ASSERT_EQ(rtm_SHPH_AppendPoint(page, x, 2000, nullptr, nullptr, nullptr, nullptr, "", &handle), KTX_SUCCESS);
        handles.push_back(handle);
    }
    FrontEndDBase db{};
    db.navigationMode = 2;
    db.targetPoint = handles[2];
    gI3D.frontEnd = &db;
    gI3DDatasetType = 0;
    gRouteHeight = 40;
    ASSERT_EQ(R3DInit(), 0);

    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    ASSERT_EQ(gRoute3D.count, 3);
    EXPECT_EQ(gRoute3D.points[0].x, 800);
    EXPECT_EQ(gRoute3D.points[2].x, 3200);
    EXPECT_EQ(gRoute3D.points[1].y, 40);
    EXPECT_EQ(gRoute3D.points[1].z, 800);
    EXPECT_EQ(gRoute3D.status, 1);
    EXPECT_EQ(gRoute3D.target, 2);

    db.navigationMode = 3;
    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    EXPECT_EQ(gRoute3D.status, 2);
    db.navigationMode = 1;
    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    EXPECT_EQ(gRoute3D.status, 0);

    gI3D.frontEnd = nullptr;
    gRouteHeight = 0;
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE] = saved;
}

} // namespace
