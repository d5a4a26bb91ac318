// The road program's top-down photo drawing: the photos of an area are
// selected from the index of the chart whose rectangle meets it, and each
// drawing step draws one of them, scaled by the image toolkit into the part
// of the output image the photo covers (the output shows the area).
#pragma once

#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "platform/ktx_status.h"
#include "terrain/image/itl.h"

#include <cstdint>

// Answers of a selection without photos and of a photo the toolkit could
// not read.
constexpr KtxStatus ROAD_PHOTO_NONE = AP_NONE_FOUND;
constexpr KtxStatus ROAD_PHOTO_IMAGE_FAILED = 0x18000105u;

// The caller's selection, kept across the drawing steps.
struct AerialPhotoSelection {
    int32_t slot;                 // the chart the photos come from
    TopdownSearchState section;
    TopdownPhotoList photos;      // still to draw, drawn from the last
};

// Selects the photos of the area (left, bottom, right, top) meant for the
// range whose files are on the card: the first search when first is 1, else
// the search goes on where it stopped. ROAD_PHOTO_NONE without any.
KtxStatus drch_CheckAerialPhotoForCurrentView(AerialPhotoSelection* selection, const int32_t area[4], double range,
                                              int32_t first);
// Draws the last selected photo into the output and counts it off, under
// the image toolkit mutex; a negative toolkit result is printed and answers
// ROAD_PHOTO_IMAGE_FAILED. ROAD_PHOTO_NONE when none is left.
KtxStatus drch_DrawAerialPhotoForCurrentView(AerialPhotoSelection* selection, itlImage* output,
                                             const int32_t area[4]);
// One step: a new selection when first is 1 or none of the last is left
// (its status unless success), then one photo drawn.
KtxStatus draw_aerial_photos(AerialPhotoSelection* selection, itlImage* output, const int32_t area[4], double range,
                             int32_t first);
