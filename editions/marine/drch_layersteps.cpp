// The marine edition's steps of the layer drawing: no terrain contours;
// a view drawn to its end has its tide and current stations read, and
// published when it is the view on screen.
#include "editions/marine/drch_marine.h"

#include "chart/drch_state.h"

void drch_DrawContourStep(const MapContext*, bool, bool*, bool*) {}

KtxStatus drch_ViewDrawn()
{
    const MapContext& map = CurrentMapContext2[CHA_FAMILY_CHART];
    float range = 0;
    if (ctk2r_GetViewRange(&map, &range) != KTX_SUCCESS || cha_IsChartLoaded(map.header.slot) != 1) {
        return KTX_SUCCESS;
    }
    return drch_ReadNewTCInformation(range, drch.date, drch.time, drch.timeOffset, drch.drawCurrentView);
}
