// The way descriptions as guidance asks for them: a route of 3,000 links
// of 100 m (a staircase turning every 20 links, each corner a crossing
// with a side road), 200 of its links signposted (link kind 17) in a
// ".spi" of 50,000 signposts, every link named in ".rvn"; the route built
// once per pass and described 50 links a chunk (GetDescCount, then
// GetDescriptions), as chunks per second and milliseconds a chunk. Every
// pass's records, text for text, are checked against the digest of those
// the way descriptions gave before they kept the signpost blocks
// (same_as_before 1).
#include "road/router/CWayDescLib.h"
#include "road/router/bench/bench_support.h"
#include "road/router/tests/way_routers.h"
#include "tools/roadnet/roadnet.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Link indexes pass through int16_t in the chunk calls below, so this and the 49 links added for a
// chunk's end must stay under 32,768.
constexpr int32_t kRouteLinks = 3000;
constexpr int32_t kSignposts = 50000;
// A corner after each 20 links gives 3000 / 20 = 150 side roads, ids 3001 to 3150.
constexpr int32_t kStretch = 20;
// The digest of one pass's records before the signpost blocks were kept.
constexpr uint64_t kRecordedDigest = 0x5053cb997cffcfb7ull;

// Side roads take the ids after the route's.
constexpr int32_t kFirstSide = kRouteLinks + 1;

// The network files, the router shapes and the route arrays must agree on one numbering: link ids
// run from 1, while positions in the vectors run from 0.
struct Fixture {
    Fixture()
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_waydesc_bench_XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        const int32_t sides = kRouteLinks / kStretch;
        // Large enough for the highest id a signpost names: k = 50,000 gives link 3001 + 100,000 =
        // 103,001 and its neighbour 103,002, below the total of 103,003.
        const int32_t total = kFirstSide + std::max(sides, 2 * kSignposts + 2);
        roadnet::Network model;
        model.links.resize(static_cast<size_t>(total));
        std::vector<int32_t> numbers;
        for (int32_t k = 1; k <= total; ++k) {
            numbers.push_back(k);
            // The integer division lets up to seven neighbouring links share a road name while the
            // number changes from link to link: id 14 is "Road 2 (R4)", id 15 "Road 2 (R0)".
            model.links[static_cast<size_t>(k - 1)].name = "Road " + std::to_string(k / 7) + " (R" + std::to_string(k % 5) + ")";
        }
        // Signposts on every 15th link of the route and on every other link
        // id beyond it.
        for (int32_t k = 1; k <= kSignposts; ++k) {
            // k = 1 gives link 1, k = 2 link 16 and k = 200 link 2986, the same links that get
            // kind 17 below; k = 201 jumps to 3403, past the route.
            const int32_t link = k <= 200 ? 15 * k - 14 : kFirstSide + 2 * k;
            model.signposts.push_back({link - 1, {{link, -1, "Exit " + std::to_string(k)}, {link + 1, link, "Town"}}});
        }
        // The name file takes 0-based positions, the signpost file 1-based ids; swapping the two
        // would shift the links by one.
        write("/Roads.rvn", roadnet::RoadNameFile(model, indexes(total)));
        write("/Roads.spi", roadnet::SignpostFile(model, numbers));

