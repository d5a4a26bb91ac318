// The layers of a map: walking them, the layer on/off mask and the depth
// list.
#include "chart/ch2_layer.h"

#include "chart/ch2_math.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "platform/nv.h"

#include <algorithm>
#include <cstring>

namespace {

// Walks the layer records of a map, counts them with their depths, and keeps one on/off bit per
// layer code. ch2_GetLayer resumes from the offset its previous call left in the context, so a
// walk has to start with first equal to 1. ch2_CountLayers reads through a cursor of its own and
// leaves such a walk undisturbed. The on/off mask does not influence which layers the walk
// returns; callers ask ch2_IsLayerOn.
constexpr uint8_t kLayerIdMask = 0xFC;
constexpr uint8_t kLayerTypeMask = 0x03;
constexpr uint8_t kDisplayUnitMetres = 2;
constexpr uint16_t kDepthUnitFeet = 1;
constexpr uint16_t kDepthUnitFathoms = 2;
constexpr int32_t kLargestDepth = 0x7FFFFFFD;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Layer ids whose four codes carry a depth unit: 36-39, 112-115, 140-143,
// 180-183.
bool hasDepthUnit(uint8_t code)
{
    // Dropping the low two bits lets one comparison cover four codes: 36 to 39 all become 36.
    const uint8_t id = code & kLayerIdMask;
    return id == 36 || id == 112 || id == 140 || id == 180;
}

// Reads the layer record at the cursor's data into the layer.
void readLayerRecord(RecordContext* cursor, LayerInfo* layer)
{
    const uint16_t unit = (cursor->header >> CH2_HDR_DEPTH_UNIT_SHIFT) & CH2_HDR_DEPTH_UNIT_MASK;
    layer->code = ch2_ReadByte(cursor);
    // Zero means no unit applies; otherwise metres give 2, feet 3 and fathoms 4. A unit number
    // above 2 also ends as zero.
    layer->displayUnit = hasDepthUnit(layer->code) && unit <= kDepthUnitFathoms ? kDisplayUnitMetres + unit : 0;
    // Counts depth layers that follow one another and falls back to 0 at another layer. It builds
    // on the previous value, so the same LayerInfo has to be passed throughout a walk.
    layer->depthRun = layer->code == CH2_DEPTH_LAYER ? static_cast<uint16_t>(layer->depthRun + 1) : 0;
    // Each read moves the cursor, so this order is the order of the record; swapping two reads
    // would spoil both values.
    layer->value = ch2_ReadWord(cursor);
    layer->firstFeature = ch2_ReadLong(cursor);
    layer->catann = ch2_ReadLong(cursor);
    layer->value1 = static_cast<int32_t>(ch2_ReadLong(cursor));
    layer->value2 = static_cast<int32_t>(ch2_ReadLong(cursor));
    // The stored values are tenths: 125 becomes 12.5.
    layer->value1Units = layer->value1 / 10.0;
    layer->value2Units = layer->value2 / 10.0;
    // The entries below name only the codes they carry, so masks of the previous layer would
    // otherwise remain in a reused LayerInfo.
    std::memset(layer->masks, 0, sizeof layer->masks);
    // Entries of a code and two masks, 9 bytes each, up to the record end.
    while (cursor->offset < cursor->dataEnd && cursor->dataEnd - cursor->offset >= 9 &&
           cursor->status == KTX_SUCCESS) {
        const uint8_t code = ch2_ReadByte(cursor);
        layer->masks[code][0] = ch2_ReadLong(cursor);
        layer->masks[code][1] = ch2_ReadLong(cursor);
    }
}

// Reads a group box in metres and answers whether the view misses it.
bool groupOutsideView(const MapContext* context, RecordContext* cursor, uint32_t* after)
{
    const int32_t xMin = static_cast<int32_t>(ch2_ReadLong(cursor));
    const int32_t yMin = static_cast<int32_t>(ch2_ReadLong(cursor));
    const int32_t xMax = static_cast<int32_t>(ch2_ReadLong(cursor));
    const int32_t yMax = static_cast<int32_t>(ch2_ReadLong(cursor));
    *after = ch2_ReadLong(cursor);
    const MapView& view = context->view;
    return ch2_CheckBoundingBoxesInMeters(xMin, yMin, xMax, yMax, view.rectXMin, view.rectYMin, view.rectXMax,
                                          view.rectYMax) == CH2_OUTSIDE;
}

} // namespace

