// Lists of the user's files on the card, paged twelve names at a time, and
// default names for new files.
#include "chart/cfa.h"

#include "chart/chart_neighbours.h"
#include "chart/chart_status.h"
#include "platform/cfapi.h"
#include "platform/ktx_task.h"
#include "platform/ut.h"
#include "platform/ut_date.h"

#include <cstring>
#include <ctime>

// Scans one card directory into a single shared list, sorts that list through an index array and
// copies it out in pages of up to twelve names. cfa_GetIniObjects starts a listing: it scans,
// sorts if asked, may put the line in memory first, sets the caller's cursor and fills the first
// page. cfa_GetSeqObjects then continues with the same cursor and does not read the card again.
// Each new scan, including the one in cfa_GetDefaultName, replaces the entries an earlier cursor
// refers to, so that listing has to be started again.
CFFileInfoArray CF_FileList;

namespace {

struct Kind {
    int directory;
    const char* extension;
    const char* defaultFormat;  // prefix and number format of default names
};
// Rows follow the CFA_KIND numbers, because kindOf indexes with kind - 1. The null format makes
// cfa_GetDefaultName refuse datasets.
constexpr Kind kKinds[] = {
    {CFA_DIR_ROUTES, ".rut", "ROUTE%03.0f"},
    {CFA_DIR_TRACKS, ".trk", "TRK%05.0f"},
    {CFA_DIR_MARKERS, ".mrk", "MRKGRP%02.0f"},
    {CFA_DIR_LOGS, ".dat", "LOG%05.0f"},
    {CFA_DIR_DATASETS, ".dds", nullptr},
};

const Kind* kindOf(int kind)
{
    return kind >= CFA_KIND_ROUTES && kind <= CFA_KIND_DATASETS ? &kKinds[kind - 1] : nullptr;
}

// Seconds since 1970 of a FAT date and time; 0 when they do not convert.
uint32_t fatSeconds(uint16_t date, uint16_t time)
{
    struct tm broken = {};
    // FAT counts seconds in steps of two, months from 1 and years from 1980, while struct tm wants
    // months from 0 and years from 1900. Date 0x5821 holds year 44, month 1 and day 1, which
    // become tm_year 124, tm_mon 0 and tm_mday 1: 1 January 2024.
    broken.tm_sec = (time & 0x1F) * 2;
    broken.tm_min = (time >> 5) & 0x3F;
    broken.tm_hour = time >> 11;
    broken.tm_mday = date & 0x1F;
    broken.tm_mon = ((date >> 5) & 0x0F) - 1;
    broken.tm_year = (date >> 9) + 80;
    uint32_t seconds = 0;
    return ut_tm2gmt(&seconds, &broken) == 0 ? seconds : 0;
}

// Appends without a bounds check, so the caller must leave room. Clearing all twelve name bytes
// and copying at most eight keeps the name terminated. The new entry is listed in scan order until
// a sort changes that.
void addFile(const PcSearchRecord& found)
{
    CFFileInfo& entry = CF_FileList.entries[CF_FileList.count];
    std::memset(entry.name, 0, sizeof entry.name);
    for (int i = 0; i < CFA_NAME_CHARS && found.name[i] != '\0'; ++i) {
        entry.name[i] = found.name[i];
    }
    entry.time = fatSeconds(found.date, found.time);
    entry.size = static_cast<uint32_t>(found.size);
    CF_FileList.order[CF_FileList.count] = CF_FileList.count;
    ++CF_FileList.count;
}

const CFFileInfo& listed(int32_t position) { return CF_FileList.entries[CF_FileList.order[position]]; }

bool pageFull(const CFViewFileInfoArray* page) { return page->count == CFA_PAGE_NAMES; }

// Whether the point store holds a route, marker group or track line.
KtxStatus lineInMemory(int kind, bool* inMemory)
{
    *inMemory = false;
    if (kind == CFA_KIND_TRACKS) {
        // The call reports emptiness, not presence, so the flag is inverted below; starting at 1
        // means an untouched flag reads as no track.
        int32_t empty = 1;
        KtxStatus result = fe_CheckTrackPresence(&empty);
        *inMemory = empty == 0;
        return result;
    }
    if (kind == CFA_KIND_ROUTES || kind == CFA_KIND_MARKERS) {
        const int page = kind == CFA_KIND_ROUTES ? KTX_PAGE_RTM_ROUTE : KTX_PAGE_RTM_MARKER;
        int16_t count = 0;
        KtxStatus result = rtm_GetCountOfLine(KTX_Pages_Table[page].data, &count);
        *inMemory = count != 0;
        return result;
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus cfa_GetDataListFile(int kind)
{
    // Emptied before any check, so a bad kind or a missing card leaves no names from an earlier
    // scan.
    CF_FileList.count = 0;
    const Kind* info = kindOf(kind);
    if (!info) {
        return CFA_BAD_KIND;
    }
    char pattern[CFA_PATH_CHARS];
    cfa_MakeFullPath("*", info->extension, info->directory, pattern);
    if (!cfa_IsPresent()) {
        return CFA_NO_CARD;
    }
    PcSearchRecord found = {};
    KtxStatus result = KTX_SUCCESS;
    if (!pc_gfirst(&found, pattern)) {
        result = CFA_NO_FILE;
    } else {
        do {
            addFile(found);
            // Stops once the 1024th file is stored, even if the directory holds no more. The
            // array's last entry stays free for the one cfa_AdjListFileForDel adds.
            if (CF_FileList.count == CFA_MAX_FILES) {
                result = CFA_LIST_FULL;
                break;
            }
        } while (pc_gnext(&found));
    }
    pc_gdone(&found);
    return result;
}

// Insertion sort that moves only the indices and leaves the entries in place. Scanned names B, A,
// C sorted ascending give the order 1, 0, 2.
KtxStatus cfa_SortFilesByName(int ascending)
{
    const int32_t count = CF_FileList.count;
    if (count < 2) {
        return KTX_SUCCESS;
    }
    int32_t* order = CF_FileList.order;
    for (int32_t entry = 0; entry < count; ++entry) {
        const char* name = CF_FileList.entries[entry].name;
        int32_t place = 0;
        for (; place < entry; ++place) {
            int comparison = ut_stricmp(CF_FileList.entries[order[place]].name, name);
            // The strict comparison places equal names after those already there, so they keep
            // their scan order in both directions.
            if (ascending ? comparison > 0 : comparison < 0) {
                break;
            }
        }
        std::memmove(&order[place + 1], &order[place], static_cast<size_t>(entry - place) * sizeof order[0]);
        order[place] = entry;
    }
    return KTX_SUCCESS;
}

// Puts the "CURRENT " entry at index 0 and at the head of the order. It must follow the sort,
// which would otherwise move that entry among the file names.
KtxStatus cfa_AdjListFileForDel()
{
    const int32_t count = CF_FileList.count;
    if (count >= CFA_LIST_ENTRIES) {
        return CFA_LIST_FULL;
    }
    std::memmove(&CF_FileList.entries[1], &CF_FileList.entries[0], static_cast<size_t>(count) * sizeof(CFFileInfo));
    // Every old entry moved up one, so each index grows by one as it shifts: 1, 0, 2 becomes 0, 2,
    // 1, 3. Running downwards reads each value before it is overwritten.
    for (int32_t i = count; i > 0; --i) {
        CF_FileList.order[i] = CF_FileList.order[i - 1] + 1;
    }
    CFFileInfo& current = CF_FileList.entries[0];
    std::memset(&current, 0, sizeof current);
    std::strcpy(current.name, CFA_CURRENT_NAME);
    CF_FileList.order[0] = 0;
    CF_FileList.count = count + 1;
    return KTX_SUCCESS;
}

// Fills the page from cursor->forward and points cursor->backward just before this page, wrapping
// at the ends. With 30 names the pages start at 0, 12 and 24; the third holds six names, sets
// backward to 23 and returns forward to 0. The caller must have emptied the page.
KtxStatus cfa_ScanNamesForward(CFViewFileInfoArray* page, FileListCursor* cursor)
{
    cursor->backward = cursor->forward == cursor->first ? cursor->last : cursor->forward - 1;
    while (cursor->forward <= cursor->last && !pageFull(page)) {
        page->entries[page->count++] = listed(cursor->forward++);
    }
    if (cursor->forward > cursor->last) {
        cursor->forward = cursor->first;
    }
    return pageFull(page) ? CFA_LIST_FULL : KTX_SUCCESS;
}

KtxStatus cfa_ScanNamesBackward(CFViewFileInfoArray* page, FileListCursor* cursor)
{
    int32_t top = CFA_PAGE_NAMES - 1;
    if (cursor->backward == cursor->last) {
        // Going back from the end shows the short last page, aligned as forward paging would show
        // it: with 30 names last is 29, top is 5, and positions 24 to 29 fill slots 0 to 5. An
        // empty list has last -1, so top is -1 and nothing is copied.
        top = cursor->last % CFA_PAGE_NAMES;
        cursor->forward = cursor->first;
    } else {
        cursor->forward = cursor->backward + 1;
    }
    int32_t slot = top;
    while (slot >= 0 && cursor->backward >= cursor->first) {
        page->entries[slot--] = listed(cursor->backward--);
    }
    if (cursor->backward < cursor->first) {
        cursor->backward = cursor->last;
    }
    // Names stand from slot 0 up, also when the list ran out first.
    int32_t names = top - slot;
    // Starting at position 5, for example, fills slots 11 down to 6, and these six names then move
    // to slots 0 to 5.
    if (slot >= 0 && names > 0) {
        std::memmove(&page->entries[0], &page->entries[slot + 1], static_cast<size_t>(names) * sizeof(CFFileInfo));
    }
    page->count = names > 0 ? names : 0;
    return pageFull(page) ? CFA_LIST_FULL : KTX_SUCCESS;
}

KtxStatus cfa_GetSeqObjects(CFViewFileInfoArray* page, FileListCursor* cursor, int direction)
{
    page->count = 0;
    switch (direction) {
    case CFA_FORWARD:
    case CFA_FORWARD_2:
        return cfa_ScanNamesForward(page, cursor);
    case CFA_BACKWARD:
    case CFA_BACKWARD_2:
        return cfa_ScanNamesBackward(page, cursor);
    // An unknown direction succeeds with an empty page and leaves the cursor alone.
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus cfa_GetIniObjects(CFViewFileInfoArray* page, FileListCursor* cursor, int direction, int purpose, int kind,
                            int sort, int ascending)
{
    page->count = 0;
    KtxStatus listing = cfa_GetDataListFile(kind);
    // Other results, such as an empty directory that is not fatal, go on, since the line in memory
    // may still be listed.
    if (ktx_IsFatal(listing) || listing == CFA_NO_CARD) {
        return listing;
    }
    if (sort == 1) {
        cfa_SortFilesByName(ascending);
    }
    bool inMemory = false;
    KtxStatus store = lineInMemory(kind, &inMemory);
    if (ktx_IsFatal(store)) {
        return store;
    }
    if (purpose == CFA_PURPOSE_WITH_CURRENT && inMemory) {
        cfa_AdjListFileForDel();
    }
    cursor->first = 0;
    cursor->last = CF_FileList.count - 1;
    // Backward starts at the last position, so a listing can also open from its end.
    cursor->backward = CF_FileList.count - 1;
    cursor->forward = 0;
    // A full page counts as success whatever the scan reported; a shorter one returns the scan's
    // own result.
    return cfa_GetSeqObjects(page, cursor, direction) == CFA_LIST_FULL ? KTX_SUCCESS : listing;
}

KtxStatus cfa_GetDefaultName(char* name, int kind)
{
    const Kind* info = kindOf(kind);
    if (!info || !info->defaultFormat) {
        return CFA_BAD_KIND;
    }
    KtxStatus listing = cfa_GetDataListFile(kind);
    if (ktx_IsFatal(listing) || listing == CFA_NO_CARD) {
        return listing;
    }
    // A full list may have cut the scan short, so no name could be shown to be free.
    if (CF_FileList.count >= CFA_MAX_FILES) {
        return CFA_TOO_MANY_FILES;
    }
    // Listed names are cut to 8 characters, so only candidates of at most 8
    // characters can be told free; past them every name counts as taken.
    for (int n = 1; n <= CFA_MAX_FILES; ++n) {
        char candidate[32];
        ut_sprintf(candidate, info->defaultFormat, n);
        if (std::strlen(candidate) > CFA_NAME_CHARS) {
            break;
        }
        bool taken = false;
        for (int32_t i = 0; i < CF_FileList.count && !taken; ++i) {
            taken = ut_stricmp(CF_FileList.entries[i].name, candidate) == 0;
        }
        if (!taken) {
            std::strcpy(name, candidate);
            return KTX_SUCCESS;
        }
    }
    return CFA_TOO_MANY_FILES;
}
