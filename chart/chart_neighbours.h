// Calls up: what the chart engine's card access uses of the libraries above
// it. The front end, the point store and the image toolkit define these; a
// program links them, and the chart library's tests link small definitions
// of their own. The card check dc_Check_File is declared in
// platform/neighbours.h.
#pragma once

#include "chart/bp_context.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "platform/ut_date.h"

#include <cstdint>

// Front end: marks alarm number `alarm` to be shown by the alarm manager.
KtxStatus fe_SetAlarmToShow(int alarm);

// Front end: copies the text ("CHART" or "DEDAZ") into the current chart code.
KtxStatus fe_SetChartCode(const char* text);

// Navigation features: *empty = 1 when no track is in memory, else 0; the
// point store's status.
KtxStatus fe_CheckTrackPresence(int32_t* empty);

// Point store: checks an RTM page (its data, as KtxPage holds it; a fatal
// code is returned) and gives the number of points of its line.
KtxStatus rtm_GetCountOfLine(void* page, int16_t* count);

// Image toolkit: closes every image file it holds open (the card went away);
// the JPEG close result, which the chart ignores.
int iitForceFileClose();

// Front end: the user's depth unit from the settings page: 1 metres, 2 feet,
// 3 fathoms.
int32_t fe_GetDepthUnitsFromConstDB();

// ---- Image records of the image toolkit ----
// The chart passes its chart areas to the toolkit as they are: RGB565 pixels
// in 16-bit little-endian words (the graphics surface's layout), 2 bytes a
// pixel, rows packed top first. The toolkit (terrain/image/itl.h) also
// holds 3-byte R, G, B images in the same record.
struct itlImage {
    void* pixels;
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    int32_t size;  // width x height x bytes per pixel
};

// The terrain library's image record: the tag is the caller's (the
// library sets 0 in records it fills and never reads it); pixels packed,
// top row first.
struct DamImage {
    int32_t tag;
    int32_t width;
    int32_t height;
    uint8_t* pixels;
    uint8_t bytesPerPixel;
};

// A rectangle in pixels.
struct itlRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
// ---- Chart popups and chart loading ----

// Front end: the chart symbol size of the settings (2 large symbols, other
// values normal ones), which the popups' placement beside a point takes.
int32_t fe_GetSymbolSize();

// Front end: redraws the alarm window, so that a pending alarm stays on top
// of a popup.
KtxStatus fe_RefreshAlarmWindow();

// The front end's record; the front end defines it.
struct FrontEndDBase;

// The front end binds the port-services database of a chart and leaves its
// state in the front-end record (chart/chart_frontend.h): the
// port-services status (2 loaded) and the port-flag and port-items
// summaries (1 some site, 2 none).
// Front end: binds the port-services database of the chart in the slot
// (slot -1 resets the binding); success or a fatal code.
KtxStatus fe_InitBluePages(FrontEndDBase* frontEnd, int32_t slot);

// Navigation features: empties the goto-nearest services list; success.
KtxStatus GN_InitServicesList();
// Navigation features: builds the goto-nearest window from the services of
// the loaded charts; success or a fatal code.
KtxStatus GN_CreateGNWindow(FrontEndDBase* frontEnd);

// ---- Object-information boxes ----

// Front end: fills the 16-byte layer record the legends plot with (word 0
// the photo overlay, byte 4 depth contour, byte 5 safety contour, word 8
// the depth unit, word 12 the colour mode).
KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t* info);
// Front end: closes the battery icon when it is shown; success or a fatal code.
KtxStatus fe_CheckBatteryPresence();
// Front end: the display mode of the settings (2 night).
int32_t fe_GetDispModeFromConstDB();
// Front end: the repeat delay and rate of the arrow keys.
KtxStatus fe_SetArrowKeyRate(uint32_t delay, uint32_t period);
// Range window: *available 1 when one more zoom-in step stays within the
// chart's own detail at the cursor.
KtxStatus IsNextRangeAvailable(FrontEndDBase* frontEnd, int32_t* available);
// ---- Chart-draw task ----


// Front end: copies its current chart code (NUL-terminated) into text.
KtxStatus fe_GetChartCode(char* text);

// Front end: a view range snapped to the nearest step of the range table.
double fe_RoundActualRange(double range);

// Port database (the port-services directory of a chart): binding, port
// flags, icon positions and the ports of an area. Their fatal codes come
// from the chart on the card.
KtxStatus bp_ResetBPTable(BPContext* ctx);
KtxStatus bp_SetBluePagesStatus(BPContext* ctx, uint8_t format, int32_t base);
KtxStatus bp_ReadBPTableAddr(BPContext* ctx, int32_t slot);
KtxStatus bp_SetFilterQualifier(BPContext* ctx, int32_t filter);
KtxStatus bp_GetPortFlag(const BPContext* ctx, int32_t code, uint16_t* flags);
KtxStatus bp_GetPortIconCoord(const BPContext* ctx, int32_t code, NvMeterPos* position);
// list: {count, codes...} of at most capacity codes.
KtxStatus bp_GetPortCodesByArea(const BPContext* ctx, const BPRect* rect, int32_t isNew, BPRange* range,
                                int32_t* list, int32_t capacity);

// Tide and current predictions on the caller's local clock.
void tc_SetLocalTimeOffset(BPContext* ctx, TimeOffset offset);
KtxStatus tc_GetTidesByPortCode(BPContext* ctx, int32_t port, PackedDate date, PackedTime time, int32_t hours,
                                uint16_t step, TCSample* samples);