// The low two bits are the type and the upper six the id: code 38 has type 2 and id 36.
uint8_t ch2_GetLayerTypeFromLayerCode(uint8_t code) { return code & kLayerTypeMask; }

uint8_t ch2_GetLayerIDFromLayerCode(uint8_t code) { return code & kLayerIdMask; }

// Returns the next layer, stepping into or over group boxes on the way. A link record ends the
// walk with CH2_NO_MORE_LAYERS.
KtxStatus ch2_GetLayer(MapContext* context, LayerInfo* layer, int32_t first)
{
    RecordContext* cursor = &context->cursor;
    // Any value other than 1 continues the walk.
    if (first == 1) {
        SetRecordContext(cursor, context->header.slot, context->header.layerOffset);
        context->nextLayerOffset = context->header.layerOffset;
        context->layerNumber = 1;
        layer->depthRun = 0;
        layer->state = CH2_STATE_NO_LAYER;
    } else {
        ++context->layerNumber;
    }
    for (;;) {
        const uint32_t at = context->nextLayerOffset;
        // The cursor is placed anew in each round, so it does not matter where other reads through
        // this context have left it.
        SetRecordPointer(cursor, at);
        SetRecordReadingType(cursor, CH2_READ_LAYER);
        const int type = GetRecordTypeAndLength(cursor);
        if (cursor->status != KTX_SUCCESS) {
            layer->state = CH2_STATE_NO_LAYER;
            return cursor->status;
        }
        if (type == CH2_REC_LINK) {
            return CH2_NO_MORE_LAYERS;
        }
        if (type == CH2_REC_GROUP_BOX) {
            uint32_t after = 0;
            const bool outside = groupOutsideView(context, cursor, &after);
            if (cursor->status != KTX_SUCCESS) {
                return cursor->status;
            }
            // A jump has to lead forward. A box at offset 500 that names 500 or less as its end
            // would have the loop read the same records again and again.
            if (outside && after <= at) {
                cursor->status = CH2_BAD_RECORD;
                return CH2_BAD_RECORD;
            }
            // A group outside the view is skipped as a whole; otherwise the walk goes on with the
            // record right after the box.
            context->nextLayerOffset = outside ? after : cursor->dataEnd;
            continue;
        }
        readLayerRecord(cursor, layer);
        if (cursor->status != KTX_SUCCESS) {
            layer->state = CH2_STATE_NO_LAYER;
            return cursor->status;
        }
        // Set before the type is examined, so a record of another type is stepped over and not
        // read again.
        context->nextLayerOffset = cursor->dataEnd;
        layer->state = CH2_STATE_LAYER_READ;
        if (type == CH2_REC_LAYER) {
            return KTX_SUCCESS;
        }
    }
}

