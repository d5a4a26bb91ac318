// The plotting layer's symbol bitmap tables with their pivot tables, and its
// fill-pattern tables: the data the plotting initialisation registers with
// the window toolkit (bitmap table ids 50-71 but 54, pattern table ids 1-4).
//
// Bitmaps are 4 bits per pixel, two pixels a byte (high nibble first), rows
// padded to the table's bytes per row, the bottom row first. A pixel is an
// index into the 16-colour table the front end installs for 4-bit bitmaps;
// index 7 (0xBDF7) is the transparent colour while plotting.
//
// A pivot is the bitmap pixel (column from the left, row from the bottom)
// that lands on the feature's position: an icon is printed with its lower
// left pixel at the position minus the pivot.
//
// Fill patterns are 1 bit per pixel, rows from the top, each row right
// aligned in whole bytes as the graphics library reads fill patterns; a set
// bit is drawn in the fill style's colour over the plain fill.
//
// The generated sources in chart/plot/data/ are written by tools/symbolgen
// from the symbol descriptions (*.sym) beside them.
#pragma once

#include <cstdint>

struct PlPivot {
    int32_t x;
    int32_t y;
};

struct PlBitmapTable {
    uint8_t id;
    int32_t width;
    int32_t height;
    int32_t bytesPerBitmap;
    int32_t bytesPerRow;
    int32_t count;
};

struct PlPatternTable {
    uint8_t id;
    int32_t width;
    int32_t height;
    int32_t bytesPerPattern;
    int32_t count;
};

// ---- Bitmap tables (id, width, height, bytes per bitmap, bytes per row, bitmaps) ----

inline constexpr PlBitmapTable PL_OE_ICON_TABLE_POINT{50, 58, 62, 1984, 32, 54};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_LIGHTS{51, 36, 34, 680, 20, 14};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_NAVAIDS{52, 54, 54, 1512, 28, 179};
inline constexpr PlBitmapTable PL_ICON_TABLE_NAVAIDS{53, 32, 28, 448, 16, 179};
inline constexpr PlBitmapTable PL_ICON_TABLE_POINT{55, 29, 33, 528, 16, 54};
inline constexpr PlBitmapTable PL_ICON_TABLE_SMALLWRO{56, 14, 12, 96, 8, 12};
inline constexpr PlBitmapTable PL_ICON_TABLE_LIGHTS{57, 18, 18, 216, 12, 14};
inline constexpr PlBitmapTable PL_ICON_TABLE_WRO{58, 28, 21, 336, 16, 13};
inline constexpr PlBitmapTable PL_ICON_TABLE_TRACKROUTE{59, 30, 29, 464, 16, 26};
inline constexpr PlBitmapTable PL_ICON_TABLE_SMNAVAIDS{60, 24, 15, 180, 12, 156};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_WRO{61, 44, 36, 864, 24, 13};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_TRACKROUTE{62, 52, 52, 1456, 28, 26};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_NEW_LIGHTS{63, 36, 59, 1180, 20, 6};
inline constexpr PlBitmapTable PL_ICON_TABLE_SMALL_LIGHTS{64, 21, 33, 396, 12, 12};
inline constexpr PlBitmapTable PL_ICON_TABLE_NEW_LIGHTS{65, 22, 37, 444, 12, 6};
inline constexpr PlBitmapTable PL_ICON_TABLE_PANOROMIC{66, 23, 23, 276, 12, 16};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_PANOROMIC{67, 46, 46, 1104, 24, 16};
inline constexpr PlBitmapTable PL_ICON_TABLE_PSGII{68, 20, 20, 240, 12, 29};
inline constexpr PlBitmapTable PL_OE_ICON_TABLE_PSGII{69, 34, 34, 680, 20, 29};
inline constexpr PlBitmapTable PL_LVX_ICON_TABLE_POINT{70, 15, 15, 120, 8, 90};
inline constexpr PlBitmapTable PL_LVX_ICON_DIAMON_POINT{71, 27, 15, 240, 16, 3};

