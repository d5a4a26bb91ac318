// What the travel mode and the user's choices allow and cost: the allowed
// road types, a speed per road type, shortest or fastest, the route level
// (the trail grade) and the mode flags. The tile decoder asks it whether a
// link may be used and how its connection entries are read, the tile
// reader what a link costs.
#pragma once

#include <cstdint>
#include <vector>

// Route types: 2 is fastest (the cost is the travel time), any other value
// shortest (the cost is the length).
constexpr uint8_t ROUTETYPE_FASTEST = 2;
// Mode kinds: road modes and trail modes.
constexpr uint8_t MODEKIND_ROAD = 1;
constexpr uint8_t MODEKIND_TRAIL = 2;
// Entries of one direction a link record holds at most.
constexpr int32_t ROUTE_MAX_CONNECTIONS = 16;
// The width UnpackConnections gives a link the options refuse.
constexpr int32_t CONNECTION_WIDTH_REFUSED = 100;
// The highest cost a link record stores.
constexpr int32_t ROUTE_MAX_COST = 65535;

class CRouteOptions {
public:
    CRouteOptions();

    // The allowed road types, classes and flags of travel modes 3 to 7;
    // every mode empties the allowed list first, and another value leaves
    // it empty and changes nothing else.
    void SetTravelMode(uint8_t mode);
    void SetRouteType(uint8_t value) { m_routeType = value; }
    void SetRouteLevel(uint8_t value) { m_routeLevel = value; }
    void SetRestrictedSearch(uint8_t value) { m_restrictedSearch = value; }
    void SetModeKind(uint8_t value) { m_modeKind = value; }
    // A copy of the count bytes replaces the speed list.
    void SetSpeeds(const uint8_t* speeds, int32_t count);
    // The first byte, then the following ones up to the first zero byte, so
    // that a list can start with road type 0.
    void SetAllowedRoadTypes(const uint8_t* text);
    // The list and a terminating zero byte, within capacity bytes; the bytes
    // written.
    int32_t GetAllowedRoadTypes(uint8_t* text, int32_t capacity) const;

    // The length when not fastest; else length / speed of the road type
    // (0.9 x the speed for link kind 15), truncated. A road type without a
    // speed, or a speed of 0, costs ROUTE_MAX_COST.
    int32_t GetCost(uint8_t linkKind, int32_t length, uint8_t roadType) const;
    // The link checks: the road type must be allowed; road modes refuse a
    // restricted link at route level 1; trail modes admit the difficulties
    // up to the route level's grade (1, 4, 7; any other difficulty counts
    // as 7).
    uint8_t IsLinkAllowed(uint32_t linkWord, uint8_t difficulty) const;
    uint8_t IsRoadTypeAllowed(uint8_t roadType, uint8_t restricted, uint8_t difficulty) const;

    // The entry count of the even direction, the offset and the entry
    // width (2 or 4 bytes) of a link word; width CONNECTION_WIDTH_REFUSED,
    // the rest untouched, for a link refused during a restricted search.
    void UnpackConnections(uint32_t linkWord, int32_t* count, int32_t* offset, int32_t* width,
                           uint8_t difficulty) const;
    // The targets of n entries (2-byte entries relative to first), at most
    // capacity of them: flagged entries dropped when honourFlags is set.
    void DecodeConnections(const uint16_t* entries, int32_t width, int32_t first, int32_t n, int32_t* targets,
                           uint8_t* targetCount, int32_t capacity = ROUTE_MAX_CONNECTIONS) const;
    // Every entry's target, flagged or not.
    static void DecodeAllConnections(const uint16_t* entries, int32_t width, int32_t first, int32_t n,
                                     int32_t* targets, uint8_t* targetCount,
                                     int32_t capacity = ROUTE_MAX_CONNECTIONS);

    uint8_t GetRouteType() const { return m_routeType; }
    uint8_t GetRouteLevel() const { return m_routeLevel; }
    const std::vector<uint8_t>& GetAllowedRoadTypeList() const { return m_allowedRoadTypes; }
    const std::vector<uint8_t>& GetSpeeds() const { return m_speeds; }
    uint8_t GetTrailMode() const { return m_trailMode; }
    uint8_t GetWalkTimes() const { return m_walkTimes; }
    uint8_t GetRestrictedSearch() const { return m_restrictedSearch; }
    uint8_t GetHonourFlags() const { return m_honourFlags; }
    uint8_t GetFirstClass() const { return m_firstClass; }
    uint8_t GetLastClass() const { return m_lastClass; }
    uint8_t GetModeKind() const { return m_modeKind; }
    double GetSpeedFactor() const { return m_speedFactor; }

private:
    uint8_t m_routeType = 0;
    uint8_t m_routeLevel = 0;
    std::vector<uint8_t> m_allowedRoadTypes;
    std::vector<uint8_t> m_speeds;
    uint8_t m_trailMode = 0;
    uint8_t m_walkTimes = 0;
    uint8_t m_restrictedSearch = 0;
    uint8_t m_honourFlags = 0;
    uint8_t m_firstClass = 0;
    uint8_t m_lastClass = 0;
    uint8_t m_modeKind = MODEKIND_ROAD;
    double m_speedFactor = 1.0;
};
