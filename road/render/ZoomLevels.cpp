// The zoom-level ladder: built once from the map extents, snapped onto by
// every view fit, and the scale queries.
#include "road/render/CMapDisplayEngine.h"

#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The screen the ladder's levels fill, pixels.
constexpr int64_t kScreenWidth = 240;
constexpr int64_t kScreenHeight = 320;
// The pixel columns between which a level's successor is measured
// (240 pixels apart).
constexpr float kMeasureFrom = 256.0f * 10000.0f;
constexpr float kMeasureTo = 496.0f * 10000.0f;

} // namespace

int32_t CMapDisplayEngine::GetScale(int32_t* scale) const
{
    if (!scale) {
        return 0;
    }
    *scale = m_nScale;
    return 1;
}

int32_t CMapDisplayEngine::GetScaleFactor(int32_t* factor) const
{
    if (!factor) {
        return 0;
    }
    *factor = m_nScaleFactor;
    return 1;
}

void CMapDisplayEngine::BuildZoomLevels()
{
    const VIEWSETTINGS& v = m_ViewSettings;
    // The ladder ends only below a positive maximum display scale, and a
    // zoom factor outside (0, 1) never closes in.
    if (!(v.m_fZoomFactor > 0.0f && v.m_fZoomFactor < 1.0f) || v.m_nMaxDisplayScale <= 0) {
        return;
    }
    tagMAPRECT r = v.m_rcExtents;
    for (;;) {
        const int64_t w = std::llabs(int64_t{r.right} - r.left);
        const int64_t h = std::llabs(int64_t{r.top} - r.bottom);
        // Empty extents, or a level shrunk to a point, have no scale.
        if (w == 0 && h == 0) {
            return;
        }
        // A factor of extents too wide to round above 0 counts as 1, so that
        // nothing divides by it.
        const int32_t factor = std::max(std::min(scale_factor_of(kScreenWidth, w), scale_factor_of(kScreenHeight, h)), 1);
        // A level no closer than the last one ends the ladder, which would
        // otherwise repeat it.
        if (!m_vecZoomScaleFactors.empty() && factor <= m_vecZoomScaleFactors.back()) {
            return;
        }
        const int32_t scale = ScaleOfFactor(factor);
        if (scale < v.m_nMaxDisplayScale) {
            return;
        }
        m_vecZoomScaleFactors.push_back(factor);
        m_vecZoomScales.push_back(scale);
        m_vecZoomWidths.push_back(held_int32(w));

        const int64_t a = int64_t{nearest_int32(kMeasureFrom / static_cast<float>(factor))} + r.left;
        const int64_t b = int64_t{nearest_int32(kMeasureTo / static_cast<float>(factor))} + r.left;
        const int32_t side = nearest_int32(static_cast<float>(std::llabs(b - a)) * v.m_fZoomFactor);
        r = centred_square(middle_of(r.left, r.right), middle_of(r.top, r.bottom), side);
    }
}

int32_t CMapDisplayEngine::SnapToZoomLevel(int32_t factor, int32_t* width)
{
    const std::vector<int32_t>& levels = m_vecZoomScaleFactors;
    if (levels.empty()) {
        return factor;
    }
    const size_t above = static_cast<size_t>(
        std::find_if(levels.begin(), levels.end(), [factor](int32_t level) { return level > factor; }) - levels.begin());
    size_t chosen = above == 0 ? 0 : above - 1;
    if (m_bSnapToNearest == 1 && above > 0 && above < levels.size()) {
        m_bSnapToNearest = 0;
        // A tie goes to the closer view.
        const int64_t toNext = std::llabs(int64_t{levels[above]} - factor);
        const int64_t toLower = std::llabs(int64_t{levels[above - 1]} - factor);
        chosen = toNext <= toLower ? above : above - 1;
    }
    if (width) {
        *width = m_vecZoomWidths[chosen];
    }
    return levels[chosen];
}

void CMapDisplayEngine::SetSnapToNearest(uint8_t snap) { m_bSnapToNearest = snap; }

std::vector<int32_t> CMapDisplayEngine::GetZoomScaleFactors() const { return m_vecZoomScaleFactors; }

std::vector<int32_t> CMapDisplayEngine::GetZoomScales() const { return m_vecZoomScales; }
