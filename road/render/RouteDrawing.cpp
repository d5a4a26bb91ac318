// The route line of a route object: its dynamic segment and roads in the
// route pen with direction arrows, the roads' own look in the travel modes
// other than car and walking, and the navigator's current route; and the
// engine's drawing of all its route objects.
#include "road/render/CMapRouteLayer.h"

#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/CMapController.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemePass.h"
#include "road/views/CMapView.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr int32_t kCarMode = 3;
constexpr int32_t kWalkingMode = 4;
constexpr int16_t kStyledThickness = 6;
constexpr int32_t kArrowSize = 6;
constexpr int32_t kNavigatorPixelSize = 2;
// DrawShapeLine's mode that clips every line.
constexpr int16_t kClipEveryLine = 1;
// A style pattern of 1 (dashed) draws with pattern index 4.
constexpr int16_t kDashedPattern = 1;
constexpr int32_t kDashedIndex = 4;
constexpr int32_t kNoColour = -1;
constexpr int32_t kNoRoad = -1;

bool styledMode() { return g_nTravelMode != kCarMode && g_nTravelMode != kWalkingMode; }

int32_t clamped(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The visible rectangle at twice its size about the same centre.
tagMAPRECT enlargedView(const CMapDisplayEngine& engine)
{
    const tagMAPRECT& v = engine.m_rcView;
    const int64_t halfWidth = (int64_t{v.right} - v.left) / 2;
    const int64_t halfHeight = (int64_t{v.top} - v.bottom) / 2;
    return {clamped(v.left - halfWidth), clamped(v.top + halfHeight), clamped(v.right + halfWidth),
            clamped(v.bottom - halfHeight)};
}

// The direction of each road from the end point the route reached last.
struct RouteWalk {
    tagVERTEX last{-1, -1};

    // 1 forwards, 2 backwards; the reached point moves on with the road.
    int32_t Direction(const uint8_t* shape)
    {
        uint8_t parts = 0;
        int32_t total = 0;
        const int32_t* counts = nullptr;
        const tagVERTEX* points = nullptr;
        decode_shape(shape, &parts, &total, &counts, &points);
        if (total <= 0 || !points) {
            return 1;
        }
        const tagVERTEX first = points[0];
        const tagVERTEX end = points[total - 1];
        if (first.x == last.x && first.y == last.y) {
            last = end;
            return 1;
        }
        if (end.x == last.x && end.y == last.y) {
            last = first;
            return 2;
        }
        return 1;
    }
};

bool visible(const uint8_t* shape, const CMapDisplayEngine& engine)
{
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(shape, &parts, &total, &counts, &points);
    if (total <= 0 || !points) {
        return false;
    }
    tagMAPRECT extent{};
    get_points_extent(points, total, &extent);
    return rect_intersects(&extent, &engine.m_rcView);
}

// The part's points inside the rectangle as one line: the pen moved to the
// first, a line to each further one when beforeLine() agrees. The part's
// last point comes back.
template <typename BeforeLine>
POINT drawPart(GrContext* gc, const CMapDisplayEngine& engine, const DYNSEGPOLYLINE& line, size_t at, size_t count,
               const tagMAPRECT& rect, BeforeLine beforeLine)
{
    bool penSet = false;
    POINT end{-1, -1};
    for (size_t i = at; i < at + count && i < line.vecPoints.size(); ++i) {
        const POINT& p = line.vecPoints[i];
        end = p;
        const tagVERTEX v{p.x, p.y};
        if (!point_in_rect(&rect, &v)) {
            continue;
        }
        int32_t x = p.x;
        int32_t y = p.y;
        engine.MapToScr(x, y);
        if (penSet && beforeLine()) {
            gr_DrawAbsLine(gc, x, y);
        } else {
            gr_SetAbsPenPos(gc, x, y);
        }
        penSet = true;
    }
    return end;
}

// The parts of the polyline as the point vector holds them: each part's
// first index and count, as far as the points go.
template <typename EachPart>
void forEachPart(const DYNSEGPOLYLINE& line, EachPart eachPart)
{
    size_t at = 0;
    const size_t parts = std::min<size_t>(line.byPartCount, line.vecPartCounts.size());
    for (size_t k = 0; k < parts; ++k) {
        const auto n = static_cast<size_t>(std::max<int32_t>(line.vecPartCounts[k], 0));
        eachPart(k, at, n);
        at += n;
    }
}

// The index after i: past the next one too when it holds the same id.
size_t nextIndex(const std::vector<int32_t>& ids, size_t i)
{
    return i + 1 < ids.size() && ids[i] == ids[i + 1] ? i + 2 : i + 1;
}

// The dynamic segment's parts inside the enlarged view, beforePart(k)
// before part k; the walk goes on from the first part's last point.
template <typename BeforePart, typename BeforeLine>
void drawSegment(GrContext* gc, const CMapDisplayEngine& engine, const DYNSEGPOLYLINE& line, RouteWalk* walk,
                 BeforePart beforePart, BeforeLine beforeLine)
{
    const tagMAPRECT rect = enlargedView(engine);
    forEachPart(line, [&](size_t k, size_t at, size_t n) {
        beforePart(k);
        const POINT end = drawPart(gc, engine, line, at, n, rect, beforeLine);
        if (k == 0) {
            walk->last = {end.x, end.y};
        }
    });
}

// The roads from index first to before last, an id equal to the next once:
// before(i) for each, then, for a road found and in view, draw(shape,
// direction). The directions of roads out of view are worked out too.
template <typename Before, typename Draw>
void forEachRoad(const std::vector<int32_t>& ids, const std::vector<CMapRouteLayer::ShapeCopy>& shapes, size_t first,
                 size_t last, const CMapDisplayEngine& engine, RouteWalk* walk, Before before, Draw draw)
{
    for (size_t i = first; i < last; i = nextIndex(ids, i)) {
        before(i);
        const uint8_t* shape = i < shapes.size() ? shapes[i].get() : nullptr;
        if (!shape) {
            continue;
        }
        const int32_t direction = walk->Direction(shape);
        if (visible(shape, engine)) {
            draw(shape, direction);
        }
    }
}

// The context a route drawing changes, given back at its end.
struct RouteContext {
    SavedContext saved;
    int32_t tool = 0;
    int32_t patternOn = 0;
    uint8_t patternType = 0;
    uint8_t patternIndex = 0;

    explicit RouteContext(const GrContext& gc)
        : tool(gc.drawingTool), patternOn(gc.patternOn), patternType(gc.patternType), patternIndex(gc.patternIndex)
    {
        saved.Save(gc);
    }
    void Restore(GrContext& gc) const
    {
        gr_SetPatternStatus(&gc, patternOn);
        gr_SetPatternType(&gc, patternType);
        gr_SetPatternIndex(&gc, patternIndex);
        saved.RestoreAll(gc);
        gr_SetDrawingTool(&gc, tool);
    }
};

void startRouteDrawing(GrContext* gc)
{
    gr_SetGMode(gc, 0);
    gc->transparency = 1;
}

// A pen of the width, the brush above one pixel.
void setWidth(GrContext* gc, int32_t width)
{
    gr_SetPixelSize(gc, width);
    gr_SetDrawingTool(gc, width > 1 ? GR_TOOL_BRUSH : GR_TOOL_PEN);
}

// The 5-6-5 channels each to 4 (c + 1), held to the channel's top.
int32_t lightened(int32_t colour)
{
    if (colour == kNoColour) {
        return colour;
    }
    const auto c = static_cast<uint32_t>(colour);
    const uint32_t r = std::min<uint32_t>(4 * (((c >> 11) & 0x1F) + 1), 0x1F);
    const uint32_t g = std::min<uint32_t>(4 * (((c >> 5) & 0x3F) + 1), 0x3F);
    const uint32_t b = std::min<uint32_t>(4 * ((c & 0x1F) + 1), 0x1F);
    return static_cast<int32_t>((r << 11) | (g << 5) | b);
}

// The map controller's presentation, reached through the road program's
// controller and its map view; null where one of them is missing.
CIniFile* mapPresentation()
{
    CNewRVXController* controller = GetController();
    CMapView* view = controller ? controller->m_pMapView : nullptr;
    CMapController* map = view ? view->GetMapController() : nullptr;
    return map ? map->GetPresentation() : nullptr;
}

} // namespace

