// What the display settings' windows share: their module state, the
// one-entry scroll lists of their values, the row flags, the warnings'
// keys and the steps the warnings' confirmations run again.
#pragma once

#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "ui/wn_api.h"

#include <cstdint>

struct FeKeyEvent;

namespace fe_display {

using namespace fe_setup;

// ---- One-entry scroll lists ----
// A list that shows one entry of its draw area at a time. An index outside
// the list (a damaged settings page) shows no entry: the list then stands
// past its last entry, so that right gives the first entry and left the
// last.
KtxStatus showEntry(WD* frame, int32_t area, ScrollList* list, int32_t index);
// The entry shown, -1 for none.
int32_t entryOf(const ScrollList& list);
// Moves the list one entry left (3) or right (4), wrapping; the new entry.
KtxStatus stepEntry(WD* frame, int32_t area, ScrollList* list, int32_t direction, int32_t* entry);
// A one-entry list of entries in font 4, white, cells of the given width.
constexpr ScrollList valueList(const int32_t* items, int32_t count, int32_t width)
{
    return ScrollList{count, 1, 0, 0, {kFont, 1, 1, {0, 0}, 0}, kWhite, kNavy, kWhite, kNavy, 0, width, 17, items, 0};
}

// Every text list of a page deselected.
KtxStatus deselectLists(WD* frame, int32_t count);
// The left or right step of a value list: the list moved, its new entry
// stored, the page marked changed.
template <typename Store>
KtxStatus stepAndStore(FrontEndDBase* db, WD* frame, int32_t area, ScrollList* list, int32_t direction, Store store);
// A page's move key: up and down move the row, left and right change the
// current row's setting, other directions do nothing.
template <typename Rows, typename Change>
KtxStatus pageMove(FrontEndDBase* db, const FeOptEvent* option, Rows rows, Change change)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t direction = option->direction;
    if (direction == kUp || direction == kDown) {
        return rows(direction);
    }
    return direction == kLeft || direction == kRight ? change(direction) : KTX_SUCCESS;
}

// The other choice of an "On"/"Off" list, shown; *choice the new one.
KtxStatus toggleChoice(WD* frame, int32_t list, int32_t* choice);
// A change made: the setup-changed word 1 unless the result is fatal.
KtxStatus markChanged(FrontEndDBase* db, KtxStatus result);

template <typename Store>
KtxStatus stepAndStore(FrontEndDBase* db, WD* frame, int32_t area, ScrollList* list, int32_t direction, Store store)
{
    int32_t entry = 0;
    return markChanged(db, fe_Chain([&] { return stepEntry(frame, area, list, direction, &entry); },
                                    [&] { return store(entry); }));
}

// ---- GPS icons ----
// The four icons in a draw area, the chosen one highlighted.
KtxStatus drawIcons(WD* frame, int32_t area, int32_t chosen);
// The own-ship icon one step left or right (from none, right gives the
// first and left the last): the ship cursor is drawn again with it.
KtxStatus stepIcon(FrontEndDBase* db, WD* frame, int32_t area, int32_t direction);

// ---- Row flags: exactly one is 1 ----
int32_t currentFlag(int32_t* const* flags, int32_t count);
void setFlag(int32_t* const* flags, int32_t count, int32_t row);

// ---- Warnings' keys ----
// The outdoor warnings: presses only; every press closes the warning; true
// for an ENTER press, whose answer runs.
bool closeOutdoorWarning(const FeKeyEvent* key, KtxStatus* result);
// The safety-depth warnings: ids 2 and 8 pressed close the warning, 3
// (ENTER) and 9 (GOTO) pressed close it and answer; true when it answers.
bool closeSafetyWarning(const FeKeyEvent* key, KtxStatus* result);
// A handler's result: the answer's fatal code, else the key consumed.
KtxStatus consumedAfter(KtxStatus result);

// ---- Outdoor display setup (LVXSetupDisplayMainWD) ----
constexpr int32_t kLvxRows = 6;
constexpr int32_t kLvxRowContours = 0, kLvxRowPhotos = 1, kLvxRowRotation = 2, kLvxRowDetails = 3,
                  kLvxRowOverZoom = 4, kLvxRowIcon = 5;
// Text lists 0-5 are the rows; draw areas 0 the GPS icons, 1 the contours,
// 2 the photo overlay; choice lists 0 over-zoom, 1 rotation.
constexpr int32_t kLvxIconArea = 0, kLvxContoursArea = 1, kLvxPhotosArea = 2;
constexpr int32_t kLvxOverZoomChoice = 0, kLvxRotationChoice = 1;
// Contour entries and the words they store.
constexpr int32_t kContoursStatic = 0, kContoursDynamic = 1, kContoursOff = 2;
int32_t contourWord(int32_t entry);
extern int32_t bglLVXSetupDisplayTxFirst, bglLVXSetupDisplayTxSecond, bglLVXSetupDisplayTxThird,
    bglLVXSetupDisplayTxFourth, bglLVXSetupDisplayTxFifth, bglLVXSetupDisplayTxSixth;
