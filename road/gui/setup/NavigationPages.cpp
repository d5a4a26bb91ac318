/*
 * Keeps the safe speed and distance unit shared by the navigation pages, resets the working setup
 * blocks, and passes settings on to the router, the setup file and the backlight. A reset takes
 * its safe speed from the shared state, so wm_SetSafeSpeedValue has to run first for a new speed
 * to survive it. The reset itself neither informs the router nor saves; wm_ApplyRoadNetwork does
 * both.
 */
#include "road/gui/setup/NavigationPages.h"

#include "road/core/CNewRVXController.h"
#include "road/core/devices.h"
#include "road/gui/setup/SetupPages.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"

#include <algorithm>

namespace {
constexpr int32_t kBacklightHighest = 90;
constexpr int32_t kBacklightStep = 9;
} // namespace

CARPAGESTATE* wm_Win4State()
{
    static CARPAGESTATE state;
    return &state;
}

void wm_SetSafeSpeedValue(int16_t speed)
{
    wm_Win4State()->safeSpeed = speed;
    wm_Win4State()->distanceUnit = wm_Win6GetDistanceUnits();
}

void wm_ResetSetupDefaults()
{
    SetupValues values;
    // The whole block is replaced below, so the spare value has to be carried over first.
    values.SetSpare(g_SetupValues.Spare());
    for (int n = 1; n <= SetupValues::ROUTE_OPTIONS; ++n) {
        values.SetOption(n, 1);
    }
    const int16_t* speeds = GetController()->GetAppVariables()->RoadSpeeds;
    for (int i = 0; i < SetupValues::ROAD_CLASSES; ++i) {
        values.SetRoadClassSpeed(i, speeds[i]);
    }
    values.SetSafeSpeed(wm_Win4State()->safeSpeed);
    values.SetViewValue(75);
    g_SetupValues = values;

    SetupDisplay display;
    display.SetDisplay1(1);
    display.SetChartRotation(1);
    display.SetKeyboardType(5);
    display.SetBacklight(kBacklightHighest);
    display.SetLevel2(50);
    display.SetViewFlag(1);
    g_SetupDisplay = display;
}

bool wm_ApplyRoadNetwork()
{
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    setup->ApplyToRouter(GetController()->getRoadNetworkID(), g_SetupValues);
    // The result reflects the save alone, not the router call.
    return setup->Save() == 1;
}

void wm_SetRouteChoiceOne() {}

int32_t wm_ApplyBacklight(int32_t level)
{
    // Integer division gives steps 0-10: 50 becomes 5, and 90 or more becomes 10. The level must
    // not be negative, because the quotient is passed as unsigned.
    return set_backlight_level(static_cast<unsigned int>(std::min(level, kBacklightHighest) / kBacklightStep));
}
