// MarkerInfo, the bookkeeping record of the current marker group in the
// settings page, and the marker page with its lock.
#include "frontend/features/fe_marker.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstring>

namespace {

// Reads and writes the marker bookkeeping record as raw bytes at fixed offsets, and gives access
// to the marker page it refers to. Each recently visited marker is kept both as a handle and as a
// position in the line: fe_SUB_UpdateRecentPositions derives positions from handles, and
// fe_MarkerInfoRebuild derives handles from positions. Positions must therefore be brought up to
// date while the handles still hold, before a rebuild depends on them. The accessors copy with
// memcpy, so the fields need no alignment.
int32_t getI32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void setI32(uint8_t* p, int32_t v) { std::memcpy(p, &v, sizeof v); }
uint32_t getU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void setU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }
uint16_t getU16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void setU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

} // namespace

namespace fe_markerinfo {

int32_t phase(const uint8_t* info) { return getI32(info + kPhase); }
void setPhase(uint8_t* info, int32_t value) { setI32(info + kPhase, value); }
int32_t symbol(const uint8_t* info) { return getU16(info + kSymbol); }
// The field has 16 bits, so a larger or negative value is cut: -1 reads back as 65535.
void setSymbol(uint8_t* info, int32_t value) { setU16(info + kSymbol, static_cast<uint16_t>(value)); }
int32_t lastSymbol(const uint8_t* info) { return getU16(info + kLastSymbol); }
void setLastSymbol(uint8_t* info, int32_t value) { setU16(info + kLastSymbol, static_cast<uint16_t>(value)); }
uint32_t home(const uint8_t* info) { return getU32(info + kHome); }
void setHome(uint8_t* info, uint32_t handle) { setU32(info + kHome, handle); }
// Clamps the stored number to 0 to FE_MARKER_RECENT, so a damaged record cannot send the loops
// that use it past the arrays. The setter stores its value unchecked.
int32_t recentCount(const uint8_t* info)
{
    const int32_t n = getI32(info + kRecentCount);
    return n < 0 ? 0 : (n > FE_MARKER_RECENT ? FE_MARKER_RECENT : n);
}
void setRecentCount(uint8_t* info, int32_t count) { setI32(info + kRecentCount, count); }
// Entries are four bytes apart and i is not checked; callers stay below recentCount or
// FE_MARKER_RECENT.
uint32_t recent(const uint8_t* info, int32_t i) { return getU32(info + kRecent + 4 * static_cast<size_t>(i)); }
void setRecent(uint8_t* info, int32_t i, uint32_t handle) { setU32(info + kRecent + 4 * static_cast<size_t>(i), handle); }
int32_t recentPos(const uint8_t* info, int32_t i) { return getI32(info + kRecentPos + 4 * static_cast<size_t>(i)); }
void setRecentPos(uint8_t* info, int32_t i, int32_t position)
{
    setI32(info + kRecentPos + 4 * static_cast<size_t>(i), position);
}
// out needs kNameBytes. The last byte is forced to zero, so the text ends even if the stored field
// has no terminator.
void name(const uint8_t* info, char* out)
{
    std::memcpy(out, info + kName, kNameBytes);
    out[kNameBytes - 1] = '\0';
}
// Clears the field first so that no tail of a longer old name remains, and copies at most
// kNameBytes - 1 characters to keep a final zero.
void setName(uint8_t* info, const char* text)
{
    std::memset(info + kName, 0, kNameBytes);
    std::memcpy(info + kName, text, strnlen(text, kNameBytes - 1));
}
// Points into the record itself, so the three bytes change with the next setTimeDate.
const uint8_t* time(const uint8_t* info) { return info + kTime; }
const uint8_t* date(const uint8_t* info) { return info + kDate; }
void setTimeDate(uint8_t* info, const uint8_t* t, const uint8_t* d)
{
    std::memcpy(info + kTime, t, 3);
    std::memcpy(info + kDate, d, 3);
}

} // namespace fe_markerinfo

using namespace fe_markerinfo;

