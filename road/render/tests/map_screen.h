// The map window of the road program as the render tests build it: a frame
// of 240 x 320 on a screen of its own whose chart area shows 240 x 320 of
// a 512 x 512 picture at its shuttle, as the program's start-up builds it.
// While it lives, the engine's and the controller's map window events and
// focus reach it and its picture is the map picture.
#pragma once

#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/win_drawarea.h"
#include "ui/win_types.h"

#include <cstdint>
#include <vector>

class MapScreen {
public:
    MapScreen();
    ~MapScreen();
    MapScreen(const MapScreen&) = delete;
    MapScreen& operator=(const MapScreen&) = delete;

    GrContext* Picture() { return &picture_; }
    // The 240 x 320 window of the picture at the origin (its corner with
    // the smallest x and y, y counted up), rows from the top; what lies
    // beyond the picture black.
    Rgb565Image Window(int32_t x, int32_t y) const;

private:
    std::vector<uint32_t> screenPixels_;
    std::vector<uint32_t> windowPixels_;
    std::vector<uint32_t> picturePixels_;
    GrContext picture_{};
    WnInit window_{};
    DrawAreaInit chartInit_{};
    Widget chartWidget_{};
    ChartAreaControl chartControl_{};
    WinInitInfo info_{};
    WD frame_{};
};
