// The searches of the spot search, one kind each: markers, route waypoints
// and legs, port-services icons, tide and current stations, navaids and
// roads, with the hold flags that keep an item unspotted until the cursor
// has left every item of its kind.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "chart/chart_status.h"
#include "platform/ktx_task.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Half the width of the waypoint's hit area on each pixel row, indexed by the row's distance from
// the point plus 9. Index 9 is the point's own row, 9 pixels to either side; indexes 0 and 18 are
// the outermost rows with 3.
constexpr int32_t kWaypointHalfWidths[19] = {3, 5, 6, 7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 8, 8, 7, 6, 5, 3};
constexpr int32_t kMarkerDx = 7, kMarkerDy = 6;
// First and last column hit on each row, both inclusive, counted from the object's view point. Row
// 3 holds {1, 4}, so a cursor 3 rows and 1 to 4 columns from the point is on the object.
constexpr int32_t kNavaidRows[15][2] = {{0, 2}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8},
                                        {1, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}};
constexpr int32_t kRoadRows[11][2] = {{5, 5}, {4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10},
                                      {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}};
constexpr int32_t kPortFirst = 1, kPortLast = 19;
// Start value of the shortest distance in the leg search; a leg has to come in below it to be
// remembered.
constexpr int32_t kNoDistance = 40076600;
// The station kinds handed to tca_STATION_SetSiteQual and kept in selectedStationKind; they are a
// numbering apart from the FE_SPOT_ kinds.
constexpr int32_t kTideKind = 5, kCurrentKind = 6;

// Kind and value are written as a pair because the value can only be read by its kind: a point
// handle for markers, waypoints and legs, a list index for icons, stations and objects.
void spot(FrontEndDBase* db, int32_t kind, uint32_t value)
{
    db->spotSearchKind = kind;
    db->selectedItem = value;
}

// Applies a hold flag to a search's hit: held, nothing is spotted, and the
// flag clears once nothing of the kind is hit.
bool applyHold(FrontEndDBase* db, int32_t* hold, bool hit, int32_t kind, uint32_t value)
{
    // A held hit also wipes the present spot. With the flag at 1, a search on an item leaves it at
    // 1, the first search that hits nothing sets it to 0, and only a search after that can spot an
    // item again.
    if (*hold == 1) {
        spot(db, FE_SPOT_NONE, 0);
        if (!hit) {
            *hold = 0;
        }
        return false;
    }
    spot(db, hit ? kind : FE_SPOT_NONE, hit ? value : 0);
    return hit;
}

// The pixel of a point of a line, false when the chart cannot place it.
bool pixelOf(void* page, uint32_t handle, WinPosition* pixel, KtxStatus* result)
{
    // False covers two cases that callers tell apart by the status: a failed call, or a point the
    // chart cannot place. In the second case the status is turned into success so that one point
    // off the map does not end the walk.
    NvMeterPos at{};
    *result = rtm_SHPH_GetPosition(page, handle, &at);
    if (*result != KTX_SUCCESS) {
        return false;
    }
    *result = fe_MercMeterToViewPixel(at.x, at.y, pixel);
    // Worked out before the status is reset below, which would otherwise lose CH2_OUTSIDE_MAP.
    const bool placed = !ktx_IsFatal(*result) && *result != CH2_OUTSIDE_MAP;
    if (!ktx_IsFatal(*result)) {
        *result = KTX_SUCCESS;
    }
    return placed;
}

