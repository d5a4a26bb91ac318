// What the port-services reader's families share: the byte cursor over the
// chart engine's port-database readers, the signature guard, the section
// descriptors by type, and the readers of the site records.
#pragma once

#include "chart/ch2_record.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "marine/bp.h"

#include <cstdint>

// A cursor {slot, offset} whose reads return 0 past the end of the file and
// remember the failure.
class BpCursor {
public:
    BpCursor(int32_t slot, uint32_t offset) { SetRecordContext(&rc_, slot, offset); }
    void at(uint32_t offset) { rc_.offset = offset; }
    void skip(uint32_t n) { rc_.offset += n; }
    uint32_t pos() const { return rc_.offset; }
    uint8_t u8() { return ch_ReadByte(&rc_); }
    uint16_t u16() { return ch_ReadWord(&rc_); }
    uint32_t u32() { return ch_GetChUDblWord(&rc_); }
    int32_t i32() { return ch_GetChSDblWord(&rc_); }
    bool failed() const { return rc_.status != KTX_SUCCESS; }

private:
    RecordContext rc_;
};

constexpr uint32_t BP_SECTION_HEADER = 12;
constexpr uint32_t BP_SERVICE_ENTRY = 6;
constexpr uint32_t BP_PORT_BLOCK_HEAD = 8;
constexpr uint32_t BP_ITEM_DATA_STEP = 4;

inline bool bp_Present(const BPSection& section) { return section.start != 0; }
inline uint32_t bp_Start(const BPSection& section) { return static_cast<uint32_t>(section.start); }
inline uint32_t bp_End(const BPSection& section) { return static_cast<uint32_t>(section.end); }
// Record i (0-based) of a section.
inline uint32_t bp_Record(const BPSection& section, uint32_t i)
{
    return bp_Start(section) + BP_SECTION_HEADER + i * static_cast<uint32_t>(section.size);
}

// The records a section's length holds, at most its stated count: a
// record past the section's end is not one of its records.
inline int32_t bp_RecordsHeld(uint32_t length, uint32_t size, uint16_t count)
{
    if (size == 0 || length < BP_SECTION_HEADER) {
        return 0;
    }
    const uint32_t held = (length - BP_SECTION_HEADER) / size;
    return static_cast<int32_t>(held < count ? held : count);
}

// The kept descriptor of a section type (2, 4, 6-17), or none.
BPSection* bp_KeptSection(BPContext* ctx, int32_t type);
const BPSection* bp_KeptSection(const BPContext* ctx, int32_t type);

// Tests the signature, runs the body, tests it again; a failed test
// replaces the body's result.
template <typename Body>
KtxStatus bp_Signed(const BPContext* ctx, Body body)
{
    KtxStatus status = bp_ChartPresence(ctx, ctx->slot);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const KtxStatus result = body();
    status = bp_ChartPresence(ctx, ctx->slot);
    return status != KTX_SUCCESS ? status : result;
}

inline bool bp_PassesFilter(const BPContext* ctx, int32_t qualifier)
{
    return ctx->filter == BP_FILTER_ALL || ctx->filter == qualifier;
}

// A site's records.
struct BpSite {
    uint32_t header;   // absolute
    uint32_t block;    // absolute
    uint32_t coordinate;
    uint32_t nameRecord;
};
// Reads the port header of a code into absolute offsets.
KtxStatus bp_ReadSite(const BPContext* ctx, PortCode code, BpSite* site);
// The flags word of a code's port block.
KtxStatus bp_ReadFlags(const BPContext* ctx, PortCode code, uint16_t* flags);
// The flags word and its qualifier (BP_BAD_SITE_TYPE outside the table).
KtxStatus bp_ReadQualifier(const BPContext* ctx, PortCode code, int32_t* qualifier);
// The main-port offset of a name record (0: the site is a main port).
KtxStatus bp_ReadMainOffset(const BPContext* ctx, uint32_t nameRecord, uint32_t* main);
// Whether the site passes the selection mode.
KtxStatus bp_PassesSelection(const BPContext* ctx, PortCode code, bool* passes);
// Whether the site passes the site filter (BP_BAD_SITE_TYPE stops).
KtxStatus bp_PassesSiteFilter(const BPContext* ctx, PortCode code, bool* passes);
// Both filters.
KtxStatus bp_PassesBoth(const BPContext* ctx, PortCode code, bool* passes);
// Whether the site whose header is at the absolute offset offers item
// `code` (kind 1) or an item whose parent is group `code`.
KtxStatus bp_Offers(const BPContext* ctx, uint32_t header, int32_t kind, int32_t code, bool* found);
// The code of a header offset from the start of section 10.
PortCode bp_CodeOfHeader(const BPContext* ctx, uint32_t header);
// The service entries of a site's port block: first entry and count; the
// entries must end before section 10 does (BP_OVERRUN).
KtxStatus bp_ReadServiceEntries(const BPContext* ctx, uint32_t block, uint32_t* first, uint32_t* count);
// A site's qualifier (BP_BAD_SITE_TYPE outside the table) and service
// entries: the first entry's offset and their count.
KtxStatus bp_ReadSiteEntries(const BPContext* ctx, PortCode port, int32_t* qualifier, uint32_t* first,
                             uint32_t* count);
// The data id of an item from the item-to-data map; *found false when the
// item is not in it.
KtxStatus bp_DataIdOfItem(const BPContext* ctx, uint16_t item, uint16_t* id, bool* found);
// A group (kind 0) or item record: icon, token, parent.
struct BpService {
    uint16_t icon;
    uint16_t token;
    uint16_t parent;
};
KtxStatus bp_ReadService(const BPContext* ctx, int32_t kind, int32_t number, BpService* service);
// Copies a NUL-terminated string at offset into buf, at most len - 1
// characters and a NUL; the string must end before limit.
KtxStatus bp_ReadString(int32_t slot, uint32_t offset, uint32_t limit, char* buf, int32_t len);

// A nearest search over section 8: the sites offering kind/code (byService)
// or passing the site filter are measured; the insertion tests the site
// filter (byService) or the selection mode. Slots start at `start`; the
// distance is the squared plane distance unless a function is given.
using BpDistance = KtxStatus (*)(int32_t qx, int32_t qy, int32_t x, int32_t y, double* distance);
// Forgets what the nearest searches found of the sites of every context
// bound to the slot: called whenever a context is bound to it.
void bp_ForgetSiteOrder(int32_t slot);

struct BpNearestRule {
    bool byService;
    int32_t kind;
    int32_t code;
    double start;
    BpDistance distance;
};
KtxStatus bp_Nearest(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, int32_t* list,
                     int32_t count);
