// Directions of the way descriptions: the turn angle at a junction, its
// classification by the ten thresholds, and the junction rules (forks,
// T-junctions, branches counted from the right, roundabout exits).
#include "road/router/CWayDescLib.h"

#include "road/router/utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Ten rising thresholds bound nine sectors, and sector k holds the angles above entry k up to and
// including entry k + 1. With these values 90 lies in sector 1, between 68 and 113. The repeated
// 158 and 248 leave sectors 3 and 6 empty, so by default no angle is classified as keep right or
// bear left.
constexpr int16_t kObjectAngles[WAYDESC_ANGLE_COUNT] = {10, 68, 113, 158, 158, 190, 248, 248, 293, 350};
// Indexed by sector, from the sharpest right to the sharpest left; the order must match the
// thresholds and kClasses.
constexpr uint8_t kCodes[9] = {WAYDIR_SHARP_RIGHT, WAYDIR_TURN_RIGHT, WAYDIR_BEAR_RIGHT,
                               WAYDIR_KEEP_RIGHT,  WAYDIR_STRAIGHT,   WAYDIR_KEEP_LEFT,
                               WAYDIR_BEAR_LEFT,   WAYDIR_TURN_LEFT,  WAYDIR_SHARP_LEFT};
// Uses the same index as kCodes. Bear and keep share a class on each side, 1 on the right and 3 on
// the left; class 6 is missing because ClassifyAngle sets it for U-turns.
constexpr uint8_t kClasses[9] = {7, 0, 1, 1, 2, 3, 3, 4, 5};

// Straight on is 180, so this takes in everything up to 79 degrees to either side, both ends
// included.
bool inRange(int32_t angle) { return angle >= 101 && angle <= 259; }

// The side of the leaving link in a two-way set: 1 right (first), 0 left
// (second), 2 none.
int16_t sideInPair(const std::vector<int32_t>& order, int32_t leaving)
{
    // The list must be sorted by rising angle, as OrderedBranches delivers it; angles below 180
    // lie to the right, so the first entry is the right-hand one.
    if (order.size() == 2 && order[0] == leaving) {
        return 1;
    }
    if (order.size() == 2 && order[1] == leaving) {
        return 0;
    }
    return 2;
}

}  // namespace

// Replaces all ten thresholds, including those set through SetDirectionAngle; the split angles are
// left alone.
void CWayDescLib::SetDefaultAngles() { std::copy(kObjectAngles, kObjectAngles + WAYDESC_ANGLE_COUNT, m_angles); }

// Returns 0 and changes nothing for an index or angle out of range. The order of the thresholds is
// not checked, yet ClassifyAngle relies on it: setting entry 1 to 120 while entry 2 is 113 empties
// sector 1, and sector 0 then reaches up to 120.
int32_t CWayDescLib::SetDirectionAngle(int16_t index, int16_t angle)
{
    if (index < 0 || index >= WAYDESC_ANGLE_COUNT || angle < 0 || angle > 360) {
        return 0;
    }
    m_angles[index] = angle;
    return 1;
}

// The first angle must lie in 0..180 and the second in 180..360, and both are stored or neither.
// As first is unsigned, a caller's -1 arrives as 65535 and is refused.
int32_t CWayDescLib::SetSplitAngles(uint16_t first, int16_t second)
{
    if (first > 180 || second < 180 || second > 360) {
        return 0;
    }
    m_splitAngles[0] = static_cast<int16_t>(first);
    m_splitAngles[1] = second;
    return 1;
}

// The class is optional and is left unwritten when the angle fits nowhere. That happens for the -1
// of an angle that could not be measured, which gives WAYDIR_NONE.
uint8_t CWayDescLib::ClassifyAngle(int32_t angle, uint8_t* dirClass) const
{
    const int16_t* t = m_angles;
    for (int k = 0; k < 9; ++k) {
        // The upper bound belongs to the sector: with the default thresholds 158 is still bear
        // right and 159 is straight.
        if (t[k] < angle && angle <= t[k + 1]) {
            if (dirClass != nullptr) {
                *dirClass = kClasses[k];
            }
            return kCodes[k];
        }
    }
    // The U-turn range wraps around 0, so it needs both ends of the scale: by default 0..10 and
    // 351..360.
    if ((angle >= 0 && angle <= t[0]) || (angle > t[9] && angle <= 360)) {
        if (dirClass != nullptr) {
            *dirClass = 6;
        }
        return WAYDIR_U_TURN;
    }
    return WAYDIR_NONE;
}

