// Stand-ins for the controller's route-point methods and key handlers in
// the dispatch, position and query tests: each records that it was reached
// (the route and handler tests run the real ones).
#include "road/core/controller/tests/controller_fakes.h"

uint32_t CNewRVXController::EnterPressedHandler() { return FakeCall("EnterPressedHandler"); }
uint32_t CNewRVXController::PagePressedHandler() { return FakeCall("PagePressedHandler"); }
uint32_t CNewRVXController::ClrPressedHandler() { return FakeCall("ClrPressedHandler"); }
void CNewRVXController::SetRouteNavigationComplete() { FakeCall("SetRouteNavigationComplete"); }
uint32_t CNewRVXController::AskClearRoute(int32_t x, int32_t y)
{
    return FakeCall("AskClearRoute " + std::to_string(x) + " " + std::to_string(y));
}
void CNewRVXController::RecalculateRoute() { FakeCall("RecalculateRoute"); }
void CNewRVXController::SetRoutePoint(const SELECTEDLOCATION& location)
{
    FakeCall("SetRoutePoint " + std::to_string(location.x) + "," + std::to_string(location.y) + " role " +
             std::to_string(location.role) + " kind " + std::to_string(location.kind) + " " + location.name);
}
