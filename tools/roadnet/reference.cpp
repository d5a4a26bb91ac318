/*
 * Finds cheapest routes through a planned network with a Dijkstra search over directed edges, and
 * prices routes given as lists of links. The constructor applies the travel rules once: it splits
 * each link into two directed edges and stores their permitted successors in one shared array,
 * where each edge owns a range. Search, Leads and Successors read those ranges, while Search and
 * Price share the cost functions. Links are named by the layout's numbers, which start at 1, and
 * IndexOf turns a number into a position in the network.
 */
#include "tools/roadnet/reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace roadnet {

namespace {

// `trail` picks the test a link must pass besides its road type: the difficulty grade when set,
// the restricted flag when not.
struct Mode {
    int32_t mode;
    std::vector<int> roadTypes;
    bool trail;
    bool honourFlags;
};

// The road types each travel mode may use and whether it drops flagged
// connections.
const Mode kModes[] = {
    {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 20}, false, true},
    {4, {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 21}, false, false},
    {5, {10, 16, 17, 18, 23}, true, true},
    {6, {11, 12, 13, 14, 15, 31}, true, true},
    {7, {22, 29, 30}, true, true},
};

// Returns null for a mode that is not in the table, and the constructor then refuses every link.
const Mode* modeOf(int32_t mode)
{
    for (const Mode& m : kModes) {
        if (m.mode == mode) {
            return &m;
        }
    }
    return nullptr;
}

// Numbers the two directions of a link side by side from 0: link 5 has edges 8 (even) and 9 (odd),
// and linkOf takes both back to 5.
int32_t directedOf(int32_t linkNumber, int direction) { return 2 * linkNumber - (direction == kOdd ? 1 : 2); }

int32_t linkOf(int32_t directed) { return directed / 2 + 1; }

// Marks an edge not reached yet; being the largest value, it loses to any real cost.
constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

}  // namespace

RouteReference::RouteReference(const Network& network, const Layout& layout, const RouteRules& rules)
    : m_network(network), m_layout(layout), m_rules(rules)
{
    const size_t n = network.links.size();
    m_indexOfLink.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        // Inverts linkNumbers, which must therefore hold each number from 1 to n exactly once.
        m_indexOfLink[static_cast<size_t>(layout.linkNumbers[i] - 1)] = static_cast<int32_t>(i);
    }
    // Road types without an entry in the network's speeds keep 1. A listed speed of 0 becomes 16,
    // because StretchCost divides by it.
    std::fill(std::begin(m_speeds), std::end(m_speeds), 1);
    for (const auto& [type, speed] : network.speeds) {
        if (type < 33) {
            m_speeds[type] = speed == 0 ? 16 : speed;
        }
    }
    const Mode* mode = modeOf(rules.travelMode);
    m_refused.assign(n, true);
    m_avoided.assign(n, false);
    for (int32_t link : rules.avoided) {
        // Numbers that name no link are ignored.
        if (link >= 1 && static_cast<size_t>(link) <= n) {
            m_avoided[static_cast<size_t>(link - 1)] = true;
        }
    }
    m_directed.assign(2 * n, {});
    for (int32_t k = 1; k <= static_cast<int32_t>(n); ++k) {
        const Link& link = network.links[static_cast<size_t>(IndexOf(k))];
        bool allowed = mode != nullptr && std::find(mode->roadTypes.begin(), mode->roadTypes.end(), link.roadType) !=
                                              mode->roadTypes.end();
        if (allowed && !mode->trail) {
            allowed = !(rules.routeLevel == 1 && link.restricted);
        } else if (allowed) {
            // Difficulty counts only from data version 4 and for classes above 2. Any value other
            // than 1, 4 or 7 is graded 7, the hardest. Route levels 1, 2 and 3 allow grades up to
            // 1, 4 and 7, so a link of difficulty 4 is refused at level 1 and allowed at level 2;
            // any other level refuses all.
            const int difficulty = network.dataVersion >= 4 && link.linkClass > 2 ? link.difficulty : 0;
            const int grade = difficulty == 1 || difficulty == 4 || difficulty == 7 ? difficulty : 7;
            const int levelGrade = rules.routeLevel == 1 ? 1 : rules.routeLevel == 2 ? 4 : rules.routeLevel == 3 ? 7 : -1;
            allowed = levelGrade >= grade;
        }
        m_refused[static_cast<size_t>(k - 1)] = !allowed;
        for (int direction : {kEven, kOdd}) {
            Directed& d = m_directed[static_cast<size_t>(directedOf(k, direction))];
            // A refused link gets an empty range. Its neighbours may still list it as a successor,
            // so a search can enter it but not go on from it.
            d.successorsBegin = static_cast<int32_t>(m_successors.size());
            if (allowed) {
                for (const Connection& c : layout.connections[direction][static_cast<size_t>(IndexOf(k))]) {
                    if (!(c.flag && mode->honourFlags)) {
                        m_successors.push_back(directedOf(layout.linkNumbers[static_cast<size_t>(c.link)], c.odd ? kOdd : kEven));
                    }
                }
            }
            d.successorsEnd = static_cast<int32_t>(m_successors.size());
        }
    }
}

