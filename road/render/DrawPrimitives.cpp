/*
 * Draws map shapes, symbols and direction arrows through the graphics library. Lines and areas
 * share one path: the blob is decoded, its part lengths are checked, its bounds can be tested
 * against the view, and the points are converted into a per-thread scratch buffer that the line
 * and fill calls read. Arrows skip that buffer: two entry points feed one shared walk that
 * converts points segment by segment. Areas and arrow heads both fill through the engine's single
 * m_FillContext, so one fill has to be finished before another starts.
 */
#include "road/render/DrawPrimitives.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/CMapRouteLayer.h"
#include "road/render/render_neighbours.h"
#include "ui/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Measured by distance() on map points before their conversion to the screen, so it is not a pixel
// count.
constexpr int32_t kArrowSpacing = 40;
constexpr uint8_t kLargeSymbolTable = 17;
constexpr int32_t kLargeSymbolSize = 23;
constexpr int32_t kSymbolSize = 16;
// The line angle's degrees: radians over this, not over pi / 180.
constexpr double kRadiansPerDegree = 0.0175;
constexpr int32_t kSineScale = 8192;
constexpr int32_t kQuarterTurn = 90;

int32_t load32(const void* at)
{
    int32_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

tagVERTEX vertexAt(const uint8_t* points, int64_t i)
{
    return {load32(points + 8 * i), load32(points + 8 * i + 4)};
}

// The parts of a shape: where each starts among its points and how many it
// has. False for a part of negative length.
struct Parts {
    // Counted in points from the start of the whole shape: lengths 3 and 2 give starts 0 and 3 and
    // a total of 5.
    std::vector<int64_t> starts;
    std::vector<int32_t> lengths;
    int64_t total = 0;
};

bool readParts(const uint8_t* counts, int64_t partCount, Parts* parts)
{
    parts->starts.clear();
    parts->lengths.clear();
    parts->total = 0;
    for (int64_t p = 0; p < partCount; ++p) {
        const int32_t n = load32(counts + 4 * p);
        if (n < 0) {
            return false;
        }
        parts->starts.push_back(parts->total);
        parts->lengths.push_back(n);
        parts->total += n;
    }
    return true;
}

// The screen points of the shape's parts kept for drawing, in scratch
// memory of the primitives' own that grows to the largest shape.
struct ScreenParts {
    std::vector<GrPoint> points;
    std::vector<int32_t> counts;
};

ScreenParts& scratch()
{
    // The calls on a thread share this buffer: its points last until the next toScreen there, and
    // clearing keeps the capacity for reuse.
    static thread_local ScreenParts parts;
    return parts;
}

// Converts, thins and turns the points of every part (drawing steps 4-5).
void toScreen(const CMapDisplayEngine& engine, const uint8_t* points, const Parts& parts, ScreenParts* out)
{
    out->points.clear();
    out->counts.clear();
    for (size_t p = 0; p < parts.lengths.size(); ++p) {
        const size_t first = out->points.size();
        for (int32_t i = 0; i < parts.lengths[p]; ++i) {
            tagVERTEX v = vertexAt(points, parts.starts[p] + i);
            engine.MapToScrUnturned(v.x, v.y);
            // Compares with the last point kept, and only within this part, so a part that begins
            // where the previous one ended still gets its first point.
            if (out->points.size() > first && out->points.back().x == v.x && out->points.back().y == v.y) {
                continue;
            }
            out->points.push_back({v.x, v.y});
        }
        const auto kept = static_cast<int32_t>(out->points.size() - first);
        // A part squeezed into one pixel cannot make a line: three points all at (10, 10) keep
        // one, which is taken out again.
        if (kept < 2) {
            out->points.resize(first);
        } else {
            out->counts.push_back(kept);
        }
    }
    // Turning comes last, so only the points that survived the thinning are rotated.
    const int32_t angle = engine.m_ViewSettings.m_nRotation;
    if (angle != 0) {
        for (GrPoint& p : out->points) {
            tagVERTEX turned{};
            rotate_point(&turned, p.x, p.y, angle, engine.m_ptRotCentre.x, engine.m_ptRotCentre.y);
            p = {turned.x, turned.y};
        }
    }
}

void drawPolylines(GrContext* gc, const ScreenParts& parts, int16_t clip)
{
    size_t at = 0;
    for (const int32_t n : parts.counts) {
        gr_SetAbsPenPos(gc, parts.points[at].x, parts.points[at].y);
        for (int32_t i = 1; i < n; ++i) {
            gr_ClipAndDrawAbsLine(gc, parts.points[at + i].x, parts.points[at + i].y, clip);
        }
        at += static_cast<size_t>(n);
    }
}

// The tests before any point is converted, on the map bounds of a shape:
// -1 outside the draw extents, below a pixel or wholly beyond one side of
// the clip box, else the clip flag; the turned screen bounds into *turned.
int16_t clipDecision(const GrContext& gc, const CMapDisplayEngine& engine, const tagMAPRECT& bounds,
                     tagMAPRECT* turned)
{
    if (!rect_intersects(&bounds, &engine.m_rcDrawExtents)) {
        return -1;
    }
    int32_t x0 = bounds.left;
    int32_t y0 = bounds.bottom;
    int32_t x1 = bounds.right;
    int32_t y1 = bounds.top;
    engine.MapToScrUnturned(x0, y0);
    engine.MapToScrUnturned(x1, y1);
    // Only a box that collapses in both directions is dropped; a level or upright line differs in
    // one of them and goes on.
    if (x0 == x1 && y0 == y1) {
        return -1;
    }
    *turned = GetRotatedRectExtent({x0, y1, x1, y0}, engine.m_ViewSettings.m_nRotation, engine.m_ptRotCentre.x,
                                   engine.m_ptRotCentre.y);
    // The clip box with y counted up.
    const int32_t xMin = gc.clipLeft;
    const int32_t xMax = gc.clipRight;
    // Context rows count down from the top: at height 240, clipBottom 239 becomes 0 and clipTop 0
    // becomes 239.
    const int32_t yMin = gc.height - 1 - gc.clipBottom;
    const int32_t yMax = gc.height - 1 - gc.clipTop;
    // Each code marks the sides a corner lies beyond. Both 0 means the box is inside and needs no
    // clipping; a shared side means nothing can be visible; a box reaching past left and right has
    // different marks and is drawn clipped.
    const int32_t a = clip_outcode(xMin, yMin, xMax, yMax, turned->left, turned->bottom);
    const int32_t b = clip_outcode(xMin, yMin, xMax, yMax, turned->right, turned->top);
    if (a == 0 && b == 0) {
        return 0;
    }
    return (a & b) != 0 ? -1 : 1;
}

// The walk of the arrow rows: over the parts in the direction, each over its
// own points, an arrow head from a segment's start to its middle whenever
// the running length passes the spacing.
template <typename PointAt>
void walkArrows(GrContext* gc, const std::vector<int64_t>& starts, const std::vector<int32_t>& lengths,
                PointAt pointAt, int32_t direction, int32_t size, CMapDisplayEngine* engine, int32_t colour)
{
    if (direction != 1 && direction != 2) {
        return;
    }
    const uint16_t savedColour = gr_GetColor(gc);
    const int32_t savedSize = gc->pixelSize;
    gr_SetPixelSize(gc, 1);
    gr_SetColor(gc, 0);
    int64_t running = 0;
    const auto segment = [&](tagVERTEX p, tagVERTEX q) {
        // Segments of 15, 20 and 10 bring the running length to 15, 35 and 45, so the third gets
        // the arrow and the count restarts. Exactly 40 draws nothing, and one very long segment
        // still gets a single arrow. The length carries over from part to part without counting
        // the gap.
        running += distance(p.x, p.y, q.x, q.y);
        if (running <= kArrowSpacing) {
            return;
        }
        // The middle is worked out in map units, in 64 bits so that the sum cannot overflow,
        // before MapToScr overwrites p.
        int32_t mx = static_cast<int32_t>((int64_t{p.x} + q.x) / 2);
        int32_t my = static_cast<int32_t>((int64_t{p.y} + q.y) / 2);
        engine->MapToScr(p.x, p.y);
        engine->MapToScr(mx, my);
        DrawArrowHead(gc, p.x, p.y, mx, my, static_cast<int16_t>(size), engine, colour);
        running = 0;
    };
    const auto parts = static_cast<int64_t>(lengths.size());
    for (int64_t k = 0; k < parts; ++k) {
        const size_t p = static_cast<size_t>(direction == 1 ? k : parts - 1 - k);
        const int64_t s = starts[p];
        const int32_t n = lengths[p];
        for (int32_t i = 1; i < n; ++i) {
            if (direction == 1) {
                segment(pointAt(s + i - 1), pointAt(s + i));
            } else {
                // Against the stored order: with 3 points the pairs are 2 to 1, then 1 to 0.
                segment(pointAt(s + n - i), pointAt(s + n - i - 1));
            }
        }
    }
    gr_SetPixelSize(gc, savedSize);
    gr_SetColor(gc, savedColour);
}

} // namespace

