// Heights of a primary harmonic station.
#include "marine/tc_tide.h"

#include "marine/tc_fixed.h"

#include <cstdlib>

namespace {

void prepare(const HarmonicSet* set, uint32_t t, TidePair* pairs)
{
    int32_t values[TC_ASTRO_WORDS];
    compute_global_tide_data(values, t);
    set_tide_data(set, values, pairs);
}

int32_t height(const HarmonicSet* set, const TidePair* pairs, uint32_t t)
{
    const int64_t sum = int64_t{set->mean} * 65536 + sum_variable_components(set, pairs, t);
    return static_cast<int32_t>(fixed_round_shift(sum, 16));
}

}  // namespace

// The set with its count held to the pair table (a loaded set never
// holds more).
HarmonicSet bounded(const HarmonicSet* set)
{
    HarmonicSet copy = *set;
    copy.count = copy.count < 0 ? 0 : copy.count > BP_CONSTITUENTS ? BP_CONSTITUENTS : copy.count;
    return copy;
}

int32_t compute_primary_tide(const HarmonicSet* given, uint32_t t)
{
    const HarmonicSet set = bounded(given);
    TidePair pairs[BP_CONSTITUENTS];
    prepare(&set, t, pairs);
    return height(&set, pairs, t);
}

void compute_primary_tide_array(const HarmonicSet* given, uint32_t t, uint32_t step, int32_t count, int32_t* heights)
{
    if (count <= 0) {
        return;
    }
    const HarmonicSet bound = bounded(given);
    const HarmonicSet* set = &bound;
    TidePair pairs[BP_CONSTITUENTS];
    prepare(set, t, pairs);
    uint32_t reference = t;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t sample = t + static_cast<uint32_t>(i) * step;
        if (std::llabs(int64_t{sample} - int64_t{reference}) > TC_REFRESH_SECONDS) {
            prepare(set, sample, pairs);
            reference = sample;
        }
        heights[i] = height(set, pairs, sample);
    }
}