int32_t RouteReference::Speed(int32_t roadType) const { return roadType >= 0 && roadType < 33 ? m_speeds[roadType] : 0; }

bool RouteReference::Refused(int32_t link) const { return m_refused[static_cast<size_t>(link - 1)]; }

// For route type 2 the cost is metres divided by speed, cut to a whole number: 1000 metres at
// speed 60 cost 16, and at kind 15, where the speed drops to 54, they cost 18. Other route types
// cost the metres themselves.
int64_t RouteReference::StretchCost(int32_t link, int64_t metres) const
{
    if (m_rules.routeType != 2) {
        return metres;
    }
    const Link& l = m_network.links[static_cast<size_t>(IndexOf(link))];
    const double speed = l.linkKind == 15 ? 0.9 * Speed(l.roadType) : Speed(l.roadType);
    return static_cast<int64_t>(static_cast<double>(metres) / speed);
}

// The cap applies to whole links only; stretches at the start and the goal go through StretchCost
// and have none.
int64_t RouteReference::LinkCost(int32_t link) const
{
    return std::min<int64_t>(StretchCost(link, m_layout.lengths[static_cast<size_t>(IndexOf(link))]), 65535);
}

bool RouteReference::Leads(int32_t from, int32_t to) const
{
    for (int direction : {kEven, kOdd}) {
        const Directed& d = m_directed[static_cast<size_t>(directedOf(from, direction))];
        for (int32_t i = d.successorsBegin; i < d.successorsEnd; ++i) {
            if (linkOf(m_successors[static_cast<size_t>(i)]) == to) {
                return true;
            }
        }
    }
    return false;
}

// `first` points into the shared array, so the caller must not free it and must read no more than
// the returned count.
int32_t RouteReference::Successors(int32_t directed, const int32_t** first) const
{
    const Directed& d = m_directed[static_cast<size_t>(directed)];
    *first = m_successors.data() + d.successorsBegin;
    return d.successorsEnd - d.successorsBegin;
}

