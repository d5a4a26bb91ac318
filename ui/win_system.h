// The System class (kind 0): the events sent with no frame, which install
// fonts, bitmap, pattern, language and code tables, change the language of
// a screen, set the video mode and build polygons.
#pragma once

#include "ui/win_dispatch.h"

// Defines the records that the System handlers cast their untyped input to, and declares those
// handlers with the functions they call. The table records carry pointers to data the caller owns;
// fonts, bitmaps and patterns also carry an index that picks the entry to fill. Fonts are just
// pointed to here, so a forward declaration is enough.
struct GrFont;

// AddFont (1).
struct WinAddFont {
    int32_t index;
    const GrFont* font;
};

// AddGBitmapTable (2).
struct WinAddBitmap {
    // The low byte is used; it must be below GR_BITMAP_TYPES or win_AddBitmap returns
    // GR_ERR_TABLE_INDEX.
    int32_t index;
    const uint8_t* data;
    int32_t width;
    int32_t height;
    int32_t bytesPerImage;
    int32_t bytesPerRow;
};

// AddPatternTable (4).
struct WinAddPattern {
    int32_t index;
    const uint8_t* data;
    int32_t width;
    int32_t height;
    int32_t bytesPerPattern;
};

// AddLangTable (3) and SetCodeTable (62).
struct WinStringTable {
    const uint8_t* strings;
    int32_t count;
};

// PolygonOp (45).
constexpr int32_t WIN_POLYGON_RESET = 0;
constexpr int32_t WIN_POLYGON_ADD_VERTEX = 1;
// Fill and border need a widget to draw on; win_SystemPolygonOp refuses both.
constexpr int32_t WIN_POLYGON_FILL = 2;
constexpr int32_t WIN_POLYGON_BORDER = 3;

struct WinPolygonCommand {
    // Lives in the record itself: reset it once, add vertices through the same record, then fill
    // or border it.
    GrPolygon polygon;
    int32_t command;
    // win_ProcessPolygonCmd reads this for WIN_POLYGON_ADD_VERTEX.
    GrPoint vertex;
};

extern const WinEventTable SystemProcessEventTable;

KtxStatus win_AddFont(const GrFont* font, int32_t index);
KtxStatus win_AddBitmap(const WinAddBitmap* table);
KtxStatus win_AddPattern(const WinAddPattern* table);
KtxStatus win_ProcessPolygonCmd(Widget* widget, WinPolygonCommand* command, Screen* screen);

KtxStatus win_SystemAddFont(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemAddGBitmapTable(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemAddLangTable(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemAddPatternTable(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemLangChange(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemPolygonOp(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemResetVideoMode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemSetCodeTable(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_SystemSetVideoMode(Widget* widget, void* input, void* output, Screen* screen);
