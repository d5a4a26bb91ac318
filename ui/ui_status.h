// Result codes of the graphics library and the window toolkit.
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

// Window toolkit errors.
constexpr KtxStatus WIN_ERR_UNSUPPORTED = 0x00001003u;   // event not supported by the widget's class
constexpr KtxStatus WIN_ERR_STATE = 0x00001004u;         // not allowed in the widget's present state
constexpr KtxStatus WIN_ERR_KIND = 0x00001005u;          // wrong kind (attach target, or a kind the operation does not know)
constexpr KtxStatus WIN_ERR_FORMAT = 0x00001007u;        // format or type code the class does not know
constexpr KtxStatus WIN_ERR_RANGE = 0x00001008u;         // index, element or limits outside what the widget takes
constexpr KtxStatus WIN_ERR_NO_STRING = 0x00001015u;     // no language string for the code
constexpr KtxStatus WIN_ERR_COLOR_SLOT = 0x00001017u;    // colour slot the class does not have
constexpr KtxStatus WIN_ERR_POLYGON_CMD = 0x00001018u;   // polygon command other than 0 to 3
constexpr KtxStatus WIN_ERR_SYSTEM_POLYGON = 0x00001019u;  // polygon command other than 0 and 1 without a frame
constexpr KtxStatus WIN_ERR_SHUTTLE = 0x00001020u;       // shuttle larger than its chart area
constexpr KtxStatus WIN_ERR_CHANGE_FORMAT = 0x00001021u; // a format change other than between the date formats

// Window toolkit statuses.
constexpr KtxStatus WIN_KEY_IGNORED = 0x10001001u;       // the key was not used by the widget
constexpr KtxStatus WIN_UNCHANGED = 0x10001001u;         // a command that changes nothing on the screen
constexpr KtxStatus WIN_OUTSIDE = 0x10001002u;           // a point or corner lies outside the area
constexpr KtxStatus WIN_BOUNDED = 0x10001003u;           // a value was bounded to its limits
constexpr KtxStatus WIN_FOCUS_KIND = 0x10001004u;        // focus next/previous on the window or system, or kind 0
constexpr KtxStatus WIN_FOCUS_END = 0x10001005u;         // no next or previous widget of the kind
constexpr KtxStatus WIN_FOCUS_COMMAND = 0x10001006u;     // focus sub-command other than 0 to 4
constexpr KtxStatus WIN_GC_TAKEN = 0x10001007u;          // the shared area was taken from a shown window
constexpr KtxStatus WIN_TOO_LARGE = 0x10001008u;         // new size not smaller than the window's, or beyond the buffer
constexpr KtxStatus WIN_CLAMPED = 0x10001008u;           // a progress-bar value was clamped to its limits
constexpr KtxStatus WIN_XOR_BRUSH = 0x10001009u;         // XOR mode set while the brush is the tool
constexpr KtxStatus WIN_BRUSH_XOR = 0x1000100Au;         // brush set while XOR is the mode
constexpr KtxStatus WIN_GC_OWNED = 0x1000100Bu;          // the frame already owns its area
constexpr KtxStatus WIN_ATTRIB_MASKED = 0x1000100Cu;     // attribute bits outside the class's set were dropped
constexpr KtxStatus WIN_OUTSIDE_SHUTTLE = 0x1000100Eu;   // a point inside the chart area but outside its shuttle

// Keeps the first fatal result of a sequence of drawing calls; add answers
// whether the sequence may go on.
struct FirstFatal {
    KtxStatus result = KTX_SUCCESS;
    bool add(KtxStatus step)
    {
        if (ktx_IsFatal(step) && !ktx_IsFatal(result)) {
            result = step;
        }
        return !ktx_IsFatal(result);
    }
};
