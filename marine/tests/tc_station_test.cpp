// Harmonic tide and current stations loaded from the directory's data
// tables, written with the chart writer's station records.
#include "marine/tc_ba_days.h"
#include "marine/tc_station.h"
#include "marine/tc_status.h"
#include "marine/tests/tc_station_fixture.h"
#include "tools/chartwriter/stations.h"
#include "marine/tc_tide.h"
#include "tide_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace chartwriter;
using namespace tctest;
using tctest::Record;

// Pins the two number forms the loaders build on: 16.16 fixed point, and the all-ones bit pattern
// that marks a missing value in a record. The later tests read their expected phases, ratios and
// zeroed fields in these terms.
TEST(TideStationValues, FixedPointAndMissingMarkers)
{
    struct Case {
        double x;
        int32_t fixed;
    };
    // Fixed values carry 65536 to the unit, so 0.5 gives 32768. 1e-6 is about 0.07 of a step and
    // gives 0, while -1e-5 is about -0.66 of a step and gives -1, so small negatives are not
    // simply cut to zero. 1e6 would need some 6.5e10 and saturates at INT32_MAX.
    const Case cases[] = {{0.5, 32768}, {-0.5, -32768}, {1e-6, 0}, {-1e-5, -1}, {0.0, 0}, {1e6, INT32_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(tc_ToFixed(c.x), c.fixed) << c.x;
    }
    EXPECT_DOUBLE_EQ(tc_ToFLOAT(98304), 1.5);
    // Two little-endian floats: the missing marker, then 0x3FC00000, which is 1.5. IsNaN returns 1
    // for the marker and steps the cursor four bytes in either case, so a run of fields can be
    // read without separate pointer arithmetic.
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F};
    const uint8_t* cursor = bytes;
    double value = 0;
    EXPECT_EQ(IsNaN(&cursor, &value), 1);
    EXPECT_EQ(IsNaN(&cursor, &value), 0);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(cursor, bytes + 8);
    // All bits set except the sign bit is still a NaN by IEEE rules, yet IsNaF must answer 0. The
    // test is therefore for the marker's pattern and not for NaN in general; byte 7 holds the sign
    // on a little-endian machine.
    double almost = 0;
    std::memset(&almost, 0xFF, sizeof almost);
    reinterpret_cast<uint8_t*>(&almost)[7] = 0x7F;
    EXPECT_EQ(IsNaF(&almost), 0);
}

// Loads three primary records in turn: one whose type word 1 means feet, one in metres without
// constituents, and one with too many pairs.
TEST_F(StationLoadTest, PrimaryTideKeepsRowsScalesAndOffsets)
{
    HarmonicTideStation feet;
    feet.offsetMinutes = -300;
    feet.heights[0] = 2.0f;
    feet.mean = 3.0f;
    // The middle pair has amplitude 0 but a phase of 10, so it shows that the amplitude decides
    // whether a row is kept. Its neighbours sit at rows 0 and 2.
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
    // Minutes become seconds: -300 * 60 = -18000. For a primary station the harmonic offset and
    // the station offset are the same number.
    EXPECT_EQ(station.harmonicOffset, -18000);
    EXPECT_EQ(station.stationOffset, -18000);
    // The caller's offset of 3600, set by BindStations, less the station's -18000 gives 21600 s.
    // The set holds the same shift, because the curve functions take the set and not the station.
    EXPECT_EQ(station.localMinusStation, 3600 + 18000);
    EXPECT_EQ(station.set.localMinusStation, 3600 + 18000);
    // The heights stay doubles in millimetres and keep their fraction, 609.6 here, while the mean
    // and the amplitudes below are cut to whole millimetres.
    EXPECT_DOUBLE_EQ(station.heights[0], 2.0 * 304.8);
    EXPECT_EQ(station.set.mean, 914);  // 3 ft = 914.4 mm
    // pairCount counts the pairs in the record, dropped ones included, whereas set.count covers
    // those that reach the table: 3 read, 2 kept.
    EXPECT_EQ(ctx()->tide.pairCount, 3);
    ASSERT_EQ(station.set.count, 2);
    // The set points into the context's table and holds no copy, so the constituents belong to the
    // context and the station is of use only while that table holds its data.
    EXPECT_EQ(station.set.table, ctx()->tide.constituents);
    EXPECT_EQ(station.set.table[0].constituent, 0);
    // One foot is 304.8 mm, cut to 304. The phase is a fraction of a turn in fixed point: 90 / 360
    // * 65536 = 16384, and -45 degrees gives -8192 with its sign kept.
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

// A secondary record holds only corrections, so loading it also loads the primary it refers to.
// The test follows which fields come from which of the two records.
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
    // References are entry offsets, 12 + 6 * i: record 1 points at record 0 through 12 and record
    // 3 at record 2 through 24. Inserting or reordering records here means changing the Entry
    // arguments and the LoadTide indexes with them.
    BindStations({Record(kStationFeet, reference_bytes),
                  Record(0, WriteSecondaryTide(secondary), BP_DATA_TIDES, Entry(0)),
                  Record(0x20, WriteHarmonicTide(reference)),
                  Record(0, WriteSecondaryTide(secondary), BP_DATA_TIDES, Entry(2))},
                 {});
    TideStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(1, &station, &type), KTX_SUCCESS);
    // The type goes in as the secondary's own 0 and comes back as the reference's, so the caller
    // learns the unit of the constants actually loaded.
    EXPECT_EQ(type, kStationFeet);
    // The station offset is the secondary's, -120 * 60, and the harmonic offset the reference's,
    // 60 * 60. The two differ here, unlike in a primary station.
    EXPECT_EQ(station.stationOffset, -7200);
    EXPECT_EQ(station.harmonicOffset, 3600);
    EXPECT_EQ(station.localMinusStation, 3600 + 7200);
    // The set's own shift is 0 because the caller's clock is handled in the corrections, whose
    // localMinusStation is checked as 10800 below. A shift in both places would be applied twice.
    EXPECT_EQ(station.set.localMinusStation, 0);
    EXPECT_EQ(station.set.mean, 609);
    ASSERT_EQ(station.set.count, 1);
    const SecondaryTideCorrections& c = station.secondary;
    // The corrections point at the set inside the same station object. A plain copy of the station
    // would still refer to the original's set, so the pointer has to be set again after a copy.
    EXPECT_EQ(c.reference, &station.set);
    // 12.5 minutes are 750 s, so half minutes survive. The ratio 1.5 becomes 1.5 * 65536 = 98304.
    EXPECT_EQ(c.highTime, 750);
    EXPECT_EQ(c.highRatio, 98304);
    EXPECT_DOUBLE_EQ(station.raw[TC_RAW_HIGH_HEIGHT], 0.25 * 304.8);
    EXPECT_EQ(c.highHeight, 76);  // 76.2 + 0.5 truncated
    EXPECT_EQ(c.lowTime, -1800);
    // The missing low-water ratio stays recognisable in the raw values as the marker, so code that
    // must tell a missing value from a real one has to ask there.
    EXPECT_EQ(IsNaF(&station.raw[TC_RAW_LOW_RATIO]), 1);
    // Half a unit is added before the cut for negative heights too: -152.4 + 0.5 = -151.9, which
    // gives -151.
    EXPECT_EQ(c.lowHeight, static_cast<int16_t>(std::trunc(-0.5 * 304.8 + 0.5)));
    EXPECT_EQ(c.stationOffset, -7200);
    EXPECT_EQ(c.localMinusStation, 10800);

    // A reference of the admiralty method.
    EXPECT_EQ(LoadTide(3, &station, &type), TC_WRONG_REFERENCE);
}

