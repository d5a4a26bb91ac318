// The router the name lists' map tests stand in: it records what it is
// given and answers the links it is told.
#pragma once

#include <cstdint>
#include <vector>

struct RecordingRouter {
    int32_t calls = 0;
    int32_t givenCount = 0;
    std::vector<int32_t> givenLinks;   // the first ten given
    std::vector<int32_t> answer;
    bool fillRoom = false;             // write every slot of the caller's room
};

RecordingRouter& SearchRouter();