// Starts from the plain classification and lets the side override it only at a junction with
// exactly two ways on. Side 1 turns an angle of 170 from straight into keep right, and side 0
// turns it into keep left. Turns, sharp turns and U-turns keep their own direction.
uint8_t CWayDescLib::GetRdDirForAngle(int16_t noConn, int16_t nAngle, int16_t side, uint8_t keepStraight) const
{
    std::printf("GetRdDirForAngle noConn = %hd, nAngle = %hd \n", noConn, nAngle);
    const uint8_t d = ClassifyAngle(nAngle, nullptr);
    // Tested before the two-way rule, so a caller passing 1 gets straight even where the side
    // would have made it a keep.
    if (d == WAYDIR_STRAIGHT && keepStraight == 1) {
        return WAYDIR_STRAIGHT;
    }
    if (noConn != 2) {
        return d;
    }
    const bool bear = d == WAYDIR_BEAR_RIGHT || d == WAYDIR_BEAR_LEFT;
    const bool keep = d == WAYDIR_KEEP_RIGHT || d == WAYDIR_STRAIGHT || d == WAYDIR_KEEP_LEFT;
    if (side == 0) {
        return bear ? WAYDIR_BEAR_LEFT : keep ? WAYDIR_KEEP_LEFT : d;
    }
    if (side == 1) {
        return bear ? WAYDIR_BEAR_RIGHT : keep ? WAYDIR_KEEP_RIGHT : d;
    }
    return d;
}

// True guarantees a router and at least two points, which the callers rely on when they take end
// points and segments or use m_router afterwards.
bool CWayDescLib::Shape(int32_t link, WAYSHAPE* out)
{
    out->clear();
    return m_router != nullptr && m_router->GetOwnerLinkShape(link, out) != 0 && out->size() >= 2;
}

// Gives -1 when either shape is missing, so callers have to treat a negative value as unmeasured
// and not as a direction.
int32_t CWayDescLib::GetTurnAngle(int32_t arriving, int32_t leaving)
{
    WAYSHAPE a;
    WAYSHAPE b;
    if (!Shape(arriving, &a) || !Shape(leaving, &b)) {
        return -1;
    }
    return WayJunctionAngle(a, b, m_router->IsGeographic());
}

// Finds the first occurrence only. For a link that the route uses twice this is the earlier place,
// so a caller that knows the index does better to pass it on.
int32_t CWayDescLib::RouteIndexOf(int32_t link) const
{
    for (int32_t i = 0; i < m_linkCount; ++i) {
        if (m_links[i] == link) {
            return i;
        }
    }
    return -1;
}

// Succeeds only if the leaving link is among the successors of the route link at index; -1 has the
// index looked up from the arriving link. The count can already be written when the result is 0.
int32_t CWayDescLib::GetJunctionLinks(int32_t arriving, int32_t leaving, int32_t index, int32_t* count,
                                      int32_t* links)
{
    if (m_links == nullptr || m_successorCounts == nullptr || m_successorLinks == nullptr) {
        return 0;
    }
    if (index == -1) {
        index = RouteIndexOf(arriving);
    }
    if (index < 0 || index >= m_linkCount) {
        return 0;
    }
    const int32_t n = m_successorCounts[index];
    if (count != nullptr) {
        *count = n;
    }
    const int32_t* successors = m_successorLinks[index];
    // The search covers all n successors, so the leaving link can be found even if it lies beyond
    // the part copied below.
    if (successors == nullptr || std::find(successors, successors + n, leaving) == successors + n) {
        return 0;
    }
    if (links != nullptr) {
        // At most WAYDESC_MAX_JUNCTION_LINKS entries are copied while the count stays at the full
        // number, so every loop over the copy has to apply the same limit.
        std::copy(successors, successors + std::min(n, WAYDESC_MAX_JUNCTION_LINKS), links);
    }
    return 1;
}

