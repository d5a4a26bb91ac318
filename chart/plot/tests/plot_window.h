// The plotting's own window for tests and benchmarks: a 1024 x 1024 chart
// area built from descriptor tables as the draw task builds its private
// area, its rotation context and polygon filler, the front end's 4-bit
// colour table and line patterns.
#pragma once

#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"
#include "platform/sys_display.h"
#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <memory>
#include <vector>

namespace plotting {

constexpr int32_t kArea = 1024;
constexpr int32_t kView = 512;
constexpr uint16_t kPaper = 0xFFFF;

// The private chart area's window: one chart area, 1024 x 1024.
inline const WnInit kChartWin = {0, 0, 240, 320, 0, 0, 0, 0, {0, 0}, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0};
inline const DrawAreaInit kChartAreaInit = {{0, 0, kArea, kArea, 0x01000000, 0xFFFF, 0x0000},
                                            0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000};

struct ChartWindow {
    std::vector<uint32_t> windowPixels = std::vector<uint32_t>(240 / 2 * 320);
    std::vector<uint32_t> areaPixels = std::vector<uint32_t>(kArea / 2 * kArea);
    Widget widgets[1]{};
    ChartAreaControl controls[1]{};
    WinInitInfo info{};
    WD frame{};
    GrContext gc{};
    GrRotContext rotation{};
    std::unique_ptr<PolyFillContext> fill = std::make_unique<PolyFillContext>();
    std::vector<uint32_t> fillBits = std::vector<uint32_t>(kArea / 32 * kArea);

    // Builds the window into `target` (its own frame by default).
    KtxStatus Build(WD* target = nullptr)
    {
        WD& into = target ? *target : frame;
        const int p = win_PositionOf(WK_CHART_AREA);
        info.pixelArea = windowPixels.data();
        info.windowInit = &kChartWin;
        info.counts[p] = 1;
        info.initArrays[p] = &kChartAreaInit;
        info.widgetArrays[p] = widgets;
        info.controlArrays[p] = controls;
        KtxStatus result = WN_WinInit(&into, &info);
        if (ktx_IsFatal(result)) {
            return result;
        }
        gr_InitGC(&gc, kArea, kArea, areaPixels.data());
        result = WN_SetFocus(&into, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
        for (int32_t event : {WEV_AttachGC, WEV_DetachWin, WEV_Draw}) {
            if (ktx_IsFatal(result)) {
                return result;
            }
            result = wfr_ProcessEvent(&into, event, event == WEV_AttachGC ? &gc : nullptr, nullptr, nullptr);
        }
        if (ktx_IsFatal(result) || ktx_IsFatal(result = WN_CHSetRefreshMode(&into, 0))) {
            return result;
        }
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 1};
        result = WN_CHSetShuttle(&into, &shuttle, nullptr);
        if (ktx_IsFatal(result)) {
            return result;
        }
        gr_ResetRotationContext(&rotation);
        gr_SetRotationAreaSource(&rotation, &gc);
        return WN_CHAttachRotContext(&into, &rotation);
    }

    void Clear(uint16_t colour)
    {
        gr_SetClipArea(&gc, 0, 0, kArea, kArea);
        gr_SetColor(&gc, colour);
        gr_SetGMode(&gc, GR_MODE_REPLACE);
        gr_SetPatternStatus(&gc, 0);
        gr_DrawRectangle(&gc, 0, 0, kArea, kArea);
    }

    // Pixel at chart-area (x, y), y up.
    uint16_t At(int32_t x, int32_t y) const { return gf_GetPixel(&gc, x, gc.height - 1 - y); }
};

// The front end's colour table of 4-bit bitmaps.
inline void InstallColourTable()
{
    const uint32_t colours[16] = {0x0000, 0x8000, __getgreen(), __getbrown(), 0x0010, 0x8010, __getcyan(), 0xBDF7,
                                  0x8410, 0xE041, 0x0F45, 0xFFE0, 0x001F, 0xEA1F, __getlightcyan(), 0xFFFF};
    gf_SetBmpCorresponceTable(colours, 16);
}

// Line patterns (pattern table 0) as the front end installs them: 16-pixel
// runs, 0 solid, 1 long dashes, 2 dots, 3 short dashes, 4 dashes.
inline void InstallLinePatterns()
{
    static const uint8_t patterns[8 * 2] = {0xFF, 0xFF, 0xFF, 0x0F, 0x55, 0x55, 0x33, 0x33,
                                            0xFF, 0x00, 0x0F, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF};
    WinAddPattern add{0, patterns, 16, 1, 2};
    WN_AddPatternTable(&add);
}

// The plotting installed on the window as the draw task installs it: the
// rotation/size record, the fonts and tables, the front end's colours and
// line patterns.
inline KtxStatus InstallPlotting(ChartWindow& w)
{
    PlReOeData record{&w.rotation, w.fill.get(), w.fillBits.data(), 512, 512, 1024, 1024, PL_SIZE_NORMAL, 2};
    plt_initPlReOeData(&record);
    const KtxStatus result = plt_InitWL(&w.frame, 0, nullptr, 12, 1);
    InstallColourTable();
    InstallLinePatterns();
    return result;
}

// The settings of a drawing on the window: full details, normal symbols, the
// day palette, a safety depth of 5 m, the chart's contour lines.
inline PlotSettings DrawingSettings(ChartWindow& w)
{
    PlotSettings settings{};
    settings.depthUnit = 1;
    settings.lineOption = PL_NO_CONTOUR_LIMIT;
    settings.safetyDepth = 5;
    settings.rotation = &w.rotation;
    settings.polyFill = w.fill.get();
    settings.symbolSize = PL_SIZE_NORMAL;
    settings.presentation = 2;
    settings.palette = 1;
    settings.chartDetails = PL_DETAILS_FULL;
    settings.contourLineSet = PL_CONTOURS_FROM_CHART;
    settings.photoOverlay = 1;
    return settings;
}

} // namespace plotting