// With stopAtGoal the goal link is an ordinary edge at full link cost, and the search ends when
// either of its directions is settled. Without it, entering the goal link costs only the stretch
// up to the goal, and the search goes on until no open edge can beat the best arrival.
ReferencePath RouteReference::Search(const RouteEnd& start, const RouteEnd& goal, int32_t d0, bool stopAtGoal) const
{
    const size_t edges = m_directed.size();
    std::vector<int64_t> label(edges, kNone);
    std::vector<int32_t> predecessor(edges, -1);
    // Set when an edge can be reached at the same cost in another way, and passed on to the edges
    // reached through it; the path's `unique` comes from this.
    std::vector<bool> tie(edges, false);
    std::vector<bool> closed(edges, false);
    // The settling cost that closed an edge as a twin, and the settling
    // cost of the edge that relaxed it last.
    struct Event {
        int64_t cost = -1;
        int32_t edge = -1;
    };
    std::vector<Event> closedBy(edges);
    std::vector<Event> relaxedBy(edges);
    using Entry = std::pair<int64_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;

    // Avoided links stay closed unless the route starts or ends on them.
    const auto enterable = [&](int32_t e) {
        const int32_t link = linkOf(e);
        return !closed[static_cast<size_t>(e)] &&
               !(m_avoided[static_cast<size_t>(link - 1)] && link != start.link && link != goal.link);
    };
    // Start edges are closed once entered: no other way reaches them.
    const int32_t forward = directedOf(start.link, kEven);
    const int32_t backward = directedOf(start.link, kOdd);
    label[static_cast<size_t>(forward)] = StretchCost(start.link, static_cast<int64_t>(start.a));
    label[static_cast<size_t>(backward)] = StretchCost(start.link, static_cast<int64_t>(start.b));
    for (int32_t e : {forward, backward}) {
        closed[static_cast<size_t>(e)] = true;
        queue.push({label[static_cast<size_t>(e)], e});
    }

    ReferencePath path;
    int64_t best = kNone;
    int32_t bestPredecessor = -1;
    bool bestTie = false;
    int32_t goalEdge = -1;
    std::vector<bool> settled(edges, false);
    while (!queue.empty()) {
        const auto [cost, e] = queue.top();
        queue.pop();
        // A lowered label is queued again without removing the old entry, so entries that no
        // longer match their label are skipped here.
        if (settled[static_cast<size_t>(e)] || cost != label[static_cast<size_t>(e)]) {
            continue;
        }
        // Costs leave the queue in ascending order, so nothing after this can lower the best
        // arrival.
        if (!stopAtGoal && cost >= best) {
            break;
        }
        settled[static_cast<size_t>(e)] = true;
        ++path.settled;
        closed[static_cast<size_t>(e)] = true;
        // Above this distance, settling one direction of a link also closes the other: settling
        // edge 8 closes 9, and the reverse.
        if (d0 > 10000) {
            const size_t twin = static_cast<size_t>(e % 2 == 0 ? e + 1 : e - 1);
            if (!closed[twin]) {
                closed[twin] = true;
                closedBy[twin] = {cost, e};
                // The twin was relaxed and closed at the same cost by different edges, so the
                // order among equal costs decides whether its label could still improve. Such
                // links are reported to the caller; the test on `c` below catches the opposite
                // order.
                if (relaxedBy[twin].cost == cost && relaxedBy[twin].edge != e) {
                    path.tiedClosures.push_back(linkOf(static_cast<int32_t>(twin)));
                }
            }
        }
        if (stopAtGoal && linkOf(e) == goal.link) {
            best = cost;
            goalEdge = e;
            break;
        }
        const Directed& d = m_directed[static_cast<size_t>(e)];
        for (int32_t i = d.successorsBegin; i < d.successorsEnd; ++i) {
            const int32_t s = m_successors[static_cast<size_t>(i)];
            if (!enterable(s)) {
                const Event& c = closedBy[static_cast<size_t>(s)];
                if (c.cost == cost && c.edge != e) {
                    path.tiedClosures.push_back(linkOf(s));
                }
                continue;
            }
            if (!stopAtGoal && linkOf(s) == goal.link) {
                // The route ends on the goal link: its stretch from the end
                // entered to the goal.
                const int64_t w = cost + StretchCost(goal.link, static_cast<int64_t>(s % 2 == 0 ? goal.b : goal.a));
                if (w < best) {
                    best = w;
                    bestPredecessor = e;
                    bestTie = tie[static_cast<size_t>(e)];
                } else if (w == best) {
                    bestTie = true;
                }
                continue;
            }
            const int64_t w = cost + LinkCost(linkOf(s));
            if (w < label[static_cast<size_t>(s)]) {
                label[static_cast<size_t>(s)] = w;
                predecessor[static_cast<size_t>(s)] = e;
                tie[static_cast<size_t>(s)] = tie[static_cast<size_t>(e)];
                relaxedBy[static_cast<size_t>(s)] = {cost, e};
                queue.push({w, s});
            } else if (w == label[static_cast<size_t>(s)] && predecessor[static_cast<size_t>(s)] != e) {
                // An equally cheap way from another edge keeps the first predecessor and only
                // marks the tie.
                tie[static_cast<size_t>(s)] = true;
            }
        }
    }
    if (best == kNone) {
        return path;
    }
    path.found = true;
    path.cost = best;
    path.unique = !bestTie;
    // The goal link is put into the list by itself below, so the walk back starts at the edge
    // before it. Start edges have predecessor -1, which ends the walk.
    int32_t e = stopAtGoal ? predecessor[static_cast<size_t>(goalEdge)] : bestPredecessor;
    if (stopAtGoal) {
        path.unique = !tie[static_cast<size_t>(goalEdge)];
    }
    std::vector<int32_t> links = {goal.link};
    for (; e >= 0; e = predecessor[static_cast<size_t>(e)]) {
        links.push_back(linkOf(e));
    }
    path.links.assign(links.rbegin(), links.rend());
    return path;
}

// The first and last links are priced by the given lengths without a cap, the ones between by
// LinkCost, which ignores theirs. `lengths` needs an entry for each link. A single link is priced
// once, and an empty route costs 0.
int64_t RouteReference::Price(const std::vector<int32_t>& links, const std::vector<int32_t>& lengths) const
{
    int64_t price = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        price += i == 0 || i + 1 == links.size() ? StretchCost(links[i], lengths[i]) : LinkCost(links[i]);
    }
    return price;
}

}  // namespace roadnet
