// The features of a layer, walked with the view and zoom filters, and the
// pairs of relation records.
#include "chart/ch2_layer.h"

#include "chart/ch2_math.h"
#include "chart/ch2_view.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <cstring>

namespace {

// Walks the records of a layer and gives back one feature per ch2_GetFeature call, with the
// feature's position, code, levels and attribute block filled in. A record's head is read and
// filtered first; a record that holds several features is then emptied one feature per call. The
// place is kept between calls in LayerInfo and FeatureInfo, so the same pair has to be passed
// again. The filters come from the call's flags and are held per thread, where the record readers
// find them. Read errors gather in the cursor's status and end the layer.
constexpr uint16_t kValueMask = 0x3FFF;
constexpr uint16_t kValueSign = 0x2000;
constexpr int kValueScaleShift = 14;
constexpr double kValueScales[4] = {0.1, 1.0, 10.0, 100.0};

// Marks the cursor damaged when n more bytes would run past the record.
bool fits(MapContext* context, const FeatureInfo* feature, uint64_t n)
{
    RecordContext* cursor = &context->cursor;
    if (cursor->offset > feature->recordEnd || n > feature->recordEnd - cursor->offset) {
        // The first error is kept, so a failed read is not covered up by the bounds error it leads
        // to.
        if (cursor->status == KTX_SUCCESS) {
            cursor->status = CH2_BAD_RECORD;
        }
        return false;
    }
    return true;
}

uint32_t readCount(RecordContext* cursor, int32_t size)
{
    // The record itself says how wide its counts are; a size other than 1 or 2 is read as 32 bits.
    if (size == 1) {
        return ch2_ReadByte(cursor);
    }
    return size == 2 ? ch2_ReadWord(cursor) : ch2_ReadLong(cursor);
}

// Moves past a segment list: its count and that many 32-bit entries.
void skipSegments(MapContext* context, const FeatureInfo* feature)
{
    const uint32_t n = ch2_ReadNumberOfLineSegments(context, feature);
    // The 64-bit product matters: a damaged count of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and seem to fit.
    if (fits(context, feature, uint64_t{n} * 4)) {
        MoveRecordPointer(&context->cursor, static_cast<int32_t>(n * 4));
    }
}

int32_t storedToView(int32_t stored, int32_t origin, int32_t shift)
{
    const int64_t p = int64_t{stored} - origin;
    // With origin 200 and shift 2, stored pixel 1000 becomes 800 >> 2 = 200; with shift -2 it
    // becomes 3200. The cap at 31 keeps the shifts valid for extreme zooms.
    return ch2_Clamp32(shift < 0 ? p * (int64_t{1} << std::min(-shift, 31)) : p >> std::min(shift, 31));
}

// The point's view pixels; false when it lies off the map's pixel range.
void toViewPixels(MapContext* context, FeatureInfo* feature)
{
    const NvMeterPos metres = {feature->x, feature->y};
    ChPixel absolute = {};
    // The status is not looked at, so a point off the map gets pixels too, and one beyond the
    // Mercator limits gets those of absolute pixel 0, 0.
    ch2_MeterToPixel(context, &metres, &absolute);
    ChPixel view = {};
    ch2_RelativePixels(context, &absolute, &view);
    feature->pixelX = view.x;
    feature->pixelY = view.y;
}

int32_t wrapped(int32_t x, bool crossing) { return crossing ? nv_AllAround(x) : x; }

bool eastOfView(const MapContext* context, int32_t x)
{
    // When the view crosses the 180 degree meridian, the point and the right edge are moved
    // together, so that east still means larger.
    const MapView& view = context->view;
    const bool crossing = view.rectXMax < view.rectXMin;
    return wrapped(x, crossing) > wrapped(view.rectXMax, crossing);
}

// One test for each form in which a record gives its extent: a box in view pixels, a box in
// metres, a single position, and a range of levels.
struct Filters {
    FeatureFilter pixelBox;
    FeatureFilter metreBox;
    FeatureFilter point;
    FeatureFilter zoom;
};

Filters filtersFor(int32_t flags)
{
    // Without flags everything passes. The point entry still needs a function of its own, because
    // it also works out the point's view pixels.
    Filters f = {ch2_NoFilter, ch2_NoFilter, ch2_PointWithoutFilter, ch2_NoFilter};
    if (flags & CH2_FILTER_VIEW) {
        f.pixelBox = ch2_CheckBoundBoxInPixels;
        f.metreBox = ch2_CheckBoundBoxInMeters;
        f.point = ch2_PointWithinView;
    }
    if (flags & CH2_FILTER_ZOOM) {
        f.zoom = ch2_WithinZoomRange;
    }
    return f;
}

// Filters for the readers inside a record; set by ch2_GetFeature.
thread_local Filters current = filtersFor(0);

// The point test of a multi-point record; a failing point east of the view
// ends the record (its points are sorted by x).
enum class PointResult { Taken, Failed, EndOfRecord };

PointResult testPoint(MapContext* context, FeatureInfo* feature)
{
    // A record whose box lies wholly in the view has pointFilter 0, so its points skip the
    // comparison but still get their pixels.
    FeatureFilter test = feature->pointFilter ? current.point : ch2_PointWithoutFilter;
    if (test(context, feature) != CH2_OUTSIDE) {
        return PointResult::Taken;
    }
    // A point that fails to the west, north or south costs only itself, as later points may still
    // be in view.
    return eastOfView(context, feature->x) ? PointResult::EndOfRecord : PointResult::Failed;
}

// The points of types 41, 42 and 45 after the record's head.
bool nextPoint(MapContext* context, FeatureInfo* feature, bool codeEach, bool attributesEach, bool valueEach)
{
    RecordContext* cursor = &context->cursor;
    while (cursor->offset < feature->recordEnd && cursor->status == KTX_SUCCESS) {
        // The fields are read in their stored order of code, attributes, value and offsets. All of
        // them have to be consumed before the point is tested, or the next round would begin in
        // the middle of a point.
        if (codeEach) {
            feature->code = ch2_ReadByte(cursor);
        }
        if (attributesEach) {
            ch2_SkipAttributes(context, feature);
        }
        if (valueEach) {
            feature->value = ch2_DecodeValueWord(ch2_ReadWord(cursor));
        }
        ch2_ReadCoordinatesStoredAsAnOffset(context, feature);
        if (cursor->status != KTX_SUCCESS) {
            return false;
        }
        const PointResult result = testPoint(context, feature);
        if (result == PointResult::Taken) {
            return true;
        }
        if (result == PointResult::EndOfRecord) {
            SetRecordPointer(cursor, feature->recordEnd);
            return false;
        }
    }
    return false;
}

// The head of a multi-point record: box in metres, code (unless per point),
// zoom; false when the record is passed over.
bool pointRecordHead(MapContext* context, FeatureInfo* feature, bool readCode)
{
    ch2_GetBoundingBoxStoredInMercatorMeter(context, feature);
    if (readCode) {
        feature->code = ch2_ReadByte(&context->cursor);
    }
    ch2_ReadAndUnpackZoomRange(context, feature);
    // A record can be dropped on its levels alone, before the box is compared.
    if (current.zoom(context, feature) != CH2_INSIDE) {
        return false;
    }
    const int box = current.metreBox(context, feature);
    if (box == CH2_OUTSIDE) {
        return false;
    }
    // Only a box that crosses the view's edge needs its points tested one by one.
    feature->pointFilter = box == CH2_INSIDE ? 0 : 1;
    return true;
}

// Reads a group box into the feature and answers whether it is missed.
bool groupMissed(MapContext* context, FeatureInfo* feature, uint16_t header, uint32_t* after)
{
    // The header bit chooses the box form: four signed 32-bit metre values or four 16-bit stored
    // pixels. The offset of the record to jump to follows the box in both forms, so it can be read
    // only after it.
    if (header & CH2_HDR_METRE_BOX) {
        RecordContext* cursor = &context->cursor;
        feature->boxXMin = static_cast<int32_t>(ch2_ReadLong(cursor));
        feature->boxYMin = static_cast<int32_t>(ch2_ReadLong(cursor));
        feature->boxXMax = static_cast<int32_t>(ch2_ReadLong(cursor));
        feature->boxYMax = static_cast<int32_t>(ch2_ReadLong(cursor));
        *after = ch2_ReadLong(cursor);
        return current.metreBox(context, feature) == CH2_OUTSIDE;
    }
    ch2_GetBoundingBoxStoredInMapPixels(context, feature);
    *after = ch2_ReadLong(&context->cursor);
    return current.pixelBox(context, feature) == CH2_OUTSIDE;
}

// What one record gives: a feature, nothing (go on with the next record), or
// a jump to another record.
enum class Step { Found, Next, Jump };

// Decodes a record's head in stored order and gives up as soon as a filter fails. The unread rest
// does not matter, because ch2_GetFeature has by then noted where the next record starts.
Step firstOfRecord(MapContext* context, FeatureInfo* feature, uint16_t header, uint32_t* jump)
{
    RecordContext* cursor = &context->cursor;
    switch (feature->recordType) {
    case CH2_REC_GROUP_BOX:
        // A missed group is skipped as a whole by the jump; otherwise its members follow as
        // ordinary records.
        return groupMissed(context, feature, header, jump) ? Step::Jump : Step::Next;
    case CH2_REC_AREA:
    case CH2_REC_LINE:
        ch2_GetBoundingBoxStoredInMapPixels(context, feature);
        feature->code = ch2_ReadByte(cursor);
        ch2_ReadAndUnpackZoomRange(context, feature);
        if (current.pixelBox(context, feature) == CH2_OUTSIDE || current.zoom(context, feature) != CH2_INSIDE) {
            return Step::Next;
        }
        ch2_SkipAttributes(context, feature);
        return Step::Found;
    case CH2_REC_AREAS_ZOOM_EACH:
    case CH2_REC_LINES_ZOOM_EACH:
        ch2_GetBoundingBoxStoredInMapPixels(context, feature);
        feature->code = ch2_ReadByte(cursor);
        // These records carry no common zoom range, so only the box can be tested here; nextVector
        // tests the levels of each feature.
        if (current.pixelBox(context, feature) == CH2_OUTSIDE) {
            return Step::Next;
        }
        break;
    case CH2_REC_AREAS:
    case CH2_REC_LINES:
        ch2_GetBoundingBoxStoredInMapPixels(context, feature);
        feature->code = ch2_ReadByte(cursor);
        ch2_ReadAndUnpackZoomRange(context, feature);
        if (current.pixelBox(context, feature) == CH2_OUTSIDE || current.zoom(context, feature) != CH2_INSIDE) {
            return Step::Next;
        }
        break;
    case CH2_REC_POINT:
    case CH2_REC_VALUE_POINT:
        feature->code = ch2_ReadByte(cursor);
        ch2_ReadAndUnpackZoomRange(context, feature);
        if (current.zoom(context, feature) != CH2_INSIDE) {
            return Step::Next;
        }
        // The attributes lie in front of the position, so they have to be stepped over before the
        // point can be tested.
        ch2_SkipAttributes(context, feature);
        if (feature->recordType == CH2_REC_VALUE_POINT) {
            feature->value = ch2_DecodeValueWord(ch2_ReadWord(cursor));
        }
        ch2_ReadCoordinatesStoredInMercatorMeter(context, feature);
        // The status comes first because a failed read leaves no usable position to filter on.
        return cursor->status == KTX_SUCCESS && current.point(context, feature) != CH2_OUTSIDE ? Step::Found
                                                                                                : Step::Next;
    case CH2_REC_POINTS_CODE_EACH:
    case CH2_REC_POINTS:
        // Only CH2_REC_POINTS has one code for all its points; in the other type each point brings
        // its own.
        if (!pointRecordHead(context, feature, feature->recordType == CH2_REC_POINTS)) {
            return Step::Next;
        }
        break;
    case CH2_REC_SOUNDINGS:
        if (!pointRecordHead(context, feature, true)) {
            return Step::Next;
        }
        // The soundings share one attribute block, read here once, so each sounding handed out
        // later refers to the same attributes.
        ch2_SkipAttributes(context, feature);
        break;
    case CH2_REC_RELATION:
        feature->code = ch2_ReadByte(cursor);
        ch2_SkipAttributes(context, feature);
        // All that remains after the attributes is pair data for ch2_GetRelationData.
        feature->relationLength = static_cast<uint16_t>(feature->recordEnd - feature->dataPosition);
        return Step::Found;
    default:
        // Record types not handled here are passed over without error.
        return Step::Next;
    }
    return Step::Found;  // the record's features follow: the caller reads them
}

// The next feature inside a multi-feature record.
bool insideRecord(MapContext* context, FeatureInfo* feature)
{
    // The type stays in the feature from the call that read the head, so later calls pick the same
    // reader. For a single-feature record the answer is false, which sends ch2_GetFeature on to
    // the next record.
    switch (feature->recordType) {
    case CH2_REC_AREAS_ZOOM_EACH:
        return ch2_GetMultiple1PolygonVector(context, feature);
    case CH2_REC_AREAS:
        return ch2_GetMultiple2PolygonVector(context, feature);
    case CH2_REC_LINES_ZOOM_EACH:
        return ch2_GetMultiple1LineVector(context, feature);
    case CH2_REC_LINES:
        return ch2_GetMultiple2LineVector(context, feature);
    case CH2_REC_POINTS_CODE_EACH:
        return ch2_GetMultiple1Point(context, feature);
    case CH2_REC_POINTS:
        return ch2_GetMultiple2Point(context, feature);
    case CH2_REC_SOUNDINGS:
        return ch2_GetMultiple3DPoint(context, feature);
    default:
        return false;
    }
}

bool isMultiple(int type)
{
    // This list has to match the cases of insideRecord. A type missing here would be handed out
    // after its head alone, as if it were one feature.
    return type == CH2_REC_AREAS_ZOOM_EACH || type == CH2_REC_AREAS || type == CH2_REC_LINES_ZOOM_EACH ||
           type == CH2_REC_LINES || type == CH2_REC_POINTS_CODE_EACH || type == CH2_REC_POINTS ||
           type == CH2_REC_SOUNDINGS;
}

KtxStatus damaged(LayerInfo* layer, const RecordContext* cursor)
{
    // After damage, further calls answer CH2_NO_MORE_FEATURES instead of reading the bad place
    // again.
    layer->state = CH2_STATE_NO_MORE_FEATURES;
    return cursor->status;
}

} // namespace

