// The battery state from the driver, its warnings, the battery icon and the
// charging animation.
#include "frontend/core/fe_battery.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/fe_task.h"

#include "chart/chart_neighbours.h"
#include "platform/ktx_task.h"
#include "platform/sys_devices.h"

namespace {

// The private state derived from the driver's report.
constexpr int32_t kStateCharging = 2;
constexpr int32_t kStateLevel = 3;
constexpr int32_t kStateExhausted = 4;
constexpr int32_t kStateCharged = 1;

constexpr int32_t kDriverExhausted = -6;
constexpr int32_t kDriverCharged = -8;

// The named negative codes are power states. Every other code, the charge levels from 0 up
// included, counts as running on battery.
int32_t privateStateOf(int32_t driver)
{
    switch (driver) {
    case kDriverExhausted:
        return kStateExhausted;
    case -7:
    case -9:
    case -10:
        return kStateCharging;
    case kDriverCharged:
        return kStateCharged;
    default:
        return kStateLevel;
    }
}

// The charged state has no case of its own: it falls to the default and is reported as external
// power.
int32_t statusOf(int32_t privateState)
{
    switch (privateState) {
    case kStateCharging:
        return FE_BATTERY_CHARGING;
    case kStateLevel:
        return FE_BATTERY_ON_BATTERY;
    case kStateExhausted:
        return FE_BATTERY_EXHAUSTED;
    default:
        return FE_BATTERY_EXTERNAL;
    }
}

// The last reading, kept so that fe_BatteryStatus can raise an event on a change and not on a
// lasting state. Starting at 0, a first reading of level 0 raises no low event.
int8_t previousLevel = 0;
int32_t previousState = 0;

struct Management {
    bool started;
    uint32_t lastCheck;
    uint32_t lastFrame;
    int32_t frame;
};
Management management{};

// The value is a charge level when called from check and an animation frame when called from
// fe_BatteryManagement.
KtxStatus showIcon(FrontEndDBase* db, int32_t value)
{
    db->batteryValue = value;
    return Battery_Icons_Refresh(db, value);
}

// Warnings go out before the status is acted on. Charging falls to the default because the
// animation draws the icon in that state.
KtxStatus check(FrontEndDBase* db)
{
    KtxStatus result = fe_BatteryStatus();
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (BatteryEvent == FE_BATTERY_CHARGED) {
        result = fe_SetAlarmToShow(FE_WARNING_CHARGED);
    } else if (BatteryEvent == FE_BATTERY_LOW) {
        result = fe_SetAlarmToShow(FE_WARNING_BATTERY_LOW);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    switch (BatteryStatus) {
    case FE_BATTERY_ON_BATTERY:
        return showIcon(db, NewBatteryLevel);
    case FE_BATTERY_EXHAUSTED:
        return fe_ExitSVX_OnBatteryLow(db);
    case FE_BATTERY_EXTERNAL:
        return fe_CheckBatteryPresence();
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

int32_t BatteryStatus = FE_BATTERY_EXTERNAL;
int32_t NewBatteryLevel = FE_BATTERY_NO_LEVEL;
int32_t BatteryEvent = FE_BATTERY_NO_EVENT;

KtxStatus fe_BatteryStatus()
{
    int32_t driver = 0;
    const int error = sys_Get_Battery_Status(&driver);
    if (error != 0) {
        return ktx_DriverStatus(error);
    }
    // The outputs are reset only after a good read, so a driver error leaves the previous status,
    // level and event standing.
    BatteryStatus = FE_BATTERY_EXTERNAL;
    NewBatteryLevel = FE_BATTERY_NO_LEVEL;
    BatteryEvent = FE_BATTERY_NO_EVENT;
    const int32_t state = privateStateOf(driver);
    if (driver >= 0 && driver <= BATTERY_STATUS_LEVELS_MAX) {
        NewBatteryLevel = driver;
    }
    // Only the step from charging to charged counts: readings -7, -8, -8 raise the event once, on
    // the first -8.
    if (driver == kDriverCharged && previousState == kStateCharging) {
        BatteryEvent = FE_BATTERY_CHARGED;
    }
    // Needs the direct step from 1 to 0. Readings 2, 1, 0, 0 raise it on the first 0 only.
    if (NewBatteryLevel == 0 && previousLevel == 1) {
        BatteryEvent = FE_BATTERY_LOW;
    }
    BatteryStatus = statusOf(state);
    previousLevel = static_cast<int8_t>(NewBatteryLevel);
    previousState = state;
    return KTX_SUCCESS;
}

KtxStatus fe_BatteryManagement(FrontEndDBase* db)
{
    const uint32_t now = KTX_Retrieve_Clock();
    // The first call only starts both timers, so the first check comes a full period later and
    // BatteryStatus keeps its initial value until then.
    if (!management.started) {
        management.started = true;
        management.lastCheck = management.lastFrame = now;
    }
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 20 gives 36
    // ticks.
    if (now - management.lastCheck >= FE_BATTERY_PERIOD) {
        const KtxStatus result = check(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Moved on only after a check that was not fatal, so a failed one is repeated on the next
        // call.
        management.lastCheck = now;
    }
    if (now - management.lastFrame >= FE_BATTERY_PERIOD && BatteryStatus == FE_BATTERY_CHARGING &&
        fe_GetShownModalWarning() != FE_WARNING_CHARGED) {
        // Runs through frames 0 to 5 and then back to 0.
        management.frame = (management.frame + 1) % FE_BATTERY_FRAMES;
        const KtxStatus result = showIcon(db, management.frame);
        if (ktx_IsFatal(result)) {
            return result;
        }
        management.lastFrame = now;
    }
    return KTX_SUCCESS;
}