extern int32_t* const LVXSetupDisplayRowFlags[kLvxRows];
extern ScrollList LVXSetupDisplayMainElevationContoursScrollList;
extern ScrollList LVXSetupDisplayMainPhotoOverlayScrollList;
// The direction of the photo-overlay move that raised warning 72.
extern int32_t iglLVXPhotoOverlayDirection;
// The rotation choice set and applied (fe_SetChartRot).
KtxStatus applyLvxRotation(FrontEndDBase* db, int32_t choice);

// ---- Display setup with safety depth (SetupDisplayMainWD) ----
constexpr int32_t kSdLists = 7;
// Text lists 0-6; draw areas 0 mode, 1 safety depth, 2 depth contours,
// 3 photo overlay, 4 GPS icons; choice lists 0 easy view, 1 over-zoom,
// 2 presentation, 3 rotation.
constexpr int32_t kSdModeArea = 0, kSdSafetyArea = 1, kSdContourArea = 2, kSdPhotosArea = 3, kSdIconArea = 4;
constexpr int32_t kSdEasyViewChoice = 0, kSdOverZoomChoice = 1, kSdPresentationChoice = 2, kSdRotationChoice = 3;
extern int32_t bglSetupDisplayTxFirst, bglSetupDisplayTxSecond, bglSetupDisplayTxThird, bglSetupDisplayTxFourth,
    bglSetupDisplayTxFifth, bglSetupDisplayTxSixth, bglSetupDisplayTxSeventh;
extern int32_t* const SetupDisplayRowFlags[kSdLists];
extern ScrollList SetupDisplayMainModeScrollList;
extern ScrollList SetupDisplayMainSafetyDepthScrollList;
extern ScrollList SetupDisplayMainDepthContScrollList;
extern ScrollList SetupDisplayMainPhotoOverlayScrollList;
// The safety-depth and depth-contour entries ("Off" the last).
constexpr int32_t kDepthEntries = 5;
constexpr int32_t kDepthOff = 4;
// Their texts in the depth unit (metres for another unit).
const int32_t* safetyTexts(const FrontEndDBase* db);
const int32_t* contourTexts(const FrontEndDBase* db);
// Both lists in the unit's texts on their stored entries.
KtxStatus showDepthLists(FrontEndDBase* db);
// Rotation "Off" (choice list 3 on its second item, fe_SetChartRot 1).
KtxStatus switchSdRotationOff(FrontEndDBase* db);
// The safety depth "Off" with the unit's texts, the contour list reprinted.
KtxStatus switchSafetyDepthOff(FrontEndDBase* db);

// ---- Outdoor chart details (LVXChartDetailsWD) ----
constexpr int32_t kLvxDetailRows = 13;
constexpr int32_t kFocusPresets = 7, kFocusTable = 5;
// The "Chart Boundaries" row.
constexpr int32_t kLvxBoundariesRow = 3;
struct LvxChartDetail {
    int32_t code;       // language text
    int32_t index;      // tick word of the settings page
    int32_t ski;        // tick in the "Ski" preset
    int32_t user;       // the user's tick, loaded when the window opens
    int32_t all;        // tick in the "All" preset
    int32_t selectable;
};
extern LvxChartDetail LvxChartDetails[kLvxDetailRows];
extern int32_t FocusObj;
extern int32_t CurrRowIndex;
// The table's cells: 17 pixels square, row i at y 204 - 17 i, on a white
// band for the even rows; the user column at x 175.
constexpr int32_t kLvxCell = 17, kLvxUserColumn = 175;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t lvxCellY(int32_t row) { return 204 - kLvxCell * row; }
constexpr uint16_t bandOf(int32_t row) { return row % 2 == 0 ? kWhite : kLight; }

// ---- Chart details with light sectors (ChartDetailsWD) ----
constexpr int32_t kDetailRows = 21;
constexpr int32_t kLightSectorRow = 8;
constexpr int32_t kBoundariesRow = 12;
extern int32_t bglChartDetailsHorzMoveFlag;
extern int32_t iglChartDetailsUpDownNdx;
bool fixedDetailRow(int32_t row);

// ---- Both chart details ----
// The stored preset (0-2), -1 for another value.
int32_t storedPreset(const FrontEndDBase* db);
// The preset one step left or right of another; from none, right gives
// the first and left the last.
int32_t nextPreset(int32_t preset, int32_t direction);
// A user tick of the settings page: 1 ticked.
int32_t userTick(const FrontEndDBase* db, int32_t index);
void setUserTick(FrontEndDBase* db, int32_t index, int32_t ticked);
// The chart-boundary mode of a preset: 2 for "All", and for "User" with
// the boundaries ticked; else 1.
int32_t boundaryMode(int32_t preset, int32_t boundariesTicked);
// The leave of a chart details window: dialog 58, the chart-boundary mode,
// after a change the settings backup and the chart redraw.
KtxStatus leaveChartDetails(FrontEndDBase* db, int32_t boundaries, WD* window);

} // namespace fe_display
