// The marine spot search over the on-screen port list: a 23-pixel box.
#include "frontend/features/fe_spot.h"

KtxStatus fe_SearchingForPort(FrontEndDBase* db, int32_t* found)
{
    return fe_SUB_SearchPortIcons(db, 23, found);
}