// Decides by road class whether a junction matters, with the first matching rule winning. Class 3
// with successors 2, 3 and 6 is significant, since two of them are not above 3. Class 3 with
// successors 3 and 5 is not, if the route goes on in class 3.
int32_t CWayDescLib::IsJunctionSignificant(int32_t link) const
{
    const int32_t i = RouteIndexOf(link);
    // The last link of the route has no next link to compare with and counts as insignificant, as
    // does a link without class data.
    if (i < 0 || m_roadClasses.empty() || static_cast<size_t>(i) >= m_successorClasses.size() ||
        i >= m_linkCount - 1) {
        return 0;
    }
    const uint8_t own = m_roadClasses[i];
    const std::vector<uint8_t>& classes = m_successorClasses[i];
    const auto atMost = std::count_if(classes.begin(), classes.end(), [own](uint8_t c) { return c <= own; });
    if (atMost > 1) {
        return 1;
    }
    if ((own == 5 || own == 6 || own == 7) && classes.size() >= 2) {
        return 1;
    }
    // Reached when at most one successor has a class number up to the link's own; the junction
    // then matters only if the route changes class and there is a choice.
    if (ClassAt(i + 1) == own || classes.size() <= 1) {
        return 0;
    }
    return 1;
}

// Counts the branches lying close to the leaving link, itself included. This applies only when the
// route runs nearly straight, 159..202; for any other angle, and for an unmeasured one, the full
// junction count is returned.
int32_t CWayDescLib::CountNearBranches(int32_t arriving, int32_t leaving, const int32_t* links, int32_t count)
{
    const int32_t a = GetTurnAngle(arriving, leaving);
    if (a < 159 || a > 202) {
        return count;
    }
    int32_t near = 1;
    for (int32_t k = 0; k < std::min(count, WAYDESC_MAX_JUNCTION_LINKS); ++k) {
        if (links[k] == leaving) {
            continue;
        }
        // An angle that cannot be measured counts nowhere.
        const int32_t s = GetTurnAngle(leaving, links[k]);
        // The angle is taken between two links leaving the same junction, so values near 0 or 360
        // mean that they run side by side, at most 60 degrees apart.
        if (s >= 0 && (s <= 60 || s >= 300)) {
            ++near;
        }
    }
    return near;
}

// Returns 0 without touching count if the junction cannot be read. A caller's links buffer must
// hold WAYDESC_MAX_JUNCTION_LINKS entries; with null a local array is used.
int32_t CWayDescLib::CountCompetingBranches(int32_t arriving, int32_t leaving, int32_t* count, int32_t index,
                                            int32_t* links)
{
    int32_t junction[WAYDESC_MAX_JUNCTION_LINKS] = {};
    int32_t* list = links != nullptr ? links : junction;
    int32_t n = 0;
    if (GetJunctionLinks(arriving, leaving, index, &n, list) == 0) {
        return 0;
    }
    const int32_t r = CountNearBranches(arriving, leaving, list, n);
    if (r <= 1) {
        *count = r;
        return 1;
    }
    int32_t competing = 0;
    int32_t found = 0;
    int32_t angles[WAYDESC_MAX_JUNCTION_LINKS] = {};
    const int32_t examined = std::min(n, WAYDESC_MAX_JUNCTION_LINKS);
    for (int32_t k = 0; k < examined; ++k) {
        angles[k] = GetTurnAngle(arriving, list[k]);
        if (inRange(angles[k])) {
            ++competing;
            // Remembers whether the leaving link itself is in range; if it is not, the count ends
            // up 0, however many others are.
            found += list[k] == leaving ? 1 : 0;
        }
    }
    const int16_t* t = m_angles;
    // Two ways that together form a nearly straight line count one more. By default, angles of 110
    // and 280 differ by 170, within 158..190: the 110 counts as in range, the pair adds one, and
    // the result is 2 when the route leaves at 110.
    if (n == 2 && angles[0] >= t[0] && angles[0] <= t[9] && angles[1] >= t[0] && angles[1] <= t[9]) {
        const int32_t d = std::abs(angles[0] - angles[1]);
        if (d >= t[4] && d <= t[5]) {
            ++competing;
        }
    }
    *count = found > 0 ? competing : 0;
    return 1;
}

