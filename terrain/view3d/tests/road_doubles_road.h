// The road program's side of the road build's tests: the texts the view
// logged (level, text) and the frame notices it posted.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct RoadDoubles {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> texts;
    int framesPosted = 0;
    bool Logged(const std::string& text);
};
extern RoadDoubles gRoadDoubles;
