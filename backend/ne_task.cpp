// The navigation engine task NAV_ENG.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"

#include "platform/handle_error.h"

#include <cstdio>
#include <cstring>

// Runs the navigation engine as an endless loop around one state structure held by the task
// function. After the state and the pages are set up, each cycle first takes the front end's
// commands, then applies a route edit, and, only while running, goes through alarms, fix, sensors
// and navigation before it sends answers. Commands come first so that a change of status or route
// counts in the same cycle.
RouteBackendPage KTXPage_RouteBkendDB;
NavDataPage KTXPage_NavDataBkendDB;

void ne_InitState(NavEngineState* state)
{
    *state = NavEngineState{};
    // Assigning a fresh object beforehand resets what is not named from here on, so the function
    // also works on a state that has been used.
    state->commandWait = NE_COMMAND_WAIT;
    state->status = NE_STATUS_WAITING;
    state->route = NeRouteRequest{-1, 0, 0, NE_ROUTE_IDLE};
    std::memset(state->edit.comment, ' ', 8);
    for (int i = 0; i < NE_NAV_ALARMS; ++i) {
        // The codes run up from the proximity alarm, so index 2 gives 0x4002, the arrival alarm.
        state->navAlarms[i] = NeNavAlarm{NE_ALARM_PROXIMITY + i, 0, 1};
    }
    for (int i = 0; i < NE_USER_ALARMS; ++i) {
        state->userAlarms[i].alarm.code = NE_ALARM_USER + i;
    }
    NeRouteStatus& route = state->routeStatus;
    route.target = -1;
    route.timeToGo = ND_NO_TIME;
    route.estimateTimeArr = ND_NO_TIME;
    NeFixStatus& fix = state->fix;
    fix.ggaState = fix.rmcState = fix.gllState = NE_ITEM_VALID;
    fix.positionState = NE_ITEM_VALID;
    // Until something else is reported, the no-position value here keeps ne_Cycle from checking
    // user alarms 0 to 3.
    fix.lastReported = fix.current = NE_FIX_NO_POSITION;
    fix.alarmCode = NE_ALARM_NO_POSITION;
    for (NeSensorValue& sensor : state->sensors) {
        sensor.status = SB_MISSING;
    }
}

void ne_Start(NavEngineState* state)
{
    std::printf("\n\r Task Navigation \n\r");
    ne_InitState(state);
    Handle_Error(Route_Page_Init(ne_Page(KTX_PAGE_ROUTE_BKEND_DB)));
    Handle_Error(nd_NavData_Page_Init(ne_Page(KTX_PAGE_NAVDATA_BKEND_DB)));
    // Only the sensor part of the NMEA page is initialised here, and under the page's lock.
    Handle_Error(ne_UnderLock<NmeaDatabasePage>(ne_Page(KTX_PAGE_NMEA_BKEND_DB),
                                                [](NmeaDatabasePage& page) { return sb_InitStruct(&page.sensor); }));
    // Released after the page set-ups, so that a task waiting on it does not run ahead of them.
    Handle_Error(Release_Semaphore(KTX_SEM_NE_INIT));
}

void ne_Cycle(NavEngineState* state)
{
    KtxPage* nmeaPage = ne_Page(KTX_PAGE_NMEA_BKEND_DB);
    KtxPage* routePage = ne_Page(KTX_PAGE_ROUTE_BKEND_DB);
    KtxPage* navPage = ne_Page(KTX_PAGE_NAVDATA_BKEND_DB);
    const uint32_t now = KTX_Retrieve_Clock();
    Handle_Error(Process_FrontEnd_Cmds(state));
    if (state->status != NE_STATUS_WAITING && state->status != NE_STATUS_SHUT_DOWN) {
        Handle_Error(Edit_Route(navPage, routePage, &state->edit, &state->routeStatus));
    }
    // In the other states a cycle ends here, with commands taken but no alarms checked or answers
    // sent.
    if (state->status != NE_STATUS_RUNNING) {
        return;
    }
    // User alarms 4 to 8 are checked without regard to the fix; 0 to 3 wait until the managers
    // below have run.
    Handle_Error(User_Alarm_Manager(state->userAlarms, 4, 8));
    Handle_Error(Fix_Manager(nmeaPage, state, &state->fix, now));
    Handle_Error(SensorManager(nmeaPage, state, state->sensors, now));
    Handle_Error(Navigation_Manager(navPage, routePage, state, &state->fix, &state->routeStatus));
    if (state->fix.lastReported != NE_FIX_NO_POSITION) {
        Handle_Error(User_Alarm_Manager(state->userAlarms, 0, 3));
    }
    for (int32_t kind = 0; kind < NE_ANSWER_KINDS; ++kind) {
        // Without an active route these two kinds are passed over and their schedules stay
        // untouched.
        if ((kind == NE_KIND_USUAL_NAV || kind == NE_KIND_SPECIAL_NAV) && !state->routeStatus.active) {
            continue;
        }
        Handle_Error(Send_BackEnd_Data(&state->schedule[kind], kind, &state->satellites, KTX_Retrieve_Clock(),
                                       &state->trim));
    }
}

void* Task_Navigation_Engine(void* /*argument*/)
{
    NavEngineState state;
    ne_Start(&state);
    for (;;) {
        ne_Cycle(&state);
    }
}
