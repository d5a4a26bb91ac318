/*
 * Replays a planned route as if it were driven. PrepareRoute loads the route into the log
 * generator and leaves the simulation inactive, so Start must follow it; NextPoint then paces the
 * caller and pulls one position per call until the route ends or Stop resets the generator. The
 * position along the route is kept by the generator, not by this object.
 */
#include "road/navigator/CSimulator.h"

#include "road/navigator/CRoutePlan.h"
#include "road/navigator/RouterCallbacks.h"

#include <cstring>

namespace {

constexpr int16_t kStep = 8;
constexpr const char* kSentence = "$GPRMC";
constexpr const char* kTrailer = "*07";

}  // namespace

int32_t CSimulator::PrepareRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                                 const tagVERTEX* const* startShapes, const int16_t* startCounts,
                                 const tagVERTEX* const* endShapes, const int16_t* endCounts,
                                 const char* networkPath)
{
    LOGGEN_InitViaRoute(linkIds, linkLengths, linkCount, startShapes, startCounts, endShapes, endCounts);
    const int16_t speed = m_pSpeed != nullptr ? *m_pSpeed : SIMULATOR_DEFAULT_SPEED;
    const int32_t result = LOGGEN_SetParameters(kStep, 0, 0, 0, speed, kSentence, kTrailer, networkPath);
    m_bActive = false;
    return result;
}

int32_t CSimulator::SetShapeProvider(SHAPECALLBACK callback) { return LOGGEN_SetShapeProvider(callback); }

void CSimulator::Start() { m_bActive = true; }

int32_t CSimulator::Stop()
{
    LOGGEN_Reset();
    router_ReleaseUseCase();
    m_bActive = false;
    return 0;
}

int16_t CSimulator::NextPoint(tagGPSMATCHEDINFO* matched, GPSSIGNAL* signal)
{
    if (!m_bActive) {
        return SIMULATOR_NO_POINT;
    }
    m_pfnSleep(SIMULATOR_PAUSE);
    const int16_t status = LOGGEN_GetNextMatchedPosition(matched);
    // The speed is copied byte for byte, without the conversion the other fields get.
    std::memcpy(&signal->speed, &matched->speed, sizeof signal->speed);
    signal->course = static_cast<float>(matched->heading);
    signal->easting = static_cast<float>(matched->x);
    signal->northing = static_cast<float>(matched->y);
    // The end is tested before segmentId, so it is reported even for a record without a segment;
    // both records are already written by then.
    if (status == LOGGEN_ROUTE_FINISHED) {
        return SIMULATOR_ROUTE_END;
    }
    if (matched->segmentId == 0) {
        return SIMULATOR_NO_POINT;
    }
    return status == 1 ? SIMULATOR_POINT : SIMULATOR_NO_POINT;
}
