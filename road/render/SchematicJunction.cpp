// The schematic junction view: the road the route arrives on and the one it
// leaves on drawn for a fixed length from the junction, the roads inside
// the junction whole, and an arrow head at the leaving road's end.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/DrawPrimitives.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// These four values stand as they are when the engine has no settings to read. The scale is the 1
// : N number compared with m_nScale, and the length is how far a road is followed from the
// junction.
constexpr int32_t kDefaultViewScale = 25000;
constexpr int32_t kDefaultWidth = 5;
constexpr int32_t kDefaultColour = 16;
constexpr int32_t kDefaultLength = 50;
// Steps shorter than this on the screen in both axes are not drawn.
constexpr int32_t kShortestStep = 4;
// Screen points drawn to lie within this window.
constexpr int32_t kWindowLow = 1;
// Both limits belong to the window, so 1 and 511 are inside while 0 and 512 are outside. Only the
// end point of a step is tested against it.
constexpr int32_t kWindowHigh = 511;

using RoadCopy = std::unique_ptr<uint8_t[]>;

// A road of the theme copied out of the reader before the next lookup can
// replace its record; null when it is not found.
RoadCopy lookUp(int32_t useCase, int32_t id, const MYSTRING& theme)
{
    // The reader's answer counts only when it is 1 and a record came with it, so callers need a
    // single null test. The copy belongs to the caller and stays usable while further roads are
    // looked up.
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (MAPDATAREADER_GetObjectById(useCase, id, theme, &kind, &record) != 1 || !record) {
        return nullptr;
    }
    return CopyLineShape(record);
}

bool inWindow(const tagVERTEX& p)
{
    return p.x >= kWindowLow && p.x <= kWindowHigh && p.y >= kWindowLow && p.y <= kWindowHigh;
}

// Both differences must be below the limit: a step of (3, 3) is short, one of (4, 0) is drawn. The
// subtraction is done in 64 bits because two far apart 32-bit coordinates could overflow it.
bool shortStep(const tagVERTEX& a, const tagVERTEX& b)
{
    return std::abs(int64_t{a.x} - b.x) < kShortestStep && std::abs(int64_t{a.y} - b.y) < kShortestStep;
}

} // namespace

// Finds the ends at which two roads meet by comparing their first and last points for exact
// equality. A result of 1 means the road's first point lies at the junction, 0 its last. If a road
// with (0,0) to (5,5) is compared with one with (9,9) to (5,5), the last points match and both
// results are 0.
void CMapDisplayEngine::GetSchJunRoadEnds(const uint8_t* roadA, const uint8_t* roadB, uint8_t* aAtStart,
                                          uint8_t* bAtStart)
{
    uint8_t parts = 0;
    int32_t totalA = 0;
    int32_t totalB = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* a = nullptr;
    const tagVERTEX* b = nullptr;
    decode_shape(roadA, &parts, &totalA, &counts, &a);
    decode_shape(roadB, &parts, &totalB, &counts, &b);
    // The results are left untouched here, so callers must give them start values before the call.
    // A road needs two points, otherwise its first and last would be the same one.
    if (!a || !b || totalA < 2 || totalB < 2 || !aAtStart || !bAtStart) {
        return;
    }
    const auto same = [](const tagVERTEX& p, const tagVERTEX& q) { return p.x == q.x && p.y == q.y; };
    const tagVERTEX& a1 = a[0];
    const tagVERTEX& an = a[totalA - 1];
    const tagVERTEX& b1 = b[0];
    const tagVERTEX& bn = b[totalB - 1];
    // The order decides when more than one pair of ends matches, as with two roads joining the
    // same two points: last with last wins. The final branch is not tested, so it serves both for
    // a's last point on b's first and for roads sharing no end point.
    if (same(an, bn)) {
        *aAtStart = 0;
        *bAtStart = 0;
    } else if (same(a1, b1)) {
        *aAtStart = 1;
        *bAtStart = 1;
    } else if (same(a1, bn)) {
        *aAtStart = 1;
        *bAtStart = 0;
    } else {
        *aAtStart = 0;
        *bAtStart = 1;
    }
}

