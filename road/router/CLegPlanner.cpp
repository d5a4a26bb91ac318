/*
 * Chooses the map tiles for a leg's search at each level and hands them to the engine's link
 * store. Bind comes first: it sets the engine, through which Store finds the link store, and takes
 * over the network's coordinate kind and the class speeds. A leg then goes through
 * PrepareHierarchicalLeg, where PlanTiles fills a wide list for level 0 and lists near both ends
 * for levels 1 and 2, or through PrepareSquareLeg, which fills one level from a single square.
 * Both pass m_tileLists to the store as their last step. Without an engine or network they do
 * nothing.
 */
#include "road/router/CLegPlanner.h"

#include "road/router/CRouteEngine.h"
#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>

namespace {

// The near areas of levels 1 and 2: the links they must hold and their
// first radius and growth in metres (times 11 on a geographic network).
struct NearArea {
    int32_t threshold;
    int32_t startRadius;
};
// Indexed by level; level 0 has no near area, so its entry only keeps the positions aligned.
constexpr NearArea kNearAreas[3] = {{0, 0}, {4000, 7500}, {500, 2500}};
constexpr int32_t kGrowth = 4000;

int64_t units(int64_t metres, uint8_t geographic)
{
    // Worked in 64 bits so that the factor does not overflow a 32-bit radius; callers clamp the
    // result where they make a rectangle.
    return geographic != 0 ? metres * GEOGRAPHIC_UNITS_PER_METRE : metres;
}

}  // namespace

CLegPlanner::CLegPlanner() : m_classSpeeds(ROAD_CLASS_COUNT, CLASS_SPEED_UNSET) {}

CLinkStore* CLegPlanner::Store() const
{
    CRoadNetwork* network = m_engine != nullptr ? m_engine->GetNetwork() : nullptr;
    return network != nullptr ? &network->GetLinkStore() : nullptr;
}

void CLegPlanner::EmptyLists()
{
    for (std::vector<int32_t>& list : m_tileLists) {
        list.clear();
    }
}

int32_t CLegPlanner::Bind(CRouteEngine* engine)
{
    // Set before Store is called, which reads it. m_geographic is a copy, so a change of network
    // needs a new Bind.
    m_engine = engine;
    CLinkStore* store = Store();
    m_geographic = store != nullptr ? store->IsGeographic() : 0;
    return LoadClassSpeeds();
}

int32_t CLegPlanner::LoadClassSpeeds()
{
    CLinkStore* store = Store();
    NETFILEENTRY* entry = store != nullptr && store->GetFiles() != nullptr ? store->GetFiles()->GetEntry(NETFILE_SXT)
                                                                            : nullptr;
    if (entry == nullptr) {
        return 1;
    }
    // Read by position within the file: a short file yields what it holds
    // and leaves the stream good for the link mask.
    uint8_t n = 0;
    if (!ReadFileBytes(entry, SXT_HEADER_SIZE, &n, 1)) {
        return 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        uint8_t pair[2] = {};
        // After the count byte come pairs of class and speed, so pair 3 starts at SXT_HEADER_SIZE
        // + 7.
        if (!ReadFileBytes(entry, SXT_HEADER_SIZE + 1 + 2 * static_cast<int64_t>(i), pair, 2)) {
            break;
        }
        // A class out of range is skipped, and classes the file does not list keep the speed they
        // had.
        if (pair[0] < ROAD_CLASS_COUNT) {
            m_classSpeeds[pair[0]] = pair[1] == 0 ? CLASS_SPEED_DEFAULT : pair[1];
        }
    }
    return 1;
}

void CLegPlanner::Reset()
{
    CLinkStore* store = Store();
    if (store == nullptr) {
        return;
    }
    store->Reset();
    EmptyLists();
}

// Grows a rectangle until its tiles hold enough links: on a planar network level 2 tries 2500,
// then 6500, then 10500. It stops at the threshold, at a rectangle that no longer changes, or when
// the next radius passes m_corridorRadius, and keeps the tiles listed last. PlanTiles makes sure
// of the tile index and sets m_corridorRadius beforehand.
void CLegPlanner::PlanNearArea(int32_t level, const POINT& end, const POINT& other)
{
    CTileIndex* index = Store()->GetTileIndex();
    const NearArea& area = kNearAreas[level];
    int64_t r = units(area.startRadius, m_geographic);
    std::vector<int32_t> listed;
    NETRECT last = {};
    for (bool first = true;; first = false) {
        NETRECT rect = {};
        DirectedRect(end, other, net_Clamp32(r), &rect);
        listed.clear();
        index->TilesInRect(&rect, &listed);
        // Once the rectangle is clamped to the whole extent, growing lists
        // the same tiles again.
        if (!first && rect.left == last.left && rect.right == last.right && rect.top == last.top &&
            rect.bottom == last.bottom) {
            break;
        }
        last = rect;
        int64_t sum = 0;
        for (size_t i = 0; i < listed.size() && sum < area.threshold; ++i) {
            int32_t c0 = 0;
            int32_t c1 = 0;
            int32_t c2 = 0;
            index->GetFirstClassCounts(listed[i], &c0, &c1, &c2);
            // Level 2 counts c1 and falls back to c0 for a tile where c1 is 0; c2 plays no part.
            sum += level == 1 ? c0 : (c1 != 0 ? c1 : c0);
        }
        if (sum >= area.threshold) {
            break;
        }
        // The radius in network units against the corridor radius in metres.
        r += units(kGrowth, m_geographic);
        if (r > m_corridorRadius) {
            break;
        }
    }
    const int32_t tileCount = index->GetTileCount();
    TileIntersection(m_tileLists[level], listed, tileCount);
    m_tileLists[level].insert(m_tileLists[level].end(), listed.begin(), listed.end());
}

