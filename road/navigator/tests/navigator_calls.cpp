// The calls up of the navigator's members as their tests define them: the
// views' clock service and setup values, and a message box that records.
#include "road/navigator/tests/navigator_test_support.h"

NavigatorTestCalls navigator_TestCalls;
int32_t g_win24FirstOption = 0;

uint8_t wm_IsClockSet() { return navigator_TestCalls.clockSet; }
void wm_SetClockSetFlag(uint8_t set) { navigator_TestCalls.clockSet = set; }
bool wm_SetClockToGmt()
{
    navigator_TestCalls.calls.push_back("wm_SetClockToGmt");
    return true;
}
bool wm_SetClockToLocal()
{
    navigator_TestCalls.calls.push_back("wm_SetClockToLocal");
    return true;
}
int16_t wm_Win6GetTimeSetting() { return navigator_TestCalls.timeSetting; }

uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    navigator_TestCalls.boxes.push_back({*request, autoClose});
    return 0x80000000u;
}
