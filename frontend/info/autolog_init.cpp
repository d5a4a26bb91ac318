// The activity log's set-up: its chart contexts with the edition's trail
// layers, and the map matcher over the whole world with the log's callbacks
// and the edition's lengths and weights.
#include "frontend/info/autolog_internal.h"

#include "mapmatch/intmapmatcherlib.h"

namespace {

constexpr tagMAPRECT kWorld = {-25000000, 15433199, 25000000, -15433199};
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
    const AutoLogEdition& e = gAutoLogEdition;
    for (int32_t i = 0; i < e.layerCount && i < AL_MAX_LAYERS; ++i) {
        ch2_SetLayerOn(&o.activity, e.layers[i]);
    }
    AutoLog_Reset();
    o.running = 0;
    INTMAPMATCHERLIB_Initialize(kWorld, 1.0, false, e.searchRadius, e.searchRadius, e.searchRadius);
    INTMAPMATCHERLIB_SetWeightFactors(e.weightFactors[0], e.weightFactors[1], e.weightFactors[2]);
    INTMAPMATCHERLIB_SetUseCase(kFreeMatching);
    return KTX_SUCCESS;
}
