// The display settings: the outdoor display setup (dialog 58) with the
// warnings of its conflicting settings and its chart details (dialog 64),
// the display setup with safety depth with its chart details with light
// sectors, and the 3D display setup (dialog 59) with its preview. The
// move, select and leave keys of the three dialogs go through the goto
// menu's dispatch (frontend/features/fe_goto_windows.h); the warnings'
// keys through the modal-warning key coding (frontend/core/fe_alarm_calls.h).
// The ski program opens the outdoor windows; the safety-depth windows and
// the 3D setup are those the marine edition opens.
#pragma once

#include "frontend/info/fe_setupwin.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_windows.h"

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

struct FeKeyEvent;

constexpr int32_t FE_DIALOG_SETUP_3D = 59;
constexpr int32_t FE_DIALOG_CHART_DETAILS = 64;

// The warnings of conflicting settings.
constexpr int32_t FE_WARNING_ROTATE_PHOTOS = 70;       // "Disable Them?"
constexpr int32_t FE_WARNING_SAFETY_PHOTOS = 71;
constexpr int32_t FE_WARNING_PHOTOS_ROTATION = 72;     // "Disable Rotation?"
constexpr int32_t FE_WARNING_SAFETY_CONTOURS = 73;
constexpr int32_t FE_WARNING_SAFETY_BOTH = 74;
constexpr int32_t FE_WARNING_CONTOURS_ROTATION = 91;   // "Disable Rotation?"
constexpr int32_t FE_WARNING_ROTATE_CONTOURS = 92;     // "Disable Them?"
constexpr int32_t FE_WARNING_ROTATE_BOTH = 93;

// The own-ship icons shown by both display setups: images 10-13 of bitmap
// slot 8 (styles 0-3), the chosen one recoloured into image 2 of slot 7.
constexpr int32_t FE_GPS_ICONS = 4;
constexpr int32_t FE_GPS_ICON_FIRST = 10;
constexpr int32_t FE_GPS_ICON_TABLE = 8;
constexpr int32_t FE_GPS_ICON_WORK_TABLE = 7;
constexpr int32_t FE_GPS_ICON_WORK_IMAGE = 2;
// Icon i on its 22 x 22 square at x 22 i of the draw area: normal (white
// square) or chosen (dark blue square, recoloured copy).
KtxStatus fe_DrawOwnShipIconOnSetupMainWin(WD* frame, int32_t area, int32_t icon);
KtxStatus fe_HilightOwnShipIconOnSetupMainWin(WD* frame, int32_t area, int32_t icon);

// ---- Outdoor display setup (dialog 58; opened by fe_setupwin.h) ----
KtxStatus fe_CloseLVXSetupDisplayMainWin(FrontEndDBase* db);
// The left (3) or right (4) step of the photo-overlay row.
KtxStatus fe_ProcessPhotoOverlayOnLVXSetupDisplayMainWin(FrontEndDBase* db, int32_t direction);

// ---- Outdoor chart details (dialog 64) ----
KtxStatus fe_OpenLVXChartDetailsWin(FrontEndDBase* db);
KtxStatus fe_CloseLVXChartDetailsWin(FrontEndDBase* db);
KtxStatus fe_DrawTickMarkOnLVXChartDetailsWin(int32_t x, int32_t y, uint16_t colour);
KtxStatus fe_LVXChartDetailsHilightRow(int32_t row);
KtxStatus fe_RemoveHilightOnLVXChartDetailsWin(int32_t x, int32_t y, uint16_t background, int32_t ticked);

// ---- Display setup with safety depth (dialog 58) ----
// Edition data: the label of the own-ship icon row (fe_ownshiptext.cpp).
extern const int32_t fe_OwnShipIconText;
extern WD SetupDisplayMainWD;
extern const WinInitInfo SetupDisplayMainWinInitInfo;
KtxStatus fe_OpenSetupDisplayMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetupDisplayMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetupDisplayMainWin(FrontEndDBase* db);
// The left (3) or right (4) steps of the photo-overlay and safety-depth
// rows; the rotation row's toggle.
KtxStatus fe_ProcessPhotoOverlayOnSetupDisplayMainWin(FrontEndDBase* db, int32_t direction);
KtxStatus fe_ProcessSafetyDepthOnSetupDisplayMainWin(FrontEndDBase* db, int32_t direction);
KtxStatus fe_ProcessChartRotOnSetupDisplayMainWin(FrontEndDBase* db);
// Keys of a rotation-against-photo and a photo-against-rotation warning.
KtxStatus fe_HandleChartRotOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_HandleAPOnChartRotOn(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
// The leave of a display setup after its window closed: dialog 56, the
// setup main window back on its row; after a change the settings backup,
// then the re-pan under a changed easy view, else the chart redraw.
KtxStatus fe_ReturnFromDisplaySetup(FrontEndDBase* db);

// ---- Chart details with light sectors (dialog 64) ----
extern WD ChartDetailsWD;
extern const WinInitInfo ChartDetailsWinInitInfo;
KtxStatus fe_OpenChartDetailsWin(FrontEndDBase* db);
KtxStatus fe_CloseChartDetailsWin(FrontEndDBase* db);
KtxStatus fe_MoveOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_SelectOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent* option);
KtxStatus fe_LeaveOptOnChartDetailsWin(FrontEndDBase* db, FeOptEvent* option);
// The cells of row (0-20) and column (0 Std, 1 User, 2 All): a tick on
// the row's background, or the highlighted user cell.
KtxStatus fe_DrawTickMarkOnChartDetailsWin(int32_t row, int32_t column, int32_t ticked);
KtxStatus fe_HilightTickMarkOnChartDetailsWin(int32_t row, int32_t ticked);
// Preset label 0-2, highlighted or not.
KtxStatus fe_PrintStingOnChartDetailsWin(int32_t preset, int32_t highlighted);
// The light-sector user cell by its state (1 off, 2 on, 3 auto).
KtxStatus fe_HilightLightSectorsOnChartDetailsWin(int32_t state);
KtxStatus fe_UnHilightLightSectorsOnChartDetailsWin(int32_t state);

// ---- 3D display setup (dialog 59) and its preview ----
KtxStatus fe_OpenSetup_3D_DisplayMainWin(FrontEndDBase* db);
KtxStatus fe_SetFocusSetup_3D_DisplayMainWin(FrontEndDBase* db);
KtxStatus fe_CloseSetup_3D_DisplayMainWin(FrontEndDBase* db);
KtxStatus fe_OpenSetup_3D_DisplayPreviewWin(FrontEndDBase* db);
KtxStatus fe_PrintOnSetup_3D_DisplayPreviewWin(FrontEndDBase* db);
KtxStatus fe_CloseSetup_3D_DisplayPreviewWin(FrontEndDBase* db);
