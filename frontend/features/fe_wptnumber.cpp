// The number of the route point on a marker, printed once the marker goes.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

#include "ui/wgl_screen.h"

#include <cstdio>

// Finds the first route point of kind FE_WPT_ON_MARKER at exactly x, y, sets it back to
// FE_WPT_ORDINARY with its attributes kept, and prints its index near its pixel. The kind is
// written before the tests for printing, so a point that gets no number is still changed. One
// point at most is handled per call.
KtxStatus fe_DrawWptNumber(FrontEndDBase* db, int32_t x, int32_t y)
{
    int16_t count = 0;
    KtxStatus result = fe_route::count(&count);
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        const uint32_t point = fe_route::handleAt(i);
        NvMeterPos at{};
        uint8_t kind = 0;
        uint16_t attributes = 0;
        result = rtm_SHPH_GetPosition(fe_route::page(), point, &at);
        if (!ktx_IsFatal(result)) {
            result = rtm_SHPH_GetProperties(fe_route::page(), point, &kind, &attributes);
        }
        // A fatal status takes this continue too; the loop condition then stops the walk and the
        // status is returned at the end.
        if (ktx_IsFatal(result) || kind != FE_WPT_ON_MARKER || at.x != x || at.y != y) {
            continue;
        }
        result = fe_route::write([&](void* page) {
            return rtm_SHPH_SetProperties(page, point, FE_WPT_ORDINARY, attributes);
        });
        // Point 0 gets no number, nor does any point while the redraw has not passed the ship
        // phase.
        if (ktx_IsFatal(result) || i == 0 || REDRAW_GetStatus() <= REDRAW_PHASE_SHIP) {
            return result;
        }
        WinPosition pixel{};
        bool usable = false;
        result = fe_route::pointPixel(point, &pixel, &usable);
        if (ktx_IsFatal(result) || !usable) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
        // One digit and several digits take different fonts and offsets: at pixel (100, 50), point
        // 9 is placed at (97, 42) and point 10 at (95, 46).
        const bool small = i < 10;
        char text[12];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(i));
        FeChartText label{pixel.x + (small ? -3 : -5), pixel.y + (small ? -8 : -4), text};
        FontSpec font{small ? 4 : 2, 1, 1, {0, 0}, 0};
        const uint32_t colour =
            (fe_PCONST_GetRouteColor(db->settings) ^ fe_PCONST_GetSeaColor(db->settings)) & 0xFFFF;
        return fe_PrintStringOnChartArea(&ChRotWin, &scrfull, &label, &font, colour);
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}
