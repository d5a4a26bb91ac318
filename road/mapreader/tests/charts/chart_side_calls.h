// What the chart side's calls up did in the map readers' tests: the terrain
// library's calls as they came, the datasets it accepts with their bounds,
// the icon table, the signs fill's arguments and the window the picture
// viewer draws into.
#pragma once

#include "road/mapreader/NavSign.h"
#include "ui/graphics.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ChartSideCalls {
    std::vector<std::string> calls;                       // "path X", "open X", "extents", "close"
    std::map<std::string, std::array<double, 4>> accepted;  // by path
    std::string open;
    std::vector<uint8_t> icons;                           // 128 bytes an icon
    int32_t signCalls = 0;
    const VERTEX_LIST* signArea = nullptr;
    NAV_SIGN* signArray = nullptr;
    int32_t* signCount = nullptr;
    int32_t* signMore = nullptr;
    // What the fill answers: its result and, when given, the signs it
    // writes (at most the count asked).
    int32_t signResult = 7;
    std::vector<NAV_SIGN> signAnswer;
    std::array<tagVERTEX, 4> signCorners{};
    // The window: its size and its surface.
    int32_t windowWidth = 240;
    int32_t windowHeight = 320;
    std::vector<uint32_t> windowWords;
    GrContext windowContext{};

    // Clears what the calls recorded and sizes the window afresh.
    void Reset(int32_t width = 240, int32_t height = 320);
};
ChartSideCalls& chart_Calls();
