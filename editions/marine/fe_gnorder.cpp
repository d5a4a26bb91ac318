// The order of the marine services list and the number the column lists.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "platform/ut.h"

#include <algorithm>
#include <utility>

namespace {

// Moves the first entry of the code in [from, end) to `to`, keeping the
// order of the others; false when the code is not listed there.
bool moveTo(GnService* services, int32_t from, int32_t end, int32_t to, int32_t code)
{
    GnService* found = std::find_if(services + from, services + end, [code](const GnService& s) { return s.code == code; });
    if (found == services + end) {
        return false;
    }
    GnService* target = services + to;
    if (found > target) {
        std::rotate(target, found, found + 1);
    } else {
        std::rotate(found, found + 1, target + 1);
    }
    return true;
}

bool listed(const GnService* services, int32_t end, int32_t code)
{
    return std::any_of(services, services + end, [code](const GnService& s) { return s.code == code; });
}

} // namespace

KtxStatus GN_AlignServiceList()
{
    GnServicesList& list = GN_ServicesList;
    GnService* s = list.services;
    const int32_t entries = std::clamp(list.entries, 0, GN_SERVICES);
    if (!fe_gn::premium()) {
        moveTo(s, 0, entries, 0, GN_PORT);
        if (listed(s, entries, GN_TIDE) && listed(s, entries, GN_CURRENT)) {
            moveTo(s, 0, entries, entries - 1, GN_TIDE);
            moveTo(s, 0, entries, entries - 1, GN_CURRENT);
        }
        list.listed = entries;
        return KTX_SUCCESS;
    }
    int32_t fixed = 0;
    for (const int32_t code : {GN_PORT, 2, 27, 7, 28, GN_TIDE, GN_CURRENT}) {
        if (moveTo(s, fixed, entries, fixed, code)) {
            ++fixed;
        }
    }
    list.listed = fixed + (entries > fixed ? 1 : 0);
    // The further services by name, in the exchange order the column has
    // always shown.
    for (int32_t i = fixed; i < entries - 1; ++i) {
        for (int32_t j = i + 1; j < entries; ++j) {
            if (ut_strcmp(s[j].name, s[i].name) < 0) {
                std::swap(s[i], s[j]);
            }
        }
    }
    return KTX_SUCCESS;
}
