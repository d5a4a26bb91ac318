// Opening the picture beside the window layout page at its descriptor's
// place.
#include "frontend/info/fe_setup_internal.h"

KtxStatus fe_OpenSetupWindowsBmpWin()
{
    const WnInit* frame = SetupWindowsBmpInfo.windowInit;
    return fe_setup::openAt(&SetupWindowsBmpWD, frame->x, frame->y);
}