constexpr int32_t pl_TableBytes(const PlBitmapTable& table) { return table.count * table.bytesPerBitmap; }
constexpr int32_t pl_TableBytes(const PlPatternTable& table) { return table.count * table.bytesPerPattern; }

// Point symbols (55), large (50). Pivot_Table_Point_PLTK serves the plotting,
// Pivot_Table_Point_ObjInfo places the same bitmaps in the symbol square of
// the object-information box.
extern const uint8_t Icon_Table_Point[pl_TableBytes(PL_ICON_TABLE_POINT)];
extern const PlPivot Pivot_Table_Point_PLTK[PL_ICON_TABLE_POINT.count];
extern const PlPivot Pivot_Table_Point_ObjInfo[PL_ICON_TABLE_POINT.count];
extern const uint8_t OE_Icon_Table_Point[pl_TableBytes(PL_OE_ICON_TABLE_POINT)];
extern const PlPivot OE_Pivot_Table_Point_CO[PL_OE_ICON_TABLE_POINT.count];

// Navaids (53, large 52) and the far navaids (60).
extern const uint8_t Icon_Table_Navaids[pl_TableBytes(PL_ICON_TABLE_NAVAIDS)];
extern const PlPivot Pivot_Table_Navaids[PL_ICON_TABLE_NAVAIDS.count];
extern const uint8_t OE_Icon_Table_Navaids[pl_TableBytes(PL_OE_ICON_TABLE_NAVAIDS)];
extern const PlPivot OE_Pivot_Table_Navaids_CO[PL_OE_ICON_TABLE_NAVAIDS.count];
extern const uint8_t Icon_Table_SMNavaids[pl_TableBytes(PL_ICON_TABLE_SMNAVAIDS)];
extern const PlPivot Pivot_Table_SMNavaids[PL_ICON_TABLE_SMNAVAIDS.count];

// Lights: on a structure (57, large 51), far (64), free-standing (65, large 63).
extern const uint8_t Icon_Table_Lights[pl_TableBytes(PL_ICON_TABLE_LIGHTS)];
extern const PlPivot Pivot_Table_Lights[PL_ICON_TABLE_LIGHTS.count];
extern const uint8_t OE_Icon_Table_Lights[pl_TableBytes(PL_OE_ICON_TABLE_LIGHTS)];
extern const PlPivot OE_Pivot_Table_Lights[PL_OE_ICON_TABLE_LIGHTS.count];
extern const uint8_t Icon_Table_Small_Lights[pl_TableBytes(PL_ICON_TABLE_SMALL_LIGHTS)];
extern const PlPivot Pivot_Table_Small_Lights[PL_ICON_TABLE_SMALL_LIGHTS.count];
extern const uint8_t Icon_Table_New_Lights[pl_TableBytes(PL_ICON_TABLE_NEW_LIGHTS)];
extern const PlPivot Pivot_Table_New_Lights[PL_ICON_TABLE_NEW_LIGHTS.count];
extern const uint8_t OE_Icon_Table_New_Lights[pl_TableBytes(PL_OE_ICON_TABLE_NEW_LIGHTS)];
extern const PlPivot OE_Pivot_Table_New_Lights[PL_OE_ICON_TABLE_NEW_LIGHTS.count];

// Wrecks, rocks and obstructions (58, large 61, small 56).
extern const uint8_t Icon_Table_WRO[pl_TableBytes(PL_ICON_TABLE_WRO)];
extern const PlPivot Pivot_Table_WRO[PL_ICON_TABLE_WRO.count];
extern const uint8_t OE_Icon_Table_WRO[pl_TableBytes(PL_OE_ICON_TABLE_WRO)];
extern const PlPivot OE_Pivot_Table_WRO[PL_OE_ICON_TABLE_WRO.count];
extern const uint8_t Icon_Table_SmallWRO[pl_TableBytes(PL_ICON_TABLE_SMALLWRO)];
extern const PlPivot Pivot_Table_SmallWRO[PL_ICON_TABLE_SMALLWRO.count];