double ch2_DecodeValueWord(uint16_t word)
{
    // The low 14 bits are a signed number from -8192 to 8191 and the top two choose the scale.
    // 0x407B is 123 at scale 1.0, so 123; 0x3FF6 is 16374 - 16384 = -10 at scale 0.1, so -1.
    int32_t n = word & kValueMask;
    if (n & kValueSign) {
        n -= kValueMask + 1;
    }
    return n * kValueScales[word >> kValueScaleShift];
}

// Stands in for a filter that is switched off, so the readers can call through the pointer without
// testing it.
int ch2_NoFilter(MapContext*, FeatureInfo*) { return CH2_INSIDE; }

int ch2_WithinZoomRange(MapContext* context, FeatureInfo* feature)
{
    // The level comes from ch2_CalcChartView, which therefore has to run before features are
    // filtered. Both ends of the feature's range count as inside.
    const int32_t level = context->chartView.rangeLevel;
    return feature->lowestLevel <= level && level <= feature->highestLevel ? CH2_INSIDE : CH2_OUTSIDE;
}

int ch2_CheckBoundBoxInPixels(MapContext* context, FeatureInfo* feature)
{
    // The box is compared with the view's size before the extra zoom factor: 800 pixels at factor
    // 2 give a rectangle from 0 to 399. A factor of 0 or less counts as 1.
    const double factor = context->zoom.zoomFactor > 0 ? context->zoom.zoomFactor : 1.0;
    const int32_t width = ch2_Trunc(context->zoom.viewWidth / factor);
    const int32_t height = ch2_Trunc(context->zoom.viewHeight / factor);
    const int32_t low = ch2_CheckPointAgainstRect(feature->boxXMin, feature->boxYMin, 0, 0, width - 1, height - 1);
    const int32_t high = ch2_CheckPointAgainstRect(feature->boxXMax, feature->boxYMax, 0, 0, width - 1, height - 1);
    if (low == 0 && high == 0) {
        return CH2_INSIDE;
    }
    // Each corner's result has a bit for every side it lies beyond. A bit common to both corners
    // puts the whole box beyond that side. Corners off different sides, such as one left and one
    // right, may span the view, so the box is kept as partly inside.
    return (low & high) != 0 ? CH2_OUTSIDE : CH2_PARTLY_INSIDE;
}

