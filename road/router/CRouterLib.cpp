/*
 * Answers route requests, settings, way descriptions and network queries for one opened network.
 * Open strips the path to a base path, acquires the network under it and ties the engine, the
 * restrictions and the way descriptions to it, so it has to come first. A route call leaves its
 * result in the engine and reports only totals and sizes; the caller can size its buffers from
 * these before GetRouteResult copies the lists out. GetAdjacentLinks and GetLinkAttributes set up
 * and release the cache of the process-wide tile reader themselves, so they must not run while
 * another user relies on that cache.
 */
#include "road/router/CRouterLib.h"

#include "road/router/CRouteTileReader.h"
#include "road/router/CStdFile.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

namespace {

// Has to stay lower case: basePathOf lowers the path's characters but not these.
constexpr const char* kNetworkExtension = ".net";
constexpr size_t kExtensionLength = 4;

// The path without a final ".net" of any case (card names are FAT names).
std::string basePathOf(const std::string& path)
{
    // Keeps the unsigned subtraction below from wrapping for a path shorter than the extension.
    if (path.size() < kExtensionLength) {
        return path;
    }
    const size_t at = path.size() - kExtensionLength;
    for (size_t i = 0; i < kExtensionLength; ++i) {
        // The cast is needed because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(path[at + i])) != kNetworkExtension[i]) {
            return path;
        }
    }
    // "maps/city.NET" has 13 characters, so the cut is at 9 and "maps/city" remains.
    return path.substr(0, at);
}

template <typename T>
void zero(T* out)
{
    if (out != nullptr) {
        *out = 0;
    }
}

// A route request's outputs before it runs.
void zeroOutputs(int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t* startCount,
                 int16_t* endCount)
{
    // Zeroing comes before the route points are set because a request whose points do not attach
    // returns without reaching TakeOutputs; the caller then reads 0 everywhere. The reserved
    // output gets no other value at all.
    zero(linkCount);
    zero(length);
    zero(time);
    zero(reserved);
    zero(startCount);
    zero(endCount);
}

}  // namespace

// Copies the parts of a result whose destination is not null and skips the others. An empty result
// returns 0 and writes nothing. With combined set, every start and end shape goes to its own
// buffer and the class lists are copied too; without it only the first start and end shape are.
int32_t CopyRouteResult(const CRouteResult& result, bool combined, const ROUTEBUFFERS& out)
{
    const size_t n = result.links.size();
    if (n == 0) {
        return 0;
    }
    // Takes the smaller of the link count and the list's own size, so a shorter list is not read
    // past its end; the rest of the destination then keeps its old content.
    const auto copyList = [n](const std::vector<int32_t>& from, int32_t* to) {
        if (to != nullptr) {
            std::copy_n(from.begin(), std::min(n, from.size()), to);
        }
    };
    copyList(result.links, out.links);
    copyList(result.linkLengths, out.lengths);
    copyList(result.linkTimes, out.times);
    // Copies the whole shape, so the destination needs room for all its points. For the first
    // start and end shape, TakeOutputs has reported that number.
    const auto copyShape = [](const POLYLINE& shape, POINT* to) {
        if (to != nullptr) {
            std::copy(shape.begin(), shape.end(), to);
        }
    };
    if (combined) {
        for (size_t j = 0; j < result.startShapes.size(); ++j) {
            if (out.startShapes != nullptr) {
                copyShape(result.startShapes[j], out.startShapes[j]);
            }
            // The loop runs over the start shapes, so an end shape is looked up only where the
            // list reaches that far.
            if (out.endShapes != nullptr && j < result.endShapes.size()) {
                copyShape(result.endShapes[j], out.endShapes[j]);
            }
        }
    } else {
        if (!result.startShapes.empty()) {
            copyShape(result.startShapes.front(), out.startShape);
        }
        if (!result.endShapes.empty()) {
            copyShape(result.endShapes.front(), out.endShape);
        }
    }
    if (out.kinds != nullptr) {
        std::copy(result.linkKinds.begin(), result.linkKinds.end(), out.kinds);
    }
    // successorLinks also acts as a switch: when it is null the copy ends here with success, and
    // the road classes, successor counts and successor classes are left out as well.
    if (out.successorLinks == nullptr) {
        return 1;
    }
    if (combined && out.roadClasses != nullptr) {
        std::copy(result.roadClasses.begin(), result.roadClasses.end(), out.roadClasses);
    }
    // The last link gets no successor entry, as no link of the route follows it: with 5 links,
    // entries 0 to 3 are visited.
    for (size_t i = 0; i + 1 < n; ++i) {
        // Leaves on the first pass, so a combined result without link kinds delivers no
        // successors.
        if (combined && result.linkKinds.empty()) {
            break;
        }
        if (out.kinds != nullptr && i < result.linkKinds.size()) {
            out.kinds[i] = result.linkKinds[i];
        }
        // A link without a successor list leaves its count and buffers as the caller set them.
        if (i >= result.successorLinks.size()) {
            continue;
        }
        const std::vector<int32_t>& successors = result.successorLinks[i];
        // A longer list is cut to the room of one buffer, and the count reported is the cut one.
        // The classes below use the same limit, so entry k of both lists belongs to the same
        // successor.
        const size_t count = std::min<size_t>(successors.size(), ROUTERLIB_SUCCESSOR_ROOM);
        if (out.successorLinks[i] != nullptr) {
            std::copy_n(successors.begin(), count, out.successorLinks[i]);
        }
        if (out.successorCounts != nullptr) {
            out.successorCounts[i] = static_cast<uint8_t>(count);
        }
        if (combined && out.successorClasses != nullptr && out.successorClasses[i] != nullptr &&
            i < result.successorClasses.size()) {
            const std::vector<uint8_t>& classes = result.successorClasses[i];
            std::copy_n(classes.begin(), std::min(count, classes.size()), out.successorClasses[i]);
        }
    }
    return 1;
}