void CLegPlanner::PlanTiles(const POINT& p, const POINT& q, int32_t legOption)
{
    EmptyLists();
    m_corridorRadius = 0;
    CLinkStore* store = Store();
    CTileIndex* index = store != nullptr ? store->GetTileIndex() : nullptr;
    if (index == nullptr) {
        return;
    }
    const int32_t tileCount = index->GetTileCount();
    const int32_t d = PointDistance(p, q, m_geographic);
    m_corridorRadius = std::max({m_corridorRadius, d, LEG_MIN_CORRIDOR});

    // The four-cornered corridor serves planar networks with a nonzero legOption; otherwise level
    // 0 gets a square about the midpoint.
    if (m_geographic == 0 && legOption != 0) {
        POINT corridor[4] = {};
        calculateAClassNet(corridor, 4, p, q);
        index->TilesInPolygon(corridor, 4, &m_tileLists[0]);
    } else {
        NETRECT square = SquareAround(Midpoint(p, q), net_Clamp32(units(m_corridorRadius, m_geographic)));
        index->TilesInRect(&square, &m_tileLists[0]);
    }
    for (int32_t level = 1; level <= 2; ++level) {
        PlanNearArea(level, p, q);
        PlanNearArea(level, q, p);
    }
    // Comes last because it works on all three lists, which are complete only after both ends are
    // planned.
    SeparateTileLists(m_tileLists[0], m_tileLists[1], m_tileLists[2], tileCount);
}

void CLegPlanner::PrepareHierarchicalLeg(const LocatedPoint& from, const LocatedPoint& to, int32_t legOption)
{
    CLinkStore* store = Store();
    if (store == nullptr) {
        return;
    }
    PlanTiles(POINT{from.attachX, from.attachY}, POINT{to.attachX, to.attachY}, legOption);
    // The mask has to be loaded before the start and goal links are tested against it below.
    store->LoadLinkMask();
    for (int32_t link : {from.link, to.link}) {
        if (store->IsLinkMasked(link) != 0 && store->GetTileIndex() != nullptr) {
            store->AddDestinationTile(store->GetTileIndex()->FindTileOfDirected(store->GetDirectedId(link, 0)));
        }
    }
    store->SetLevelTiles(m_tileLists);
}

void CLegPlanner::PrepareSquareLeg(const LocatedPoint& from, const LocatedPoint& to)
{
    CLinkStore* store = Store();
    if (store == nullptr || store->GetTileIndex() == nullptr) {
        return;
    }
    EmptyLists();
    const POINT p = {from.attachX, from.attachY};
    const POINT q = {to.attachX, to.attachY};
    const int32_t d = PointDistance(p, q, m_geographic);
    m_corridorRadius = std::max({d, 0, LEG_MIN_CORRIDOR});
    const int64_t r = units(m_corridorRadius, m_geographic);
    NETRECT square = SquareAround(Midpoint(p, q), net_Clamp32(r));
    // The square admits the classes of the travel mode, up to its last one
    // (the trail modes' classes 3 to 5).
    const CRouteOptions* options = m_engine->GetRouteOptions();
    // Store() was not null, so m_engine is set. EmptyLists has cleared the other levels, which
    // therefore go to the store without tiles.
    const int32_t level = options != nullptr ? std::min<int32_t>(options->GetLastClass(), LINKSTORE_LEVELS - 1) : 0;
    store->GetTileIndex()->TilesInRect(&square, &m_tileLists[level]);
    store->SetLevelTiles(m_tileLists);
}

int32_t CLegPlanner::ApplyRestrictions(const LocatedPoint& from, const LocatedPoint& to)
{
    CRestrictions* restrictions = m_engine != nullptr ? m_engine->GetRestrictions() : nullptr;
    return restrictions != nullptr ? restrictions->Prepare(from.link, to.link) : 1;
}

uint8_t CLegPlanner::SetRoadClassSpeed(int16_t roadClass, int16_t speed)
{
    if (static_cast<uint16_t>(roadClass) >= ROAD_CLASS_COUNT || speed > 255) {
        return 0;
    }
    // A speed of 0 or less is answered with 1 but leaves the stored value as it was; above 255 it
    // would not fit the byte and is refused.
    if (speed > 0) {
        m_classSpeeds[static_cast<size_t>(roadClass)] = static_cast<uint8_t>(speed);
    }
    return 1;
}

uint8_t CLegPlanner::GetRoadClassSpeed(int16_t roadClass) const
{
    return static_cast<uint16_t>(roadClass) < ROAD_CLASS_COUNT ? m_classSpeeds[static_cast<size_t>(roadClass)] : 0;
}

uint8_t CLegPlanner::GetActiveRoadClasses(int16_t* count, int16_t* classes) const
{
    if (count == nullptr || classes == nullptr) {
        return 0;
    }
    int16_t n = 0;
    for (int16_t c = 0; c < ROAD_CLASS_COUNT; ++c) {
        // Classes come out in ascending order, and the caller's array needs room for up to
        // ROAD_CLASS_COUNT of them.
        if (m_classSpeeds[static_cast<size_t>(c)] != CLASS_SPEED_UNSET) {
            classes[n++] = c;
        }
    }
    *count = n;
    return 1;
}