int ch2_CheckBoundBoxInMeters(MapContext* context, FeatureInfo* feature)
{
    const MapView& view = context->view;
    return ch2_CheckBoundingBoxesInMeters(feature->boxXMin, feature->boxYMin, feature->boxXMax, feature->boxYMax,
                                          view.rectXMin, view.rectYMin, view.rectXMax, view.rectYMax);
}

int ch2_PointWithoutFilter(MapContext* context, FeatureInfo* feature)
{
    toViewPixels(context, feature);
    return CH2_INSIDE;
}

int ch2_PointWithinView(MapContext* context, FeatureInfo* feature)
{
    const MapView& view = context->view;
    // A rejected point returns before its pixels are worked out, so pixelX and pixelY then still
    // hold those of an earlier point.
    if (ch2_CheckPointAgainstRectInMeter(feature->x, feature->y, view.rectXMin, view.rectYMin, view.rectXMax,
                                         view.rectYMax) != 0) {
        return CH2_OUTSIDE;
    }
    toViewPixels(context, feature);
    return CH2_INSIDE;
}

void ch2_ReadAndUnpackZoomRange(MapContext* context, FeatureInfo* feature)
{
    const uint8_t zoom = ch2_ReadByte(&context->cursor);
    // One byte holds both ends: 0x2A means levels 2 to 10.
    feature->lowestLevel = zoom >> 4;
    feature->highestLevel = zoom & 0x0F;
}

