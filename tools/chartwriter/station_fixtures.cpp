/*
 * Builds plans of port-services directories whose sites point at tide and current station records.
 * Both public functions start from one skeleton of language, groups and items, fill station
 * structs with amplitude and phase pairs, encode them with the writers of stations.h and store the
 * bytes as records of data tables. A site finds its data by table id and record index, so the
 * order of the records must agree with the indexes given to the sites.
 */
#include "tools/chartwriter/station_fixtures.h"

#include "tools/chartwriter/stations.h"

#include <utility>
#include <vector>

namespace chartwriter {

namespace {

constexpr uint16_t kTides = kBpTides;
constexpr uint16_t kCurrents = kBpCurrents;

// The entry of record i of a data table.
constexpr uint32_t entry(int i) { return 12u + 6u * static_cast<uint32_t>(i); }

// Pairs by constituent row: M2 0, S2 1, K1 2, O1 3, N2 12, K2 14, M4 19.
std::vector<StationPair> rows(const std::vector<std::pair<int, StationPair>>& set)
{
    // The list grows to the highest row named and rows left out stay at amplitude 0, so rows 0, 1
    // and 12 give 13 pairs. A row named twice keeps the later pair.
    std::vector<StationPair> pairs;
    for (const auto& [row, pair] : set) {
        // Resizing only upwards lets a set come in any order; otherwise a low row after a high one
        // would cut the list.
        if (pairs.size() <= static_cast<size_t>(row)) {
            pairs.resize(static_cast<size_t>(row) + 1, {0.0f, 0.0f});
        }
        pairs[static_cast<size_t>(row)] = pair;
    }
    return pairs;
}

std::vector<StationPair> semidiurnal(float scale)
{
    return rows({{0, {1.5f * scale, 112.5f}},
                 {1, {0.5f * scale, 148.0f}},
                 {2, {0.08f * scale, 212.4f}},
                 {3, {0.07f * scale, 33.8f}},
                 {12, {0.3f * scale, 95.2f}},
                 {14, {0.14f * scale, 146.1f}}});
}

BpDataRecordPlan record(uint16_t type, std::vector<uint8_t> data, uint16_t referenceId = 0, uint32_t reference = 0)
{
    return BpDataRecordPlan{type, referenceId, reference, std::move(data)};
}

BpSitePlan site(const char* name, int32_t x, int32_t y, uint16_t type, std::vector<BpEntryPlan> services)
{
    BpSitePlan s;
    s.name = name;
    s.x = x;
    s.y = y;
    s.siteType = type;
    s.services = std::move(services);
    return s;
}

// A directory's sections besides its sites and station records: one
// language, graphic mode 1, the tide and current services.
BluePagesPlan stationDirectory()
{
    BluePagesPlan plan;
    plan.languages = {{1, "English", {"Services", "Tides", "Currents"}}};
    plan.modes = {{1, 10, {}}};
    plan.groups = {{1, 1, 0}};
    plan.items = {{1, 2, 1}, {1, 3, 1}};
    plan.itemData = {{kTides, kTides}, {kCurrents, kCurrents}};
    plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    return plan;
}

// n constituent rows from M2 on, amplitudes falling with the row.
std::vector<StationPair> constituentRows(int32_t n, float scale)
{
    // 1 + row keeps row 0 from dividing by zero. With scale 1, row 1 gets 0.75 at 37 degrees, and
    // row 10 wraps from 370 to 10 degrees.
    std::vector<StationPair> pairs;
    for (int32_t row = 0; row < n; ++row) {
        pairs.push_back({1.5f * scale / static_cast<float>(1 + row), static_cast<float>((37 * row) % 360)});
    }
    return pairs;
}

}  // namespace

BluePagesPlan TideStationsPlan(const std::vector<TideSiteFixture>& sites, int16_t offsetMinutes)
{
    BluePagesPlan plan = stationDirectory();
    BpDataTablePlan tides{kTides, {}};
    for (size_t i = 0; i < sites.size(); ++i) {
        const TideSiteFixture& f = sites[i];
        HarmonicTideStation station;
        station.offsetMinutes = offsetMinutes;
        station.mean = f.mean;
        station.pairs = f.constituents > 0 ? constituentRows(f.constituents, f.scale) : semidiurnal(f.scale);
        if (f.damaged) {
            // Replaces whichever set was chosen above, so scale and constituents have no effect on
            // a damaged site; the record becomes 36 + 8 * 151 = 1244 bytes.
            station.pairs.assign(151, {0.1f, 10.0f});
        }
        tides.records.push_back(record(0, WriteHarmonicTide(station)));
        plan.sites.push_back(site(f.name.c_str(), f.x, f.y, kTideSiteType,
                                  {BpEntryPlan{kTides, static_cast<int>(i)}}));
    }
    plan.dataTables = {tides};
    return plan;
}

BluePagesPlan StationFixturePlan(int32_t x, int32_t y, int32_t polarX, int32_t polarY, int16_t offsetMinutes)
{
    HarmonicTideStation tide;
    tide.offsetMinutes = offsetMinutes;
    tide.mean = 2.4f;
    tide.pairs = semidiurnal(1.0f);
    HarmonicTideStation damaged = tide;
    damaged.pairs.assign(151, {0.1f, 10.0f});
    // M4 half the size of M2 at twice its phase less half a turn: the high
    // waters split in two.
    HarmonicTideStation doubleHigh;
    doubleHigh.offsetMinutes = offsetMinutes;
    doubleHigh.mean = 3.0f;
    // 20 is 2 * 100 - 180. At the M2 peak this M4 is at its lowest, and as 0.7 exceeds a quarter
    // of 1.2 the curve dips there, leaving a high water on either side.
    doubleHigh.pairs = rows({{0, {1.2f, 100.0f}}, {1, {0.2f, 130.0f}}, {19, {0.7f, 20.0f}}});

    HarmonicCurrentStation rotary;
    rotary.offsetMinutes = offsetMinutes;
    rotary.flood = 45.0f;
    rotary.ebb = 225.0f;
    rotary.pairs = rows({{0, {1.6f, 40.0f}}, {1, {0.5f, 70.0f}}, {12, {0.3f, 20.0f}}});
    // Each phase is 90 degrees later than its partner in the first component, so the current turns
    // instead of reversing; both lists name the same rows and so have 13 pairs each.
    rotary.second = std::make_pair(0.0f, rows({{0, {1.1f, 130.0f}}, {1, {0.35f, 160.0f}}, {12, {0.2f, 110.0f}}}));
    HarmonicCurrentStation reversing;
    reversing.offsetMinutes = offsetMinutes;
    reversing.flood = 70.0f;
    reversing.ebb = 250.0f;
    reversing.pairs = semidiurnal(1.4f);
    SecondaryCurrentStation secondary;
    secondary.offsetMinutes = offsetMinutes;
    secondary.values[0] = 20;
    secondary.values[1] = 25;
    secondary.values[2] = 30;
    secondary.values[3] = 35;
    secondary.values[4] = 0.8f;
    secondary.values[5] = 0.7f;

    BluePagesPlan plan = stationDirectory();
    // entry(1) = 12 + 6 * 1 = 18 points the secondary at record 1, the reversing current. A record
    // put in front of it would shift this reference and the sites' indexes.
    plan.dataTables = {
        {kTides,
         {record(0, WriteHarmonicTide(tide)), record(0, WriteHarmonicTide(damaged)),
          record(0, WriteHarmonicTide(doubleHigh))}},
        {kCurrents,
         {record(kStationRotaryNorthEast, WriteHarmonicCurrent(rotary)), record(0, WriteHarmonicCurrent(reversing)),
          record(0, WriteSecondaryCurrent(secondary), kCurrents, entry(1))}}};
    // A site's place in this list, counted from 1, is its StationFixturePort value, so new sites
    // belong at the end. The polar site shares tide record 0 with the first.
    plan.sites = {
        site("PORT SEMIDIURNAL", x, y, kTideSiteType, {BpEntryPlan{kTides, 0}}),
        site("ROTARY SOUND", x + 3000, y + 2000, kCurrentSiteType, {BpEntryPlan{kCurrents, 0}}),
        site("SECONDARY NARROWS", x + 6000, y - 2000, kCurrentSiteType, {BpEntryPlan{kCurrents, 2}}),
        site("NO DATA BAY", x - 3000, y + 4000, kTideSiteType, {}),
        site("DAMAGED QUAY", x - 6000, y - 4000, kTideSiteType, {BpEntryPlan{kTides, 1}}),
        site("POLAR HARBOUR", polarX, polarY, kTideSiteType, {BpEntryPlan{kTides, 0}}),
        site("DOUBLE HIGH HAVEN", x + 9000, y + 6000, kTideSiteType, {BpEntryPlan{kTides, 2}}),
        site("REVERSING PASS", x - 9000, y + 1000, kCurrentSiteType, {BpEntryPlan{kCurrents, 1}}),
    };
    return plan;
}

}  // namespace chartwriter
