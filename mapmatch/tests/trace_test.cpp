// An independent check of both builds on generated traces: every fix a
// matcher answers 1 for, away from a window after each junction and turn,
// must name the segment and direction the trace truly follows, with a
// sub-segment of that segment in travel order and a foot and remaining
// length that agree with a double-precision projection.
#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/build_traits.h"
#include "mapmatch/tests/mm_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using networkgen::Fix;
using networkgen::Path;
using networkgen::TestNetwork;
using networkgen::Vertex;

struct Level {
    double position;  // units
    double heading;   // degrees
};
constexpr Level kLevels[] = {{0.5, 1.0}, {2.0, 2.0}, {5.0, 3.0}, {10.0, 5.0}};
// The levels at which every answered fix must be right.
constexpr size_t kLowLevels = 2;
constexpr double kSpeeds[] = {4.0, 12.0, 25.0};  // units a second
const char* const kPaths[] = {"tour", "curve", "parallel_near", "parallel_far", "highway"};
constexpr double kStart = 5.0;
constexpr double kTolerance = 2.0;  // foot and remaining: truncation and single precision
// Fixes whose true position lies closer to the next junction than this plus
// three standard deviations of the noise are not held to the truth.
constexpr double kBeforeJunction = 4.0;

struct Tally {
    int fixes = 0;     // outside the windows
    int answered = 0;  // of those, answered 1
    int correct = 0;   // of those, right
    std::vector<std::string> faults;
};

// What is wrong with the answer for the fix, empty when nothing.
std::string Check(const networkgen::Network& network, const Path& path, const Fix& fix, const tagGPSMATCHEDINFO& info,
                  int32_t segment)
{
    std::ostringstream fault;
    if (segment != fix.segment) {
        fault << "segment " << segment << " for " << fix.segment;
        return fault.str();
    }
    if ((info.reversed != 0) != fix.reversed) {
        fault << "reversed " << info.reversed;
        return fault.str();
    }
    const std::vector<Vertex> shape = networkgen::TravelShape(network, path[fix.leg]);
    size_t k = 0;
    while (k + 1 < shape.size() && !(shape[k] == Vertex{info.start.x, info.start.y} &&
                                     shape[k + 1] == Vertex{info.end.x, info.end.y})) {
        ++k;
    }
    if (k + 1 >= shape.size()) {
        fault << "start and end not consecutive in travel order";
        return fault.str();
    }
    const double sx = info.start.x, sy = info.start.y;
    const double dx = info.end.x - sx, dy = info.end.y - sy;
    const double t = ((fix.x - sx) * dx + (fix.y - sy) * dy) / (dx * dx + dy * dy);
    const double px = sx + t * dx, py = sy + t * dy;
    if (std::hypot(info.x - px, info.y - py) > kTolerance) {
        fault << "foot " << info.x << "," << info.y << " for " << px << "," << py;
        return fault.str();
    }
    double remaining = std::hypot(info.end.x - px, info.end.y - py);
    for (size_t i = k + 2; i < shape.size(); ++i) {
        remaining += std::hypot(static_cast<double>(shape[i].x) - shape[i - 1].x,
                                static_cast<double>(shape[i].y) - shape[i - 1].y);
    }
    if (std::fabs(info.remaining - remaining) > kTolerance) {
        fault << "remaining " << info.remaining << " for " << remaining;
    }
    return fault.str();
}

// Runs one trace through the library and adds up its fixes.
void RunTrace(const TestNetwork& fixture, const Path& path, const std::vector<Fix>& fixes, bool route,
              double beforeJunction, Tally& tally)
{
    StartMatcher(fixture.network, route ? MM_USE_ROUTE : MM_USE_FREE);
    TestRoute installed;
    if (route) {
        installed = MakeRoute(fixture.network, path, networkgen::UsedPart(fixture.network, path, kStart));
        ASSERT_EQ(InstallRoute(installed), MM_DONE);
    }
    int32_t named = MM_NO_SEGMENT;
    for (size_t i = 0; i < fixes.size(); ++i) {
        const Fix& fix = fixes[i];
        tagGPSMATCHEDINFO info{};
        const int32_t result = MAPMATCHERLIB_MatchGPSPosition(Signal(fix.x, fix.y, fix.heading, fix.speed), &info);
        int32_t segment = info.segmentId;
        if (result == MM_DONE) {
            if (segment == MM_NO_SEGMENT && !route) {
                segment = named;  // still on the segment named before
            }
            named = segment;
        }
        const bool uTurn = fix.leg > 0 && path[fix.leg].segment == path[fix.leg - 1].segment;
        const int32_t window = uTurn ? kBuild.uTurnWindow : (route ? kBuild.routeWindow : kBuild.freeWindow);
        // Just before a junction a noisy fix may lie on the next segment, or
        // within the 5 % a foot may lie beyond the segment's end.
        const bool atJunction = fix.leg + 1 < path.size() && fix.toLegEnd < beforeJunction;
        if (fix.sinceLeg < window || atJunction) {
            continue;
        }
        ++tally.fixes;
        if (result != MM_DONE) {
            continue;
        }
        ++tally.answered;
        const std::string fault = Check(fixture.network, path, fix, info, segment);
        if (fault.empty()) {
            ++tally.correct;
        } else if (tally.faults.size() < 20) {
            tally.faults.push_back("fix " + std::to_string(i) + " (leg " + std::to_string(fix.leg) + ", " +
                                   std::to_string(fix.sinceLeg) + " into it): " + fault);
        }
    }
    MAPMATCHERLIB_Release();
}

