// A small road map for the address windows, written by the road-map writer
// into a folder of the test's and opened with the map data reader: the
// countries in order, each with its places (one city list, a country's
// places after those of the country before it).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct AddressCountry {
    std::string name;
    std::vector<std::string> places;
};

// A point of interest of a place: its object id, name and category (the
// category's code, below 64, with its name). The points are given grouped
// by category, their ids 1, 2, ... in that order (the theme's id ranges).
struct AddressPoi {
    std::string place;
    int32_t id;
    std::string name;
    uint8_t category;
    std::string categoryName;
};

// Writes the map into folder/map (replacing what is there) and opens it,
// closing the map open before. With points of interest the map has the
// theme "pois" with its name index (block r: city r).
::testing::AssertionResult OpenAddressMap(const std::string& folder, const std::vector<AddressCountry>& countries,
                                          const std::vector<AddressPoi>& pois = {});
// Closes every map the reader holds open.
void CloseAddressMap();
