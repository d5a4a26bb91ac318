// Point features found by their object id in a chart's maps, one at a time
// or in batches of up to ten (the object-information module defines them).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "platform/ktx_status.h"

#include <cstdint>

// No feature carries the id.
constexpr KtxStatus CH2_ID_NOT_FOUND = 0x1000812Bu;
constexpr int CH2_IDS_PER_BATCH = 10;

// Found features with the map context each was read in.
struct Ch2FoundPoints {
    int32_t count;
    MapContext maps[CH2_IDS_PER_BATCH];
    FeatureInfo features[CH2_IDS_PER_BATCH];
};

KtxStatus ch2_FindPointByID(int32_t slot, MapDirectory* directory, uint32_t id, MapContext* map, FeatureInfo* feature);
KtxStatus ch2_FindPointByIDInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                  MapDirectory* directory, uint32_t id, MapContext* map, FeatureInfo* feature);
// Adds the features of the ids to the result from its count on; the caller
// keeps count + n at 10 or below.
KtxStatus ch2_FindPointByMultipeIDsInArea(int32_t slot, int32_t left, int32_t bottom, int32_t right, int32_t top,
                                          MapDirectory* directory, const uint32_t* ids, int32_t n,
                                          Ch2FoundPoints* result);
