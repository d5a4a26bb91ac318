// The sort of the three loaded place lists after the charts were loaded.
#include "frontend/features/gp_places.h"

#include <initializer_list>

KtxStatus gp_sortPortLists()
{
    for (int32_t kind : {GP_RESORTS, GP_HUTS, GP_PARKS}) {
        gp_sortPortListByName(kind);
    }
    return KTX_SUCCESS;
}
