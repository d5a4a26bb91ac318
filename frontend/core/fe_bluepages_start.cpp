// The ski and hiking editions' blue-pages start-up for a chart: resorts,
// huts and parks into the place lists (alone in this file, so that another
// edition's start-up takes its place at the link).
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"

#include "chart/cha.h"
#include "chart/ch2_resource.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

#include <cstdio>

using namespace fe_bp;

namespace {

// The passes over the sites: filter qualifier and place list.
struct Pass {
    int32_t qualifier;
    int32_t list;
};
// The order matters: each pass overwrites gotoNearestPortCount and the context's filter qualifier,
// so the values of the last pass, qualifier 9 into list 0, are the ones that remain.
constexpr Pass kPasses[] = {{7, 1}, {10, 2}, {9, 0}};

// One pass: the sites of a qualifier in name order into a place list.
KtxStatus fillList(FrontEndDBase* db, const Pass& pass, bool* flagFound, bool* itemsFound)
{
    BPContext* ctx = &db->portServicesContext;
    KtxStatus result = bp_SetFilterQualifier(ctx, pass.qualifier);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Word 0 is the number of codes in the block; the codes start at word 1.
    static int32_t codes[1 + kBlock];
    int32_t sites = 0;
    int32_t mode = kFirstBlock;
    for (;;) {
        result = bp_GetSiteCodesByNameIdx(ctx, mode, codes, kBlock);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const int32_t n = codes[0];
        // Checked before the loop, which would otherwise index past the array.
        if (n > kBlock) {
            return FE_ERR_BLOCK_TOO_LARGE;
        }
        for (int32_t i = 1; i <= n; ++i) {
            PortInfoEntry place{codes[i], "", 0, 0};
            NvMeterPos position{};
            KtxStatus read = bp_GetPortName(ctx, codes[i], place.name, kNameChars + 1);
            if (!ktx_IsFatal(read)) {
                read = bp_GetPortCoord(ctx, codes[i], &position);
            }
            if (!ktx_IsFatal(read)) {
                place.x = position.x;
                place.y = position.y;
                read = gp_DataAddPortToList(&place, ctx->slot, pass.list);
            }
            // The flag and item searches stop at the first site that has some. The caller passes
            // the same two variables to each pass, so a find in one pass spares the later ones the
            // reads.
            if (!ktx_IsFatal(read) && !*flagFound) {
                uint16_t flags = 0;
                read = bp_GetPortFlag(ctx, codes[i], &flags);
                *flagFound = read == KTX_SUCCESS && flags != 0;
            }
            if (!ktx_IsFatal(read) && !*itemsFound) {
                int32_t items = 0;
                read = bp_GetPortNumItems(ctx, codes[i], &items);
                *itemsFound = read == KTX_SUCCESS && items > 0;
            }
            if (ktx_IsFatal(read)) {
                return read;
            }
        }
        sites += n;
        // A block that is not full is the last. 1100 sites come as 512, 512 and 76; exactly 512
        // sites need a second call to find the end.
        if (result != KTX_SUCCESS || n < kBlock) {
            break;
        }
        mode = kNextBlock;
    }
    db->gotoNearestPortCount = sites;
    return KTX_SUCCESS;
}

KtxStatus attach(FrontEndDBase* db, int32_t chart)
{
    // The range is checked before the number is used as a slot. A chart that is not loaded is no
    // error, only a chart without blue pages.
    if (chart < 0 || chart >= CHA_CHARTS || !cha_IsChartLoaded(chart)) {
        notAvailable(db);
        return KTX_SUCCESS;
    }
    bool found = false;
    KtxStatus result = bind(&db->portServicesContext, chart, &found);
    if (ktx_IsFatal(result) || !found) {
        notAvailable(db);
        return result;
    }
    result = fe_LoadTCbpContext(db, chart);
    if (ktx_IsFatal(result)) {
        return result;
    }
    tc_SetLocalTimeOffset(&db->portServicesContext, settingsOffset(db));
    // Must be set before prepare, which chooses a language only for loaded contexts.
    db->portServicesStatus = kLoaded;
    bool usable = false;
    result = prepare(db, &usable);
    // Without the graphic mode the result is KTX_SUCCESS, yet both states go back to kNotAvailable
    // and no list is filled.
    if (ktx_IsFatal(result) || !usable) {
        notAvailable(db);
        return result;
    }
    bool flagFound = false, itemsFound = false;
    for (const Pass& pass : kPasses) {
        result = fillList(db, pass, &flagFound, &itemsFound);
        // The state is still kLoaded at this point; startUp resets it on a fatal code.
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    db->portFlagSummary = flagFound ? kSomeSite : kNoSite;
    db->portItemsSummary = itemsFound ? kSomeSite : kNoSite;
    return GN_LoadServicesList(db);
}

} // namespace

KtxStatus fe_InitBluePages(FrontEndDBase* db, int32_t chart) { return startUp(db, chart, attach); }
