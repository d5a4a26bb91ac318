// Predictions by port through a written directory of 200 stations (100
// tide, 100 current sites): one chart redraw's values (a height or a
// current for each station), and a tide window's day (the daily events,
// 96 samples at 15 minutes, sun, moon and the moon phase) over 30 days for
// a rotary primary current of 60 constituents a component and for a
// secondary reversing current. Counters: ms per redraw and per day.
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "marine/bp.h"
#include "marine/tc_moon.h"
#include "marine/tc_predict.h"
#include "marine/tc_sun_moon.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/stations.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Writes a directory of alternating tide and current sites into a sandbox, binds it once and times
// predictions asked for by port code. The Stations object behind stations() owns the sandbox, the
// file handles and the context, and the benchmarks share it. One benchmark asks every site for a
// single value; the two others run windowDays() on one chosen current site over a month. Elapsed
// time is taken around the whole loop and milliseconds() divides it into a cost per redraw or per
// day.
constexpr ChartSlot kSlot = 152;
constexpr int kSites = 200;
constexpr uint16_t kTideSite = 17;
constexpr uint16_t kCurrentSite = 25;
// Entry(1) is 12 + 6 = 18. The secondary current station uses it to refer to row 1 of the currents
// table, the reversing station.
constexpr uint32_t Entry(int i) { return 12u + 6u * static_cast<uint32_t>(i); }

// Makes repeatable test constituents: the first value falls as scale / (1 + i), the second steps
// by 37 and wraps at 360. With scale 1.2, i = 2 gives 0.4 and 74, and i = 10 wraps 370 to 10. No
// second value repeats below 360 pairs, as 37 and 360 share no factor.
std::vector<chartwriter::StationPair> pairs(int count, float scale)
{
    std::vector<chartwriter::StationPair> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({scale / static_cast<float>(1 + i), static_cast<float>((37 * i) % 360)});
    }
    return out;
}

class Stations {
public:
    Stations()
    {
        using namespace chartwriter;
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        BluePagesPlan plan = SampleBluePagesPlan(kSites);
        plan.storage = BpStorage::kCompanion;
        plan.itemData = {{BP_DATA_TIDES, BP_DATA_TIDES}, {BP_DATA_CURRENTS, BP_DATA_CURRENTS}};
        plan.common = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
        HarmonicTideStation tide;
        tide.mean = 2.5f;
        tide.pairs = pairs(37, 1.2f);
        HarmonicCurrentStation rotary;
        rotary.pairs = pairs(60, 1.5f);
        rotary.second = std::make_pair(90.0f, pairs(60, 0.8f));
        HarmonicCurrentStation reversing;
        reversing.flood = 45.0f;
        reversing.ebb = 225.0f;
        reversing.pairs = pairs(60, 1.5f);
        SecondaryCurrentStation secondary;
        secondary.values[0] = 20;
        secondary.values[1] = 25;
        secondary.values[2] = 30;
        secondary.values[3] = 35;
        // The row order matters twice: the sites below choose a currents row by its index (0
        // rotary, 1 reversing, 2 secondary), and the secondary row refers to row 1 through
        // Entry(1). Moving a row means changing both.
        plan.dataTables = {
            {BP_DATA_TIDES, {{0, 0, 0, WriteHarmonicTide(tide)}}},
            {BP_DATA_CURRENTS,
             {{kStationRotaryNorthEast, 0, 0, WriteHarmonicCurrent(rotary)},
              {0, 0, 0, WriteHarmonicCurrent(reversing)},
              {0, BP_DATA_CURRENTS, Entry(1), WriteSecondaryCurrent(secondary)}}}};
        for (int i = 0; i < kSites && i < static_cast<int>(plan.sites.size()); ++i) {
            BpSitePlan& site = plan.sites[static_cast<size_t>(i)];
            const bool tideSite = i % 2 == 0;
            site.siteType = tideSite ? kTideSite : kCurrentSite;
            // Even i gets the one tide row; odd i cycles through the three currents rows, so i =
            // 1, 3, 5, 7 take rows 0, 1, 2, 0.
            site.services = {BpEntryPlan{tideSite ? BP_DATA_TIDES : BP_DATA_CURRENTS, tideSite ? 0 : (i / 2) % 3}};
        }
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/TIDES.bp3";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        WriteFile(root_ + path, BuildBluePagesFile(plan, ChartPlan{}, nullptr));
        // The same file is opened twice, one handle for each of the two slot tables; the
        // destructor closes both before it removes the sandbox.
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        ctx_ = std::make_unique<BPContext>();
        bp_ResetBPTable(ctx_.get());
        bp_SetBluePagesStatus(ctx_.get(), BP_FORMAT_COMPANION, 0);
        bound_ = bp_ReadBPTableAddr(ctx_.get(), kSlot) == KTX_SUCCESS;
        tc_SetLocalTimeOffset(ctx_.get(), 10000);
        // The first rotary and the first secondary current site.
        rotaryPort_ = 2;
        // Port codes are taken as i + 1. Site i = 1 has row 0, the rotary station, hence port 2;
        // site i = 5 has row 2, the secondary station, hence port 6. Both numbers depend on the
        // row cycle above.
        secondaryPort_ = 6;
    }

