// The route simulation: the route handed to the log generator, and its
// positions pulled one by one, at most ten a second, as GPS signals that
// the navigator takes as matched fixes. Used from the GUI thread only.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/gps_state.h"
#include "road/navigator/LOGGEN.h"

#include <cstdint>
#include <unistd.h>

// NextPoint's answers.
constexpr int16_t SIMULATOR_NO_POINT = 0;
constexpr int16_t SIMULATOR_POINT = 1;
constexpr int16_t SIMULATOR_ROUTE_END = 2;

// Speed of the simulation without a configured one.
constexpr int16_t SIMULATOR_DEFAULT_SPEED = 30;
// The pause before every position, microseconds.
constexpr useconds_t SIMULATOR_PAUSE = 100000;

class CSimulator {
public:
    using Sleeper = int (*)(useconds_t microseconds);

    CSimulator() = default;
    ~CSimulator() = default;

    // Hands the via-form route to the log generator with step 8, the
    // configured speed (30 without one), "$GPRMC", "*07" and the road
    // network path, which must stay valid while the generator reads
    // shapes. The result of LOGGEN_SetParameters; inactive afterwards.
    int32_t PrepareRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                         const tagVERTEX* const* startShapes, const int16_t* startCounts,
                         const tagVERTEX* const* endShapes, const int16_t* endCounts, const char* networkPath);
    int32_t SetShapeProvider(SHAPECALLBACK callback);
    void Start();
    // Resets the generator, releases the route plan's shape use case (its
    // id and request count 0) and goes inactive. 0.
    int32_t Stop();
    // While active: after the pause, the generator's next position into
    // both records (the signal's easting, northing, speed bits and course).
    // SIMULATOR_POINT, SIMULATOR_ROUTE_END at the route's end, else
    // SIMULATOR_NO_POINT (also inactive, records untouched, no pause).
    int16_t NextPoint(tagGPSMATCHEDINFO* matched, GPSSIGNAL* signal);
    bool IsActive() const { return m_bActive; }
    // The pause's clock; null restores usleep.
    void SetSleeper(Sleeper sleeper) { m_pfnSleep = sleeper != nullptr ? sleeper : usleep; }

    bool m_bActive = false;
    // The configured speed, the navigator's; null: the default speed.
    const int16_t* m_pSpeed = nullptr;

private:
    Sleeper m_pfnSleep = usleep;
};
