// The strip under the simulator window's screen: the key map in the tree's
// own small font, wrapped to the window's width.
#pragma once

#include "ui/screenshot.h"

#include <string>

// The strip for a window `width` pixels wide, its letters zoomed by zoom.
Rgb565Image simwindow_Strip(const std::string& text, int width, int zoom);
