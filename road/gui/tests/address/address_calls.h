// What the address windows call in the windows after them, recorded as
// "name argument" in Gui().calls; each answers the result the test sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "road/core/MYSTRING.h"

// Results by call name; 0x80000000 for the others.
std::map<std::string, uint32_t>& AddressResults();
// Records the call and answers the result set for the name.
uint32_t AddressRecorded(const std::string& name, const std::string& call);

constexpr int32_t kTestCursorX = 1000;
constexpr int32_t kTestCursorY = 2000;

struct AddressMap {
    // The map's countries.
    std::vector<MYSTRING> countries;
    // The places of the current country, and whether the chosen one has
    // point-of-interest categories.
    std::vector<MYSTRING> cities;
    uint8_t cityHasCategories = 1;
};
AddressMap& TestMap();