// Walks a line's points; hit(pixel) decides. The handle hit, or none.
template <class Hit>
KtxStatus firstHit(void* page, Hit hit, uint32_t* found)
{
    *found = RTM_NO_HANDLE;
    uint32_t handle = RTM_NO_HANDLE;
    KtxStatus result = rtm_GetFirstOfLine(page, &handle);
    // A status that is neither success nor fatal means there is no first point to test: the search
    // ends as a plain miss.
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    while (handle != RTM_NO_HANDLE) {
        WinPosition pixel{};
        // The hit test runs only for a placed point, so it does not see the zeroed pixel of one
        // that could not be placed.
        if (pixelOf(page, handle, &pixel, &result) && hit(pixel)) {
            *found = handle;
            return KTX_SUCCESS;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Starts as no handle, so the loop also ends when the call leaves it unset.
        uint32_t next = RTM_NO_HANDLE;
        result = rtm_SHPH_GetNext(page, handle, &next);
        if (result != KTX_SUCCESS) {
            return ktx_IsFatal(result) ? result : KTX_SUCCESS;
        }
        handle = next;
    }
    return KTX_SUCCESS;
}

bool onWaypoint(int32_t cx, int32_t cy, const WinPosition& p)
{
    const int32_t dy = cy - p.y;
    // The row check has to come first: it keeps the index within 0 to 18. At a row distance of -9
    // the index is 0, and the cursor may be 3 columns off at most.
    return dy >= -9 && dy <= 9 && std::abs(cx - p.x) <= kWaypointHalfWidths[dy + 9];
}

// Shared by the waypoint search and by fe_UpdateSearchStatusForWp, so both judge by the same hit
// area. It changes no spot state; no waypoint under the cursor gives RTM_NO_HANDLE with success.
KtxStatus waypointUnder(const FrontEndDBase* db, uint32_t* found)
{
    const int32_t cx = db->cursor.pixelX, cy = db->cursor.pixelY;
    return firstHit(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data,
                    [cx, cy](const WinPosition& p) { return onWaypoint(cx, cy, p); }, found);
}

template <int Rows>
bool inRows(const int32_t (&rows)[Rows][2], int32_t dx, int32_t dy)
{
    // Unlike the waypoint test this one is not centred: the point is the corner where rows and
    // columns start, and a cursor at a negative row distance misses before the table is read.
    return dy >= 0 && dy < Rows && dx >= rows[dy][0] && dx <= rows[dy][1];
}

// The first object in list order under the cursor wins. Outside spot mode nothing is searched and
// the recorded spot stays; in spot mode a miss clears the spot but leaves selectedObject at the
// last object hit.
template <int Rows>
KtxStatus searchObjects(FrontEndDBase* db, const int32_t (&rows)[Rows][2], int32_t kind, int32_t* found)
{
    *found = 0;
    if (!fe_SUB_SpotMode(db)) {
        return KTX_SUCCESS;
    }
    const int32_t count = std::min(db->spotObjects.count, FE_SPOT_OBJECTS);
    for (int32_t i = 0; i < count; ++i) {
        const WinPosition chart{db->spotObjects.objects[i].x, db->spotObjects.objects[i].y};
        WinPosition view{};
        // Objects are stored in chart coordinates, the cursor in view pixels, so each point is
        // converted before the comparison.
        const KtxStatus result = fe_ManagePointOnChartArea(&chart, 1, &view);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (inRows(rows, db->cursor.pixelX - view.x, db->cursor.pixelY - view.y)) {
            spot(db, kind, static_cast<uint32_t>(i));
            db->selectedObject = i;
            *found = 1;
            return KTX_SUCCESS;
        }
    }
    spot(db, FE_SPOT_NONE, 0);
    return KTX_SUCCESS;
}

// The box of a station icon: its size and the corner's offset from the icon.
void stationBox(const FrontEndDBase* db, bool tide, int32_t* size, int32_t* offsetX, int32_t* offsetY)
{
    *size = 24;
    *offsetX = *offsetY = 0;
    // The setting matters only at a chart range of 1.0 or less with a fix. Setting 1 enlarges the
    // box, setting 2 keeps 24 pixels but moves its corner, and other values keep the plain box.
    if (db->chartRange > 1.0 || db->fixStatus == FE_FIX_NONE) {
        return;
    }
    const int32_t oldEyes = pc_GetInt(db->settings, PC_OLD_EYES);
    if (oldEyes == 1) {
        *size = tide ? 34 : 46;
    } else if (oldEyes == 2) {
        *offsetX = tide ? 25 : 48;
        *offsetY = tide ? 16 : 48;
    }
}

// Tide and current entries differ in length, so the number of words is taken from the array's type
// and the position's word is chosen by the tide flag.
template <int Words>
KtxStatus searchStations(FrontEndDBase* db, const int32_t (&stations)[FE_TC_STATIONS][Words], int32_t count,
                         int32_t* selected, bool tide, int32_t* found)
{
    *found = 0;
    int32_t size = 0, offsetX = 0, offsetY = 0;
    stationBox(db, tide, &size, &offsetX, &offsetY);
    // The icon position's words: 32 and 36 of a tide entry, 24 and 28 of a current entry.
    const int xWord = tide ? 8 : 6;
    // Starting at the box size makes one comparison serve as box test and as nearest test. A later
    // station must be closer in both directions: after a hit at 10, 10 a station at 4, 12 is
    // passed over, while one at 4, 9 replaces it.
    int32_t best = -1, bestDx = size, bestDy = size;
    for (int32_t i = 0; i < std::min(count, FE_TC_STATIONS); ++i) {
        const int32_t dx = db->cursor.pixelX - (stations[i][xWord] + offsetX);
        const int32_t dy = db->cursor.pixelY - (stations[i][xWord + 1] + offsetY);
        if (dx >= 0 && dy >= 0 && dx < bestDx && dy < bestDy) {
            best = i, bestDx = dx, bestDy = dy;
        }
    }
    // A miss leaves the spot and the selected station as they were, unlike searchObjects, which
    // clears the spot.
    if (best < 0) {
        return KTX_SUCCESS;
    }
    *found = 1;
    *selected = best;
    // Only the spot depends on the mode; the selected index, the station kind and the site are set
    // on each hit.
    if (fe_SUB_SpotMode(db)) {
        spot(db, tide ? FE_SPOT_TIDE : FE_SPOT_CURRENT, static_cast<uint32_t>(best));
    }
    db->selectedStationKind = tide ? kTideKind : kCurrentKind;
    const KtxStatus result = tca_STATION_SetSiteQual(tide ? kTideKind : kCurrentKind);
    // Word 0 of the entry is the site code, set after the kind and only when setting the kind did
    // not fail fatally.
    return ktx_IsFatal(result) ? result : tca_STATION_SetSiteCode(stations[best][0]);
}

} // namespace

