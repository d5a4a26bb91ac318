// The order of the services list and the number the column lists.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include <algorithm>
#include <cstring>
#include <iterator>

KtxStatus GN_AlignServiceList()
{
    GnServicesList& list = GN_ServicesList;
    const int32_t entries = std::clamp(list.entries, 0, GN_SERVICES);
    // Resort, hut and park first, as far as present.
    int32_t fixed = 0;
    for (int32_t code : {GN_RESORT, GN_HUT, GN_PARK}) {
        auto* begin = list.services + fixed;
        auto* found = std::find_if(begin, list.services + entries, [code](const GnService& s) { return s.code == code; });
        if (found != list.services + entries) {
            std::rotate(begin, found, found + 1);
            ++fixed;
        }
    }
    if (!fe_gn::premium()) {
        list.listed = entries;
        return KTX_SUCCESS;
    }
    // The further entries by name; the first of them stands for them all.
    std::stable_sort(list.services + fixed, list.services + entries, [](const GnService& a, const GnService& b) {
        return std::strncmp(a.name, b.name, GN_NAME_CHARS + 1) < 0;
    });
    list.listed = fixed + (entries > fixed ? 1 : 0);
    return KTX_SUCCESS;
}