// Lists the branches from right to left by rising angle, each angle once. A nonzero always names a
// link that is included even if it is out of range or cannot be measured.
std::vector<CWayDescLib::Branch> CWayDescLib::OrderedBranches(int32_t arriving, const int32_t* links, int32_t count,
                                                              bool onlyInRange, int32_t always)
{
    std::vector<Branch> set;
    auto add = [&](int32_t link, bool forced) {
        const int32_t angle = GetTurnAngle(arriving, link);
        // An angle that cannot be measured counts nowhere.
        if (!forced && (angle < 0 || (onlyInRange && !inRange(angle)))) {
            return;
        }
        // The first link with an angle keeps it, so links at 150, 150 and 200 give two entries.
        for (const Branch& b : set) {
            if (b.angle == angle) {
                return;
            }
        }
        set.push_back({angle, link});
    };
    // Added before the others, so that no link with the same angle can displace it.
    if (always != 0) {
        add(always, true);
    }
    for (int32_t k = 0; k < std::min(count, WAYDESC_MAX_JUNCTION_LINKS); ++k) {
        if (always == 0 || links[k] != always) {
            add(links[k], false);
        }
    }
    std::stable_sort(set.begin(), set.end(), [](const Branch& a, const Branch& b) { return a.angle < b.angle; });
    return set;
}

namespace {

// Drops the angles but keeps the order, which sideInPair needs.
std::vector<int32_t> linksOf(const std::vector<CWayDescLib::Branch>& set)
{
    std::vector<int32_t> links;
    for (const CWayDescLib::Branch& b : set) {
        links.push_back(b.link);
    }
    return links;
}

}  // namespace

// Marks edge i with kind 9 when the route meets a crossing road end-on: exactly two ways on, one
// in the turn-right and one in the turn-left sector, more than 150 degrees apart. By default 90
// and 270 qualify, while 110 and 255 differ by only 145.
void CWayDescLib::CheckTJunction(int32_t arriving, int32_t leaving, int32_t i, int32_t angle)
{
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(arriving, leaving, m_edges[i].lastIndex, &n, links) == 0 || n != 2 ||
        (links[0] != leaving && links[1] != leaving)) {
        return;
    }
    const int32_t other = links[1] == leaving ? links[0] : links[1];
    const int32_t y = GetTurnAngle(arriving, other);
    const int16_t* t = m_angles;
    auto turn = [t](int32_t a) { return (a > t[1] && a <= t[2]) || (a > t[7] && a <= t[8]); };
    if (turn(angle) && turn(y) && std::abs(angle - y) > 150) {
        m_edges[i].kind = 9;
    }
}

// Writes the direction into the record, except when the junction cannot be read, which leaves the
// record as it was. A single way on repeats m_lastDirection.
void CWayDescLib::DecideForkOf(int32_t arriving, int32_t leaving, ROUTESECTION& record, bool onlyInRange)
{
    if (IsJunctionSignificant(arriving) == 0) {
        record.direction = WAYDIR_STRAIGHT;
        return;
    }
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(arriving, leaving, record.lastLinkIndex, &n, links) == 0) {
        return;
    }
    if (n < 2) {
        record.direction = m_lastDirection;
        return;
    }
    const std::vector<int32_t> order = linksOf(OrderedBranches(arriving, links, n, onlyInRange, 0));
    const int16_t angle = static_cast<int16_t>(GetTurnAngle(arriving, leaving));
    // Every link counts: the junction's two links decide the sides; in
    // range: the set's two entries, with the junction's count.
    const bool pair = onlyInRange ? order.size() == 2 : n == 2;
    // The leaving link can be missing from the order, for instance when it shares its angle with
    // an earlier link; side 2 then leaves the plain classification in force.
    const int16_t side = pair ? sideInPair(order, leaving) : 2;
    record.direction = GetRdDirForAngle(static_cast<int16_t>(n), angle, side, 0);
}

