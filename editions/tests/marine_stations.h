// Charts for the marine draw task's tests and benchmark: one fine map (16
// metres a stored pixel, so that its 512 x 512 view spans about 2.2 NM)
// with a port directory inside the chart whose tide and current sites lie
// in the view and whose data tables hold station records written from the
// tide tests' reference stations; and the task's queues, semaphores and
// view as the front end leaves them.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "marine/tests/tide_reference.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/stations.h"

#include <string>
#include <vector>

namespace marine_test {

constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 5000000;
constexpr int32_t kStored = 16;         // metres a stored pixel
constexpr uint32_t kSide = 4096;        // stored pixels
constexpr int32_t kCentre = 2048;       // stored pixel of the view centre
constexpr int32_t kView = 512;
constexpr ChartSlot kSlot = 1;

// Site types of tide and current stations (site filters 5 and 6).
constexpr uint16_t kTideSite = 17;
constexpr uint16_t kCurrentSite = 25;
// Data ids of the station tables, also their item numbers.
constexpr uint16_t kTides = chartwriter::kBpTides;
constexpr uint16_t kCurrents = chartwriter::kBpCurrents;

inline int32_t MetresX(int32_t stored) { return kX0 + stored * kStored; }
inline int32_t MetresY(int32_t stored) { return kY0 + stored * kStored; }

// The tide tests' reference stations (marine/tests/data/tide_stations.txt):
// semidiurnal, mixed, diurnal and one of 37 constituents.
inline std::vector<tide_reference::Station> ReferenceStations(const std::string& sourceDir)
{
    return tide_reference::loadStations((sourceDir + "/../../marine/tests/data/tide_stations.txt").c_str());
}

// A station's constituents by constituent row (rows it lacks hold 0).
inline std::vector<chartwriter::StationPair> PairsOf(const tide_reference::Station& station)
{
    std::vector<chartwriter::StationPair> pairs;
    for (const tide_reference::StationConstituent& c : station.constituents) {
        if (pairs.size() <= static_cast<size_t>(c.row)) {
            pairs.resize(static_cast<size_t>(c.row) + 1, {0.0f, 0.0f});
        }
        pairs[static_cast<size_t>(c.row)] = {static_cast<float>(c.amplitude), static_cast<float>(c.phase)};
    }
    return pairs;
}

// A primary harmonic tide record of the station.
inline chartwriter::BpDataRecordPlan TideRecord(const tide_reference::Station& station, uint16_t type = 0)
{
    chartwriter::HarmonicTideStation tide;
    tide.mean = static_cast<float>(station.meanLevel);
    tide.pairs = PairsOf(station);
    return {type, 0, 0, chartwriter::WriteHarmonicTide(tide)};
}

// A reversing current record of the station's constituents (knots for
// metres), flood 45 degrees, ebb 225.
inline chartwriter::BpDataRecordPlan CurrentRecord(const tide_reference::Station& station)
{
    chartwriter::HarmonicCurrentStation current;
    current.flood = 45.0f;
    current.ebb = 225.0f;
    current.pairs = PairsOf(station);
    return {0, 0, 0, chartwriter::WriteHarmonicCurrent(current)};
}

// A site of the directory: a tide or current station whose entry is
// record `record` of its table (-1: a station without data), shown at
// every range.
struct StationSite {
    bool current = false;
    int record = 0;
};

// Site i of n lies at stored pixel (kCentre - 200 + 400 i / n) on the
// view's diagonal, west to east in the order given, so that the area
// query lists them in that order.
inline chartwriter::BluePagesPlan StationDirectory(const std::vector<StationSite>& sites,
                                                   std::vector<chartwriter::BpDataRecordPlan> tides,
                                                   std::vector<chartwriter::BpDataRecordPlan> currents)
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Tides", "Currents"}}};
    plan.items = {{1, 1, 0}, {1, 2, 0}};
    plan.itemData = {{kTides, kTides}, {kCurrents, kCurrents}};
    plan.dataTables = {{kTides, std::move(tides)}, {kCurrents, std::move(currents)}};
    plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    const int n = static_cast<int>(sites.size());
    for (int i = 0; i < n; ++i) {
        const StationSite& s = sites[static_cast<size_t>(i)];
        chartwriter::BpSitePlan site;
        site.name = (s.current ? "Current" : "Tide") + std::to_string(i);
        const int32_t stored = kCentre - 200 + 400 * i / n;
        site.x = MetresX(stored) + i;  // distinct longitudes
        site.y = MetresY(stored);
        site.siteType = s.current ? kCurrentSite : kTideSite;
        site.rangeClass = 31;
        if (s.record >= 0) {
            site.services = {{s.current ? kCurrents : kTides, s.record, 0}};
        }
        plan.sites.push_back(site);
    }
    return plan;
}

