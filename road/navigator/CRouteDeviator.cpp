// The route deviator's state, its set-up from a route and the small
// operations.
#include "road/navigator/CRouteDeviator.h"

#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/ObjectNames.h"
#include "road/core/UnitFormat.h"
#include "road/mapreader/Geometry.h"

#include <cstdint>

namespace {

constexpr tagVERTEX kNoPosition{-1, -1};
constexpr int16_t kDefaultMaxInvalidSignals = 10;
// Both distances are in metres and hold until SetRoute replaces them with the caller's values.
constexpr int32_t kDefaultMinStitchDistance = 10000;
constexpr int32_t kDefaultMaxDeviationDistance = 1000;
constexpr double kMetresPerKilometre = 1000.0;

tagVERTEX vertexOf(const POINT& p) { return tagVERTEX{p.x, p.y}; }

} // namespace

// Starts inactive and without a route: OnRouteMatch and SetOffRouteMatch do nothing until SetRoute
// has set m_bActive.
CRouteDeviator::CRouteDeviator()
    : m_nRefLink(-1),
      m_nOffRouteLink(-1),
      m_nLastRouteLink(-1),
      m_ptRef(kNoPosition),
      m_ptCurrent(kNoPosition),
      m_ptDest(kNoPosition),
      m_ptAnchor(kNoPosition),
      m_sSampleCount(0),
      m_nLinkCount(0),
      m_nRejoinIndex(-1),
      m_pLinks(nullptr),
      m_pLinkLengths(nullptr),
      m_pLinkTimes(nullptr),
      m_sStartConnCount(0),
      m_sEndConnCount(0),
      m_pStartConn(nullptr),
      m_pEndConn(nullptr),
      m_pLinkAttr(nullptr),
      m_pLinkItems(nullptr),
      m_pLinkItemCounts(nullptr),
      m_sMaxInvalidSignals(kDefaultMaxInvalidSignals),
      m_bActive(false),
      m_nMinStitchDistance(kDefaultMinStitchDistance),
      m_nMaxDeviationDistance(kDefaultMaxDeviationDistance),
      m_nPassedVias(0),
      m_sDeviationCount(0),
      m_LastSample{-1, -1, 0, 0, 0},
      m_nRefDistance(0),
      m_sLastHeading(-1)
{
}

// Frees none of the route arrays, since the pointers are only borrowed from the route plan.
CRouteDeviator::~CRouteDeviator() = default;

void CRouteDeviator::SetThemeName(const MYSTRING& theme) { m_strTheme = theme; }

// Stores the route first, then derives the two positions the watch needs: the destination and the
// first reference point. Each comes from a connector where there is one, otherwise from the free
// end of the outermost link, found by comparing it with its neighbour.
int32_t CRouteDeviator::SetRoute(const std::vector<ROUTEPOINT>& points, int32_t linkCount, int32_t* links,
                                 int32_t* lengths, int32_t* times, int16_t startConnCount, int16_t endConnCount,
                                 POINT* startConn, POINT* endConn, uint8_t* attributes, int32_t** items,
                                 uint8_t* itemCounts, int16_t maxInvalidSignals, float minStitchDistance,
                                 float maxDeviationDistance)
{
    // Leaves before anything is stored, so a call without links keeps the previous route's state.
    if (linkCount <= 0 || links == nullptr) {
        return 0;
    }
    m_pLinks = links;
    m_pLinkLengths = lengths;
    m_pLinkTimes = times;
    m_pStartConn = startConn;
    m_pEndConn = endConn;
    m_pLinkAttr = attributes;
    m_pLinkItems = items;
    m_pLinkItemCounts = itemCounts;
    m_nLinkCount = linkCount;
    m_sStartConnCount = startConnCount;
    m_sEndConnCount = endConnCount;
    m_sMaxInvalidSignals = maxInvalidSignals;
    m_LastSample.x = -1;
    m_LastSample.y = -1;
    // Kilometres as whole metres, truncated (held to the 32-bit range).
    m_nMinStitchDistance = fmt_ToInt32(static_cast<double>(minStitchDistance) * kMetresPerKilometre);
    m_nMaxDeviationDistance = fmt_ToInt32(static_cast<double>(maxDeviationDistance) * kMetresPerKilometre);
    m_nLastRouteLink = links[linkCount - 1];

    const bool hasStart = startConnCount > 0 && startConn != nullptr;
    const bool hasEnd = endConnCount > 0 && endConn != nullptr;
    tagVERTEX shared{};
    tagVERTEX far{};
    if (hasEnd) {
        m_ptDest = vertexOf(endConn[endConnCount - 1]);
    } else if (linkCount == 1) {
        // A one-link route ends where its start connector does; without
        // one the reference below cannot be found either.
        if (hasStart) {
            m_ptDest = vertexOf(startConn[startConnCount - 1]);
        }
    } else {
        // The last link is passed first, so far is its end away from the link before it, which is
        // where the route stops.
        if (GetCommonPoint(m_strTheme, links[linkCount - 1], links[linkCount - 2], &shared, &far) == 0) {
            return 0;
        }
        m_ptDest = far;
    }

    m_nRefLink = links[0];
    m_bActive = true;
    m_sSampleCount = 0;

    if (hasStart) {
        // Where the connector meets the first link; a one-point connector
        // has only its start.
        m_ptRef = vertexOf(startConn[startConnCount > 1 ? 1 : 0]);
    } else {
        // A one-link route has no second link to find the first one's end
        // from.
        if (linkCount < 2 || GetCommonPoint(m_strTheme, links[0], links[1], &shared, &far) == 0) {
            return 0;
        }
        // The end of the first link that the second does not share, so the reference begins at the
        // start of the route.
        m_ptRef = far;
    }

    m_vecPendingVias.clear();
    m_nPassedVias = 0;
    // The first and last points are the start and the destination: from start, A, B, destination,
    // the pending list becomes A, B. With two points or fewer it stays empty.
    if (points.size() > 2) {
        m_vecPendingVias.assign(points.begin() + 1, points.end() - 1);
    }
    if (!points.empty()) {
        m_Destination = points.back();
    }
    return 1;
}