CRouterLib::CRouterLib() = default;

CRouterLib::~CRouterLib() { ReleaseNetwork(m_basePath.c_str()); }

// Returns 1 on success, or one code for a file that cannot be opened and another for a network
// that cannot be acquired. Both outputs are written only once the network is there.
int32_t CRouterLib::Open(const char* path, int32_t* linkCount, int32_t* geographic, int32_t dataVersion)
{
    CStdFileFind finder;
    m_basePath = path != nullptr ? path : "";
    {
        // Only tests that the file can be opened for reading, under the path exactly as given; it
        // is closed again before the network is acquired.
        CStdFile probe;
        if (!probe.Open(m_basePath.c_str(), STDFILE_READ)) {
            return ROUTERLIB_OPEN_NO_FILE;
        }
        probe.Close();
    }
    // From here on the member holds the base path. It must not change while the network is held,
    // because Close and the destructor release the network by this same string.
    m_basePath = basePathOf(m_basePath);
    m_network = AcquireNetwork(m_basePath.c_str(), dataVersion);
    if (m_network == nullptr) {
        return ROUTERLIB_OPEN_NO_NETWORK;
    }
    // The result is not tested: a network without class-0 files still opens.
    CRouteTileReader::Instance().LoadClassZeroIndex(m_network->GetTileIndex());
    m_restrictions.AttachNetwork(m_network);
    // The engine is given the address of m_restrictions, the same object that AddAvoidedRoads,
    // RemoveAvoidedRoads and SetRoadClassRestriction change later.
    m_engine.Init(m_network, &m_restrictions, this);
    *linkCount = GetNetworkLinkCount();
    *geographic = GetNetworkGeographic();
    m_wayDescLib.Open(m_basePath.c_str(), this);
    return 1;
}

// Handle 0 counts as nothing to close and succeeds without a release; a handle other than this
// object's own fails. Otherwise the call succeeds only if ReleaseNetwork returns exactly 1.
int32_t CRouterLib::Close(int32_t handle)
{
    if (handle == 0) {
        return 1;
    }
    if (handle != m_handle) {
        return 0;
    }
    return ReleaseNetwork(m_basePath.c_str()) == 1 ? 1 : 0;
}

