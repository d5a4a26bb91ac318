// The 3D window: a full-screen chart-area window whose graphics context
// draws from the rasterizer's frame buffer gImgBuffer, so a rendered frame
// is the window's content; and the text window the signs draw into.
#pragma once

#include "platform/ktx_status.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

extern WD Win3D;
extern GrContext win3D_ch_GC;

// Builds both windows once: 0, or the first fatal toolkit code.
int32_t Create3DWindows();
// The window's frame with its chart area, not yet bound to a frame buffer:
// the toolkit's result.
KtxStatus Init3DWindowFrame();
// The description Init3DWindowFrame gave the window.
const WinInitInfo* Win3DDescription();
// Focuses the 3D window's chart area (the front end's focus 3, 6, 0).
KtxStatus Focus3DWindow();
