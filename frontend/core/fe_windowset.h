// The edition's window set: the entries of the start-up's last building
// step (fe_ServiceWindows, declared with the other steps in fe_windows.h)
// and chain 1 (the setup pages, the warning and the tide and current
// windows), in fe_servicewindows.cpp, replaced by an edition's own file at
// the link.
#pragma once

#include "frontend/core/fe_windows.h"

constexpr int32_t FE_WINDOW_CREATED = 1;
constexpr int32_t FE_WINDOW_INIT_ONLY = 0;

// Chain 1, null-ended.
extern WD* const fe_WindowChain1[];