void ch2_GetBoundingBoxStoredInMapPixels(MapContext* context, FeatureInfo* feature)
{
    RecordContext* cursor = &context->cursor;
    const ChartView& chart = context->chartView;
    // The four words are unsigned pixels at the stored scale. After the view's origin is taken
    // off, the corners may be negative, which means left of or below the view's origin.
    const int32_t xMin = ch2_ReadWord(cursor);
    const int32_t yMin = ch2_ReadWord(cursor);
    const int32_t xMax = ch2_ReadWord(cursor);
    const int32_t yMax = ch2_ReadWord(cursor);
    feature->boxXMin = storedToView(xMin, chart.originX, chart.storedPixelShift);
    feature->boxYMin = storedToView(yMin, chart.originY, chart.storedPixelShift);
    feature->boxXMax = storedToView(xMax, chart.originX, chart.storedPixelShift);
    feature->boxYMax = storedToView(yMax, chart.originY, chart.storedPixelShift);
}

void ch2_GetBoundingBoxStoredInMercatorMeter(MapContext* context, FeatureInfo* feature)
{
    RecordContext* cursor = &context->cursor;
    // The low corner is kept apart from the box because the record's points are stored as offsets
    // from it.
    feature->baseX = static_cast<int32_t>(ch2_ReadLong(cursor));
    feature->baseY = static_cast<int32_t>(ch2_ReadLong(cursor));
    // A 16-bit width and height limit such a record to 65535 metres each way.
    const uint16_t width = ch2_ReadWord(cursor);
    const uint16_t height = ch2_ReadWord(cursor);
    feature->boxXMin = feature->baseX;
    feature->boxYMin = feature->baseY;
    feature->boxXMax = ch2_Clamp32(int64_t{feature->baseX} + width);
    feature->boxYMax = ch2_Clamp32(int64_t{feature->baseY} + height);
}

