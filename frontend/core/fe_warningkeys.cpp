// The outdoor editions' own warning answers: the log confirmations, the
// chart rotation and elevation-contour conflicts, the track auto-save; the resorts, parks and huts open the services like ports.
#include "frontend/core/fe_warningkeys.h"
#include "frontend/core/fe_alarm_calls.h"

#include <iterator>

namespace {

constexpr FeWarningAction1 kActions[] = {
    {83, fe_OverWriteAlarmOnLogSaveWin},
    {85, fe_DeleteOnLogOldListWin},
    {86, fe_ProcessLogDelete},
    {88, fe_RecallOnLogOldListWin},
};

constexpr FeWarningKeyed kKeyed[] = {
    {70, fe_HandleChartRotation},
    {92, fe_HandleChartRotation},
    {93, fe_HandleChartRotation},
    {72, fe_HandleAerialPhotosOnChartRotation},
    {91, fe_HandleElevContoursOnChartRotation},
    {89, fe_TrackAutoSaveWarningKey},
};

} // namespace

extern const FeWarningKeys fe_WarningKeys = {kActions, std::size(kActions), kKeyed, std::size(kKeyed), nullptr, 0};

extern const FeSpotKinds fe_PortServiceSpots = {{7, 13, 15, 16}, 4};

// Stations need the tide directory, places the port directory.
bool fe_SpotServicesMissing(const FrontEndDBase* db, int32_t spot)
{
    constexpr int32_t kNoDirectory = 1;
    const bool station = spot == 8 || spot == 9;
    return (station ? db->tideCurrentStatus : db->portServicesStatus) == kNoDirectory;
}

// "Already in this" / "Location"
extern const int32_t fe_AlreadyHereLines[2] = {715, 716};