void RunAllTraces(bool route)
{
    const TestNetwork networks[] = {networkgen::MakeTestNetwork(false), networkgen::MakeTestNetwork(true)};
    for (size_t level = 0; level < std::size(kLevels); ++level) {
        Tally tally;
        for (size_t n = 0; n < std::size(networks); ++n) {
            for (size_t s = 0; s < std::size(kSpeeds); ++s) {
                for (size_t p = 0; p < std::size(kPaths); ++p) {
                    const Path& path = networks[n].paths.at(kPaths[p]);
                    networkgen::TraceOptions options;
                    options.speed = kSpeeds[s];
                    options.positionSigma = kLevels[level].position;
                    options.headingSigma = kLevels[level].heading;
                    options.seed = static_cast<uint32_t>(1000 * level + 100 * s + 10 * p + n + 1);
                    options.start = kStart;
                    const size_t before = tally.faults.size();
                    RunTrace(networks[n], path, networkgen::MakeTrace(networks[n].network, path, options), route,
                             kBeforeJunction + 3.0 * kLevels[level].position, tally);
                    for (size_t f = before; f < tally.faults.size(); ++f) {
                        tally.faults[f] = std::string(kPaths[p]) + (n ? " (negative)" : "") + " at " +
                                          std::to_string(static_cast<int>(kSpeeds[s])) + ": " + tally.faults[f];
                    }
                }
            }
        }
        const double hitRate = tally.fixes ? static_cast<double>(tally.correct) / tally.fixes : 0.0;
        std::printf("%s build, %s, noise %.1f units %.0f degrees: %d of %d fixes right (%.1f %%), %d answered\n",
                    kBuild.name, route ? "along the route" : "free", kLevels[level].position, kLevels[level].heading,
                    tally.correct, tally.fixes, 100.0 * hitRate, tally.answered);
        if (level < kLowLevels) {
            EXPECT_EQ(tally.correct, tally.answered) << "noise level " << level;
            for (const std::string& fault : tally.faults) {
                ADD_FAILURE() << fault;
            }
        }
    }
}

TEST(MapMatchTraces, FreeMatchingFollowsTheTraces) { RunAllTraces(false); }

// Headings are compared without folding at 360 in the outlier test: on a
// road due north, noise takes them across 0 and such fixes are rejected.
TEST(MapMatchTraces, HeadingsAcrossNorthAreRejected)
{
    for (const bool negative : {false, true}) {
        const TestNetwork fixture = networkgen::MakeTestNetwork(negative);
        networkgen::TraceOptions options;
        options.speed = 10.0;
        options.positionSigma = 1.0;
        options.headingSigma = 2.0;
        options.seed = 7;
        for (const char* name : {"north", "parallel_near"}) {
            const std::vector<Fix> fixes = networkgen::MakeTrace(fixture.network, fixture.paths.at(name), options);
            StartMatcher(fixture.network);
            int rejected = 0;
            int crossings = 0;
            for (size_t i = 0; i < fixes.size(); ++i) {
                tagGPSMATCHEDINFO info{};
                const Fix& fix = fixes[i];
                if (MAPMATCHERLIB_MatchGPSPosition(Signal(fix.x, fix.y, fix.heading, fix.speed), &info) != MM_DONE) {
                    ++rejected;
                }
                if (i > 0 && std::abs(fix.heading - fixes[i - 1].heading) > 180) {
                    ++crossings;
                }
            }
            MAPMATCHERLIB_Release();
            std::printf("%s build, %s road%s: %d of %zu fixes not matched, %d heading crossings of north\n",
                        kBuild.name, name, negative ? " (negative)" : "", rejected, fixes.size(), crossings);
            if (std::string(name) == "north") {
                EXPECT_GT(crossings, 5);
                EXPECT_GE(rejected, crossings / 2);
            } else {
                EXPECT_EQ(crossings, 0);
                EXPECT_EQ(rejected, 0);
            }
        }
    }
}

TEST(MapMatchTraces, RouteMatchingFollowsTheTraces) { RunAllTraces(true); }

} // namespace