// The same constants are loaded as a reversing current, as a rotary one along the flood axis and
// as a hydraulic north-east one. Only the type word tells the last two apart, since their record
// bytes are identical.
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
    // The second component lacks row 0 where the first lacks row 1, so a mix-up of the two tables
    // would show in the constituent numbers.
    rotary.second = std::make_pair(-0.5f, std::vector<StationPair>{{0.0f, 0.0f}, {1.0f, 90.0f}, {0.5f, 0.0f}});
    HarmonicCurrentStation many;
    many.pairs.assign(151, {0.1f, 0.0f});
    many.second = std::make_pair(0.0f, many.pairs);
    // The index passed to LoadCurrent is the position in this list. The last record has type 4,
    // which the current loader refuses although its bytes are those of the valid first record.
    BindStations({}, {Record(0, WriteHarmonicCurrent(reversing)),
                      Record(kStationRotaryFloodAxis, WriteHarmonicCurrent(rotary)),
                      Record(kStationRotaryNorthEast | kStationHydraulic, WriteHarmonicCurrent(rotary)),
                      Record(kStationRotaryNorthEast, WriteHarmonicCurrent(many)),
                      Record(4, WriteHarmonicCurrent(reversing))});
    CurrentStation station = {};
    uint16_t type = 0;
    ASSERT_EQ(LoadCurrent(0, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.stationOffset, 1800);
    // Directions are kept in minutes of arc: 45.5 * 60 = 2730. The missing ebb direction reads 0,
    // so from this field alone it looks the same as due north.
    EXPECT_EQ(station.sets[0].flood, 2730);
    EXPECT_EQ(station.sets[0].ebb, 0);
    EXPECT_EQ(station.sets[0].hydraulic, 0);
    EXPECT_EQ(station.sets[0].set.mean, 250);
    ASSERT_EQ(station.sets[0].set.count, 2);
    EXPECT_EQ(station.sets[0].set.table[0].amplitude, 2000);
    // 180 degrees is half a turn, 32768. That no longer fits a signed 16-bit value, so the phase
    // field has to be wider.
    EXPECT_EQ(station.sets[0].set.table[0].phase, 32768);
    EXPECT_EQ(station.sets[0].set.table[1].constituent, 2);
    // A reversing record has no second component, and its set must then be empty.
    EXPECT_EQ(station.sets[1].set.count, 0);

    ASSERT_EQ(LoadCurrent(1, &station, &type), KTX_SUCCESS);
    // The count is per component: each of the two has three pairs, and the sum of six appears
    // nowhere.
    EXPECT_EQ(ctx()->tide.pairCount, 3);
    // With the flood-axis type the components lie along the flood direction, so 10 degrees gives a
    // rotation of 600 minutes of arc. The north-east type below gets 0 from the same flood value,
    // its components being north and east already.
    EXPECT_EQ(station.rotary.rotation, 600);
    EXPECT_EQ(station.rotary.components[1], &station.sets[1]);
    EXPECT_EQ(station.sets[1].set.mean, -500);
    ASSERT_EQ(station.sets[1].set.count, 2);
    // The second component has a table of its own in the context, so both sets can be in use at
    // once.
    EXPECT_EQ(station.sets[1].set.table, ctx()->tide.secondConstituents);
    EXPECT_EQ(station.sets[1].set.table[0].constituent, 1);
    EXPECT_EQ(station.sets[1].set.table[0].phase, 16384);
    EXPECT_EQ(station.sets[1].set.table[1].amplitude, 500);

    ASSERT_EQ(LoadCurrent(2, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.rotary.rotation, 0);
    EXPECT_EQ(station.sets[0].hydraulic, 1);
    EXPECT_EQ(station.sets[1].hydraulic, 1);
    EXPECT_EQ(station.sets[0].set.table[0].amplitude, 200);  // hundredths of knots squared
    // The hydraulic scale of 100 holds for the mean and for both components: -0.5 becomes -50
    // here, against -500 for the same bytes in the record before.
    EXPECT_EQ(station.sets[1].set.mean, -50);

    EXPECT_EQ(LoadCurrent(3, &station, &type), TC_TOO_MANY_CONSTITUENTS);
    EXPECT_EQ(LoadCurrent(4, &station, &type), TC_WRONG_REFERENCE);
}

// Secondary current records come in two lengths, the longer one adding a flood and an ebb
// direction. They may refer to a reversing or a rotary current, and the reference is looked up in
// the table that its data id names.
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
    // Current records 1 and 2 refer to the hydraulic station at index 0 and record 4 to the rotary
    // one at index 3. Record 5 names the tide table instead, where entry 0 has a type that cannot
    // serve as a reference.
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
    // As with tides, the type returned is the reference's. The hydraulic flag follows it, though
    // the secondary's own type word is 0.
    EXPECT_EQ(type, kStationHydraulic);
    EXPECT_EQ(station.sets[0].hydraulic, 1);
    const SecondaryCurrentCorrections& c = station.secondary;
    EXPECT_EQ(c.reference, &station.sets[0]);
    // Times are minutes turned into seconds: 10 gives 600 and -20.5 gives -1230. The raw array
    // holds the same seconds as doubles.
    EXPECT_EQ(c.slackFloodTime, 600);
    EXPECT_EQ(c.floodTime, -1230);
    EXPECT_EQ(c.slackEbbTime, 1800);
    EXPECT_EQ(c.ebbTime, 2400);
    EXPECT_DOUBLE_EQ(station.raw[TC_RAW_MAX_FLOOD], -1230.0);
    // Ratios are 16.16 fixed point: 0.5 is 32768 and 2.0 is 131072.
    EXPECT_EQ(c.floodRatio, 32768);
    EXPECT_EQ(c.ebbRatio, 131072);
    // The short record ends before the directions, and both then read 0.
    EXPECT_EQ(c.flood, 0);
    EXPECT_EQ(c.ebb, 0);
    EXPECT_EQ(c.floodSpeed, 0);
    EXPECT_EQ(c.stationOffset, -3600);
    // The caller's 3600 less the station's -3600 gives 7200. The harmonic offset below is the
    // reference's, which this test leaves at its default.
    EXPECT_EQ(c.localMinusStation, 7200);
    EXPECT_EQ(station.stationOffset, -3600);
    EXPECT_EQ(station.harmonicOffset, 0);

    ASSERT_EQ(LoadCurrent(2, &station, &type), KTX_SUCCESS);
    // 12.3 degrees are 738 minutes of arc. The ebb direction is present in the long record but
    // marked missing, and reads 0 just as in the short one.
    EXPECT_EQ(station.secondary.flood, 738);
    EXPECT_EQ(station.secondary.ebb, 0);

    ASSERT_EQ(LoadCurrent(4, &station, &type), KTX_SUCCESS);
    // For a rotary reference the corrections point at the rotary pair and not at the first set, so
    // users of this pointer must know the station's kind before they read through it.
    EXPECT_EQ(station.secondary.reference, &station.rotary);

    // The reference is an admiralty tide station.
    EXPECT_EQ(LoadCurrent(5, &station, &type), TC_WRONG_REFERENCE);
}

