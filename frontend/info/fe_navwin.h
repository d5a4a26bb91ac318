// The full-screen navigation pages: the satellites page (navigation window
// 16) and the ship position page (18), with the drawing steps of the
// satellites page's sky plot and signal column.
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/core/fe_tables.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// The satellite icons of the column and the plot: image 0 a satellite not
// used in the fix, image 1 one used; 16 x 11, palette index 0 transparent
// (Bitmap_15x11).
constexpr uint8_t FE_SAT_ICON_TABLE = 1;
constexpr uint8_t FE_SAT_ICON_UNUSED = 0;
constexpr uint8_t FE_SAT_ICON_USED = 1;
// The frame of a signal-to-noise number: image 3 of the waypoint icons.
constexpr uint8_t FE_SNR_FRAME_TABLE = 4;
constexpr uint8_t FE_SNR_FRAME_IMAGE = 3;

// Satellites page: the drawing area of the column and the plot.
constexpr int32_t FE_SAT_AREA = 0;
constexpr int32_t FE_SAT_ROWS = 12;
// The update's answer for a time of day that does not convert (the time
// text stays as it was).
constexpr KtxStatus FE_SAT_TIME_UNCONVERTED = 0x140000A8u;

// A page built at start-up made ready to be drawn into: hidden when shown,
// with its own graphics context, drawn afresh.
KtxStatus fe_PrepareNavPage(WD* window);
// Whether a page's frame is on the screen: a page's updates do nothing
// while it is not.
bool fe_NavPageShown(const WD* window);

KtxStatus fe_SUB_DrawSatellitesCircles(WD* window);
KtxStatus fe_SUB_DrawCardinalTicks(WD* window);
KtxStatus fe_SUB_DrawSatSnrLines(WD* window);
KtxStatus fe_SUB_DrawSnrValueContainer(WD* window, int32_t x, int32_t y);
KtxStatus fe_SUB_DrawSatellitesIcon(WD* window, int32_t x, int32_t y, int32_t number, int32_t used);
KtxStatus fe_SUB_PrintSnrValue(WD* window, int32_t x, int32_t y, int32_t ratio, int32_t used);
// The texts of the icon number and the ratio, bounded to their buffers.
void fe_SUB_SatelliteNumberText(int32_t number, char text[12]);
void fe_SUB_SnrText(int32_t ratio, char text[12]);
// Where a satellite goes on the sky plot (drawing-area pixels).
void fe_SUB_SkyPosition(int32_t elevation, int32_t azimuth, int32_t* x, int32_t* y);

// The latitude and longitude rows of a page: their update fields, the draw
// areas of their calibration marks and the marks' font.
struct FeCoordinateRows {
    int32_t latitudeField;
    int32_t longitudeField;
    int32_t latitudeMark;
    int32_t longitudeMark;
    int32_t markFont;
};
// Without a fix both values bad and no marks; else each coordinate whose
// new-value flag is set (both when first) drawn with its mark ("*" while
// position calibration is on). The latitude's flag is cleared, the
// longitude's left set.
KtxStatus fe_RefreshCoordinateRows(WD* window, FrontEndDBase* db, const FeCoordinateRows& rows, bool first);

// Ship position page.
KtxStatus wm_RefreshLatofs(WD* window, FrontEndDBase* db);
// The text of a calibration offset (degrees) on the ship position page:
// kind 0 the latitude, 1 the longitude.
void wm_LatofsText(double offset, int32_t kind, char text[24]);