KtxStatus fe_SearchingForMarker(FrontEndDBase* db, int32_t* found)
{
    *found = 0;
    // A dialog hides the working status, so the one before it decides which position is used.
    int32_t status = db->status;
    if (status == FE_ST_DIALOG) {
        status = db->previousStatus;
    }
    if (status != FE_ST_PLAN && status != FE_ST_NAV) {
        return FE_ERR_SPOT_STATUS;
    }
    if (!fe_SUB_SpotMode(db)) {
        return KTX_SUCCESS;
    }
    // In navigation the ship's position is tested in place of the cursor's, so markers are spotted
    // as the ship comes over them.
    const FePointingDevice& cursor = status == FE_ST_NAV ? db->ship : db->cursor;
    const int32_t cx = cursor.pixelX, cy = cursor.pixelY;
    uint32_t marker = RTM_NO_HANDLE;
    // The box reaches 7 pixels to each side and 6 up and down, 15 by 13 in all; where markers
    // overlap, the first in the line wins.
    const KtxStatus result = firstHit(
        fe_MarkerPage(),
        [cx, cy](const WinPosition& p) { return std::abs(cx - p.x) <= kMarkerDx && std::abs(cy - p.y) <= kMarkerDy; },
        &marker);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *found = applyHold(db, &db->markerSearchRestart, marker != RTM_NO_HANDLE, FE_SPOT_MARKER, marker) ? 1 : 0;
    return KTX_SUCCESS;
}