// Lets every measured link decide the side: leaving at 170 beside a link at 90 makes the route the
// left one of two, so it becomes keep left.
void CWayDescLib::DecideFork(int32_t arriving, int32_t leaving, ROUTESECTION& record)
{
    DecideForkOf(arriving, leaving, record, false);
}

// Lets only links within 101..259 decide the side. Leaving at 170 beside a link at 90, the route
// is then alone in the set and stays straight by the default thresholds.
void CWayDescLib::DecideForkInRange(int32_t arriving, int32_t leaving, ROUTESECTION& record)
{
    DecideForkOf(arriving, leaving, record, true);
}

// Returns the direction instead of writing a record, and falls back on m_lastDirection, which
// GetConnectorDirection sets beforehand. The leaving link is forced into the set, so a single
// entry means that nothing competes with it.
uint8_t CWayDescLib::DecideConnectorFork(int32_t arriving, int32_t leaving, int32_t index)
{
    if (IsJunctionSignificant(arriving) == 0) {
        return WAYDIR_STRAIGHT;
    }
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(arriving, leaving, index, &n, links) == 0 || n < 2) {
        return m_lastDirection;
    }
    const std::vector<int32_t> order = linksOf(OrderedBranches(arriving, links, n, true, leaving));
    if (order.size() <= 1) {
        return m_lastDirection;
    }
    const int16_t angle = static_cast<int16_t>(GetTurnAngle(arriving, leaving));
    const int16_t side = order.size() == 2 ? sideInPair(order, leaving) : 2;
    return GetRdDirForAngle(static_cast<int16_t>(n), angle, side, 1);
}

// Names the branch to take by its place when three or more lie in range; with two it becomes an
// ordinary fork, and with fewer the manoeuvre is dropped.
void CWayDescLib::DecideBranchTurn(int32_t arriving, int32_t leaving, ROUTESECTION& record, int32_t i)
{
    record.manoeuvre = WAYMAN_BRANCH;
    if (IsJunctionSignificant(arriving) == 0) {
        record.direction = WAYDIR_STRAIGHT;
        record.manoeuvre = 0;
        return;
    }
    const int32_t a = GetTurnAngle(arriving, leaving);
    // Exactly 0, 180 and 360, like the unmeasured -1, are neither right nor left and end in
    // WAYQUAL_BRANCH_NONE.
    const bool right = a >= 1 && a <= 179;
    const bool left = a >= 181 && a <= 359;
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(arriving, leaving, record.lastLinkIndex, &n, links) == 0) {
        return;
    }
    const std::vector<Branch> set = OrderedBranches(arriving, links, n, false, 0);
    int32_t m = 0;
    // k: the leaving link's place among the branches in range, from the
    // right (1 for the rightmost).
    int32_t k = 1;
    for (const Branch& b : set) {
        if (inRange(b.angle)) {
            ++m;
            k += b.angle < a ? 1 : 0;
        }
    }
    // No choice is left, so the edge loses its kind along with the record's manoeuvre.
    if (m <= 1) {
        record.manoeuvre = 0;
        m_edges[i].kind = 0;
    } else if (m == 2) {
        record.manoeuvre = 0;
        DecideFork(arriving, leaving, record);
    } else if (right) {
        // With branches at 120, 150 and 200 and the route leaving at 150, k is 2 and the qualifier
        // becomes WAYQUAL_RIGHT + 2.
        record.qualifier = static_cast<uint8_t>(WAYQUAL_RIGHT + k);
        record.direction = WAYDIR_BEAR_RIGHT;
    } else if (left) {
        record.direction = WAYDIR_BEAR_LEFT;
        record.qualifier = static_cast<uint8_t>(WAYQUAL_LEFT + n - k);
    } else {
        record.qualifier = WAYQUAL_BRANCH_NONE;
    }
}

