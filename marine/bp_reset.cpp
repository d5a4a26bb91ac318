// Binding a port-services context to a directory: the signature, the base,
// the section table and the kept section descriptors.
#include "marine/bp_priv.h"

#include <cstring>

namespace {

// Binds a context to a port-services directory on a slot and finds sections in it afterwards. A
// caller resets the context, sets the format and loader base, then calls bp_ReadBPTableAddr, which
// checks the signature, works out the base, walks the section table and keeps descriptors for the
// types bp_KeptSection knows. The order matters: the reset wipes format and loader base, and the
// walk starts from ctx->base. bp_GetTableAddr walks the table on the slot again, so it also finds
// sections that have no kept descriptor.
constexpr uint16_t kFileSignatureLow = 0x9753;
constexpr uint16_t kFileSignatureHigh = 0x8642;
constexpr uint16_t kFileHeaderLength = 58;
constexpr uint32_t kFileBaseOffset = 54;
constexpr uint32_t kTableCountOffset = 10;
constexpr uint32_t kTableOffsets = 12;
constexpr uint16_t kMinimumEntries = 9;
constexpr int32_t kFirstRequired = 2;
constexpr int32_t kLastRequired = 10;
constexpr int32_t kPortHeaderBytes = 12;
constexpr uint16_t kItemDataType = 11;

void clearDescriptors(BPContext* ctx)
{
    // Types 3 and 5 have no field in the context, so bp_KeptSection returns nullptr for them and
    // the loop steps over them.
    for (int32_t type = 2; type <= BP_DATA_DESCRIPTION_LIST; ++type) {
        if (BPSection* section = bp_KeptSection(ctx, type)) {
            *section = {};
        }
    }
    ctx->tokens = {};
    ctx->icons = {};
}

// The extra header length of a companion file: its first word when the
// chart signature follows it.
uint32_t extraHeader(const BPContext* ctx, int32_t slot, uint32_t base, bool* failed)
{
    if (ctx->format != BP_FORMAT_COMPANION) {
        return 0;
    }
    BpCursor cursor(slot, base + CH2_PRESENCE_OFFSET);
    const uint32_t signature = cursor.u32();
    cursor.at(base);
    const uint16_t length = cursor.u16();
    *failed = cursor.failed();
    // Without the signature the table lies directly at the base. With it and a first word of 64,
    // walkTable reads the entry count at base + 74 and the first offset at base + 76.
    return signature == CH2_PRESENCE_VALUE ? length : 0;
}

// Walks the section table, calling visit(type, start, header cursor) for
// each entry; BP_BAD_TABLE for fewer than 9 entries.
template <typename Visit>
KtxStatus walkTable(const BPContext* ctx, int32_t slot, Visit visit)
{
    const uint32_t base = static_cast<uint32_t>(ctx->base);
    bool failed = false;
    const uint32_t table = base + extraHeader(ctx, slot, base, &failed);
    BpCursor cursor(slot, table + kTableCountOffset);
    const uint16_t entries = cursor.u16();
    if (failed || cursor.failed()) {
        return CH2_READ_FAILED;
    }
    if (entries < kMinimumEntries) {
        return BP_BAD_TABLE;
    }
    for (uint32_t i = 0; i < entries; ++i) {
        cursor.at(table + kTableOffsets + 4 * i);
        // Section offsets count from the base, not from the table, so a companion's extra header
        // moves the table but not the sections.
        const uint32_t start = base + cursor.u32();
        BpCursor section(slot, start);
        const uint32_t length = section.u32();
        const uint16_t type = section.u16();
        section.skip(2);
        const uint16_t size = section.u16();
        const uint16_t count = section.u16();
        // Tested before the visit, so a visitor does not see values from a failed read.
        if (cursor.failed() || section.failed()) {
            return CH2_READ_FAILED;
        }
        if (visit(type, start, length, size, count)) {
            break;
        }
    }
    return KTX_SUCCESS;
}

} // namespace

BPSection* bp_KeptSection(BPContext* ctx, int32_t type)
{
    switch (type) {
    case 2: return &ctx->languages;
    case 4: return &ctx->modes;
    case 6: return &ctx->groups;
    case 7: return &ctx->items;
    case 8: return &ctx->coordinates;
    case 9: return &ctx->nameRecords;
    case 10: return &ctx->headers;
    case 11: return &ctx->itemData;
    case 12: return &ctx->common;
    case 13: return &ctx->tides;
    case 14: return &ctx->currents;
    case 15: return &ctx->objects;
    case 16: return &ctx->externalNames;
    case 17: return &ctx->descriptions;
    default: return nullptr;
    }
}

const BPSection* bp_KeptSection(const BPContext* ctx, int32_t type)
{
    // The cast lets both overloads share one switch, which takes addresses and writes nothing.
    return bp_KeptSection(const_cast<BPContext*>(ctx), type);
}

KtxStatus bp_ResetBPTable(BPContext* ctx)
{
    // Also wipes the format and loader base, so bp_SetBluePagesStatus has to come after this call.
    // Zeroing alone would leave the context pointing at slot 0, hence the -1 below.
    std::memset(ctx, 0, sizeof *ctx);
    ctx->slot = -1;
    ctx->selection = BP_SELECT_ALL;
    ctx->format = BP_FORMAT_CHART;
    return KTX_SUCCESS;
}

