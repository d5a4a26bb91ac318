// Test definitions of the chart engine's lookups of point features by id:
// they find ids among the points a test puts in a slot.
#pragma once

#include <cstdint>
#include <vector>

struct TestPoint {
    uint32_t id;
    int32_t x;
    int32_t y;
};

void test_SetPoints(int32_t slot, std::vector<TestPoint> points);
void test_ClearPoints();
