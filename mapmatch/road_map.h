// The matcher's only door to the host's network: the callbacks, turned into
// vertex and id lists, and the installed route.
#pragma once

#include "mapmatch/mm_records.h"
#include "mapmatch/route_info.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRoadMap {
public:
    CRoadMap() = default;
    virtual ~CRoadMap() = default;
    CRoadMap(const CRoadMap&) = delete;
    CRoadMap& operator=(const CRoadMap&) = delete;

    // Store the callback; a null one answers 0 and changes nothing.
    int32_t SetShapeFunctionPtr(MMShapeCallback callback);
    int32_t SetConnectivityFunctionPtr(MMConnectivityCallback callback);
    int32_t SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback callback);
    // Store the query, a null one too.
    void SetOneWayCallBackFunctionPtr(MMOneWayCallback query) { m_oneWay = query; }
    // Outdoor program's build only.
    void SetTypeRoadCallBackFunctionPtr(MMTypeRoadCallback query);

    // Replaces the list by the segment's vertices in digitised order; 0
    // without a shape callback, when it fails, or when it gives a negative
    // count or a count without vertices.
    int32_t GetShapeInfo(int32_t id, std::vector<tagVERTEX>& shape);
    // Replaces the list by the ids the segments callback gives around
    // (x, y), at most MM_MAX_SEGMENTS_IN_RECT whatever count it sets (a
    // negative count is none); 0 without a callback or when it fails.
    int32_t GetSegmentsInProximity(std::vector<int32_t>& ids, uint32_t x, uint32_t y, uint32_t radius);
    // Outdoor program's build only: 1 when the road-type query answers 1 and
    // writes 1.
    int32_t IsRequiredTypeOfRoad(int32_t id);
    // Used by the road program's build: true when travelling the segment
    // with the heading, the segment's digitised bearing given, breaks its
    // one-way restriction.
    bool IsTravelViolatingOneWay(int32_t id, int16_t heading, int16_t bearing);

    // 0 when the ids, the pointer table or the bytes are null; otherwise
    // replaces the route and answers its Initialize.
    int32_t SetRouteInfo(uint16_t count, const int32_t* ids, uint32_t* const* pointerTable, const uint8_t* bytes,
                         const int32_t* values, const uint8_t* roadClasses);
    // The route connectivity of the segment; 0 without a route.
    int32_t GetRouteConnectivity(int32_t id, std::vector<int32_t>& ids) const;
    // The installed route, null before the first.
    const CRouteInfo* GetRouteInfo() const { return m_routeInfo.get(); }

private:
    MMOneWayCallback m_oneWay = nullptr;
    MMTypeRoadCallback m_typeRoad = nullptr;
    MMShapeCallback m_shape = nullptr;
    MMConnectivityCallback m_connectivity = nullptr;
    MMSegmentsInRectCallback m_segmentsInRect = nullptr;
    std::unique_ptr<CRouteInfo> m_routeInfo;
};
