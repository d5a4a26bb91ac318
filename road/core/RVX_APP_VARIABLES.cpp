/*
 * Fills the program's settings from one INI file. Read loads the file once into a local Lookup,
 * fetches each value as text through it, converts that and narrows it to the member's type. The
 * router cache size, turn angles and road speeds are replaced by built-in defaults when the number
 * is unusable, each by its own rule. Lists are rebuilt on each call, and the count at the head of
 * Speeds also limits Corrections, so Speeds has to be read first.
 */
#include "road/core/RVX_APP_VARIABLES.h"

#include "road/core/CIniFile.h"
#include "road/core/config_values.h"
#include "road/core/core_neighbours.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kApplication = "APPLICATION";
constexpr const char* kWayDescriptor = "WAYDESCRIPTOR";
constexpr int32_t kRouterCacheDefaultKB = 2000;

constexpr const char* kAngleKeys[RVX_APP_VARIABLES::ANGLE_COUNT] = {
    "ANGLE_U_TURN",     "ANGLE_SHARP_RIGHT", "ANGLE_TURN_RIGHT", "ANGLE_BEAR_RIGHT", "ANGLE_KEEP_RIGHT",
    "ANGLE_STRAIGHT",   "ANGLE_KEEP_LEFT",   "ANGLE_BEAR_LEFT",  "ANGLE_TURN_LEFT",  "ANGLE_SHARP_LEFT"};
// Paired by position with kAngleKeys, so both arrays must change together; entry 5,
// ANGLE_STRAIGHT, defaults to 203.
constexpr int16_t kAngleDefaults[RVX_APP_VARIABLES::ANGLE_COUNT] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
constexpr const char* kSplitAngleKeys[RVX_APP_VARIABLES::SPLIT_ANGLE_COUNT] = {"SPLIT_ANGLE1", "SPLIT_ANGLE2"};
constexpr int16_t kSplitAngleDefaults[RVX_APP_VARIABLES::SPLIT_ANGLE_COUNT] = {113, 248};
constexpr const char* kMapMatcherKeys[RVX_APP_VARIABLES::MAP_MATCHER_COUNT] = {
    "WeightA", "WeightB", "WeightC", "BufDist", "BufDistHighway", "SrchDist"};
constexpr const char* kRoadSpeedKeys[RVX_APP_VARIABLES::ROAD_SPEED_COUNT] = {
    "Motorways", "MajorRoads", "LessMajorRoads", "SecRds", "LocalConRds", "LocalRdOfHighImp", "LocalRoads",
    "MinorRoads"};
constexpr int16_t kRoadSpeedDefaults[RVX_APP_VARIABLES::ROAD_SPEED_COUNT] = {90, 80, 70, 60, 50, 40, 30, 20};
// By travel mode index.
constexpr const char* kModeSections[RVX_APP_VARIABLES::kTravelModes] = {
    "CAR_MODE", "WALK_MODE", "HIKING_MODE", "ALPINESKI_MODE", "CYCLING_MODE"};

// Each lookup into a fresh text, converted.
class Lookup {
public:
    explicit Lookup(const std::string& fileName) : ini_(fileName) {}

    std::string Text(const char* section, const std::string& key) const { return config_Value(ini_, section, key); }
    int64_t Integer(const char* section, const char* key) const { return config_Integer(Text(section, key)); }
    // Any number other than 0 counts as set, negative ones included.
    bool Flag(const char* section, const char* key) const { return Integer(section, key) != 0; }
    float Real(const char* section, const char* key) const { return config_Real(Text(section, key)); }

private:
    CIniFile ini_;
};

// The router's tile cache in KB: a missing or non-numeric value, or one
// of no room (a cache of 0 KB refuses every tile and routes nowhere),
// takes the default.
int32_t cacheSizeOrDefault(const std::string& text)
{
    // Skips blanks and signs to reach the first significant character; an empty text or one of
    // signs alone gives npos and so the default.
    const size_t digit = text.find_first_not_of(" \t+-");
    const bool numeric = digit != std::string::npos && std::isdigit(static_cast<unsigned char>(text[digit])) != 0;
    // The size is narrowed before it is tested, so "-5" passes as numeric but still fails size > 0
    // and gives 2000.
    const auto size = static_cast<int32_t>(config_Integer(text));
    return numeric && size > 0 ? size : kRouterCacheDefaultKB;
}

// A negative turn angle takes its default; 0 stays.
int16_t angleOrDefault(int64_t value, int16_t fallback)
{
    // Narrowing comes before the sign test: 40000 wraps to -25536 and takes the default as well.
    const auto angle = static_cast<int16_t>(value);
    return angle < 0 ? fallback : angle;
}

// Up to four numbers in the order r1 r4 r3 r2; the first piece that is no
// number ends the reading and the rest keep their values.
void readClientRect(const std::string& text, int32_t (&rect)[4])
{
    // The text "10 20 30 40" sets rect[0] to 10, rect[3] to 20, rect[2] to 30 and rect[1] to 40.
    static constexpr int kOrder[4] = {0, 3, 2, 1};
    const char* at = text.c_str();
    for (int slot : kOrder) {
        char* end = nullptr;
        const long long value = std::strtoll(at, &end, 10);
        // strtoll leaves end at its start when it finds no digits. It skips white space but no
        // other separator, so "10,20" sets the first slot alone.
        if (end == at) {
            return;
        }
        rect[slot] = static_cast<int32_t>(value);
        at = end;
    }
}

} // namespace

