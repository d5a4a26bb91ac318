// One keystroke of the place-name keyboard over 5000 parks of about 20
// characters (two words from short lists and a number): up turns the
// letter at the cursor, which finds the letters that may follow, the
// matching names, and redraws the keyboard, the first page of the list and
// its scroll bar. Time per keystroke with one letter typed and with three.
#include "frontend/bench/bench_sandbox.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/gp_places.h"
#include "frontend/info/fe_ports_internal.h"

#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t kNames = 5000;
constexpr int32_t kUp = 1, kRight = 4;

std::string parkName(int32_t n)
{
    static const char* const first[] = {"Parco", "Riserva", "Oasi", "Giardino", "Bosco", "Valle", "Monte"};
    static const char* const second[] = {"Alto", "Verde", "Nero", "Lungo", "Chiaro", "Antico", "Alpino", "Rosso",
                                         "Bianco", "Grande", "Piccolo"};
    return std::string(first[n % 7]) + " " + second[(n / 7) % 11] + " " + std::to_string(n % 9973);
}

void keystroke(benchmark::State& state, int32_t typed)
{
    fe_bench::FixSandbox sandbox("ports", 150625.0, 103000.0);
    FrontEndDBase* db = sandbox.db();
    gp_resetPortInfo();
    for (int32_t n = 0; n < kNames; ++n) {
        PortInfoEntry entry{n, "", 1000 * n, 1000 * n};
        parkName(n).copy(entry.name, GP_NAME_BYTES - 1);
        gp_DataAddPortToList(&entry, n / 100, GP_PARKS);
    }
    gp_sortPortLists();
    const bool ready = WN_WinCreate(&NewPortsWD, &NewPortsInfo) == KTX_SUCCESS &&
                       WN_WinInit(&PortNamesWD, &PortNamesInfo) == KTX_SUCCESS &&
                       fe_OpenCompletePortsWin(db, GP_PARKS) == KTX_SUCCESS;
    if (!ready) {
        state.SkipWithError("the search did not open");
        return;
    }
    db->optEvent.direction = kRight;
    fe_MoveOptOnNewPortsWin(db, &db->optEvent);
    for (int32_t i = 1; i < typed; ++i) {
        db->optEvent.direction = kRight;
        fe_MoveOptOnNewPortsWin(db, &db->optEvent);
        db->optEvent.direction = kUp;
        fe_MoveOptOnNewPortsWin(db, &db->optEvent);
    }
    for (auto _ : state) {
        db->optEvent.direction = kUp;
        fe_MoveOptOnNewPortsWin(db, &db->optEvent);
        benchmark::DoNotOptimize(fe_ports::entryCount(db));
    }
    state.counters["names"] = gp_getNumberOfPorts(GP_PARKS);
    state.counters["matches"] = fe_ports::entryCount(db);
    fe_ports::closeWindows();
}

void BM_PortsKeystrokeOneLetter(benchmark::State& state) { keystroke(state, 1); }
void BM_PortsKeystrokeThreeLetters(benchmark::State& state) { keystroke(state, 3); }
BENCHMARK(BM_PortsKeystrokeOneLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PortsKeystrokeThreeLetters)->Unit(benchmark::kMicrosecond);

} // namespace