// The chart: the map (no layers) with the directory inside it.
inline std::vector<uint8_t> StationChart(const chartwriter::BluePagesPlan& directory)
{
    chartwriter::ChartPlan chart;
    chart.maps.push_back(
        chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide));
    chartwriter::BluePagesLayout layout;
    return chartwriter::BuildBluePagesFile(directory, chart, &layout);
}

// The chart of the slot viewed 512 x 512 around its centre in the front
// end's family-0 context, the other families without maps.
inline void ViewStationMap()
{
    for (MapContext* map : {&PPMapContext, &PSGMapContext}) {
        ctk2r_InitMapContext(map, kView, kView);
    }
    for (ResourceContext* resources : {&QX2ResourceContext, &PPResourceContext, &PSGResourceContext}) {
        ctk2r_InitResourceContext(resources);
    }
    ch2_ClearMapDirectory(&QX2MapDirectory);
    int32_t count = 0;
    ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count);
    MapContext* context = &QX2MapContext;
    ctk2r_InitMapContext(context, kView, kView);
    ch2_SetMapHeader(context, &QX2MapDirectory.maps[0]);
    ch2_CalcMapZoom(context, 14, kView, kView);
    const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
    int32_t centred = 0;
    ch2_CalcMapView(context, &centre, 0, &centred);
    ch2_CalcChartView(context);
    ch2_CountLayers(context);
    NumOfLoadedCharts = 1;
}

// The queues and semaphores the task uses; false when one cannot be made.
inline bool CreateTaskObjects()
{
    if (Frontend_Queues_Create() != KTX_SUCCESS || Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 99, 10) != KTX_SUCCESS ||
        Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0) != KTX_SUCCESS) {
        return false;
    }
    for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
        if (Create_KTX_Semaphore(s, "DRCH", 1) != KTX_SUCCESS) {
            return false;
        }
    }
    return true;
}

// A request of the front end's defaults: full chart details, normal
// symbols, day palette, no photos, at the view's centre.
inline DrwData Request(char command, uint32_t number, double range, PackedDate date = 150625,
                       PackedTime time = 103000)
{
    DrwData r{};
    drch_SetRequestField(&r, DrchField::Type, 1);
    drch_SetRequestCommand(&r, command);
    drch_SetRequestNumber(&r, number);
    drch_SetRequestRange(&r, range);
    drch_SetRequestReference(&r, {MetresX(kCentre), MetresY(kCentre)});
    GrRotContext rotation{};
    gr_ResetRotationContext(&rotation);
    drch_SetRequestRotation(&r, &rotation);
    drch_SetRequestField(&r, DrchField::DepthUnit, 1);
    drch_SetRequestField(&r, DrchField::SafetyDepth, 5);
    drch_SetRequestField(&r, DrchField::Palette, 1);
    drch_SetRequestField(&r, DrchField::Presentation, 2);
    drch_SetRequestField(&r, DrchField::SymbolSize, PL_SIZE_NORMAL);
    drch_SetRequestField(&r, DrchField::ChartDetails, PL_DETAILS_FULL);
    drch_SetRequestField(&r, DrchField::PhotoOverlay, 1);
    drch_SetRequestField(&r, DrchField::Date, date);
    drch_SetRequestField(&r, DrchField::Time, time);
    return r;
}

} // namespace marine_test