int32_t CRouterLib::GetNetworkLinkCount() const
{
    return m_network != nullptr ? m_network->GetLinkStore().GetLinkCount() : 0;
}

int32_t CRouterLib::GetNetworkGeographic() const
{
    const CTileIndex* index = m_network != nullptr ? m_network->GetTileIndex() : nullptr;
    // Gives exactly 0 or 1, with 0 also standing for no network or no tile index.
    return index != nullptr && index->IsGeographic() != 0 ? 1 : 0;
}

// ---- Route requests ----

int32_t CRouterLib::LocatePoint(int32_t, int32_t x, int32_t y, int32_t*, POINT* attachment, int32_t* link)
{
    LocatedPoint located;
    m_engine.LocatePoint(POINT{x, y}, &located);
    *attachment = POINT{located.attachX, located.attachY};
    *link = located.link;
    // A point counts as attached when it has a link or any nonzero attachment coordinate: link 0
    // at (5, 0) returns 1, link 0 at (0, 0) returns ROUTE_NO_ATTACHMENT. The outputs are written
    // in both cases.
    return located.link != 0 || located.attachX != 0 || located.attachY != 0 ? 1 : ROUTE_NO_ATTACHMENT;
}

// Reads the totals from the result the engine holds, so it must follow Calculate. The shape counts
// are those of the first start and end shape, matching what GetRouteResult copies.
void CRouterLib::TakeOutputs(int32_t* length, int32_t* time, int32_t* linkCount, int16_t* startCount,
                             int16_t* endCount)
{
    const CRouteResult& r = m_engine.GetResult();
    *length = r.totalLength;
    *time = r.totalTime;
    *linkCount = static_cast<int32_t>(r.links.size());
    *startCount = r.startShapes.empty() ? 0 : static_cast<int16_t>(r.startShapes.front().size());
    *endCount = r.endShapes.empty() ? 0 : static_cast<int16_t>(r.endShapes.front().size());
}

int32_t CRouterLib::CalculateRoute(int32_t, const std::vector<POINT>& points, int32_t, int32_t* length,
                                   int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t, int16_t* startCount,
                                   int16_t* endCount, int32_t legOption)
{
    m_engine.ClearResult();
    zeroOutputs(length, time, reserved, linkCount, startCount, endCount);
    // The engine keeps its heading between calls, so this replaces one set by an earlier
    // CalculateRouteWithHeading.
    m_engine.SetHeading(-1);
    if (m_engine.SetRoutePoints(points) == ROUTE_NO_ATTACHMENT) {
        return ROUTE_NO_ATTACHMENT;
    }
    m_wayDescLib.Clear();
    const int16_t r = static_cast<int16_t>(m_engine.Calculate(legOption));
    TakeOutputs(length, time, linkCount, startCount, endCount);
    m_wayDescLib.Clear();
    return r;
}

int32_t CRouterLib::CalculateRouteWithHeading(int32_t handle, const std::vector<POINT>& points, int32_t,
                                              int32_t* length, int32_t* time, int32_t* reserved,
                                              int32_t* linkCount, int16_t, int16_t* startCount, int16_t* endCount,
                                              int16_t heading, int32_t legOption)
{
    m_engine.ClearResult();
    zeroOutputs(length, time, reserved, linkCount, startCount, endCount);
    m_engine.SetHeading(heading);
    if (m_engine.SetRoutePoints(points) == ROUTE_NO_ATTACHMENT) {
        return ROUTE_NO_ATTACHMENT;
    }
    const int32_t r = m_engine.Calculate(legOption);
    // Unlike CalculateRoute, which clears the way descriptions before and after the calculation,
    // this leaves them alone unless the calculation returns 1.
    if (r == 1) {
        m_wayDescLib.Clear();
    }
    TakeOutputs(length, time, linkCount, startCount, endCount);
    // Runs whatever the calculation returned; with no links in the result only the title line is
    // printed.
    WriteTrailAttributes(handle);
    return r;
}

