#include "road/gui/ModeBars.h"

// The mode title bar drawn again: it carries no colours of its own per
// travel mode, so a shown bar is refreshed as it is.
uint32_t wm_SetupModeColour()
{
    CWin* bar = wm_ModeTitleBar();
    const KtxStatus refreshed = bar->IsShown() ? bar->Refresh(1) : KTX_SUCCESS;
    return ktx_IsFatal(refreshed) ? refreshed : 0x80000000u;
}