void ch2_ReadCoordinatesStoredInMercatorMeter(MapContext* context, FeatureInfo* feature)
{
    feature->x = static_cast<int32_t>(ch2_ReadLong(&context->cursor));
    feature->y = static_cast<int32_t>(ch2_ReadLong(&context->cursor));
}

void ch2_ReadCoordinatesStoredAsAnOffset(MapContext* context, FeatureInfo* feature)
{
    // The offsets are unsigned, so no point lies below the record's base corner. The sums are made
    // in 64 bits and clamped, so a base near the 32-bit limit cannot overflow.
    const uint16_t dx = ch2_ReadWord(&context->cursor);
    const uint16_t dy = ch2_ReadWord(&context->cursor);
    feature->x = ch2_Clamp32(int64_t{feature->baseX} + dx);
    feature->y = ch2_Clamp32(int64_t{feature->baseY} + dy);
}

uint32_t ch2_ReadNumberOfLineSegments(MapContext* context, const FeatureInfo* feature)
{
    // Segment counts use the same field width as the attribute length of their record.
    return readCount(&context->cursor, feature->lengthSize);
}

void ch2_SkipAttributes(MapContext* context, FeatureInfo* feature)
{
    RecordContext* cursor = &context->cursor;
    // Notes where the attribute block lies and moves past it without decoding anything;
    // ch2_GetAttribute comes back to these bytes later with a cursor of its own.
    const uint32_t length = readCount(cursor, feature->lengthSize);
    feature->attributeLength = static_cast<uint16_t>(length);
    feature->attributeStart = cursor->offset;
    // The feature keeps the length in 16 bits, so a longer one is treated as damage and not cut
    // short.
    if (length > 0xFFFF || !fits(context, feature, length)) {
        if (cursor->status == KTX_SUCCESS) {
            cursor->status = CH2_BAD_RECORD;
        }
        return;
    }
    MoveRecordPointer(cursor, static_cast<int32_t>(length));
    // This marks what follows the attributes, such as the segment lists or relation pairs. It is
    // left unchanged when the block does not fit.
    feature->dataPosition = cursor->offset;
}

