// The front-end record and its small accessors.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_task.h"

#include "chart/chart_neighbours.h"

#include <cstring>

namespace {

// Holds the single front-end record and answers small questions from it, mostly by reading the
// settings page that the record points to. Callers either fetch the record with fe_GetFrontendDB
// or use accessors that reach it directly, so both see the same state. The chart code lives beside
// the record in a buffer of its own, and fe_xp_FillPLTKLayerInfo turns several settings into the
// byte layout of the object descriptions.
FrontEndDBase FrontEndDB{};

constexpr size_t kChartCodeChars = 20;
char fe_chartCode[kChartCodeChars + 1];

// Layer record of the object descriptions.
constexpr size_t kLayerPhoto = 0;
constexpr size_t kLayerDepthContour = 4;
constexpr size_t kLayerSafetyContour = 5;
constexpr size_t kLayerDepthUnit = 8;
constexpr size_t kLayerColourMode = 12;
constexpr int32_t kPhotoNone = 1;
constexpr int32_t kPhotoFull = 3;

// Chart symbol sizes.
constexpr int32_t kNormalSymbols = 1;
constexpr int32_t kLargeSymbols = 2;

// Copies at most 20 characters and then writes the terminator, so the destination needs 21 bytes.
// A longer code is cut without an error.
void copyCode(char* to, const char* from)
{
    size_t i = 0;
    for (; i < kChartCodeChars && from[i]; ++i) {
        to[i] = from[i];
    }
    to[i] = '\0';
}

// memcpy lets the offset fall anywhere in the byte buffer without an alignment requirement.
void putInt(uint8_t* bytes, size_t offset, int32_t value) { std::memcpy(bytes + offset, &value, sizeof value); }

} // namespace

FrontEndDBase* fe_GetFrontendDB() { return &FrontEndDB; }

int32_t fe_GetDispModeFromConstDB() { return pc_GetInt(FrontEndDB.settings, PC_DISPLAY_MODE); }

int32_t fe_GetPresentationModeFromConstDB() { return pc_GetInt(FrontEndDB.settings, PC_PRESENTATION); }

// Read at every call: the setting changes while the program runs.
int32_t fe_GetSymbolSize()
{
    return pc_GetInt(FrontEndDB.settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED ? kLargeSymbols : kNormalSymbols;
}

int32_t fe_GetDepthUnitsFromConstDB() { return pc_GetInt(FrontEndDB.settings, PC_DEPTH_UNIT); }
int32_t fe_GetSpeedUnitsFromConstDB() { return pc_GetInt(FrontEndDB.settings, PC_SPEED_UNIT); }

// The record holds a pointer to the flag. While it is null the lock counts as off.
int32_t GetKBLock_On3D_Status(FrontEndDBase* db) { return db->keyLockOn3D ? *db->keyLockOn3D : 0; }

KtxStatus fe_KeylockWinOpen(FrontEndDBase* db) { return KBLOCK_WinOpen(db, 0); }

KtxStatus fe_KeylockWinClose(FrontEndDBase* db) { return KBLOCK_WinClose(db, 0); }

KtxStatus fe_CheckBatteryPresence()
{
    if (!FrontEndDB.batteryIconShown) {
        return KTX_SUCCESS;
    }
    return Battery_Icons_WinClose(&FrontEndDB);
}

void fe_ResetSatellitesData()
{
    std::memset(FrontEndDB.satellites, 0, sizeof FrontEndDB.satellites);
    // Must follow the memset, which would clear this flag again.
    FrontEndDB.satellites[1].complete = 1;
}

KtxStatus fe_SetChartCode(const char* text)
{
    copyCode(fe_chartCode, text);
    return KTX_SUCCESS;
}

KtxStatus fe_GetChartCode(char* text)
{
    copyCode(text, fe_chartCode);
    return KTX_SUCCESS;
}

namespace {

// Whether the chart engine finds aerial photos for the front end's view.
bool viewHasPhotos()
{
    // Both work areas are static, so they stay off the stack but are shared between calls. Two
    // tasks must not run this at the same time.
    static TopdownSearchState section;
    static TopdownPhotoList photos;
    MapContext* map = nullptr;
    fe_GetMapContext(&map, CHA_FAMILY_CHART);
    return drch_CheckAerialPhotoForCurrentView(&section, &photos, map, 1) != FE_NO_AERIAL_PHOTO;
}

} // namespace

KtxStatus fe_xp_FillPLTKLayerInfo(uint8_t* info)
{
    const uint8_t* page = FrontEndDB.settings;
    // The two contour settings are single bytes at offsets 4 and 5, unlike the four-byte fields
    // written below.
    info[kLayerDepthContour] = page[PC_DEPTH_CONTOUR];
    info[kLayerSafetyContour] = page[PC_SAFETY_CONTOUR];
    putInt(info, kLayerDepthUnit, pc_GetInt(page, PC_DEPTH_UNIT));
    putInt(info, kLayerColourMode, pc_GetInt(page, PC_DISPLAY_MODE));
    const int32_t photo = pc_GetInt(page, PC_PHOTO_OVERLAY);
    // Land (0) becomes 2 and full (1) becomes 3. For any other setting the caller's word stays as
    // it came in.
    if (photo == PC_PHOTO_LAND || photo == PC_PHOTO_FULL) {
        putInt(info, kLayerPhoto, photo + 2);
    }
    int32_t word0;
    // The word is read back from the buffer, so a 3 that the caller had put there is checked too.
    // Only full photos are downgraded to 1 when the view has none; a land value of 2 skips the
    // search.
    std::memcpy(&word0, info + kLayerPhoto, sizeof word0);
    if (word0 == kPhotoFull && !viewHasPhotos()) {
        putInt(info, kLayerPhoto, kPhotoNone);
    }
    return KTX_SUCCESS;
}
