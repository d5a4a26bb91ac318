// The port icons of the chart's first icon list as spotted ports (kind 7),
// which the full search of this edition does not use: a 19-pixel box.
#include "frontend/features/fe_spot.h"

KtxStatus fe_SearchingForPort(FrontEndDBase* db, int32_t* found)
{
    return fe_SUB_SearchPortIcons(db, 19, found);
}