// Sets only the qualifier: right if the leaving link has the smallest measured angle, otherwise
// left, also when no angle could be measured. With a single way on, manoeuvre and edge kind are
// reset instead.
void CWayDescLib::DecideRightmostBranch(int32_t arriving, int32_t leaving, ROUTESECTION& record, int32_t i)
{
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(arriving, leaving, record.lastLinkIndex, &n, links) == 0) {
        return;
    }
    if (n <= 1) {
        record.manoeuvre = 0;
        m_edges[i].kind = 0;
        return;
    }
    const std::vector<Branch> set = OrderedBranches(arriving, links, n, false, 0);
    record.qualifier = !set.empty() && set.front().link == leaving ? WAYQUAL_RIGHT : WAYQUAL_LEFT;
}

// Returns 1 if the exit link leaves here, 2 if the only way on is the next link, 0 if there are
// other ways out, and -1 if the junction cannot be read.
int32_t CWayDescLib::TestExitAtJunction(int32_t from, int32_t next, int32_t exitLink, int32_t index)
{
    int32_t n = 0;
    int32_t links[WAYDESC_MAX_JUNCTION_LINKS] = {};
    if (GetJunctionLinks(from, next, index, &n, links) == 0) {
        return -1;
    }
    if (std::find(links, links + std::min(n, WAYDESC_MAX_JUNCTION_LINKS), exitLink) !=
        links + std::min(n, WAYDESC_MAX_JUNCTION_LINKS)) {
        return 1;
    }
    return n == 1 ? 2 : 0;
}

// Numbers the exit by walking the junctions between the roundabout's links. The count starts at 1
// for the exit being taken and grows at each junction passed that has another way out: test
// results 0, 2, 0 give exit 3. A junction that cannot be read counts as well.
void CWayDescLib::CountRoundaboutExits(const COMPOSITEEDGE& edge, int32_t exitLink, ROUTESECTION& record)
{
    record.manoeuvre = WAYMAN_ROUNDABOUT;
    int32_t exits = 1;
    for (size_t k = 0; k + 1 < edge.links.size(); ++k) {
        // The roundabout's links follow the record's last link in the route: with lastLinkIndex
        // 10, the first of them has index 11.
        const int32_t t = TestExitAtJunction(edge.links[k], edge.links[k + 1], exitLink,
                                             record.lastLinkIndex + 1 + static_cast<int32_t>(k));
        if (t == 1) {
            break;
        }
        if (t != 2) {
            ++exits;
        }
    }
    record.qualifier = static_cast<uint8_t>(exits);
}

// Gives the shape of route link b in the direction of travel, or an empty one if it or its
// neighbour cannot be had. The neighbour is the previous link, or the next one for the route's
// first link.
void CWayDescLib::GetOrientedShape(int32_t b, WAYSHAPE* out)
{
    out->clear();
    const int32_t neighbour = b >= 1 ? b - 1 : b + 1;
    // Beyond the route there is no shape.
    if (m_links == nullptr || b < 0 || b >= m_linkCount || neighbour >= m_linkCount) {
        return;
    }
    WAYSHAPE own;
    WAYSHAPE other;
    if (!Shape(m_links[b], &own) || !Shape(m_links[neighbour], &other)) {
        return;
    }
    // In travel order a link starts where the previous one ended, and the first link ends where
    // the second begins. If that end does not touch the neighbour, the points are reversed.
    const tagVERTEX meeting = b >= 1 ? own.front() : own.back();
    if (!WayPointsEqual(meeting, other.front()) && !WayPointsEqual(meeting, other.back())) {
        std::reverse(own.begin(), own.end());
    }
    *out = std::move(own);
}