// Turns the four corners and takes the upright box round them, so the result can be larger than
// the turned rectangle itself.
tagMAPRECT GetRotatedRectExtent(tagMAPRECT rect, int32_t angle, int32_t cx, int32_t cy)
{
    if (angle == 0) {
        return rect;
    }
    const tagVERTEX corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    tagVERTEX turned[4] = {};
    for (int i = 0; i < 4; ++i) {
        rotate_point(&turned[i], corners[i].x, corners[i].y, angle, cx, cy);
    }
    tagMAPRECT extent = rect;
    get_points_extent(turned, 4, &extent);
    return extent;
}

// Mode -1 runs the visibility tests and lets them choose; 0 draws unclipped and other values draw
// clipped, both without tests. A result of 0 or 1 can serve as the mode of another pass over the
// same shape in an unchanged view. The pen colour is the caller's.
int16_t DrawShapeLine(GrContext* gc, const uint8_t* shape, CMapDisplayEngine* engine, int16_t mode)
{
    if (!gc || !shape || !engine) {
        return -1;
    }
    uint8_t partCount = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* vertices = nullptr;
    decode_shape(shape, &partCount, nullptr, &counts, &vertices);
    Parts parts;
    if (!readParts(reinterpret_cast<const uint8_t*>(counts), partCount, &parts) || parts.total == 0) {
        return -1;
    }
    const auto* points = reinterpret_cast<const uint8_t*>(vertices);
    int16_t clip = mode == 0 ? 0 : 1;
    if (mode == -1) {
        // Inside-out start values, so that the first point replaces all four sides; the check on
        // the total made sure there is one.
        tagMAPRECT bounds = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
        for (int64_t i = 0; i < parts.total; ++i) {
            const tagVERTEX v = vertexAt(points, i);
            bounds = {std::min(bounds.left, v.x), std::max(bounds.top, v.y), std::max(bounds.right, v.x),
                      std::min(bounds.bottom, v.y)};
        }
        tagMAPRECT turned{};
        clip = clipDecision(*gc, *engine, bounds, &turned);
        if (clip == -1) {
            return -1;
        }
    }
    ScreenParts& screen = scratch();
    toScreen(*engine, points, parts, &screen);
    drawPolylines(gc, screen, clip);
    return clip;
}

