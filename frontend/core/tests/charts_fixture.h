// Charts written by the chart writer and loaded as the device holds them,
// for the tests whose views the chart manager chooses: the base chart's
// world maps in slot 0 and a card chart of one map of 400 km in slot 1, its
// south-west corner at (0, kCardChartY0).
#pragma once

#include "frontend/core/fe_view.h"

#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/cfa.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <string>

constexpr int32_t kCardChartY0 = 4000000;
constexpr int32_t kCardChartSide = 400000;

// Base is FrontEndTest or a fixture built on it.
template <class Base>
class WithCharts : public Base {
protected:
    // The maps go too, so that no later test in the process finds them.
    void TearDown() override
    {
        NoCharts();
        Base::TearDown();
    }

    // No chart file open or counted, the map directories empty and no map
    // chosen.
    static void NoCharts()
    {
        cfa_Init();
        cha_CloseChartFile();
        NumOfLoadedCharts = 0;
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            ASSERT_EQ(cdt_initMapdir(family), KTX_SUCCESS);
        }
        ASSERT_EQ(cdt_Init(512, 512, 1), KTX_SUCCESS);
    }

    void LoadCharts()
    {
        ASSERT_NO_FATAL_FAILURE(NoCharts());
        DedazLoaded = 1;
        const auto square = [](int32_t x, int32_t y, int32_t side) {
            return chartwriter::Map(x, y, x + side, y + side, 4096, 4096);
        };
        chartwriter::ChartPlan base;
        base.maps = {square(-9000000, -9000000, 18000000), square(-8000000, -8000000, 16000000)};
        chartwriter::ChartPlan card;
        card.maps = {square(0, kCardChartY0, kCardChartSide)};
        ASSERT_NO_FATAL_FAILURE(Open(0, base));
        ASSERT_NO_FATAL_FAILURE(Open(1, card));
        for (ChartSlot slot : {0, 1}) {
            ASSERT_EQ(cdt_loadMapDir(slot), KTX_SUCCESS) << slot;
        }
    }

    // The view's range as the chart manager holds it, rounded.
    static double ViewRange()
    {
        float range = 0;
        EXPECT_EQ(ctk2r_GetViewRange(&QX2MapContext, &range), KTX_SUCCESS);
        return fe_RoundActualRange(range);
    }

    // Writes a chart into the card and opens it in a slot.
    void Open(ChartSlot slot, const chartwriter::ChartPlan& plan)
    {
        const std::string absolute = "/mnt/UPDATE/view" + std::to_string(slot) + ".qx2";
        const std::string path = this->Path(absolute);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(chartwriter::WriteFile(path, chartwriter::BuildChart(plan)));
        ChInfo[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
        drch_cfFile[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
        ASSERT_GE(ChInfo[slot], 0);
        ASSERT_GE(drch_cfFile[slot], 0);
    }
};
