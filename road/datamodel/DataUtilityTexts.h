// The constants the data utility shares: travel modes, the language text
// numbers it shows, the fixed unnamed texts of the object search, and the
// road classes each travel mode may use.
#pragma once

#include <cstdint>

// The travel modes (wm_GetSetupMode).
constexpr int32_t TRAVEL_CAR = 3;
constexpr int32_t TRAVEL_WALKING = 4;
constexpr int32_t TRAVEL_HIKING = 5;
constexpr int32_t TRAVEL_SKI = 6;
constexpr int32_t TRAVEL_CYCLING = 7;

// Language texts.
constexpr int TEXT_UNNAMED_ROAD = 69;
constexpr int TEXT_ENTER_YES = 72;
constexpr int TEXT_NO_STREETS = 127;
constexpr int TEXT_ZOOM_LEVEL_AVAILABLE = 137;
constexpr int TEXT_NO_MORE = 172;
constexpr int TEXT_CHANGE_START = 195;
constexpr int TEXT_CHANGE_DESTINATION = 196;
constexpr int TEXT_NO_SKI_TRAILS = 310;
constexpr int TEXT_NO_TRAILS = 311;
constexpr int TEXT_UNNAMED_SKI_TRAIL = 313;
constexpr int TEXT_UNNAMED_TRAIL = 314;

// The object search's unnamed texts, not language texts.
inline constexpr const char* UNNAMED_ROAD = "Unnamed Road";
inline constexpr const char* UNNAMED_TRAIL = "Unnamed Trail";
inline constexpr const char* UNNAMED_SKI_TRAIL = "Unnamed SkiTrail";
inline constexpr const char* UNNAMED_POI = "Unnamed POI";
inline constexpr const char* UNNAMED_OBJECT = "Unnamed";

// Whether a road of the class may be used in the travel mode (none outside
// the modes 3 to 7).
bool road_class_allowed(int32_t travelMode, uint32_t roadClass);
// The unnamed text of a road of the class: ski trails, trails, roads.
const char* unnamed_road_text(uint32_t roadClass);
