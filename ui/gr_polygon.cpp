// Small polygons of up to 20 vertices: building, outlining and filling.
#include "ui/gr_internal.h"

#include <cmath>

// Builds a vertex list with its bounding box, moves it, and draws it as an outline or a filled
// area. Vertices are added one at a time after a reset, and drawing reads the list without
// changing it. The outline walks the edges in public coordinates, while the fill turns y into rows
// counted downward, collects where each row meets the edges, sorts those points and draws a line
// between each pair. A fatal result stops either one and leaves what was drawn so far.
KtxStatus gr_PolygonReset(GrPolygon* polygon)
{
    polygon->count = 0;
    polygon->minX = polygon->minY = polygon->maxX = polygon->maxY = 0;
    return KTX_SUCCESS;
}

KtxStatus gr_PolygonAddVertex(GrPolygon* polygon, GrPoint point)
{
    if (polygon->count < 0 || polygon->count >= GR_POLYGON_VERTICES) {
        return GR_ERR_TOO_MANY_EDGES;
    }
    // The first vertex sets the box outright: growing it from the zeros of a reset would keep the
    // origin inside, so a lone vertex at x = 50 would give minX 0.
    if (polygon->count == 0) {
        polygon->minX = polygon->maxX = point.x;
        polygon->minY = polygon->maxY = point.y;
    } else {
        polygon->minX = std::min(polygon->minX, point.x);
        polygon->maxX = std::max(polygon->maxX, point.x);
        polygon->minY = std::min(polygon->minY, point.y);
        polygon->maxY = std::max(polygon->maxY, point.y);
    }
    polygon->vertices[polygon->count++] = point;
    return KTX_SUCCESS;
}

static int32_t vertexCount(const GrPolygon* polygon) { return std::clamp(polygon->count, 0, GR_POLYGON_VERTICES); }

// Source and destination may be the same polygon, since each vertex is read before its own slot is
// written. The sums are formed in 64 bits so they cannot overflow.
KtxStatus gr_PolygonTranslate(const GrPolygon* source, GrPolygon* destination, int32_t dx, int32_t dy)
{
    const int32_t n = vertexCount(source);
    destination->count = n;
    for (int32_t i = 0; i < n; ++i) {
        destination->vertices[i] = {gr_Sat(int64_t{source->vertices[i].x} + dx),
                                    gr_Sat(int64_t{source->vertices[i].y} + dy)};
    }
    destination->minX = gr_Sat(int64_t{source->minX} + dx);
    destination->maxX = gr_Sat(int64_t{source->maxX} + dx);
    destination->minY = gr_Sat(int64_t{source->minY} + dy);
    destination->maxY = gr_Sat(int64_t{source->maxY} + dy);
    return KTX_SUCCESS;
}

