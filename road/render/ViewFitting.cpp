// The view settings of the settings INI and the fitting of a requested map
// rectangle onto the screen and the zoom levels.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kViewSettings = "View Settings";
constexpr float kHalf = 0.5f;

} // namespace

int32_t CMapDisplayEngine::ScaleOfFactor(int32_t factor) const
{
    return nearest_int32(static_cast<double>(m_ViewSettings.m_nPixelsPerInch) / std::max(factor, 1) * 400000.0);
}

void CMapDisplayEngine::ReadViewSettings()
{
    if (!m_pSettings) {
        return;
    }
    VIEWSETTINGS& v = m_ViewSettings;
    const std::string night = v.m_nNight ? "-Night" : "";
    // One text for every key: a missing key leaves the one blank, a missing
    // section what it held.
    std::string text;
    m_pSettings->GetValue(kViewSettings, "MapExtents", &text);
    int32_t extents[4] = {v.m_rcExtents.left, v.m_rcExtents.top, v.m_rcExtents.right, v.m_rcExtents.bottom};
    scan_integers(text, extents, 4);
    v.m_rcExtents = {extents[0], extents[1], extents[2], extents[3]};
    m_pSettings->GetValue(kViewSettings, night + "BackGroundColor", &text);
    scan_integers(text, &v.m_nBackGroundColor, 1);
    m_pSettings->GetValue(kViewSettings, night + "VehicleColor", &text);
    scan_integers(text, &v.m_nVehicleColor, 1);
    m_pSettings->GetValue(kViewSettings, "ThicknessScales", &text);
    scan_integers(text, v.m_lThicknessScales, 3);
    m_pSettings->GetValue(kViewSettings, "MaxDisplayScale", &text);
    scan_integers(text, &v.m_nMaxDisplayScale, 1);
    m_pSettings->GetValue(kViewSettings, "FavouriteDisplayScale", &text);
    scan_integers(text, &v.m_nFavouriteDisplayScale, 1);
    m_pSettings->GetValue(kViewSettings, "PixelsPerInch", &text);
    scan_integers(text, &v.m_nPixelsPerInch, 1);
    v.m_fZoomFactor = kHalf;
}

int32_t CMapDisplayEngine::FitView(tagMAPRECT* map, const tagMAPRECT* screen)
{
    int64_t w = int64_t{map->right} - map->left;
    int64_t h = int64_t{map->top} - map->bottom;
    if (w == 0 && h == 0) {
        return 0;
    }
    const int64_t sw = std::llabs(int64_t{screen->right} - screen->left);
    const int64_t sh = std::llabs(int64_t{screen->top} - screen->bottom);
    const int32_t fitted = std::min(scale_factor_of(sw, w), scale_factor_of(sh, h));
    int32_t result = 0;
    int32_t used = 0;
    if (fitted <= 0) {
        // The rectangle cannot be shown: the extents instead. A factor they
        // do not give either (none of 1 or more) leaves the factor as it was.
        *map = m_ViewSettings.m_rcExtents;
        w = int64_t{map->right} - map->left;
        h = int64_t{map->top} - map->bottom;
        if (w != 0 || h != 0) {
            const int32_t whole = std::min(scale_factor_of(sw, w), scale_factor_of(sh, h));
            if (whole >= 1) {
                result = 1;
                m_nScaleFactor = whole;
            }
        }
        SetViewRects(screen, map);
        if (m_pSettings) {
            m_nScale = ScaleOfFactor(m_nScaleFactor);
        }
        used = m_nScaleFactor;
    } else {
        result = 1;
        if (m_pSettings) {
            m_nScale = ScaleOfFactor(fitted);
        }
        if (m_nScale > m_ViewSettings.m_nMaxDisplayScale || m_vecZoomScaleFactors.empty()) {
            // Without levels there is no closest level to fall back on.
            SetViewRects(screen, map);
            m_nScaleFactor = fitted;
            used = fitted;
        } else {
            // Closer than allowed: the last level.
            used = m_vecZoomScaleFactors.back();
            if (m_pSettings) {
                m_nScale = ScaleOfFactor(used);
            }
            if (used != m_nScaleFactor) {
                SetViewRects(screen, map);
                m_nScaleFactor = used;
            }
        }
    }
    // Without levels the fitted rectangle stays: a snap would shrink it to
    // its centre.
    if (m_vecZoomScaleFactors.empty()) {
        return result;
    }
    int32_t width = 0;
    m_nScaleFactor = SnapToZoomLevel(used, &width);
    if (m_nScaleFactor == used && width == w) {
        return result;
    }
    *map = centred_square(middle_of(map->left, map->right), middle_of(map->top, map->bottom), width);
    SetViewRects(screen, map);
    if (m_pSettings) {
        m_nScale = ScaleOfFactor(m_nScaleFactor);
    }
    return result;
}

void CMapDisplayEngine::SetViewRects(const tagMAPRECT* screen, const tagMAPRECT* map)
{
    if (screen && map) {
        m_rcScreen = *screen;
        m_rcView = *map;
    }
}

void CMapDisplayEngine::GetViewRect(tagMAPRECT* rect) const { *rect = m_rcView; }