// Follows one road outward from its junction end and draws it until the length is used up. The
// length is compared with distances between unconverted road points, not with screen pixels, so
// the cut falls at the same place of the road at any scale.
void CMapDisplayEngine::DrawSchJunRoad(GrContext* gc, const uint8_t* road, int32_t length, uint8_t junctionAtStart,
                                       uint8_t arrow)
{
    if (!gc || !road) {
        return;
    }
    uint8_t partCount = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(road, &partCount, &total, &counts, &points);
    // The point is taken by value, so the conversion changes a copy and the road's own coordinates
    // stay usable for the distances.
    const auto screen = [this](tagVERTEX p) {
        MapToScr(p.x, p.y);
        return p;
    };
    tagVERTEX from{-1, -1};
    tagVERTEX to{-1, -1};
    bool drewSegment = false;
    if ((junctionAtStart == 0 || junctionAtStart == 1) && points && total > 0) {
        const bool forward = junctionAtStart == 1;
        int64_t walked = 0;
        bool reached = false;
        // A road of several parts is walked part by part in walking order,
        // the pen placed at each part's first point, the length counted on
        // across the parts.
        int64_t firstOfPart = forward ? 0 : total;
        // Backwards, the parts are taken from the last to the first. With parts of 3 and 4 points,
        // firstOfPart goes from 7 to 3 and the points are visited as 6, 5, 4, 3, then it goes to 0
        // and they are visited as 2, 1, 0.
        for (int32_t step = 0; step < partCount && !reached; ++step) {
            const int32_t part = forward ? step : partCount - 1 - step;
            const int64_t n = counts[part] < 0 ? 0 : counts[part];
            if (!forward) {
                // Backwards, firstOfPart stands one past the part until its count is taken off, so
                // this must come before the range test. Forwards the count is added after the part
                // is done.
                firstOfPart -= n;
            }
            // Part counts that do not fit the road's total end the walk before any point is read,
            // which keeps the index in at() within the points. An empty part ends it too.
            if (firstOfPart < 0 || firstOfPart + n > total || n == 0) {
                break;
            }
            const auto at = [&](int64_t k) {
                return points[static_cast<size_t>(forward ? firstOfPart + k : firstOfPart + n - 1 - k)];
            };
            const tagVERTEX start = screen(at(0));
            gr_SetAbsPenPos(gc, start.x, start.y);
            from = at(0);
            for (int64_t k = 1; k < n; ++k) {
                const tagVERTEX prev = at(k - 1);
                const tagVERTEX cur = at(k);
                const auto d = static_cast<int64_t>(point_distance(prev.x, cur.x, prev.y, cur.y));
                // The step that would pass the length is cut. With length 50, 30 walked and a step
                // of 40, the remaining 20 are measured from prev and the line ends there. A step
                // reaching exactly 50 is still drawn whole.
                if (walked + d > length) {
                    const int64_t rest = length - walked;
                    tagVERTEX end = cur;
                    if (rest > 0) {
                        double x = 0.0;
                        double y = 0.0;
                        point_along_segment(prev.x, prev.y, cur.x, cur.y, static_cast<double>(rest), &x, &y);
                        end = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
                    }
                    const tagVERTEX endOnScreen = screen(end);
                    if (!shortStep(screen(prev), endOnScreen)) {
                        // The segment is remembered before the window test, so the arrow head
                        // follows the walk even if this line is not drawn.
                        from = prev;
                        to = end;
                        drewSegment = true;
                        if (inWindow(endOnScreen)) {
                            gr_DrawAbsLine(gc, endOnScreen.x, endOnScreen.y);
                        }
                    }
                    reached = true;
                    break;
                }
                walked += d;
                const tagVERTEX curOnScreen = screen(cur);
                // A short step still adds to the walked length but leaves from, to and the pen
                // alone. The arrow head thus takes its direction from the last step long enough to
                // show one.
                if (!shortStep(screen(prev), curOnScreen)) {
                    from = prev;
                    to = cur;
                    drewSegment = true;
                    if (inWindow(curOnScreen)) {
                        gr_DrawAbsLine(gc, curOnScreen.x, curOnScreen.y);
                    }
                }
            }
            if (forward) {
                firstOfPart += n;
            }
        }
    }
    // No segment drawn: no arrow head, which would point at (-1, -1).
    if (arrow != 0 && drewSegment) {
        // Both ends are kept as road points and converted only here. The head sits at the last
        // segment's end, which is the cut point when the road was longer than the length.
        const tagVERTEX a = screen(from);
        const tagVERTEX b = screen(to);
        DrawArrowHead(gc, a.x, a.y, b.x, b.y, static_cast<int16_t>(m_nSchematicWidth), this, gr_GetColor(gc));
    }
}

