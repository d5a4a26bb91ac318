// The marine warning answers: no log or track auto-save confirmations, no
// conflicts with dynamic contours, chart rotation and aerial photos
// answered by the marine display setup; only a port opens the services.
#include "frontend/core/fe_warningkeys.h"
#include "frontend/info/fe_displaysetup.h"

#include <iterator>

namespace {

constexpr FeWarningKeyed kKeyed[] = {
    {70, fe_HandleChartRotOn},
    {72, fe_HandleAPOnChartRotOn},
};

// The plain notices and confirmations among the marine warnings.
constexpr int32_t kDismissed[] = {50, 56, 59, 61, 62, 77, 78, 79, 80};

} // namespace

extern const FeWarningKeys fe_WarningKeys = {nullptr, 0, kKeyed, std::size(kKeyed), kDismissed,
                                              std::size(kDismissed)};

extern const FeSpotKinds fe_PortServiceSpots = {{7, 0, 0, 0}, 1};

// Ports and stations alike need a site with service items on the chart.
bool fe_SpotServicesMissing(const FrontEndDBase* db, int32_t)
{
    constexpr int32_t kNoSiteWithItems = 2;
    return db->portItemsSummary == kNoSiteWithItems;
}

// "Already in" / "this marina"
extern const int32_t fe_AlreadyHereLines[2] = {497, 498};
