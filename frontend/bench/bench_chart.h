// The front end's start-up as the chart benchmarks need it: the toolkit,
// the tables, the chart windows, the point store's pages and a map context
// of 10 m a pixel with its origin at (kXMin, kYMin).
#pragma once

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_windows.h"

#include "chart/cha.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"

namespace fe_bench {

constexpr double kMetresPerPixel = 10.0;
constexpr int32_t kXMin = 1000000, kYMin = 5000000;

inline void startUp()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    Create_KTX_Semaphore(KTX_SEM_PCAS_FL, "PCAS_FL", 1);
    for (int lock : {KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK, KTX_SEM_RTM_TRACK_INFO}) {
        Create_KTX_Semaphore(lock, "RTM", 1);
    }
    fe_InitBackupMemoryPages();
    wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
    fe_CreateAllTables(0);
    WinVideoMode mode = {240, 320, nullptr};
    wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull);
    fe_InitBkgndWin();
    fe_InitChartRotateWin();
    fe_InitRotContext();
    MapContext* context = nullptr;
    fe_GetMapContext(&context, 0);
    context->header.xMin = kXMin;
    context->header.yMin = kYMin;
    context->header.width = context->header.height = 1u << 20;
    context->zoom.zoom = 0;
    context->zoom.metresPerPixelX = context->zoom.metresPerPixelY = kMetresPerPixel;
    context->view.viewMaxX = context->view.viewMaxY = 1023;
}

} // namespace fe_bench
