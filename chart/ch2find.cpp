// Outcode tests, layer and feature matching for object searches, and the
// list of the nearest objects served batch by batch.
#include "chart/ch2_layer.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint16_t kUniqueIdAttribute = 191;

// Two distances count as equal when they differ by CH2_NEAREST_TIE or less.
bool tie(double a, double b) { return std::fabs(a - b) <= CH2_NEAREST_TIE; }

} // namespace

// attributePosition gets -1 so that it can't be confused with a position of 0. The box fields keep
// their old values.
void ch_ResetFeatureContext(FeatureInfo* feature)
{
    feature->lowestLevel = 0;
    feature->highestLevel = 0;
    feature->code = 0;
    feature->x = 0;
    feature->y = 0;
    feature->pixelX = 0;
    feature->pixelY = 0;
    feature->recordType = 0;
    feature->dataPosition = 0;
    feature->attributeLength = 0;
    feature->attributeStart = 0;
    feature->attributePosition = -1;
    feature->attributeOffset = 0;
    feature->masks[0] = 0;
    feature->masks[1] = 0;
}

// A wanted code of 0 accepts any layer. force bypasses the on/off check but not the code
// comparison.
int ch2_LayerMatching(const MapContext* context, uint8_t layerCode, uint8_t wanted, int32_t force)
{
    if (wanted != 0 && wanted != layerCode) {
        return 0;
    }
    if (force) {
        return 1;
    }
    return ch2_IsLayerOn(context, layerCode);
}

int ch2_FeatureMatching(MapContext* context, FeatureInfo* feature, const FeatureCriteria* criteria)
{
    if (criteria->code != 0 && criteria->code != feature->code) {
        return 0;
    }
    const int type = feature->recordType;
    if (criteria->kind == CH2_MATCH_NO_VALUE_POINTS && (type == CH2_REC_VALUE_POINT || type == CH2_REC_SOUNDINGS)) {
        return 0;
    }
    if (criteria->kind == CH2_MATCH_NO_POINTS && type >= CH2_REC_POINT && type <= CH2_REC_POINTS) {
        return 0;
    }
    // A feature without the attribute fails the match, and value is read only after a successful
    // lookup.
    if (criteria->uniqueId != 0) {
        AttributeValue value;
        if (ch2_GetSpecificAttribute(context, feature, &value, kUniqueIdAttribute) != KTX_SUCCESS ||
            value.number != criteria->uniqueId) {
            return 0;
        }
    }
    return 1;
}

// Works out from the batch still in the list where the next scan resumes: nearer objects are
// passed over, and tiesToSkip objects at the limit count as served. Scans must therefore meet the
// objects in the same order.
KtxStatus ch2_InitNearest(NearestList* list, int32_t start)
{
    if (start == 1) {
        list->limit = -1.0;
        list->tiesToSkip = 0;
    } else {
        if (list->count == 0) {
            return CH2_NO_MORE_FEATURES;
        }
        const double last = list->distances[list->count - 1];
        // The whole batch lay at the old limit, so its count adds to the ties already served. With
        // 25 objects at 0.0 and batches of ten, tiesToSkip goes to 10, then 20.
        if (list->limit > -1.0 && tie(last, list->limit)) {
            list->tiesToSkip += list->count;
        } else {
            list->limit = last;
            list->tiesToSkip = 0;
            for (int i = 0; i < list->count; ++i) {
                if (tie(list->distances[i], last)) {
                    ++list->tiesToSkip;
                }
            }
        }
    }
    list->count = 0;
    list->tieCounter = 0;
    list->skipCounter = 0;
    return KTX_SUCCESS;
}

KtxStatus ch2_AddNewNearest(NearestList* list, int32_t firstBatch, double distance, const void* object)
{
    if (!firstBatch) {
        if (tie(distance, list->limit)) {
            if (list->skipCounter < list->tiesToSkip) {
                ++list->skipCounter;
                return KTX_SUCCESS;
            }
            ++list->tieCounter;
        } else if (distance < list->limit) {
            return KTX_SUCCESS;
        }
    }
    // Equal distances go behind those already stored, so ties keep their scan order and a full
    // list turns away the later ones.
    int at = 0;
    while (at < list->count && list->distances[at] <= distance) {
        ++at;
    }
    if (at == CH2_NEAREST) {
        return KTX_SUCCESS;
    }
    // With ten entries stored, kept is 9: an insert at 3 moves entries 8 down to 3 back by one,
    // and the old last entry drops out.
    const int kept = list->count < CH2_NEAREST ? list->count : CH2_NEAREST - 1;
    for (int i = kept; i > at; --i) {
        list->distances[i] = list->distances[i - 1];
        std::memcpy(list->objects[i], list->objects[i - 1], CH2_NEAREST_OBJECT_BYTES);
    }
    list->distances[at] = distance;
    std::memcpy(list->objects[at], object, CH2_NEAREST_OBJECT_BYTES);
    if (list->count < CH2_NEAREST) {
        ++list->count;
    }
    return KTX_SUCCESS;
}
