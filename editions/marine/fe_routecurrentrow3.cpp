// A row of the marine legs list's fuel and bearing page: the leg's end
// waypoint, the fuel used from the start (held to 9999, "----" for none)
// and the leg's bearing in whole degrees, 360 shown as 0.
#include "editions/marine/fe_routelegs_marine.h"
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"

#include "platform/ut.h"
#include "ui/cl_lang.h"

#include <cstring>

namespace {

// Prints one leg's row on the third page of the legs list. The fuel and bearing are first turned
// into text in two local buffers, and the row is painted only if neither conversion ended fatally.
// Both text helpers expect a buffer of kTextBytes.
constexpr int32_t kCodeNoValue = 31;  // "----"
constexpr int32_t kCodeDegree = 33;
constexpr double kMostShown = 9999.0;
constexpr int32_t kTextBytes = 16;

} // namespace

// The value comes by pointer because the limit is written back: a stored fuel of 12500 becomes
// 9999 in the route info itself, not just on screen.
KtxStatus fe_SUB_RouteFuelText(double* value, char* text)
{
    if (*value > kMostShown) {
        *value = kMostShown;
    }
    // Only an exact zero gives the dashes; 0.3 is still printed as a number.
    if (*value == 0.0) {
        return fe_NullEndedString(cl_GetCodeString(kCodeNoValue), text, kTextBytes);
    }
    ut_sprintf(text, "% 4.0f", *value);
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_RouteBearingText(double bearing, char* text)
{
    char degree[4] = {};
    const KtxStatus result = fe_NullEndedString(cl_GetCodeString(kCodeDegree), degree, sizeof degree);
    if (ktx_IsFatal(result)) {
        return result;
    }
    ut_sprintf(text, "% 3.0f", bearing);
    if (std::strcmp(text, "360") == 0) {
        std::strcpy(text, "  0");
    }
    // The bound keeps one byte for the terminator: after three characters at most 12 more are
    // appended.
    std::strncat(text, degree, kTextBytes - std::strlen(text) - 1);
    return KTX_SUCCESS;
}

KtxStatus fe_PrintPage03RowOnRouteCurrentListWin(FrontEndDBase* db, int32_t leg, uint16_t background, uint16_t text)
{
    constexpr int32_t kPage = 2;
    // A leg outside the list is no error; the row is simply not painted.
    if (leg < 0 || leg >= fe_routewin::legCount(db)) {
        return KTX_SUCCESS;
    }
    const int32_t y = fe_routewin::rowY(kPage, leg) + 1;
    char fuel[kTextBytes] = {}, bearing[kTextBytes] = {};
    const KtxStatus result = fe_Chain([&] { return fe_SUB_RouteFuelText(&db->routeInfo.fuel[leg], fuel); },
                                      [&] { return fe_SUB_RouteBearingText(db->routeInfo.totals[leg][1], bearing); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    return fe_routewin::paintRow(kPage, leg, background, text,
                                 {{5, y, db->routeInfo.names[leg]}, {110, y, fuel}, {185, y, bearing}});
}
