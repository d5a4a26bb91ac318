// A road network's shape file (".pts") walked by the log generator along a
// route. The input is a route, then the file's bytes:
//   a head byte (bits 1-7: the step, 0 meaning 8), a link count (taken
//   modulo 41), per link its id (32 bits) and length (16 bits), a leg count
//   (modulo 9), per leg the start shape and the end shape, each a point
//   count (modulo 17) and its points (two 32-bit words each); the rest is
//   the shape file.
// The route is handed out position by position in the via form until its
// end (every record on a link of the route, a course of whole degrees, the
// distance left not negative, a failed batch failing again at once and
// leaving the record untouched), started afresh in the middle, and walked
// in the simple form over its first leg's start and last leg's end.
#include "fuzz/fuzz_support.h"
#include "road/navigator/CLogGenerator.h"
#include "road/navigator/LOGGEN.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kNetwork = "/mnt/SD/networkdata/Shapes.net";
constexpr const char* kShapes = "/mnt/SD/networkdata/Shapes.pts";
constexpr int kMostLinks = 41;
constexpr int kMostLegs = 9;
constexpr int kMostPoints = 17;
// Batches per route at most, each of at most LOGGEN_BATCH_LIMIT records.
constexpr long kMostRecords = static_cast<long>(kMostLinks / LOGGEN_LINKS_PER_BATCH + 2) * LOGGEN_BATCH_LIMIT;

struct Route {
    int16_t step = 8;
    std::vector<int32_t> ids;
    std::vector<int32_t> lengths;
    std::vector<std::vector<tagVERTEX>> starts, ends;
    std::vector<const tagVERTEX*> startPointers, endPointers;
    std::vector<int16_t> startCounts, endCounts;
};

std::vector<tagVERTEX> shape(FuzzBytes& bytes)
{
    std::vector<tagVERTEX> points(bytes.u8() % kMostPoints);
    for (tagVERTEX& p : points) {
        p.x = static_cast<int32_t>(bytes.u32());
        p.y = static_cast<int32_t>(bytes.u32());
    }
    return points;
}

Route readRoute(FuzzBytes& bytes)
{
    Route r;
    const int16_t step = static_cast<int16_t>(bytes.u8() >> 1);
    r.step = step == 0 ? 8 : step;
    const int links = bytes.u8() % kMostLinks;
    for (int i = 0; i < links; ++i) {
        r.ids.push_back(static_cast<int32_t>(bytes.u32()));
        r.lengths.push_back(bytes.u16());
    }
    // The arrays hold every leg the ids make, so that the generator never
    // indexes past them; the legs not given are empty.
    int legs = 1;
    for (size_t i = 0; i + 1 < r.ids.size(); ++i) {
        legs += r.ids[i] == r.ids[i + 1] ? 1 : 0;
    }
    const int given = bytes.u8() % kMostLegs;
    for (int k = 0; k < std::max(legs, given); ++k) {
        r.starts.push_back(k < given ? shape(bytes) : std::vector<tagVERTEX>{});
        r.ends.push_back(k < given ? shape(bytes) : std::vector<tagVERTEX>{});
    }
    for (size_t k = 0; k < r.starts.size(); ++k) {
        r.startPointers.push_back(r.starts[k].data());
        r.endPointers.push_back(r.ends[k].data());
        r.startCounts.push_back(static_cast<int16_t>(r.starts[k].size()));
        r.endCounts.push_back(static_cast<int16_t>(r.ends[k].size()));
    }
    return r;
}

void initVia(const Route& r)
{
    LOGGEN_InitViaRoute(r.ids.data(), r.lengths.data(), static_cast<int16_t>(r.ids.size()), r.startPointers.data(),
                        r.startCounts.data(), r.endPointers.data(), r.endCounts.data());
    fuzz_Require(LOGGEN_SetParameters(r.step, 0, 0, 0, 30, "$GPRMC", "*07", kNetwork) == 1, "the step is refused");
}

// Hands out positions until the end, a failure or `most` of them.
void drive(const Route& r, long most)
{
    FuzzSteps steps("a route that never ends", kMostRecords + 10);
    for (long n = 0; n < most; ++n) {
        steps();
        tagGPSMATCHEDINFO m{};
        m.x = -1;
        const int16_t answer = LOGGEN_GetNextMatchedPosition(&m);
        if (answer == LOGGEN_ROUTE_FINISHED) {
            tagGPSMATCHEDINFO again{};
            fuzz_Require(LOGGEN_GetNextMatchedPosition(&again) == LOGGEN_ROUTE_FINISHED, "a finished route goes on");
            return;
        }
        if (answer == 0) {
            fuzz_Require(m.x == -1 && m.segmentId == 0, "a failure wrote the record");
            const int16_t leg = g_pLogGenerator->m_sLegIndex;
            const int16_t next = g_pLogGenerator->m_sNextLink;
            fuzz_Require(LOGGEN_GetNextMatchedPosition(&m) == 0, "a failed batch passes when retried");
            fuzz_Require(g_pLogGenerator->m_sLegIndex == leg && g_pLogGenerator->m_sNextLink == next,
                         "a failed batch moves the walk");
            return;
        }
        fuzz_Require(answer == 1, "an answer of no meaning");
        fuzz_Require(std::find(r.ids.begin(), r.ids.end(), m.segmentId) != r.ids.end(), "a record off the route");
        fuzz_Require(m.heading >= 0 && m.heading < 360 && m.bearing == m.heading, "a course of no degree");
        fuzz_Require(m.reversed == 0 || m.reversed == 1, "a direction of no meaning");
        fuzz_Require(m.remaining >= 0.0f, "a distance left below 0");
    }
}

void driveSimple(const Route& r)
{
    const std::vector<tagVERTEX>& start = r.starts.front();
    const std::vector<tagVERTEX>& end = r.ends.back();
    LOGGEN_InitRoute(r.ids.data(), static_cast<int16_t>(r.ids.size()), start.data(),
                     static_cast<int16_t>(start.size()), end.data(), static_cast<int16_t>(end.size()));
    LOGGEN_SetParameters(r.step, 0, 0, 0, 30, "$GPRMC", "*07", kNetwork);
    FuzzSteps steps("a simple route that never ends", kMostRecords + 10);
    for (;;) {
        steps();
        LOGPOSITION p{};
        const int16_t answer = LOGGEN_GetNextPosition(&p);
        if (answer != 1) {
            fuzz_Require(answer == 0 || answer == LOGGEN_ROUTE_FINISHED, "an answer of no meaning");
            return;
        }
        fuzz_Require(p.course >= 0 && p.course < 360 && p.speed == 30, "a position of no course or speed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_Sandbox();
    FuzzBytes bytes(data, size);
    const Route route = readRoute(bytes);
    const std::vector<uint8_t> file = bytes.take(bytes.remaining());
    fuzz_WriteFile(kShapes, file.data(), file.size());

    initVia(route);
    drive(route, kMostRecords);
    // A new route in the middle of one starts from its beginning.
    initVia(route);
    drive(route, 3);
    initVia(route);
    drive(route, kMostRecords);
    driveSimple(route);
    LOGGEN_Destroy();
    return 0;
}
