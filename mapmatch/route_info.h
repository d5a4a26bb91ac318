// The installed route: segment ids in driving order with their road
// classes. Every array is borrowed from the host, never copied; the host
// keeps them alive and unchanged while the route is installed.
#pragma once

#include <cstdint>
#include <vector>

class CRouteInfo {
public:
    CRouteInfo() = default;
    virtual ~CRouteInfo() = default;

    // 0 when ids, pointer table or bytes are null; otherwise stores all and
    // answers 1. The values, the pointer table and the bytes are kept, not
    // evaluated.
    int32_t Initialize(uint16_t count, const int32_t* ids, const int32_t* values, uint32_t* const* pointerTable,
                       const uint8_t* bytes, const uint8_t* roadClasses);

    uint16_t GetSegCount() const { return m_count; }
    // The last id; 0 without ids or segments.
    int32_t GetLastRouteSegment() const;
    // ids[index] for 0 <= index < count, else -1.
    int32_t GetSegmentAtIdx(int32_t index) const;
    // Index of the id's first occurrence, -1 when absent.
    int16_t IsSegmentInRoute(int32_t id) const;
    // 1 when the id is on the route with road class 0 or 10.
    int32_t IsSegmentHighway(int32_t id) const;
    // The ids of the up to five route segments after the id's position, then
    // the id itself; 0 (list empty) when the id is not on the route.
    int32_t GetConnectivity(int32_t id, std::vector<int32_t>& ids) const;

private:
    const int32_t* m_ids = nullptr;
    uint32_t* const* m_pointerTable = nullptr;
    const uint8_t* m_bytes = nullptr;
    const int32_t* m_values = nullptr;
    uint16_t m_count = 0;
    const uint8_t* m_roadClasses = nullptr;
};
