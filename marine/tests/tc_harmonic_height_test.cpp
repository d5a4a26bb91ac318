/*
 * Checks the engine's fixed-point tide heights against a double-precision harmonic sum of the same
 * stations. Loading cuts the amplitudes to whole millimetres for both sides, so that rounding
 * cancels and what remains comes from the mean, the phases and the engine's arithmetic. A small
 * wrapper refreshes the astronomical values and pairs before it sums, and must do so before its
 * first height. One test walks through three-day spans in time order, the other jumps at random
 * over 51 years; both hold the difference under a bound that grows with the station's amplitudes.
 */
#include "marine/tc_engine.h"
#include "tide_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ref = tide_reference;

const std::string kStations = std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt";

// A station as the station loader keeps it: amplitudes in whole
// millimetres, phases in 16.16 revolutions, the mean in millimetres.
struct EngineStation {
    ref::Station reference;
    std::vector<ConstituentRecord> records;
    HarmonicSet set{};
    double amplitudeSum = 0;  // metres
};

std::vector<EngineStation> loadStations()
{
    std::vector<EngineStation> stations;
    for (ref::Station& s : ref::loadStations(kStations.c_str())) {
        EngineStation e;
        for (ref::StationConstituent& c : s.constituents) {
            // The cast truncates, so 1e-9 lifts a product such as 289.9999999999999 back over the
            // whole number; without it the amplitude would lose a millimetre.
            const auto millimetres = static_cast<uint16_t>(c.amplitude * 1000.0 + 1e-9);
            // Written back through the reference, so the copy taken after this loop has the
            // engine's amplitude: 1.2345 m becomes 1.234 m on both sides.
            c.amplitude = millimetres / 1000.0;
            // Adding 0.5 rounds a non-negative phase to the nearest unit: 90 degrees give 16384,
            // and 359.999 degrees give 65536, a whole turn.
            e.records.push_back({static_cast<int32_t>(c.phase / 360.0 * 65536.0 + 0.5), millimetres,
                                 static_cast<uint16_t>(c.row)});
            e.amplitudeSum += c.amplitude;
        }
        e.reference = s;
        stations.push_back(std::move(e));
    }
    // Each set points into its own station's records, so the sets are made once the list has
    // stopped growing. A later copy of a station would still point at the source's records.
    for (EngineStation& e : stations) {
        e.set = HarmonicSet{static_cast<int32_t>(e.reference.meanLevel * 1000.0 + 1e-9),
                            static_cast<int32_t>(e.records.size()), e.records.data(), 0, 0};
    }
    return stations;
}

// Heights in metres by the engine, with the 1800-s refresh of the
// astronomical array and the pairs.
class EngineHeights {
public:
    explicit EngineHeights(const HarmonicSet& set) : set_(set), pairs_(static_cast<size_t>(set.count)) {}

    double at(uint32_t t)
    {
        // The 64-bit difference also handles times before the last refresh. The flag is needed
        // because refresh_ starts at 0, which would make a first call near t = 0 look fresh.
        if (!prepared_ || std::llabs(int64_t{t} - refresh_) > TC_REFRESH_SECONDS) {
            int32_t values[TC_ASTRO_WORDS];
            compute_global_tide_data(values, t);
            set_tide_data(&set_, values, pairs_.data());
            refresh_ = t;
            prepared_ = true;
        }
        // The mean is scaled to the sum's 1/65536 mm before adding: 1500 mm becomes 98304000. The
        // divisions then undo the scale and turn millimetres into metres.
        const int64_t sum = int64_t{set_.mean} * 65536 + sum_variable_components(&set_, pairs_.data(), t);
        return static_cast<double>(sum) / 65536.0 / 1000.0;
    }

private:
    // Held by reference, so the station list must outlive the wrapper and must not be resized
    // meanwhile.
    const HarmonicSet& set_;
    std::vector<TidePair> pairs_;
    int64_t refresh_ = 0;
    bool prepared_ = false;
};

// 5 mm, and 3e-4 of the amplitudes' sum for the angles (up to 3/65536 of a
// turn) and the sine table.
double tolerance(const EngineStation& s) { return 0.005 + 3e-4 * s.amplitudeSum; }

TEST(HarmonicHeights, StationsHoldTheirKinds)
{
    const std::vector<EngineStation> stations = loadStations();
    ASSERT_EQ(stations.size(), 4u);
    EXPECT_EQ(stations[0].records.size(), 8u);
    EXPECT_EQ(stations[3].records.size(), 37u);
    EXPECT_EQ(stations[0].records[0].amplitude, 1500);
    EXPECT_EQ(stations[0].records[1].amplitude, 500);
}

TEST(HarmonicHeights, FollowTheDoubleSumThroughWholeDays)
{
    const std::vector<EngineStation> stations = loadStations();
    for (const EngineStation& s : stations) {
        // Three days in January 2000, in June 2024 and across the end of 2050.
        for (uint32_t start : {0u, 772329600u, 1609372800u}) {
            EngineHeights engine(s.set);
            double worst = 0;
            // With 600-s steps and a refresh only beyond 1800 s, four samples share one set of
            // pairs, so ageing pairs are tested too.
            for (uint32_t t = start; t <= start + 3 * 86400; t += 600) {
                const double error = std::fabs(engine.at(t) - ref::height(s.reference, t));
                worst = std::max(worst, error);
                ASSERT_LT(error, tolerance(s)) << s.reference.name << " at " << t;
            }
            std::printf("%-12s from %10u: worst %.2f mm\n", s.reference.name.c_str(), start, worst * 1000.0);
        }
    }
}

TEST(HarmonicHeights, FollowTheDoubleSumFrom2000To2050)
{
    const std::vector<EngineStation> stations = loadStations();
    std::vector<EngineHeights> engines;
    for (const EngineStation& s : stations) {
        engines.emplace_back(s.set);
    }
    std::vector<double> worst(stations.size());
    std::mt19937 random(2050);
    std::uniform_int_distribution<uint32_t> span(0, 1609459199u);  // to 2050-12-31 23:59:59
    for (int i = 0; i < 100000; ++i) {
        // Stations take turns, so each of the four gets 25000 random times.
        const size_t which = static_cast<size_t>(i) % stations.size();
        const uint32_t t = span(random);
        const double error = std::fabs(engines[which].at(t) - ref::height(stations[which].reference, t));
        worst[which] = std::max(worst[which], error);
        ASSERT_LT(error, tolerance(stations[which])) << stations[which].reference.name << " at " << t;
    }
    for (size_t i = 0; i < stations.size(); ++i) {
        std::printf("%-12s worst %.2f mm (bound %.2f)\n", stations[i].reference.name.c_str(), worst[i] * 1000.0,
                    tolerance(stations[i]) * 1000.0);
    }
}

}  // namespace
