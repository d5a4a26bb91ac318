// The route's small services: positions as chart-area pixels, the display
// names, the time stamp of a new point and the neighbour test.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_utils.h"

#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "ui/cl_lang.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns route data into what the screen and the route page need. A position goes from Mercator
// metres to absolute pixels, to view pixels and then through the chart area's rotation; the public
// wrappers differ in how they report a position the chart refuses. The remaining helpers serve
// edits of the page: the neighbour test guards the start's move to the ship, and the date and time
// feed the stamp, with both changes passing through the shared write function.
constexpr int32_t kStartText = 37;       // language: "START"
constexpr int32_t kWaypointCode = 67;    // code table: "WAYPNT"
constexpr int32_t kShortCode = 22;       // code table: "WP"
constexpr uint8_t kNoTimeByte = 'N';

// The first byte is the length and the characters follow it: a 5 and then "START" gives five
// characters. Null gives an empty string.
std::string counted(const uint8_t* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// The conversion; refused is set when the chart cannot place the position
// (beyond the Mercator limits), and the pixel is then left as it was.
KtxStatus convert(int32_t x, int32_t y, WinPosition* pixel, bool* refused)
{
    *refused = false;
    MapContext* context = nullptr;
    KtxStatus result = fe_GetMapContext(&context, 0);
    if (ktx_IsFatal(result) || !context) {
        return result;
    }
    const NvMeterPos metres{x, y};
    ChPixel absolute{}, view{};
    result = ch2_MeterToPixel(context, &metres, &absolute);
    // Tested before the fatal check, so a position beyond the limits leaves as CH2_OUTSIDE_MAP
    // with refused set, whatever the severity of the original status.
    if (fe_IsBeyondChartLimits(result)) {
        *refused = true;
        return CH2_OUTSIDE_MAP;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    ch2_RelativePixels(context, &absolute, &view);
    const WinPosition area{view.x, view.y};
    const KtxStatus rotated = fe_ManagePointOnChartArea(&area, 1, pixel);
    // A fatal rotation wins; otherwise the conversion's own status is passed on, so a non-fatal
    // notice from it is not lost.
    return ktx_IsFatal(rotated) ? rotated : result;
}

} // namespace

KtxStatus fe_MercMeterToViewPixel(int32_t x, int32_t y, WinPosition* pixel)
{
    bool refused = false;
    return convert(x, y, pixel, &refused);
}

// Folds non-fatal statuses into success, so callers must look at usable before they use the pixel.
KtxStatus fe_route::metresPixel(int32_t x, int32_t y, WinPosition* pixel, bool* usable)
{
    bool refused = false;
    const KtxStatus result = convert(x, y, pixel, &refused);
    *usable = !ktx_IsFatal(result) && !refused;
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_route::pointPixel(uint32_t handle, WinPosition* pixel, bool* usable)
{
    *usable = false;
    NvMeterPos at{};
    KtxStatus result = rtm_SHPH_GetPosition(page(), handle, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return metresPixel(at.x, at.y, pixel, usable);
}

// Unlike pointPixel, this hands on the conversion's status, and a refused position shows only in
// that code.
KtxStatus fe_GetWaypointPos(uint32_t handle, WinPosition* pixel)
{
    NvMeterPos at{};
    const KtxStatus result = rtm_SHPH_GetPosition(fe_route::page(), handle, &at);
    return ktx_IsFatal(result) ? result : fe_MercMeterToViewPixel(at.x, at.y, pixel);
}

KtxStatus fe_IsRouteEmpty(int32_t* empty)
{
    int16_t count = 0;
    const KtxStatus result = fe_route::count(&count);
    *empty = count == 0 ? 1 : 0;
    return result;
}

// Point 7 becomes "WP 7" in the short form and "WAYPNT07" in the long one. The start has no
// number: it is "START", or empty in the short form.
KtxStatus fe_GetWaypointName(void* routePage, uint32_t handle, char* text, int32_t size, int32_t shortForm)
{
    int16_t index = 0;
    const KtxStatus result = rtm_SHPH_GetSequentialIndex(routePage, handle, &index);
    if (ktx_IsFatal(result)) {
        return result;
    }
    std::string name;
    if (index == 0) {
        name = shortForm ? std::string() : counted(cl_GetLangString(kStartText));
    } else if (shortForm) {
        name = counted(cl_GetCodeString(kShortCode)) + " " + std::to_string(index);
    } else {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(index));
        name = counted(cl_GetCodeString(kWaypointCode)) + digits;
    }
    // Cuts the name to size - 1 characters and ends it with a zero: "WP 12" in a buffer of 5
    // becomes "WP 1". A size of 0 or less writes nothing.
    if (size > 0) {
        const size_t room = static_cast<size_t>(size - 1);
        name.resize(std::min(name.size(), room));
        std::memcpy(text, name.c_str(), name.size() + 1);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_GetDateTime(FrontEndDBase* db, uint8_t* time, uint8_t* date)
{
    if (db->fixStatus == FE_FIX_OK && db->gpsDateValid) {
        double localDate = 0, localTime = 0;
        KtxStatus result = fe_LocalDateTime(db, &localDate, &localTime);
        if (!ktx_IsFatal(result)) {
            result = fe_FloatToTime(localTime, time);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_FloatToDate(localDate, date);
        }
        return result;
    }
    // Without a fix or a valid date, all three bytes of each are set to 'N' and the call still
    // succeeds, so a point can be stamped without a time.
    std::memset(time, kNoTimeByte, 3);
    std::memset(date, kNoTimeByte, 3);
    return KTX_SUCCESS;
}

// Compares exact metres with the previous and next points only; the same position elsewhere in the
// route is accepted.
KtxStatus fe_CheckNewWaypointPosition(void* routePage, uint32_t handle, int32_t x, int32_t y)
{
    if (handle == RTM_NO_HANDLE) {
        return KTX_SUCCESS;  // no point, so no neighbour to meet
    }
    uint32_t neighbours[2] = {RTM_NO_HANDLE, RTM_NO_HANDLE};
    KtxStatus result = rtm_SHPH_GetPrev(routePage, handle, &neighbours[0]);
    if (!ktx_IsFatal(result)) {
        result = rtm_SHPH_GetNext(routePage, handle, &neighbours[1]);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    for (uint32_t neighbour : neighbours) {
        if (neighbour == RTM_NO_HANDLE) {
            continue;
        }
        NvMeterPos at{};
        result = rtm_SHPH_GetPosition(routePage, neighbour, &at);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (at.x == x && at.y == y) {
            return FE_WPT_SAME_POSITION;
        }
    }
    return KTX_SUCCESS;
}


// Callers pass an index one or two before the target, which can be negative; such a value draws
// from the start.
KtxStatus fe_route::drawFrom(FrontEndDBase* db, int32_t first) { return fe_DrawRoute(db, first < 0 ? 0 : first); }

KtxStatus fe_route::stamp(FrontEndDBase* db, uint32_t handle)
{
    uint8_t time[3], date[3];
    // Read before the page is written, so a fatal error here leaves the point's old stamp.
    const KtxStatus result = fe_GetDateTime(db, time, date);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return write([handle, &time, &date](void* routePage) {
        return rtm_SHPH_SetTimeDate(routePage, handle, packed3(time), packed3(date));
    });
}

KtxStatus fe_route::startToShip(FrontEndDBase* db)
{
    const uint32_t start = handleAt(0);
    if (start == RTM_NO_HANDLE) {
        return KTX_SUCCESS;
    }
    // If the next point already lies at the ship's position, the start stays where it is and the
    // call reports success, since moving it would make a leg of no length.
    const KtxStatus checked = fe_CheckNewWaypointPosition(page(), start, db->ship.x, db->ship.y);
    if (ktx_IsFatal(checked) || checked == FE_WPT_SAME_POSITION) {
        return ktx_IsFatal(checked) ? checked : KTX_SUCCESS;
    }
    return write([start, db](void* routePage) { return rtm_SHPH_SetPosition(routePage, start, db->ship.x, db->ship.y); });
}

void fe_route::chooseTarget(FrontEndDBase* db, uint32_t handle)
{
    // The new target goes in first, as the mode is then derived from the same record.
    db->targetPoint = handle;
    db->navigationMode = chosenTargetState(db);
}