// A negative colour leaves out its step, fill or outline. The outline colour stays set in the
// context afterwards.
int16_t DrawShapeArea(GrContext* gc, const uint8_t* shape, CMapDisplayEngine* engine, int32_t outlineColour,
                      int32_t fillColour)
{
    if (!gc || !shape || !engine) {
        return -1;
    }
    int32_t partCount = 0;
    const int32_t* counts = nullptr;
    const int32_t* boxAndPoints = nullptr;
    decode_long_shape(shape, nullptr, &partCount, nullptr, &counts, &boxAndPoints);
    Parts parts;
    if (partCount < 0 || !readParts(reinterpret_cast<const uint8_t*>(counts), partCount, &parts)) {
        return -1;
    }
    // The stored bounds: x min, y min, x max, y max.
    const auto* box = reinterpret_cast<const uint8_t*>(boxAndPoints);
    // The rectangle takes left, top, right, bottom, hence the offsets 0, 12, 8, 4. The points
    // begin after these 16 bytes.
    const tagMAPRECT bounds = {load32(box), load32(box + 12), load32(box + 8), load32(box + 4)};
    tagMAPRECT turned{};
    const int16_t clip = clipDecision(*gc, *engine, bounds, &turned);
    if (clip == -1) {
        return -1;
    }
    ScreenParts& screen = scratch();
    toScreen(*engine, box + 16, parts, &screen);
    if (fillColour >= 0) {
        PolyFillContext& fill = engine->m_FillContext;
        const GrBox area = {turned.left, turned.bottom, turned.right, turned.top};
        gr_PolyFillStart(&fill, &area, 1);
        // The kept parts enter the same fill and are painted by one gr_PolyFillDraw after the
        // loop; the outline follows so that it lies on top.
        size_t at = 0;
        for (const int32_t n : screen.counts) {
            // A part of more edges than the fill holds is refused and stays
            // unfilled.
            gr_PolyFillAddVertices(&fill, &screen.points[at], n);
            gr_PolyFillProcess(&fill);
            at += static_cast<size_t>(n);
        }
        gr_PolyFillDraw(&fill, gc, static_cast<uint16_t>(fillColour));
    }
    if (outlineColour >= 0) {
        gr_SetColor(gc, static_cast<uint16_t>(outlineColour));
        drawPolylines(gc, screen, clip);
    }
    return clip;
}

