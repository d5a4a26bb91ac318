// What the station tests share: a directory whose tide and current data
// tables hold station records written with the chart writer, loaded the way
// the prediction interface loads them, and the test stations of
// tests/data/tide_stations.txt as written records and as the constants the
// loader keeps.
#pragma once

#include "marine/tc_station.h"
#include "marine/tests/bp_fixture.h"
#include "tide_reference.h"
#include "tools/chartwriter/stations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tctest {

using namespace chartwriter;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The entry of record i of a data table.
constexpr uint32_t Entry(int i)
{
    return 12u + 6u * static_cast<uint32_t>(i);
}

// A record of a data table: type word, reference data id and entry, bytes.
inline BpDataRecordPlan Record(uint16_t type, std::vector<uint8_t> data, uint16_t referenceId = 0,
                               uint32_t reference = 0)
{
    return BpDataRecordPlan{type, referenceId, reference, std::move(data)};
}

class StationLoadTest : public BluePagesTest {
protected:
    // Binds a directory whose tide and current tables hold the records
    // (data ids and items coincide).
    void BindStations(std::vector<BpDataRecordPlan> tides, std::vector<BpDataRecordPlan> currents)
    {
        BluePagesPlan plan = bptest::HarbourPlan();
        plan.itemData = {{BP_DATA_TIDES, BP_DATA_TIDES}, {BP_DATA_CURRENTS, BP_DATA_CURRENTS}};
        plan.dataTables = {{BP_DATA_TIDES, std::move(tides)}, {BP_DATA_CURRENTS, std::move(currents)}};
        plan.sites = {bptest::Site("Station", 0, 0, {}, 17)};
        plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
        ASSERT_EQ(Bind(plan), KTX_SUCCESS);
        ctx()->tide.localOffset = 3600;
    }

    // Loads tide record i as the front end does: type, length and reference
    // from the entry information.
    KtxStatus LoadTide(int i, TideStation* station, uint16_t* type)
    {
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        KtxStatus status = bp_GetPortServiceDataInfo(ctx(), BP_DATA_TIDES, Entry(i), type, &length, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        tc_InitGlobalsStruct(station, ctx());
        int32_t len = length;
        return tc_NOAATideDataLoad(station, BP_DATA_TIDES, Entry(i), second, &len, type);
    }

    KtxStatus LoadCurrent(int i, CurrentStation* station, uint16_t* type)
    {
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        KtxStatus status = bp_GetPortServiceDataInfo(ctx(), BP_DATA_CURRENTS, Entry(i), type, &length, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        tc_InitGlobalsStruct(station, ctx());
        int32_t len = length;
        return tc_NOAACurrentDataLoad(station, BP_DATA_CURRENTS, Entry(i), first, second, &len, type);
    }
};

// The test stations of tests/data/tide_stations.txt.
inline std::vector<tide_reference::Station> TestStations()
{
    return tide_reference::loadStations((std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt").c_str());
}

// A station's constituents as pairs by row (rows it lacks hold 0), scaled.
inline std::vector<StationPair> PairsByRow(const tide_reference::Station& s, double scale = 1.0)
{
    std::vector<StationPair> pairs;
    for (const tide_reference::StationConstituent& c : s.constituents) {
        if (pairs.size() <= static_cast<size_t>(c.row)) {
            pairs.resize(static_cast<size_t>(c.row) + 1, {0.0f, 0.0f});
        }
        pairs[static_cast<size_t>(c.row)] = {static_cast<float>(c.amplitude * scale), static_cast<float>(c.phase)};
    }
    return pairs;
}

// A primary harmonic tide record of a test station.
inline std::vector<uint8_t> TideRecordOf(const tide_reference::Station& s)
{
    HarmonicTideStation station;
    station.mean = static_cast<float>(s.meanLevel);
    station.pairs = PairsByRow(s);
    return WriteHarmonicTide(station);
}

// A reversing current record of a test station (knots for metres, scaled),
// flood 45 degrees, ebb 225, mean 0.
inline HarmonicCurrentStation ReversingOf(const tide_reference::Station& s, double scale = 1.0)
{
    HarmonicCurrentStation current;
    current.flood = 45.0f;
    current.ebb = 225.0f;
    current.pairs = PairsByRow(s, scale);
    return current;
}

// The station as the loader keeps it: the floats of the record, amplitudes
// and the mean truncated to whole units of `unit` (0.001 m, or 0.01 for
// hydraulic currents), amplitudes and mean scaled first.
inline tide_reference::Station AsLoaded(tide_reference::Station s, double scale = 1.0, double unit = 0.001)
{
    for (tide_reference::StationConstituent& c : s.constituents) {
        c.amplitude = std::trunc(double{static_cast<float>(c.amplitude * scale)} / unit) * unit;
        c.phase = double{static_cast<float>(c.phase)};
    }
    s.meanLevel = std::trunc(double{static_cast<float>(s.meanLevel)} / unit) * unit;
    return s;
}

inline double AmplitudeSum(const tide_reference::Station& s)
{
    double sum = 0;
    for (const tide_reference::StationConstituent& c : s.constituents) {
        sum += c.amplitude;
    }
    return sum;
}

}  // namespace tctest
