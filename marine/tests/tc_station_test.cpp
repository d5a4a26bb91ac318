// Harmonic tide and current stations loaded from the directory's data
// tables, written with the chart writer's station records.
#include "marine/tc_station.h"
#include "marine/tc_status.h"
#include "marine/tests/bp_fixture.h"
#include "tools/chartwriter/stations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace chartwriter;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The entry of record i of a data table.
constexpr uint32_t Entry(int i) { return 12u + 6u * static_cast<uint32_t>(i); }

// A record of a data table: type word, reference data id and entry, bytes.
BpDataRecordPlan Record(uint16_t type, std::vector<uint8_t> data, uint16_t referenceId = 0, uint32_t reference = 0)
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
        KtxStatus status =
            bp_GetPortServiceDataInfo(ctx(), BP_DATA_CURRENTS, Entry(i), type, &length, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        tc_InitGlobalsStruct(station, ctx());
        int32_t len = length;
        return tc_NOAACurrentDataLoad(station, BP_DATA_CURRENTS, Entry(i), first, second, &len, type);
    }
};

TEST(TideStationValues, FixedPointAndMissingMarkers)
{
    struct Case {
        double x;
        int32_t fixed;
    };
    const Case cases[] = {{0.5, 32768}, {-0.5, -32768}, {1e-6, 0}, {-1e-5, -1}, {0.0, 0}, {1e6, INT32_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(tc_ToFixed(c.x), c.fixed) << c.x;
    }
    EXPECT_DOUBLE_EQ(tc_ToFLOAT(98304), 1.5);
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F};
    const uint8_t* cursor = bytes;
    double value = 0;
    EXPECT_EQ(IsNaN(&cursor, &value), 1);
    EXPECT_EQ(IsNaN(&cursor, &value), 0);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(cursor, bytes + 8);
    double almost = 0;
    std::memset(&almost, 0xFF, sizeof almost);
    reinterpret_cast<uint8_t*>(&almost)[7] = 0x7F;
    EXPECT_EQ(IsNaF(&almost), 0);
}

TEST_F(StationLoadTest, PrimaryTideKeepsRowsScalesAndOffsets)
{
    HarmonicTideStation feet;
    feet.offsetMinutes = -300;
    feet.heights[0] = 2.0f;
    feet.mean = 3.0f;
    feet.pairs = {{1.0f, 90.0f}, {0.0f, 10.0f}, {0.5f, -45.0f}};
    HarmonicTideStation bare;
    bare.offsetMinutes = 600;
    bare.mean = 1.25f;
    HarmonicTideStation many;
    many.pairs.assign(151, {0.1f, 0.0f});
    BindStations({Record(1, WriteHarmonicTide(feet)), Record(0x40, WriteHarmonicTide(bare)),
                  Record(0, WriteHarmonicTide(many))},
                 {});
    TideStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(0, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.harmonicOffset, -18000);
    EXPECT_EQ(station.stationOffset, -18000);
    EXPECT_EQ(station.localMinusStation, 3600 + 18000);
    EXPECT_EQ(station.set.localMinusStation, 3600 + 18000);
    EXPECT_DOUBLE_EQ(station.heights[0], 2.0 * 304.8);
    EXPECT_EQ(station.set.mean, 914);  // 3 ft = 914.4 mm
    EXPECT_EQ(ctx()->tide.pairCount, 3);
    ASSERT_EQ(station.set.count, 2);
    EXPECT_EQ(station.set.table, ctx()->tide.constituents);
    EXPECT_EQ(station.set.table[0].constituent, 0);
    EXPECT_EQ(station.set.table[0].amplitude, 304);
    EXPECT_EQ(station.set.table[0].phase, 16384);
    EXPECT_EQ(station.set.table[1].constituent, 2);  // the zero pair keeps its row
    EXPECT_EQ(station.set.table[1].amplitude, 152);
    EXPECT_EQ(station.set.table[1].phase, -8192);
    EXPECT_EQ(station.secondary.reference, nullptr);

    // 36 bytes: no constituents, the mean level alone.
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.set.count, 0);
    EXPECT_EQ(station.set.mean, 1250);
    EXPECT_EQ(station.stationOffset, 36000);
    EXPECT_EQ(station.localMinusStation, 3600 - 36000);  // beyond 16 bits of seconds apart: kept whole

    // 151 pairs: refused before reading.
    ctx()->tide.serviceData.count = -7;
    EXPECT_EQ(LoadTide(2, &station, &type), TC_TOO_MANY_CONSTITUENTS);
    EXPECT_EQ(ctx()->tide.serviceData.count, -7);
    EXPECT_LT(TC_TOO_MANY_CONSTITUENTS, 0x10000000u);
}

