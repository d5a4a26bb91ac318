// Markers inserted at the cursor or the ship, edited or deleted from the
// chart: the insertion check, the default name, the marker window's keys,
// the confirmation of a new or edited marker and the deletion with the
// bookkeeping of MarkerInfo.
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"
#include "ui/win_textfield.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"

#include <cstdio>
#include <cstring>

using namespace fe_markerinfo;

namespace {

constexpr int32_t kTextInsert = 132;
constexpr int32_t kTextEdit = 158;
// These codes arrive in optEvent.direction. The four arrows must stay contiguous from 1 to 4,
// because fe_ProcessMarkerMoveOptEvent tests them as the range kUp to kRight after taking out the
// page keys.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kPageUp = 5, kPageDown = 6;
// The highest index the cursor can take in the name field: 7 for a name of 8 characters.
constexpr int32_t kLastCursor = FE_MARKER_NAME_CHARS - 1;
// The symbols' order under the up key.
constexpr int32_t kSymbolOrder[FE_MARKER_SYMBOLS] = {0, 1, 3, 2, 5, 4, 6, 7};

// Finds the symbol's place in kSymbolOrder and moves step places round the ring, where step is 1
// or -1. From symbol 1 a step up gives 3 and the next gives 2; from 7 it wraps to 0.
// FE_MARKER_SYMBOLS is added before the remainder so that a step down from place 0 gives 7 and not
// a negative index. A symbol that isn't in the table counts as place 0.
int32_t stepSymbol(int32_t symbol, int32_t step)
{
    int32_t at = 0;
    for (int32_t i = 0; i < FE_MARKER_SYMBOLS; ++i) {
        if (kSymbolOrder[i] == symbol) {
            at = i;
        }
    }
    return kSymbolOrder[(at + step + FE_MARKER_SYMBOLS) % FE_MARKER_SYMBOLS];
}

bool hasHome(const uint8_t* info) { return home(info) != RTM_NO_HANDLE; }

KtxStatus showName(const char* name) { return WN_TFSetTextString(&MarkerWD, fe_marker::kNameField, name, &scrfull); }

// The name field's text, cut at 8 characters.
KtxStatus readName(char* name)
{
    // The field may hold more text than a marker name, so it is read into a buffer of the field's
    // own size and cut afterwards. The name is cleared first, which leaves the bytes after a short
    // text at zero, and it is filled even when the returned status is fatal.
    char text[WIN_TF_TEXT_CHARS + 1] = {};
    const KtxStatus result = WN_TFKbdConfirm(&MarkerWD, fe_marker::kNameField, text, sizeof text, &scrfull);
    std::memset(name, 0, fe_markerinfo::kNameBytes);
    std::memcpy(name, text, strnlen(text, FE_MARKER_NAME_CHARS));
    return result;
}

// What insertPoint needs, passed through the untyped context of fe_MarkerPageWrite. The handle is
// the one output: it starts as RTM_NO_HANDLE and receives the new point's handle.
struct Insertion {
    int32_t position;
    NvMeterPos at;
    const uint8_t* info;
    uint32_t handle;
};

// Takes the name, symbol, time and date from MarkerInfo, so a caller has to set all of them there
// before the page write starts.
KtxStatus insertPoint(void* page, void* context)
{
    Insertion* in = static_cast<Insertion*>(context);
    char name[fe_markerinfo::kNameBytes];
    fe_markerinfo::name(in->info, name);
    int16_t n = 0;
    KtxStatus result = rtm_GetCountOfLine(page, &n);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const uint8_t kind = FE_MARKER_KIND;
    // The attributes word carries the symbol in its low byte and the marker properties beside it.
    // The mask keeps a symbol value from spilling into the property bits, and readers get the
    // symbol back with the same 0xFF.
    const uint16_t attributes = static_cast<uint16_t>(FE_MARKER_PROPERTIES | (symbol(in->info) & 0xFF));
    const uint8_t* t = time(in->info);
    const uint8_t* d = date(in->info);
    // A position at or past the end of the line is appended, anything lower is inserted before the
    // point now there. With 5 points, position 5 appends and position 2 inserts.
    return in->position >= n
               ? rtm_SHPH_AppendPoint(page, in->at.x, in->at.y, d, t, &kind, &attributes, name, &in->handle)
               : rtm_SHPH_InsertPoint(page, in->position, in->at.x, in->at.y, d, t, &kind, &attributes, name,
                                      &in->handle);
}

// The last point is taken off by another call than the ones before it, so the caller works out
// which case applies while the count still includes the point.
struct Removal {
    int32_t index;
    bool last;
};

KtxStatus removePoint(void* page, void* context)
{
    const Removal* r = static_cast<const Removal*>(context);
    NvMeterPos at{};
    return r->last ? rtm_SHPH_CutPoint(page, &at, nullptr, nullptr, nullptr, nullptr, nullptr)
                   : rtm_SHPH_RemovePoint(page, r->index, &at, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// New contents for a marker that keeps its handle and its place in the line. Only the position is
// optional.
struct Rewrite {
    uint32_t handle;
    int32_t symbol;
    const char* name;
    const NvMeterPos* at;  // null: the point stays
};

KtxStatus rewritePoint(void* page, void* context)
{
    const Rewrite* w = static_cast<const Rewrite*>(context);
    KtxStatus result = KTX_SUCCESS;
    if (w->at) {
        result = rtm_SHPH_SetPosition(page, w->handle, w->at->x, w->at->y);
    }
    const uint16_t attributes = static_cast<uint16_t>(FE_MARKER_PROPERTIES | (w->symbol & 0xFF));
    // The result of the optional move goes in as the first step, so that its status is part of the
    // chain's.
    return fe_Chain([result] { return result; },
                    [&] { return rtm_SHPH_SetProperties(page, w->handle, FE_MARKER_KIND, attributes); },
                    [&] { return rtm_SHPH_SetComment(page, w->handle, w->name); });
}

// Works on the attributes as they are stored and only ORs the marker properties in, so the symbol
// in the low byte survives.
KtxStatus stamp(void* page, void* context)
{
    const uint32_t handle = *static_cast<const uint32_t*>(context);
    uint8_t kind = 0;
    uint16_t attributes = 0;
    const KtxStatus result = rtm_SHPH_GetProperties(page, handle, &kind, &attributes);
    return ktx_IsFatal(result) ? result
                               : rtm_SHPH_SetProperties(page, handle, FE_MARKER_KIND,
                                                        static_cast<uint16_t>(attributes | FE_MARKER_PROPERTIES));
}

// The marker's time and date: those of the fix, or 'N'.
void takeTimeDate(FrontEndDBase* db, uint8_t* info)
{
    uint8_t t[3] = {FE_MARKER_NO_FIX, FE_MARKER_NO_FIX, FE_MARKER_NO_FIX};
    uint8_t d[3] = {FE_MARKER_NO_FIX, FE_MARKER_NO_FIX, FE_MARKER_NO_FIX};
    // Time and date are taken only together: the fix must be good and both values valid.
    const bool fix = db->fixStatus == FE_FIX_OK && db->gpsTimeValid == 1 && db->gpsDateValid == 1;
    // If either conversion fails, both arrays go back to the no-fix mark, because the first may
    // already have been written when the second failed. A marker therefore never carries a time
    // without its date.
    if (fix && (ktx_IsFatal(fe_FloatToTime(db->gpsTime, t)) || ktx_IsFatal(fe_FloatToDate(db->gpsDate, d)))) {
        std::memset(t, FE_MARKER_NO_FIX, 3);
        std::memset(d, FE_MARKER_NO_FIX, 3);
    }
    setTimeDate(info, t, d);
}

KtxStatus nameExists(const char* name, int32_t* found)
{
    return fe_CheckNamePresence(KTX_PAGE_RTM_MARKER, name, fe_marker::count(), found);
}

// The sorted position of a name after the home marker.
KtxStatus sortedPosition(const uint8_t* info, const char* name, int32_t* position)
{
    // The home marker stands at position 0 whatever its name, so the search for the sorted place
    // starts at 1 when there is one and at 0 otherwise. Callers that delete the home marker first
    // get the range without it.
    return fe_GetSortNameIndex(KTX_PAGE_RTM_MARKER, name, hasHome(info) ? 1 : 0, fe_marker::count(), position);
}

// Leaves the marker dialog for the status it was opened from. Only the plan and navigation
// statuses can be returned to; with another one nothing is changed and kNotHandled is returned.
KtxStatus backToPrevious(FrontEndDBase* db)
{
    const int32_t previous = db->previousStatus;
    if (previous != FE_ST_PLAN && previous != FE_ST_NAV) {
        return fe_marker::kNotHandled;
    }
    db->status = previous;
    db->previousStatus = FE_ST_DIALOG;
    return KTX_SUCCESS;
}

KtxStatus drawFocus(FrontEndDBase* db, bool onSymbol)
{
    return fe_SUB_DrawMarkerSymbolBox(symbol(fe_markerinfo::of(db)), onSymbol);
}

} // namespace

namespace fe_marker {

KtxStatus closeIfShown(WD* window) { return shown(*window) ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS; }

// An answer other than KTX_SUCCESS counts as an empty line, so a caller can't tell a failed read
// from no markers.
int32_t count()
{
    int16_t n = 0;
    return rtm_GetCountOfLine(fe_MarkerPage(), &n) == KTX_SUCCESS ? n : 0;
}

KtxStatus backUpMarkersAndSettings()
{
    return fe_Chain([] { return fd_FlashBackup(kBackupMarkers); }, [] { return fd_FlashBackup(kBackupSettings); });
}

KtxStatus nameOf(uint32_t handle, char* name) { return rtm_SHPH_GetComment(fe_MarkerPage(), handle, name); }

} // namespace fe_marker

// Two things forbid an insertion: a full marker line, or a marker already found by the spot
// search. In both cases the alarm is raised and allowed stays 0, as it does on a fatal error, so
// callers have to look at allowed and not only at the status.
KtxStatus fe_CheckInsertMark(FrontEndDBase* db, int32_t* allowed)
{
    *allowed = 0;
    if (fe_marker::count() >= FE_MARKERS_MAX) {
        return fe_SetAlarmToShow(FE_WARNING_NO_MORE_MARKERS);
    }
    // The spot search's words are kept as they were.
    const int32_t kind = db->spotSearchKind, hold = db->markerSearchRestart;
    const uint32_t value = db->selectedItem;
    const int32_t spotted = db->spottedItemKind, object = db->selectedObject;
    // The search runs with the restart flag cleared, and it writes its findings into the same db
    // fields the chart's own spot search uses. All five are put back before the status is looked
    // at, so a failed search leaves no trace either.
    db->markerSearchRestart = 0;
    int32_t found = 0;
    const KtxStatus result = fe_SearchingForMarker(db, &found);
    db->spotSearchKind = kind, db->markerSearchRestart = hold, db->selectedItem = value;
    db->spottedItemKind = spotted, db->selectedObject = object;
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (found) {
        return fe_SetAlarmToShow(FE_WARNING_MARKER_PRESENT);
    }
    *allowed = 1;
    return KTX_SUCCESS;
}

// Proposes a name for the symbol now in MarkerInfo, so the symbol has to be set before the call.
// The name goes both into MarkerInfo and into the window's field, which is left unselected.
KtxStatus fe_SUB_InitDefaultMarkName(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    char name[fe_markerinfo::kNameBytes] = {};
    if (symbol(info) == FE_MARKER_HOME) {
        std::strcpy(name, FE_MARKER_HOME_NAME);
    } else {
        // Numbering starts just after the count of markers other than home. With a home marker and
        // three others k starts at 3, so MARKER04 is tried first, then MARKER05 if that is taken.
        const int32_t n = fe_marker::count() - (hasHome(info) ? 1 : 0);
        int32_t k = n;
        for (int32_t tries = 0; tries < FE_MARKERS_MAX; ++tries) {
            // After FE_MARKERS_MAX the number wraps to 1, so the numbers 1 to FE_MARKERS_MAX are
            // each tried at most once. If all were taken, the last one tried would stay as the
            // proposal.
            k = k % FE_MARKERS_MAX + 1;
            std::snprintf(name, sizeof name, "MARKER%02d", static_cast<int>(k));
            int32_t found = 0;
            const KtxStatus result = nameExists(name, &found);
            if (ktx_IsFatal(result)) {
                return result;
            }
            if (!found) {
                break;
            }
        }
    }
    setName(info, name);
    return fe_Chain([&] { return showName(name); }, [] { return WN_TFSelect(&MarkerWD, fe_marker::kNameField, 0, &scrfull); });
}

KtxStatus fe_ProcessNewMarkerEvent(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    // The first marker is offered as home. Once a home marker exists, the symbol last confirmed
    // for another marker is offered instead. This must come before fe_SUB_InitDefaultMarkName,
    // which chooses the name by symbol.
    setSymbol(info, hasHome(info) ? lastSymbol(info) : FE_MARKER_HOME);
    db->optEvent.itemKind = FE_MARKER_SYMBOL_BOX;
    db->optEvent.itemIndex = 0;
    setPhase(info, FE_MARKER_NAME_DEFAULT);
    return fe_Chain([db] { return fe_CloseSpotWindow(db); },
                    [] { return WN_LLSetLangCode(&MarkerWD, fe_marker::kTitle, kTextInsert, &scrfull); },
                    [db] { return drawFocus(db, true); }, [db] { return fe_SUB_InitDefaultMarkName(db); },
                    [db] { return fe_OpenMarkerWindow(db); });
}

KtxStatus fe_ProcessEditMarkerEvent(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    // The selected handle is kept across fe_CloseSpotWindow and written back, since the rest of
    // the edit, up to its confirmation, finds the marker through db->selectedItem.
    const uint32_t marker = db->selectedItem;
    KtxStatus result = fe_CloseSpotWindow(db);
    db->selectedItem = marker;
    db->optEvent.dialogId = FE_DIALOG_EDIT_MARKER;
    db->optEvent.itemKind = FE_MARKER_SYMBOL_BOX;
    db->optEvent.itemIndex = 0;
    char name[RTM_POINT_NAME_CHARS + 1] = {};
    result = fe_Chain([result] { return result; }, [&] { return fe_marker::nameOf(marker, name); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Stored names may be longer than the field, so the name is cut to the length that can be
    // edited. The confirmation cuts the stored name the same way before it compares.
    name[FE_MARKER_NAME_CHARS] = '\0';
    setSymbol(info, fe_MarkerSymbolOf(fe_MarkerPage(), marker));
    setName(info, name);
    setPhase(info, FE_MARKER_NAME_DEFAULT);
    result = fe_Chain([] { return WN_LLSetLangCode(&MarkerWD, fe_marker::kTitle, kTextEdit, &scrfull); },
                      [db] { return drawFocus(db, true); }, [&] { return showName(name); },
                      [] { return WN_TFSelect(&MarkerWD, fe_marker::kNameField, 0, &scrfull); });
    db->status = FE_ST_DIALOG;
    // Confirming or leaving the window goes back to the status kept here, so an edit ends in the
    // plan status.
    db->previousStatus = FE_ST_PLAN;
    return fe_Chain([result] { return result; }, [db] { return fe_OpenMarkerWindow(db); });
}

// Keys of the marker window, which has two stops: the symbol box and the name field. Up and down
// change the symbol or the character under the cursor; left and right move through the name and,
// at its ends, back to the symbol box. The phase in MarkerInfo goes from DEFAULT to ENTERED when
// the name field is reached, and to CHANGED with the first key handled there.
KtxStatus fe_ProcessMarkerMoveOptEvent(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    FeOptEvent& e = db->optEvent;
    const int32_t direction = e.direction;
    // The page keys have no use in this window but count as handled.
    if (direction == kPageUp || direction == kPageDown) {
        return KTX_SUCCESS;
    }
    if (direction < kUp || direction > kRight) {
        return fe_marker::kNotHandled;
    }
    WD* w = &MarkerWD;
    const int32_t field = fe_marker::kNameField;
    if (e.itemKind != FE_MARKER_NAME_FIELD) {
        if (direction == kUp || direction == kDown) {
            setSymbol(info, stepSymbol(symbol(info), direction == kUp ? 1 : -1));
            KtxStatus result = drawFocus(db, true);
            // For a new marker the default name follows the symbol, for example to the home name
            // and back, until the name has been touched. An edited marker keeps its own name when
            // the symbol changes.
            if (!ktx_IsFatal(result) && e.dialogId == FE_DIALOG_NEW_MARKER && phase(info) != FE_MARKER_NAME_CHANGED) {
                result = fe_SUB_InitDefaultMarkName(db);
            }
            return result;
        }
        e.itemKind = FE_MARKER_NAME_FIELD;
        // The way in matches the direction: left enters at the last character, 7, and right at the
        // first, 0. Together with the way out below, the symbol box and the name form one ring.
        e.itemIndex = direction == kLeft ? kLastCursor : 0;
        if (phase(info) == FE_MARKER_NAME_DEFAULT) {
            setPhase(info, FE_MARKER_NAME_ENTERED);
        }
        return fe_Chain([db] { return drawFocus(db, false); },
                        [&] { return WN_TFSetElem(w, field, e.itemIndex, &scrfull); },
                        [&] { return WN_TFSelect(w, field, 1, &scrfull); });
    }
    KeyAnswer answer{};
    if (direction == kUp || direction == kDown) {
        KtxStatus result = direction == kUp ? WN_TFKbdUp(w, field, &answer, &scrfull)
                                            : WN_TFKbdDown(w, field, &answer, &scrfull);
        // The first up or down after entering replaces the proposed name with eight blanks, so the
        // user writes a new one instead of changing the old letter by letter. The cursor is then
        // set back to its index, because the whole text was replaced. In phase CHANGED the key
        // only turns the character.
        if (!ktx_IsFatal(result) && phase(info) == FE_MARKER_NAME_ENTERED) {
            setPhase(info, FE_MARKER_NAME_CHANGED);
            result = fe_Chain([] { return showName("        "); },
                              [&] { return WN_TFSetElem(w, field, e.itemIndex, &scrfull); });
        }
        return result;
    }
    KtxStatus result = KTX_SUCCESS;
    // Moving left from character 0 or right from character 7 leaves the field. The index is kept
    // as it is, because the next entry sets it anew.
    if ((direction == kLeft && e.itemIndex == 0) || (direction == kRight && e.itemIndex == kLastCursor)) {
        e.itemKind = FE_MARKER_SYMBOL_BOX;
        result = fe_Chain([&] { return WN_TFSelect(w, field, 0, &scrfull); }, [db] { return drawFocus(db, true); });
    } else {
        e.itemIndex += direction == kLeft ? -1 : 1;
        result = direction == kLeft ? WN_TFKbdLeft(w, field, &answer, &scrfull)
                                    : WN_TFKbdRight(w, field, &answer, &scrfull);
    }
    // Left and right also end the ENTERED phase but keep the text, so a later up or down edits the
    // proposed name rather than blanking it.
    if (phase(info) == FE_MARKER_NAME_ENTERED) {
        setPhase(info, FE_MARKER_NAME_CHANGED);
    }
    return result;
}

// Returns 1 when the window shows the home symbol while a home marker exists. That is also so when
// the marker being edited is the home marker itself.
int32_t fe_HomeMarkerChosen(FrontEndDBase* db)
{
    const uint8_t* info = fe_markerinfo::of(db);
    return symbol(info) == FE_MARKER_HOME && hasHome(info) ? 1 : 0;
}

// Compares the window with the stored marker without writing to the page. State 1 means no change,
// 2 a different symbol or name, and 3 that a marker other than home was given the home symbol
// while a home marker exists. On a fatal error state stays 1.
KtxStatus fe_EditMarkerChanged(FrontEndDBase* db, const uint8_t* info, int32_t* state)
{
    *state = 1;
    // No marker under edit (the store refuses its handle): nothing changed.
    const int32_t oldSymbol = fe_MarkerSymbolOf(fe_MarkerPage(), db->selectedItem);
    if (oldSymbol < 0) {
        return KTX_SUCCESS;
    }
    char stored[RTM_POINT_NAME_CHARS + 1] = {}, shown[fe_markerinfo::kNameBytes] = {};
    KtxStatus result = fe_Chain([&] { return fe_marker::nameOf(db->selectedItem, stored); },
                                [&] { return readName(shown); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The stored name is cut to the field's length before the comparison; otherwise a longer name
    // would count as changed without a key being pressed.
    stored[FE_MARKER_NAME_CHARS] = '\0';
    const int32_t newSymbol = symbol(info);
    if (newSymbol == FE_MARKER_HOME && oldSymbol != FE_MARKER_HOME && hasHome(info)) {
        *state = 3;
    } else if (newSymbol != oldSymbol || std::strcmp(stored, shown) != 0) {
        *state = 2;
    }
    return KTX_SUCCESS;
}

// Reads the position from the page, so it must be called while the marker still exists, before
// fe_DeleteMarker.
KtxStatus fe_SUB_ReleaseWaypointLink(FrontEndDBase* db, uint32_t marker)
{
    NvMeterPos at{};
    const KtxStatus result = rtm_SHPH_GetPosition(fe_MarkerPage(), marker, &at);
    return ktx_IsFatal(result) ? result : fe_DrawWptNumber(db, at.x, at.y);
}

// Puts a marker with the contents of MarkerInfo at the given position of the line. The handle is
// written only when the page write succeeded. A home symbol also makes the new point the known
// home marker, which hasHome and the sorting rely on.
KtxStatus fe_SUB_InsertMarker(FrontEndDBase* db, int32_t position, int32_t x, int32_t y, uint32_t* handle)
{
    uint8_t* info = fe_markerinfo::of(db);
    Insertion in{position, {x, y}, info, RTM_NO_HANDLE};
    KtxStatus result = fe_MarkerPageWrite(insertPoint, &in);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (symbol(info) == FE_MARKER_HOME) {
        setHome(info, in.handle);
    }
    *handle = in.handle;
    return fe_Chain([&] { return fe_SUB_DrawMarker(db, in.handle); },
                    [info] { return fe_SUB_UpdateRecentPositions(info); },
                    [&] { return fe_MarkerPageWrite(stamp, &in.handle); });
}

// Removes a marker together with what refers to it: the open spot window, the home handle and the
// entry in the list of recent markers. The handle is of no use afterwards, so symbol, position and
// whatever else is needed must be read first.
KtxStatus fe_DeleteMarker(FrontEndDBase* db, uint32_t handle, uint8_t* info)
{
    KtxStatus result = KTX_SUCCESS;
    if (db->spotSearchKind == FE_SPOT_MARKER) {
        result = fe_SUB_CloseSpotWindowOf(db, FE_SPOT_MARKER);
        db->spotSearchKind = FE_SPOT_NONE;
    }
    // The symbol is read before the removal, since afterwards the page can't tell whether this was
    // the home marker.
    const int32_t symbolOf = fe_MarkerSymbolOf(fe_MarkerPage(), handle);
    int16_t index = -1;
    result = fe_Chain([result] { return result; }, [&] { return fe_SUB_DrawMarker(db, handle); },
                      [&] { return rtm_SHPH_GetSequentialIndex(fe_MarkerPage(), handle, &index); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // With 5 markers, index 4 is the last and is cut off; indices 0 to 3 are removed from within
    // the line.
    Removal removal{index, index == fe_marker::count() - 1};
    result = fe_MarkerPageWrite(removePoint, &removal);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (symbolOf == FE_MARKER_HOME) {
        setHome(info, RTM_NO_HANDLE);
    }
    const int32_t n = recentCount(info);
    for (int32_t i = 0; i < n; ++i) {
        if (recent(info, i) != handle) {
            continue;
        }
        // Closes the gap in the recent list. If the middle one of three handles is deleted, the
        // third moves into its slot, the third slot is emptied and the count becomes 2. The stored
        // positions are not shifted along with the handles; fe_SUB_UpdateRecentPositions follows
        // for that.
        for (int32_t j = i; j + 1 < n; ++j) {
            setRecent(info, j, recent(info, j + 1));
        }
        setRecent(info, n - 1, RTM_NO_HANDLE);
        setRecentPos(info, n - 1, -1);
        setRecentCount(info, n - 1);
        break;
    }
    return fe_Chain([info] { return fe_SUB_UpdateRecentPositions(info); },
                    [] { return fe_marker::backUpMarkersAndSettings(); });
}

// Confirms a new marker. Everything that can refuse the name comes before the dialog is left, so
// on a refusal the window stays open with the alarm shown.
KtxStatus fe_NewMarkerSelectOptEvent(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    char name[fe_markerinfo::kNameBytes] = {};
    KtxStatus result = readName(name);
    if (ktx_IsFatal(result)) {
        return result;
    }
    setName(info, name);
    takeTimeDate(db, info);
    int32_t position = 0;
    // Only markers other than home need a free name and a sorted place. The home marker keeps
    // position 0.
    if (symbol(info) != FE_MARKER_HOME) {
        int32_t found = 0;
        result = fe_Chain([&] { return nameExists(name, &found); },
                          [&] { return sortedPosition(info, name, &position); });
        if (ktx_IsFatal(result) || found) {
            return ktx_IsFatal(result) ? result : fe_SetAlarmToShow(FE_WARNING_MARKER_PRESENT);
        }
    } else if (hasHome(info)) {
        const uint32_t old = home(info);
        // The old home marker gives way to the new one. Its waypoint link goes first, because that
        // step reads the position of a marker that still exists.
        result = fe_Chain([&] { return fe_SUB_ReleaseWaypointLink(db, old); },
                          [&] { return fe_DeleteMarker(db, old, info); });
    } else {
        // A first home marker goes in at position 0 and pushes the others back by one, so the
        // recent positions move along: 3 becomes 4.
        for (int32_t i = 0; i < recentCount(info); ++i) {
            setRecentPos(info, i, recentPos(info, i) + 1);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Home isn't remembered, because this value is what the next new marker is offered when a home
    // marker already exists.
    if (symbol(info) != FE_MARKER_HOME) {
        setLastSymbol(info, symbol(info));
    }
    result = backToPrevious(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The status must already have been restored here, since it decides the place: the cursor in
    // the plan status, the ship in navigation.
    const bool plan = db->status == FE_ST_PLAN;
    const int32_t x = plan ? db->cursor.x : db->ship.x, y = plan ? db->cursor.y : db->ship.y;
    uint32_t handle = RTM_NO_HANDLE;
    result = fe_Chain([&] { return fe_SUB_InsertMarker(db, position, x, y, &handle); },
                      [db] { return fe_SUB_CloseMarkerWindow(db); });
    db->markerSearchRestart = 1;
    return fe_Chain([result] { return result; }, [] { return fe_marker::backUpMarkersAndSettings(); });
}

// Confirms an edited marker. A change of name can change its place in the sorted line, and a
// change to or from home moves it to or from position 0; those cases delete the point and insert
// it again, which gives a new handle. The others rewrite it in place. Refused names leave the
// window open.
KtxStatus fe_EditMarkerSelectOptEvent(FrontEndDBase* db)
{
    uint8_t* info = fe_markerinfo::of(db);
    void* page = fe_MarkerPage();
    uint32_t marker = db->selectedItem;
    char oldName[RTM_POINT_NAME_CHARS + 1] = {}, newName[fe_markerinfo::kNameBytes] = {};
    uint8_t kind = 0, t[3] = {}, d[3] = {};
    uint16_t attributes = 0;
    NvMeterPos at{};
    KtxStatus result = fe_Chain([&] { return rtm_SHPH_GetComment(page, marker, oldName); },
                                [&] { return rtm_SHPH_GetProperties(page, marker, &kind, &attributes); },
                                [&] { return rtm_SHPH_GetTimeDate(page, marker, t, d); },
                                [&] { return rtm_SHPH_GetPosition(page, marker, &at); },
                                [&] { return readName(newName); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    oldName[FE_MARKER_NAME_CHARS] = '\0';
    const int32_t oldSymbol = attributes & 0xFF, newSymbol = symbol(info);
    // MarkerInfo takes the marker's own time and date, so a point that is deleted and inserted
    // again keeps them instead of getting the present ones.
    setTimeDate(info, t, d);
    setName(info, newName);
    // A refused name: the window shows the marker as it was and stays open.
    auto refuse = [&] {
        setSymbol(info, oldSymbol);
        setName(info, oldName);
        return fe_Chain([] { return fe_SetAlarmToShow(FE_WARNING_MARKER_PRESENT); },
                        [db] { return drawFocus(db, db->optEvent.itemKind != FE_MARKER_NAME_FIELD); },
                        [&] { return showName(oldName); });
    };
    // Draws the marker once while the page still holds the old symbol and name, and again after
    // the write.
    auto inPlace = [&] {
        Rewrite w{marker, newSymbol, newName, nullptr};
        return fe_Chain([&] { return fe_SUB_DrawMarker(db, marker); }, [&] { return fe_MarkerPageWrite(rewritePoint, &w); },
                        [&] { return fe_SUB_DrawMarker(db, marker); });
    };
    bool stays = false;
    // The marker becomes home. Without a home marker it is inserted again at position 0. With one,
    // the edited point is deleted and the existing home marker takes over its name and position,
    // so there is still only one.
    if (newSymbol == FE_MARKER_HOME && oldSymbol != FE_MARKER_HOME) {
        const uint32_t existing = home(info);
        result = fe_DeleteMarker(db, marker, info);
        if (!ktx_IsFatal(result) && existing == RTM_NO_HANDLE) {
            result = fe_SUB_InsertMarker(db, 0, at.x, at.y, &marker);
        } else if (!ktx_IsFatal(result)) {
            Rewrite w{existing, FE_MARKER_HOME, newName, &at};
            result = fe_Chain([&] { return fe_SUB_ReleaseWaypointLink(db, existing); },
                              [&] { return fe_SUB_DrawMarker(db, existing); },
                              [&] { return fe_MarkerPageWrite(rewritePoint, &w); },
                              [&] { return fe_SUB_DrawMarker(db, existing); });
            marker = existing;
        }
    } else if (oldSymbol == FE_MARKER_HOME && newSymbol != FE_MARKER_HOME) {
        int32_t found = 0, position = 0;
        result = fe_DeleteMarker(db, marker, info);
        result = fe_Chain([result] { return result; }, [&] { return nameExists(newName, &found); },
                          [&] { return sortedPosition(info, newName, &position); });
        if (!ktx_IsFatal(result) && found) {
            // Back unchanged at position 0.
            setSymbol(info, FE_MARKER_HOME);
            setName(info, oldName);
            result = fe_Chain([&] { return fe_SUB_InsertMarker(db, 0, at.x, at.y, &marker); }, refuse);
            setSymbol(info, oldSymbol);
            stays = true;
        } else if (!ktx_IsFatal(result)) {
            result = fe_SUB_InsertMarker(db, position, at.x, at.y, &marker);
        }
    } else if (newSymbol == FE_MARKER_HOME || std::strcmp(oldName, newName) == 0) {
        result = inPlace();
    } else {
        int32_t found = 0;
        result = nameExists(newName, &found);
        if (!ktx_IsFatal(result) && found) {
            result = refuse();
            stays = true;
        } else if (!ktx_IsFatal(result) && kind == FE_WPT_ON_MARKER) {
            result = inPlace();
        } else if (!ktx_IsFatal(result)) {
            int16_t oldIndex = -1;
            int32_t position = 0;
            result = fe_Chain([&] { return rtm_SHPH_GetSequentialIndex(page, marker, &oldIndex); },
                              [&] { return sortedPosition(info, newName, &position); });
            if (!ktx_IsFatal(result)) {
                // The sorted position was found with the marker still in the line, and its removal
                // moves the points behind it forward by one. From index 2 a position of 5 becomes
                // 4, while a position of 1 stays.
                position -= position > oldIndex ? 1 : 0;
                result = fe_Chain([&] { return fe_DeleteMarker(db, marker, info); },
                                  [&] { return fe_SUB_InsertMarker(db, position, at.x, at.y, &marker); });
            }
        }
    }
    // The handle may have changed by now, so the selection is set to the current one even when the
    // window stays open for another try.
    db->selectedItem = marker;
    if (!ktx_IsFatal(result) && !stays) {
        result = fe_Chain([db] { return backToPrevious(db); }, [db] { return fe_SUB_CloseMarkerWindow(db); });
        db->markerSearchRestart = 1;
        result = fe_Chain([result] { return result; }, [] { return fd_FlashBackup(fe_marker::kBackupMarkers); });
    }
    return fe_Chain([result] { return result; }, [&] { return fe_MarkerPageWrite(stamp, &marker); });
}

// Leaves the window without storing what was typed. The return to the previous status and the
// closing of the window are the same as after a confirmation.
KtxStatus fe_ProcessMarkerLeaveEvent(FrontEndDBase* db)
{
    KtxStatus result = backToPrevious(db);
    result = fe_Chain([result] { return result; }, [db] { return fe_SUB_CloseMarkerWindow(db); });
    db->optEvent.dialogId = 1;
    db->markerSearchRestart = 1;
    return fe_Chain([result] { return result; }, [db] { return fe_CheckForNoFixReceived(db); });
}

KtxStatus fe_EditMarkerClearOptEvent(FrontEndDBase* db)
{
    const uint32_t marker = db->selectedItem;
    // The link is released before the deletion because it needs the marker's position. The
    // selection is cleared whatever the result, so it doesn't go on naming a deleted marker.
    KtxStatus result = fe_Chain([&] { return fe_SUB_ReleaseWaypointLink(db, marker); },
                                [&] { return fe_DeleteMarker(db, marker, fe_markerinfo::of(db)); });
    db->selectedItem = RTM_NO_HANDLE;
    db->spotSearchKind = FE_SPOT_NONE;
    return fe_Chain([result] { return result; }, [] { return fd_FlashBackup(fe_marker::kBackupMarkers); });
}
