// The route deviator's point list of the new route: straight to the
// destination or stitched through a rejoin point on the old route, and the
// offer of a passed via point for skipping.
#include "road/navigator/CRouteDeviator.h"

#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CWin.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CUserDataManager.h"

namespace {

// The road found within this radius names the vehicle's position.
constexpr int32_t kStartNameRadius = 20;
// A via point counts as passed when the vehicle is this much nearer the
// point after it than the via point is.
constexpr int64_t kPassedViaMargin = 500;
// How far along the old route a stitched route rejoins it.
constexpr uint16_t kRejoinDistance = 5000;

// A point the deviator makes: no object, no name, a start (role 3) chosen
// by name (kind 0).
ROUTEPOINT madePoint(int32_t x, int32_t y)
{
    ROUTEPOINT point;
    point.x = x;
    point.y = y;
    return point;
}

} // namespace

int32_t CRouteDeviator::BuildReroutePoints(std::vector<ROUTEPOINT>* points, bool* stitch)
{
    if (!m_bActive) {
        return DEVIATOR_NOT_NOW;
    }
    if (m_vecSamples.empty() || m_nLastRouteLink == -1) {
        return DEVIATOR_NOTHING_TO_REROUTE;
    }
    const bool shown = PromptShown();
    const bool questionOpen = QuestionOpen();
    if (shown && questionOpen) {
        return DEVIATOR_NOT_NOW;
    }
    points->clear();
    m_nRefDistance = 0;

    ROUTEPOINT start = madePoint(m_vecSamples.back().x, m_vecSamples.back().y);
    BuildObjectTooltip(m_strTheme, start.x, start.y, kStartNameRadius, &start.id, &start.name);
    points->push_back(start);

    if (!m_vecPendingVias.empty() && !shown && !questionOpen && IsPassedVia()) {
        // The samples stay: the next off-route position comes here again.
        OfferPassedVia();
        return DEVIATOR_NOT_NOW;
    }

    const bool direct = Distance(m_ptCurrent.x, m_ptCurrent.y, m_ptDest.x, m_ptDest.y) <= m_nMinStitchDistance ||
                        Distance(m_ptCurrent.x, m_ptCurrent.y, m_ptRef.x, m_ptRef.y) > m_nMaxDeviationDistance ||
                        m_sDeviationCount == 0 || questionOpen;
    bool stitched = false;
    if (!direct) {
        uint16_t index = 0;
        int32_t link = -1;
        tagVERTEX shared{};
        tagVERTEX other{};
        if (FindRejoinLink(m_nRefLink, kRejoinDistance, &index, &link) && index < m_nLinkCount - 1 &&
            GetCommonPoint(m_strTheme, m_pLinks[index], m_pLinks[index + 1], &shared, &other) != 0) {
            points->push_back(madePoint(shared.x, shared.y));
            stitched = true;
        }
    }
    points->insert(points->end(), m_vecPendingVias.begin(), m_vecPendingVias.end());
    points->push_back(m_Destination);
    *stitch = stitched;

    StoreRouteEndInfo(points->front().x, points->front().y, FLAG_START);
    DropSamples();
    return DEVIATOR_DONE;
}

bool CRouteDeviator::IsPassedVia() const
{
    const ROUTEPOINT& next = m_vecPendingVias.front();
    const tagVERTEX after = m_vecPendingVias.size() >= 2 ? tagVERTEX{m_vecPendingVias[1].x, m_vecPendingVias[1].y}
                                                         : m_ptDest;
    return int64_t{Distance(m_ptCurrent.x, m_ptCurrent.y, after.x, after.y)} + kPassedViaMargin <
           int64_t{Distance(next.x, next.y, after.x, after.y)};
}

// Window 41 asks whether to skip the via point when the stored current
// route holds it (as a point between its first and its last).
void CRouteDeviator::OfferPassedVia() const
{
    std::vector<tagVERTEX> positions;
    if (!GetUserDataManager()->GetRouteStorage()->LoadCurrentRoute(&positions)) {
        return;
    }
    std::vector<ROUTEPOINT> stored;
    MakeRoutePoints(positions, &stored);
    const ROUTEPOINT& next = m_vecPendingVias.front();
    for (size_t i = 1; i + 1 < stored.size(); ++i) {
        if (stored[i].x == next.x && stored[i].y == next.y) {
            wm_Win41Open(wm_WindowObject(WINOBJ_WIN41), static_cast<int32_t>(i));
            return;
        }
    }
}

bool CRouteDeviator::FindRejoinLink(int32_t link, uint16_t maxLength, uint16_t* index, int32_t* linkOut) const
{
    const int start = find_long_in_array(m_pLinks, link, m_nLinkCount);
    if (start < 0) {
        return false;
    }
    const auto answer = [&](int32_t i) {
        *index = static_cast<uint16_t>(i);
        *linkOut = m_pLinks[i];
        return true;
    };
    // A via point stands in the link list as its link twice in a row; the
    // pair numbered m_nPassedVias is the next pending via point's.
    int32_t pair = 0;
    for (int k = 0; k < start; ++k) {
        if (m_pLinks[k] == m_pLinks[k + 1]) {
            if (pair == m_nPassedVias) {
                return answer(k);  // the next via point lies behind the vehicle
            }
            ++pair;
        }
    }
    // The lengths are summed in 64 bits: a link of 65536 m and more counts
    // whole.
    int64_t sum = 0;
    for (int32_t i = start; i < m_nLinkCount; ++i) {
        sum += m_pLinkLengths != nullptr ? m_pLinkLengths[i] : 0;
        if (sum >= maxLength) {
            return answer(i);
        }
        if (i + 1 < m_nLinkCount && m_pLinks[i] == m_pLinks[i + 1]) {
            if (pair == m_nPassedVias) {
                break;  // the next via point comes first
            }
            ++pair;
        }
    }
    return answer(m_nLinkCount - 1);
}
