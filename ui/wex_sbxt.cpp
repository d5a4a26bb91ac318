// The scroll bar's second initialiser and its close.
#include "ui/wex_sbar.h"

KtxStatus ScrollBar_Init(ScrollBar* bar, uint32_t flags, SbListState* list)
{
    return wex_SBSizeThumb(bar, flags, list, true);
}

KtxStatus ScrollBar_Close(ScrollBar* bar)
{
    wex_SBHideAll(bar);
    return KTX_SUCCESS;
}
