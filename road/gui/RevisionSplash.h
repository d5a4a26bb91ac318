// The revision splash shown when the road program's GUI thread starts.
#pragma once

#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

constexpr int32_t SPLASH_WIDTH = 126;
constexpr int32_t SPLASH_HEIGHT = 17;

// Builds and shows the text area on its own context over `pixels`
// (SPLASH_HEIGHT rows of (SPLASH_WIDTH + 1) / 2 words) and prints "Rev. " and
// the revision; the first failing toolkit status otherwise.
uint32_t wm_SplashBuild(Widget* area, uint32_t* pixels, GrContext* context);
// The revision: the version file's 14 bytes at offset 32 without the blanks
// about them, or "NOT FOUND" when the file is missing or shorter; `text`
// holds 15 characters.
void wm_SplashRevision(char* text);
