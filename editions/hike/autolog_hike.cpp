// The hiking edition's activity log: hiking trails by difficulty, cableways
// and other paths of the road layer, matched from 1.0 kn within 80 m.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"

// Sorts one chart feature into a class of the activity log, or -1 for none, beside the settings
// the log runs with. al_ClassifyFeature judges conveyors and roads by their category, and reads
// the trail lists only for roads of category 8. There the position of the first walking use in one
// list picks the difficulty from the other.
const AutoLogEdition gAutoLogEdition = {
    400, 60, 240, 120, 0, 1.0, 80, {0.5, 1.0, 2.5, 4.0}, {4, 9, 0}, {AL_ROAD_LAYER, 0}, 1, AL_BLACK,
};

namespace {

// Cableway categories a walker rides (not 4).
constexpr uint32_t kCableways[] = {3, 5, 6, 7, 8, 9};
constexpr uint32_t kOtherRoad = 8;   // catroa "Other": the trails
constexpr uint8_t kHiking = 6, kTrekking = 18;
constexpr uint8_t kFirstDifficulty = 1, kLastDifficulty = 4;

bool cableway(uint32_t category)
{
    for (uint32_t c : kCableways) {
        if (c == category) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t al_ClassifyFeature(MapContext* context, FeatureInfo* feature)
{
    // One buffer serves all the reads and each overwrites the last, so position is kept outside
    // it.
    static AttributeValue value;
    if (feature->code == AL_CLASS_CONVEYOR) {
        const KtxStatus read = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATCON);
        return read == KTX_SUCCESS && cableway(value.number) ? AL_LIFT : -1;
    }
    if (feature->code != AL_CLASS_ROAD) {
        return -1;
    }
    if (ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_CATROA) != KTX_SUCCESS) {
        return -1;
    }
    if (value.number != kOtherRoad) {
        return AL_ROAD;
    }
    const KtxStatus uses = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_USES);
    if (ktx_IsFatal(uses)) {
        return -1;
    }
    if (uses != KTX_SUCCESS) {
        return AL_ROAD;
    }
    uint32_t position = 0;
    // For uses {3, 18} this stops at 1, and difficulties {2, 3} then give 3, so AL_GREEN + 2.
    while (position < value.number && value.bytes[position] != kTrekking && value.bytes[position] != kHiking) {
        ++position;
    }
    if (position == value.number) {
        return AL_ROAD;
    }
    const KtxStatus difficulties = ch2_GetSpecificAttribute(context, feature, &value, AL_ATTR_TRAIL_DIFFICULTIES);
    if (ktx_IsFatal(difficulties)) {
        return -1;
    }
    // A difficulty list too short to reach the position counts as having none.
    if (difficulties != KTX_SUCCESS || position >= value.number) {
        return AL_ROAD;
    }
    const uint8_t difficulty = value.bytes[position];
    // A difficulty of 0 or 5 gives no class at all, unlike a missing one, which gives AL_ROAD.
    return difficulty >= kFirstDifficulty && difficulty <= kLastDifficulty ? AL_GREEN + difficulty - kFirstDifficulty
                                                                           : -1;
}
