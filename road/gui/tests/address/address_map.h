// A small road map for the address windows, written by the road-map writer
// into a folder of the test's and opened with the map data reader: the
// countries in order, each with its places (one city list, a country's
// places after those of the country before it).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct AddressCountry {
    std::string name;
    std::vector<std::string> places;
};

// Writes the map into folder/map (replacing what is there) and opens it,
// closing the map open before.
::testing::AssertionResult OpenAddressMap(const std::string& folder, const std::vector<AddressCountry>& countries);
// Closes every map the reader holds open.
void CloseAddressMap();
