// The simulator's parameter file on the card: simul.cnf read with its
// header, start and first block, then seconds of the run with every block
// after it (CONTINUE, RESTART and the end of the file), the sentences built
// and decoded into the input page.
#include "backend/dc_simul.h"
#include "backend/tests/nmea_task_objects.h"
#include "fuzz/fuzz_support.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSeconds = 40;

void prepare()
{
    static const bool ready = [] {
        fuzz_Require(std::freopen("/dev/null", "w", stdout) != nullptr, "stdout cannot be silenced");
        fuzz_Sandbox();
        fuzz_Require(CreateNmeaTaskObjects() == KTX_SUCCESS, "the simulator's objects cannot be created");
        return true;
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepare();
    FuzzInput guard;
    fuzz_WriteFile(DC_CONFIG_FILE, data, size);
    DcSimulator sim{};
    if (!dc_SimStart(&sim)) {
        return 0;
    }
    for (int i = 0; i < kSeconds; ++i) {
        const uint32_t step = sim.step;
        dc_SimSecond(&sim);
        if (sim.step == step) {
            continue;  // a block of no seconds: the start may still lie past the stops
        }
        const double lat = dc_Latitude(&sim.fix);
        const double lon = dc_Longitude(&sim.fix);
        fuzz_Require(lat >= -60.0 && lat <= 90.0 && std::fabs(lon) <= 180.0, "the simulated fix leaves the globe");
        fuzz_Require(sim.fix.hours <= 24 && sim.fix.minutes < 60 && sim.fix.seconds < 60 && sim.fix.month >= 1 &&
                         sim.fix.month <= 12,
                     "the simulated clock runs out of its fields");
    }
    return 0;
}
