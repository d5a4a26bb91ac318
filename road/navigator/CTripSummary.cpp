/*
 * Turns a stream of positions into the figures of a trip computer. Each Update adds the step from
 * the previous position to three distances, extends or closes a stop, refreshes the speeds and
 * remembers the position for the next call. Times are a base plus the seconds since the timing
 * period began, so Reset, Resume and BeginSimulation work by moving the base and the start. Views
 * read m_values, whose distances change when TakeSnapshot copies them or a restart zeroes them.
 * The arrival text is one buffer shared by all instances.
 */
#include "road/navigator/CTripSummary.h"

#include "road/core/UnitFormat.h"
#include "road/navigator/NavigatorClock.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kLongestGap = 59;      // seconds between two counted positions
constexpr double kLongestStep = 100.0;   // metres
constexpr double kMetresToKmhSeconds = 3.6;
constexpr int32_t kLatestArrival = INT32_MAX;  // a crawl along a long route

std::time_t now() { return nav_Now(); }

// The arrival clock time of a simulated trip.
char g_arrival[16] = {};

int32_t wholeSeconds(std::time_t later, std::time_t earlier)
{
    return static_cast<int32_t>(std::difftime(later, earlier));
}

double wholeMetres(double value) { return std::trunc(value); }

} // namespace

CTripSummary::CTripSummary() : m_tStart(now()) {}

CTripSummary::~CTripSummary() = default;

int32_t CTripSummary::Update(GPSSIGNAL signal)
{
    // MaxSpeedSoFar and AddSpeedSample read the speed from here, so the signal is stored before
    // either runs.
    m_LastSignal = signal;
    const std::time_t t = now();
    const int32_t d = wholeSeconds(t, m_tStart);
    m_values.elapsed = m_nElapsedBase + d;
    m_nRunTime = m_nRunBase + d;
    const int32_t gap = wholeSeconds(t, m_tLastUpdate);

    // A zero coordinate means there is no previous position yet. After a gap of 60 seconds or more
    // the step is dropped, but the position is still stored below as the next starting point.
    if (m_fLastNorthing != 0.0f && m_fLastEasting != 0.0f && gap <= kLongestGap && signal.speed > 0.0f) {
        // Each axis loses its fraction first: 3.9 m north and 4.2 m east become 3 and 4, a step of
        // 5 m.
        const double dn = wholeMetres(static_cast<double>(signal.northing) - m_fLastNorthing);
        const double de = wholeMetres(static_cast<double>(signal.easting) - m_fLastEasting);
        const double step = std::sqrt(dn * dn + de * de);
        if (step < kLongestStep) {
            m_dTripDistance += step;
            m_dRunDistance += step;
            m_dTotalDistance += step;
        }
    }

    if (signal.speed == 0.0f) {
        if (!m_bStopped) {
            m_bStopped = true;
            // -1 makes UpdateStopDuration take this moment as the start of the stop.
            m_nStopStart = -1;
        }
        m_nStopNow = UpdateStopDuration(t);
    } else {
        m_fMaxSpeed = MaxSpeedSoFar();
        m_values.maxSpeed = m_fMaxSpeed;
        // The finished stop moves into the total once; with m_nStopNow cleared, further moving
        // positions add 0.
        m_nStopTotal += m_nStopNow;
        m_nStopNow = 0;
        m_bStopped = false;
    }
    m_values.stopped = m_nStopTotal + m_nStopNow;

    if (m_bSimulated) {
        m_fMeanSpeed = m_fMaxSpeed;
        // Estimated once, at the first speed above zero, so the route value has to be set before
        // that: 10000 m at 50 km/h give 10000 * 3.6 / 50 = 720 s.
        if (m_nArrivalSeconds == 0 && m_fMaxSpeed > 0.0f) {
            // The route value is in metres and the speed in km/h.
            const double seconds = m_nRouteValue * kMetresToKmhSeconds / m_fMaxSpeed;
            m_nArrivalSeconds = seconds < kLatestArrival ? static_cast<int32_t>(seconds) : kLatestArrival;
            fmt_TimeHM(m_nArrivalSeconds, g_arrival, sizeof g_arrival);
        }
    } else if (m_bRestartMean) {
        // The first position after a Reset seeds the mean with its own speed, without counting as
        // a sample.
        m_fMeanSpeed = m_fMaxSpeed;
        m_bRestartMean = false;
    } else if (signal.speed > 0.0f) {
        m_fMeanSpeed = AddSpeedSample();
    }
    if (m_fMeanSpeed > m_fMaxSpeed) {
        m_fMeanSpeed = static_cast<float>(static_cast<double>(m_fMaxSpeed) / 2.0);
    }

    m_values.meanSpeed = m_fMeanSpeed;
    m_tLastUpdate = t;
    m_fLastNorthing = signal.northing;
    m_fLastEasting = signal.easting;
    return 1;
}

