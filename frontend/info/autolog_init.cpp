// The activity log's set-up: its chart contexts with the trail layers, and
// the map matcher over the whole world with the log's callbacks. The hiking
// edition has its own.
#include "frontend/info/autolog_internal.h"

#include "mapmatch/intmapmatcherlib.h"

namespace {

constexpr tagMAPRECT kWorld = {-25000000, 15433199, 25000000, -15433199};
constexpr int kHeadingWeight = 5, kProximityWeight = 9, kRelProximityWeight = 0;
constexpr int kFreeMatching = 0;

} // namespace

KtxStatus AutoLog_Init(int32_t width, int32_t height)
{
    AutoLogObject& o = gAutoLogObject;
    KtxStatus result = ctk2r_InitResourceContext(&o.resources);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = ctk2r_InitMapContext(&o.activity, width, height);
    if (ktx_IsFatal(result)) {
        return result;
    }
    ch2_SetAllLayersOff(&o.activity);
    ch2_SetLayerOn(&o.activity, AL_ROAD_LAYER);
    ch2_SetLayerOn(&o.activity, AL_CONVEYOR_LAYER);
    AutoLog_Reset();
    o.running = 0;
    INTMAPMATCHERLIB_Initialize(kWorld, 1.0, false, AL_SEARCH_RADIUS, AL_SEARCH_RADIUS, AL_SEARCH_RADIUS);
    INTMAPMATCHERLIB_SetWeightFactors(kHeadingWeight, kProximityWeight, kRelProximityWeight);
    INTMAPMATCHERLIB_SetUseCase(kFreeMatching);
    return KTX_SUCCESS;
}