KtxStatus fe_SearchingForWaypoint(FrontEndDBase* db, int32_t* found)
{
    *found = 0;
    if (!fe_SUB_SpotMode(db)) {
        return KTX_SUCCESS;
    }
    uint32_t point = RTM_NO_HANDLE;
    const KtxStatus result = waypointUnder(db, &point);
    if (ktx_IsFatal(result)) {
        return result;
    }
    applyHold(db, &db->waypointSearchRestart, point != RTM_NO_HANDLE, FE_SPOT_WAYPOINT, point);
    // Reported even while held, so that nothing under it is spotted.
    *found = point != RTM_NO_HANDLE ? 1 : 0;
    return KTX_SUCCESS;
}

KtxStatus fe_SearchingForRouteLeg(FrontEndDBase* db, int32_t* found)
{
    *found = 0;
    void* page = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
    int16_t count = 0;
    KtxStatus result = rtm_GetCountOfLine(page, &count);
    // An empty route leaves the spot and the hold flag alone. A route of one point has no leg, but
    // still goes on to the hold below, which a miss releases.
    if (ktx_IsFatal(result) || !fe_SUB_SpotMode(db) || count < 1) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    const int32_t tolerance = db->legPickTolerance;
    const int64_t cx = db->cursor.pixelX, cy = db->cursor.pixelY;
    int64_t smallest = kNoDistance;
    uint32_t leg = RTM_NO_HANDLE;
    uint32_t from = RTM_NO_HANDLE;
    // Each leg joins point i to point i + 1, so three points give the legs 0-1 and 1-2.
    for (int32_t i = 0; i + 1 < count; ++i) {
        uint32_t a = RTM_NO_HANDLE, b = RTM_NO_HANDLE;
        result = fe_Chain([&] { return rtm_SHSI_GetPointHandle(page, i, &a); },
                          [&] { return rtm_SHSI_GetPointHandle(page, i + 1, &b); });
        if (ktx_IsFatal(result)) {
            return result;
        }
        WinPosition p1{}, p2{};
        const bool placed = pixelOf(page, a, &p1, &result) && pixelOf(page, b, &p2, &result);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
        // A leg whose ends fall on one pixel has no direction: skipped.
        if (!placed || (dx == 0 && dy == 0)) {
            continue;
        }
        const int64_t loX = std::min(p1.x, p2.x), hiX = std::max(p1.x, p2.x);
        const int64_t loY = std::min(p1.y, p2.y), hiY = std::max(p1.y, p2.y);
        // The box of an upright or flat leg would be a single pixel wide, so the tolerance widens
        // it across the leg. A slanted leg uses the box between its ends as it is.
        const bool within = dx == 0   ? std::llabs(cx - p1.x) < tolerance && cy >= loY && cy <= hiY
                            : dy == 0 ? std::llabs(cy - p1.y) < tolerance && cx >= loX && cx <= hiX
                                      : cx >= loX && cx <= hiX && cy >= loY && cy <= hiY;
        if (!within) {
            continue;
        }
        // The cursor is projected onto the leg, and the distance to the foot is cut to whole
        // pixels. For a leg from 0, 0 to 10, 10 and the cursor at 8, 4 the scale is 120 / 200 =
        // 0.6, the foot 6, 6 and the distance 2.83, kept as 2.
        const double ux = static_cast<double>(cx - p1.x), uy = static_cast<double>(cy - p1.y);
        const double scale = (ux * static_cast<double>(dx) + uy * static_cast<double>(dy)) /
                             static_cast<double>(dx * dx + dy * dy);
        const auto distance = static_cast<int64_t>(std::hypot(static_cast<double>(dx) * scale - ux,
                                                              static_cast<double>(dy) * scale - uy));
        // On equal distances the earlier leg stays. A leg is known by the handle of its starting
        // point.
        if (distance < smallest) {
            smallest = distance;
            from = a;
        }
    }
    if (smallest < tolerance) {
        leg = from;
    }
    *found = applyHold(db, &db->legSearchRestart, leg != RTM_NO_HANDLE, FE_SPOT_LEG, leg) ? 1 : 0;
    return KTX_SUCCESS;
}

