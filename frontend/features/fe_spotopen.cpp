// The window of the spotted item: the object's name, the route pop-ups,
// the marker spot window, the port-services help with the live tide or
// current reading.
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_windows.h"

#include "chart/chart_frontend.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

constexpr int32_t kNameArea = 0;
constexpr int32_t kNameFont = 3;
constexpr int32_t kNameX = 36;
constexpr int32_t kFirstLineY = 26, kSecondLineY = 6;
constexpr int32_t kList = 0;
constexpr double kLiveRange = 8.0;
constexpr int32_t kFirstLiveYear = 1, kLastLiveYear = 50;  // where the tide data ends
constexpr int32_t kStationOff = 1;

// A spotted leg or waypoint takes the edit cursor: the cursor alone, the
// rubber band taken down (the edit figure leaves it out while one is
// spotted; removing the selection restores it).
KtxStatus editCursor(FrontEndDBase* db) { return fe_ChangeCursorGraphics(db, 0, 0); }

bool shown(const WD& frame)
{
    // Both states count as open, so openAt moves such a window and does not open it again.
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// Opens the window at the spot position, or moves it there when open.
KtxStatus openAt(FrontEndDBase* db, WD* window)
{
    WinPosition at{};
    // Asks for the planning position, which is taken from the cursor and not from the ship.
    const KtxStatus result = fe_GetSpotWindowPosition(db, window, 0, FE_ST_PLAN, &at);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return shown(*window) ? WN_WinSetPos(window, at.x, at.y, &scrfull) : fe_WD_OpenWin(window, at.x, at.y);
}

KtxStatus openObjectName(FrontEndDBase* db)
{
    const int32_t index = static_cast<int32_t>(db->selectedItem);
    // An index that no longer fits the object list opens nothing and is not an error.
    if (index < 0 || index >= db->spotObjects.count) {
        return KTX_SUCCESS;
    }
    // One byte longer than the stored name and zeroed, so a name that fills its whole field still
    // ends in a null.
    char name[FE_SPOT_OBJECT_NAME_BYTES + 1] = {};
    std::memcpy(name, db->spotObjects.objects[index].name, FE_SPOT_OBJECT_NAME_BYTES);
    char first[21] = {}, second[21] = {};
    fe_SUB_SplitObjectName(name, first, second);
    FontSpec font{kNameFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0}, opaque{0, 0};
    WinColorInput ink{10, 0x0010};
    WD* w = &NavaidRoadWD;
    // Transparency goes off after the names: the chart-mode icon is drawn
    // into the same area.
    return fe_Chain([w] { return WN_DAClearAll(w, kNameArea, &scrfull); },
                    [&] { return WN_DASetColor(w, kNameArea, &ink, &scrfull); },
                    [&] { return WN_DASetTransparency(w, kNameArea, &transparency); },
                    [&] { return WN_DAPrintString(w, kNameArea, &font, kNameX, kFirstLineY, first, &scrfull); },
                    [&] { return WN_DAPrintString(w, kNameArea, &font, kNameX, kSecondLineY, second, &scrfull); },
                    [&] { return WN_DASetTransparency(w, kNameArea, &opaque); },
                    [db, w] { return openAt(db, w); });
}

// The live reading of a tide or current station at close range with a fix.
bool liveReading(const FrontEndDBase* db, int32_t kind)
{
    // The last two digits of the date are the year: a date ending in 24 gives 24, which lies
    // within 1 to 50, while one ending in 00 is refused.
    const int32_t year = static_cast<int32_t>(db->gpsDate) % 100;
    if (year < kFirstLiveYear || year > kLastLiveYear || db->fixStatus == FE_FIX_NONE || db->chartRange > kLiveRange) {
        return false;
    }
    const int32_t index = static_cast<int32_t>(db->selectedItem);
    const int32_t count = kind == FE_SPOT_TIDE ? feTideInfoList.count : feCurrInfoList.count;
    // Checked against the array size as well as the count, since the count alone does not bound
    // the array.
    if (index < 0 || index >= count || index >= FE_TC_STATIONS) {
        return false;
    }
    const int32_t* station = kind == FE_SPOT_TIDE ? feTideInfoList.stations[index] : feCurrInfoList.stations[index];
    // Byte 4 is the first byte of the entry's second word; a station with the value 1 there gets
    // no live reading.
    return reinterpret_cast<const uint8_t*>(station)[4] != kStationOff;
}

} // namespace