KtxStatus tc_DailyTidesByPortCode(BPContext* ctx, int32_t port, PackedDate date, TCSample* events);
KtxStatus tc_GetCurrentsByPortCode(BPContext* ctx, int32_t port, PackedDate date, PackedTime time, int32_t hours,
                                   uint16_t step, TCCurrentSample* samples);
KtxStatus tc_DailyCurrentsByPortCode(BPContext* ctx, int32_t port, PackedDate date, TCCurrentSample* events);

// Image toolkit: decodes the source rectangle of the image file and writes it
// scaled into the destination rectangle of the image; negative on failure.
int32_t iitReadImage(const char* path, itlImage* destination, const itlRect* sourceRect,
                     const itlRect* destinationRect);

// Terrain datasets: the 100 name slots the dataset list is written into;
// the datasets' extents read for count names (0 on success); the datasets
// on the card listed into names (count at most maximum); whether a point
// lies on a tile of the open dataset; the dataset that holds a point opened
// (0 on success, its name out).
char** GetDdsnameList();
int32_t UpdateDdsRects(int32_t count);
KtxStatus I2D_Available3DDatasets(char** names, uint8_t* count, int32_t maximum);
int32_t I3D_IsInDataset(double x, double y);
int32_t LookForValidDds(double x, double y, char* name);

// The view rectangle of a contour drawing, in Mercator metres.
struct DcViewRect {
    double x1;
    double y1;
    double x2;
    double y2;
};
// Terrain: draws the contour lines of the rectangle (world coordinates) at
// `levels` intervals (metres, finest first) in their colours into the line
// image (2 bytes a pixel), with a mesh buffer of meshCapacity vertices of
// three int32 (x, y, z) and a band image of (width + 1) x (height + 1)
// samples of 2 bytes, either made for the call when null; 0 on success.
int32_t GetContourLines(const DcViewRect* rect, DamImage* lines, int32_t levels, const float* intervals,
                        const uint16_t* colours, int32_t* mesh, int32_t meshCapacity, DamImage* bands);

// ---- Chart overlay icons ----

struct TcTideStation;
struct TcCurrentStation;
struct DaBitmap;
struct WinPosition;

// Port database: the codes of the ports closest to (x, y) in metres, closest
// first, as {count, codes...} of at most count codes; a port's own position
// and its name (at most len bytes with the terminator).
KtxStatus bp_SmartGetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count);
KtxStatus bp_GetPortCoord(const BPContext* ctx, int32_t code, NvMeterPos* position);
KtxStatus bp_GetPortName(const BPContext* ctx, int32_t code, char* buf, int32_t len);

// Front end: *inside 1 when the point (metres) lies in the family-0 view.
KtxStatus fe_IsInsideCurrentView(const NvMeterPos* point, int32_t* inside);
// Front end: view pixels of a point in metres on the rotated chart.
KtxStatus fe_MercMeterToViewPixel(int32_t x, int32_t y, WinPosition* point);
// Front end: a view-relative point on the rotated chart area.
KtxStatus fe_ManagePointOnChartArea(const WinPosition* source, int32_t direction, WinPosition* destination);
// Front end: a non-negative value split into integer and decimal digits.
KtxStatus fe_ExtractIntDecVals(double value, int32_t decimals, uint32_t* integer, uint32_t* decimal,
                               int32_t round);
// Front end: the redraw status number of the chart view.
int32_t REDRAW_GetStatus();
// Front end: the user's speed unit from the settings page: 1 knots, 2
// statute miles, 3 kilometres.
int32_t fe_GetSpeedUnitsFromConstDB();
// Front end: the palette index of a colour; the port-service icon colour of
// the settings page.
int32_t fe_GetColorIndex(uint32_t value);
uint32_t fe_PCONST_GetPortServIconColor(const uint8_t* page);
// Front end: a 1-bit icon record (8-byte head, then the bits) expanded into
// a 4-bit bitmap; a 4-bit bitmap copied with one colour index replaced.
KtxStatus COL_ExpandBitmap(const uint8_t* source, uint8_t* destination, int32_t foreground, int32_t background,
                           int32_t rows, int32_t bytesPerRow);
KtxStatus COL_ChangeBitmapColor(const uint8_t* source, uint8_t* destination, int32_t count, int32_t newIndex,
                                int32_t oldIndex);
// Front end: the bitmaps of the toolkit's slots 7 (eight 24 x 24 images of
// 288 bytes), 12 (21 x 21) and 13 (34 x 34), which the overlay icons are
// prepared in.
constexpr int32_t FE_ICON24_IMAGES = 8;
constexpr int32_t FE_ICON24_BYTES = 288;
extern uint8_t Bitmap_24x24R[FE_ICON24_IMAGES * FE_ICON24_BYTES];
extern uint8_t Bitmap_21x21[252];
extern uint8_t Bitmap_34x34[680];

// Navigation features: the station's values copied from the front end's
// station list by port code and its icon chosen; 0x80000000.
KtxStatus fe_GetDynamicTideInfo(FrontEndDBase* db, TcTideStation* station, DaBitmap* icon);
KtxStatus fe_GetDynamicCurrentInfo(FrontEndDBase* db, TcCurrentStation* station, DaBitmap* icon);
// Navigation features: starts blinking the current search result.
KtxStatus fe_GNBlinkingIconStart(FrontEndDBase* db);
