// The first block of the setup file: the route options of the travel
// modes, the speeds of the eight road classes and the safe-speed limit,
// held as the file's 64-byte image (integers little-endian). The setup
// record holds one; the setup pages edit the global working copy.
#pragma once

#include "road/userdata/UserFileBytes.h"

struct SetupValues : userbytes::ByteBlock<64> {
    static constexpr int ROUTE_OPTIONS = 4;
    static constexpr int ROAD_CLASSES = 8;

    // The fields, each right after the one before it.
    static constexpr size_t CAR_ROUTE_OPTION = 0;
    static constexpr size_t OPTIONS = CAR_ROUTE_OPTION + 4;  // option1 ... option4
    static constexpr size_t HIKING_ROUTE_LEVEL = OPTIONS + 4 * ROUTE_OPTIONS;
    static constexpr size_t CYCLING_ROUTE_LEVEL = HIKING_ROUTE_LEVEL + 4;
    static constexpr size_t SKI_ROUTE_LEVEL = CYCLING_ROUTE_LEVEL + 4;
    static constexpr size_t CAR_ROUTE_LEVEL = SKI_ROUTE_LEVEL + 4;
    static constexpr size_t WALK_ROUTE_LEVEL = CAR_ROUTE_LEVEL + 4;
    static constexpr size_t SPARE = WALK_ROUTE_LEVEL + 4;
    static constexpr size_t ROAD_CLASS_SPEED = SPARE + 4;  // int16 km/h per class
    static constexpr size_t SAFE_SPEED = ROAD_CLASS_SPEED + 2 * ROAD_CLASSES;
    static constexpr size_t VIEW_VALUE = SAFE_SPEED + 2;
    static constexpr size_t LAST_BYTE = VIEW_VALUE + 1;

    // "Path" of the car mode: 1 the router's route type 1, else type 2.
    int32_t CarRouteOption() const { return Int32(CAR_ROUTE_OPTION); }
    void SetCarRouteOption(int32_t v) { SetInt32(CAR_ROUTE_OPTION, v); }
    // option1 ... option4 (n from 1); 0 for another n.
    int32_t Option(int n) const { return n >= 1 && n <= ROUTE_OPTIONS ? Int32(OPTIONS + 4 * (n - 1)) : 0; }
    void SetOption(int n, int32_t v)
    {
        if (n >= 1 && n <= ROUTE_OPTIONS) {
            SetInt32(OPTIONS + 4 * (n - 1), v);
        }
    }
    int32_t HikingRouteLevel() const { return Int32(HIKING_ROUTE_LEVEL); }
    void SetHikingRouteLevel(int32_t v) { SetInt32(HIKING_ROUTE_LEVEL, v); }
    int32_t CyclingRouteLevel() const { return Int32(CYCLING_ROUTE_LEVEL); }
    void SetCyclingRouteLevel(int32_t v) { SetInt32(CYCLING_ROUTE_LEVEL, v); }
    int32_t SkiRouteLevel() const { return Int32(SKI_ROUTE_LEVEL); }
    void SetSkiRouteLevel(int32_t v) { SetInt32(SKI_ROUTE_LEVEL, v); }
    // "Roads" of the car mode: 0 "All", 1 "No-TollRds".
    int32_t CarRouteLevel() const { return Int32(CAR_ROUTE_LEVEL); }
    void SetCarRouteLevel(int32_t v) { SetInt32(CAR_ROUTE_LEVEL, v); }
    int32_t WalkRouteLevel() const { return Int32(WALK_ROUTE_LEVEL); }
    void SetWalkRouteLevel(int32_t v) { SetInt32(WALK_ROUTE_LEVEL, v); }
    int32_t Spare() const { return Int32(SPARE); }
    void SetSpare(int32_t v) { SetInt32(SPARE, v); }
    // The speed of road class i (0-7) in km/h; 0 for another i.
    int16_t RoadClassSpeed(int i) const { return i >= 0 && i < ROAD_CLASSES ? Int16(ROAD_CLASS_SPEED + 2 * i) : 0; }
    void SetRoadClassSpeed(int i, int16_t v)
    {
        if (i >= 0 && i < ROAD_CLASSES) {
            SetInt16(ROAD_CLASS_SPEED + 2 * i, v);
        }
    }
    int16_t SafeSpeed() const { return Int16(SAFE_SPEED); }
    void SetSafeSpeed(int16_t v) { SetInt16(SAFE_SPEED, v); }
    uint8_t ViewValue() const { return Byte(VIEW_VALUE); }
    void SetViewValue(uint8_t v) { SetByte(VIEW_VALUE, v); }
};

static_assert(sizeof(SetupValues) == 64);
static_assert(SetupValues::HIKING_ROUTE_LEVEL == 20 && SetupValues::CAR_ROUTE_LEVEL == 32 &&
              SetupValues::SPARE == 40);
static_assert(SetupValues::ROAD_CLASS_SPEED == 44);
static_assert(SetupValues::SAFE_SPEED == 60);
static_assert(SetupValues::VIEW_VALUE == 62);
static_assert(SetupValues::LAST_BYTE + 1 == SetupValues::SIZE);

// The working copy of the values that the setup pages edit and apply.
extern SetupValues g_SetupValues;