KtxStatus bp_SetBluePagesStatus(BPContext* ctx, uint8_t format, int32_t base)
{
    ctx->format = format;
    ctx->loaderBase = base;
    return KTX_SUCCESS;
}

uint8_t bp_GetChartFormat(const BPContext* ctx) { return ctx->format; }

KtxStatus bp_ChartPresence(const BPContext* ctx, int32_t slot)
{
    BpCursor cursor(slot, CH2_PRESENCE_OFFSET);
    // A format other than file or chart has no signature test here and passes unless the cursor
    // has failed. In the two tested formats a failed read is reported as BP_NO_SIGNATURE, not as
    // CH2_READ_FAILED.
    bool present = true;
    if (ctx->format == BP_FORMAT_FILE) {
        const uint16_t low = cursor.u16();
        const uint16_t high = cursor.u16();
        present = low == kFileSignatureLow && high == kFileSignatureHigh;
    } else if (ctx->format == BP_FORMAT_CHART) {
        present = cursor.u32() == CH2_PRESENCE_VALUE;
    }
    return present && !cursor.failed() ? KTX_SUCCESS : BP_NO_SIGNATURE;
}

KtxStatus bp_ReadBPTableAddr(BPContext* ctx, int32_t slot)
{
    // Done before any check, so the slot's site order is dropped even when the binding then fails.
    bp_ForgetSiteOrder(slot);
    KtxStatus status = bp_ChartPresence(ctx, slot);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t base = static_cast<uint32_t>(ctx->loaderBase);
    BpCursor cursor(slot, 0);
    // A file carries its own base and ignores loaderBase. The base field fills bytes 54 to 57, the
    // end of the 58-byte header, so a base of 57 would point into the header and is refused, while
    // 58 is accepted.
    if (ctx->format == BP_FORMAT_FILE) {
        const uint16_t length = cursor.u16();
        cursor.at(kFileBaseOffset);
        base = cursor.u32();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        if (length != kFileHeaderLength || base < kFileHeaderLength) {
            return BP_BAD_HEADER;
        }
    } else if (ctx->rangeStart != ctx->rangeEnd) {
        // The word at offset 0 gives a length to step over, plus its own two bytes: a value of 100
        // moves the base by 102.
        base += 2u + cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
    }
    ctx->filter = 1;
    ctx->slot = slot;
    ctx->names = {};
    // walkTable reads ctx->base, so it must be set before the walk. The old descriptors go at the
    // same time, so a table refused below leaves none of the previous directory's sections behind.
    ctx->base = static_cast<int32_t>(base);
    clearDescriptors(ctx);

    BPSection found[BP_DATA_DESCRIPTION_LIST + 1] = {};
    uint32_t seen = 0;
    status = walkTable(ctx, slot, [&](uint16_t type, uint32_t start, uint32_t length, uint16_t size,
                                      uint16_t count) {
        if (type <= BP_DATA_DESCRIPTION_LIST && type != 3 && type != 5 && type >= 2) {
            // Added in 64 bits so that a damaged length cannot wrap round to a small end; a sum
            // above 0xFFFFFFFF is capped there.
            const uint64_t end = static_cast<uint64_t>(start) + length;
            // findInMap steps through type 11 by BP_ITEM_DATA_STEP whatever record size the header
            // states, so its record count must be worked out with the same step.
            const uint32_t step = type == kItemDataType ? BP_ITEM_DATA_STEP : size;
            found[type] = {static_cast<int32_t>(start), static_cast<int32_t>(end > UINT32_MAX ? UINT32_MAX : end),
                           bp_RecordsHeld(length, step, count), size};
        }
        if (type >= kFirstRequired && type <= kLastRequired) {
            seen |= 1u << type;
        }
        return false;
    });
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Types 3 and 5 are required too, although no descriptor is kept for them. A table without
    // type 5, for example, leaves bit 0x20 of seen clear.
    for (int32_t type = kFirstRequired; type <= kLastRequired; ++type) {
        if ((seen & (1u << type)) == 0) {
            return BP_BAD_TABLE;
        }
    }
    // A header record shorter than its three offsets cannot give a port code.
    if (found[10].size < kPortHeaderBytes) {
        return BP_BAD_TABLE;
    }
    // Copied only after the checks above have passed. An optional type missing from the table,
    // such as 13, is copied as an all-zero descriptor.
    for (int32_t type = 2; type <= BP_DATA_DESCRIPTION_LIST; ++type) {
        if (BPSection* section = bp_KeptSection(ctx, type)) {
            *section = found[type];
        }
    }
    // Repeats the signature test after the reads, so a directory that vanished during the walk
    // does not give success. The descriptors are already filled in by then.
    return bp_ChartPresence(ctx, slot);
}

KtxStatus bp_GetTableAddr(const BPContext* ctx, int32_t type, int32_t* start, int32_t slot)
{
    *start = 0;
    return bp_Signed(ctx, [&] {
        bool hit = false;
        const KtxStatus status = walkTable(ctx, slot, [&](uint16_t entryType, uint32_t entryStart, uint32_t,
                                                          uint16_t, uint16_t) {
            if (entryType == type) {
                *start = static_cast<int32_t>(entryStart);
                hit = true;
            }
            return hit;
        });
        // To a caller looking for one section, a table too short to use is the same as a missing
        // section.
        if (status == BP_BAD_TABLE) {
            return BP_NO_SECTION;
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        return hit ? KTX_SUCCESS : BP_NO_SECTION;
    });
}
