// The sandbox card's road network from the description of its roads.
#include "tools/sandbox/roadnetwork.h"

#include "tools/sandbox/roadmap.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// Speeds of the road types in metres per second: 90, 70 and 40 km/h.
const std::pair<uint8_t, uint8_t> kSpeeds[] = {
    {SANDBOX_ROAD_TYPES[0], 25}, {SANDBOX_ROAD_TYPES[1], 19}, {SANDBOX_ROAD_TYPES[2], 11}};

using Node = std::pair<int32_t, int32_t>;

Node nodeOf(const roadmapwriter::Point& p) { return {p.x, p.y}; }

// Whether a road may be driven along its points (odd directed id) or
// against them (even).
bool drivable(const SandboxRoad& road, bool along)
{
    return road.oneWay == SANDBOX_BOTH_WAYS || (road.oneWay == SANDBOX_ONE_WAY_ALONG) == along;
}

// The node where a road driven along or against its points ends.
Node endOf(const SandboxRoad& road, bool along)
{
    return nodeOf(along ? road.points.back() : road.points.front());
}

}  // namespace

roadnet::Network sandbox_RoadNetwork()
{
    const SandboxRoadMap& map = sandbox_RoadMap();
    roadnet::Network network;
    network.dataVersion = 3;
    network.tileSize = map.grid.blockSize;
    network.extent = std::vector<int32_t>{map.grid.left, map.grid.bottom,
                                          map.grid.left + map.grid.columns * map.grid.blockSize,
                                          map.grid.bottom + map.grid.rows * map.grid.blockSize};
    network.speeds.assign(std::begin(kSpeeds), std::end(kSpeeds));

    // The directed links leaving each node in a direction they may be
    // driven: a road leaves its first point along its points.
    std::map<Node, std::vector<roadnet::Connection>> leaving;
    for (size_t i = 0; i < map.roads.size(); ++i) {
        const SandboxRoad& road = map.roads[i];
        const auto index = static_cast<int32_t>(i);
        if (drivable(road, true)) {
            leaving[nodeOf(road.points.front())].push_back({index, true, false});
        }
        if (drivable(road, false)) {
            leaving[nodeOf(road.points.back())].push_back({index, false, false});
        }
    }
    for (size_t i = 0; i < map.roads.size(); ++i) {
        const SandboxRoad& road = map.roads[i];
        roadnet::Link link;
        link.id = road.id;
        for (const roadmapwriter::Point& p : road.points) {
            link.shape.push_back({p.x, p.y});
        }
        link.linkClass = static_cast<uint8_t>(road.linkClass);
        link.roadType = SANDBOX_ROAD_TYPES[road.linkClass];
        link.name = road.name;
        // Each direction goes on to every road leaving its end that may be
        // driven that way, a forbidden turn flagged. A one-way road's other
        // direction is entered from nowhere, but keeps the roads at its
        // end: the network's neighbours of a link are the roads meeting it.
        for (const bool along : {false, true}) {
            std::vector<roadnet::Connection> next = leaving[endOf(road, along)];
            for (roadnet::Connection& c : next) {
                for (const SandboxTurnBan& ban : map.turnBans) {
                    c.flag = c.flag || (ban.from == static_cast<int32_t>(i) && ban.to == c.link);
                }
            }
            link.connections[along ? roadnet::kOdd : roadnet::kEven] = std::move(next);
        }
        network.links.push_back(std::move(link));
    }
    return network;
}

std::string sandbox_WriteRoadNetwork(const std::string& root)
{
    roadnet::Layout layout;
    const std::string error = roadnet::Write(sandbox_RoadNetwork(), root + "/" + SANDBOX_ROAD_NETWORK, &layout);
    return error.empty() ? "" : "cannot write the road network: " + error;
}