// Areas or lines inside a record: each with its own zoom (zoomEach), its
// attributes and segments, areas with a second list of bridge segments.
static bool nextVector(MapContext* context, FeatureInfo* feature, bool zoomEach, bool bridges)
{
    RecordContext* cursor = &context->cursor;
    while (cursor->offset < feature->recordEnd && cursor->status == KTX_SUCCESS) {
        if (zoomEach) {
            ch2_ReadAndUnpackZoomRange(context, feature);
        }
        ch2_SkipAttributes(context, feature);
        // Even a feature that will fail its zoom test has to be stepped over in full, since the
        // next one starts right behind its lists.
        skipSegments(context, feature);
        if (bridges) {
            skipSegments(context, feature);
        }
        // A list that does not fit leaves the cursor in place, so without this check a damaged
        // feature would be handed out.
        if (cursor->status != KTX_SUCCESS) {
            return false;
        }
        // Without a zoom range of its own the feature was already judged with the record's head.
        if (!zoomEach || current.zoom(context, feature) == CH2_INSIDE) {
            return true;
        }
    }
    return false;
}

bool ch2_GetMultiple1PolygonVector(MapContext* context, FeatureInfo* feature)
{
    return nextVector(context, feature, true, true);
}

bool ch2_GetMultiple2PolygonVector(MapContext* context, FeatureInfo* feature)
{
    return nextVector(context, feature, false, true);
}

bool ch2_GetMultiple1LineVector(MapContext* context, FeatureInfo* feature)
{
    return nextVector(context, feature, true, false);
}

bool ch2_GetMultiple2LineVector(MapContext* context, FeatureInfo* feature)
{
    return nextVector(context, feature, false, false);
}

bool ch2_GetMultiple1Point(MapContext* context, FeatureInfo* feature)
{
    return nextPoint(context, feature, true, true, false);
}

bool ch2_GetMultiple2Point(MapContext* context, FeatureInfo* feature)
{
    return nextPoint(context, feature, false, true, false);
}

bool ch2_GetMultiple3DPoint(MapContext* context, FeatureInfo* feature)
{
    // Code and attributes came with the head; each sounding adds only its value word and its
    // offsets.
    return nextPoint(context, feature, false, false, true);
}

