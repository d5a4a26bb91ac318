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

inline SELECTEDLOCATION Point(int32_t x, int32_t y, enumFLAGTYPE role, enumLOC_SEL_TYPE kind = SEL_POI_BY_NAME,
                              int32_t id = -1, const std::string& name = "")
{
    SELECTEDLOCATION point;
    point.x = x;
    point.y = y;
    point.role = role;
    point.kind = kind;
    point.id = id;
    point.name = name;
    return point;
}

// The points as the fakes record them (PointText).
inline std::vector<std::string> Texts(const std::vector<SELECTEDLOCATION>& points)
{
    std::vector<std::string> texts;
    for (const SELECTEDLOCATION& point : points) {
        texts.push_back(PointText(point));
    }
    return texts;
}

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
    // The navigator's use case, and the calls so far forgotten.
    void UseCase(enumAPPMODE mode)
    {
        Navigator().SetUseCase(mode);
        Calls().clear();
    }
    // The calls whose names begin with one of the prefixes, in order.
    std::vector<std::string> CallsOf(const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> chosen;
        for (const std::string& call : Calls()) {
            for (const std::string& prefix : prefixes) {
                if (call.rfind(prefix, 0) == 0) {
                    chosen.push_back(call);
                    break;
                }
            }
        }
        return chosen;
    }

    CNewRVXController controller_;
};