TEST_F(StationLoadTest, SecondaryTideTakesTheReferencesUnitAndConstants)
{
    HarmonicTideStation reference;
    reference.offsetMinutes = 60;
    reference.mean = 2.0f;
    reference.pairs = {{1.0f, 0.0f}};
    SecondaryTideStation secondary;
    secondary.offsetMinutes = -120;
    secondary.values[0] = 12.5f;  // high-water time, minutes
    secondary.values[1] = 1.5f;
    secondary.values[2] = 0.25f;  // feet of the reference
    secondary.values[3] = -30.0f;
    secondary.values[4] = kNaN;
    secondary.values[5] = -0.5f;
    const std::vector<uint8_t> reference_bytes = WriteHarmonicTide(reference);
    BindStations({Record(kStationFeet, reference_bytes),
                  Record(0, WriteSecondaryTide(secondary), BP_DATA_TIDES, Entry(0)),
                  Record(0x20, WriteHarmonicTide(reference)),
                  Record(0, WriteSecondaryTide(secondary), BP_DATA_TIDES, Entry(2))},
                 {});
    TideStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(type, kStationFeet);
    EXPECT_EQ(station.stationOffset, -7200);
    EXPECT_EQ(station.harmonicOffset, 3600);
    EXPECT_EQ(station.localMinusStation, 3600 + 7200);
    EXPECT_EQ(station.set.localMinusStation, 0);
    EXPECT_EQ(station.set.mean, 609);
    ASSERT_EQ(station.set.count, 1);
    const SecondaryTideCorrections& c = station.secondary;
    EXPECT_EQ(c.reference, &station.set);
    EXPECT_EQ(c.highTime, 750);
    EXPECT_EQ(c.highRatio, 98304);
    EXPECT_DOUBLE_EQ(station.raw[TC_RAW_HIGH_HEIGHT], 0.25 * 304.8);
    EXPECT_EQ(c.highHeight, 76);  // 76.2 + 0.5 truncated
    EXPECT_EQ(c.lowTime, -1800);
    EXPECT_EQ(IsNaF(&station.raw[TC_RAW_LOW_RATIO]), 1);
    EXPECT_EQ(c.lowHeight, static_cast<int16_t>(std::trunc(-0.5 * 304.8 + 0.5)));
    EXPECT_EQ(c.stationOffset, -7200);
    EXPECT_EQ(c.localMinusStation, 10800);

    // A reference of the admiralty method.
    EXPECT_EQ(LoadTide(3, &station, &type), TC_WRONG_REFERENCE);
}