// Counts layer records from the layer offset up to the first record of another type, and fills the
// depth list, latest depth first.
KtxStatus ch2_CountLayers(MapContext* context)
{
    RecordContext cursor;
    SetRecordContext(&cursor, context->header.slot, context->header.layerOffset);
    SetRecordReadingType(&cursor, CH2_READ_LAYER);
    for (int32_t& depth : context->depthList) {
        depth = CH2_DEPTH_NONE;
    }
    uint16_t count = 0;
    int32_t entered = CH2_DEPTH_NONE;
    while (GetRecordTypeAndLength(&cursor) == CH2_REC_LAYER && cursor.status == KTX_SUCCESS) {
        ++count;
        const uint16_t unit = (cursor.header >> CH2_HDR_DEPTH_UNIT_SHIFT) & CH2_HDR_DEPTH_UNIT_MASK;
        const uint8_t code = ch2_ReadByte(&cursor);
        // The ten bytes are the word and the two longs that readLayerRecord takes between code and
        // value1: 2 + 4 + 4.
        MoveRecordPointer(&cursor, 10);  // value, first feature, item 4
        int32_t value1 = static_cast<int32_t>(ch2_ReadLong(&cursor));
        const int32_t value2 = static_cast<int32_t>(ch2_ReadLong(&cursor));
        if (cursor.status != KTX_SUCCESS) {
            break;
        }
        // A depth layer with both values zero is counted but adds no depth.
        if (code == CH2_DEPTH_LAYER && !(value1 == 0 && value2 == 0)) {
            // Only 0x7FFFFFFE and 0x7FFFFFFF exceed the limit; they enter as depth 0.
            if (value1 > kLargestDepth) {
                value1 = 0;
            }
            // Stays as it is unless the unit is feet or fathoms.
            double metres = value1;
            if (unit == kDepthUnitFeet) {
                metres = nv_FeetMeters(metres, 1);
            } else if (unit == kDepthUnitFathoms) {
                metres = nv_FathomsMeters(metres, 1);
            }
            // Fathoms in metres need more than 32 bits from about 1.175e9
            // on, either sign: such depths saturate, below the no-depth mark.
            const int32_t depth = std::min(ch2_Trunc(metres), kLargestDepth);
            // Compares with the last depth entered, so a run of equal depths enters once: 5, 5, 10
            // gives the list 10, 5. A depth that returns after a different one enters again.
            if (depth != entered) {
                // The ranges overlap, hence memmove. In a full list the oldest depth drops off the
                // end.
                std::memmove(&context->depthList[1], &context->depthList[0],
                             sizeof(int32_t) * (CH2_DEPTH_ENTRIES - 1));
                context->depthList[0] = depth;
                entered = depth;
            }
        }
        NextRecord(&cursor);
    }
    // Stored before the status is checked, so after a failed read it holds the records met until
    // then.
    context->layerCount = count;
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    return count == 0 ? CH2_NO_MORE_LAYERS : KTX_SUCCESS;
}

KtxStatus ch2_SetAllLayersOn(MapContext* context)
{
    for (uint32_t& word : context->layerMask) {
        word = kAllLayers;
    }
    return KTX_SUCCESS;
}

KtxStatus ch2_SetAllLayersOff(MapContext* context)
{
    for (uint32_t& word : context->layerMask) {
        word = 0;
    }
    return KTX_SUCCESS;
}

// The code divided by 32 picks the word and the remainder the bit: code 38 is bit 6 of word 1.
KtxStatus ch2_SetLayerOn(MapContext* context, uint8_t code)
{
    context->layerMask[code / 32] |= 1u << (code % 32);
    return KTX_SUCCESS;
}

KtxStatus ch2_SetLayerOff(MapContext* context, uint8_t code)
{
    // The inverted bit clears this one layer and leaves the other 31 of the word alone.
    context->layerMask[code / 32] &= ~(1u << (code % 32));
    return KTX_SUCCESS;
}

int ch2_IsLayerOn(const MapContext* context, uint8_t code)
{
    // Shifting the bit down to place 0 makes the answer exactly 0 or 1.
    return (context->layerMask[code / 32] >> (code % 32)) & 1u;
}

KtxStatus ch2_CopyLayerOnOffFlags(MapContext* destination, const MapContext* source)
{
    // Replaces the destination's whole mask; nothing of its earlier settings is merged in.
    std::memcpy(destination->layerMask, source->layerMask, sizeof destination->layerMask);
    return KTX_SUCCESS;
}
