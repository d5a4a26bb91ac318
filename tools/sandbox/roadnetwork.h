// The road network of the sandbox's card,
// "mnt/SD/EuropeMap/networkdata/Roads.net", where the road program looks
// for the network of its routing theme: written by the road-network writer
// from the same description as the card's road map (roadmap.h), so that a
// link's number is its road's id, its shape the road's points and its name
// the road's name. Roads meet where their ends meet; one-way roads are
// entered only in their direction and the description's forbidden turns
// are flagged connections, which the car mode leaves out. Data version 3
// (the map's), map metres, the map's blocks as tiles.
#pragma once

#include "tools/roadnet/roadnet.h"

#include <cstdint>
#include <string>

// The network's base path in the sandbox (".net" and its companions).
constexpr const char* SANDBOX_ROAD_NETWORK = "mnt/SD/EuropeMap/networkdata/Roads";

// Road types of the links by link class (main roads, roads between the
// towns, streets), as the road speeds of the setup name them: major roads,
// secondary roads, local roads.
constexpr uint8_t SANDBOX_ROAD_TYPES[3] = {1, 3, 6};

// The network of the description.
roadnet::Network sandbox_RoadNetwork();
// Writes root/SANDBOX_ROAD_NETWORK.net and its companions. Returns an empty
// string or what failed.
std::string sandbox_WriteRoadNetwork(const std::string& root);
