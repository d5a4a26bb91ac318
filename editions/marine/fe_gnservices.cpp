// The marine services of a chart for goto nearest: its ports, the principal
// services some site of its port directory offers, its tide and current
// stations.
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_nearest.h"

#include "marine/bp.h"

namespace {

constexpr int32_t kPrincipalPairs = 512;
constexpr int32_t kTideFilter = 5;
constexpr int32_t kCurrentFilter = 6;

// The principal services some site offers, by the service's icon code and
// named by its token. A pair the directory cannot answer for is skipped.
KtxStatus principalServices(BPContext* ports, int32_t chart)
{
    static int32_t pairs[1 + 2 * kPrincipalPairs];
    pairs[0] = 0;
    KtxStatus result = bp_GetAllPrincipalServices(ports, pairs, kPrincipalPairs);
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    const int32_t n = pairs[0] < 0 ? 0 : pairs[0] > kPrincipalPairs ? kPrincipalPairs : pairs[0];
    for (int32_t p = 0; p < n; ++p) {
        const int32_t kind = pairs[1 + 2 * p];
        const int32_t number = pairs[2 + 2 * p];
        result = bp_CheckSitesForService(ports, kind, number);
        if (result != KTX_SUCCESS) {
            if (ktx_IsFatal(result)) {
                return result;
            }
            continue;
        }
        BPIcon icon{};
        result = bp_GetIcon(ports, kind, number, &icon);
        char name[GN_NAME_CHARS + 1] = {};
        if (result == KTX_SUCCESS) {
            result = bp_GetToken(ports, kind, number, name, sizeof name);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result == KTX_SUCCESS) {
            name[GN_NAME_CHARS] = '\0';
            GN_AddServiceToList(&GN_ServicesList, icon.code, name, GnProvider{kind, number, chart});
        }
    }
    return KTX_SUCCESS;
}

// The stations of a filter on the tide/current context, listed as the
// service when there are any.
KtxStatus stations(BPContext* ctx, int32_t filter, int32_t code, const char* name, int32_t token)
{
    KtxStatus result = bp_SetFilterQualifier(ctx, filter);
    int32_t count = 0;
    if (result == KTX_SUCCESS) {
        result = bp_GetPortsNumber(ctx, &count);
    }
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    if (count > 0) {
        GN_AddServiceToList(&GN_ServicesList, code, name, GnProvider{0, token, ctx->slot});
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus GN_LoadServicesList(FrontEndDBase* db)
{
    BPContext* ports = &db->portServicesContext;
    int32_t count = 0;
    KtxStatus result = bp_GetPortsNumber(ports, &count);
    if (result != KTX_SUCCESS) {
        // A directory that cannot count its ports offers nothing.
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    const int32_t display = pc_GetInt(db->settings, PC_LANGUAGE) & 0xFF;
    if (display != db->bluePagesLanguage && EnglishOnly == 0) {
        EnglishOnly = 1;
    }
    if (count > 0) {
        GN_AddServiceToList(&GN_ServicesList, GN_PORT, "Port", GnProvider{0, GN_ICON_PORT, ports->slot});
    }
    if (db->portServicesStatus == fe_bp::kLoaded && db->portFlagSummary == fe_bp::kSomeSite &&
        db->portItemsSummary == fe_bp::kSomeSite) {
        result = principalServices(ports, ports->slot);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (db->tideCurrentStatus != fe_bp::kLoaded) {
        return KTX_SUCCESS;
    }
    BPContext* stationsCtx = &db->tideCurrentContext;
    result = stations(stationsCtx, kTideFilter, GN_TIDE, "Tide", GN_ICON_TIDE);
    if (!ktx_IsFatal(result)) {
        result = stations(stationsCtx, kCurrentFilter, GN_CURRENT, "Current", GN_ICON_CURRENT);
    }
    return result;
}