    ~Stations()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        sandbox_Remove(root_);
    }

    BPContext* ctx() { return ctx_.get(); }
    bool bound() const { return bound_; }
    PortCode rotaryPort() const { return rotaryPort_; }
    PortCode secondaryPort() const { return secondaryPort_; }

private:
    std::string root_;
    std::unique_ptr<BPContext> ctx_;
    bool bound_ = false;
    PortCode rotaryPort_ = 0;
    PortCode secondaryPort_ = 0;
};

Stations& stations()
{
    static Stations instance;
    return instance;
}

// per is the number of units in one iteration: 1 for a redraw, 30 for a month of days. A total of
// 600 ms over 2 iterations of 30 days gives 10 ms a day.
void milliseconds(benchmark::State& state, std::chrono::steady_clock::duration total, double per)
{
    state.counters["ms_per_unit"] =
        std::chrono::duration<double, std::milli>(total).count() / (static_cast<double>(state.iterations()) * per);
}

void BM_ChartRedraw(benchmark::State& state)
{
    Stations& s = stations();
    if (!s.bound()) {
        state.SkipWithError("directory not bound");
        return;
    }
    int ok = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Reset in each pass, so the counter reports the successes of the last redraw, at most
        // kSites, and not a sum that grows with the iterations.
        ok = 0;
        for (PortCode port = 1; port <= kSites; ++port) {
            KtxStatus status = 0;
            // Odd port codes are the even site indexes, which hold the tide stations; this test
            // must match the alternation in the constructor.
            if (port % 2 == 1) {
                TCSample sample{};
                status = tc_GetTideByPortCode(s.ctx(), port, 150625, 143000, &sample);
            } else {
                TCCurrentSample sample{};
                status = tc_GetCurrentByPortCode(s.ctx(), port, 150625, 143000, &sample);
            }
            ok += status == KTX_SUCCESS;
        }
        benchmark::DoNotOptimize(ok);
    }
    milliseconds(state, std::chrono::steady_clock::now() - start, 1.0);
    state.counters["stations"] = kSites;
    state.counters["predicted"] = ok;
}
BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);

void windowDays(benchmark::State& state, PortCode port)
{
    Stations& s = stations();
    if (!s.bound()) {
        state.SkipWithError("directory not bound");
        return;
    }
    constexpr int kDays = 30;
    // 24 hours at four samples an hour fill exactly 96 entries.
    std::vector<TCCurrentSample> samples(96);
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    int ok = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ok = 0;
        for (int day = 1; day <= kDays; ++day) {
            // Packed as day, month, year: day 1 gives 10625 and day 30 gives 300625, 1 and 30 June
            // 2025. June has 30 days, so kDays stays within the month.
            const PackedDate date = static_cast<PackedDate>(day * 10000 + 625);
            // Only the two current requests count towards ok, so a month answered in full gives
            // 60; the sun and moon calls add time but no count.
            ok += tc_DailyCurrentsByPortCode(s.ctx(), port, date, events) == KTX_SUCCESS;
            ok += tc_GetCurrentsByPortCode(s.ctx(), port, date, 0, 24, 5, samples.data()) == KTX_SUCCESS;
            int32_t offset = 0;
            tc_GetTimeMeridian(s.ctx(), port, 1, &offset);
            PackedTime rise = 0;
            PackedTime set = 0;
            tc_GetSunriseSunset(offset, date, 48.4, -4.5, &rise, &set);
            tc_GetMoonriseMoonset(offset, date, 48.4, -4.5, &rise, &set);
            uint32_t phase = 0;
            tc_GetMoonPhase(offset, date, 120000, &phase);
        }
        benchmark::DoNotOptimize(ok);
    }
    milliseconds(state, std::chrono::steady_clock::now() - start, kDays);
    state.counters["days"] = kDays;
    state.counters["answered"] = ok;
}

void BM_WindowDayRotaryPrimary(benchmark::State& state) { windowDays(state, stations().rotaryPort()); }
void BM_WindowDaySecondaryReversing(benchmark::State& state) { windowDays(state, stations().secondaryPort()); }
BENCHMARK(BM_WindowDayRotaryPrimary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDaySecondaryReversing)->Unit(benchmark::kMillisecond);

}  // namespace
