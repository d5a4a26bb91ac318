// A ski area for the activity log's tests: runs, lifts and a road written
// into a card chart of one map (8192 m square, one metre a stored pixel)
// with the chart writer, and fixes fed to the log one a second.
#pragma once

#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/autolog_internal.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"
#include "platform/nv.h"
#include "tools/chartwriter/chartwriter.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace autolog_test {

constexpr int32_t kOriginX = 1000000;   // the ski area's centre, Mercator metres
constexpr int32_t kOriginY = 5800000;
constexpr int32_t kHalfSide = 4096;

// A trail of the chart: its class and attribute values, its points in
// metres from the area's centre.
struct Trail {
    std::string acronym;   // "roaedg" or "CONVYR"
    chartwriter::NamedValues values;
    std::vector<std::pair<int, int>> points;
};

inline Trail SkiRun(const std::string& uses, const std::string& difficulties, std::vector<std::pair<int, int>> points)
{
    chartwriter::NamedValues values = {{"catroa", "8"}, {"lvxtrt", uses}};
    if (!difficulties.empty()) {
        values.push_back({"lvxtry", difficulties});
    }
    return Trail{"roaedg", values, std::move(points)};
}

inline Trail Lift(int category, std::vector<std::pair<int, int>> points)
{
    return Trail{"CONVYR", {{"CATCON", std::to_string(category)}}, std::move(points)};
}

// Points every `step` metres along a polyline's corners.
inline std::vector<std::pair<int, int>> Densified(const std::vector<std::pair<int, int>>& corners, int step)
{
    std::vector<std::pair<int, int>> points = {corners.front()};
    for (size_t i = 1; i < corners.size(); ++i) {
        const double dx = corners[i].first - corners[i - 1].first;
        const double dy = corners[i].second - corners[i - 1].second;
        const int n = std::max(1, static_cast<int>(std::hypot(dx, dy) / step));
        for (int k = 1; k <= n; ++k) {
            points.push_back({corners[i - 1].first + static_cast<int>(std::lround(dx * k / n)),
                              corners[i - 1].second + static_cast<int>(std::lround(dy * k / n))});
        }
    }
    return points;
}

// Ground metres per chart metre around the area.
inline double Correction()
{
    const NvMeterPos at = {kOriginX, kOriginY};
    NvGeoPos geo = {};
    nv_MeterToDegr(&at, &geo);
    double factor = 1.0;
    nv_DistCorrection(geo.lat, &factor);
    return factor;
}

class AutoLogTest : public WithCharts<FrontEndTest> {
protected:
    void SetUp() override
    {
        WithCharts<FrontEndTest>::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        cfa_Init();
        ASSERT_EQ(AutoLog_Init(512, 512), KTX_SUCCESS);
        ASSERT_EQ(AutoLog_Start(), KTX_SUCCESS);
        db->gpsDateValid = 1;
        db->gpsDate = 181226;
        db->gpsTime = 100000;
        db->fixMode = '3';
        db->gpsQuality = '1';
        db->hdop = 1.5;
        db->pdop = 2.0;
        db->vdop = 2.0;
    }

    void TearDown() override
    {
        AutoLog_Stop();
        WithCharts<FrontEndTest>::TearDown();
    }

    // The chart of the trails, in the card's slot 1; with languages unless
    // asked otherwise, the lifts on their own layer unless asked onto the
    // road layer.
    void LoadTrails(const std::vector<Trail>& trails, bool languages = true, bool liftsOnRoadLayer = false)
    {
        ASSERT_NO_FATAL_FAILURE(NoCharts());
        std::vector<chartwriter::FeatureItem> runs;
        std::vector<chartwriter::FeatureItem> lifts;
        for (const Trail& trail : trails) {
            std::vector<std::pair<int, int>> pixels;
            for (auto [u, v] : trail.points) {
                pixels.push_back({u + kHalfSide, v + kHalfSide});
            }
            chartwriter::FeaturePlan line;
            line.type = chartwriter::kLine;
            line.code = trail.acronym == "CONVYR" ? AL_CLASS_CONVEYOR : AL_CLASS_ROAD;
            line.named = trail.values;
            line.segments = {chartwriter::Segment(pixels)};
            chartwriter::SetBox(pixels, &line);
            (trail.acronym == "CONVYR" && !liftsOnRoadLayer ? lifts : runs).push_back(chartwriter::Item(line));
        }
        chartwriter::LayerPlan roads;
        roads.code = AL_ROAD_LAYER;
        roads.features = runs;
        chartwriter::LayerPlan conveyors;
        conveyors.code = AL_CONVEYOR_LAYER;
        conveyors.features = lifts;
        chartwriter::ChartPlan plan;
        plan.maps = {chartwriter::Map(kOriginX - kHalfSide, kOriginY - kHalfSide, kOriginX + kHalfSide,
                                      kOriginY + kHalfSide, 2 * kHalfSide, 2 * kHalfSide)};
        plan.maps[0].layers = {chartwriter::Item(roads), chartwriter::Item(conveyors)};
        if (languages) {
            plan.languages = {chartwriter::Language("EN", 0, {chartwriter::Block(10, 11, {{10, chartwriter::Bytes("Piste")}})})};
        }
        ASSERT_NO_FATAL_FAILURE(Open(1, plan));
        ASSERT_EQ(cdt_loadMapDir(1), KTX_SUCCESS);
    }

    // One fix a second later than the last, at (u, v) metres from the
    // centre; the speed in knots is also the speed over ground.
    KtxStatus Step(int32_t u, int32_t v, double knots, int32_t course = 0, double altitude = 1500.0,
                   int32_t usable = 1)
    {
        Tick(1);
        db->speedOverGround = knots;
        const AutoLogFix fix = {kOriginX + u, kOriginY + v, static_cast<uint32_t>(course), altitude, knots,
                                db->vdop,     db->pdop,     db->gpsQuality,              db->fixMode};
        return AutoLog_CalcData(db, &fix, usable);
    }

    // Moves the clock on.
    void Tick(int32_t seconds)
    {
        int32_t s = static_cast<int32_t>(db->gpsTime);
        int32_t total = (s / 10000) * 3600 + (s / 100 % 100) * 60 + s % 100 + seconds;
        total %= 86400;
        db->gpsTime = (total / 3600) * 10000 + (total / 60 % 60) * 100 + total % 60;
    }

    uint8_t* Log() { return db->settings + PC_DAILY_LOG; }
    int32_t Seconds(int32_t row) { return al_RowSeconds(Log(), row); }
    double Distance(int32_t row) { return al_RowDistance(Log(), row); }
    double Top(int32_t row) { return al_RowTopSpeed(Log(), row); }
    int32_t TotalSeconds()
    {
        int32_t total = 0;
        for (int32_t row = 0; row < AL_CLASSES; ++row) {
            total += Seconds(row);
        }
        return total;
    }
};

} // namespace autolog_test
