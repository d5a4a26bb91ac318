// The names of the database services in the user's language, or in English
// where a chart's database does not speak it.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_settings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kLanguages = 19;
constexpr char kEnglishName[] = "English";

bool fixedName(int32_t code)
{
    const fe_gn::BuiltIn* builtIn = fe_gn::builtIn(code);
    return builtIn && builtIn->fixedName;
}

// Selects English in the port context; false when the database has none or
// the list cannot be read.
bool selectEnglish(FrontEndDBase* db)
{
    int32_t list[BP_LanguageListWords(kLanguages)] = {};
    if (!fe_gn::usable(bp_GetSupportedLanguage(&db->portServicesContext, list, kLanguages))) {
        return false;
    }
    const int32_t english = bp_FindListedLanguage(list, kLanguages, kEnglishName);
    return english >= 0 && fe_gn::usable(bp_SetLanguage(&db->portServicesContext, english));
}

// The names of the entries offered by the chart of `slot`.
void nameEntriesOf(FrontEndDBase* db, int32_t slot)
{
    const int32_t entries = std::clamp(GN_ServicesList.entries, 0, GN_SERVICES);
    for (int32_t i = 0; i < entries; ++i) {
        GnService& service = GN_ServicesList.services[i];
        if (fixedName(service.code)) {
            continue;
        }
        const int32_t providers = std::clamp(service.providers, 0, GN_PROVIDERS);
        for (int32_t p = 0; p < providers; ++p) {
            const GnProvider& provider = service.provider[p];
            if (provider.chart != slot) {
                continue;
            }
            char name[GN_NAME_CHARS + 1] = "";
            // A token the database cannot give keeps the name there is.
            if (fe_gn::usable(bp_GetToken(&db->portServicesContext, provider.tokenA, provider.tokenB, name,
                                          GN_NAME_CHARS + 1))) {
                std::memcpy(service.name, name, sizeof name);
            }
            break;
        }
    }
}

} // namespace

KtxStatus GN_LoadAllServiceNames(FrontEndDBase* db)
{
    const fe_gn::ContextGuard guard(db);
    const int32_t user = pc_GetInt(db->settings, PC_LANGUAGE) & 0xFF;
    int32_t charts[GN_SERVICES * GN_PROVIDERS];
    int32_t distinct = 0;
    const int32_t entries = std::clamp(GN_ServicesList.entries, 0, GN_SERVICES);
    for (int32_t i = 0; i < entries; ++i) {
        const GnService& service = GN_ServicesList.services[i];
        if (fixedName(service.code)) {
            continue;
        }
        for (int32_t p = 0; p < std::clamp(service.providers, 0, GN_PROVIDERS); ++p) {
            const int32_t slot = service.provider[p].chart;
            if (std::find(charts, charts + distinct, slot) == charts + distinct) {
                charts[distinct++] = slot;
            }
        }
    }
    for (int32_t c = 0; c < distinct; ++c) {
        if (!fe_gn::bindChart(db, charts[c])) {
            continue;
        }
        // The binding chose the user's language where the database has it.
        const bool speaks = db->bluePagesLanguage == user;
        if (!speaks && !EnglishOnly) {
            EnglishOnly = 1;
        }
        if (!speaks && !selectEnglish(db)) {
            continue;
        }
        nameEntriesOf(db, charts[c]);
    }
    return GN_AlignServiceList();
}
