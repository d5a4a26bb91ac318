// The map matcher library's interface over the single matcher.
#include "mapmatch/mapmatcherlib.h"

#include "mapmatch/mapmatcherlib_instance.h"
#include "mapmatch/map_matcher.h"

#include <memory>
#include <mutex>

namespace {

// Forwards each library call to one process-wide matcher while holding a mutex. Every
// MAPMATCHERLIB function here builds a MapMatchLibLock first, then tests the pointer and passes
// its arguments on, so the test and the forwarded call see the same matcher. Initialize fills the
// pointer and Release empties it; in between, the other calls change or query that one object. A
// call that finds no matcher returns MM_NOT_DONE without creating one.
std::mutex gMapMatchLibMutex;
// Read and replaced only with the mutex held, as another thread may destroy the matcher as soon as
// it is released.
std::unique_ptr<CMapMatcher> gMapMatcher;

} // namespace

// The mutex is not recursive: a thread that holds it through this call must not enter a
// MAPMATCHERLIB function, which would lock it again.
void lock_MapMatchLib() { gMapMatchLibMutex.lock(); }

void unlock_MapMatchLib() { gMapMatchLibMutex.unlock(); }

MapMatchLibLock::MapMatchLibLock() { lock_MapMatchLib(); }

MapMatchLibLock::~MapMatchLibLock() { unlock_MapMatchLib(); }

// The pointer is good only while this lock object lives; once it is gone, Initialize or Release on
// another thread may delete the matcher.
CMapMatcher* MapMatchLibLock::Instance() const { return gMapMatcher.get(); }

int32_t MAPMATCHERLIB_Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                                 int32_t highwayBufferDistance, int32_t searchRadius)
{
    const MapMatchLibLock lock;
    // Destroys the old matcher before the new one is built, so the two never coexist; if the
    // construction throws, the pointer stays null and later calls answer MM_NOT_DONE.
    gMapMatcher.reset();
    gMapMatcher = std::make_unique<CMapMatcher>();
    // The new matcher stays installed whatever this returns.
    return gMapMatcher->Initialize(extent, scale, geographic, bufferDistance, highwayBufferDistance, searchRadius);
}

int32_t MAPMATCHERLIB_SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetRelativeWeights(heading, proximity, relProximity) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetRouteInformation(int16_t count, const int32_t* ids, const int32_t* values,
                                          uint32_t* const* pointerTable, const uint8_t* bytes,
                                          const uint8_t* roadClasses)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetRouteInformation(count, ids, values, pointerTable, bytes, roadClasses)
                       : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetRouteInformation2(int16_t count, const int32_t* ids, const int32_t* values,
                                           uint32_t* const* pointerTable, const uint8_t* bytes,
                                           const uint8_t* roadClasses, int16_t vertexCount,
                                           const tagVERTEX* vertices)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetRouteInformation2(count, ids, values, pointerTable, bytes, roadClasses,
                                                           vertexCount, vertices)
                       : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetUseCase(int16_t useCase)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetUseCase(useCase) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_GetUseCase(int16_t* useCase)
{
    const MapMatchLibLock lock;
    // On failure the caller's variable is left unwritten.
    if (!gMapMatcher || useCase == nullptr) {
        return MM_NOT_DONE;
    }
    *useCase = gMapMatcher->GetUseCase();
    return MM_DONE;
}

int32_t MAPMATCHERLIB_MatchGPSPosition(tagGPSSIGNAL fix, tagGPSMATCHEDINFO* info)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->MatchGPSPosition(fix, info) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_Release()
{
    const MapMatchLibLock lock;
    // Waits for a running match to end, because the lock is taken first. Resetting an empty
    // pointer does nothing, so a repeated Release is harmless.
    gMapMatcher.reset();
    return MM_DONE;
}

int32_t MAPMATCHERLIB_SetShapeFunctionPtr(MMShapeCallback callback)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetShapeFunctionPtr(callback) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetConnectivityFunctionPtr(MMConnectivityCallback callback)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetConnectivityFunctionPtr(callback) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback callback)
{
    const MapMatchLibLock lock;
    return gMapMatcher ? gMapMatcher->SetSegmentsInRectFunctionPtr(callback) : MM_NOT_DONE;
}

int32_t MAPMATCHERLIB_SetOneWayQueryFunctionPtr(MMOneWayCallback query)
{
    const MapMatchLibLock lock;
    if (!gMapMatcher) {
        return MM_NOT_DONE;
    }
    gMapMatcher->SetOneWayFunctionPtr(query);
    return MM_DONE;
}
