// The marine edition's blue-pages start-up for a chart: the ports of the
// chart's port-services directory into the place list, the tide and
// current stations counted, and the tide/current context bound with the
// port filter.
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/features/gp_places.h"

#include "chart/ch2_resource.h"
#include "chart/cha.h"
#include "marine/bp.h"
#include "marine/tc_records.h"

#include <cstdio>
#include <vector>

using namespace fe_bp;

namespace {

// Two kinds of number share this list. 1, 5 and 6 are qualifiers for bp_SetFilterQualifier, while
// kTideList and kCurrentList index gotoPortLists. kPorts and kTideList are both 1 but not
// interchangeable.
constexpr int32_t kPorts = 1;
constexpr int32_t kTides = 5;
constexpr int32_t kCurrents = 6;
constexpr int32_t kPortKind = 0;
constexpr int32_t kAllSites = 3;
constexpr int32_t kTideList = 1;
constexpr int32_t kCurrentList = 2;

// The site codes of the context's filter in name order. *tooLong when a
// reply states more codes than the block holds.
KtxStatus readCodes(BPContext* ctx, std::vector<int32_t>* codes, bool* tooLong)
{
    // block[0] receives the count and the codes follow from block[1], hence one element more than
    // kBlock. The buffer is static and so shared by every call; each reply is copied out before
    // the next is requested.
    static int32_t block[1 + kBlock];
    int32_t scan = kFirstBlock;
    for (;;) {
        const KtxStatus result = bp_GetSiteCodesByNameIdx(ctx, scan, block, kBlock);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const int32_t n = block[0];
        // Tested before the copy, since block + 1 + n would lie past the buffer. The result is
        // still success, so callers have to look at *tooLong as well.
        if (n > kBlock) {
            *tooLong = true;
            return KTX_SUCCESS;
        }
        codes->insert(codes->end(), block + 1, block + 1 + n);
        // A reply that is not full ends the scan. A full one leaves open whether more follow, so a
        // filter with exactly kBlock codes takes a second call.
        if (result != KTX_SUCCESS || n < kBlock) {
            return KTX_SUCCESS;
        }
        scan = kNextBlock;
    }
}

// One Seen is carried through the port, tide and current passes, and a member that has turned
// false stays false, so it sums up all three lists.
struct Seen {
    bool noFlag = true;
    bool noItems = true;
};

// The display flags and service items of the codes, while either is unseen.
KtxStatus flagPass(const BPContext* ctx, const std::vector<int32_t>& codes, Seen* seen)
{
    for (const int32_t code : codes) {
        if (!seen->noFlag && !seen->noItems) {
            break;
        }
        uint16_t flags = 0;
        KtxStatus result = bp_GetPortFlag(ctx, code, &flags);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // A reply that fails without being fatal counts as nothing seen for this code, and the
        // loop goes on to the next.
        if (result == KTX_SUCCESS && flags != 0) {
            seen->noFlag = false;
        }
        int32_t items = 0;
        result = bp_GetPortNumItems(ctx, code, &items);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result == KTX_SUCCESS && items > 0) {
            seen->noItems = false;
        }
    }
    return KTX_SUCCESS;
}

// The stations of a qualifier on the tide/current context: their count into
// the goto-port list's count word, their codes through the flag pass.
KtxStatus stations(FrontEndDBase* db, int32_t qualifier, int32_t list, Seen* seen, bool* tooLong)
{
    BPContext* ctx = &db->tideCurrentContext;
    // Cleared before the status test, so that without a loaded tide context the list shows 0 and
    // not an earlier chart's count.
    db->gotoPortLists[list].count = 0;
    if (db->tideCurrentStatus != kLoaded) {
        return KTX_SUCCESS;
    }
    KtxStatus result = bp_SetFilterQualifier(ctx, qualifier);
    if (!ktx_IsFatal(result)) {
        result = bp_GetPortsNumber(ctx, &db->gotoPortLists[list].count);
    }
    std::vector<int32_t> codes;
    if (!ktx_IsFatal(result)) {
        result = readCodes(ctx, &codes, tooLong);
    }
    // With *tooLong set the code list is incomplete, so the flag pass is skipped and attach gives
    // up the chart's port services.
    return ktx_IsFatal(result) || *tooLong ? result : flagPass(ctx, codes, seen);
}

