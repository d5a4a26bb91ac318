/*
 * Sorts road classes 0 to 31 into bit sets, one bit per class, and answers by testing a class
 * against a set. One function picks the set by travel mode, the other picks the unnamed text by
 * the set that holds the class.
 */
#include "road/datamodel/DataUtilityTexts.h"

namespace {

constexpr uint32_t bit(uint32_t roadClass)
{
    return uint32_t{1} << roadClass;
}

// The sets do not overlap. Classes 9 and 24 to 28 are in none of them, so no travel mode allows
// them and their unnamed text is the road's.
constexpr uint32_t kRoads = bit(0) | bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(7) | bit(8) | bit(19) |
                            bit(20) | bit(21);
constexpr uint32_t kHikingTrails = bit(10) | bit(16) | bit(17) | bit(18) | bit(23);
constexpr uint32_t kSkiTrails = bit(11) | bit(12) | bit(13) | bit(14) | bit(15) | bit(31);
constexpr uint32_t kCyclePaths = bit(22) | bit(29) | bit(30);
constexpr uint32_t kTrails = kHikingTrails | kCyclePaths;

} // namespace

bool road_class_allowed(int32_t travelMode, uint32_t roadClass)
{
    // Must come before bit(): shifting a 32-bit value by 32 or more is undefined.
    if (roadClass > 31) {
        return false;
    }
    uint32_t allowed = 0;
    switch (travelMode) {
    case TRAVEL_CAR:
    case TRAVEL_WALKING:
        allowed = kRoads;
        break;
    case TRAVEL_HIKING:
        allowed = kHikingTrails;
        break;
    case TRAVEL_SKI:
        allowed = kSkiTrails;
        break;
    case TRAVEL_CYCLING:
        allowed = kCyclePaths;
        break;
    default:
        break;
    }
    return (allowed & bit(roadClass)) != 0;
}

const char* unnamed_road_text(uint32_t roadClass)
{
    if (roadClass <= 31 && (kSkiTrails & bit(roadClass)) != 0) {
        return UNNAMED_SKI_TRAIL;
    }
    if (roadClass <= 31 && (kTrails & bit(roadClass)) != 0) {
        return UNNAMED_TRAIL;
    }
    return UNNAMED_ROAD;
}