        tagVERTEX at{0, 0};
        for (int32_t i = 0; i < kRouteLinks; ++i) {
            // Links 0 to 19 run along x, 20 to 39 along y, and so on; each starts where the one
            // before ended.
            const bool east = (i / kStretch) % 2 == 0;
            const tagVERTEX next = east ? tagVERTEX{at.x + 100, at.y} : tagVERTEX{at.x, at.y + 100};
            router.shapes[i + 1] = {at, next};
            links.push_back(i + 1);
            lengths.push_back(100);
            times.push_back(10);
            // Must pick the same links as 15 * k - 14 above: i = 15 is link id 16.
            kinds.push_back((i % 15) == 0 ? 17 : 0);
            classes.push_back(3);
            std::vector<int32_t> out;
            // The route's last link has no next route link; its only successor is the side road
            // added below, as 2999 ends a stretch.
            if (i + 1 < kRouteLinks) {
                out.push_back(i + 2);
            }
            // At i = 19 the side road 3001 goes straight on along x while the route turns into y,
            // so the corner offers two ways.
            if (i % kStretch == kStretch - 1) {
                const int32_t side = kFirstSide + i / kStretch;
                const tagVERTEX far = east ? tagVERTEX{next.x + 100, next.y} : tagVERTEX{next.x, next.y + 100};
                router.shapes[side] = {next, far};
                out.push_back(side);
            }
            successors.push_back(out);
            successorClasses.push_back(std::vector<uint8_t>(out.size(), 3));
            counts.push_back(static_cast<uint8_t>(out.size()));
            at = next;
        }
        // The pointers lead into the rows held by the members, not into the loop's temporary
        // vector, so these rows must not be resized or replaced afterwards.
        for (int32_t i = 0; i < kRouteLinks; ++i) {
            successorPointers.push_back(successors[static_cast<size_t>(i)].data());
            classPointers.push_back(successorClasses[static_cast<size_t>(i)].data());
        }
        // Comes after both files are written, since the library is given only their common base
        // path.
        lib.Open((dir + "/Roads").c_str(), &router);
        const int16_t angles[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};
        for (int16_t k = 0; k < 10; ++k) {
            lib.SetDirectionAngle(k, angles[k]);
        }
    }
    ~Fixture()
    {
        // The error_code form of remove_all reports a failure instead of throwing, which a
        // destructor must not do. The directory goes before the members are destroyed.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static std::vector<int32_t> indexes(int32_t n)
    {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < n; ++k) {
            out.push_back(k);
        }
        return out;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return; binary mode keeps the bytes as they are.
        std::ofstream(dir + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string dir;
    // Declared before the router, which takes its address, and so destroyed after it.
    CWayDescLib lib;
    ShapeRouter router{&lib};
    std::vector<int32_t> links, lengths, times;
    std::vector<uint8_t> kinds, classes, counts;
    std::vector<std::vector<int32_t>> successors;
    std::vector<std::vector<uint8_t>> successorClasses;
    std::vector<int32_t*> successorPointers;
    std::vector<uint8_t*> classPointers;
};

void DescribeInChunksOf50(benchmark::State& state)
{
    // The benchmark library may call this function several times to settle the iteration count;
    // the static fixture is built only on the first call.
    static Fixture f;
    int64_t chunks = 0;
    int64_t records = 0;
    int64_t signposted = 0;
    std::vector<ROUTESECTION> out;
    bool same = true;
    QuietStdout quiet;
    using Clock = std::chrono::steady_clock;
    // This clock spans the whole loop, so ms/chunk includes Build and the digest work as well as
    // the two description calls.
    const Clock::time_point begin = Clock::now();
    for (auto _ : state) {
        BenchDigest digest;
        // Each pass starts from a cleared library, so that the passes can be compared with the
        // same digest.
        f.lib.Clear();
        f.lib.Build(kRouteLinks, f.links.data(), f.lengths.data(), f.times.data(), f.kinds.data(),
                    f.successorPointers.data(), f.counts.data(), f.classes.data(), f.classPointers.data());
        int16_t first = 0;
        while (true) {
            // Both ends count: first = 0 gives 0 to 49. Near the end the range is cut at index
            // 2999.
            const int16_t last = static_cast<int16_t>(std::min(first + 49, kRouteLinks - 1));
            int16_t reached = 0;
            int16_t count = 0;
            if (f.lib.GetDescCount(first, last, &reached, &count) != 1) {
                break;
            }
            // The count from GetDescCount sizes the buffer that GetDescriptions fills, so the two
            // calls belong together; assign also wipes the records of the previous chunk.
            out.assign(static_cast<size_t>(count), ROUTESECTION());
            int16_t filled = 0;
            f.lib.GetDescriptions(out.data(), &filled);
            ++chunks;
            records += filled;
            for (int16_t k = 0; k < filled; ++k) {
                const ROUTESECTION& r = out[static_cast<size_t>(k)];
                // The braces widen the narrower fields to int32_t, as the list needs one element
                // type. Adding or dropping a field here makes kRecordedDigest invalid.
                for (const int32_t v : {int32_t{r.firstLinkIndex}, int32_t{r.lastLinkIndex}, int32_t{r.sectionLinkCount},
                                        r.time, r.length, int32_t{r.dirClass}, int32_t{r.manoeuvre},
                                        int32_t{r.qualifier}, int32_t{r.direction}}) {
                    digest.Add(v);
                }
                digest.Add(r.roadName.c_str());
                digest.Add(r.signpostText.c_str());
                signposted += r.signpostText.c_str()[0] != '\0' ? 1 : 0;
                digest.Add(r.roadNumber.c_str());
            }
            // Indexes end at 2999, so a reached of 3000 means that the whole route is described.
            if (reached >= kRouteLinks) {
                break;
            }
            // The next chunk starts after the last link described, not at first + 50: if the last
            // record ends at link 46, it starts at 47.
            const int16_t next = filled > 0 ? static_cast<int16_t>(out[static_cast<size_t>(filled - 1)].lastLinkIndex + 1)
                                            : reached;
            // Without progress the same chunk would be asked for again without end.
            if (next <= first) {
                state.SkipWithError("a chunk did not move forward");
                break;
            }
            first = next;
        }
        // One differing pass is enough to turn same_as_before to 0 for the run; the digest is
        // printed only for the first such pass.
        if (same && digest.Value() != kRecordedDigest) {
            std::fprintf(stderr, "records digest 0x%016llx\n", static_cast<unsigned long long>(digest.Value()));
            same = false;
        }
    }
    state.counters["chunks/s"] = benchmark::Counter(static_cast<double>(chunks), benchmark::Counter::kIsRate);
    // The lower bound of 1 avoids a division by zero when no chunk was described.
    state.counters["ms/chunk"] = 1000.0 * std::chrono::duration<double>(Clock::now() - begin).count() /
                                 static_cast<double>(std::max<int64_t>(chunks, 1));
    state.counters["records"] = benchmark::Counter(static_cast<double>(records) / static_cast<double>(state.iterations()));
    state.counters["signposted"] = static_cast<double>(signposted) / static_cast<double>(state.iterations());
    state.counters["same_as_before"] = same ? 1 : 0;
}
BENCHMARK(DescribeInChunksOf50)->Unit(benchmark::kMillisecond);

}  // namespace