std::vector<int32_t> CMapRouteLayer::FetchNavigatorRoute()
{
    m_vecNavShapes.clear();
    std::vector<int32_t> ids;
    if (CNewRVXController* controller = GetController()) {
        controller->SetPointList(ids);
    }
    LoadObjectShapes(ids, &m_vecNavShapes, m_strTheme);
    return ids;
}

void CMapRouteLayer::GetSegmentStyle(const std::vector<int32_t>& ids, int32_t index, int32_t& colour,
                                     int32_t& casingColour, int16_t& pattern, int32_t& width, int32_t& casingWidth)
{
    std::string theme;
    if (CIniFile* presentation = mapPresentation()) {
        presentation->GetValue("Defaults", "DefaultRoutingTheme", &theme);
    }
    if (index < 0 || static_cast<size_t>(index) >= ids.size() || !m_pEngine) {
        return;
    }
    // The engine's own use case: ids are handed out in registration order,
    // so no fixed one need be registered.
    int32_t code = -1;
    if (MAPDATAREADER_GetObjectFeatureCode(m_pEngine->m_lUseCase, ids[static_cast<size_t>(index)],
                                           MYSTRING(theme.c_str()), &code) != 1) {
        return;
    }
    LAYERSTYLE style;
    m_pEngine->ReadLayerStyle(static_cast<int32_t>(road_class_of(static_cast<uint32_t>(code))),
                              MYSTRING(theme.c_str()), &style);
    const int32_t band = m_pEngine->GetThicknessIndex();
    colour = style.anColor[0];
    casingColour = style.anColor[1];
    pattern = style.sFillPattern;
    width = style.asThickness[band - 1];
    casingWidth = style.asThickness[band];
}