int32_t CTripSummary::TakeSnapshot(int32_t)
{
    m_values.tripDistance = m_dTripDistance;
    m_values.runDistance = m_dRunDistance;
    return 1;
}

int32_t CTripSummary::Reset()
{
    m_nStopNow = 0;
    m_nStopTotal = 0;
    m_fMeanSpeed = 0.0f;
    m_dSpeedSum = 0.0;
    m_nSpeedSamples = 0;
    m_fMaxSpeed = 0.0f;
    m_nElapsedBase = 0;
    m_bStopped = false;
    // The run's time goes on across the new timing period.
    m_nRunBase = m_nRunTime;
    m_tStart = now();
    m_dTripDistance = 0.0;
    m_values.tripDistance = 0.0;
    m_values.elapsed = 0;
    m_values.stopped = 0;
    m_values.meanSpeed = 0.0f;
    m_values.maxSpeed = 0.0f;
    m_values.counter1 = 0;
    m_bRestartMean = true;
    return 1;
}

int32_t CTripSummary::Resume()
{
    // Both times stand at the last Update, so the pause from then until this call is counted in
    // neither.
    m_nElapsedBase = m_values.elapsed;
    m_nRunBase = m_nRunTime;
    m_tStart = now();
    m_bStopped = false;
    return 0;
}

void CTripSummary::BeginSimulation()
{
    m_bSimulated = true;
    m_dTripDistance = 0.0;
    m_dRunDistance = 0.0;
    // Zeroed so that the jump from the last position to the simulated route adds no distance.
    m_fLastNorthing = 0.0f;
    m_fLastEasting = 0.0f;
    m_nRunBase = m_nRunTime;
    m_tStart = now();
    m_values.tripDistance = 0.0;
    m_values.runDistance = 0.0;
    m_values.elapsed = 0;
    m_values.stopped = 0;
    m_values.meanSpeed = 0.0f;
    m_values.maxSpeed = 0.0f;
    m_values.counter1 = 0;
    m_nArrivalSeconds = 0;
    m_nElapsedBase = 0;
}

void CTripSummary::SetRouteValue(int32_t value) { m_nRouteValue = value; }

TRIPVALUES CTripSummary::GetValues() const { return m_values; }

int32_t CTripSummary::GetDifference() const { return m_values.elapsed - m_values.stopped; }

int32_t CTripSummary::GetTotalDistance() const { return static_cast<int32_t>(std::round(m_dTotalDistance)); }

int32_t CTripSummary::GetStopDuration() const { return m_nStopNow; }

int32_t CTripSummary::GetRunTime() const { return m_nRunTime; }

int32_t CTripSummary::GetCurrentSpeed() const
{
    // Copying the bytes avoids a conversion: 1.0f comes back as 0x3F800000, not as 1.
    int32_t bits = 0;
    static_assert(sizeof bits == sizeof m_LastSignal.speed);
    std::memcpy(&bits, &m_LastSignal.speed, sizeof bits);
    return bits;
}

int32_t CTripSummary::GetCounter1() const { return m_values.counter1; }
int32_t CTripSummary::GetCounter2() const { return m_nCounter2; }
int32_t CTripSummary::GetCounter3() const { return m_nCounter3; }

const char* CTripSummary::GetGlobal() { return g_arrival; }

int32_t CTripSummary::UpdateStopDuration(std::time_t t)
{
    std::tm local{};
    tzset();
    if (localtime_r(&t, &local) == nullptr) {
        return m_nStopNow;
    }
    const int32_t second = local.tm_sec + 60 * (local.tm_min + 60 * local.tm_hour);
    if (m_nStopStart == -1) {
        m_nStopStart = second;
        return m_nStopNow;
    }
    // Seconds of the day restart at midnight: a stop from 86390 to 10 lasts 10 - 86390 + 86400 =
    // 20 s.
    m_nStopNow = second - m_nStopStart + (second < m_nStopStart ? kSecondsPerDay : 0);
    return m_nStopNow;
}

float CTripSummary::MaxSpeedSoFar() const
{
    return m_LastSignal.speed > m_fMaxSpeed ? m_LastSignal.speed : m_fMaxSpeed;
}

float CTripSummary::AddSpeedSample()
{
    m_dSpeedSum += m_LastSignal.speed;
    ++m_nSpeedSamples;
    // A mean over moving positions, not over time: 40 and 60 km/h give 50.
    return static_cast<float>(m_dSpeedSum / m_nSpeedSamples);
}
