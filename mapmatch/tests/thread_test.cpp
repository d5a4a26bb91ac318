// The library's lock: one thread matches while another replaces the
// matcher and its callbacks.
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(MapMatchThreads, MatchingWhileAnotherThreadReplacesTheMatcher)
{
    const networkgen::TestNetwork fixture = networkgen::MakeTestNetwork(false);
    networkgen::TraceOptions options;
    options.speed = 12.0;
    options.positionSigma = 2.0;
    options.headingSigma = 2.0;
    const std::vector<networkgen::Fix> fixes =
        networkgen::MakeTrace(fixture.network, fixture.paths.at("tour"), options);
    StartMatcher(fixture.network);

    std::atomic<bool> done{false};
    std::atomic<int> matched{0};
    std::thread matcher([&] {
        for (int round = 0; round < 20; ++round) {
            for (const networkgen::Fix& fix : fixes) {
                tagGPSMATCHEDINFO info{};
                const int32_t result =
                    MAPMATCHERLIB_MatchGPSPosition(Signal(fix.x, fix.y, fix.heading, fix.speed), &info);
                if (result == MM_DONE) {
                    ++matched;
                }
                EXPECT_TRUE(result == MM_DONE || result == MM_NOT_DONE) << result;
            }
        }
        done = true;
    });
    int16_t useCase = 0;
    int cycles = 0;
    while (!done) {
        MAPMATCHERLIB_SetShapeFunctionPtr(TestShape);
        MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(TestSegmentsInRect);
        MAPMATCHERLIB_Release();
        InstallMatcher();
        MAPMATCHERLIB_GetUseCase(&useCase);
        ++cycles;
        // A matcher replaced without pause resets every track before it can
        // match; a short pause leaves the matching thread room under load.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    matcher.join();
    MAPMATCHERLIB_Release();
    EXPECT_GT(matched.load(), 0);
    EXPECT_GT(cycles, 0);
}

} // namespace
