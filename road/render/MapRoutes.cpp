// What the map controller hands the engine to show over the roads: routes
// with their flags and dynamic-segment polylines, road names, the night
// colours, avoided roads, favourites, the highlighted nearest point of
// interest and named lists of entities on top.
#include "road/render/CMapController.h"

#include "road/core/trace_log.h"
#include "road/datamodel/HeadingFromSensor.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/navigator/CNavigator.h"
#include "road/render/CMapRouteLayer.h"
#include "road/render/MAPDE.h"
#include "road/render/render_neighbours.h"
#include "platform/ktx_status.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;
constexpr int32_t kPictureCentre = 256;
constexpr int32_t kWholeList = -1;
constexpr int32_t kShow = 0;
constexpr int32_t kHide = 1;
// The zoom shift of a junction view or a route end.
constexpr int32_t kJunctionZoomShift = 45;

// Saturates a 64-bit sum at the int32_t limits, so extents computed around a point near the edge
// of the range do not wrap to the other sign: 2147483600 + 400 becomes 2147483647.
int32_t held(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Adds drawing to ShowRoute2: the route data must reach the engine first, because DrawMap and
// RefreshMap show what is set at that moment, and the heading is updated last. The return value is
// 1 whatever the calls inside report.
uint32_t CMapController::ShowRoute(uint8_t& routeId, std::vector<POINT>& routePoints, int32_t idCount, int32_t* ids,
                                   int16_t* countsA, POINT** listsA, int16_t* countsB, POINT** listsB)
{
    trace_function("UINT32 CMapController::ShowRoute(byte&, vector<POINT>&, int, long*, short*, POINT**, short*, "
                   "POINT**)");
    ShowRoute2(routeId, routePoints, idCount, ids, countsA, listsA, countsB, listsB);
    DrawMap(&m_rcScreen, 0);
    RefreshMap(true);
    UpdateHeadingFromSensor();
    return 1;
}

// Derives the number of polylines from the route points and leaves the screen alone, so a caller
// that needs the route visible has to draw afterwards, as ShowRoute does. Three route points make
// two sections and therefore 2 * 3 - 2 = 4 polylines.
uint32_t CMapController::ShowRoute2(uint8_t& routeId, std::vector<POINT>& routePoints, int32_t idCount, int32_t* ids,
                                    int16_t* countsA, POINT** listsA, int16_t* countsB, POINT** listsB)
{
    trace_function("UINT32 CMapController::ShowRoute2(byte&, vector<POINT>&, int, long*, short*, POINT**, short*, "
                   "POINT**)");
    // Two polylines for each section between the route points.
    const auto polylines = static_cast<int32_t>(2 * static_cast<int64_t>(routePoints.size()) - 2);
    HighlightRoute(routeId, polylines, idCount, ids, countsA, listsA, countsB, listsB);
    return 1;
}

// Hands over the segment polylines before asking for the highlight, so the route already has its
// shape when the engine highlights it. Only the highlight's result is returned;
// SetPloyLineForDynSeg returns 1 even for a refused polyline.
uint32_t CMapController::HighlightRoute(uint8_t& routeId, int32_t polylineCount, int32_t idCount, int32_t* ids,
                                        int16_t* countsA, POINT** listsA, int16_t* countsB, POINT** listsB)
{
    trace_function("UINT32 CMapController::HighlightRoute(byte&, int, int, long*, short*, POINT**, short*, POINT**)");
    SetPloyLineForDynSeg(routeId, polylineCount, countsA, listsA, countsB, listsB);
    return static_cast<uint32_t>(MAPDE_HighlightRoute(map_picture_context(), routeId, idCount, ids));
}

// Flattens the two sets of lists into one object: all points run on in a single vector, and the
// part counts tell where one polyline stops and the next starts. Each non-null array must hold at
// least polylineCount / 2 entries, since nothing here can check their length.
uint32_t CMapController::SetPloyLineForDynSeg(uint8_t& routeId, int32_t polylineCount, int16_t* countsA,
                                              POINT** listsA, int16_t* countsB, POINT** listsB)
{
    trace_function("UINT32 CMapController::SetPloyLineForDynSeg(byte&, int, short*, POINT**, short*, POINT**)");
    auto polyline = std::make_unique<DYNSEGPOLYLINE>();
    polyline->byPartCount = static_cast<uint8_t>(polylineCount);
    const auto append = [&](int16_t count, const POINT* list) {
        // The count is stored for an empty part too, so that the parts keep alternating between
        // the A and the B list; leaving one out would shift each later part to the wrong side.
        polyline->vecPartCounts.push_back(count);
        if (list && count > 0) {
            polyline->vecPoints.insert(polyline->vecPoints.end(), list, list + count);
        }
    };
    // One pass takes a pair, so a polylineCount of 4 reads entries 0 and 1 of each array and
    // stores the parts as A0, B0, A1, B1. A null array counts as empty parts.
    for (int32_t i = 0; i < polylineCount / 2; ++i) {
        append(countsA ? countsA[i] : 0, listsA ? listsA[i] : nullptr);
        append(countsB ? countsB[i] : 0, listsB ? listsB[i] : nullptr);
    }
    // The route object owns the polyline once it takes it; one refused
    // (a bad id, no engine) is released here.
    if (MAPDE_SetPolyLineForDynSeg(routeId, polyline.get()) == 1) {
        polyline.release();
    }
    return 1;
}

uint32_t CMapController::ClearAllRoutes()
{
    trace_function("UINT32 CMapController::ClearAllRoutes()");
    return static_cast<uint32_t>(MAPDE_ClearAllRoutes());
}

// The caller's id is 0 after either path, so it cannot go on naming a removed route. With a
// navigator, the reset has to stay behind MAPDE_ClearRoute, which still needs the old value.
// Without one, the engine is not asked and nothing is redrawn.
uint32_t CMapController::ClearRoute(uint8_t& routeId)
{
    trace_function("UINT32 CMapController::ClearRoute(byte&)");
    if (!m_pNavigator) {
        routeId = 0;
        return 0;
    }
    const auto result = static_cast<uint32_t>(MAPDE_ClearRoute(routeId));
    DrawMap(&m_rcScreen, 0);
    RefreshMap(true);
    routeId = 0;
    return result;
}

// Sets the flag without moving or redrawing the map, and returns the engine's own result. The id
// is passed by address, so the engine call can write the caller's variable.
uint32_t CMapController::SetRouteFlags2(tagVERTEX position, uint8_t kind, uint8_t& routeId)
{
    trace_function("UINT32 CMapController::SetRouteFlags2(tagVERTEX, unsigned char, byte&)");
    POINT at{position.x, position.y};
    return static_cast<uint32_t>(MAPDE_SetRouteFlags(map_picture_context(), kind, &at, &routeId));
}

// Sets the flag and then rebuilds the view around the focus window's point. The returned value is
// that of DrawMap, so a caller that needs the result of the flag itself has to use SetRouteFlags2.
uint32_t CMapController::SetRouteFlags(tagVERTEX position, uint8_t kind, uint8_t& routeId)
{
    trace_function("UINT32 CMapController::SetRouteFlags(tagVERTEX, unsigned char, byte&)");
    POINT at{position.x, position.y};
    MAPDE_SetRouteFlags(map_picture_context(), kind, &at, &routeId);
    int32_t width = 0;
    int32_t height = 0;
    VisibleMapSize(&width, &height);
    POINT focus = FocusWindowPoint();
    // The focus is turned into map coordinates before CenterMapAtPt runs, so the extents below are
    // built from the view as it was when the flag was set.
    MAPDE_ScreenToMap(&focus.x, &focus.y, true);
    CenterMapAtPt(kPictureCentre, kPictureCentre, TravelHeading(CurrentMatched()));
    // Map y grows upwards here, so the second value adds half the height and the fourth subtracts
    // it. A focus of (1000, 2000) with a visible size of 400 by 300 gives {800, 2150, 1200, 1850}.
    // The sums are made in 64 bits and then clamped. Assigning after CenterMapAtPt makes these the
    // extents in place when DrawMap is called.
    m_rcMapExtents = {held(int64_t{focus.x} - width / 2), held(int64_t{focus.y} + height / 2),
                      held(int64_t{focus.x} + width / 2), held(int64_t{focus.y} - height / 2)};
    const uint32_t result = DrawMap(&m_rcScreen, 0);
    RefreshMap(true);
    return result;
}

uint32_t CMapController::RemoveRouteFlag(uint8_t routeId, uint8_t kind)
{
    trace_function("UINT32 CMapController::RemoveRouteFlag(unsigned char, unsigned char)");
    return static_cast<uint32_t>(MAPDE_RemoveRouteFlag(routeId, kind));
}

// Builds one junction record from the route's road ids, running from the previous advice to this
// one, and passes it to the engine. Hiding passes an empty list instead. Unlike ShowSchJunInfo it
// does not redraw, so the caller has to.
uint32_t CMapController::HighlightDynamicSchJunInfo(bool show, int32_t adviceIndex)
{
    trace_function("UINT32 CMapController::HighlightDynamicSchJunInfo(bool_tag, int)");
    if (!m_pNavigator) {
        return 0;
    }
    std::vector<SCHJUNINFO> junctions;
    if (!show) {
        return static_cast<uint32_t>(MAPDE_ShowSchJunInfo(&junctions));
    }
    // The start is read from advice adviceIndex - 1, so the first advice has no road to come from.
    if (adviceIndex == 0) {
        return 0;
    }
    CDynRouteInfo* progress = m_pNavigator->GetDynRouteInfo();
    int16_t first = 0;
    int16_t second = 0;
    if (progress->GetAdviceValues(static_cast<int16_t>(adviceIndex - 1), &first, &second) == 0) {
        return 0;
    }
    // Copied out now because the fallback below reads the next advice into the same two variables.
    const int32_t start = second;
    int16_t junction = 0;
    int32_t end = 0;
    // The junction point, where the advice has one, decides the end; otherwise the first value of
    // the advice does. With neither, there is no record to show and the engine is left as it was.
    if (progress->GetJunctionPoint(static_cast<int16_t>(adviceIndex), &junction) != 0) {
        end = junction;
    } else if (progress->GetAdviceValues(static_cast<int16_t>(adviceIndex), &first, &second) != 0) {
        end = first;
    } else {
        return 0;
    }
    int32_t count = 0;
    int32_t* ids = nullptr;
    int16_t* startCounts = nullptr;
    int16_t* endCounts = nullptr;
    POINT** startLines = nullptr;
    POINT** endLines = nullptr;
    m_pNavigator->routePlan.GetDisplayArrays(&count, &ids, &startCounts, &endCounts, &startLines, &endLines);
    // The advice positions index the route's road ids: none outside them.
    if (!ids || start < 0 || start >= count || end < 0 || end >= count) {
        return 0;
    }
    SCHJUNINFO record;
    record.nFromRoadId = ids[start];
    // Both ends stay out of the via list: start 4 and end 7 give from ids[4], via ids[5] and
    // ids[6], to ids[7]. With end at start + 1 or below the list stays empty.
    for (int32_t i = start + 1; i < end; ++i) {
        record.vecViaRoadIds.push_back(ids[i]);
    }
    record.nToRoadId = ids[end];
    junctions.push_back(std::move(record));
    return static_cast<uint32_t>(MAPDE_ShowSchJunInfo(&junctions));
}

// Shows the junction between a section and the one after it, or zooms to a route end for the first
// and last section, which have no record and return 0. Once a navigator exists, each path ends
// with a redraw, hiding included.
uint32_t CMapController::ShowSchJunInfo(bool show, int32_t section)
{
    trace_function("UINT32 CMapController::ShowSchJunInfo(bool_tag, int)");
    if (!m_pNavigator) {
        return 0;
    }
    const int32_t sections = m_pNavigator->GetSectionCount();
    std::vector<SCHJUNINFO> junctions;
    const auto draw = [this] {
        DrawMap(&m_rcScreen, 0);
        RefreshMap(true);
    };
    if (!show) {
        const auto result = static_cast<uint32_t>(MAPDE_ShowSchJunInfo(&junctions));
        draw();
        return result;
    }
    if (section == 0 || section == sections - 1) {
        const uint16_t points = m_pNavigator->GetRoutePointCount();
        // The last section is tested first, so a route with a single section zooms to its last
        // point. With no route points the index is 0 or wraps to 65535, and both fail the test
        // against points.
        const uint16_t index = section == sections - 1 ? static_cast<uint16_t>(points - 1) : 0;
        // Without route points there is no end to zoom to.
        if (index < points) {
            SELECTEDLOCATION point;
            m_pNavigator->GetRoutePoint(index, &point);
            ZoomToPos({point.x, point.y}, kJunctionZoomShift);
        }
        draw();
        return 0;
    }
    int32_t sectionFirst = 0;
    int32_t from = 0;
    m_pNavigator->GetSectionEndLinks(static_cast<int16_t>(section), &sectionFirst, &from);
    std::vector<int32_t> links;
    int32_t after = 0;
    m_pNavigator->GetSectionLinks(static_cast<int16_t>(section + 1), links, &after);
    int32_t to = after;
    int32_t roadA = from;
    int32_t roadB = 0;
    // Picks the two neighbouring roads whose shared point is the centre of the view. With no
    // links, the next section's own first link becomes the far road. With one or two, it is the
    // road in and links[0]. From three on it is a middle pair: five links give links[2] and
    // links[3]. Fewer than three must not reach the last branch, as size / 2 + 1 would index past
    // the end.
    if (links.empty()) {
        int32_t nextLast = 0;
        m_pNavigator->GetSectionEndLinks(static_cast<int16_t>(section + 1), &to, &nextLast);
        roadB = to;
    } else if (links.size() <= 2) {
        roadB = links[0];
    } else {
        roadA = links[links.size() / 2];
        roadB = links[links.size() / 2 + 1];
    }
    tagVERTEX common{};
    tagVERTEX far{};
    // Without a common point only the zoom is left out; the record is still shown.
    if (GetCommonPoint(m_strDefaultRoutingTheme, roadA, roadB, &common, &far) == 1) {
        ZoomToPos(common, kJunctionZoomShift);
    }
    junctions.push_back({from, links, to});
    const auto result = static_cast<uint32_t>(MAPDE_ShowSchJunInfo(&junctions));
    draw();
    return result;
}

uint32_t CMapController::ShowRoadNames(bool on)
{
    trace_function("UINT32 CMapController::ShowRoadNames(bool_tag)");
    return static_cast<uint32_t>(MAPDE_ShowRoadNames(m_strDefaultRoutingTheme, on ? 1 : 0));
}

uint32_t CMapController::ShowMapMode(bool night)
{
    trace_function("UINT32 CMapController::ShowMapMode(bool_tag)");
    std::printf("night view%d\n", night ? 1 : 0);
    MAPDE_ShowMapMode(night);
    return 1;
}

// Shows the roads as overlay objects and fits the view to them, or removes them and centres the
// map again. A value of the set other than these two changes nothing and returns 0.
uint32_t CMapController::ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set)
{
    trace_function("UINT32 CMapController::ShowRoadsAvoided(vector<long>&, enumSET)");
    const auto which = static_cast<int32_t>(set);
    std::vector<int32_t> ids(roadIds.begin(), roadIds.end());
    if (which == kShow) {
        std::vector<POINT> kept;
        // Only the first end point of each road counts towards the zoom. A road whose end points
        // are not found is left out of the zoom but is still handed over as an overlay; if none is
        // found, the extents stay as they are.
        for (const int32_t id : ids) {
            std::vector<tagVERTEX> ends;
            if (GetObjectEndPoints(id, m_strDefaultRoutingTheme, &ends) == 1 && !ends.empty()) {
                kept.push_back({ends[0].x, ends[0].y});
            }
        }
        if (!kept.empty()) {
            tagMAPRECT extents = m_rcMapExtents;
            GetZoomExtents(kept, extents, 0);
            m_rcMapExtents = extents;
        }
        std::vector<uint8_t> colours;
        const auto result =
            static_cast<uint32_t>(MAPDE_AddOverlayObjects(m_strDefaultRoutingTheme, &ids, &colours, nullptr));
        DrawMap(&m_rcScreen, 0);
        RefreshMap(true);
        UpdateHeadingFromSensor();
        return result;
    }
    if (which != kHide) {
        return 0;
    }
    uint32_t result = 0;
    // An empty list on hiding means the theme's whole overlay, not nothing. With several ids, the
    // result is that of the last removal.
    if (ids.empty()) {
        result = static_cast<uint32_t>(MAPDE_RemoveOverlayObject(m_strDefaultRoutingTheme, kWholeList));
    }
    for (const int32_t id : ids) {
        result = static_cast<uint32_t>(MAPDE_RemoveOverlayObject(m_strDefaultRoutingTheme, id));
    }
    CenterMapAtPt(kPictureCentre, kPictureCentre, TravelHeading(CurrentMatched()));
    DrawMap(&m_rcScreen, 0);
    RefreshMap(true);
    return result;
}