void CRouterLib::WriteTrailAttributes(int32_t handle)
{
    std::cout << "Trail segment attributes " << std::endl;
    std::vector<int32_t> links = m_engine.GetResult().links;
    // The values start at 0, and that is what gets printed when GetLinkAttributes refuses the
    // call, as it does for handle 0.
    std::vector<int16_t> values(links.size());
    const int32_t n = static_cast<int32_t>(links.size());
    const std::pair<int32_t, const char*> lines[] = {{LINKATTR_ROAD_TYPE, " road/trail class : "},
                                                     {LINKATTR_DIFFICULTY, " Trail difficulty : "}};
    // Each pass reads one attribute for all links, so the tile reader's cache is created and
    // released once per attribute.
    for (const auto& [selector, text] : lines) {
        GetLinkAttributes(handle, n, links.data(), selector, values.data());
        for (int32_t i = 0; i < n; ++i) {
            std::cout << links[i] << text << values[i] << std::endl;
        }
    }
}

// Takes neither the links nor the points from its arguments: it calculates again with the points,
// heading and settings the engine already holds, so a route request must have set them before.
int32_t CRouterLib::RecalculateRoute(int32_t, const std::vector<int32_t>&, const std::vector<POINT>&, int16_t,
                                     int32_t* length, int32_t* time, int32_t* reserved, int32_t* linkCount, int16_t,
                                     int16_t* startCount, int16_t* endCount, int32_t legOption)
{
    m_engine.ClearResult();
    zeroOutputs(length, time, reserved, linkCount, startCount, endCount);
    const int32_t r = m_engine.Calculate(legOption);
    TakeOutputs(length, time, linkCount, startCount, endCount);
    return r;
}

int32_t CRouterLib::GetRouteResult(int32_t, const ROUTEBUFFERS& out)
{
    const int32_t r = CopyRouteResult(m_engine.GetResult(), false, out);
    // Tests the same pointer that makes CopyRouteResult deliver successors, so the way
    // descriptions are cleared only when the caller has taken the successor lists.
    if (r == 1 && out.successorLinks != nullptr) {
        m_wayDescLib.Clear();
    }
    return r;
}

int32_t CRouterLib::OrderViaPoints(int32_t, int16_t count, const POINT* points, int16_t, int16_t* order)
{
    m_engine.OrderPoints(count, points, order);
    return 1;
}

// ---- Settings ----

int32_t CRouterLib::SetTravelMode(int32_t mode)
{
    m_engine.SetTravelMode(mode);
    return 1;
}

int32_t CRouterLib::SetRouteType(int32_t type)
{
    m_engine.SetRouteType(type);
    return 1;
}

int32_t CRouterLib::SetRouteLevel(int32_t level)
{
    m_engine.SetRouteLevel(level);
    return 1;
}

int32_t CRouterLib::SetSearchRadius(int32_t radius)
{
    m_engine.SetSearchRadius(radius);
    return 1;
}

int32_t CRouterLib::GetSearchRadius(int32_t* radius)
{
    *radius = m_engine.GetSearchRadius();
    return 1;
}

int32_t CRouterLib::SetProgressCallback(ROUTEPROGRESSCALLBACK fn) { return m_engine.SetProgressCallback(fn); }

int32_t CRouterLib::SetCancelCallback(ROUTECANCELCALLBACK fn) { return m_engine.SetCancelCallback(fn); }

int32_t CRouterLib::SetLinkAttributeCallback(LINKATTRCALLBACK fn)
{
    return m_engine.SetLinkAttributeCallback(fn) != 0 ? 1 : 0;
}

int32_t CRouterLib::SetAreaQueryCallback(AREAQUERYCALLBACK fn)
{
    return m_engine.SetAreaQueryCallback(fn) != 0 ? 1 : 0;
}

int32_t CRouterLib::AddAvoidedRoads(int32_t count, const int32_t* links)
{
    // The count is judged as a 16-bit value: 32767 passes, while 40000 becomes -25536 and is
    // refused.
    if (static_cast<int16_t>(count) <= 0) {
        return 0;
    }
    // The last argument picks the direction: 0 adds the links, 1 in RemoveAvoidedRoads takes them
    // out.
    return m_restrictions.UpdateAvoidedRoads(count, links, 0) != 0 ? 1 : 0;
}

