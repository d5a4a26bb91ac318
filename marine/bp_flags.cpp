// Site types, qualifiers and the filters of a port-services context.
#include "marine/bp_priv.h"

namespace {

// The type occupies bits 5 to 11 of the flags word, so a reader must shift first and mask
// afterwards.
constexpr uint16_t kTypeShift = 5;
constexpr uint16_t kTypeMask = 0x7F;

struct TypeQualifier {
    uint16_t type;
    int32_t qualifier;
};
constexpr TypeQualifier kQualifiers[] = {
    {0, 1}, {1, 2}, {2, 4}, {9, 3}, {17, 5}, {25, 6}, {33, 7}, {41, 8}, {49, 9}, {57, 10},
};

// The site types bp_GetPortFlag tests for filters 1, 2 and 4.
int32_t testedType(int32_t filter)
{
    // The -1 default can't equal a masked type, which lies between 0 and 127; bp_GetPortFlag reads
    // it as "make no type test".
    switch (filter) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
    }
}

} // namespace

KtxStatus bp_ConvertSiteQualifier(uint16_t flags, int32_t* qualifier)
{
    // Flags 0x0120 shifted right by 5 give type 9, which the table turns into qualifier 3.
    const uint16_t type = (flags >> kTypeShift) & kTypeMask;
    for (const TypeQualifier& entry : kQualifiers) {
        if (entry.type == type) {
            *qualifier = entry.qualifier;
            return KTX_SUCCESS;
        }
    }
    *qualifier = 0;
    return BP_BAD_SITE_TYPE;
}

KtxStatus bp_GetSiteQualifier(const BPContext* ctx, PortCode code, int32_t* qualifier)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->headers)) {
            return BP_NO_SECTION;
        }
        const KtxStatus status = bp_ReadQualifier(ctx, code, qualifier);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // The qualifier is already written when the filter refuses the site, so BP_FILTERED still
        // comes with a valid value.
        return bp_PassesFilter(ctx, *qualifier) ? KTX_SUCCESS : BP_FILTERED;
    });
}

KtxStatus bp_GetPortFlag(const BPContext* ctx, PortCode code, uint16_t* flags)
{
    return bp_Signed(ctx, [&] {
        if (!bp_Present(ctx->headers)) {
            return BP_NO_SECTION;
        }
        const KtxStatus status = bp_ReadFlags(ctx, code, flags);
        if (status != KTX_SUCCESS) {
            return status;
        }
        const int32_t type = testedType(ctx->filter);
        if (type >= 0 && ((*flags >> kTypeShift) & kTypeMask) != type) {
            return BP_FILTERED;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus bp_ItemToDataPresence(const BPContext* ctx)
{
    return bp_Present(ctx->itemData) ? KTX_SUCCESS : BP_NO_ITEM_DATA_MAP;
}

KtxStatus bp_SetSiteFilters(BPContext* ctx, int32_t filter, int32_t selection, BPNameCursor* cursor)
{
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->nameRecords)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        // Both modes must be stored before the index searches below, because those searches test
        // each name against ctx->filter and ctx->selection.
        ctx->filter = filter;
        ctx->selection = selection;
        BPNameCursor* names = cursor != nullptr ? cursor : &ctx->names;
        *names = {};
        // Searching back from the record count finds the last passing name. The cursor was just
        // cleared, so its fallback is index 0 when nothing passes.
        KtxStatus status = bp_SetNamePrevIdx(ctx, names, ctx->nameRecords.count, &names->previous);
        if (status != KTX_SUCCESS) {
            return status;
        }
        names->last = names->previous;
        // Starting at -1 makes the forward search begin with record 0. When the last index is 0,
        // first and next simply keep their cleared 0.
        if (names->last > 0) {
            status = bp_SetNameNextIdx(ctx, names, -1, &names->next);
            names->first = names->next;
        }
        return status;
    });
}

KtxStatus bp_SetFilterQualifier(BPContext* ctx, int32_t filter)
{
    return bp_SetSiteFilters(ctx, filter, ctx->selection, nullptr);
}

KtxStatus bp_SelectSiteByType(const BPContext* ctx, PortCode code, bool* selected)
{
    // Only the selection mode is tested here; the site filter plays no part in the answer.
    return bp_Signed(ctx, [&] { return bp_PassesSelection(ctx, code, selected); });
}
