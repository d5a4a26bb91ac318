// Composition of the chart view.
#pragma once

#include "platform/ktx_status.h"
#include "ui/graphics.h"

#include <cstdint>

constexpr int32_t FE_MERGED_HEIGHT = 320;

// Merges the drawn chart and the overlay into the merged chart window.
KtxStatus MergeShow();

// Composes `rows` rows of `width` pixels from (sourceX, sourceY) of the
// overlay (rows counted from the bottom) over the public area of the same
// geometry into the bottom rows of the merged area; 0xFFFE overlay pixels
// show the public area. Rows and columns outside any of the areas are left.
void fe_ComposeChart(const GrContext* overlay, const uint32_t* publicArea, GrContext* merged, int32_t sourceX,
                     int32_t sourceY, int32_t width, int32_t rows);
