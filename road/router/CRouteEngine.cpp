/*
 * Holds a route request's settings and hands the calls about class speeds on to the leg planner.
 * Init has to come first, because it binds the network and creates the route options in which the
 * mode, type and level are kept. Whether the network is geographic is asked of its link store each
 * time, and decides how the radius is reported and how distances between points are measured.
 */
#include "road/router/CRouteEngine.h"

#include "road/router/utilities.h"

#include <new>

CRouteEngine::CRouteEngine() = default;

CRouteEngine::~CRouteEngine() = default;

void CRouteEngine::Init(CRoadNetwork* network, CRestrictions* restrictions, void*)
{
    m_network = network;
    m_restrictions = restrictions;
    m_legPlanner.Bind(this);
    m_progress = nullptr;
    m_cancel = nullptr;
    m_linkAttribute = nullptr;
    m_areaQuery = nullptr;
    m_searchRadius = ROUTE_SEARCH_RADIUS;
    // Replaces any earlier options. While the pointer is null, the mode, type and level setters
    // drop their value, the type and level getters answer 0 and no link is reported as excluded.
    m_routeOptions = std::make_unique<CRouteOptions>();
}

bool CRouteEngine::Geographic() const
{
    return m_network != nullptr && m_network->GetLinkStore().IsGeographic() != 0;
}

void CRouteEngine::ClearResult()
{
    m_result.Clear();
    m_legPlanner.Reset();
}

int32_t CRouteEngine::SetProgressCallback(ROUTEPROGRESSCALLBACK fn)
{
    m_progress = fn;
    return 1;
}

int32_t CRouteEngine::SetCancelCallback(ROUTECANCELCALLBACK fn)
{
    m_cancel = fn;
    return 1;
}

int32_t CRouteEngine::SetLinkAttributeCallback(LINKATTRCALLBACK fn)
{
    m_linkAttribute = fn;
    return 1;
}

int32_t CRouteEngine::SetAreaQueryCallback(AREAQUERYCALLBACK fn)
{
    m_areaQuery = fn;
    return 1;
}

int32_t CRouteEngine::GetSearchRadius() const
{
    // Integer division: a stored 1100 reads as 100 on a geographic network, a stored 100 as 9.
    return Geographic() ? m_searchRadius / GEOGRAPHIC_UNITS_PER_METRE : m_searchRadius;
}

void CRouteEngine::SetHeading(int16_t h)
{
    // One unsigned comparison checks both bounds: -1 becomes 0 and 360 becomes 361, which pass,
    // while -2 becomes 65535 and is refused.
    if (static_cast<uint16_t>(h + 1) <= 361) {
        m_heading = h;
    }
}

void CRouteEngine::SetTravelMode(int32_t mode)
{
    if (m_routeOptions != nullptr) {
        m_routeOptions->SetTravelMode(static_cast<uint8_t>(mode));
    }
}

void CRouteEngine::SetRouteType(int32_t type)
{
    if (m_routeOptions != nullptr) {
        m_routeOptions->SetRouteType(static_cast<uint8_t>(type));
    }
}

void CRouteEngine::SetRouteLevel(int32_t level)
{
    if (m_routeOptions != nullptr) {
        m_routeOptions->SetRouteLevel(static_cast<uint8_t>(level));
    }
}

uint8_t CRouteEngine::GetRouteType() const { return m_routeOptions != nullptr ? m_routeOptions->GetRouteType() : 0; }

uint8_t CRouteEngine::GetRouteLevel() const { return m_routeOptions != nullptr ? m_routeOptions->GetRouteLevel() : 0; }

uint8_t CRouteEngine::SetRoadClassSpeed(int16_t roadClass, int16_t speed)
{
    return m_legPlanner.SetRoadClassSpeed(roadClass, speed);
}

int16_t CRouteEngine::GetRoadClassSpeed(int16_t roadClass) const { return m_legPlanner.GetRoadClassSpeed(roadClass); }

uint8_t CRouteEngine::GetActiveRoadClasses(int16_t* count, int16_t* classes) const
{
    return m_legPlanner.GetActiveRoadClasses(count, classes);
}

int32_t CRouteEngine::IsLinkExcluded(int32_t link) const
{
    if (m_linkAttribute == nullptr || m_routeOptions == nullptr || m_routeOptions->GetHonourFlags() == 0) {
        return 0;
    }
    // Starts at a value that excludes nothing, so a callback that reports success without writing
    // an attribute leaves the link usable.
    int16_t value = -1;
    return m_linkAttribute(link, &value) != 0 && value == LINKATTR_EXCLUDED ? 1 : 0;
}

int32_t CRouteEngine::OrderPoints(int16_t count, const POINT* points, int16_t* order) const
{
    if (count <= 0 || points == nullptr || order == nullptr) {
        return 0;
    }
    const uint8_t geographic = Geographic() ? 1 : 0;
    const size_t n = static_cast<size_t>(count);
    std::vector<int32_t> matrix;
    // The table grows with the square of the count: 1000 points need a million distances. It is
    // allocated before order is written, so running out of memory leaves the caller's array alone.
    try {
        matrix.resize(n * n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Row i, column j: from point j to point i.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            matrix[i * n + j] = PointDistance(points[j], points[i], geographic);
        }
    }
    // The ordering routine receives a complete order, each point once, as its starting point.
    for (int16_t k = 0; k < count; ++k) {
        order[k] = k;
    }
    // The ordering routine cannot fail (it answers 0 whatever it did): the
    // order it leaves is the result.
    OrderTour(count, matrix.data(), order);
    return 1;
}