// Measures the turn across a connecting edge i + 1, from the link before it to the link after it.
// A result of 1 means that the direction is final, 0 that the caller has to classify the angle.
int32_t CWayDescLib::GetConnectorDirection(int32_t i, int32_t* angle, uint8_t* direction)
{
    const int32_t b = m_edges[i].lastIndex;
    // With the last link before the connector at index 4 and two links in the connector, the link
    // after it is 4 + 2 + 1 = 7.
    const int32_t a = m_edges[i + 1].linkCount;
    WAYSHAPE in;
    WAYSHAPE out;
    GetOrientedShape(b, &in);
    GetOrientedShape(b + a + 1, &out);
    // A shape that cannot be had gives no direction.
    if (in.size() < 2 || out.size() < 2) {
        *direction = WAYDIR_NONE;
        return 1;
    }
    const int32_t h = WayLineAngle(out[0], out[1]);
    // Taken backwards along the arriving link, so that straight on gives 180: h = 90 and v = 270
    // give -180, which wraps to 180.
    const int32_t v = WayLineAngle(in[in.size() - 1], in[in.size() - 2]);
    int32_t d = h - v;
    if (d > 360) {
        d -= 360;
    }
    if (d < 0) {
        d += 360;
    }
    *angle = d;
    const int16_t* t = m_angles;
    // Slight deviations from straight, by default 159..170 and 190, are decided as a fork where
    // the connector begins. Angles of 171..189 are left to the plain classification.
    if ((d > t[3] && d <= 170) || (d > 189 && d <= t[5])) {
        // Set before the call, because DecideConnectorFork returns this value when there is
        // nothing to choose between.
        m_lastDirection = WAYDIR_STRAIGHT;
        *direction = DecideConnectorFork(m_edges[i].links.back(), m_edges[i + 1].links.front(), b);
        m_lastDirection = *direction;
        return 1;
    }
    return 0;
}

// Measures the turn from edge i - 1 to edge i + 1 and ignores how edge i itself runs. It needs a
// previous edge and the shapes on both sides, otherwise it returns 0 and leaves the angle
// unwritten.
int32_t CWayDescLib::GetSpanAngle(int32_t i, int32_t* angle)
{
    if (i < 1) {
        return 0;
    }
    WAYSHAPE l0;
    WAYSHAPE l1;
    WAYSHAPE l2;
    WAYSHAPE l3;
    if (!Shape(m_edges[i - 1].links.back(), &l0) || !Shape(m_edges[i].links.front(), &l1) ||
        !Shape(m_edges[i].links.back(), &l2) || !Shape(m_edges[i + 1].links.front(), &l3)) {
        return 0;
    }
    tagVERTEX j1{};
    tagVERTEX j2{};
    if (!WayJunction(l0, l1, &j1) || !WayJunction(l3, l2, &j2)) {
        return 0;
    }
    const uint8_t g = m_router->IsGeographic();
    // Both bearings point away from edge i, one back along the arriving road and one on along the
    // leaving road, so that straight on again comes out near 180.
    const tagVERTEX p1 = WayFarPoint(l0, WayPointsEqual(j1, l0.front()), g);
    const tagVERTEX p2 = WayFarPoint(l3, WayPointsEqual(j2, l3.front()), g);
    const int32_t b1 = static_cast<int32_t>(LineBearing(j1.x, j1.y, p1.x, p1.y));
    const int32_t b2 = static_cast<int32_t>(LineBearing(j2.x, j2.y, p2.x, p2.y));
    *angle = b1 >= b2 ? b1 - b2 : 360 - (b2 - b1);
    return 1;
}

// Chooses how to measure the turn from edge i to edge i + 1. The next edge is read without a
// check, so i must not be the last one.
uint8_t CWayDescLib::GetDirection(int32_t i, uint8_t* dirClass)
{
    int32_t angle = -1;
    // Tested first, so a connector ahead takes precedence over edge i being of kind 3. When the
    // connector settles the direction itself, dirClass is not written.
    if (m_edges[i + 1].kind == 6) {
        uint8_t direction = WAYDIR_NONE;
        if (GetConnectorDirection(i, &angle, &direction) == 1) {
            return direction;
        }
        return ClassifyAngle(angle, dirClass);
    }
    if (m_edges[i].kind == 3) {
        if (GetSpanAngle(i, &angle) == 0) {
            return WAYDIR_NONE;
        }
        return ClassifyAngle(angle, dirClass);
    }
    const int32_t arriving = m_edges[i].links.back();
    const int32_t leaving = m_edges[i + 1].links.front();
    angle = GetTurnAngle(arriving, leaving);
    // Can change the kind of edge i to 9, so callers that look at the kind get a different answer
    // after this call. The direction returned does not depend on it.
    CheckTJunction(arriving, leaving, i, angle);
    return ClassifyAngle(angle, dirClass);
}
