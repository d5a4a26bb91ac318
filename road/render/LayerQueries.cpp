// The layer queries of the data utility, the line pens of the theme
// drawing, the marks of road class 31, the route object's drawing at the end
// of a map draw and the stored callback.
#include "road/render/CMapDisplayEngine.h"

#include "road/mapreader/ShapeBlob.h"

#include <cstring>
#include <iterator>

int32_t CMapDisplayEngine::GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count) const
{
    if (!count) {
        return 0;
    }
    int32_t result = 0;
    // Every name is looked at: with several of one name the last with a
    // style gives the count. Names compare as texts up to their first zero.
    for (size_t i = 0; i < m_vecThemeNames.size() && i < m_vecThemeStyles.size(); ++i) {
        if (std::strcmp(m_vecThemeNames[i].c_str(), theme.c_str()) == 0 && m_vecThemeStyles[i]) {
            *count = m_vecThemeStyles[i]->byVisibleLayers;
            result = 1;
        }
    }
    return result;
}

uint8_t CMapDisplayEngine::IsLayerCodeVisible(int32_t position, const MYSTRING& theme) const
{
    for (size_t i = 0; i < m_vecThemeNames.size() && i < m_vecThemeStyles.size(); ++i) {
        if (m_vecThemeNames[i] != theme) {
            continue;
        }
        const THEMESTYLE* style = m_vecThemeStyles[i].get();
        if (!style) {
            return 0;
        }
        // By position in key order; a position past the records has none.
        const auto& records = style->mapLayerScales;
        const size_t steps = position > 0 ? static_cast<size_t>(position) : 0;
        if (steps >= records.size()) {
            return 0;
        }
        const LAYERSCALES* scales = std::next(records.begin(), static_cast<std::ptrdiff_t>(steps))->second.get();
        if (!scales) {
            return 0;
        }
        return scales->alScales[1] <= m_nScale && m_nScale <= scales->alScales[0] ? 1 : 0;
    }
    return 0;
}

int16_t CMapDisplayEngine::GetLinePen(const LAYERSTYLE* style, int32_t thicknessIndex, int32_t* colour,
                                      int32_t* width)
{
    *colour = -1;
    *width = -1;
    if (!style || thicknessIndex < 1 || thicknessIndex > 7) {
        return -1;
    }
    const int32_t lineWidth = style->asThickness[thicknessIndex - 1];
    const int32_t casingWidth = style->asThickness[thicknessIndex];
    const int32_t lineColour = style->anColor[0];
    const int32_t casingColour = style->anColor[1];
    if (casingColour >= 0 && lineColour >= 0 && casingWidth > lineWidth) {
        *colour = casingColour;
        *width = casingWidth;
        return 1;
    }
    if (casingColour >= 0) {
        *colour = casingColour;
        *width = casingWidth;
        return 0;
    }
    if (casingWidth <= lineWidth) {
        *colour = lineColour;
        *width = lineWidth;
        return lineColour == -1 ? -1 : 0;
    }
    return -1;
}

int32_t CMapDisplayEngine::DrawRouteObject(GrContext* gc)
{
    return m_pRouteObject ? m_pRouteObject->DrawNavigatorRoute(gc, this, m_nScale) : 0;
}

void CMapDisplayEngine::AddLineMark(const uint8_t* shape)
{
    uint8_t parts = 0;
    int32_t total = 0;
    const tagVERTEX* points = nullptr;
    decode_shape(shape, &parts, &total, nullptr, &points);
    if (!points || total <= 0) {
        return;
    }
    const auto inView = [&](const tagVERTEX& p) {
        return m_rcView.left <= p.x && p.x <= m_rcView.right && m_rcView.bottom <= p.y && p.y <= m_rcView.top;
    };
    int32_t first = total - 1;
    for (int32_t i = 0; i < total; ++i) {
        if (inView(points[i])) {
            first = i;
            break;
        }
    }
    int32_t last = total - 1;
    while (last > first && !inView(points[last])) {
        --last;
    }
    m_vecLineMarks.push_back({static_cast<int32_t>((int64_t{points[first].x} + points[last].x) / 2),
                              static_cast<int32_t>((int64_t{points[first].y} + points[last].y) / 2)});
}

int32_t CMapDisplayEngine::SetCallback(MAPDE_CALLBACK callback)
{
    m_pfnCallback = callback;
    return 1;
}
