// The road program's tunable constants from "rvx.ini": the leading members
// of the controller, read once per initialisation and only read afterwards.
// The navigator keeps the addresses of the angle block, the split angles,
// the map-matcher block and Speed, so each block is one array. The record
// is never stored: no file layout binds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RVX_APP_VARIABLES {
    // Indexes of the angle block, the split angles, the map-matcher block
    // and the road speeds, named by their keys.
    enum AngleIndex {
        ANGLE_U_TURN,
        ANGLE_SHARP_RIGHT,
        ANGLE_TURN_RIGHT,
        ANGLE_BEAR_RIGHT,
        ANGLE_KEEP_RIGHT,
        ANGLE_STRAIGHT,
        ANGLE_KEEP_LEFT,
        ANGLE_BEAR_LEFT,
        ANGLE_TURN_LEFT,
        ANGLE_SHARP_LEFT,
        ANGLE_COUNT
    };
    enum SplitAngleIndex { SPLIT_ANGLE1, SPLIT_ANGLE2, SPLIT_ANGLE_COUNT };
    enum MapMatcherIndex { WeightA, WeightB, WeightC, BufDist, BufDistHighway, SrchDist, MAP_MATCHER_COUNT };
    enum RoadSpeedIndex {
        Motorways,
        MajorRoads,
        LessMajorRoads,
        SecRds,
        LocalConRds,
        LocalRdOfHighImp,
        LocalRoads,
        MinorRoads,
        ROAD_SPEED_COUNT
    };
    // The travel mode index: the travel mode (3 car ... 7 cycling) minus 3.
    static constexpr int kTravelModes = 5;

    int16_t RotationTolerance = 0;
    int16_t MaxInvalidSignals = 0;
    float MinStitchDistance = 0.0f;
    float MaxDeviationDistance = 0.0f;
    bool EnableA1 = false;
    uint8_t Delay = 0;
    // The road network file, set by the controller's initialisation.
    std::string NetworkFile;
    int16_t Angles[ANGLE_COUNT] = {};
    int16_t SplitAngles[SPLIT_ANGLE_COUNT] = {};
    int32_t MapMatcherBlock[MAP_MATCHER_COUNT] = {};
    int16_t Speed = 0;
    // r1, r2, r3, r4 in memory order, given in the text as r1 r4 r3 r2.
    int32_t ClientRect[4] = {};
    int32_t NearestSearchRadius = 0;
    uint16_t NearestFindCount = 0;
    uint16_t AutoZoomRadius = 0;
    uint16_t AutoZoomSeconds = 0;
    uint16_t AutoZoomStartSeconds = 0;
    uint16_t AutoZoomScaleChangeSeconds = 0;
    uint16_t MinSignalsToZoom = 0;
    uint16_t TooTipCloseTime = 0;
    uint16_t PresentationCount = 0;
    std::vector<std::string> PresentationNames;
    std::vector<uint16_t> SpeedThresholds;
    // One a speed threshold as read; the list may be shorter.
    std::vector<uint16_t> Corrections;
    int16_t RoadSpeeds[ROAD_SPEED_COUNT] = {};
    bool MapMatcherFlags[kTravelModes] = {};
    bool RouteRecalculationFlags[kTravelModes] = {};

    // Reads every key of the file (a name without a folder is taken from
    // the working directory) and sets the router's grouterCacheSize (2000
    // when "RouterCacheSize" is missing, no number, or not above 0). A
    // missing file, section or key reads as 0; the lists are replaced.
    void Read(const std::string& fileName);
};

static_assert(sizeof(RVX_APP_VARIABLES::Angles) == 10 * 2, "ten 16-bit turn angles");
static_assert(sizeof(RVX_APP_VARIABLES::SplitAngles) == 2 * 2, "two 16-bit split angles");
static_assert(sizeof(RVX_APP_VARIABLES::MapMatcherBlock) == 6 * 4, "six 32-bit map-matcher values");
static_assert(sizeof(RVX_APP_VARIABLES::ClientRect) == 4 * 4, "four 32-bit rectangle values");
static_assert(sizeof(RVX_APP_VARIABLES::RoadSpeeds) == 8 * 2, "eight 16-bit road speeds");
static_assert(sizeof(RVX_APP_VARIABLES::Speed) == 2, "a 16-bit simulator speed");