// Shows the list in one engine call but hides it one favourite at a time, so on hiding the result
// is that of the last removal, or kSuccess for a null or empty list. Passing redraw as false lets
// a caller make several changes before one draw.
uint32_t CMapController::ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool show, bool redraw)
{
    trace_function("UINT32 CMapController::ShowFavouriteList(vector<tagFavourite>*, bool_tag, bool_tag)");
    uint32_t result = kSuccess;
    if (show) {
        result = static_cast<uint32_t>(MAPDE_ShowFavouriteList(favourites));
    } else if (favourites) {
        for (FAVOURITE& favourite : *favourites) {
            result = static_cast<uint32_t>(MAPDE_RemoveFavourite(&favourite));
        }
    }
    if (redraw) {
        DrawMap(&m_rcScreen, 0);
        RefreshMap(true);
    }
    return result;
}

// Redraws only when the engine reports 1, and the result then becomes DrawMap's. Both favourites
// are taken by value, so the engine gets pointers to local copies that end with this call.
uint32_t CMapController::EditFavourite(FAVOURITE previous, FAVOURITE replacement)
{
    trace_function("UINT32 CMapController::EditFavourite(tagFavourite, tagFavourite)");
    uint32_t result = static_cast<uint32_t>(MAPDE_EditFavourite(&previous, &replacement));
    if (result == 1) {
        result = DrawMap(&m_rcScreen, 0);
        RefreshMap(true);
    }
    return result;
}

