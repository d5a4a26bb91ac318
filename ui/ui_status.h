// Result codes of the window toolkit and the graphics library.
//
// Errors are small numbers and therefore fatal under the KtxStatus
// convention; the warnings are non-fatal and are tested by value.
#pragma once

#include "platform/ktx_status.h"

// Graphics warnings.
constexpr KtxStatus GR_WARN_CLIPPED = 0x10000401u;       // position, box or figure (partly) outside the clip box or surface
constexpr KtxStatus GR_WARN_SEED_STACK = 0x10000403u;    // seed fill aborted, its work stack is full
constexpr KtxStatus GR_WARN_XOR_BRUSH = 0x10000404u;     // XOR mode set while the brush tool is selected
constexpr KtxStatus GR_WARN_BRUSH_XOR = 0x10000405u;     // brush tool selected while XOR mode is set
constexpr KtxStatus GR_WARN_MASK_EMPTY = 0x10000407u;    // polygon mask has nothing to clear, scan or paint

// Graphics errors.
constexpr KtxStatus GR_ERR_VIDEO_MODE = 1027;        // context stands for the video surface
constexpr KtxStatus GR_ERR_FONT_INDEX = 1028;        // font index above 69, or no font selected
constexpr KtxStatus GR_ERR_TABLE_INDEX = 1029;       // bitmap (or pattern) table index out of range
constexpr KtxStatus GR_ERR_RATIO_FIRST = 1043;       // pixel ratio: first factor 0
constexpr KtxStatus GR_ERR_RATIO_SECOND = 1044;      // pixel ratio: second factor 0
constexpr KtxStatus GR_ERR_STRING_KIND = 1045;       // string measurement failed
constexpr KtxStatus GR_ERR_PIXEL_SIZE = 1049;        // pixel size not positive
constexpr KtxStatus GR_ERR_ARROW_KIND = 1050;        // arrow kind above 2
constexpr KtxStatus GR_ERR_ARROW_WIDTH = 1051;       // arrow head width below 2
constexpr KtxStatus GR_ERR_ARROW_LENGTH = 1052;      // arrow head length below 2 or longer than the shaft
constexpr KtxStatus GR_ERR_DIRECTION = 1053;         // printing direction not accepted
constexpr KtxStatus GR_ERR_TOO_MANY_EDGES = 1054;    // too many vertices or edges
constexpr KtxStatus GR_ERR_ODD_CROSSINGS = 1055;     // odd number of crossings on a scan row
constexpr KtxStatus GR_ERR_TOO_MANY_PAIRS = 1056;    // more than 20 crossing pairs on a scan row
constexpr KtxStatus GR_ERR_POINT_SET_FULL = 1057;    // point set full
constexpr KtxStatus GR_ERR_COLOR_DEPTH = 1058;       // bitmap colour depth not drawable
