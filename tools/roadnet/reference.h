// A plain shortest-path search over a network as the writer holds it, for
// checking the router: the graph's edges are the directed ids with the
// writer's connections, its costs the travel modes' rules, written from
// the rules and not from the router. A std::priority_queue with lazy
// deletion; the start's two edges charged their stretches of the start
// link; on legs longer than 10000 m a settled edge closes its twin; an
// avoided link is never entered except as the start or goal link; a link
// the travel mode refuses can be entered but leads nowhere. Only links of
// classes above 2 carry a difficulty in a search (the others count 0).
#pragma once

#include "tools/roadnet/roadnet.h"

#include <cstdint>
#include <vector>

namespace roadnet {

struct RouteRules {
    int32_t travelMode = 3;  // 3 and 4 road modes, 5 to 7 trail modes
    int32_t routeType = 1;   // 2 fastest (time), else shortest (length)
    int32_t routeLevel = 2;
    std::vector<int32_t> avoided;  // link numbers
};

// A route end on a link: its number and the distances from the link's
// first point (a) and to its last point (b) in metres.
struct RouteEnd {
    int32_t link = 0;
    double a = 0.0;
    double b = 0.0;
};

struct ReferencePath {
    bool found = false;
    int64_t cost = 0;            // the start stretch, the whole links between, the goal stretch
    std::vector<int32_t> links;  // link numbers from start to goal
    bool unique = false;         // no other way of the same cost
    // The links of edges whose closing as a twin was decided between edges
    // settled at one cost: where a route runs over one of them, another
    // order among equal costs could end elsewhere.
    std::vector<int32_t> tiedClosures;
    int64_t settled = 0;         // edges settled
};

class RouteReference {
public:
    RouteReference(const Network& network, const Layout& layout, const RouteRules& rules);

    // The cost of a whole link, as a 16-bit link record stores it.
    int64_t LinkCost(int32_t link) const;
    // The cost of metres of a link's length, not limited to 16 bits.
    int64_t StretchCost(int32_t link, int64_t metres) const;
    // The class speed of a road type: 1 unless the network gives one (16
    // for a given 0).
    int32_t Speed(int32_t roadType) const;
    bool Refused(int32_t link) const;
    // Whether a directed id of the first link leads to the second.
    bool Leads(int32_t from, int32_t to) const;
    // The directed ids a directed id leads to, as the search takes them:
    // count of them at *first.
    int32_t Successors(int32_t directed, const int32_t** first) const;
    int32_t DirectedCount() const { return static_cast<int32_t>(m_directed.size()); }

    // The cheapest way; d0 is the leg's straight distance (metres), which
    // decides whether settled edges close their twins. With stopAtGoal the
    // search ends at the first settled edge of the goal link, whose cost
    // then holds the whole goal link, as a router's label-setting search
    // stops; else the goal stretch is charged and the optimum found.
    ReferencePath Search(const RouteEnd& start, const RouteEnd& goal, int32_t d0, bool stopAtGoal) const;
    // The price of a route: its first and last links by the given lengths,
    // the others whole.
    int64_t Price(const std::vector<int32_t>& links, const std::vector<int32_t>& lengths) const;

private:
    struct Directed {
        int32_t successorsBegin = 0;
        int32_t successorsEnd = 0;
    };
    int32_t IndexOf(int32_t link) const { return m_indexOfLink[static_cast<size_t>(link - 1)]; }

    const Network& m_network;
    const Layout& m_layout;
    RouteRules m_rules;
    std::vector<int32_t> m_indexOfLink;
    std::vector<Directed> m_directed;   // by directed id
    std::vector<int32_t> m_successors;  // directed ids
    std::vector<bool> m_refused;        // by link number - 1
    std::vector<bool> m_avoided;        // by link number - 1
    int32_t m_speeds[33];
};

}  // namespace roadnet
