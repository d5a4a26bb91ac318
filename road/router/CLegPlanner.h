// The route engine's leg planner: before each leg it chooses the tiles of
// the search corridor by levels (level k admits the classes 0 to k of a
// tile's links) and lets the restrictions prepare the leg; it also holds
// the speeds of the 33 road classes (road types), read from ".sxt".
//
// Road modes: a large area over both points at level 0 (main roads), a
// middle area around each point at level 1 and an inner one at level 2,
// each growing until it holds enough links. Trail modes: one square at
// level 3.
#pragma once

#include "road/router/CLinkStore.h"
#include "road/router/LocatedPoint.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

class CRouteEngine;

constexpr int32_t ROAD_CLASS_COUNT = 33;
// A class speed that was never set.
constexpr uint8_t CLASS_SPEED_UNSET = 1;
// The speed of a ".sxt" entry of 0.
constexpr uint8_t CLASS_SPEED_DEFAULT = 16;
// The least corridor radius of a leg, metres.
constexpr int32_t LEG_MIN_CORRIDOR = 150000;

class CLegPlanner {
public:
    CLegPlanner();

    // Keeps the engine, copies the network's geographic flag and loads the
    // class speeds; their result.
    int32_t Bind(CRouteEngine* engine);
    // (class, speed) byte pairs after the entry count at byte 32 of
    // ".sxt": a speed of 0 is 16, classes from 33 are skipped, and the
    // entries stop where the file ends. 1.
    int32_t LoadClassSpeeds();
    // With an engine and a network: the link store's per-leg state and the
    // six tile lists emptied.
    void Reset();

    // Road modes: the tiles by levels, the link mask and the tiles of
    // masked route ends, then the corridor.
    void PrepareHierarchicalLeg(const LocatedPoint& from, const LocatedPoint& to, int32_t legOption);
    // Trail modes: one square over both points at the level of the travel
    // mode's last link class (5 for the trail modes).
    void PrepareSquareLeg(const LocatedPoint& from, const LocatedPoint& to);
    // Fills tile lists 0, 1 and 2 for the leg from p to q and makes them
    // disjoint.
    void PlanTiles(const POINT& p, const POINT& q, int32_t legOption);
    // The restrictions' preparation of the leg between the two points'
    // links; its result (1 without restrictions).
    int32_t ApplyRestrictions(const LocatedPoint& from, const LocatedPoint& to);

    // 0 for a class outside 0..32 and for a speed above 255 (the speed is a
    // byte); a speed of 0 or below is ignored (1); else stored (1).
    uint8_t SetRoadClassSpeed(int16_t roadClass, int16_t speed);
    // The class's speed; 0 outside 0..32.
    uint8_t GetRoadClassSpeed(int16_t roadClass) const;
    // Every class whose speed is not 1, ascending; 0 when either pointer
    // is null.
    uint8_t GetActiveRoadClasses(int16_t* count, int16_t* classes) const;

    const std::vector<uint8_t>& GetClassSpeeds() const { return m_classSpeeds; }
    const std::vector<int32_t>& GetTileList(int32_t level) const { return m_tileLists[level]; }
    int32_t GetCorridorRadius() const { return m_corridorRadius; }
    uint8_t IsGeographic() const { return m_geographic; }

private:
    // One point's near area of a level: the directed rectangle toward the
    // other point grows until its tiles hold the threshold of links or its
    // radius would pass the corridor radius.
    void PlanNearArea(int32_t level, const POINT& end, const POINT& other);
    CLinkStore* Store() const;
    void EmptyLists();

    CRouteEngine* m_engine = nullptr;
    std::vector<int32_t> m_tileLists[LINKSTORE_LEVELS];
    uint8_t m_geographic = 0;
    int32_t m_corridorRadius = 0;
    std::vector<uint8_t> m_classSpeeds;
};
