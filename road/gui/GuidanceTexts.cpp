/*
 * Turns the navigator's advice and the route data into the texts and numbers that the guidance
 * views show. The functions keep no state between calls and can run in any order. Both road name
 * functions strip blanks and fall back on the unnamed text when nothing is left. The arrival needs
 * more than the advice: its road name can come from the data model, its time from the trip
 * summary.
 */
#include "road/gui/GuidanceTexts.h"

#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/datamodel/ObjectNames.h"
#include "road/mapreader/NameText.h"
#include "road/navigator/CNavigator.h"

#include <cstdio>

namespace {

constexpr float kMetresPerYard = 0.9216f;

} // namespace

GuidanceDistances guidance_Distances(const ADVICEINFO& advice, uint16_t units)
{
    GuidanceDistances texts;
    double value = advice.distance;
    fmt_Distance(value, units, texts.nextUnit, texts.next, sizeof texts.next);
    value = advice.remainingDistance;
    fmt_Distance(value, units, texts.remainingUnit, texts.remaining, sizeof texts.remaining);
    return texts;
}

float guidance_Thousands(int32_t metres, int32_t units)
{
    switch (units) {
    case UNITS_METRIC: return static_cast<float>(metres) / 1000.0f;
    case UNITS_IMPERIAL: return static_cast<float>(metres) / kMetresPerYard / 1000.0f;
    default: return 0.0f;
    }
}

std::string guidance_RoadName(const RVXSTRING& name)
{
    std::string text = name.c_str();
    if (trim_blanks(text) == 0) {
        text = GetUnnamedObjectText();
    }
    return text;
}

std::string guidance_NextRoadName(CRVXDataModel* model, const ADVICEINFO& advice)
{
    std::string text = advice.nextRoadName.c_str();
    // Without a model the count is 0, which also keeps the look-up below from using the null
    // pointer.
    const uint16_t points = model != nullptr ? model->GetRoutePointCount() : 0;
    // The navigator has put the unnamed text in place of an empty name.
    const bool none = trim_blanks(text) == 0 || text == GetUnnamedObjectText();
    // The count must be above 0 because the destination is the last route point: with 3 points it
    // is index 2, with none the index would wrap.
    if (none && advice.adviceCode == GUIDANCE_DESTINATION_CODE && points > 0) {
        ROUTEPOINT destination;
        model->GetRoutePoint(static_cast<uint16_t>(points - 1), &destination);
        text = destination.name;
        trim_blanks(text);
    }
    return text.empty() ? GetUnnamedObjectText() : text;
}

void guidance_Arrival(CNewRVXController* controller, int32_t seconds, char* text, size_t size)
{
    // Without a controller the clock time is used; a simulation's text is cut to fit size.
    if (controller && controller->getAppMode() == APPMODE_SIMULATION) {
        std::snprintf(text, size, "%s", CTripSummary::GetGlobal());
    } else {
        fmt_TimeHM(seconds, text, size);
    }
}

RouteTotals guidance_RouteTotals(CRVXDataModel* model)
{
    RouteTotals totals;
    int16_t* starts = nullptr;
    int16_t* ends = nullptr;
    model->GetRouteArrays(&totals.length, &totals.time, &totals.count, &starts, &ends);
    return totals;
}