// Splits at most 20 characters over two lines, preferring a space. Neither line gets more than 11
// characters, so the caller's 21-byte buffers hold them with their null.
void fe_SUB_SplitObjectName(const char* name, char* first, char* second)
{
    const int32_t length = static_cast<int32_t>(strnlen(name, 20));
    if (length <= 10) {
        std::memcpy(first, name, static_cast<size_t>(length));
        first[length] = '\0';
        // The second line gets a space rather than nothing, as the caller prints both lines in
        // either case.
        std::strcpy(second, " ");
        return;
    }
    int32_t cut = 10;
    // Looks backwards for a space from index 10, stopping where the rest would exceed 10
    // characters. For the 16 characters of "PORTLAND HARBOUR" the space at index 8 gives a cut of
    // 9: "PORTLAND ", with its space, and "HARBOUR". Without a space in reach the cut stays at 10.
    for (int32_t i = 10; i >= length - 10 && i >= 0; --i) {
        if (name[i] == ' ') {
            cut = i + 1;
            break;
        }
    }
    std::memcpy(first, name, static_cast<size_t>(cut));
    first[cut] = '\0';
    std::memcpy(second, name + cut, static_cast<size_t>(length - cut));
    second[length - cut] = '\0';
}

// Opens by the kind and item that the search has just recorded, so both must be set before the
// call. fe_SUB_CloseSpotWindowOf is the counterpart that undoes each case.
KtxStatus fe_SUB_OpenSpotWindow(FrontEndDBase* db)
{
    const int32_t kind = db->spotSearchKind;
    switch (kind) {
    case FE_SPOT_NAVAID:
    case FE_SPOT_ROAD: return openObjectName(db);
    case FE_SPOT_LEG:
        // The thickness of 1 marks the spotted leg; closing the window sets it back to 0 through
        // the same selectedItem. The help lines are drawn last, after the window is open and its
        // list entry is set.
        return fe_Chain([db] { return fe_CloseAbbrvAndPortPopups(db); }, [db] { return editCursor(db); },
                        [db] { return fe_ChangeSegmentThickness(db, db->selectedItem, 1); },
                        [db] { return openAt(db, &HelpInsertWpWD); },
                        [] { return WN_TXSetElem(&HelpInsertWpWD, kList, 0, &scrfull); },
                        [db] { return fe_DrawLinesOnLegHlpWn(db); });
    case FE_SPOT_WAYPOINT:
        return fe_Chain([db] { return fe_CloseAbbrvAndPortPopups(db); }, [db] { return editCursor(db); },
                        [db] { return openAt(db, &HelpDelMoveWpWD); },
                        [] { return WN_TXSetElem(&HelpDelMoveWpWD, kList, 0, &scrfull); },
                        [db] { return fe_DrawLinesOnWpHlpWn(db); });
    case FE_SPOT_MARKER:
        // The marker's text is printed before its window is opened or moved.
        return fe_Chain([db] { return fe_SUB_PrintMarkSpot(db->selectedItem); },
                        [db] { return openAt(db, &MarkSpotWD); },
                        [] { return WN_TXSetElem(&MarkSpotWD, kList, 0, &scrfull); });
    default: {
        const int32_t mode = fe_SUB_SpotHelpKind(kind);
        // Kinds without a help line, such as a photo, open no window.
        if (mode == 0) {
            return KTX_SUCCESS;
        }
        KtxStatus result = fe_OpenHlpPortServWindow(db, mode);
        // Ports and icons end here with the help window alone, as does a station without a live
        // reading.
        if (ktx_IsFatal(result) || (kind != FE_SPOT_TIDE && kind != FE_SPOT_CURRENT) || !liveReading(db, kind)) {
            return result;
        }
        result = fe_DrawSpotTCIcons(db, kind);
        if (!ktx_IsFatal(result)) {
            // Set before the window opens, because closing skips the live window while this flag
            // is 0.
            fe_DynamicTCSpotOpen = 1;
            result = openAt(db, &DynamicTCSpotWD);
        }
        return result;
    }
    }
}
