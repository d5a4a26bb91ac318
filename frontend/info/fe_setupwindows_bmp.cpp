// Opening the picture beside the window layout page.
#include "frontend/info/fe_setup_internal.h"

namespace {

constexpr int32_t kX = 0, kY = 71;

} // namespace

KtxStatus fe_OpenSetupWindowsBmpWin() { return fe_setup::openAt(&SetupWindowsBmpWD, kX, kY); }