int32_t CRouterLib::RemoveAvoidedRoads(int32_t count, const int32_t* links)
{
    if (static_cast<int16_t>(count) <= 0) {
        return 0;
    }
    return m_restrictions.UpdateAvoidedRoads(count, links, 1) != 0 ? 1 : 0;
}

int32_t CRouterLib::SetRoadClassRestriction(int32_t value, int32_t flag)
{
    m_restrictions.SetRoadClassValue(value);
    // The flag works in reverse: 1 switches the road class restriction off, any other value
    // switches it on. The class value is stored in both cases.
    return m_restrictions.SetEnabled(RESTRICTION_ROAD_CLASS, flag != 1 ? 1 : 0) != 0 ? 1 : 0;
}

int32_t CRouterLib::SetRoadClassSpeed(int16_t roadClass, int16_t speed)
{
    return m_engine.SetRoadClassSpeed(roadClass, speed) != 0 ? 1 : 0;
}

int32_t CRouterLib::GetRoadClassSpeed(int16_t roadClass, int16_t* speed)
{
    *speed = m_engine.GetRoadClassSpeed(roadClass);
    return 1;
}

int32_t CRouterLib::GetActiveRoadClasses(int16_t* count, int16_t* classes)
{
    return m_engine.GetActiveRoadClasses(count, classes) != 0 ? 1 : 0;
}

int32_t CRouterLib::SetTileOption(int32_t value)
{
    // Without a network the value is dropped and the call still returns 1, so set it after Open.
    // SetShapeCallback behaves the same way.
    return m_network != nullptr ? m_network->GetLinkStore().SetTileOption(value) : 1;
}

int32_t CRouterLib::SetShapeCallback(SHAPECALLBACK fn)
{
    return m_network != nullptr ? m_network->GetLinkStore().SetShapeCallback(fn) : 1;
}

int32_t CRouterLib::SetLinkNameCallback(LINKNAMECALLBACK fn) { return m_wayDescLib.SetLinkNameCallback(fn); }

int32_t CRouterLib::SetNameCallback(NAMESCALLBACK fn) { return m_wayDescLib.SetNameCallback(fn); }

int32_t CRouterLib::SetDirectionAngle(int16_t index, int16_t angle)
{
    return m_wayDescLib.SetDirectionAngle(index, angle) != 0 ? 1 : 0;
}

int32_t CRouterLib::SetSplitAngles(uint16_t first, int16_t second)
{
    return m_wayDescLib.SetSplitAngles(first, second) != 0 ? 1 : 0;
}

// ---- Way descriptions ----

int32_t CRouterLib::BuildWayDescription(int16_t linkCount, int32_t* links, int32_t* lengths, int32_t* times,
                                        uint8_t* kinds, int32_t** successorLinks, uint8_t* successorCounts,
                                        uint8_t* roadClasses, uint8_t** successorClasses)
{
    return m_wayDescLib.Build(linkCount, links, lengths, times, kinds, successorLinks, successorCounts, roadClasses,
                              successorClasses);
}

int32_t CRouterLib::GetWayDescCount(int16_t first, int16_t last, int16_t* reached, int16_t* count)
{
    return m_wayDescLib.GetDescCount(first, last, reached, count);
}

int32_t CRouterLib::GetWayDescriptions(ROUTESECTION* records, int16_t* count)
{
    return m_wayDescLib.GetDescriptions(records, count);
}

int32_t CRouterLib::ResetWayDescription() { return m_wayDescLib.Reset(); }

// ---- Network queries ----

int32_t CRouterLib::GetLinkShape(int32_t link, POINT* buffer, int16_t* count)
{
    std::vector<tagVERTEX> points;
    if (m_network != nullptr) {
        m_network->GetLinkStore().GetShape(link, &points);
    }
    const size_t capacity = static_cast<size_t>(std::max<int16_t>(*count, 0));
    // Nothing is cut: a shape of 12 points with a capacity of 10 returns 0 and leaves *count at
    // 10. A null buffer is accepted only for an empty shape.
    if (points.size() > capacity || (buffer == nullptr && !points.empty())) {
        return 0;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        buffer[i] = POINT{points[i].x, points[i].y};
    }
    *count = static_cast<int16_t>(points.size());
    return 1;
}