void CMapRouteLayer::GetLightSegmentStyle(const std::vector<int32_t>& ids, int32_t index, int32_t& colour,
                                          int32_t& casingColour, int16_t& pattern, int32_t& width,
                                          int32_t& casingWidth)
{
    const std::vector<int32_t> copy = ids;
    GetSegmentStyle(copy, index, colour, casingColour, pattern, width, casingWidth);
    colour = lightened(colour);
    casingColour = lightened(casingColour);
}

int32_t CMapRouteLayer::Draw(GrContext* gc, CMapDisplayEngine* engine, int32_t scale)
{
    if (m_vecRouteIds.empty() || !gc || !engine) {
        return 0;
    }
    SavedContext saved;
    saved.Save(*gc);
    startRouteDrawing(gc);
    gr_SetDrawingTool(gc, GR_TOOL_BRUSH);
    if (styledMode()) {
        m_sThickness = kStyledThickness;
    }
    gr_SetPixelSize(gc, m_sThickness);
    gr_SetColor(gc, static_cast<uint16_t>(m_sColour));

    size_t first = 0;
    size_t last = m_vecRouteIds.size();
    RouteWalk walk;
    if (m_pDynSegment) {
        first = 1;
        --last;
        drawSegment(gc, *engine, *m_pDynSegment, &walk, [](size_t) {}, [] { return true; });
        if (scale < m_lArrowScale) {
            DrawRouteArrows(gc, m_pDynSegment.get(), 1, kArrowSize, engine, m_nArrowColour);
        }
    }
    forEachRoad(m_vecRouteIds, m_vecShapes, first, last, *engine, &walk, [](size_t) {},
                [&](const uint8_t* shape, int32_t direction) {
                    DrawShapeLine(gc, shape, engine, kClipEveryLine);
                    if (scale < m_lArrowScale) {
                        DrawLineArrows(gc, shape, direction, kArrowSize, engine, m_nArrowColour);
                    }
                });
    gc->pixelSize = saved.pixelSize;
    gc->color = saved.colour;
    if (styledMode()) {
        DrawStyled(gc, engine, scale, true, false);
        DrawStyled(gc, engine, scale, false, false);
    }
    saved.RestoreAll(*gc);
    gr_SetDrawingTool(gc, GR_TOOL_PEN);
    return 1;
}