// These settings stay in the context; a caller that needs the old ones saves them first, as
// DrawFlags does.
void SetSymbolDrawing(GrContext* gc, uint8_t bitmapTable, uint16_t transparentColour)
{
    gc->bitmapType = bitmapTable;
    gc->bitmapDirection = 0;
    gc->bitmapZoomX = 1;
    gc->bitmapZoomY = 1;
    gc->transparentColor = transparentColour;
    gc->transparency = 1;
    gr_SetGMode(gc, GR_MODE_REPLACE);
}

int16_t DrawPointSymbol(GrContext* gc, const SYMBOLPOINT* pt, CMapDisplayEngine* engine, uint8_t bCentre,
                        uint8_t bitmapTable, uint8_t bLarge)
{
    if (!gc || !pt || !engine) {
        return -1;
    }
    const tagVERTEX at = {pt->x, pt->y};
    if (!point_in_rect(&engine->m_rcDrawExtents, &at)) {
        return -1;
    }
    int32_t x = pt->x;
    int32_t y = pt->y;
    engine->MapToScr(x, y);
    if (bCentre != 0) {
        // Half the size, rounded up, is taken off both axes: 16 gives 8, 23 gives 12, and a large
        // 16 counts as 32 and gives 16.
        int32_t size = bitmapTable == kLargeSymbolTable ? kLargeSymbolSize : kSymbolSize;
        if (bLarge != 0) {
            size *= 2;
        }
        x -= (size + 1) / 2;
        y -= (size + 1) / 2;
    }
    // A symbol its table does not hold (a card's code past the artwork)
    // would be read from outside the table.
    if (pt->bySymbol >= map_symbol_count(bitmapTable)) {
        return -1;
    }
    gr_SetAbsPenPos(gc, x, y);
    gr_PrintBitmapWithType(gc, bitmapTable, pt->bySymbol);
    return 1;
}

