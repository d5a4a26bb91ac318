// The trend of the samples of a tide curve on the caller's clock, shared by
// the primary, admiralty and secondary curves.
#pragma once

#include "marine/tc_records.h"

#include <algorithm>
#include <cstdint>

// A curve in chunks of the value scratch with the trend of each sample:
// 5 (falling) when the previous value is at least this one's, else 4.
// The first of several samples takes the second's trend.
template <typename Model, typename Curve>
void tc_TrendSamples(const Model* model, int32_t localMinusStation, uint32_t callerSeconds, uint32_t step,
                     int32_t count, TCSample* out, int32_t* values, Curve curve)
{
    const uint32_t start = tc_CallerToStation(callerSeconds, localMinusStation);
    int32_t previous = 0;
    for (int32_t done = 0; done < count;) {
        const int32_t chunk = std::min<int32_t>(count - done, BP_SAMPLE_SLOTS);
        curve(model, start + static_cast<uint32_t>(done) * step, step, chunk, values);
        for (int32_t i = 0; i < chunk; ++i) {
            TCSample& sample = out[done + i];
            sample.time = static_cast<int32_t>(callerSeconds + static_cast<uint32_t>(done + i) * step);
            sample.height = values[i] * 0.001;
            sample.kind = previous >= values[i] ? TC_KIND_EBB : TC_KIND_FLOOD;
            previous = values[i];
        }
        done += chunk;
    }
    if (count >= 2) {
        out[0].kind = out[1].kind;
    }
}