// Track and route points (59, large 62).
extern const uint8_t Icon_Table_TrackRoute[pl_TableBytes(PL_ICON_TABLE_TRACKROUTE)];
extern const PlPivot Pivot_Table_TrackRoute[PL_ICON_TABLE_TRACKROUTE.count];
extern const uint8_t OE_Icon_Table_TrackRoute[pl_TableBytes(PL_OE_ICON_TABLE_TRACKROUTE)];
extern const PlPivot OE_Pivot_Table_TrackRoute_CO[PL_OE_ICON_TABLE_TRACKROUTE.count];

// Panoramic photos (66, large 67).
extern const uint8_t Icon_Table_Panoromic[pl_TableBytes(PL_ICON_TABLE_PANOROMIC)];
extern const PlPivot Pivot_Table_Panoromic[PL_ICON_TABLE_PANOROMIC.count];
extern const uint8_t OE_Icon_Table_Panoromic[pl_TableBytes(PL_OE_ICON_TABLE_PANOROMIC)];
extern const PlPivot OE_Pivot_Table_Panoromic[PL_OE_ICON_TABLE_PANOROMIC.count];

// Port services (68, large 69).
extern const uint8_t Icon_Table_PSGII[pl_TableBytes(PL_ICON_TABLE_PSGII)];
extern const PlPivot Pivot_Table_PSGII[PL_ICON_TABLE_PSGII.count];
extern const uint8_t OE_Icon_Table_PSGII[pl_TableBytes(PL_OE_ICON_TABLE_PSGII)];
extern const PlPivot OE_Pivot_Table_PSGII[PL_OE_ICON_TABLE_PSGII.count];

// Outdoor points (70) and trail difficulty diamonds (71).
extern const uint8_t LVX_Icon_Table_Point[pl_TableBytes(PL_LVX_ICON_TABLE_POINT)];
extern const PlPivot LVX_Pivot_Table_Point[PL_LVX_ICON_TABLE_POINT.count];
extern const uint8_t LVX_Icon_Diamon_Point[pl_TableBytes(PL_LVX_ICON_DIAMON_POINT)];
extern const PlPivot LVX_Pivot_Table_Diamon_Point[PL_LVX_ICON_DIAMON_POINT.count];

// The large point, navaid and track-route tables take the _CO pivots; the
// symbol rules name them by the plain names.
inline constexpr const PlPivot (&OE_Pivot_Table_Point)[PL_OE_ICON_TABLE_POINT.count] = OE_Pivot_Table_Point_CO;
inline constexpr const PlPivot (&OE_Pivot_Table_Navaids)[PL_OE_ICON_TABLE_NAVAIDS.count] = OE_Pivot_Table_Navaids_CO;
inline constexpr const PlPivot (&OE_Pivot_Table_TrackRoute)[PL_OE_ICON_TABLE_TRACKROUTE.count] =
    OE_Pivot_Table_TrackRoute_CO;

// ---- Pattern tables (id, width, height, bytes per pattern, patterns) ----

inline constexpr PlPatternTable PL_PATTERN_TABLE16X16{1, 16, 16, 32, 9};
inline constexpr PlPatternTable PL_PATTERN_TABLE16X20{2, 16, 20, 40, 1};
inline constexpr PlPatternTable PL_PATTERN_TABLE105X105{3, 105, 105, 1470, 34};
inline constexpr PlPatternTable PL_PATTERN_TABLE104X104{4, 104, 104, 1352, 3};

extern const uint8_t PL_Pattern_Table16x16[pl_TableBytes(PL_PATTERN_TABLE16X16)];
extern const uint8_t PL_Pattern_Table16x20[pl_TableBytes(PL_PATTERN_TABLE16X20)];
extern const uint8_t PL_Pattern_Table105x105[pl_TableBytes(PL_PATTERN_TABLE105X105)];
extern const uint8_t PL_Pattern_Table104x104[pl_TableBytes(PL_PATTERN_TABLE104X104)];