// Fills a triangle whose base is centred on (x1, y1) and reaches size pixels to each side, with
// the tip twice the size further on, away from the first point. A negative colour draws nothing.
void DrawArrowHead(GrContext* gc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t size,
                   CMapDisplayEngine* engine, int32_t colour)
{
    if (!gc || !engine || colour < 0) {
        return;
    }
    const int64_t s = size;
    const auto d = static_cast<int16_t>(2 * s);
    // Values for an upright line: size 4 gives a base from x1 - 4 to x1 + 4 and a tip 8 beyond y1.
    int64_t a = s;
    int64_t b = 0;
    int64_t dx = 0;
    int64_t dy = d;
    if (x0 != x1) {
        // Cut to whole degrees for the table: 45 degrees is 0.7854 radians, gives 44.88 and reads
        // entry 44.
        const double degrees = std::trunc(line_angle(x0, y0, x1, y1, 0) / kRadiansPerDegree);
        const auto theta = static_cast<int32_t>(std::fabs(degrees));
        const int64_t sine = SINE_TABLE_8192[theta];
        // The cosine is the sine a quarter turn later. With size 8 and theta 30, a is 4, b is 6,
        // dx is 13 and dy is 8, as the divisions drop the fractions.
        const int64_t cosine = SINE_TABLE_8192[theta + kQuarterTurn];
        a = s * sine / kSineScale;
        b = s * cosine / kSineScale;
        dx = d * cosine / kSineScale;
        dy = d * sine / kSineScale;
    }
    const auto at = [](int64_t v) { return static_cast<int32_t>(v); };
    GrPoint ring[4];
    // The offsets are sizes without direction, so their signs are picked here. A line rising to
    // the right or falling to the left takes opposite signs for a and b, the others equal ones,
    // which keeps the base square to the line.
    if ((x0 <= x1 && y1 >= y0) || (x0 > x1 && y1 < y0)) {
        ring[0] = {at(x1 - a), at(y1 + b)};
        ring[1] = {at(x1 + a), at(y1 - b)};
    } else {
        ring[0] = {at(x1 + a), at(y1 + b)};
        ring[1] = {at(x1 - a), at(y1 - b)};
    }
    ring[2] = {at(x0 <= x1 ? x1 + dx : x1 - dx), at(y1 >= y0 ? y1 + dy : y1 - dy)};
    ring[3] = ring[0];
    GrBox box = {ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    for (const GrPoint& p : ring) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
    PolyFillContext& fill = engine->m_FillContext;
    gr_PolyFillStart(&fill, &box, 1);
    gr_PolyFillAddVertices(&fill, ring, 4);
    gr_PolyFillProcess(&fill);
    gr_PolyFillDraw(&fill, gc, static_cast<uint16_t>(colour));
}

void DrawLineArrows(GrContext* gc, const uint8_t* shape, int32_t direction, int32_t size,
                    CMapDisplayEngine* engine, int32_t colour)
{
    if (!gc || !shape || !engine) {
        return;
    }
    uint8_t partCount = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* vertices = nullptr;
    decode_shape(shape, &partCount, nullptr, &counts, &vertices);
    Parts parts;
    if (!readParts(reinterpret_cast<const uint8_t*>(counts), partCount, &parts)) {
        return;
    }
    const auto* points = reinterpret_cast<const uint8_t*>(vertices);
    walkArrows(gc, parts.starts, parts.lengths, [&](int64_t i) { return vertexAt(points, i); }, direction, size,
               engine, colour);
}

void DrawRouteArrows(GrContext* gc, const DYNSEGPOLYLINE* line, int32_t direction, int32_t size,
                     CMapDisplayEngine* engine, int32_t colour)
{
    if (!gc || !line || !engine) {
        return;
    }
    // Parts as far as the polyline's points go.
    std::vector<int64_t> starts;
    std::vector<int32_t> lengths;
    int64_t at = 0;
    const size_t partCount = std::min<size_t>(line->byPartCount, line->vecPartCounts.size());
    for (size_t p = 0; p < partCount; ++p) {
        const int32_t n = line->vecPartCounts[p];
        // One part running past the points cancels all arrows: 5 points with counts 3 and 4 would
        // need 7, so nothing is drawn.
        if (n < 0 || at + n > static_cast<int64_t>(line->vecPoints.size())) {
            return;
        }
        starts.push_back(at);
        lengths.push_back(n);
        at += n;
    }
    walkArrows(gc, starts, lengths,
               [&](int64_t i) {
                   const POINT& p = line->vecPoints[static_cast<size_t>(i)];
                   return tagVERTEX{p.x, p.y};
               },
               direction, size, engine, colour);
}

std::unique_ptr<uint8_t[]> CopyLineShape(const uint8_t* record)
{
    uint8_t parts = 0;
    int32_t points = 0;
    decode_shape(record, &parts, &points, nullptr, nullptr);
    // Four header bytes, four per part length and eight per point: 2 parts and 5 points make 52. A
    // negative point count is taken as 0.
    const size_t size = 4u + 4u * parts + 8u * static_cast<size_t>(points < 0 ? 0 : points);
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    std::memcpy(copy.get(), record, size);
    return copy;
}

void ScanCosmetic(const CIniFile& settings, const char* key, int32_t* value)
{
    std::string text;
    settings.GetValue("Cosmetic", key, &text);
    // Text without a leading number leaves *value alone, so the caller's preset stays; 12px reads
    // as 12.
    std::sscanf(text.c_str(), "%d", value);
}
