// The port-services reader's record readers (sites, service entries, group
// and item records, strings) and the alphabetical scans of the name section.
#include "marine/bp_priv.h"

#include <algorithm>

namespace {

// Byte offsets inside a name record: the main-port offset lies at 4 and the offset of the site's
// own header at 8.
constexpr uint32_t kNameRecordMain = 4;
constexpr uint32_t kNameRecordOwn = 8;

// The port code of name record i.
KtxStatus codeOfName(const BPContext* ctx, int32_t i, PortCode* code)
{
    BpCursor cursor(ctx->slot, bp_Record(ctx->nameRecords, static_cast<uint32_t>(i)) + kNameRecordOwn);
    const uint32_t own = cursor.u32();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    *code = bp_CodeOfHeader(ctx, own);
    return KTX_SUCCESS;
}

// Whether name record i passes the site filter and the selection mode.
KtxStatus namePasses(const BPContext* ctx, int32_t i, PortCode* code, bool* passes)
{
    *passes = false;
    const KtxStatus status = codeOfName(ctx, i, code);
    // A site type outside the qualifier table comes back as an error rather than as a name that
    // doesn't pass, so it ends the scan that called this.
    return status == KTX_SUCCESS ? bp_PassesBoth(ctx, *code, passes) : status;
}

// The first name index from `from` on, by `step`, that passes both
// filters, else `none`.
KtxStatus passingFrom(const BPContext* ctx, int32_t from, int32_t step, int32_t none, int32_t* index)
{
    // A start of -1 or of the record count skips the loop and yields `none`. Callers rely on this
    // at both ends of the list.
    for (int32_t i = from; i >= 0 && i < ctx->nameRecords.count; i += step) {
        PortCode code = 0;
        bool passes = false;
        const KtxStatus status = namePasses(ctx, i, &code, &passes);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (passes) {
            *index = i;
            return KTX_SUCCESS;
        }
    }
    *index = none;
    return KTX_SUCCESS;
}

// Whether the site offers item `code` (kind 1) or an item of group `code`.
KtxStatus offers(const BPContext* ctx, PortCode port, int32_t kind, int32_t code, bool* found)
{
    BpSite site;
    const KtxStatus status = bp_ReadSite(ctx, port, &site);
    return status == KTX_SUCCESS ? bp_Offers(ctx, site.header, kind, code, found) : status;
}

// One page of the alphabetical list, forward or backward from the cursor.
KtxStatus scanNames(BPContext* ctx, bool backward, bool byService, int32_t kind, int32_t code, int32_t* list,
                    int32_t capacity)
{
    // list[0] holds the number of codes and the codes follow from list[1], so the caller's array
    // needs capacity + 1 elements.
    list[0] = 0;
    const int32_t total = ctx->nameRecords.count;
    int32_t n = 0;
    // Stays -1 if no record is read, which the cursor updates below turn into a restart.
    int32_t lastRead = -1;
    const int32_t from = backward ? ctx->names.previous : ctx->names.next;
    const int32_t step = backward ? -1 : 1;
    for (int32_t i = from; i >= 0 && i < total && n < capacity; i += step) {
        lastRead = i;
        PortCode port = 0;
        bool passes = false;
        KtxStatus status = namePasses(ctx, i, &port, &passes);
        // The service test comes last because it needs further reads, and it can only narrow what
        // the two filters let through.
        if (status == KTX_SUCCESS && passes && byService) {
            status = offers(ctx, port, kind, code, &passes);
        }
        if (status != KTX_SUCCESS) {
            // An error keeps the count of codes found so far but leaves the name cursor where it
            // was; a backward page is then still in reverse order.
            list[0] = n;
            return status;
        }
        if (passes) {
            list[1 + n++] = port;
        }
    }
    list[0] = n;
    if (backward) {
        // A backward scan meets names from last to first. Hits at records 9, 7 and 4 are turned
        // round to 4, 7, 9, so both directions deliver alphabetical order.
        std::reverse(list + 1, list + 1 + n);
        // The next backward page starts at the nearest passing record before the last one read. If
        // there is none, names.last is stored and paging wraps to the end; passing 0 for "nothing
        // read" forces the same result.
        const KtxStatus status = bp_SetNamePrevIdx(ctx, &ctx->names, lastRead < 0 ? 0 : lastRead,
                                                   &ctx->names.previous);
        if (status != KTX_SUCCESS) {
            return status;
        }
    } else {
        // Mirrors the backward case: passing the total starts the search beyond the list, so
        // names.first is stored and paging wraps to the beginning.
        const KtxStatus status = bp_SetNameNextIdx(ctx, &ctx->names, lastRead < 0 ? total : lastRead,
                                                   &ctx->names.next);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    // The cursor has already moved by now, so an empty page still affects where the next call
    // begins.
    return n == 0 ? BP_NO_NAME : KTX_SUCCESS;
}

} // namespace

PortCode bp_CodeOfHeader(const BPContext* ctx, uint32_t header)
{
    const uint32_t size = static_cast<uint32_t>(ctx->headers.size);
    // Inverse of the offset sum in bp_ReadSite. With 20-byte headers, offset 52 gives (52 - 12) /
    // 20 + 1 = 3. A size of 0 is replaced by 1 to avoid dividing by zero.
    return static_cast<PortCode>((header - BP_SECTION_HEADER) / (size == 0 ? 1 : size) + 1);
}

KtxStatus bp_ReadSite(const BPContext* ctx, PortCode code, BpSite* site)
{
    // Codes count from 1: code 3 with 20-byte headers lies at 20 * 2 + 12 = 52 from the section
    // start.
    const uint32_t rel = static_cast<uint32_t>(ctx->headers.size) * static_cast<uint32_t>(code - 1) + BP_SECTION_HEADER;
    site->header = bp_Start(ctx->headers) + rel;
    BpCursor cursor(ctx->slot, site->header);
    // The header opens with three offsets in this fixed order, each relative to a different
    // section: headers, coordinates, name records. Swapping the reads would add the wrong base.
    site->block = bp_Start(ctx->headers) + cursor.u32();
    site->coordinate = bp_Start(ctx->coordinates) + cursor.u32();
    site->nameRecord = bp_Start(ctx->nameRecords) + cursor.u32();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

KtxStatus bp_ReadFlags(const BPContext* ctx, PortCode code, uint16_t* flags)
{
    BpSite site;
    const KtxStatus status = bp_ReadSite(ctx, code, &site);
    if (status != KTX_SUCCESS) {
        return status;
    }
    BpCursor cursor(ctx->slot, site.block);
    *flags = cursor.u16();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

KtxStatus bp_ReadQualifier(const BPContext* ctx, PortCode code, int32_t* qualifier)
{
    uint16_t flags = 0;
    const KtxStatus status = bp_ReadFlags(ctx, code, &flags);
    if (status != KTX_SUCCESS) {
        *qualifier = 0;
        return status;
    }
    // A type outside the table also sets the qualifier to 0, so it is defined on every path out of
    // here.
    return bp_ConvertSiteQualifier(flags, qualifier);
}

KtxStatus bp_PassesSiteFilter(const BPContext* ctx, PortCode code, bool* passes)
{
    int32_t qualifier = 0;
    const KtxStatus status = bp_ReadQualifier(ctx, code, &qualifier);
    *passes = status == KTX_SUCCESS && bp_PassesFilter(ctx, qualifier);
    return status;
}

KtxStatus bp_PassesBoth(const BPContext* ctx, PortCode code, bool* passes)
{
    KtxStatus status = bp_PassesSiteFilter(ctx, code, passes);
    if (status == KTX_SUCCESS && *passes) {
        // Runs only for a site that passed the filter, because bp_PassesSelection overwrites
        // *passes and would otherwise undo a refusal.
        status = bp_PassesSelection(ctx, code, passes);
    }
    return status;
}

KtxStatus bp_ReadMainOffset(const BPContext* ctx, uint32_t nameRecord, uint32_t* main)
{
    BpCursor cursor(ctx->slot, nameRecord + kNameRecordMain);
    *main = cursor.u32();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

KtxStatus bp_PassesSelection(const BPContext* ctx, PortCode code, bool* passes)
{
    *passes = true;
    // Any other mode accepts every site without reading a record.
    if (ctx->selection != BP_SELECT_MAIN && ctx->selection != BP_SELECT_SECONDARY) {
        return KTX_SUCCESS;
    }
    BpSite site;
    KtxStatus status = bp_ReadSite(ctx, code, &site);
    uint32_t main = 0;
    if (status == KTX_SUCCESS) {
        // A main offset of 0 marks a main port. With BP_SELECT_SECONDARY and an offset of 52, both
        // comparisons below are false and therefore equal, so the site passes. After a failed read
        // the flag means nothing; check the status first.
        status = bp_ReadMainOffset(ctx, site.nameRecord, &main);
    }
    *passes = (main == 0) == (ctx->selection == BP_SELECT_MAIN);
    return status;
}

KtxStatus bp_ReadServiceEntries(const BPContext* ctx, uint32_t block, uint32_t* first, uint32_t* count)
{
    // The entry count is the word at byte 6, the last field of the 8-byte block head.
    BpCursor cursor(ctx->slot, block + 6);
    *count = cursor.u16();
    *first = block + BP_PORT_BLOCK_HEAD;
    if (cursor.failed()) {
        *count = 0;
        return CH2_READ_FAILED;
    }
    // The sum is made in 64 bits so that a large count can't wrap past the check. A block at 1000
    // with 10 entries starts them at 1008 and ends at 1068.
    const uint64_t end = static_cast<uint64_t>(*first) + uint64_t{*count} * BP_SERVICE_ENTRY;
    if (end > bp_End(ctx->headers)) {
        *count = 0;
        return BP_OVERRUN;
    }
    return KTX_SUCCESS;
}

KtxStatus bp_ReadSiteEntries(const BPContext* ctx, PortCode port, int32_t* qualifier, uint32_t* first,
                             uint32_t* count)
{
    *first = 0;
    *count = 0;
    // The qualifier comes first, so a site with a type outside the table returns with no entries.
    KtxStatus status = bp_ReadQualifier(ctx, port, qualifier);
    BpSite site;
    if (status == KTX_SUCCESS) {
        status = bp_ReadSite(ctx, port, &site);
    }
    return status == KTX_SUCCESS ? bp_ReadServiceEntries(ctx, site.block, first, count) : status;
}

KtxStatus bp_ReadService(const BPContext* ctx, int32_t kind, int32_t number, BpService* service)
{
    const BPSection& section = kind == BP_KIND_ITEM ? ctx->items : ctx->groups;
    if (!bp_Present(section)) {
        return BP_NO_SECTION;
    }
    // Numbers count from 1, while bp_Record counts from 0, hence the subtraction below.
    if (number < 1 || number > section.count) {
        return BP_NUMBER_RANGE;
    }
    BpCursor cursor(ctx->slot, bp_Record(section, static_cast<uint32_t>(number - 1)));
    service->icon = cursor.u16();
    service->token = cursor.u16();
    service->parent = cursor.u16();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

KtxStatus bp_ReadString(int32_t slot, uint32_t offset, uint32_t limit, char* buf, int32_t len)
{
    // With no room even for the NUL, buf is left untouched and the call still succeeds.
    if (len <= 0) {
        return KTX_SUCCESS;
    }
    BpCursor cursor(slot, offset);
    int32_t n = 0;
    for (;;) {
        // Tested before each byte, so the terminating NUL itself must lie below the limit. Both
        // error exits still terminate what was copied.
        if (cursor.pos() >= limit) {
            buf[n] = '\0';
            return BP_OVERRUN;
        }
        const char c = static_cast<char>(cursor.u8());
        if (cursor.failed()) {
            buf[n] = '\0';
            return CH2_READ_FAILED;
        }
        if (c == '\0') {
            break;
        }
        // Characters beyond the buffer are read and dropped, so the search for the NUL goes on.
        // With len 4, "Harbour" becomes "Har" and the result is success.
        if (n < len - 1) {
            buf[n++] = c;
        }
    }
    buf[n] = '\0';
    return KTX_SUCCESS;
}

KtxStatus bp_SetNamePrevIdx(const BPContext* ctx, const BPNameCursor* cursor, int32_t index, int32_t* previous)
{
    // The index itself is excluded: 5 starts the search at 4. Values above the record count are
    // clamped, so the count starts at the last record.
    return passingFrom(ctx, std::min(index, ctx->nameRecords.count) - 1, -1, cursor->last, previous);
}

KtxStatus bp_SetNameNextIdx(const BPContext* ctx, const BPNameCursor* cursor, int32_t index, int32_t* next)
{
    // Also excludes the index, so -1 starts at record 0; lower values are raised to -1.
    return passingFrom(ctx, std::max(index, -1) + 1, 1, cursor->first, next);
}

KtxStatus bp_ScanNamesForward(BPContext* ctx, int32_t* list, int32_t capacity)
{
    return scanNames(ctx, false, false, 0, 0, list, capacity);
}

KtxStatus bp_ScanNamesBackward(BPContext* ctx, int32_t* list, int32_t capacity)
{
    return scanNames(ctx, true, false, 0, 0, list, capacity);
}

KtxStatus bp_ScanNamesForwardByService(BPContext* ctx, int32_t kind, int32_t code, int32_t* list, int32_t capacity)
{
    return scanNames(ctx, false, true, kind, code, list, capacity);
}

KtxStatus bp_ScanNamesBackwardByService(BPContext* ctx, int32_t kind, int32_t code, int32_t* list, int32_t capacity)
{
    return scanNames(ctx, true, true, kind, code, list, capacity);
}