// One match on the route is enough to discard the off-route evidence gathered so far, so the
// samples have to build up again from zero. The last sample's position goes too, because
// DropSamples leaves it alone.
void CRouteDeviator::OnRouteMatch(int32_t link, int32_t x, int32_t y)
{
    if (!m_bActive) {
        return;
    }
    m_nRefLink = link;
    m_ptRef = tagVERTEX{x, y};
    m_nRefDistance = 0;
    DropSamples();
    m_LastSample.x = -1;
    m_LastSample.y = -1;
}

// The pending points are in route order, so the front one is the next to be reached. The count
// rises even when the list is already empty.
int32_t CRouteDeviator::PassViaPoint()
{
    if (!m_vecPendingVias.empty()) {
        m_vecPendingVias.erase(m_vecPendingVias.begin());
    }
    return ++m_nPassedVias;
}

// Lets go of the borrowed arrays without freeing them, so that no pointer into the route plan's
// blocks is kept here. The sample count goes to 0, while the vector of samples is left as it is.
void CRouteDeviator::Reset()
{
    m_nRefDistance = 0;
    m_nRejoinIndex = -1;
    m_bActive = false;
    m_nRefLink = -1;
    m_nOffRouteLink = -1;
    m_nLastRouteLink = -1;
    m_sSampleCount = 0;
    m_nLinkCount = 0;
    m_pLinks = nullptr;
    m_pLinkLengths = nullptr;
    m_pLinkTimes = nullptr;
    m_pStartConn = nullptr;
    m_pEndConn = nullptr;
    m_pLinkAttr = nullptr;
    m_pLinkItems = nullptr;
    m_pLinkItemCounts = nullptr;
    m_sStartConnCount = 0;
    m_sEndConnCount = 0;
}

// Moves only the current position; m_nRefLink and m_ptRef keep the last place on the route, from
// which the deviation is measured.
int16_t CRouteDeviator::SetOffRouteMatch(int32_t link, int32_t x, int32_t y)
{
    if (!m_bActive) {
        return 0;
    }
    m_nOffRouteLink = link;
    m_ptCurrent = tagVERTEX{x, y};
    return CountSample();
}

int16_t CRouteDeviator::CountSample()
{
    if (m_sSampleCount < INT16_MAX) {
        ++m_sSampleCount;
    }
    return m_sSampleCount;
}

// The comparison is strict: with the default limit of 10, the eleventh counted sample is the first
// to pass.
bool CRouteDeviator::HasEnoughSamples() const { return m_sSampleCount > m_sMaxInvalidSignals && m_bActive; }

// The search yields an index, so 0, the first link, is a hit and only a negative result means
// absent.
bool CRouteDeviator::IsRouteLink(int32_t link) const { return find_long_in_array(m_pLinks, link, m_nLinkCount) >= 0; }

int32_t CRouteDeviator::Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return distance(x1, y1, x2, y2); }

// Empties the vector and its separate counter together; clearing only the vector would leave
// HasEnoughSamples true with no samples behind it.
void CRouteDeviator::DropSamples()
{
    m_vecSamples.clear();
    m_sSampleCount = 0;
}
