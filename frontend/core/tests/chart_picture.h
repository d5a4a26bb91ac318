// A chart drawn into the public chart area as the chart-draw task leaves
// it, for the pictures of what the front end draws over the chart.
#pragma once

#include "chart/drch.h"
#include "ui/graphics.h"

// Draws a chart into the public area as the chart-draw task leaves it: sea,
// a coast with land, a road and a town.
inline void fe_TestDrawPublicChart()
{
    GrContext chart{};
    gr_InitGC(&chart, 512, 512, PublicChartAreaVS);
    gr_SetGMode(&chart, 0);
    gr_SetColor(&chart, 0x9EDF);
    gr_DrawRectangle(&chart, 0, 0, 512, 512);
    GrPolygon land{};
    const GrPoint coast[] = {{0, 0}, {300, 0}, {260, 120}, {330, 230}, {250, 360}, {290, 511}, {0, 511}};
    for (const GrPoint& p : coast) {
        gr_PolygonAddVertex(&land, p);
    }
    gr_SetColor(&chart, 0xF7BE);
    gr_PolygonDraw(&chart, &land);
    gr_SetColor(&chart, 0x0000);
    gr_PolygonDrawBorder(&chart, &land);
    gr_SetColor(&chart, 0xE041);
    gr_SetPixelSize(&chart, 3);
    gr_SetAbsPenPos(&chart, 20, 40);
    gr_DrawAbsLine(&chart, 120, 200);
    gr_DrawAbsLine(&chart, 160, 420);
    gr_SetPixelSize(&chart, 1);
    gr_SetColor(&chart, 0x8410);
    gr_DrawRectangle(&chart, 100, 190, 40, 30);
}
