// Window frames built from their static descriptors (Init, event 35), and
// the toolkit's start-up.
#pragma once

#include "ui/win_types.h"

#include <array>

constexpr int WTK_BUILTIN_PATTERNS = 16;
constexpr int WTK_PATTERN_BYTES = 8;

// The built-in pattern table (pattern type 0): 16 patterns of 8 x 8 pixels,
// one byte per row, bit 0 the leftmost pixel.
using WtkPatternTable = std::array<uint8_t, WTK_BUILTIN_PATTERNS * WTK_PATTERN_BYTES>;
extern const WtkPatternTable pattern8x8;

// Init (35): input the WinInitInfo; a null frame starts the toolkit.
KtxStatus wfr_Init(WD* frame, int32_t code, void* input, void* output, Screen* screen);
KtxStatus wtk_InitGC(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels);
KtxStatus wtk_SystemInit();