// ---- Registration ----

struct PlBitmapRegistration {
    PlBitmapTable table;
    const uint8_t* data;
    const PlPivot* pivots;      // the point table's is the plotting variant
};

struct PlPatternRegistration {
    PlPatternTable table;
    const uint8_t* data;
};

constexpr int PL_BITMAP_TABLES = 21;
constexpr int PL_PATTERN_TABLES = 4;

// The bitmap tables in the order the plotting initialisation registers them.
inline constexpr PlBitmapRegistration PL_BitmapRegistration[PL_BITMAP_TABLES] = {
    {PL_ICON_TABLE_LIGHTS, Icon_Table_Lights, Pivot_Table_Lights},
    {PL_ICON_TABLE_SMALL_LIGHTS, Icon_Table_Small_Lights, Pivot_Table_Small_Lights},
    {PL_ICON_TABLE_NEW_LIGHTS, Icon_Table_New_Lights, Pivot_Table_New_Lights},
    {PL_ICON_TABLE_NAVAIDS, Icon_Table_Navaids, Pivot_Table_Navaids},
    {PL_ICON_TABLE_POINT, Icon_Table_Point, Pivot_Table_Point_PLTK},
    {PL_ICON_TABLE_SMALLWRO, Icon_Table_SmallWRO, Pivot_Table_SmallWRO},
    {PL_ICON_TABLE_SMNAVAIDS, Icon_Table_SMNavaids, Pivot_Table_SMNavaids},
    {PL_ICON_TABLE_TRACKROUTE, Icon_Table_TrackRoute, Pivot_Table_TrackRoute},
    {PL_ICON_TABLE_WRO, Icon_Table_WRO, Pivot_Table_WRO},
    {PL_OE_ICON_TABLE_WRO, OE_Icon_Table_WRO, OE_Pivot_Table_WRO},
    {PL_OE_ICON_TABLE_TRACKROUTE, OE_Icon_Table_TrackRoute, OE_Pivot_Table_TrackRoute_CO},
    {PL_OE_ICON_TABLE_LIGHTS, OE_Icon_Table_Lights, OE_Pivot_Table_Lights},
    {PL_OE_ICON_TABLE_NEW_LIGHTS, OE_Icon_Table_New_Lights, OE_Pivot_Table_New_Lights},
    {PL_OE_ICON_TABLE_NAVAIDS, OE_Icon_Table_Navaids, OE_Pivot_Table_Navaids_CO},
    {PL_OE_ICON_TABLE_POINT, OE_Icon_Table_Point, OE_Pivot_Table_Point_CO},
    {PL_ICON_TABLE_PANOROMIC, Icon_Table_Panoromic, Pivot_Table_Panoromic},
    {PL_ICON_TABLE_PSGII, Icon_Table_PSGII, Pivot_Table_PSGII},
    {PL_OE_ICON_TABLE_PANOROMIC, OE_Icon_Table_Panoromic, OE_Pivot_Table_Panoromic},
    {PL_OE_ICON_TABLE_PSGII, OE_Icon_Table_PSGII, OE_Pivot_Table_PSGII},
    {PL_LVX_ICON_TABLE_POINT, LVX_Icon_Table_Point, LVX_Pivot_Table_Point},
    {PL_LVX_ICON_DIAMON_POINT, LVX_Icon_Diamon_Point, LVX_Pivot_Table_Diamon_Point},
};

inline constexpr PlPatternRegistration PL_PatternRegistration[PL_PATTERN_TABLES] = {
    {PL_PATTERN_TABLE16X16, PL_Pattern_Table16x16},
    {PL_PATTERN_TABLE16X20, PL_Pattern_Table16x20},
    {PL_PATTERN_TABLE105X105, PL_Pattern_Table105x105},
    {PL_PATTERN_TABLE104X104, PL_Pattern_Table104x104},
};
