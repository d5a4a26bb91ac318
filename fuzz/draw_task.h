// What the chart-draw task's targets share: the task's queues and
// semaphores in the sandbox, as the loader makes them, and their draw
// requests.
#pragma once

#include <cstdint>

// Makes the front-end queues, DRAWCH and the task's semaphores, once.
void fuzz_MakeDrawTaskObjects();

// A target's draw request: what it sets beyond the upright view and the
// full chart details.
struct FuzzDrawRequest {
    char command;
    double range;
    uint32_t number;
    int32_t symbolSize;
    int32_t photoOverlay;
    int32_t date;
    int32_t time;
};

// Sends the request to DRAWCH.
void fuzz_SendDrawRequest(const FuzzDrawRequest& r);
