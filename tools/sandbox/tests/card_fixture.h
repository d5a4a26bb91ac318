// A sandbox card read back through the chart engine: the chart manager's
// contexts for the front end's 512 x 512 chart area and the base chart in
// slot 0, as the start-up opens them; the test opens the card's charts.
#pragma once

#include "tools/sandbox/sandbox_test.h"

#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/cha_read.h"
#include "platform/cfapi.h"

#include <gtest/gtest.h>

#include <fcntl.h>

class CardTest : public SandboxTest {
protected:
    static constexpr int32_t kAreaSide = 512;

    // The base chart of the card just written into slot 0.
    void OpenBaseChart()
    {
        cfa_Init();
        cha_CloseChartFile();
        DedazLoaded = 1;
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        ASSERT_EQ(cdt_Init(kAreaSide, kAreaSide, 1), KTX_SUCCESS);
        for (int* handle : {&ChInfo[0], &drch_cfFile[0]}) {
            *handle = po_open(CHA_BASE_CHART_PATH, O_RDONLY, 0);
            ASSERT_GE(*handle, 0);
        }
        ASSERT_EQ(cdt_loadMapDir(0), KTX_SUCCESS);
    }

    void TearDown() override
    {
        cha_CloseChartFile();
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        SandboxTest::TearDown();
    }

    static MapContext* View()
    {
        MapContext* context = nullptr;
        fe_GetMapContext(&context, CHA_FAMILY_CHART);
        return context;
    }

    // The view of the ship at the position as a zoom key asks it (over-zoom
    // off, as the settings leave it).
    static KtxStatus Choose(NvMeterPos position, double range, int32_t selector = 0)
    {
        CdtViewRequest request = {};
        request.viewType = CDT_VIEW_SHIP;
        request.points[0] = position;
        request.pointCount = 1;
        request.range = range;
        request.selector = selector;
        int32_t badAmplifier = 0, badAutoZoom = 0, points = 0;
        return cdt_SelectMap(&request, &badAmplifier, &badAutoZoom, &points);
    }
};