void RVX_APP_VARIABLES::Read(const std::string& fileName)
{
    const Lookup ini(fileName);
    // The lists below are appended to, so without clearing them a second Read would add to the old
    // entries.
    PresentationNames.clear();
    SpeedThresholds.clear();
    Corrections.clear();

    RotationTolerance = static_cast<int16_t>(ini.Integer(kApplication, "RotationTolerance"));
    TooTipCloseTime = static_cast<uint16_t>(ini.Integer(kApplication, "TooTipCloseTime"));
    // Passed as text, because the number alone would not show whether the value began with a
    // digit.
    grouterCacheSize = cacheSizeOrDefault(ini.Text(kApplication, "RouterCacheSize"));

    MaxInvalidSignals = static_cast<int16_t>(ini.Integer("ROUTEDEVIATION", "MaxInvalidSignals"));
    MinStitchDistance = ini.Real("ROUTEDEVIATION", "MinStitchDistance");
    MaxDeviationDistance = ini.Real("ROUTEDEVIATION", "MaxDeviationDistance");

    EnableA1 = ini.Flag("ROUTEGUIDER", "EnableA1");
    Delay = static_cast<uint8_t>(ini.Integer("PATHWIN", "Delay"));

    for (int i = 0; i < ANGLE_COUNT; ++i) {
        Angles[i] = angleOrDefault(ini.Integer(kWayDescriptor, kAngleKeys[i]), kAngleDefaults[i]);
    }
    for (int i = 0; i < SPLIT_ANGLE_COUNT; ++i) {
        SplitAngles[i] = angleOrDefault(ini.Integer(kWayDescriptor, kSplitAngleKeys[i]), kSplitAngleDefaults[i]);
    }

    Speed = static_cast<int16_t>(ini.Integer("GPSSIMULATOR", "Speed"));
    for (int i = 0; i < MAP_MATCHER_COUNT; ++i) {
        MapMatcherBlock[i] = static_cast<int32_t>(ini.Integer("MAPMATCHER", kMapMatcherKeys[i]));
    }

    readClientRect(ini.Text(kApplication, "ClientRect"), ClientRect);
    NearestSearchRadius = static_cast<int32_t>(ini.Integer(kApplication, "NearestSearchRadius"));
    AutoZoomRadius = static_cast<uint16_t>(ini.Integer(kApplication, "AutoZoomRadius"));
    AutoZoomSeconds = static_cast<uint16_t>(ini.Integer(kApplication, "AutoZoomSeconds"));
    AutoZoomStartSeconds = static_cast<uint16_t>(ini.Integer(kApplication, "AutoZoomStartSeconds"));
    AutoZoomScaleChangeSeconds = static_cast<uint16_t>(ini.Integer(kApplication, "AutoZoomScaleChangeSeconds"));
    MinSignalsToZoom = static_cast<uint16_t>(ini.Integer(kApplication, "MinSignalsToZoom"));

    // The first piece counts the thresholds that follow it.
    const std::vector<std::string> speeds = config_Pieces(ini.Text(kApplication, "Speeds"));
    // With the pieces 3, 10, 20, 30, 40 the count is 3 and the thresholds are 10, 20 and 30; the
    // 40 is left out. With just 3 and 10 there is one threshold, yet count stays 3 for
    // Corrections.
    const size_t count = speeds.empty() ? 0 : static_cast<uint16_t>(config_Integer(speeds.front()));
    for (size_t i = 1; i < speeds.size() && SpeedThresholds.size() < count; ++i) {
        SpeedThresholds.push_back(static_cast<uint16_t>(config_Integer(speeds[i])));
    }

    PresentationCount = static_cast<uint16_t>(ini.Integer("PRESENTATION_SETTINGS", "PresentationCount"));
    // Keys are numbered from 1 while the list starts at 0, so Presentation1 becomes entry 0. An
    // entry is added for each number whatever the lookup returns, which keeps the later names at
    // their positions.
    for (int i = 1; i <= PresentationCount; ++i) {
        PresentationNames.push_back(ini.Text("PRESENTATION_SETTINGS", "Presentation" + std::to_string(i)));
    }

    // Up to the count that Speeds gave, also when fewer thresholds followed.
    for (const std::string& piece : config_Pieces(ini.Text(kApplication, "Corrections"))) {
        // Tested before the append, so a count of 0 leaves the list empty.
        if (Corrections.size() >= count) {
            break;
        }
        Corrections.push_back(static_cast<uint16_t>(config_Integer(piece)));
    }

    NearestFindCount = static_cast<uint16_t>(ini.Integer(kApplication, "NearestFindCount"));

    for (int i = 0; i < ROAD_SPEED_COUNT; ++i) {
        const auto speed = static_cast<int16_t>(ini.Integer("ROADSSPEED", kRoadSpeedKeys[i]));
        // Unlike the angles, 0 is replaced here too: a SecRds of 0 becomes 60.
        RoadSpeeds[i] = speed <= 0 ? kRoadSpeedDefaults[i] : speed;
    }

    for (int i = 0; i < kTravelModes; ++i) {
        // The index is the travel mode, so the order of kModeSections decides which flag a section
        // sets: WALK_MODE fills entry 1 here and in the next loop.
        MapMatcherFlags[i] = ini.Flag(kModeSections[i], "MapMatcher");
    }
    for (int i = 0; i < kTravelModes; ++i) {
        RouteRecalculationFlags[i] = ini.Flag(kModeSections[i], "RouteRecalculation");
    }
}