// Draws the stored junctions one after another: arriving road, roads inside, leaving road. The
// context's fields are saved first and given back after the loop, so a junction that cannot be
// drawn is left with continue; a return from inside the loop would skip the restoring.
void CMapDisplayEngine::DrawSchJunInfo(GrContext* gc)
{
    if (!gc) {
        return;
    }
    int32_t viewScale = kDefaultViewScale;
    int32_t width = kDefaultWidth;
    int32_t colour = kDefaultColour;
    int32_t length = kDefaultLength;
    if (m_pSettings) {
        ScanCosmetic(*m_pSettings, "SchematicViewScale", &viewScale);
        ScanCosmetic(*m_pSettings, "SchematicWidth", &width);
        ScanCosmetic(*m_pSettings, m_ViewSettings.m_nNight ? "-NightSchematicColor" : "SchematicColor", &colour);
        ScanCosmetic(*m_pSettings, "SchematicLength", &length);
    }
    const uint8_t bitmapType = gc->bitmapType;
    const uint8_t bitmapIndex = gc->bitmapIndex;
    const uint8_t* bitmap = gc->bitmap;
    const uint8_t bitmapDirection = gc->bitmapDirection;
    const uint8_t zoomX = gc->bitmapZoomX;
    const uint8_t zoomY = gc->bitmapZoomY;
    const uint16_t transparentColour = gc->transparentColor;
    const int32_t penX = gc->penX;
    const int32_t penRow = gc->penRow;
    const int32_t transparency = gc->transparency;
    const int32_t tool = gc->drawingTool;
    const uint8_t mode = gc->rasterMode;

    gr_SetGMode(gc, 0);
    gc->bitmapType = 2;
    gr_SetBitmapDirection(gc, 0);
    gr_SetBitmapZoom(gc, 1, 1);
    gr_SetTranspAttr(gc, 1, 0);
    gr_SetPixelSize(gc, width);
    gr_SetDrawingTool(gc, GR_TOOL_BRUSH);
    gr_SetColor(gc, static_cast<uint16_t>(colour));

    // The arrow head is drawn up to and including the view scale: with 25000 it appears at 25000
    // and not at 25001.
    const uint8_t arrow = m_nScale <= viewScale ? 1 : 0;
    for (const SCHJUNINFO& junction : m_vecSchJunInfo) {
        const std::vector<int32_t> vias = junction.vecViaRoadIds;
        // The arriving road's junction end is found by comparing it with the road travelled next,
        // which is the leaving road when nothing lies between them.
        const int32_t secondId = vias.empty() ? junction.nToRoadId : vias[0];
        const RoadCopy arriving = lookUp(m_lUseCase, junction.nFromRoadId, m_strDefaultRoutingTheme);
        RoadCopy second = lookUp(m_lUseCase, secondId, m_strDefaultRoutingTheme);
        if (!arriving || !second) {
            continue;
        }
        // These start values hold when the ends cannot be compared: the first road then meets the
        // junction with its last point and the second with its first.
        uint8_t a = 0;
        uint8_t b = 1;
        GetSchJunRoadEnds(arriving.get(), second.get(), &a, &b);
        DrawSchJunRoad(gc, arriving.get(), length, a, 0);
        // Comparing ids also covers a list whose first inner road is the leaving road itself. That
        // road is then cut to the length and given the arrow instead of being drawn whole.
        if (secondId == junction.nToRoadId) {
            DrawSchJunRoad(gc, second.get(), length, b, arrow);
            continue;
        }
        DrawShapeLine(gc, second.get(), this, -1);
        RoadCopy lastVia = std::move(second);
        for (size_t i = 1; i < vias.size(); ++i) {
            // An inner road that is not found is passed over and lastVia keeps the last one that
            // was. With roads 7, 8 and 9 and 9 missing, the leaving road is compared with 8.
            if (RoadCopy via = lookUp(m_lUseCase, vias[i], m_strDefaultRoutingTheme)) {
                DrawShapeLine(gc, via.get(), this, -1);
                lastVia = std::move(via);
            }
        }
        const RoadCopy leaving = lookUp(m_lUseCase, junction.nToRoadId, m_strDefaultRoutingTheme);
        if (!leaving) {
            continue;
        }
        uint8_t c = 0;
        uint8_t d = 1;
        // Only d is used: the last inner road is already drawn whole, so its own end in c does not
        // matter.
        GetSchJunRoadEnds(lastVia.get(), leaving.get(), &c, &d);
        DrawSchJunRoad(gc, leaving.get(), length, d, arrow);
    }

    gc->bitmapType = bitmapType;
    gc->bitmapIndex = bitmapIndex;
    gc->bitmap = bitmap;
    gc->bitmapDirection = bitmapDirection;
    gc->bitmapZoomX = zoomX;
    gc->bitmapZoomY = zoomY;
    gc->transparentColor = transparentColour;
    gc->penX = penX;
    gc->penRow = penRow;
    gc->transparency = transparency;
    gr_SetDrawingTool(gc, tool);
    gr_SetGMode(gc, mode);
}