// Moves the highlight by swapping points between two engine sets: the previous one leaves the
// overlay and goes back on top, the current one leaves the top and enters the overlay. An id below
// 1 means no point on either side. m_HighlightedPoi follows only when the refresh is not fatal.
uint32_t CMapController::HighlightNearstPoi(POIINFO& previous, POIINFO& current)
{
    trace_function("UINT32 CMapController::HighlightNearstPoi(POIINFO&, POIINFO&)");
    if (previous.poiId > 0) {
        MAPDE_RemoveOverlayObject(m_strDefaultPoiTheme, previous.poiId);
        std::vector<int32_t> back = {previous.poiId};
        MAPDE_ShowEntitiesOnTop(m_strDefaultPoiTheme, &back);
    }
    if (current.poiId < 1) {
        // Empties the theme's list on top, including the previous point that was put back just
        // above.
        MAPDE_ClearEntitiesOnTop(m_strDefaultPoiTheme, kWholeList);
        DrawMap(&m_rcScreen, 0);
        const uint32_t result = RefreshMap(true);
        if (!ktx_IsFatal(result)) {
            m_HighlightedPoi.poiId = -1;
        }
        return result;
    }
    MAPDE_ClearEntitiesOnTop(m_strDefaultPoiTheme, current.poiId);
    std::vector<int32_t> highlighted = {current.poiId};
    MAPDE_AddOverlayObjects(m_strDefaultPoiTheme, &highlighted, nullptr, nullptr);
    DrawMap(&m_rcScreen, 0);
    const uint32_t result = RefreshMap(true);
    if (!ktx_IsFatal(result)) {
        m_HighlightedPoi = current;
    }
    return result;
}

// Reduces the engine's result to 1 or 0 and does not redraw; the change needs a later draw to be
// seen.
uint32_t CMapController::ShowEntitiesOnTop(MYSTRING name, std::vector<int32_t>* ids)
{
    trace_function("UINT32 CMapController::ShowEntitiesOnTop(MYSTRING, vector<long>*)");
    return MAPDE_ShowEntitiesOnTop(name, ids) ? 1u : 0u;
}

uint32_t CMapController::ClearEntitiesOnTop(MYSTRING name, int32_t id)
{
    trace_function("UINT32 CMapController::ClearEntitiesOnTop(MYSTRING, long)");
    return MAPDE_ClearEntitiesOnTop(name, id) ? 1u : 0u;
}