// ---- Admiralty stations ----

class AdmiraltyLoadTest : public StationLoadTest {
protected:
    // Works like LoadTide but sets only the context pointer; the other fields are left to the
    // loader. The tests pass the same static station to several loads, so a field the loader
    // failed to set would show the previous port's value.
    KtxStatus LoadPort(int i, AdmiraltyTideStation* station, uint16_t* type)
    {
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        KtxStatus status = bp_GetPortServiceDataInfo(ctx(), BP_DATA_TIDES, Entry(i), type, &length, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        station->ctx = ctx();
        int32_t len = length;
        return tc_BATideDataLoad(station, BP_DATA_TIDES, Entry(i), second, &len, type);
    }
};

// A standard port whose sections hold single values: mean 3.0 m, constituents
// {phase 10 j, amplitude j / 10}, shallow-water terms, correction 0.05.
AdmiraltyStandardPort SinglePort()
{
    AdmiraltyStandardPort port;
    port.offsetMinutes = 60;
    port.levels[0] = 5.0f;
    port.levels[1] = 4.0f;
    port.levels[2] = 2.0f;
    port.levels[3] = 1.0f;
    port.sections[0] = {3.0f};
    // Odd sections hold phases in degrees and even ones amplitudes in metres, paired in order:
    // sections 1 and 2 are 10 degrees and 0.2 m, sections 11 and 12 are 110 degrees and 1.2 m.
    // Each value is distinct, so a parameter read from the wrong section is noticed.
    for (int j = 1; j <= 12; ++j) {
        port.sections[static_cast<size_t>(j)] = {j % 2 == 1 ? 10.0f * static_cast<float>(j) : 0.1f * static_cast<float>(j)};
    }
    port.sections[13] = {0.05f};
    return port;
}

// Covers both layouts of a standard port, sectioned and compact, and how a section's number of
// values decides its meaning. Loading only stores the sections; tc_GetTideParamByDate then picks
// the values for a date.
TEST_F(AdmiraltyLoadTest, SectionsFlagsAndMonthlyParameters)
{
    AdmiraltyStandardPort monthly = SinglePort();
    // Twelve values in place of one make the section monthly, 0.1 m for January up to 1.2 m for
    // December, so the amplitude returned tells which month was chosen.
    monthly.sections[2].clear();
    for (int m = 1; m <= 12; ++m) {
        monthly.sections[2].push_back(0.1f * static_cast<float>(m));
    }
    AdmiraltyStandardPort table = SinglePort();
    // Ten values in section 0 form the mean-level table: the lag in days first, then nine levels.
    table.sections[0] = {2, 3.0f, 3.1f, 3.2f, 3.3f, 3.4f, 3.5f, 3.6f, 3.7f, 3.8f};
    AdmiraltyStandardPort compact = SinglePort();
    compact.sections[13].assign(12, 0.0f);
    // Index 6 is July, the only month with a correction, so an index off by one would return 0.
    compact.sections[13][6] = 0.125f;
    compact.sections[9] = {std::nanf("")};
    AdmiraltyStandardPort tooMany = SinglePort();
    // Makes the writer state 13 values for section 4 whatever the section really holds.
    tooMany.statedCount = std::make_pair(4, uint8_t{13});
    std::vector<uint8_t> cut = WriteStandardSectioned(SinglePort());
    cut.resize(cut.size() - 5);  // section 13's count byte and value gone
    std::vector<uint8_t> short_record = WriteStandardSectioned(SinglePort());
    short_record.resize(60);     // section 5 runs past the record, 6 on lie beyond it
    // The position in this list is the index given to LoadPort below: monthly, table, short
    // compact, long compact, false count, cut, short record.
    BindStations({Record(kStationStandardSectioned, WriteStandardSectioned(monthly)),
                  Record(kStationStandardSectioned, WriteStandardSectioned(table)),
                  Record(kStationStandardCompact, WriteStandardCompact(SinglePort(), true)),
                  Record(kStationStandardCompact, WriteStandardCompact(compact)),
                  Record(kStationStandardSectioned, WriteStandardSectioned(tooMany)),
                  Record(kStationStandardSectioned, cut),
                  Record(kStationStandardSectioned, short_record)},
                 {});
    static AdmiraltyTideStation station;
    AdmiraltyTideParams params = {};
    uint16_t type = 0;

    ASSERT_EQ(LoadPort(0, &station, &type), KTX_SUCCESS);
    // Bit n is set when section n holds more than its single value. Here that is section 2 alone.
    EXPECT_EQ(station.sectionFlags, 1u << 2);
    EXPECT_EQ(station.stationOffset, 3600);
    EXPECT_DOUBLE_EQ(station.springs[0], 5.0);
    // Dates are decimal day, month and year, so 150325 is 15 March 2025. A day below 10 must be
    // written without a leading zero, as in 10725 for 1 July, since C++ would read 010725 as
    // octal.
    ASSERT_EQ(tc_GetTideParamByDate(&station, 150325, 120000, &params), KTX_SUCCESS);  // March
    // March takes the third value, 0.3 m, as 300 mm. The expected number starts from the float and
    // not from 0.3 because the cut to whole millimetres works on what the record can hold.
    EXPECT_EQ(params.groups[BA_GROUP_M2].amplitude, static_cast<uint16_t>(std::trunc(double{0.3f} * 1000.0)));
    EXPECT_EQ(params.groups[BA_GROUP_M2].phase, tc_ToFixed(double{10.0f} / 360.0));
    EXPECT_EQ(params.groups[BA_GROUP_S2].amplitude, static_cast<uint16_t>(std::trunc(double{0.4f} * 1000.0)));
    // The last group takes its phase from section 11, 110 degrees, which checks the pairing of
    // sections at its far end.
    EXPECT_EQ(params.groups[BA_GROUP_SIXTH].phase, tc_ToFixed(110.0 / 360.0));
    EXPECT_EQ(params.meanLevel, 3000);
    EXPECT_EQ(params.meanLevelCorrection, static_cast<int16_t>(std::trunc(double{0.05f} * 1000.0)));
    EXPECT_EQ(params.stationOffset, 3600);
    // The port's offset of 60 minutes equals the caller's 3600 s, so nothing is left between the
    // two clocks.
    EXPECT_EQ(params.localMinusStation, 0);
    // The station keeps the address of the caller's structure and not a copy, so params has to
    // live as long as anything reads through station.params.
    EXPECT_EQ(station.params, &params);
    ASSERT_EQ(tc_GetTideParamByDate(&station, 151225, 0, &params), KTX_SUCCESS);  // December
    EXPECT_EQ(params.groups[BA_GROUP_M2].amplitude, static_cast<uint16_t>(std::trunc(double{1.2f} * 1000.0)));
    // Day 32 of month 13 must be reported as an error and not carried over into a later date.
    EXPECT_EQ(tc_GetTideParamByDate(&station, 321325, 0, &params), TC_ERR_DATE_CONVERSION);

    // Section 0 as the mean-level table: its flag bit, the level from the
    // admiralty method.
    ASSERT_EQ(LoadPort(1, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.sectionFlags, 1u);
    EXPECT_DOUBLE_EQ(station.sections[0][0], 2.0);
    EXPECT_DOUBLE_EQ(station.sections[0][9], double{3.8f});
    // Ten values were stored, and the place after them holds the missing marker, which shows where
    // the list ends.
    EXPECT_EQ(IsNaF(&station.sections[0][10]), 1);
    // 15 March 2025 is a day after the full moon of the 14th: with the lag
    // of 2 days, one day from springs.
    ASSERT_EQ(tc_GetTideParamByDate(&station, 150325, 0, &params), KTX_SUCCESS);
    // The first table value is the lag, and a distance of one day from springs reads the value at
    // index 3, which is 3.2 m.
    EXPECT_EQ(params.meanLevel, 3200);

    // Compact of exactly 88 bytes: no monthly corrections.
    ASSERT_EQ(LoadPort(2, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.sectionFlags, 0u);
    // SinglePort carries a correction of 0.05, but the 88-byte form leaves it out, so the 0 comes
    // from the loader and not from the record.
    EXPECT_DOUBLE_EQ(station.sections[13][0], 0.0);
    ASSERT_EQ(tc_GetTideParamByDate(&station, 10725, 0, &params), KTX_SUCCESS);
    EXPECT_EQ(params.meanLevelCorrection, 0);
    EXPECT_EQ(params.groups[BA_GROUP_K1].amplitude, static_cast<uint16_t>(std::trunc(double{0.6f} * 1000.0)));
    // Longer: July's correction; a missing shallow-water phase reads 0.
    ASSERT_EQ(LoadPort(3, &station, &type), KTX_SUCCESS);
    EXPECT_EQ(station.sectionFlags, 1u << 13);
    // Only the shallow-water terms are forgiven in this way. A missing main phase stays marked, as
    // the short record at the end of this test shows.
    EXPECT_DOUBLE_EQ(station.sections[9][0], 0.0);
    ASSERT_EQ(tc_GetTideParamByDate(&station, 10725, 0, &params), KTX_SUCCESS);
    EXPECT_EQ(params.meanLevelCorrection, 125);
    EXPECT_EQ(params.groups[BA_GROUP_QUARTER].phase, 0);

    // A count above 12 ends the load; section 13 past the record reads 0;
    // sections past the record are missing.
    EXPECT_EQ(LoadPort(4, &station, &type), TC_MISSING_VALUE);
    ASSERT_EQ(LoadPort(5, &station, &type), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(station.sections[13][0], 0.0);
    EXPECT_EQ(tc_GetTideParamByDate(&station, 10725, 0, &params), KTX_SUCCESS);
    // The load itself succeeds although sections are missing. The error comes only when parameters
    // for a date are asked for, so a successful load does not prove that a port can be predicted.
    ASSERT_EQ(LoadPort(6, &station, &type), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(station.sections[4][0], double{0.4f});
    EXPECT_EQ(IsNaF(&station.sections[5][0]), 1);
    EXPECT_EQ(IsNaF(&station.sections[6][0]), 1);
    EXPECT_EQ(tc_GetTideParamByDate(&station, 10725, 0, &params), TC_MISSING_VALUE);
}

// Secondary ports and tidal streams both take their standard port from the tide table. One static
// station serves ports and streams alike, since the stream loader fills in the port it refers to.
TEST_F(AdmiraltyLoadTest, SecondaryPortsAndTidalStreams)
{
    AdmiraltySecondaryPort secondary;
    for (int i = 0; i < 8; ++i) {
        // The eight times run from -3.5 to 3.5 minutes, so each is distinct and has half a minute
        // to lose if it were cut too early.
        secondary.times[i] = static_cast<float>(i) - 3.5f;
    }
    secondary.heights[0] = 1.0f;
    secondary.heights[3] = -2.0f;
    AdmiraltySecondaryPort withCorrections = secondary;
    withCorrections.corrections.assign(12, 0.25f);
    std::vector<TidalStreamRow> rows(13);
    for (int r = 0; r < 13; ++r) {
        // One row for each hour from -6 to 6, with directions from 0 to 120 degrees. The -1 is an
        // ordinary value in the fourth column, while a direction of -1 marks the row as
        // incomplete.
        rows[static_cast<size_t>(r)] = {static_cast<int8_t>(r - 6), static_cast<int16_t>(10 * r), 1.5f, -1, 0.5f};
    }
    std::vector<TidalStreamRow> negative = rows;
    negative[3].direction = -1;
    std::vector<TidalStreamRow> noRate = rows;
    noRate[12].neap = std::nanf("");
    // Tide record 3 and stream 3 both refer to entry 1, which is itself a secondary port.
    // References are not followed through a second step, so both must be refused.
    BindStations({Record(kStationStandardCompact | kStationFeet, WriteStandardCompact(SinglePort())),
                  Record(kStationAdmiralty, WriteAdmiraltySecondary(secondary), BP_DATA_TIDES, Entry(0)),
                  Record(kStationAdmiralty, WriteAdmiraltySecondary(withCorrections), BP_DATA_TIDES, Entry(0)),
                  Record(kStationAdmiralty, WriteAdmiraltySecondary(secondary), BP_DATA_TIDES, Entry(1))},
                 {Record(kStationAdmiralty, WriteTidalStream(-30, rows), BP_DATA_TIDES, Entry(0)),
                  Record(kStationAdmiralty, WriteTidalStream(-30, negative)),
                  Record(kStationAdmiralty, WriteTidalStream(-30, noRate)),
                  Record(kStationAdmiralty, WriteTidalStream(-30, rows), BP_DATA_TIDES, Entry(1)),
                  Record(kStationAdmiralty, WriteTidalStream(-30, rows))});
    static AdmiraltyTideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadPort(1, &station, &type), KTX_SUCCESS);
    // The caller gets the standard port's type, while the station remembers both: its own in
    // ownType and the reference's in standardType.
    EXPECT_EQ(type, kStationStandardCompact | kStationFeet);
    EXPECT_EQ(station.ownType, kStationAdmiralty);
    EXPECT_EQ(station.standardType, kStationStandardCompact | kStationFeet);
    EXPECT_DOUBLE_EQ(station.times[0], -3.5 * 60.0);
    EXPECT_DOUBLE_EQ(station.times[7], 3.5 * 60.0);
    // The secondary's height differences use the unit of the standard port: its feet bit turns 1.0
    // into 0.3048. These loaders keep metres as doubles, where the harmonic ones keep whole
    // millimetres.
    EXPECT_DOUBLE_EQ(station.heightDifferences[0], 0.3048);
    EXPECT_DOUBLE_EQ(station.heightDifferences[3], -2.0 * 0.3048);
    EXPECT_DOUBLE_EQ(station.springs[0], 5.0 * 0.3048);
    EXPECT_DOUBLE_EQ(station.sections[0][0], 3.0);  // levels of sections as stored
    // A record without corrections reads as zeros. The next load fills all twelve months in the
    // same station object.
    EXPECT_DOUBLE_EQ(station.corrections[0], 0.0);
    ASSERT_EQ(LoadPort(2, &station, &type), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(station.corrections[11], 0.25);
    EXPECT_EQ(LoadPort(3, &station, &type), TC_WRONG_REFERENCE);

    static AdmiraltyStreamStation stream;
    // Reads type, length and reference from the entry first, as LoadPort does. Unlike there, the
    // reference's data id is passed on as well, because a stream's port lies in another table than
    // the stream.
    auto loadStream = [&](int i) {
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        KtxStatus status =
            bp_GetPortServiceDataInfo(ctx(), BP_DATA_CURRENTS, Entry(i), &type, &length, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        station.ctx = ctx();
        int32_t len = length;
        return tc_BACurrentDataLoad(&station, &stream, BP_DATA_CURRENTS, Entry(i), first, second, &len, &type);
    };
    ASSERT_EQ(loadStream(0), KTX_SUCCESS);
    // Loading a stream also brings the directory's common item 0 into the context. BindStations
    // wrote the bytes 1 to 12, which read as little-endian words give 0x04030201 first and
    // 0x0C0B0A09 third.
    EXPECT_EQ(ctx()->tide.commonItem0[0], 0x04030201u);
    EXPECT_EQ(ctx()->tide.commonItem0[2], 0x0C0B0A09u);
    EXPECT_EQ(stream.stationOffset, -1800);
    EXPECT_DOUBLE_EQ(stream.rows[0][TC_STREAM_HOUR], -6.0);
    EXPECT_DOUBLE_EQ(stream.rows[12][TC_STREAM_DIRECTION], 120.0);
    EXPECT_DOUBLE_EQ(stream.rows[5][TC_STREAM_SPRING], 1.5);
    EXPECT_DOUBLE_EQ(stream.rows[5][TC_STREAM_FURTHER], -1.0);
    EXPECT_DOUBLE_EQ(stream.rows[5][TC_STREAM_NEAP], 0.5);
    EXPECT_EQ(type, kStationStandardCompact | kStationFeet);
    // This is the port's offset of 60 minutes, loaded through the reference. The stream keeps its
    // own of -1800 s apart from it.
    EXPECT_EQ(station.stationOffset, 3600);
    EXPECT_EQ(loadStream(1), TC_MISSING_VALUE);
    EXPECT_EQ(loadStream(2), TC_MISSING_VALUE);
    EXPECT_EQ(loadStream(3), TC_WRONG_REFERENCE);
    // The same rows without a reference load as well, so a stream may stand without a standard
    // port.
    EXPECT_EQ(loadStream(4), KTX_SUCCESS);
}

TEST_F(AdmiraltyLoadTest, StreamRatesNearZeroReadAsSlackWater)
{
    // Row 5 of a stream written with these rates: the load's status and the
    // rates it keeps.
    const float marker = std::bit_cast<float>(0xFFFFFFFFu);
    const float belowTwoTo32 = std::nextafter(std::ldexp(1.0f, 32), 0.0f);
    // Magnitudes from 2^-31 up to just below 2^32 are kept as they are, smaller ones read as 0,
    // and 2^32 or more counts as missing, like the marker. The status column separates slack water
    // from a rate that is not there.
    struct Case {
        const char* what;
        float spring, neap;
        KtxStatus status;
        double springRead, neapRead;
    } cases[] = {
        {"1e-16 at springs", 1e-16f, 0.5f, KTX_SUCCESS, 0.0, 0.5},
        {"-1e-20 at neaps", 1.5f, -1e-20f, KTX_SUCCESS, 1.5, 0.0},
        {"2^-31, the smallest kept", std::ldexp(1.0f, -31), 0.5f, KTX_SUCCESS, std::ldexp(1.0, -31), 0.5},
        {"just below 2^32", belowTwoTo32, 0.5f, KTX_SUCCESS, double{belowTwoTo32}, 0.5},
        {"the marker FF FF FF FF", marker, 0.5f, TC_MISSING_VALUE, 0, 0},
        {"2^32", std::ldexp(1.0f, 32), 0.5f, TC_MISSING_VALUE, 0, 0},
        {"2^40 at neaps", 1.5f, std::ldexp(1.0f, 40), TC_MISSING_VALUE, 0, 0},
    };
    std::vector<BpDataRecordPlan> streams;
    for (const Case& c : cases) {
        // The other twelve rows hold ordinary rates, so the outcome depends on row 5 alone.
        // Streams are appended in the order of the cases, which lets one index serve both lists.
        std::vector<TidalStreamRow> rows(13, TidalStreamRow{0, 90, 1.5f, 0, 0.5f});
        rows[5].spring = c.spring;
        rows[5].neap = c.neap;
        streams.push_back(Record(kStationAdmiralty, WriteTidalStream(0, rows)));
    }
    BindStations({Record(kStationStandardCompact, WriteStandardCompact(SinglePort()))}, streams);
    static AdmiraltyTideStation station;
    static AdmiraltyStreamStation stream;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        uint16_t type = 0;
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        const uint32_t entry = Entry(static_cast<int>(i));
        ASSERT_EQ(bp_GetPortServiceDataInfo(ctx(), BP_DATA_CURRENTS, entry, &type, &length, &first, &second),
                  KTX_SUCCESS);
        station.ctx = ctx();
        int32_t len = length;
        ASSERT_EQ(tc_BACurrentDataLoad(&station, &stream, BP_DATA_CURRENTS, entry, first, second, &len, &type),
                  c.status)
            << c.what;
        // After a refused load the rows are not looked at, as nothing is promised about them. The
        // kept rates are compared exactly, since widening a float to double loses nothing.
        if (c.status == KTX_SUCCESS) {
            EXPECT_EQ(stream.rows[5][TC_STREAM_SPRING], c.springRead) << c.what;
            EXPECT_EQ(stream.rows[5][TC_STREAM_NEAP], c.neapRead) << c.what;
            // The row before must be untouched: reading one rate as 0 must not shift the fields of
            // its neighbours.
            EXPECT_EQ(stream.rows[4][TC_STREAM_SPRING], 1.5) << c.what;
        }
    }
}

TEST_F(AdmiraltyLoadTest, MeanLevelCountsTheDaysOnTheCallersClock)
{
    // A standard port 10 hours east of the caller's clock (local offset 0),
    // its mean-level table without lag and with ten different values.
    AdmiraltyStandardPort port = SinglePort();
    port.offsetMinutes = 600;
    // Lag 0, then nine levels that all differ, so each day gives itself away. The levels used here
    // are exact in binary, which allows the comparison with 2.5 below to be exact.
    port.sections[0] = {0.0f, 9.0f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.25f, 3.5f, 3.75f};
    BindStations({Record(kStationStandardSectioned, WriteStandardSectioned(port))}, {});
    // Has to follow BindStations, which sets the offset to 3600, and to precede the load and the
    // date call, which work with it.
    ctx()->tide.localOffset = 0;
    static AdmiraltyTideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadPort(0, &station, &type), KTX_SUCCESS);
    ASSERT_EQ(station.sectionFlags & 1u, 1u);
    // The full moon of 14 March 2025 came at 06:55 UTC; the next springs
    // are the new moon of 29 March. 15 March 00:00 on the caller's clock is
    // 17 h 5 min after the full moon: day 1 (days count up), 2.25 m. The
    // same reading on the station's clock, 10 hours later, would be day 2.
    AdmiraltyTideParams params{};
    ASSERT_EQ(tc_GetTideParamByDate(&station, 150325, 0, &params), KTX_SUCCESS);
    // The caller's 0 less the station's 600 * 60 gives -36000 s.
    EXPECT_EQ(params.localMinusStation, -36000);
    EXPECT_EQ(params.meanLevel, 2250);
    double byStationClock = 0.0;
    // The same call with the station's shift put in looks at an instant 27 h 5 min after the full
    // moon, which is day 2 and reads 2.5 m. The two results differ, so the check above can tell
    // the clocks apart.
    ASSERT_EQ(tc_BA_Mean_Level(params.localMinusStation, 150325, 0, station.sections[0], &byStationClock),
              KTX_SUCCESS);
    EXPECT_EQ(byStationClock, 2.5) << "the instant the fault used lies a day further";
}

// ---- Heights of the loaded fixture stations ----

TEST_F(StationLoadTest, LoadedStationsFollowTheDoubleSum)
{
    namespace ref = tide_reference;
    std::vector<ref::Station> stations =
        ref::loadStations((std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt").c_str());
    // An empty list would let the loops below pass without testing a single station.
    ASSERT_FALSE(stations.empty());
    std::vector<BpDataRecordPlan> records;
    for (const ref::Station& s : stations) {
        records.push_back(Record(0, TideRecordOf(s)));
    }
    BindStations(records, {});
    // A fixed seed repeats the run, so a failing instant can be found again. The distribution's
    // mapping is left to the standard library, so the instants may differ between platforms.
    std::mt19937 random(38);
    std::uniform_int_distribution<uint32_t> instant(0u, 1609459200u);  // 2000 .. 2050
    for (size_t i = 0; i < stations.size(); ++i) {
        SCOPED_TRACE(stations[i].name);
        static TideStation station;
        uint16_t type = 0;
        ASSERT_EQ(LoadTide(static_cast<int>(i), &station, &type), KTX_SUCCESS);
        // The reference sums the constants as loaded: whole millimetres.
        ref::Station loaded = stations[i];
        double amplitudes = 0;
        for (ref::StationConstituent& c : loaded.constituents) {
            // Repeats what the loader does to a constant: the record holds a float, and the loader
            // cuts it to whole millimetres. Without this the two sums could drift apart by up to a
            // millimetre for each constituent.
            c.amplitude = std::trunc(double{static_cast<float>(c.amplitude)} * 1000.0) / 1000.0;
            c.phase = double{static_cast<float>(c.phase)};
            amplitudes += c.amplitude;
        }
        loaded.meanLevel = std::trunc(double{static_cast<float>(loaded.meanLevel)} * 1000.0) / 1000.0;
        // Fixed 5 mm plus 0.03 percent of the amplitude sum, as the error of the integer sum grows
        // with the amplitudes. A station with 2 m in all is allowed 5.6 mm.
        const double tolerance = 0.005 + 3e-4 * amplitudes;
        for (int k = 0; k < 40; ++k) {
            const uint32_t t = instant(random);
            EXPECT_NEAR(compute_primary_tide(&station.set, t) / 1000.0, ref::height(loaded, t), tolerance) << t;
        }
        // Two whole days at 10-minute steps, past the 1800-s refresh.
        const uint32_t day = 9000u * 86400u;  // 2024-08-23
        // 288 samples of 600 s make the two days. The array function keeps state from sample to
        // sample, so the late samples would show an error that builds up.
        std::vector<int32_t> heights(288);
        compute_primary_tide_array(&station.set, day, 600, 288, heights.data());
        for (size_t k = 0; k < heights.size(); ++k) {
            EXPECT_NEAR(heights[k] / 1000.0, ref::height(loaded, day + 600.0 * k), tolerance) << k;
        }
    }
    // No constituents: the mean level at every time; no samples: nothing.
    HarmonicSet flat{1250, 0, ctx()->tide.constituents, 0, 0};
    EXPECT_EQ(compute_primary_tide(&flat, 123456789u), 1250);
    int32_t untouched = -9;
    // With a count of 0 the output must not be written, so -9 has to survive.
    compute_primary_tide_array(&flat, 0, 600, 0, &untouched);
    EXPECT_EQ(untouched, -9);
}

// ---- High and low waters ----

namespace ref = tide_reference;

// The first extreme of the double sum after (forward) or before t: a
// 60-s scan for the slope's change of sign, refined by bisection on the
// slope.
ref::Station gLoaded;
// Central difference over one second. It reads the global gLoaded, which the caller must fill with
// the station's constants as loaded before each search.
double slope(double t) { return ref::height(gLoaded, t + 0.5) - ref::height(gLoaded, t - 0.5); }
bool referenceExtreme(double t, bool forward, double* when, bool* high)
{
    const double step = forward ? 60.0 : -60.0;
    double a = t;
    double sa = slope(a);
    // 2400 steps of 60 s are 40 hours, the span after which the searches under test give up as
    // well.
    for (int i = 0; i < 2400; ++i) {
        const double b = a + step;
        const double sb = slope(b);
        if ((sa > 0) != (sb > 0)) {
            // A backward scan has b before a, so the bracket is put in time order before the slope
            // at its early end decides the kind.
            double lo = std::min(a, b);
            double hi = std::max(a, b);
            // A slope that is positive at the early end and negative at the late end encloses a
            // high water; the reverse encloses a low one.
            const bool rising = slope(lo) > 0;
            // Forty halvings bring the 60 s bracket below a nanosecond, so the reference time adds
            // nothing to the 60 s tolerance of the test.
            for (int k = 0; k < 40; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((slope(mid) > 0) == rising ? lo : hi) = mid;
            }
            *when = 0.5 * (lo + hi);
            *high = rising;
            return true;
        }
        a = b;
        sa = sb;
    }
    return false;
}

TEST_F(StationLoadTest, HighAndLowWatersFollowADenseDoubleSearch)
{
    std::vector<ref::Station> stations =
        ref::loadStations((std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt").c_str());
    std::vector<BpDataRecordPlan> records;
    for (const ref::Station& s : stations) {
        records.push_back(Record(0, TideRecordOf(s)));
    }
    BindStations(records, {});
    std::mt19937 random(3803);
    // The lower limit leaves the backward search its 144000 s before time 0, and the upper one
    // keeps the forward search clear of the 32-bit end. Those edges are tested apart at the end.
    std::uniform_int_distribution<uint32_t> instant(200000u, 1600000000u);
    // Working space that the caller hands to the search functions, with room for one entry per
    // constituent.
    static int32_t ratios[BP_CONSTITUENTS];
    for (size_t i = 0; i < stations.size(); ++i) {
        SCOPED_TRACE(stations[i].name);
        static TideStation station;
        uint16_t type = 0;
        ASSERT_EQ(LoadTide(static_cast<int>(i), &station, &type), KTX_SUCCESS);
        // Sets the global that slope reads. The constants are cut as the loader does it, so both
        // searches look at the same curve.
        gLoaded = stations[i];
        for (ref::StationConstituent& c : gLoaded.constituents) {
            c.amplitude = std::trunc(double{static_cast<float>(c.amplitude)} * 1000.0) / 1000.0;
            c.phase = double{static_cast<float>(c.phase)};
        }
        gLoaded.meanLevel = std::trunc(double{static_cast<float>(gLoaded.meanLevel)} * 1000.0) / 1000.0;
        for (int k = 0; k < 12; ++k) {
            const uint32_t t = instant(random);
            for (bool forward : {true, false}) {
                TideExtreme found{};
                (forward ? next_primary_tide : previous_primary_tide)(&found, &station.set, t, ratios);
                double when = 0;
                bool high = false;
                ASSERT_TRUE(referenceExtreme(t, forward, &when, &high));
                ASSERT_FALSE(is_null_tide_extreme(&found)) << t;
                EXPECT_EQ(found.kind, high ? TC_HIGH_WATER : TC_LOW_WATER) << t << " " << forward;
                EXPECT_NEAR(static_cast<double>(found.time), when, 60.0) << t << " " << forward;
                // The height is held to 1 cm while the time may be 60 s off, because the curve is
                // nearly level at an extreme and a minute there changes the height very little.
                EXPECT_NEAR(compute_primary_tide(&station.set, found.time) / 1000.0, ref::height(gLoaded, when), 0.01);
            }
        }
    }
    // A flat set: no extreme within 40 hours; starts too late or too early.
    HarmonicSet flat{1250, 0, ctx()->tide.constituents, 0, 0};
    TideExtreme found{};
    next_primary_tide(&found, &flat, 1000000u, ratios);
    EXPECT_EQ(found.kind, TC_NO_EXTREME);
    // A search without a result returns the time at which it stopped, 144000 s away from the
    // start, and not the start itself.
    EXPECT_EQ(found.time, 1000000u + 144000u);
    previous_primary_tide(&found, &flat, 1000000u, ratios);
    EXPECT_EQ(found.kind, TC_NO_EXTREME);
    EXPECT_EQ(found.time, 1000000u - 144000u);
    // 4294823296 is 2^32 - 144000, where a full forward search would run past the 32-bit range. It
    // returns the start unchanged, as does the backward search from 143999, one second short of
    // its 40 hours.
    next_primary_tide(&found, &flat, 4294823296u, ratios);
    EXPECT_EQ(found.kind, TC_NO_EXTREME);
    EXPECT_EQ(found.time, 4294823296u);
    previous_primary_tide(&found, &flat, 143999u, ratios);
    EXPECT_EQ(found.time, 143999u);
}

// A falling line through its zero for the zero finder, counting set-ups.
struct Line {
    int64_t zero;
    int setups;
};
void lineSetup(const void* model, const int32_t*, TidePair*, uint32_t)
{
    // The callback gets a const model, but the Line objects behind it are not const, so casting
    // that away to count is permitted.
    ++const_cast<Line*>(static_cast<const Line*>(model))->setups;
}
int32_t lineValue(const void* model, const TidePair*, uint32_t t)
{
    // The subtraction is done in 64 bits because t may lie beyond the zero, where unsigned
    // arithmetic would wrap. The slope is -100 a second, so the sign turns exactly at the zero.
    return static_cast<int32_t>((static_cast<const Line*>(model)->zero - int64_t{t}) * 100);
}

TEST(ZeroFinder, LinearEndGuessesAndSetUps)
{
    struct Case {
        uint32_t lo;
        uint32_t hi;
        int64_t zero;
        int setups;  // pairs set up again beyond 1800 s of the reference (lo)
    };
    // On a straight line the first linear guess is already right, so what varies is the number of
    // set-ups. 1100 lies 100 s from lo and needs none; 11000 lies 10000 s from it and needs one.
    const Case cases[] = {
        {1000, 1060, 1017, 0},     // 60 s: the linear end at once
        {1000, 1030, 1029, 0},
        {1000, 4000, 1100, 0},     // guesses stay within 1800 s of lo
        {1000, 11800, 11000, 1},   // the guess moves the reference once
        {0, 10800, 5400, 1},
    };
    for (const Case& c : cases) {
        Line line{c.zero, 0};
        // The reference says for which time the pairs are set up. It is passed by address, since
        // the search moves it when a guess lies too far away.
        uint32_t reference = c.lo;
        const uint32_t found =
            search_zero(&line, nullptr, nullptr, &reference, c.lo, c.hi, lineValue(&line, nullptr, c.lo),
                        lineValue(&line, nullptr, c.hi), lineSetup, lineValue);
        EXPECT_EQ(found, static_cast<uint32_t>(c.zero)) << c.lo << " " << c.hi;
        EXPECT_EQ(line.setups, c.setups) << c.zero;
    }
    // Within 60 s the interpolation is linear even off the model's zero:
    // values 30 and -90 over 40 s put the zero at 10 s.
    uint32_t reference = 0;
    Line none{0, 0};
    EXPECT_EQ(search_zero(&none, nullptr, nullptr, &reference, 100, 140, 30, -90, lineSetup, lineValue), 110u);
}

// Checks the list function against single searches chained by hand, for a station 11 hours from
// the caller and a date that does not fit a signed 32-bit time.
TEST_F(StationLoadTest, SuccessiveHighAndLowWatersOnTheCallersClock)
{
    HarmonicTideStation semidiurnal;
    semidiurnal.offsetMinutes = -600;  // UTC-10 station, UTC+1 caller: 11 h apart
    semidiurnal.mean = 2.0f;
    semidiurnal.pairs.resize(2, {0.0f, 0.0f});
    semidiurnal.pairs[1] = {1.0f, 30.0f};  // row 1 of the constituent table
    BindStations({Record(0, WriteHarmonicTide(semidiurnal))}, {});
    static TideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(0, &station, &type), KTX_SUCCESS);
    ASSERT_EQ(station.set.localMinusStation, 3600 + 36000);
    static int32_t ratios[BP_CONSTITUENTS];
    const uint32_t caller = 2524608000u;  // 2050-01-01, past 2038
    TCSample events[5];
    TC_next_primary_tides(&station.set, caller, events, 5, ratios);
    // The caller counts seconds from 1970 and the station from 2000, 946684800 s later. Taking off
    // that and the 39600 s between the clocks gives the station's time, and both are added back
    // for the comparison below.
    uint32_t t = caller - 39600u - 946684800u;
    for (const TCSample& e : events) {
        TideExtreme expected{};
        next_primary_tide(&expected, &station.set, t, ratios);
        EXPECT_EQ(e.kind, expected.kind);
        EXPECT_EQ(static_cast<uint32_t>(e.time), expected.time + 39600u + 946684800u);
        EXPECT_DOUBLE_EQ(e.height, compute_primary_tide(&station.set, expected.time) * 0.001);
        // The next search starts three hours after the extreme just found, which keeps it from
        // finding the same one again. The list function must use the same step for the chain to
        // agree.
        t = expected.time + 10800u;
    }
    EXPECT_NE(events[0].kind, events[1].kind);
    EXPECT_GT(static_cast<uint32_t>(events[1].time), static_cast<uint32_t>(events[0].time) + 10800u);
}

// A curve longer than one chunk must agree with single heights at every sample, and the trend must
// carry on across the chunk borders.
TEST_F(StationLoadTest, CurvesInChunksWithTheirTrends)
{
    HarmonicTideStation semidiurnal;
    semidiurnal.mean = 2.0f;
    semidiurnal.pairs = {{0.0f, 0.0f}, {1.0f, 30.0f}};
    BindStations({Record(0, WriteHarmonicTide(semidiurnal))}, {});
    static TideStation station;
    uint16_t type = 0;
    ASSERT_EQ(LoadTide(0, &station, &type), KTX_SUCCESS);
    static int32_t ratios[BP_CONSTITUENTS];
    static int32_t values[BP_SAMPLE_SLOTS];
    const uint32_t caller = 1700000000u;
    const uint32_t t0 = tc_CallerToStation(caller, station.set.localMinusStation);
    std::vector<TCSample> samples(600);  // three chunks
    TC_compute_primary_tide_array(&station.set, caller, 300, 600, samples.data(), values, ratios);
    for (size_t k = 0; k < samples.size(); ++k) {
        const uint32_t t = t0 + 300u * static_cast<uint32_t>(k);
        EXPECT_EQ(static_cast<uint32_t>(samples[k].time), caller + 300u * k);
        EXPECT_DOUBLE_EQ(samples[k].height, compute_primary_tide(&station.set, t) * 0.001) << k;
        if (k > 0) {
            // Two equal heights in a row count as falling, so a level stretch is marked as ebb.
            const bool falling = compute_primary_tide(&station.set, t - 300) >= compute_primary_tide(&station.set, t);
            EXPECT_EQ(samples[k].kind, falling ? TC_KIND_EBB : TC_KIND_FLOOD) << k;
        }
    }
    // The first sample has no predecessor to compare with and takes the trend of the second.
    EXPECT_EQ(samples[0].kind, samples[1].kind);
    // One sample: the trend towards the next extreme.
    TCSample one{};
    TC_compute_primary_tide_array(&station.set, caller, 300, 1, &one, values, ratios);
    TideExtreme next{};
    next_primary_tide(&next, &station.set, t0, ratios);
    // With a single sample there is no neighbour at all, so the kind of the next extreme decides:
    // towards a low water the tide is ebbing, otherwise flooding.
    EXPECT_EQ(one.kind, next.kind == TC_LOW_WATER ? TC_KIND_EBB : TC_KIND_FLOOD);
    // Nines in each field; with a count of 0 the function must leave them as they are.
    TCSample untouched{9, 9, 9.0};
    TC_compute_primary_tide_array(&station.set, caller, 300, 0, &untouched, values, ratios);
    EXPECT_EQ(untouched.kind, 9);
}

}  // namespace