// Finds candidates in two steps, first the tiles touching a square around the point, then the
// links the link cache collects from them, and returns them nearest first. On entry *count is the
// room in links, on success the number written.
int32_t CRouterLib::FindLinksNearPoint(int32_t x, int32_t y, int32_t radius, int16_t* count, int32_t* links)
{
    if (links == nullptr || m_network == nullptr) {
        return 0;
    }
    const POINT p{x, y};
    NETRECT rect = SquareAround(p, radius);
    if (RectRelation(m_network->GetExtent(), rect) == -1) {
        return 0;
    }
    CTileIndex* index = m_network->GetTileIndex();
    CLinkCache& cache = m_network->GetLinkCache();
    // The link cache belongs to the network and outlives this call, so it is emptied before use,
    // to keep tiles of other places out of the candidates, and again once they are collected.
    cache.Clear();
    std::vector<int32_t> tiles;
    index->TilesInRect(&rect, &tiles);
    for (int32_t tile : tiles) {
        const TILERECORD* record = index->GetRecord(tile);
        if (record != nullptr) {
            // Tile records count directed ids, while the cache is given link ids, hence the
            // conversion of the tile's first id.
            cache.LoadTile(tile, index->GetLinksInTile(tile), EdgeToLink(record->firstDirected));
        }
    }
    std::vector<int32_t> candidates;
    cache.Collect(x, y, &candidates, radius);
    cache.Clear();

    const uint8_t geographic = IsGeographic();
    // A multimap sorts by distance and keeps links that lie equally far away; a plain map would
    // drop all but one of them.
    std::multimap<int32_t, int32_t> byDistance;
    std::vector<tagVERTEX> shape;
    for (int32_t link : candidates) {
        if (m_network->GetLinkStore().GetShape(link, &shape) == 0 || shape.empty()) {
            continue;
        }
        // Ranks a link by the nearer of its two end points, not by the nearest point along it:
        // ends at 50 and 30 give 30, even if the middle passes closer.
        const int32_t d = std::min(PointDistance(p, POINT{shape.front().x, shape.front().y}, geographic),
                                   PointDistance(p, POINT{shape.back().x, shape.back().y}, geographic));
        byDistance.emplace(d, link);
    }
    // A negative room counts as 0. With 12 candidates and room for 5, the 5 nearest are written.
    const size_t n = std::min(byDistance.size(), static_cast<size_t>(std::max<int16_t>(*count, 0)));
    auto it = byDistance.begin();
    for (size_t i = 0; i < n; ++i, ++it) {
        links[i] = it->second;
    }
    *count = static_cast<int16_t>(n);
    return 1;
}