KtxStatus gr_PolygonDrawBorder(GrContext* ctx, const GrPolygon* polygon)
{
    const int32_t n = vertexCount(polygon);
    KtxStatus result = KTX_SUCCESS;
    for (int32_t i = 0; i < n; ++i) {
        const GrPoint& from = polygon->vertices[i];
        const GrPoint& to = polygon->vertices[(i + 1) % n];
        result = gr_SetAbsPenPos(ctx, from.x, from.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = gr_DrawAbsLine(ctx, to.x, to.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return result;
}

KtxStatus gr_PointsSetAddPoint(GrPointSet* set, int32_t x, int32_t row)
{
    if (set->count < 0 || set->count >= GR_POINT_SET_POINTS) {
        return GR_ERR_POINT_SET_FULL;
    }
    set->points[set->count++] = {x, row};
    return KTX_SUCCESS;
}

namespace {

int64_t roundHalfAway(double x)
{
    // 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    return static_cast<int64_t>(x <= 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

// The crossings of one row with the polygon's edges, sorted by x.
KtxStatus crossings(const int64_t* xs, const int64_t* rows, int32_t n, int64_t r, GrPointSet* set)
{
    set->count = 0;
    bool haveFirst = false;
    int64_t firstX = 0, lastX = 0;
    // A shared vertex counts twice only where it is a local minimum or maximum.
    const auto extremum = [&](int32_t j) {
        const int32_t prev = (j + n - 1) % n, next = (j + 1) % n;
        // Steps of opposite sign, or a flat neighbour, give zero or less. Rows 0, 5, 10 around a
        // middle vertex give 5 * 5 = 25: the outline passes straight through, so the second hit is
        // dropped.
        return (rows[next] - rows[j]) * (rows[j] - rows[prev]) <= 0;
    };
    for (int32_t j = 0; j < n; ++j) {
        const int32_t k = (j + 1) % n;
        // Flat edges add nothing; the sloping edges beside them supply the crossings. Both end
        // rows belong to an edge, which is why a shared vertex is met twice.
        if (rows[j] == rows[k] || r < std::min(rows[j], rows[k]) || r > std::max(rows[j], rows[k])) {
            continue;
        }
        const double x = static_cast<double>(xs[j]) + static_cast<double>(xs[k] - xs[j]) /
                                                          static_cast<double>(rows[k] - rows[j]) *
                                                          static_cast<double>(r - rows[j]);
        const int64_t cx = roundHalfAway(x);
        // Only a crossing on the vertex's own row is that shared vertex:
        // two edges may meet one x elsewhere (a thin corner), each a
        // crossing of its own.
        bool add = true;
        // The last edge ends at vertex 0, where the first edge began, so it is compared with the
        // first crossing; otherwise the latest crossing kept is the one to compare.
        if (haveFirst && j == n - 1 && cx == firstX && r == rows[0]) {
            add = extremum(0);
        } else if (haveFirst && cx == lastX && r == rows[j]) {
            add = extremum(j);
        }
        if (!add) {
            continue;
        }
        const KtxStatus result = gr_PointsSetAddPoint(set, gr_Sat(cx), gr_Sat(r));
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!haveFirst) {
            haveFirst = true;
            firstX = cx;
        }
        lastX = cx;
    }
    for (int32_t i = 1; i < set->count; ++i) {
        const GrPoint p = set->points[i];
        int32_t j = i;
        for (; j > 0 && set->points[j - 1].x > p.x; --j) {
            set->points[j] = set->points[j - 1];
        }
        set->points[j] = p;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus gr_PolygonDraw(GrContext* ctx, const GrPolygon* polygon)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    const int32_t n = vertexCount(polygon);
    if (n == 0) {
        return KTX_SUCCESS;
    }
    int64_t xs[GR_POLYGON_VERTICES], rows[GR_POLYGON_VERTICES];
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (int32_t i = 0; i < n; ++i) {
        xs[i] = polygon->vertices[i].x;
        // y grows upward and rows grow downward: with height 480, y = 0 is row 479. 64 bits keep
        // the subtraction from overflowing for extreme y.
        rows[i] = int64_t{ctx->height} - 1 - polygon->vertices[i].y;
        top = std::min(top, rows[i]);
        bottom = std::max(bottom, rows[i]);
    }
    top = std::max<int64_t>(top, ctx->clipTop);
    bottom = std::min<int64_t>(bottom, ctx->clipBottom);
    KtxStatus result = KTX_SUCCESS;
    GrPointSet set;
    for (int64_t r = top; r <= bottom; ++r) {
        result = crossings(xs, rows, n, r, &set);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Filling runs from an entering to a leaving crossing, so an odd count leaves one without
        // a partner.
        if (set.count % 2) {
            return GR_ERR_ODD_CROSSINGS;
        }
        if (set.count / 2 > 20) {
            return GR_ERR_TOO_MANY_PAIRS;
        }
        for (int32_t i = 0; i < set.count; i += 2) {
            // The points already hold rows, so the pen is set directly and not through
            // gr_SetAbsPenPos, which takes y.
            ctx->penX = set.points[i].x;
            ctx->penRow = set.points[i].y;
            result = gf_DrawAbsLine(ctx, set.points[i + 1].x, set.points[i + 1].y);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    return result;
}
