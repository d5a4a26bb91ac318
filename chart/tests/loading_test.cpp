// Opening the base chart with the first view, the card's charts with their
// companions, the loaded-chart list, and unloading.
#include "chart/tests/loading_fixture.h"

TEST_F(LoadingTest, Probe)
{
    for (uint32_t w : {256u, 512u, 1024u, 2048u, 4096u}) {
        chartwriter::ChartPlan plan;
        plan.maps.push_back(chartwriter::Map(-20000000, -15000000, 20000000, 15000000, w, w));
        ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/NAND/dedaz.qx2"), chartwriter::BuildChart(plan)));
        float range = 0;
        const KtxStatus r = cha_InitView(240, 260, &range);
        MapDirectory* d = nullptr;
        fe_GetMapDirectory(&d, 0);
        std::printf("w %u result %x range %f maps %d b %d %d %d %d w %u\n", w, r, range, d->count, d->maps[0].xMin, d->maps[0].yMin, d->maps[0].xMax, d->maps[0].yMax, d->maps[0].width);
    }
}
