// The plain wrappers of the outdoor program's build. They take no lock of
// their own: the functions they call take it.
#include "mapmatch/intmapmatcherlib.h"

#include "mapmatch/mapmatch_neighbours.h"

// Offers the matcher to callers that pass plain integers: each wrapper narrows or packs its
// arguments and forwards them, so no matcher state is held here. Initialisation also installs the
// adapters and queries, which makes one call enough before fixes are matched. Matching works on a
// local record and copies it out only for a non-null pointer.
int32_t INTMAPMATCHERLIB_Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                                    int32_t highwayBufferDistance, int32_t searchRadius)
{
    MAPMATCHERLIB_Initialize(extent, scale, geographic, bufferDistance, highwayBufferDistance, searchRadius);
    MAPMATCHERLIB_SetShapeFunctionPtr(CPP_ShapeFuncPtr);
    MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(CPP_SegInRectFuncPtr);
    MAPMATCHERLIB_SetOneWayQueryFunctionPtr(C_OneWayFuncPtr);
    return MAPMATCHERLIB_SetTypeRoadQueryFunctionPtr(C_TypeRoadFuncPtr);
}

int32_t INTMAPMATCHERLIB_SetWeightFactors(int heading, int proximity, int relProximity)
{
    return MAPMATCHERLIB_SetWeightFactors(static_cast<int16_t>(heading), static_cast<int16_t>(proximity),
                                          static_cast<int16_t>(relProximity));
}

int32_t INTMAPMATCHERLIB_SetUseCase(int useCase) { return MAPMATCHERLIB_SetUseCase(static_cast<int16_t>(useCase)); }

int32_t INTMAPMATCHERLIB_GetUseCase(int16_t* useCase) { return MAPMATCHERLIB_GetUseCase(useCase); }

int32_t INTMAPMATCHERLIB_Release() { return MAPMATCHERLIB_Release(); }

int16_t INTMAPMATCHERLIB_MatchGPSPosition(int x, int y, int heading, int aux, int speed, tagGPSMATCHEDINFO* info)
{
    // Zeroed first, so that fields the matcher leaves unwritten reach the caller as zero; a null
    // `info` still lets the match run.
    tagGPSMATCHEDINFO matched{};
    const int32_t result = MAPMATCHERLIB_MatchGPSPosition(tagGPSSIGNAL{x, y, heading, aux, speed}, &matched);
    if (info != nullptr) {
        *info = matched;
    }
    return static_cast<int16_t>(result);
}
