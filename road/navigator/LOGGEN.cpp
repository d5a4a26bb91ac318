/*
 * Puts one process-wide CLogGenerator behind plain functions. The two route functions create it on
 * first use or hand an existing one the new route; the settings, log and position calls reach it
 * through withGenerator, which answers 0 when there is none, so a route has to come first. The
 * mutex is held from the null test to the end of the member's work, so that LOGGEN_Destroy cannot
 * delete the generator in between.
 */
#include "road/navigator/LOGGEN.h"

#include "road/navigator/CLogGenerator.h"

#include <mutex>

CLogGenerator* g_pLogGenerator = nullptr;

namespace {

std::mutex g_mtxLogGenerator;

// The member's answer with the generator locked, or `none` without one.
template <typename Result, typename Work>
Result withGenerator(Result none, Work work)
{
    std::lock_guard<std::mutex> lock(g_mtxLogGenerator);
    return g_pLogGenerator != nullptr ? work(*g_pLogGenerator) : none;
}

}  // namespace

int32_t LOGGEN_InitRoute(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints,
                         int16_t startCount, const tagVERTEX* endPoints, int16_t endCount)
{
    std::lock_guard<std::mutex> lock(g_mtxLogGenerator);
    if (g_pLogGenerator == nullptr) {
        g_pLogGenerator = new CLogGenerator(linkIds, linkCount, startPoints, startCount, endPoints, endCount);
    } else {
        g_pLogGenerator->InitRoute(linkIds, linkCount, startPoints, startCount, endPoints, endCount);
    }
    return 1;
}

int32_t LOGGEN_InitViaRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                            const tagVERTEX* const* startShapes, const int16_t* startCounts,
                            const tagVERTEX* const* endShapes, const int16_t* endCounts)
{
    std::lock_guard<std::mutex> lock(g_mtxLogGenerator);
    if (g_pLogGenerator == nullptr) {
        g_pLogGenerator =
            new CLogGenerator(linkIds, linkLengths, linkCount, startShapes, startCounts, endShapes, endCounts);
    } else {
        g_pLogGenerator->InitViaRoute(linkIds, linkLengths, linkCount, startShapes, startCounts, endShapes,
                                      endCounts);
    }
    return 1;
}

int32_t LOGGEN_SetParameters(int16_t step, int16_t param1, int16_t param2, int16_t param3, int16_t speed,
                             const char* sentence, const char* trailer, const char* networkPath)
{
    return withGenerator<int32_t>(0, [&](CLogGenerator& g) {
        return g.SetParameters(step, param1, param2, param3, speed, sentence, trailer, networkPath);
    });
}

int32_t LOGGEN_SetShapeProvider(SHAPECALLBACK callback)
{
    return withGenerator<int32_t>(0, [&](CLogGenerator& g) { return g.SetShapeProvider(callback); });
}

int32_t LOGGEN_WriteLog(const char* path)
{
    return withGenerator<int32_t>(0, [&](CLogGenerator& g) { return g.WriteLog(path); });
}

int16_t LOGGEN_GetNextPosition(LOGPOSITION* position)
{
    // At the route's end the generator calls its own Reset, not LOGGEN_Reset, which would lock the
    // mutex a second time. The explicit int16_t keeps the literal 0 from making the answer an int.
    return withGenerator<int16_t>(0, [&](CLogGenerator& g) { return g.GetNextPosition(position); });
}

int16_t LOGGEN_GetNextMatchedPosition(tagGPSMATCHEDINFO* matched)
{
    return withGenerator<int16_t>(0, [&](CLogGenerator& g) { return g.GetNextMatchedPosition(matched); });
}

int32_t LOGGEN_Reset()
{
    return withGenerator<int32_t>(0, [](CLogGenerator& g) { return g.Reset(); });
}

int32_t LOGGEN_Destroy()
{
    std::lock_guard<std::mutex> lock(g_mtxLogGenerator);
    delete g_pLogGenerator;
    // Cleared so that the next route call builds a new generator instead of using the deleted one.
    g_pLogGenerator = nullptr;
    return 1;
}
