// The select and leave keys of dialog 58 in the outdoor editions: the
// display setup open there is the outdoor one. The marine edition replaces
// this file with its own, which closes the display setup with safety depth.
#include "frontend/info/fe_displaysetup.h"

#include "frontend/features/fe_goto_windows.h"

KtxStatus fe_LeaveOptOnSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnLVXSetupDisplayMainWin(db, option);
}

KtxStatus fe_SelectOptOnSetupDisplayMainWin(FrontEndDBase* db, FeOptEvent* option)
{
    return fe_LeaveOptOnLVXSetupDisplayMainWin(db, option);
}
