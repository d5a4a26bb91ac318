// The error check: non-fatal codes pass, a fatal one halts with the halt screen.
#pragma once

#include "platform/ktx_status.h"

// Returns a non-fatal code unchanged. For a fatal code it switches the
// console to text mode, writes the halt screen on "/dev/tty0" and ends the
// process with exit status 0.
KtxStatus Handle_Error(KtxStatus code);
