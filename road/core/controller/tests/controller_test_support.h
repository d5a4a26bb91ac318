// A controller with a recording navigator and views, built the way
// Initialise builds them, for the controller's tests.
#pragma once

#include "road/core/controller/tests/controller_fakes.h"
#include "road/navigator/CNavigator.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFakes();
        controller_.m_pNavigator = new CNavigator();
        controller_.CreateViews("/data/");
        Fakes().calls.clear();
    }
    void TearDown() override
    {
        controller_.DeleteViews();
        delete controller_.m_pNavigator;
        controller_.m_pNavigator = nullptr;
        ReleaseFakeClock();
    }
    std::vector<std::string>& Calls() { return Fakes().calls; }
    // The calls of the final view step with no view option set: every other
    // view off, the map view on.
    static std::vector<std::string> BackToMap()
    {
        return {"CTripSummaryView::SetActiveStatus 0", "CRouteInfoView::SetActiveStatus 0",
                "CSatelliteView::SetActiveStatus 0",   "CCompassView::SetActiveStatus 0",
                "CBarometerView::SetActiveStatus 0",   "CSafeView::SetActiveStatus 0",
                "CMapView::SetActiveStatus 1"};
    }
    void ShowMapView()
    {
        controller_.m_pMapView->m_active = true;
        controller_.m_pMapView->m_idlePending = 0;
    }
    CNavigator& Navigator() { return *controller_.m_pNavigator; }

    CNewRVXController controller_;
};