// Resets the record to its defaults. Position -1 marks an empty recent entry, which
// fe_MarkerInfoRebuild drops.
void fe_MarkerInfoInit(uint8_t* info)
{
    setName(info, "MARKER01");
    setPhase(info, FE_MARKER_NAME_DEFAULT);
    setSymbol(info, FE_MARKER_HOME);
    setLastSymbol(info, 1);
    setHome(info, RTM_NO_HANDLE);
    for (int32_t i = 0; i < FE_MARKER_RECENT; ++i) {
        setRecent(info, i, RTM_NO_HANDLE);
        setRecentPos(info, i, -1);
    }
    setRecentCount(info, 0);
    const uint8_t none[3] = {FE_MARKER_NO_FIX, FE_MARKER_NO_FIX, FE_MARKER_NO_FIX};
    setTimeDate(info, none, none);
}

// Falls back to the fixed page when the table holds no data pointer.
void* fe_MarkerPage()
{
    void* page = KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data;
    return page ? page : KTXPage_RTMMarkerPageID;
}

// Runs change between lock and unlock. If the lock fails fatally, change does not run; once
// locked, the page is unlocked even when change fails.
KtxStatus fe_MarkerPageWrite(KtxStatus (*change)(void* page, void* context), void* context)
{
    KtxPage* record = &KTX_Pages_Table[KTX_PAGE_RTM_MARKER];
    KtxStatus result = ktx_LockPage(record);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = change(record->data, context);
    const KtxStatus unlocked = ktx_UnlockPage(record);
    // A fatal result of change comes first, then a fatal unlock; otherwise the caller gets the
    // status of change, including a non-fatal one.
    return ktx_IsFatal(result) ? result : (ktx_IsFatal(unlocked) ? unlocked : result);
}

// The symbol is the low byte of the attributes, so 0x0105 gives 5. A fatal read gives -1, which no
// symbol can equal.
int32_t fe_MarkerSymbolOf(void* page, uint32_t handle)
{
    uint8_t kind = 0;
    uint16_t attributes = 0;
    if (ktx_IsFatal(rtm_SHPH_GetProperties(page, handle, &kind, &attributes))) {
        return -1;
    }
    return attributes & 0xFF;
}

// Stops at the first fatal error, leaving the entries before it already updated.
KtxStatus fe_SUB_UpdateRecentPositions(uint8_t* info)
{
    void* page = fe_MarkerPage();
    for (int32_t i = 0; i < recentCount(info); ++i) {
        int16_t index = -1;
        const KtxStatus result = rtm_SHPH_GetSequentialIndex(page, recent(info, i), &index);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // A marker the store does not find without a fatal error gets -1, so the next rebuild
        // removes it.
        setRecentPos(info, i, result == KTX_SUCCESS ? index : -1);
    }
    return KTX_SUCCESS;
}

// Derives home and the recent handles anew from the marker page. Home is only ever the first
// marker of the line, and only if it carries the home symbol.
void fe_MarkerInfoRebuild(uint8_t* info)
{
    void* page = fe_MarkerPage();
    uint32_t first = RTM_NO_HANDLE;
    const bool hasFirst = rtm_GetFirstOfLine(page, &first) == KTX_SUCCESS && first != RTM_NO_HANDLE;
    setHome(info, hasFirst && fe_MarkerSymbolOf(page, first) == FE_MARKER_HOME ? first : RTM_NO_HANDLE);
    // The handles of the recently visited markers come from their stored
    // positions: an entry whose position the store refuses is dropped.
    int32_t kept = 0;
    // Read once, because the stored count stays at its old value until the end.
    const int32_t count = recentCount(info);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t position = recentPos(info, i);
        uint32_t handle = RTM_NO_HANDLE;
        if (position < 0 || rtm_SHSI_GetPointHandle(page, position, &handle) != KTX_SUCCESS ||
            handle == RTM_NO_HANDLE) {
            continue;
        }
        // Entries move down in place; kept never exceeds i, so no unread entry is overwritten.
        // Positions 4, -1, 7 become 4, 7 if the store accepts both.
        setRecent(info, kept, handle);
        setRecentPos(info, kept, position);
        ++kept;
    }
    // Clears the slots behind the kept entries, so no old handle remains there.
    for (int32_t i = kept; i < FE_MARKER_RECENT; ++i) {
        setRecent(info, i, RTM_NO_HANDLE);
        setRecentPos(info, i, -1);
    }
    setRecentCount(info, kept);
}