int32_t CMapRouteLayer::DrawNavigatorRoute(GrContext* gc, CMapDisplayEngine* engine, int32_t scale)
{
    const std::vector<int32_t> ids = FetchNavigatorRoute();
    if (ids.empty() || !gc || !engine || ids[0] == kNoRoad) {
        return 0;
    }
    SavedContext saved;
    saved.Save(*gc);
    startRouteDrawing(gc);
    gr_SetPixelSize(gc, kNavigatorPixelSize);
    RouteWalk walk;
    int32_t colour = kNoColour;
    forEachRoad(
        ids, m_vecNavShapes, 0, ids.size(), *engine, &walk,
        [&](size_t i) {
            int32_t casingColour = kNoColour;
            int16_t pattern = 2;
            int32_t width = 0;
            int32_t casingWidth = 0;
            colour = kNoColour;
            GetLightSegmentStyle(ids, static_cast<int32_t>(i), colour, casingColour, pattern, width, casingWidth);
        },
        [&](const uint8_t* shape, int32_t direction) {
            gr_SetColor(gc, static_cast<uint16_t>(colour));
            DrawShapeLine(gc, shape, engine, kClipEveryLine);
            if (scale < m_lArrowScale) {
                DrawLineArrows(gc, shape, direction, 2 * m_sThickness, engine, m_nArrowColour);
            }
        });
    gc->pixelSize = saved.pixelSize;
    gc->color = saved.colour;
    DrawStyled(gc, engine, scale, true, true);
    DrawStyled(gc, engine, scale, false, true);
    saved.RestoreAll(*gc);
    return 1;
}

int32_t CMapRouteLayer::DrawStyled(GrContext* gc, CMapDisplayEngine* engine, int32_t scale, bool casing,
                                   bool navigator)
{
    const std::vector<int32_t> ids = navigator ? FetchNavigatorRoute() : m_vecRouteIds;
    const std::vector<ShapeCopy>& shapes = navigator ? m_vecNavShapes : m_vecShapes;
    if (ids.empty() || !gc || !engine || (navigator && ids[0] == kNoRoad)) {
        return 0;
    }
    const RouteContext saved(*gc);
    startRouteDrawing(gc);
    gr_SetDrawingTool(gc, GR_TOOL_PEN);
    gr_SetColor(gc, static_cast<uint16_t>(m_sColour));

    int32_t colour = kNoColour;
    int32_t casingColour = kNoColour;
    int16_t pattern = 2;
    int32_t width = 0;
    int32_t casingWidth = 0;
    auto styleOf = [&](size_t index) {
        if (navigator) {
            GetLightSegmentStyle(ids, static_cast<int32_t>(index), colour, casingColour, pattern, width,
                                 casingWidth);
        } else {
            GetSegmentStyle(ids, static_cast<int32_t>(index), colour, casingColour, pattern, width, casingWidth);
            ++casingWidth;
        }
    };
    auto passColour = [&] { return casing ? casingColour : colour; };
    auto setPen = [&] { setWidth(gc, casing ? casingWidth : width); };
    auto patternOn = [&] {
        gr_SetPatternStatus(gc, 1);
        gr_SetPatternType(gc, 0);
        gr_SetPatternIndex(gc, pattern == kDashedPattern ? kDashedIndex : (pattern & 0xFF));
    };
    // Sets the pass's colour (and the inner pass's pattern); false when the
    // pass draws nothing.
    auto beforeLine = [&] {
        if (passColour() == kNoColour) {
            return false;
        }
        gr_SetColor(gc, static_cast<uint16_t>(passColour()));
        if (!casing) {
            patternOn();
        }
        return true;
    };

    size_t first = 0;
    size_t last = ids.size();
    RouteWalk walk;
    if (m_pDynSegment) {
        first = 1;
        --last;
        const auto partStyle = [&](size_t k) {
            styleOf(k == 0 ? 0 : ids.size() - 1);
            setPen();
        };
        drawSegment(gc, *engine, *m_pDynSegment, &walk, partStyle, beforeLine);
        if (passColour() != kNoColour && scale < m_lArrowScale) {
            DrawRouteArrows(gc, m_pDynSegment.get(), 1, kArrowSize, engine, m_nArrowColour);
        }
    }
    setPen();
    forEachRoad(
        ids, shapes, first, last, *engine, &walk,
        [&](size_t i) {
            styleOf(i);
            setPen();
        },
        [&](const uint8_t* shape, int32_t direction) {
            if (!casing) {
                patternOn();
            }
            if (passColour() != kNoColour) {
                gr_SetColor(gc, static_cast<uint16_t>(passColour()));
                DrawShapeLine(gc, shape, engine, kClipEveryLine);
            }
            if (scale < m_lArrowScale) {
                DrawLineArrows(gc, shape, direction, kArrowSize, engine, m_nArrowColour);
            }
        });
    saved.Restore(*gc);
    return 1;
}

void CMapDisplayEngine::DrawRoutes(GrContext* gc)
{
    for (const auto& route : m_vecRouteObjects) {
        if (route) {
            route->Draw(gc, this, m_nScale);
            route->DrawFlags(gc, this);
        }
    }
}
