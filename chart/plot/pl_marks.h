// Spot soundings (spotsdg): a depth value converted to the user's unit and
// printed as charts show soundings, whole units with the first decimal as a
// small digit to the lower right, drying heights underlined. Photo markers
// (pl_phinf) and navaid abbreviations (pl_abbrv): what was drawn at a pixel
// position, kept per drawing index for the cursor search.
//
// The records are written by the draw task under the plotting semaphore (25)
// and read by the front end's cursor search under the same semaphore.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_resource.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int PL_DRAWING_INDEXES = 16;
constexpr int PL_SEARCH_DISTANCE = 8;  // pixels, inclusive

// The zoom row the draw task is drawing (every zoom is row 0 here).
extern int32_t presentDrawingIndex;

// ---- Soundings ----

constexpr uint8_t SDG_NO_DECIMAL = 0x01;
constexpr uint8_t SDG_NEGATIVE = 0x02;

// Unit indexes: 0 metres, 1 feet, 2 fathoms.
KtxStatus ConvertSpotSoundings(double value, int32_t chartUnit, int32_t userUnit, uint32_t* whole, uint32_t* decimal,
                               uint8_t* flags);
// decimal -1: none. Centred on (x, y) of the window's chart area.
KtxStatus PrintSpotSoundings(WD* window, Screen* screen, int32_t x, int32_t y, int32_t underline, uint32_t whole,
                             int32_t decimal, int32_t symbolSize);
// The unit index of a chart's depth kind (2-4) and of a user's depth unit (1-3).
int32_t sdg_ChartUnitIndex(uint8_t kind);
int32_t sdg_UserUnitIndex(int32_t unit);

// ---- Photo markers ----

constexpr int PL_PHOTOS = 100;
constexpr int PL_PHOTO_NAMES = 3;
constexpr int PL_PHOTO_NAME_CHARS = 50;   // with the terminator
constexpr int PL_PHOTO_PATH_CHARS = 138;  // with the terminator

struct PhotoInfo {
    int32_t x;
    int32_t y;
    char names[PL_PHOTO_NAMES][PL_PHOTO_NAME_CHARS];
    char path[PL_PHOTO_PATH_CHARS];
    double direction;  // degrees
};
static_assert(sizeof(PhotoInfo) == 304);

extern PhotoInfo pl_PhotoInfoArray[PL_DRAWING_INDEXES][PL_PHOTOS];
extern int32_t pl_PhotoCounter[PL_DRAWING_INDEXES];

KtxStatus pl_InitializePhotoInfoArray(int32_t first, int32_t last);
KtxStatus pl_CollectPhotoInfo(MapContext* map, ResourceContext* resources, FeatureInfo* feature, int32_t x, int32_t y);
// 1 and the record's index when a photo of the drawing index lies within
// 8 pixels of (x, y); else 0.
int32_t pl_SearchForPhoto(int32_t x, int32_t y, int32_t* record, int32_t drawingIndex);
// Backslashes to "/", a-z to upper case, in place.
KtxStatus psg_FormatImagesPath(char* path);

// ---- Navaid abbreviations ----

constexpr int PL_ABBREVIATIONS = 500;
constexpr int PL_ABBREVIATION_CHARS = 20;

struct NavaidAbbrvInfo {
    int32_t x;
    int32_t y;
    char text[PL_ABBREVIATION_CHARS];
};

extern NavaidAbbrvInfo pl_NavaidAbbrvInfoArray[PL_DRAWING_INDEXES][PL_ABBREVIATIONS];
extern int32_t pl_NavaidAbbrvCounter[PL_DRAWING_INDEXES];

KtxStatus pl_InitializeNavaidAbbrvInfoArray(int32_t first, int32_t last);
KtxStatus pl_CollectNavaidsAbbrInfo(MapContext* map, ResourceContext* resources, FeatureInfo* feature, int32_t x,
                                    int32_t y);
// text: room for 20 characters and a terminator.
KtxStatus pl_SearchNavaidAbbrvString(int32_t x, int32_t y, int32_t* found, char* text, int32_t drawingIndex);
