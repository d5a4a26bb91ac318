// The port guide: its port is the selected entry of the on-screen port
// list, and the opening has no kind of place to set.
#include "frontend/psg/psg_internal.h"

#include <algorithm>

PortCode psg_GuidePortCode(const FrontEndDBase* db)
{
    const FePortIconList& list = db->portIcons[0];
    const int32_t index = db->portIconSelected[0];
    return index >= 0 && index < std::clamp(list.count, 0, FE_PORT_ICONS) ? list.icons[index].code : 0;
}

// Every place is a port: the directory keeps the site filter it has and the
// menu keeps "Ports", "Photos", "Pilots", "Info".
void psg_SetPlaceKind(FrontEndDBase*) {}
