// Photo indexes as the road program's card carries them: the chart
// information's item 13, four signed 32-bit values, holds the chart's
// rectangle (left, bottom, right, top).
#pragma once

#include "tools/chartwriter/chartwriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chartwriter {

// The index of the plan with the rectangle in its chart information (the
// record at offset 0: header and two-byte length, the presence value, then
// items 1 to 12 in 41 bytes). A chart information cut short of item 13, or
// behind a deleted copy, is left as the plan writes it.
inline std::vector<uint8_t> BuildPhotoChart(const PhotoIndexPlan& plan, const std::array<int32_t, 4>& rectangle)
{
    constexpr size_t kItem13 = 4 + 4 + 37;
    std::vector<uint8_t> bytes = BuildPhotoIndex(plan);
    if (plan.info.deletedCopyFirst || plan.info.dataLength < kItem13 - 4 + 16 || bytes.size() < kItem13 + 16) {
        return bytes;
    }
    for (size_t k = 0; k < 4; ++k) {
        const uint32_t value = static_cast<uint32_t>(rectangle[k]);
        for (size_t b = 0; b < 4; ++b) {
            bytes[kItem13 + 4 * k + b] = static_cast<uint8_t>(value >> (8 * b));
        }
    }
    return bytes;
}

} // namespace chartwriter
