// A row of the marine legs list's times page: the leg's end waypoint, the
// leg's time and the time from the start, "----" for a time that could not
// be computed.
#include "editions/marine/fe_routelegs_marine.h"
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"

#include "ui/cl_lang.h"

#include <cstring>

namespace {

constexpr int32_t kCodeNoValue = 31;  // "----"

} // namespace

KtxStatus fe_SUB_RouteTimeText(double packed, char* text)
{
    if (packed == 0.0) {
        return fe_NullEndedString(cl_GetCodeString(kCodeNoValue), text, 16);
    }
    return fe_FormatTime(text, packed);
}

KtxStatus fe_PrintPage02RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    constexpr int32_t kPage = 1;
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t y = fe_routewin::rowY(kPage, leg) + 1;
    char partial[16] = {}, total[16] = {};
    const KtxStatus result = fe_Chain([&] { return fe_SUB_RouteTimeText(db->routeInfo.legTime[leg], partial); },
                                      [&] { return fe_SUB_RouteTimeText(db->routeInfo.totalTime[leg], total); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_routewin::paintRow(kPage, leg, background, text,
                                 {{5, y, db->routeInfo.names[leg]}, {110, y, partial}, {165, y, total}});
}