// Ends in one of three ways: a fatal result is passed up, unusable chart data goes through
// notAvailable and still returns success, and otherwise the places are listed and the services
// list is loaded.
KtxStatus attach(FrontEndDBase* db, int32_t chart)
{
    // The range is tested first, so cha_IsChartLoaded is asked only about an existing slot.
    if (chart < 0 || chart >= CHA_CHARTS || !cha_IsChartLoaded(chart)) {
        notAvailable(db);
        return KTX_SUCCESS;
    }
    BluePagesDir directory{};
    KtxStatus result = ch2_LoadBluePagesDirectory(chart, &directory);
    if (result != KTX_SUCCESS) {
        notAvailable(db);
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    BPContext* ports = &db->portServicesContext;
    uint32_t address = 0;
    result = ch2_GetBluePagesAddress(&directory, &address, 1);
    if (!ktx_IsFatal(result)) {
        result = bp_SetBluePagesStatus(ports, BP_FORMAT_CHART, static_cast<int32_t>(address));
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    ports->rangeStart = ports->rangeEnd = 0;
    result = bp_ReadBPTableAddr(ports, chart);
    // Compared before the ktx_IsFatal test, so a chart whose table has no signature or a bad
    // header counts as one without port services and does not fail the start-up.
    if (result == BP_NO_SIGNATURE || result == BP_BAD_HEADER) {
        notAvailable(db);
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Has to come before the station passes below, which query this context and skip it unless
    // tideCurrentStatus is kLoaded.
    result = fe_LoadTCbpContext(db, chart);
    if (ktx_IsFatal(result)) {
        return result;
    }
    tc_SetLocalTimeOffset(ports, settingsOffset(db));
    db->portServicesStatus = kLoaded;

    result = bp_SetFilterQualifier(ports, kPorts);
    if (!ktx_IsFatal(result)) {
        result = fe_InitBPLanguage(db);
    }
    if (!ktx_IsFatal(result)) {
        result = bp_GetMaxSiteRange(ports, &db->largestSiteRange, 1);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SUB_InitBPGrphMode(ports);
    }
    if (result == FE_NO_GRAPHIC_MODE) {
        notAvailable(db);
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }

    // Every reply is read before a place is listed: a directory that
    // answers more codes than the block holds lists nothing.
    const int32_t qualifier = ports->filter;
    std::vector<int32_t> portCodes;
    Seen seen;
    bool tooLong = false;
    result = bp_SetFilterQualifier(ports, qualifier);
    if (!ktx_IsFatal(result)) {
        result = bp_SetSiteFilters(ports, qualifier, kAllSites, nullptr);
    }
    if (!ktx_IsFatal(result)) {
        result = bp_GetPortsNumber(ports, &db->gotoNearestPortCount);
    }
    if (!ktx_IsFatal(result)) {
        result = readCodes(ports, &portCodes, &tooLong);
    }
    if (!ktx_IsFatal(result) && !tooLong) {
        result = flagPass(ports, portCodes, &seen);
    }
    if (!ktx_IsFatal(result) && !tooLong) {
        result = stations(db, kTides, kTideList, &seen, &tooLong);
    }
    if (!ktx_IsFatal(result) && !tooLong) {
        result = stations(db, kCurrents, kCurrentList, &seen, &tooLong);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (tooLong) {
        std::printf("\n\r Port services of chart %d: a reply of more than %d codes", static_cast<int>(chart),
                    static_cast<int>(kBlock));
        std::fflush(stdout);
        // The passes above have already stored gotoNearestPortCount and perhaps the tide and
        // current counts. They are reset so that no count remains for codes that were not read in
        // full.
        for (FeGotoPortList& list : db->gotoPortLists) {
            fe_SUB_InitGotoPortList(&list);
        }
        db->gotoNearestPortCount = 0;
        notAvailable(db);
        return KTX_SUCCESS;
    }

    for (const int32_t code : portCodes) {
        PortInfoEntry place{code, "", 0, 0};
        NvMeterPos position{};
        result = bp_GetPortName(ports, code, place.name, kNameChars + 1);
        if (!ktx_IsFatal(result)) {
            result = bp_GetPortCoord(ports, code, &position);
        }
        // Only a fatal result stops the loop. After a milder failure the port is still added, with
        // whatever position holds, which starts at (0, 0).
        if (!ktx_IsFatal(result)) {
            place.x = position.x;
            place.y = position.y;
            result = gp_DataAddPortToList(&place, chart, kPortKind);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Puts back the qualifier saved before the site filters were changed.
    result = bp_SetFilterQualifier(ports, qualifier);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // One site is enough: if no port has a flag but one tide station answers flags 4, noFlag is
    // false and the summary is kSomeSite. With no codes at all both summaries are kNoSite.
    db->portFlagSummary = seen.noFlag ? kNoSite : kSomeSite;
    db->portItemsSummary = seen.noItems ? kNoSite : kSomeSite;
    return GN_LoadServicesList(db);
}

} // namespace

KtxStatus fe_InitBluePages(FrontEndDBase* db, int32_t chart) { return startUp(db, chart, attach); }

KtxStatus fe_LoadTCbpContext(FrontEndDBase* db, int32_t chart)
{
    bool bound = false;
    const KtxStatus result = bindTideContext(db, chart, &bound);
    // The port filter is set only on a context that was really bound; otherwise the binding's own
    // result goes back unchanged.
    return ktx_IsFatal(result) || !bound ? result : bp_SetFilterQualifier(&db->tideCurrentContext, kPorts);
}
