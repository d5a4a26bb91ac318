// The front end's start-up and the blue pages of the charts attached to it.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

// The blue pages offer no graphic mode 1.
constexpr KtxStatus FE_NO_GRAPHIC_MODE = 0x1400009Cu;
// A block of site codes larger than asked for.
constexpr KtxStatus FE_ERR_BLOCK_TOO_LARGE = 0x04000012u;

// The revision text: "Rev. " and the 14 bytes at offset 32 of the edition's
// revision file, or "NOT FOUND".
constexpr int32_t FE_REVISION_OFFSET = 32;
constexpr int32_t FE_REVISION_CHARS = 14;
constexpr uint32_t FE_REVISION_TICKS = 300;

KtxStatus fe_TaskInitialize(FrontEndDBase* db);
// The palette of the 4-bit bitmaps, with the LCD layer's chart colours in
// entries 2, 3, 6 and 14.
KtxStatus fe_InstallBitmapColours();
KtxStatus fe_SUB_InitPointingDevice(FePointingDevice* device, int32_t x, int32_t y, int32_t mode);
KtxStatus fe_InitSatellitesList(FeSatelliteList* list);
KtxStatus fe_SUB_InitGotoPortList(FeGotoPortList* list);

// The revision text shown for 3 s, then cleared: the window opened, the
// wait, the window cleared and closed. fe_RevisionText builds the text.
KtxStatus fe_PrintRevisionString();
KtxStatus fe_OpenRevisionWindow();
KtxStatus fe_CloseRevisionWindow();
void fe_RevisionText(char* text, int32_t size);

KtxStatus fe_InitBluePages(FrontEndDBase* db, int32_t chart);
KtxStatus fe_initDrawBPContext(FrontEndDBase* db, int32_t chart);
KtxStatus fe_LoadTCbpContext(FrontEndDBase* db, int32_t chart);
KtxStatus fe_InitBPLanguage(FrontEndDBase* db);
KtxStatus fe_SUB_InitBPGrphMode(BPContext* ctx);
KtxStatus fe_SetIconForChartMode(FrontEndDBase* db, int32_t set);