KtxStatus ch2_GetFeature(MapContext* context, LayerInfo* layer, FeatureInfo* feature, int32_t flags)
{
    // The filters are set afresh on each call. A record already begun keeps the pointFilter worked
    // out under the earlier flags, so a change of flags takes full effect only from the next
    // record.
    current = filtersFor(flags);
    if (layer->state == CH2_STATE_NO_LAYER) {
        return CH2_NO_LAYER;
    }
    if (layer->state == CH2_STATE_NO_MORE_FEATURES) {
        return CH2_NO_MORE_FEATURES;
    }
    // This state marks the first call after the layer was read. Setting newRecord here keeps a
    // feature left over from another layer from resuming in the middle of a record.
    if (layer->state == CH2_STATE_LAYER_READ) {
        layer->nextFeature = layer->firstFeature;
        feature->newRecord = 1;
    }
    layer->state = CH2_STATE_FEATURE;
    RecordContext* cursor = &context->cursor;
    SetRecordReadingType(cursor, CH2_READ_FEATURE);
    for (;;) {
        bool found = false;
        if (feature->newRecord == 1) {
            const uint32_t at = layer->nextFeature;
            SetRecordPointer(cursor, at);
            const int type = GetRecordTypeAndLength(cursor);
            if (cursor->status != KTX_SUCCESS) {
                return damaged(layer, cursor);
            }
            // A link record closes the layer's run of records.
            if (type == CH2_REC_LINK) {
                layer->state = CH2_STATE_NO_MORE_FEATURES;
                return CH2_NO_MORE_FEATURES;
            }
            // The next place is noted before any test, so each continue below moves on to the
            // following record.
            layer->nextFeature = cursor->dataEnd;
            if (IsRecordDeleted(cursor)) {
                continue;
            }
            feature->recordType = static_cast<uint16_t>(type);
            feature->flag = cursor->header & CH2_HDR_FEATURE_FLAG;
            feature->recordEnd = cursor->dataEnd;
            feature->lengthSize = cursor->lengthSize;
            feature->pointFilter = 1;
            uint32_t jump = 0;
            const Step step = firstOfRecord(context, feature, cursor->header, &jump);
            if (cursor->status != KTX_SUCCESS) {
                return damaged(layer, cursor);
            }
            if (step == Step::Jump) {
                // A jump has to lead forward; one back to this record or an earlier one could keep
                // the loop running for ever.
                if (jump <= at) {
                    cursor->status = CH2_BAD_RECORD;
                    return damaged(layer, cursor);
                }
                layer->nextFeature = jump;
                continue;
            }
            if (step == Step::Next) {
                continue;
            }
            // A single-feature record is complete after its head. For the others the head gives
            // only the shared fields, and the first feature is still to be read.
            found = !isMultiple(type);
        } else {
            // The context's cursor may have moved since the last call, so the saved offset is what
            // counts.
            SetRecordPointer(cursor, feature->recordOffset);
        }
        if (!found) {
            found = insideRecord(context, feature);
            if (cursor->status != KTX_SUCCESS) {
                return damaged(layer, cursor);
            }
        }
        feature->recordOffset = cursor->offset;
        // A single area or line leaves its segments unread, so newRecord stays 0. The next call
        // then finds nothing more inside the record, sets newRecord to 1 and goes round again.
        feature->newRecord = !found || cursor->offset >= feature->recordEnd ? 1 : 0;
        if (found) {
            break;
        }
    }
    // The masks are held per feature code, and some records give a code for each point, so they
    // can be copied only once the feature is settled.
    std::memcpy(feature->masks, layer->masks[feature->code], sizeof feature->masks);
    feature->displayUnit = layer->displayUnit;
    // The attribute walk is rewound for the new feature, so ch2_GetAttribute can begin even
    // without first set to 1.
    feature->attributePosition = -1;
    feature->attributeOffset = feature->attributeStart;
    return KTX_SUCCESS;
}

KtxStatus ch2_GetRelationData(int32_t slot, FeatureInfo* feature, RelationPairs* pairs, int32_t first)
{
    // Fills the array with up to CH2_RELATION_PAIRS pairs per call. CH2_MORE asks for another call
    // with first not 1, which goes on from the offset kept in the feature.
    if (feature->recordType != CH2_REC_RELATION) {
        return CH2_NOT_RELATION;
    }
    const uint32_t end = feature->dataPosition + feature->relationLength;
    if (first == 1) {
        // The offset field is shared with ch2_GetFeature. That does no harm, since a relation
        // record yields no second feature and its offset is not read from again there.
        feature->recordOffset = feature->dataPosition;
    }
    pairs->count = 0;
    RecordContext cursor;
    SetRecordContext(&cursor, slot, feature->recordOffset);
    SetRecordReadingType(&cursor, CH2_READ_FEATURE);
    // A pair takes five bytes, one for the kind and four for the value; a shorter tail is ignored.
    while (cursor.offset < end && end - cursor.offset >= 5) {
        // Asking for room only when another whole pair is waiting means that CH2_MORE is not
        // returned after a last pair that just fills the array.
        if (pairs->count == CH2_RELATION_PAIRS) {
            feature->recordOffset = cursor.offset;
            return CH2_MORE;
        }
        RelationPair& pair = pairs->pairs[pairs->count];
        pair.kind = ch2_ReadByte(&cursor);
        pair.value = ch2_ReadLong(&cursor);
        // The count goes up only after this check, so a pair that failed to read is not counted.
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
        ++pairs->count;
    }
    // A further call without first set to 1 then returns success with a count of 0.
    feature->recordOffset = end;
    return KTX_SUCCESS;
}
