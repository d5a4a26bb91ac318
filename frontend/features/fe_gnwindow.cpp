// The column built at chart load: the database services' icons kept, the
// list ordered, English names where needed, and the column's frame for the
// number of services listed.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include <algorithm>

namespace {

// Prepares the service column: collects one icon per service code, has the list aligned, loads the
// names when EnglishOnly is set, resets the bar and creates a window sized for the listed
// services. Icons come from all entries, while the window depends on the listed count, which is
// read only after the alignment.
bool premiumIcon(int32_t code) { return code == 2 || code == 7 || code == 27 || code == 28; }

// The icon of a service from the first of its charts that gives it.
void keepIcon(FrontEndDBase* db, const GnService& service)
{
    const int32_t providers = std::clamp(service.providers, 0, GN_PROVIDERS);
    for (int32_t p = 0; p < providers && GN_IconList.count < GN_ICONS; ++p) {
        const GnProvider& provider = service.provider[p];
        // This is the first free slot. The count grows only on success, so a chart that fails
        // leaves the slot to be overwritten by the next one.
        GnIcon& kept = GN_IconList.icons[GN_IconList.count];
        if (fe_gn::bindChart(db, provider.chart) &&
            fe_gn::usable(bp_GetIcon(&db->portServicesContext, provider.tokenA, provider.tokenB, &kept.icon))) {
            kept.code = service.code;
            ++GN_IconList.count;
            return;
        }
    }
}

} // namespace

KtxStatus GN_CreateGNWindow(FrontEndDBase* db)
{
    {
        // The guard covers only the icon reading, where keepIcon binds charts; its scope ends
        // before the list is aligned.
        const fe_gn::ContextGuard guard(db);
        GN_IconList.count = 0;
        const bool premium = fe_gn::premium();
        const int32_t entries = std::clamp(GN_ServicesList.entries, 0, GN_SERVICES);
        for (int32_t i = 0; i < entries && GN_IconList.count < GN_ICONS; ++i) {
            const GnService& service = GN_ServicesList.services[i];
            const bool known = std::any_of(GN_IconList.icons, GN_IconList.icons + GN_IconList.count,
                                           [&service](const GnIcon& icon) { return icon.code == service.code; });
            // Built-in codes and codes already kept take no slot; with premium on, only codes 2,
            // 7, 27 and 28 pass.
            if (!fe_gn::builtIn(service.code) && !known && (!premium || premiumIcon(service.code))) {
                keepIcon(db, service);
            }
        }
    }
    KtxStatus result = GN_AlignServiceList();
    if (!ktx_IsFatal(result) && EnglishOnly) {
        result = GN_LoadAllServiceNames(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reset even for an empty list, which then returns success without creating a window.
    GN_ServicesList.firstVisible = 0;
    GN_ServicesList.selected = -1;
    GN_ServicesList.barShown = 0;
    const int32_t listed = std::clamp(GN_ServicesList.listed, 0, GN_SERVICES);
    if (listed == 0) {
        return KTX_SUCCESS;
    }
    result = fe_gn::createColumn(listed);
    // createColumn uses the same comparison to choose the descriptor with scroll bar parts, so the
    // two must change together.
    if (!ktx_IsFatal(result) && listed > GN_VISIBLE_ROWS) {
        result = fe_gn::attachColumnBar(listed);
    }
    return result;
}
