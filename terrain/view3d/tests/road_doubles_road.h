// The road program's side of the road build's tests: the texts the view
// logged (level, text) and the frame notices it posted.
#pragma once

#include "terrain/view3d/navsign_record.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <array>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct RoadDoubles {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> texts;
    int framesPosted = 0;
    // The object query: the signs it answers (every call) and what it was asked.
    std::vector<NavSignRecord> signs;
    int queries = 0;
    std::array<NavSignPoint, 4> polygon{};
    int32_t capacity = 0;
    // The card's datasets the listing finds.
    std::vector<std::string> datasets;
    bool Logged(const std::string& text);
};
extern RoadDoubles gRoadDoubles;

// The icon routine's pictures: 16 x 16 of IconColour(n) for icons below
// this count; beyond, the size but no pixels, as the road program's does.
constexpr int32_t ROAD_DOUBLE_ICONS = 100;
constexpr uint16_t RoadIconColour(int32_t icon) { return static_cast<uint16_t>(0x0800 + icon); }