// The stage indexes both the icon lists and the kinds, so it must lie between 0 and FE_PORT_STAGES
// - 1. A miss changes neither the spot nor the stage's selected icon.
KtxStatus fe_SUB_SearchPorts(FrontEndDBase* db, int32_t stage, int32_t* found)
{
    *found = 0;
    static constexpr int32_t kKinds[FE_PORT_STAGES] = {FE_SPOT_ICONS_1, FE_SPOT_ICONS_2, FE_SPOT_ICONS_3};
    const FePortIconList& list = db->portIcons[stage];
    // Runs from the last icon to the first, so the later one wins on overlap. The box covers
    // offsets 1 to 19; the icon's own corner pixel at 0 does not count.
    for (int32_t i = std::min(list.count, FE_PORT_ICONS) - 1; i >= 0; --i) {
        const int32_t dx = db->cursor.pixelX - list.icons[i].x, dy = db->cursor.pixelY - list.icons[i].y;
        if (dx >= kPortFirst && dx <= kPortLast && dy >= kPortFirst && dy <= kPortLast) {
            db->portIconSelected[stage] = i;
            if (fe_SUB_SpotMode(db)) {
                spot(db, kKinds[stage], static_cast<uint32_t>(i));
            }
            *found = 1;
            return KTX_SUCCESS;
        }
    }
    return KTX_SUCCESS;
}

// Any kind other than FE_SPOT_TIDE searches the current stations.
KtxStatus fe_SUB_SearchTCPorts(FrontEndDBase* db, int32_t kind, int32_t* found)
{
    if (kind == FE_SPOT_TIDE) {
        return searchStations(db, feTideInfoList.stations, feTideInfoList.count, &db->selectedTide, true, found);
    }
    return searchStations(db, feCurrInfoList.stations, feCurrInfoList.count, &db->selectedCurrent, false, found);
}

KtxStatus fe_SearchingForTide(FrontEndDBase* db, int32_t* found) { return fe_SUB_SearchTCPorts(db, FE_SPOT_TIDE, found); }

KtxStatus fe_SearchingForCurrent(FrontEndDBase* db, int32_t* found)
{
    return fe_SUB_SearchTCPorts(db, FE_SPOT_CURRENT, found);
}

KtxStatus fe_SUB_SearchStations(FrontEndDBase* db, int32_t* found)
{
    const KtxStatus result = fe_SearchingForTide(db, found);
    // Current stations are tried only when no tide station was hit, so a tide station wins where
    // both lie under the cursor.
    return ktx_IsFatal(result) || *found ? result : fe_SearchingForCurrent(db, found);
}

KtxStatus fe_SearchingForNavaid(FrontEndDBase* db, int32_t* found)
{
    return searchObjects(db, kNavaidRows, FE_SPOT_NAVAID, found);
}

KtxStatus fe_SearchingForRoads(FrontEndDBase* db, int32_t* found)
{
    return searchObjects(db, kRoadRows, FE_SPOT_ROAD, found);
}

KtxStatus fe_UpdateSearchStatusForWp(FrontEndDBase* db)
{
    uint32_t point = RTM_NO_HANDLE;
    const KtxStatus result = waypointUnder(db, &point);
    // Works the other way round from applyHold: the hold is lifted while the cursor is on a
    // waypoint, so that the next search can spot it without the cursor leaving first.
    if (!ktx_IsFatal(result) && point != RTM_NO_HANDLE) {
        db->waypointSearchRestart = 0;
    }
    return result;
}

// The hold of the leg search is not touched here.
void fe_ClearSearchRestartFlags(FrontEndDBase* db) { db->waypointSearchRestart = db->markerSearchRestart = 0; }

void fe_SetSpotNavaidCount(int32_t count)
{
    FrontEndDBase* db = fe_GetFrontendDB();
    if (db) {
        // Clamped to the size of the object array: -1 becomes 0, and a count above FE_SPOT_OBJECTS
        // becomes FE_SPOT_OBJECTS.
        db->spotObjects.count = count < 0 ? 0 : std::min(count, FE_SPOT_OBJECTS);
    }
}
