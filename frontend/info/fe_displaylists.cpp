// The one-entry value lists of the display setups and their row flags.
#include "frontend/info/fe_displaysetup_internal.h"

KtxStatus fe_display::showEntry(WD* frame, int32_t area, ScrollList* list, int32_t index)
{
    list->selected = 0;
    // Both ends are tested before the index becomes first, so WN_SLPrintStrs is called with an
    // entry inside the list. With 5 entries, -1 and 5 both clear the area.
    if (index < 0 || index >= list->count) {
        list->first = list->count;
        list->highlightDrawn = 0;
        return WN_DAClearAll(frame, area, &scrfull);
    }
    list->first = index;
    return WN_SLPrintStrs(frame, area, list, &scrfull);
}

int32_t fe_display::entryOf(const ScrollList& list)
{
    // In the no-entry state first equals count and selected is 0, so the sum fails the range test
    // and -1 comes back.
    const int32_t entry = list.first + list.selected;
    return entry >= 0 && entry < list.count ? entry : -1;
}

KtxStatus fe_display::stepEntry(WD* frame, int32_t area, ScrollList* list, int32_t direction, int32_t* entry)
{
    // Any direction other than kLeft moves right, so callers pass just kLeft or kRight. The entry
    // is written even when the move fails.
    const KtxStatus moved = direction == kLeft ? WN_SLKbdLeft(frame, area, list, &scrfull)
                                               : WN_SLKbdRight(frame, area, list, &scrfull);
    *entry = entryOf(*list);
    return moved;
}

int32_t fe_display::currentFlag(int32_t* const* flags, int32_t count)
{
    for (int32_t row = 0; row < count; ++row) {
        if (*flags[row] == 1) {
            return row;
        }
    }
    // With no flag at 1 the first row counts as current.
    return 0;
}

void fe_display::setFlag(int32_t* const* flags, int32_t count, int32_t row)
{
    // Rewriting the whole array clears the old row and keeps a single 1, provided row lies in 0 to
    // count - 1.
    for (int32_t i = 0; i < count; ++i) {
        *flags[i] = i == row ? 1 : 0;
    }
}

KtxStatus fe_display::toggleChoice(WD* frame, int32_t list, int32_t* choice)
{
    *choice = choiceAt(frame, list) == kChoiceOn ? kChoiceOff : kChoiceOn;
    return setChoice(frame, list, *choice);
}

KtxStatus fe_display::markChanged(FrontEndDBase* db, KtxStatus result)
{
    // fe_ReturnFromDisplaySetup tests this word to decide on the settings backup and the chart
    // redraw.
    if (!ktx_IsFatal(result)) {
        db->chartSettingsChanged = 1;
    }
    return result;
}

KtxStatus fe_display::deselectLists(WD* frame, int32_t count)
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t list = 0; list < count && !ktx_IsFatal(result); ++list) {
        result = WN_TXSelect(frame, list, 0, &scrfull);
    }
    return result;
}
