// Road classes, thickness bands, the view extents written back before each
// map draw, and the dynamic segment of a route object.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/FeatureCode.h"
#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cstdio>

int32_t CMapDisplayEngine::GetRoadClass(int32_t featureCode)
{
    return static_cast<int32_t>(road_class_of(static_cast<uint32_t>(featureCode)));
}

// The answer is a position in a style's thickness list: GetSegmentStyle takes the line width at
// band - 1 and the casing width at band, hence the odd numbers. The first threshold exceeded wins,
// so they are expected in descending order. With 3000, 2000 and 1000, a scale of 3000 gives 3 and
// one of 1000 gives 7.
int32_t CMapDisplayEngine::GetThicknessIndex() const
{
    const int32_t* thresholds = m_ViewSettings.m_lThicknessScales;
    if (m_nScale > thresholds[0]) {
        return 1;
    }
    if (m_nScale > thresholds[1]) {
        return 3;
    }
    return m_nScale > thresholds[2] ? 5 : 7;
}

void CMapDisplayEngine::SaveAndFitViewExtents(const GrContext* gc)
{
    // The extents are written before the fit below changes them; without settings only the fit is
    // done.
    if (m_pSettings) {
        char text[64];
        std::snprintf(text, sizeof text, "%ld %ld %ld %ld", static_cast<long>(m_rcView.left),
                      static_cast<long>(m_rcView.top), static_cast<long>(m_rcView.right),
                      static_cast<long>(m_rcView.bottom));
        m_pSettings->SetValue("View Settings", "MapExtents", text);
    }
    const int64_t cx = middle_of(m_rcView.left, m_rcView.right);
    const int64_t cy = middle_of(m_rcView.top, m_rcView.bottom);
    // At least 1, so the divisions below never divide by zero.
    const double factor = std::max(m_nScaleFactor, 1);
    // A width of 240 at scale factor 5000 gives 480 map units, 240 to each side of the unchanged
    // centre.
    const int32_t w = nearest_int32(gc->width / factor * 10000.0);
    const int32_t h = nearest_int32(gc->height / factor * 10000.0);
    const int64_t hw = nearest_int32(static_cast<double>(static_cast<float>(w)) * 0.5);
    const int64_t hh = nearest_int32(static_cast<double>(static_cast<float>(h)) * 0.5);
    m_rcView = {held_int32(cx - hw), held_int32(cy + hh), held_int32(cx + hw), held_int32(cy - hh)};
}

// On 0 the polyline has not been taken and stays with the caller. A null one removes the held
// segment.
int32_t CMapDisplayEngine::SetPolyLineForDynSeg(uint8_t routeId, DYNSEGPOLYLINE* polyline)
{
    CMapRouteLayer* route = RouteObject(routeId);
    if (!route) {
        return 0;
    }
    // The route object releases the polyline it held and owns this one.
    route->m_pDynSegment.reset(polyline);
    return 1;
}
