// The navigation signs of the 3D view (navsigns): signs read into a sign
// table around the point ahead of the camera, sorted into a grid of 8 x 8
// cells, given a billboard (an icon or a rendered text) while inside the
// zone ahead, set on the terrain once it is loaded there, and drawn each
// frame. Positions are metres (east, north) relative to the dataset origin
// once sorted; billboards hold world units (x = 8 east, z = -8 north). One
// record, used by the 3D loop's thread only.
//
// Each build has its own source of signs and its own storage
// (navsigns_source_*.cpp): the outdoor editions read the lights and chart
// labels of the vector charts and the nearby port-service sites, in cells
// of 200 signs and 200 billboards; the road program asks its object query,
// in cells of 512 signs and 512 billboards.
#pragma once

#include "platform/ktx_status.h"
#include "terrain/view3d/billboard.h"
#include "terrain/view3d/navsign_record.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int NAV_SIGNS = 7000;
constexpr int NAV_SIGN_CELLS = 8;              // cells a side
constexpr int NAV_SIGN_TEXTURE_PIXELS = 2600;  // the largest billboard buffer of any build (5200 bytes)
// The build's: signs a cell holds, billboards in the pool, pixels of one
// billboard's buffer.
extern const int32_t NAV_SIGNS_PER_CELL;
extern const int32_t NAV_SIGN_BILLBOARDS;
extern const int32_t NAV_SIGN_BUFFER_PIXELS;
// The build's storage: NAV_SIGN_BILLBOARDS billboards with their textures,
// the pool, and NAV_SIGN_BILLBOARDS x NAV_SIGN_BUFFER_PIXELS pixels; the
// cells' lists, 64 x NAV_SIGNS_PER_CELL entries each.
extern BillBoard gNavSignBillboards[];
extern TreTexture gNavSignTextures[];
extern BillBoard* gNavSignPool[];
extern uint16_t gNavSignPixels[];
extern int32_t gNavSignCellSigns[];
extern BillBoard* gNavSignCellBillboards[];
constexpr int32_t NAV_SIGNS_NO_ZONE = INT32_MAX;

// Sign modes: 0 off; 2 and 3 also read the chart labels.
constexpr int32_t NAV_SIGNS_OFF = 0;
constexpr int32_t NAV_SIGNS_LABELS = 2;

// Failures of the signs.
constexpr int32_t NAV_SIGNS_FAILED = -1;
constexpr int32_t NAV_SIGNS_NO_ICON = -7;

struct NavSignCell {
    int32_t east;           // south-west corner
    int32_t north;
    int32_t width;
    int32_t height;
    int32_t count;
    int32_t* signs;         // NAV_SIGNS_PER_CELL entries of the build's storage
    BillBoard** billboards;
};

// A zone or a range of cells.
struct NavSignZone {
    int32_t eastMax;
    int32_t eastMin;
    int32_t northMax;
    int32_t northMin;
};
struct NavSignRange {
    int32_t firstColumn;
    int32_t endColumn;      // exclusive
    int32_t firstRow;
    int32_t endRow;
};

struct NavSignsManager {
    int32_t originEast;
    int32_t originNorth;
    int32_t cellsPerSide;
    int32_t cellSize;
    float rangeFactor;
    int32_t range;          // (int)(cellSize x range factor)
    int32_t initialised;
    int32_t centreEast;     // of the table
    int32_t centreNorth;
    int32_t gridEast;       // south-west corner of the grid
    int32_t gridNorth;
    int32_t gridWidth;
    int32_t gridHeight;
    NavSignZone lastZone;
    NavSignRange visible;
    int32_t mode;
    int32_t presentation;   // of the last table; -1 when it is to be read again
    NavSignRecord signs[NAV_SIGNS];
    int32_t count;
    int32_t unplaced;       // billboards whose height is not known yet
    NavSignCell cells[NAV_SIGN_CELLS][NAV_SIGN_CELLS];  // [row][column]
    BillBoard* billboards = gNavSignBillboards;
    TreTexture* textures = gNavSignTextures;
    BillBoard** pool = gNavSignPool;
    int32_t free;

    NavSignsManager();      // the cells over the build's storage
};

extern NavSignsManager gSignsMgr;

// cellSize metres (4096), rangeFactor (0.8): 0, or -1 when a context cannot
// be cleared.
int32_t InitNavSigns(int32_t cellSize, float rangeFactor);
void SetNavSignsOrigin(int32_t east, int32_t north);
void ResetNavSigns();
void SetVisibleNavSigns(int32_t mode);
int32_t GetVisibleNavSigns();
int32_t GetNavSignsRangeMeter();
// 2..39 accepted (else -1); the cells stay 8 a side.
int32_t SetSignsTilesPerSide(int32_t cells);
// 101..999999 m accepted (else -1).
int32_t SetSignsTilesDim(int32_t size);
// The point ahead of the camera and the bounds of the terrain in memory,
// metres from the dataset origin: 0, -1 before InitNavSigns, or the failure
// of a refill.
int32_t CheckForUpdates(int32_t east, int32_t north, int32_t eastMax, int32_t northMin, int32_t eastMin,
                        int32_t northMax);
void DrawNavSigns();

// ---- Steps ----
int32_t FillSignsTable(int32_t east, int32_t north);
int32_t FillSignsTiles();
int32_t UpdateSignsZones(int32_t eastMax, int32_t northMin, int32_t eastMin, int32_t northMax);
void RemoveVisibleSigns(int32_t firstColumn, int32_t endColumn, int32_t firstRow, int32_t endRow);

// ---- The build's source of signs ----
// What InitNavSigns needs of it: 0, or -1.
int32_t NavSignsOpenSource();
// A new dataset: what the source keeps of the last one is dropped.
void NavSignsResetSource();
// The presentation the table is read in: a change reads the table again.
int32_t NavSignsPresentation();
// The signs around the position (Mercator metres), in the grid's square,
// into the table: their count, at most the capacity.
int32_t NavSignsRead(int32_t x, int32_t y, NavSignRecord* table, int32_t capacity);
// The icon sign's picture (0 and its size) or the text's (colour 0xFEC2 on
// key 0) into the texture, whose buffer holds room pixels: false leaves
// the sign without a billboard.
bool NavSignIconTexture(const NavSignRecord& sign, BillBoard* billboard, int32_t room);
bool NavSignTextTexture(const char* text, TreTexture* texture, uint16_t colour, int32_t room);
// The signs' texts: the standard output outdoors, the log entry on the road.
void NavSignsPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Outdoor textures ----
// The icon of the table letter (chart bitmap-table id as a character) into
// the billboard's texture, last row first: 0, or -7.
int32_t TextureFromNavTable(int32_t letter, int32_t index, BillBoard* billboard);
// The text printed in the font window into the texture (its buffer holds
// capacity pixels), in the colour, on the window's clear colour unless the
// flag is 0 (transparent print). The window toolkit's failures go through
// Handle_Error.
KtxStatus TextureFromString(const char* text, TreTexture* texture, uint16_t colour, int32_t opaque,
                            int32_t capacity);

// The window the texts are printed in: 240 x 20 pixels, 240 a row.
constexpr int32_t FONT_WINDOW_WIDTH = 240;
constexpr int32_t FONT_WINDOW_HEIGHT = 20;
extern WD g3DFontWinWD;
extern const WinInitInfo g3DFontWinInfo;
extern uint32_t gFontDABuffer[FONT_WINDOW_WIDTH * FONT_WINDOW_HEIGHT / 2];
// Creates the font window and sets its graphics mode (once; later calls
// answer success).
KtxStatus Create3DFontWindow();
