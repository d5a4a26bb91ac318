// The map data's shared items as the tests define them until the map data
// reader defines them: the seven work buffers of their sizes, a map folder
// and a map data version the test sets (none and 3 at start), and the two
// city calls, which record what they are given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void SetTestMapDataVersion(uint8_t version);
// The folder with its trailing '/'; empty: none.
void SetTestMapConfigDir(const std::string& folder);

struct TestCityCall {
    int32_t useCase;
    std::string theme;
    std::vector<int32_t> ids;
};
// The calls recorded since the last take, oldest first.
std::vector<TestCityCall> TakeTestAddedCities();
std::vector<TestCityCall> TakeTestRemovedCities();
