// The guide of a resort, hut or park: the place comes from the icon list
// the spot search found it in, and the kind names the first menu item and
// filters the directory's sites.
#include "frontend/psg/psg_internal.h"

#include "frontend/features/fe_spot.h"

#include <algorithm>

namespace {

struct Kind {
    int32_t spot;
    int32_t filter;
    int32_t label;
};
constexpr Kind kKinds[] = {{FE_SPOT_ICONS_1, 9, 705}, {FE_SPOT_ICONS_2, 7, 706}, {FE_SPOT_ICONS_3, 10, 753}};
constexpr int32_t kGuidesLabel = 745;

} // namespace

PortCode psg_GuidePortCode(const FrontEndDBase* db)
{
    const FePortIconList& list = db->portIcons[std::clamp(PsgPlaceList, 0, FE_PORT_STAGES - 1)];
    const auto index = static_cast<int32_t>(db->selectedItem);
    return index >= 0 && index < std::clamp(list.count, 0, FE_PORT_ICONS) ? list.icons[index].code : 0;
}

void psg_SetPlaceKind(FrontEndDBase* db)
{
    for (int32_t list = 0; list < FE_PORT_STAGES; ++list) {
        if (kKinds[list].spot == db->spotSearchKind) {
            PsgPlaceList = list;
            LangIdx[0] = kKinds[list].label;
            // A directory that refuses the filter keeps its own.
            bp_SetFilterQualifier(&db->portServicesContext, kKinds[list].filter);
        }
    }
    LangIdx[2] = kGuidesLabel;
}
