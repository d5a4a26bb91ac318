// The reset of the four place lists at the front end's start.
#include "frontend/features/gp_places.h"

#include <initializer_list>

KtxStatus gp_resetPortInfo()
{
    for (PortInfoList* list : {&gp_ResortInfo, &gp_HutInfo, &gp_ParkInfo, &gp_SearchInfo}) {
        gp_ResetSinglePortList(list);
    }
    return KTX_SUCCESS;
}
