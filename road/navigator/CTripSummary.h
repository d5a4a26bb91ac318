// The trip computer: trip, run and total distance, elapsed, stopped and
// moving time, mean and maximum speed, and the estimated arrival of a
// simulated trip, from the positions the navigator hands it.
#pragma once

#include "road/core/gps_state.h"

#include <cstdint>
#include <ctime>

// The values the views show.
struct TRIPVALUES {
    double tripDistance = 0.0;  // metres, as of the last snapshot
    int32_t elapsed = 0;        // trip seconds
    int32_t stopped = 0;        // seconds stopped
    float meanSpeed = 0.0f;     // km/h
    float maxSpeed = 0.0f;      // km/h
    double runDistance = 0.0;   // metres, as of the last snapshot
    int32_t counter1 = 0;       // nothing changes it
};

class CTripSummary {
public:
    CTripSummary();
    ~CTripSummary();

    // Takes one position: distances, stops, speeds. 1.
    int32_t Update(GPSSIGNAL signal);
    // Copies the trip and run distances into the reported values. 1.
    int32_t TakeSnapshot(int32_t ignored);
    // A new trip. 1.
    int32_t Reset();
    // Carries the elapsed times over into a new timing period. 0.
    int32_t Resume();
    // A new simulated trip.
    void BeginSimulation();
    // The route length in metres that the arrival estimate drives.
    void SetRouteValue(int32_t value);

    TRIPVALUES GetValues() const;
    // Moving seconds: elapsed minus stopped.
    int32_t GetDifference() const;
    // Metres, halves away from zero.
    int32_t GetTotalDistance() const;
    int32_t GetStopDuration() const;
    int32_t GetRunTime() const;
    // The last position's speed, the float's bits.
    int32_t GetCurrentSpeed() const;
    int32_t GetCounter1() const;
    int32_t GetCounter2() const;
    int32_t GetCounter3() const;
    // The estimated arrival clock time "hh:mm" of a simulated trip.
    static const char* GetGlobal();

    int32_t UpdateStopDuration(std::time_t now);
    float MaxSpeedSoFar() const;
    float AddSpeedSample();

    bool m_bSimulated = false;

private:
    int32_t m_nRouteValue = 0;
    int32_t m_nStopNow = 0;
    int32_t m_nStopTotal = 0;
    float m_fMeanSpeed = 0.0f;
    bool m_bRestartMean = false;
    float m_fMaxSpeed = 0.0f;
    // Summed in double: in single precision the rounding of the sum lifts
    // the mean of a steady speed above the maximum, which halves it.
    double m_dSpeedSum = 0.0;
    int32_t m_nSpeedSamples = 0;
    int32_t m_nElapsedBase = 0;
    bool m_bStopped = false;
    std::time_t m_tStart = 0;
    int32_t m_nStopStart = 0;
    std::time_t m_tLastUpdate = 0;
    float m_fLastNorthing = 0.0f;
    float m_fLastEasting = 0.0f;
    double m_dTripDistance = 0.0;
    double m_dRunDistance = 0.0;
    int32_t m_nCounter2 = 0;
    int32_t m_nCounter3 = 0;
    double m_dTotalDistance = 0.0;
    int32_t m_nRunBase = 0;
    int32_t m_nRunTime = 0;
    TRIPVALUES m_values;
    GPSSIGNAL m_LastSignal{};
    int32_t m_nArrivalSeconds = 0;
};
