// distance_to_shape, the inner loop of every map search: 1000 line shapes
// of 20 points (one part, 100-unit steps) measured from a point among them;
// the rate is in shapes per second.
#include "road/mapreader/Geometry.h"
#include "road/mapreader/tests/shape_blob_writer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

void DistanceToShape20Points(benchmark::State& state)
{
    std::mt19937 random(2089);
    std::uniform_int_distribution<int32_t> start(-20000, 20000);
    std::uniform_int_distribution<int32_t> step(-100, 100);
    std::vector<std::vector<uint8_t>> shapes;
    for (int i = 0; i < 1000; ++i) {
        shapeblob::Part line;
        shapeblob::Point p = {1000000 + start(random), 5000000 + start(random)};
        for (int j = 0; j < 20; ++j) {
            line.push_back(p);
            p = {p.x + step(random), p.y + step(random)};
        }
        shapes.push_back(shapeblob::shape({line}));
    }
    const tagVERTEX at = {1000000, 5000000};
    for (auto _ : state) {
        int32_t nearest = 0;
        for (const std::vector<uint8_t>& shape : shapes) {
            nearest += distance_to_shape(&at, shape.data());
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(DistanceToShape20Points);

}  // namespace
