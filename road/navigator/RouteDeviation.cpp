// The route deviator's off-route samples and the deviation check.
#include "road/navigator/CRouteDeviator.h"

#include "mapmatch/mapmatcherlib.h"
#include "road/core/UnitFormat.h"
#include "road/datamodel/DataUtilities.h"
#include "road/gui/CWin.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/Geometry.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kMinSampleSpeed = 1.0;     // km/h; slower samples are not kept
constexpr double kNearSampleDistance = 5.0;  // a sample nearer the last one is not kept
constexpr int32_t kNoReferenceDistance = 41;
// The distance beyond the reference that a deviation needs: 40 up to
// 30 km/h, then 40 more each 30 km/h.
constexpr float kThresholdSpeed = 30.0f;
constexpr float kThresholdBase = 40.0f;
constexpr int32_t kAnchorRadius = 5000;
// Reports near one anchor run 1, 2, 3, 0.
constexpr int16_t kReportsPerAnchor = 3;
// The chosen sample is moved ahead by its speed x 0.8 (m from km/h).
constexpr double kProjectionHalf = 0.4;
constexpr double kSixteenBits = 65536.0;

float speedOf(const tagGPSSIGNAL& sample) { return std::bit_cast<float>(sample.speed); }

int32_t threshold(float speed)
{
    if (!(speed > kThresholdSpeed)) {
        return static_cast<int32_t>(kThresholdBase);
    }
    return fmt_ToInt32((speed - kThresholdSpeed) / kThresholdSpeed * kThresholdBase + kThresholdBase);
}

// speed x 0.4 added to itself, as an unsigned number cut to 16 bits.
uint16_t projection(float speed)
{
    const double half = static_cast<double>(speed) * kProjectionHalf;
    const double d = std::trunc(half + half);
    if (!std::isfinite(d) || d < 0.0) {
        return 0;
    }
    return static_cast<uint16_t>(std::fmod(d, kSixteenBits));
}

} // namespace

bool CRouteDeviator::PromptShown() { return wm_WindowObject(WINOBJ_WIN41)->IsShown(); }

bool CRouteDeviator::QuestionOpen() { return wm_Win41QuestionOpen != 0; }

void CRouteDeviator::AddOffRouteSample(tagGPSSIGNAL sample)
{
    if (!m_bActive || !(static_cast<double>(speedOf(sample)) > kMinSampleSpeed) || IsNearLastSample(sample)) {
        return;
    }
    m_sLastHeading = static_cast<int16_t>(sample.heading);
    CountSample();
    m_vecSamples.push_back(sample);
    m_LastSample = sample;
}

bool CRouteDeviator::IsNearLastSample(const tagGPSSIGNAL& sample) const
{
    if (m_LastSample.x == -1 && m_LastSample.y == -1) {
        return false;
    }
    return static_cast<double>(point_distance(sample.x, m_LastSample.x, sample.y, m_LastSample.y)) <
           kNearSampleDistance;
}

bool CRouteDeviator::CheckDeviation()
{
    // Inactive (no route, or re-routed by Reroute with the samples kept):
    // nothing to leave.
    if (!m_bActive || (m_LastSample.x == -1 && m_LastSample.y == -1)) {
        return false;
    }
    if (QuestionOpen()) {
        // Window 41 answered (closed with its flag still set): re-route now.
        return !PromptShown();
    }
    m_nRefDistance = m_nRefLink == -1 ? kNoReferenceDistance
                                      : Distance(m_ptRef.x, m_ptRef.y, m_LastSample.x, m_LastSample.y);
    const int32_t limit = m_vecSamples.empty() ? static_cast<int32_t>(kThresholdBase)
                                               : threshold(speedOf(m_vecSamples.back()));
    if (!(m_sSampleCount > m_sMaxInvalidSignals && m_bActive && m_nRefDistance > limit)) {
        return false;
    }
    // Counted off-route matches (SetOffRouteMatch) with no sample held:
    // nothing to match.
    if (m_vecSamples.empty()) {
        return false;
    }

    MAPMATCHERLIB_SetUseCase(MM_USE_FREE);
    m_nOffRouteLink = -1;
    m_ptCurrent = tagVERTEX{m_vecSamples.back().x, m_vecSamples.back().y};
    size_t chosen = m_vecSamples.size() - 1;
    tagGPSMATCHEDINFO info{};
    info.x = -1;
    info.y = -1;
    for (size_t i = 0; i < m_vecSamples.size(); ++i) {
        if (MAPMATCHERLIB_MatchGPSPosition(m_vecSamples[i], &info) != MM_DONE) {
            continue;
        }
        m_nOffRouteLink = info.segmentId;
        m_ptCurrent = tagVERTEX{info.x, info.y};
        if (IsRouteLink(info.segmentId)) {
            DropSamples();
            return false;
        }
        chosen = i;
    }
    if (m_nOffRouteLink <= 0) {
        DropSamples();
        return false;
    }

    // The chosen sample (the last matched off the route) moved ahead along
    // its heading, and matched again.
    tagGPSSIGNAL& sample = m_vecSamples[chosen];
    const tagVERTEX from = m_ptCurrent;
    OffsetPointByBearing(&m_ptCurrent, from, sample.heading, projection(speedOf(sample)));
    sample.x = m_ptCurrent.x;
    sample.y = m_ptCurrent.y;
    if (MAPMATCHERLIB_MatchGPSPosition(sample, &info) == MM_DONE) {
        m_nOffRouteLink = info.segmentId;
        m_ptCurrent = tagVERTEX{info.x, info.y};
    }

    ++m_sDeviationCount;
    if (m_ptAnchor.x == -1 && m_ptAnchor.y == -1) {
        m_ptAnchor = m_ptCurrent;
    }
    if (Distance(m_ptAnchor.x, m_ptAnchor.y, m_ptCurrent.x, m_ptCurrent.y) > kAnchorRadius) {
        m_ptAnchor = m_ptCurrent;
        m_sDeviationCount = 1;
    }
    if (m_sDeviationCount > kReportsPerAnchor) {
        m_sDeviationCount = 0;
    }
    return true;
}
