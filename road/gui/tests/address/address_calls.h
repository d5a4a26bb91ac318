// What the address windows call in the windows after them, recorded as
// "name argument" in Gui().calls; each answers the result the test sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>


// Results by call name; 0x80000000 for the others.
std::map<std::string, uint32_t>& AddressResults();
// Records the call and answers the result set for the name.
uint32_t AddressRecorded(const std::string& name, const std::string& call);

constexpr int32_t kTestCursorX = 1000;
constexpr int32_t kTestCursorY = 2000;

// The chosen place's point-of-interest categories (the places and
// countries are a generated map's: address_map.h).
struct AddressMap {
    uint8_t cityHasCategories = 1;
};
AddressMap& TestMap();
