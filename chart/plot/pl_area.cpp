// The area layers of a map: each feature's rings added to the polygon
// filler, filled with its fill styles in order, then outlined.
#include "chart/plot/pl_area.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_util.h"

#include <cstring>

// Draws the area features of one layer. plt_DrawAreaLayer reads the features in turn, asks for the
// style of each and passes it to drawFeature, which feeds the vector buffers through Rings into
// the polygon filler and then paints the fills. Outlines that must lie over a fill wait in
// plPolygonLineData, a single store that is emptied for each feature, so two features cannot be
// drawn at once. A feature the filler refuses loses its fill but does not stop the layer.
PolygonLineData plPolygonLineData;

namespace {

// Relies on the refusal codes forming one unbroken range between these two values.
bool polygonRefused(KtxStatus result) { return result >= GR_ERR_TOO_MANY_EDGES && result <= GR_ERR_POINT_SET_FULL; }

// A result of the polygon filler: a refusal is remembered and the fill of
// the feature left out; other fatal codes end the drawing.
KtxStatus filled(KtxStatus result, bool* refused)
{
    // Tested before the fatal check, so a refusal does not end the drawing. The caller sees
    // KTX_SUCCESS and must look at the flag.
    if (polygonRefused(result)) {
        *refused = true;
        return KTX_SUCCESS;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// The rings of one feature as the filler takes them: each ring joined from
// buffer to buffer and closed at its end.
class Rings {
public:
    explicit Rings(PolyFillContext* mask) : mask_(mask) {}

    KtxStatus Add(const int32_t* values, int32_t count, bool* refused)
    {
        // One place more than a full buffer has points, for the joining point below. The caller
        // passes at least one x, y pair, since values[0] and points[n - 1] are read
        // unconditionally.
        GrPoint points[CH2_VECTOR_VALUES / 2 + 1];
        int32_t n = 0;
        // Bridges a gap between two buffers of a ring. If the last point was (10, 10) and this
        // buffer starts at (12, 10), the edge (10, 10) to (12, 10) is added; if it starts at (10,
        // 10), nothing is.
        if (open_ && (last_.x != values[0] || last_.y != values[1])) {
            points[n++] = last_;
        }
        for (int32_t i = 0; i + 1 < count; i += 2) {
            points[n++] = GrPoint{values[i], values[i + 1]};
        }
        if (!open_) {
            first_ = points[0];
            open_ = true;
        }
        last_ = points[n - 1];
        return filled(gr_PolyFillAddVertices(mask_, points, n), refused);
    }

    KtxStatus Close(bool* refused)
    {
        if (!open_) {
            return KTX_SUCCESS;
        }
        open_ = false;
        // The closing edge is needed only when the ring does not already end on its first point. A
        // refusal here returns before the ring is processed.
        if (last_.x != first_.x || last_.y != first_.y) {
            const GrPoint closing[2] = {last_, first_};
            const KtxStatus result = filled(gr_PolyFillAddVertices(mask_, closing, 2), refused);
            if (ktx_IsFatal(result) || *refused) {
                return result;
            }
        }
        return filled(gr_PolyFillProcess(mask_), refused);
    }

private:
    PolyFillContext* mask_;
    bool open_ = false;
    GrPoint first_{};
    GrPoint last_{};
};

void storePolyline(const int32_t* values, int32_t count)
{
    PolygonLineData& store = plPolygonLineData;
    // The entry starts[count] holds the first free word, so polyline k occupies the words from
    // starts[k] up to starts[k + 1]. Storing 10 values and then 6 gives starts of 0, 10 and 16.
    // Fewer than 4 values make no segment and are dropped.
    const int32_t start = store.starts[store.count];
    if (count < 4 || store.count + 1 > PL_STORE_POLYLINES || start + count > PL_STORE_WORDS) {
        return;   // beyond the store: not outlined
    }
    std::memcpy(&store.words[start], values, static_cast<size_t>(count) * sizeof(int32_t));
    ++store.count;
    store.starts[store.count] = start + count;
}

KtxStatus strokeBorder(const AreaStyle& style, const int32_t* buffer)
{
    pl_PrepareWLForDrawingLines(&style.border);
    const KtxStatus result = plu_DrawLineBuffer(buffer, nullptr);
    plu_ResetWL(plu_GetChartAreaGC());
    return result;
}

KtxStatus drawStoredPolylines(GrContext* ctx, const AreaStyle& style)
{
    const PolygonLineData& store = plPolygonLineData;
    pl_PrepareWLForDrawingLines(&style.border);
    for (int32_t k = 0; k < store.count; ++k) {
        const int32_t* words = &store.words[store.starts[k]];
        const int32_t n = store.starts[k + 1] - store.starts[k];
        // Steps by one point and draws to the next, so 8 words, or 4 points, give 3 segments.
        for (int32_t i = 0; i + 3 < n; i += 2) {
            KtxStatus result = gr_SetAbsPenPos(ctx, words[i], words[i + 1]);
            if (!ktx_IsFatal(result)) {
                result = gr_DrawAbsLine(ctx, words[i + 2], words[i + 3]);
            }
            if (ktx_IsFatal(result)) {
                // The line setup is undone on the failing path too, before the error is passed on.
                plu_ResetWL(ctx);
                return result;
            }
        }
    }
    plu_ResetWL(ctx);
    return KTX_SUCCESS;
}

// One feature: its rings into the filler (or its border at once), then the
// fills and the stored outlines. *refused when the filler refused it.
KtxStatus drawFeature(const PlotSettings* settings, MapContext* map, LayerInfo* layer, FeatureInfo* feature,
                      const AreaStyle& style, int32_t scale, bool* refused)
{
    GrContext* ctx = plu_GetChartAreaGC();
    PolyFillContext* mask = settings->polyFill;
    const bool fill = style.kind == PL_AREA_FILL || style.kind == PL_AREA_FILL_AND_BORDER;
    GrBox box{};
    const GrBox* clip = pl_FeatureClipBox(settings->rotation, feature->boxXMin, feature->boxYMin, feature->boxXMax,
                                          feature->boxYMax, scale, &box);
    KtxStatus result = KTX_SUCCESS;
    if (fill) {
        result = filled(gr_PolyFillStart(mask, clip, 1), refused);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    plPolygonLineData.count = 0;
    plPolygonLineData.starts[0] = 0;
    Rings rings(mask);
    VectorState vectors{};
    VectorBuffer buffer{};
    bool more = true;
    while (more) {
        const KtxStatus read = pl_GetVector(map, layer, feature, &vectors, &buffer, &more);
        if (!pl_VectorRead(read)) {
            return read;
        }
        if (buffer.count >= 2) {
            // Comes before filling, storing and stroking, so all three take the coordinates as
            // this call leaves them.
            result = pl_ManageVectorialData(settings->rotation, buffer.values, buffer.count, 1);
            if (ktx_IsFatal(result)) {
                return result;
            }
            if (fill && !*refused) {
                result = rings.Add(buffer.values, buffer.count, refused);
                if (ktx_IsFatal(result)) {
                    return result;
                }
            }
            // Pieces with segmentFlag set take part in the fill but get no outline. With a fill,
            // the outline is stored, because the fills painted later would cover it; without one
            // it can be stroked at once.
            if (!vectors.segmentFlag && style.kind == PL_AREA_FILL_AND_BORDER) {
                storePolyline(buffer.values, buffer.count);
            } else if (!vectors.segmentFlag && style.kind == PL_AREA_BORDER) {
                // The pointer starts at the count, not at the values, so the count and values must
                // stay next to each other in VectorBuffer.
                result = strokeBorder(style, &buffer.count);
                if (ktx_IsFatal(result)) {
                    return result;
                }
            }
        }
        // KTX_SUCCESS marks the end of a ring. After another code that pl_VectorRead accepts, the
        // ring stays open and the next buffer is joined to it.
        const bool ringEnds = read == KTX_SUCCESS;
        if (ringEnds && fill && !*refused) {
            result = rings.Close(refused);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    if (fill && !*refused) {
        for (uint8_t i = 0; i < style.fillCount && !*refused; ++i) {
            const FillStyle& f = style.fills[i];
            plu_PrepareWLForDrawing(ctx, GR_MODE_REPLACE, 1, f.colour, f.table, f.index);
            result = filled(gr_PolyFillDraw(mask, ctx, f.colour), refused);
            // Reset before the result is checked, so a fatal code does not leave the drawing setup
            // in place.
            plu_ResetWL(ctx);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    // Does not depend on the refusal flag: a feature whose fill was refused still gets its
    // outline.
    if (style.kind == PL_AREA_FILL_AND_BORDER && style.borderCount) {
        return drawStoredPolylines(ctx, style);
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus plt_DrawAreaLayer(const PlotSettings* settings, MapContext* map, LayerInfo* layer, int32_t* dredged)
{
    if (!plu_GetChartAreaGC()) {
        return WIN_ERR_STATE;
    }
    if (pl_AreaLayerKind(layer->code) == PL_AREA_NOTHING) {
        return KTX_SUCCESS;
    }
    const AreaLayerContext context = pl_AreaLayerContext(settings, layer);
    const int32_t scale = settings->symbolSize == PL_SIZE_LARGE ? 2 : 1;
    const int32_t filter = pl_FeatureFilter(map);
    *dredged = 0;
    bool skipped = false;
    FeatureInfo feature{};
    // Set once, before the first read. The same feature object then goes into each ch2_GetFeature
    // call, so it must not be cleared inside the loop.
    feature.newRecord = 1;
    KtxStatus result;
    while ((result = ch2_GetFeature(map, layer, &feature, filter)) == KTX_SUCCESS) {
        int32_t draw = 0;
        result = pl_ProcessChartDetail(map, &feature, layer->code, &draw);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!draw) {
            continue;
        }
        AreaStyle style{};
        result = pl_ProcessAreaData(map, &feature, &context, &style);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (style.kind == PL_AREA_NOTHING) {
            continue;
        }
        // Dredged areas are reported to the caller and drawn without the border their style gives
        // them. If only that border was left, nothing is drawn.
        if (feature.code == PL_DRGARE) {
            *dredged = 1;
            style.borderCount = 0;
            if (style.kind == PL_AREA_BORDER) {
                continue;
            }
            style.kind = PL_AREA_FILL;
        }
        bool refused = false;
        result = drawFeature(settings, map, layer, &feature, style, scale, &refused);
        if (result != KTX_SUCCESS) {
            return result;
        }
        skipped = skipped || refused;
    }
    // The loop normally ends with CH2_NO_MORE_FEATURES, and only then is a refusal reported. Any
    // other code is returned as it is.
    return skipped && result == CH2_NO_MORE_FEATURES ? PL_FILL_SKIPPED : result;
}