TEST_F(StationLoadTest, ReversingRotaryAndHydraulicCurrents)
{
    HarmonicCurrentStation reversing;
    reversing.offsetMinutes = 30;
    reversing.flood = 45.5f;
    reversing.ebb = kNaN;
    reversing.mean = 0.25f;
    reversing.pairs = {{2.0f, 180.0f}, {0.0f, 0.0f}, {1.5f, 0.0f}};
    HarmonicCurrentStation rotary = reversing;
    rotary.flood = 10.0f;
    rotary.second = std::make_pair(-0.5f, std::vector<StationPair>{{0.0f, 0.0f}, {1.0f, 90.0f}, {0.5f, 0.0f}});
    HarmonicCurrentStation many;
    many.pairs.assign(151, {0.1f, 0.0f});
    many.second = std::make_pair(0.0f, many.pairs);
    BindStations({}, {Record(0, WriteHarmonicCurrent(reversing)),
                      Record(kStationRotaryFloodAxis, WriteHarmonicCurrent(rotary)),
                      Record(kStationRotaryNorthEast | kStationHydraulic, WriteHarmonicCurrent(rotary)),
                      Record(kStationRotaryNorthEast, WriteHarmonicCurrent(many)),
                      Record(4, WriteHarmonicCurrent(reversing))});
    CurrentStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.stationOffset, 1800);
    EXPECT_EQ(station.sets[0].flood, 2730);
    EXPECT_EQ(station.sets[0].ebb, 0);
    EXPECT_EQ(station.sets[0].hydraulic, 0);
    EXPECT_EQ(station.sets[0].set.mean, 250);
    ASSERT_EQ(station.sets[0].set.count, 2);
    EXPECT_EQ(station.sets[0].set.table[0].amplitude, 2000);
    EXPECT_EQ(station.sets[0].set.table[0].phase, 32768);
    EXPECT_EQ(station.sets[0].set.table[1].constituent, 2);
    EXPECT_EQ(station.sets[1].set.count, 0);

    ASSERT_EQ(LoadCurrent(1, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(ctx()->tide.pairCount, 3);
    EXPECT_EQ(station.rotary.rotation, 600);
    EXPECT_EQ(station.rotary.components[1], &station.sets[1]);
    EXPECT_EQ(station.sets[1].set.mean, -500);
    ASSERT_EQ(station.sets[1].set.count, 2);
    EXPECT_EQ(station.sets[1].set.table, ctx()->tide.secondConstituents);
    EXPECT_EQ(station.sets[1].set.table[0].constituent, 1);
    EXPECT_EQ(station.sets[1].set.table[0].phase, 16384);
    EXPECT_EQ(station.sets[1].set.table[1].amplitude, 500);

    ASSERT_EQ(LoadCurrent(2, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.rotary.rotation, 0);
    EXPECT_EQ(station.sets[0].hydraulic, 1);
    EXPECT_EQ(station.sets[1].hydraulic, 1);
    EXPECT_EQ(station.sets[0].set.table[0].amplitude, 200);  // hundredths of knots squared
    EXPECT_EQ(station.sets[1].set.mean, -50);

    EXPECT_EQ(LoadCurrent(3, &station, &type), TC_TOO_MANY_CONSTITUENTS);
    EXPECT_EQ(LoadCurrent(4, &station, &type), TC_WRONG_REFERENCE);
}

TEST_F(StationLoadTest, SecondaryCurrentsOfBothLengths)
{
    HarmonicCurrentStation reference;
    reference.flood = 90.0f;
    reference.ebb = 270.0f;
    reference.pairs = {{1.0f, 0.0f}};
    HarmonicCurrentStation rotary = reference;
    rotary.second = std::make_pair(0.0f, std::vector<StationPair>{{1.0f, 0.0f}});
    SecondaryCurrentStation short_record;
    short_record.offsetMinutes = -60;
    short_record.values[0] = 10.0f;
    short_record.values[1] = -20.5f;
    short_record.values[2] = 30.0f;
    short_record.values[3] = 40.0f;
    short_record.values[4] = 0.5f;
    short_record.values[5] = 2.0f;
    SecondaryCurrentStation long_record = short_record;
    long_record.directions = std::make_pair(12.3f, kNaN);
    BindStations({Record(0x20, WriteHarmonicTide({}))},
                 {Record(kStationHydraulic, WriteHarmonicCurrent(reference)),
                  Record(0, WriteSecondaryCurrent(short_record), BP_DATA_CURRENTS, Entry(0)),
                  Record(0, WriteSecondaryCurrent(long_record), BP_DATA_CURRENTS, Entry(0)),
                  Record(kStationRotaryNorthEast, WriteHarmonicCurrent(rotary)),
                  Record(0, WriteSecondaryCurrent(long_record), BP_DATA_CURRENTS, Entry(3)),
                  Record(0, WriteSecondaryCurrent(long_record), BP_DATA_TIDES, Entry(0))});
    CurrentStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(1, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(type, kStationHydraulic);
    EXPECT_EQ(station.sets[0].hydraulic, 1);
    const SecondaryCurrentCorrections& c = station.secondary;
    EXPECT_EQ(c.reference, &station.sets[0]);
    EXPECT_EQ(c.slackFloodTime, 600);
    EXPECT_EQ(c.floodTime, -1230);
    EXPECT_EQ(c.slackEbbTime, 1800);
    EXPECT_EQ(c.ebbTime, 2400);
    EXPECT_DOUBLE_EQ(station.raw[TC_RAW_MAX_FLOOD], -1230.0);
    EXPECT_EQ(c.floodRatio, 32768);
    EXPECT_EQ(c.ebbRatio, 131072);
    EXPECT_EQ(c.flood, 0);
    EXPECT_EQ(c.ebb, 0);
    EXPECT_EQ(c.floodSpeed, 0);
    EXPECT_EQ(c.stationOffset, -3600);
    EXPECT_EQ(c.localMinusStation, 7200);
    EXPECT_EQ(station.stationOffset, -3600);
    EXPECT_EQ(station.harmonicOffset, 0);

    ASSERT_EQ(LoadCurrent(2, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.secondary.flood, 738);
    EXPECT_EQ(station.secondary.ebb, 0);

    ASSERT_EQ(LoadCurrent(4, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.secondary.reference, &station.rotary);

    // The reference is an admiralty tide station.
    EXPECT_EQ(LoadCurrent(5, &station, &type), TC_WRONG_REFERENCE);
}

}  // namespace
