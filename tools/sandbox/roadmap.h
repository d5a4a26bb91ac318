// The road map of the sandbox's card, "mnt/SD/EuropeMap/": a generated
// chart 20 km square around 45.5 N 10.25 E (where the sandbox's feeds
// run), in the map metres of the navigation maths. Seven towns in two
// countries, main roads crossing at the centre, roads between the towns
// and streets in them, points of interest, a lake and a wood, with the
// name indexes of the streets, the points of interest and the towns, and
// the presentation the map display engine draws them with (styles and map
// scales of every layer, view settings, cosmetic and route keys, by day
// and at night). Data version 3, the same bytes on every run.
//
// The roads come from one description that the road network is written
// from too (roadnetwork.h): a road's object id in the routing theme is its
// link id in the network. That holds because the routing theme's block grid is the
// network's tile grid, each road belongs to the block of its first point,
// and the ids ascend block by block (bottom row first) and within a block
// by link class, whose order the codes 11, 22 and 33 of the one layer
// follow.
#pragma once

#include "tools/roadmapwriter/mapfiles.h"

#include <cstdint>
#include <string>
#include <vector>

// The chart's folder in the sandbox and the names of its themes.
constexpr const char* SANDBOX_ROAD_MAP = "mnt/SD/EuropeMap";
constexpr const char* SANDBOX_ROUTING_THEME = "Roads";
constexpr const char* SANDBOX_POI_THEME = "Pois";
constexpr const char* SANDBOX_TOWNS_THEME = "Towns";
constexpr const char* SANDBOX_AREA_THEME = "Areas";

// The grid the routing theme and the road network share: columns x rows
// blocks (tiles) of the block size from the bottom-left corner.
struct SandboxRoadGrid {
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t blockSize = 0;
    int32_t columns = 0;
    int32_t rows = 0;
};

// A town: its name, its country (0 or 1), whether it is a village (its
// code in the towns theme), its centre, its city id (its place in the city table
// and its block in the name indexes, which the cells list) and its city
// reference (its object id in the towns theme, which the city table's
// reference table maps to the city id).
struct SandboxTown {
    std::string name;
    int32_t country = 0;
    bool village = false;
    roadmapwriter::Point centre = {0, 0};
    int32_t cityId = 0;
    int32_t reference = 0;
};

// A road's travel directions, as the map's line attribute gives them.
constexpr uint8_t SANDBOX_BOTH_WAYS = 0;
constexpr uint8_t SANDBOX_ONE_WAY_ALONG = 1;    // from its first point to its last
constexpr uint8_t SANDBOX_ONE_WAY_AGAINST = 2;  // from its last point to its first

// A road: one link of the network between two junctions or ends, with
// its name, its town (a position in the towns), its link class (0 main
// roads, 1 roads between towns, 2 streets), its points, its house-number
// scheme bits and house numbers, its travel directions and its id.
struct SandboxRoad {
    std::string name;
    int32_t town = 0;
    int8_t linkClass = 0;
    std::vector<roadmapwriter::Point> points;
    uint8_t kind = 0;
    roadmapwriter::Street numbers;
    uint8_t oneWay = SANDBOX_BOTH_WAYS;
    int32_t id = 0;
};

// A turn the network forbids: from one road onto another at the end they
// share (positions in the roads).
struct SandboxTurnBan {
    int32_t from = 0;
    int32_t to = 0;
};

// A point of interest: its name, category (its feature code), town,
// position and attributes.
struct SandboxPoi {
    std::string name;
    uint8_t category = 0;
    int32_t town = 0;
    roadmapwriter::Point position = {0, 0};
    std::vector<roadmapwriter::Attribute> attributes;
};

struct SandboxRoadMap {
    SandboxRoadGrid grid;
    std::vector<std::string> countries;
    std::vector<SandboxTown> towns;
    std::vector<SandboxRoad> roads;
    std::vector<SandboxTurnBan> turnBans;
    std::vector<SandboxPoi> pois;
};

// The description, its roads numbered as the routing theme numbers them.
const SandboxRoadMap& sandbox_RoadMap();
// The routing theme of the description (ids as the roads').
roadmapwriter::Theme sandbox_RoutingTheme();
// The map directory of the description.
roadmapwriter::MapDirectory sandbox_RoadMapDirectory();
// Writes root/mnt/SD/EuropeMap/ with "categorynames.ini", the display
// names of the point-of-interest categories, "categories.ini", their
// icons, and the road network (roadnetwork.h; no "charts.ini": the road
// program's own set-up names the chart). Returns an empty string or what
// failed.
std::string sandbox_WriteRoadMap(const std::string& root);
