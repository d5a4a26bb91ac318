// The ski edition's trail classes (the hiking edition has its own): lifts
// that carry skiers, and the ski runs by difficulty.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"

namespace {

// Lift categories that carry skiers: chair lift to train (not aerial
// cableways, belt conveyors or others).
constexpr uint32_t kFirstLift = 3, kLastLift = 9;
constexpr uint32_t kOtherRoad = 8;   // catroa "Other": the trails
constexpr uint8_t kAlpineSki = 1, kSnowboard = 20;

// The trail class of a difficulty, or -1 for one that is not a ski run.
int32_t difficultyClass(uint8_t difficulty)
{
    switch (difficulty) {
    case 5:   // Green
    case 10:  // Nursery
        return AL_GREEN;
    case 6:   // Blue
        return AL_BLUE;
    case 7:   // Red
    case 11:  // Black Diamond
        return AL_RED;
    case 8:   // Black
    case 12:  // Double Black Diamond
    case 13:  // Triple Black Diamond
        return AL_BLACK;
    default:
        return -1;
    }
}

} // namespace

int32_t al_ClassifyFeature(MapContext* context, FeatureInfo* feature)
{
    static AttributeValue value;
    if (feature->code == AL_CLASS_CONVEYOR) {
        const KtxStatus read = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATCON);
        return read == KTX_SUCCESS && value.number >= kFirstLift && value.number <= kLastLift ? AL_LIFT : -1;
    }
    if (feature->code != AL_CLASS_ROAD) {
        return -1;
    }
    if (ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATROA) != KTX_SUCCESS ||
        value.number != kOtherRoad) {
        return -1;
    }
    if (ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_USES) != KTX_SUCCESS ||
        value.number == 0) {
        return -1;
    }
    uint32_t position = 0;
    while (position < value.number && value.bytes[position] != kAlpineSki && value.bytes[position] != kSnowboard) {
        ++position;
    }
    if (position == value.number) {
        return -1;
    }
    const KtxStatus difficulties = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_DIFFICULTIES);
    if (ktx_IsFatal(difficulties)) {
        return -1;
    }
    if (difficulties == KTX_SUCCESS && position < value.number) {
        return difficultyClass(value.bytes[position]);
    }
    const int32_t current = gAutoLogObject.currentClass;
    return current <= AL_ROAD ? current : -1;
}