// Collects the successors of both directions of each given link, as the current route options
// allow them, and writes each resulting link once. linksOut needs room for count times
// ROUTERLIB_ADJACENT_ROOM entries; links beyond that are dropped.
int32_t CRouterLib::GetAdjacentLinks(int16_t count, const int32_t* links, int16_t* countOut, int32_t* linksOut)
{
    if (linksOut == nullptr || count < 1 || countOut == nullptr || links == nullptr || m_network == nullptr) {
        return 0;
    }
    CRouteTileReader& reader = CRouteTileReader::Instance();
    CTileIndex* index = m_network->GetTileIndex();
    // Starts from a fresh cache sized for this network's grid, since the reader is shared and may
    // still hold one made for another.
    reader.ReleaseCache();
    reader.CreateCache(index->GetRows(), index->GetColumns());
    std::vector<int32_t> collected;
    for (int16_t i = 0; i < count; ++i) {
        // Link ids start at 1 and directed ids at 0, two for each link: link 7 has the directed
        // ids 12 and 13.
        for (const int32_t directed : {2 * links[i] - 2, 2 * links[i] - 1}) {
            LINKRECORD record;
            reader.LoadLink(&record, directed, m_network, m_engine.GetRouteOptions());
            for (uint8_t k = 0; k < record.successorCount && k < ROUTE_MAX_CONNECTIONS; ++k) {
                // Negative successors all become -1, so after the duplicates are dropped at most
                // one -1 stands for them in the output.
                collected.push_back(record.successors[k] < 0 ? -1 : EdgeToLink(record.successors[k]));
            }
        }
    }
    RemoveListed(collected, std::vector<int32_t>(links, links + count));
    std::vector<int32_t> kept;
    for (int32_t link : collected) {
        // The search through the kept links preserves the order in which they were first met,
        // which sorting would lose; its cost grows with the square of the list, which suits short
        // lists.
        if (std::find(kept.begin(), kept.end(), link) == kept.end()) {
            kept.push_back(link);
        }
    }
    const size_t room = static_cast<size_t>(count) * ROUTERLIB_ADJACENT_ROOM;
    const size_t n = std::min(kept.size(), room);
    std::copy_n(kept.begin(), n, linksOut);
    *countOut = static_cast<int16_t>(n);
    reader.ReleaseCache();
    return 1;
}

int32_t CRouterLib::GetLinkAttributes(int32_t handle, int32_t count, const int32_t* links, int32_t selector,
                                      int16_t* values)
{
    // These refusals leave the values untouched, so a caller that ignores the result should preset
    // them.
    if (count <= 0 || handle == 0 || m_network == nullptr) {
        return 0;
    }
    CRouteTileReader& reader = CRouteTileReader::Instance();
    CTileIndex* index = m_network->GetTileIndex();
    reader.CreateCache(index->GetRows(), index->GetColumns());
    for (int32_t i = 0; i < count; ++i) {
        int32_t first = 0;
        int32_t second = 0;
        // Only the first directed id of the pair is queried, so the value is that of one direction
        // of the link.
        m_network->GetLinkStore().GetDirectedPair(links[i], &first, &second);
        // Only the low byte of the selector counts: 0x102 is read as 2, the road type.
        values[i] = static_cast<int16_t>(reader.GetLinkAttribute(m_network, first, selector & 0xFF));
    }
    reader.ReleaseCache();
    return 1;
}

int32_t CRouterLib::CopyRouteByteList(int32_t count, uint8_t* buffer)
{
    const std::vector<uint8_t>& classes = m_engine.GetResult().roadClasses;
    // The count must equal the number of road classes exactly; a larger buffer is refused as well
    // as a smaller one.
    if (buffer == nullptr || count < 0 || static_cast<size_t>(count) != classes.size()) {
        return 0;
    }
    std::copy(classes.begin(), classes.end(), buffer);
    return 1;
}

int32_t CRouterLib::ReadLinkShape(int32_t link, std::vector<tagVERTEX>* points)
{
    // Passes on only the low byte of the store's result. Without a network the point list is left
    // as it was, whereas GetOwnerLinkShape empties it.
    return m_network != nullptr ? m_network->GetLinkStore().ReadShape(link, points) & 0xFF : 0;
}

// ---- What the way descriptions ask ----

int32_t CRouterLib::GetLinkName(int32_t link, RVXSTRING* name)
{
    return m_wayDescLib.GetLinkName(link, name) != 0 ? 1 : 0;
}

int32_t CRouterLib::GetLinkNames(int16_t count, int32_t* links, RVXSTRING** names)
{
    return m_wayDescLib.GetLinkNames(count, links, names) != 0 ? 1 : 0;
}

int32_t CRouterLib::GetOwnerLinkShape(int32_t link, std::vector<tagVERTEX>* points)
{
    if (m_network == nullptr) {
        // Emptied so that the caller does not take points of an earlier link for this one's.
        points->clear();
        return 0;
    }
    return m_network->GetLinkStore().GetShape(link, points) != 0 ? 1 : 0;
}

uint8_t CRouterLib::IsGeographic()
{
    return m_network != nullptr ? static_cast<uint8_t>(m_network->GetLinkStore().IsGeographic()) : 0;
}
