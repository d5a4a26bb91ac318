// The adapters of the outdoor program's build between the library's
// callbacks and the activity log's.
#include "mapmatch/intmapmatcherlib.h"

#include "mapmatch/mapmatch_neighbours.h"

#include <algorithm>
#include <array>

namespace {

// The shape handed to the library: the adapter's own copy, set up once.
std::array<tagVERTEX, MM_ADAPTER_VERTICES>& AdapterVertices()
{
    static std::array<tagVERTEX, MM_ADAPTER_VERTICES> vertices = [] {
        std::array<tagVERTEX, MM_ADAPTER_VERTICES> unused;
        unused.fill(tagVERTEX{-1, -1});
        return unused;
    }();
    return vertices;
}

} // namespace

int16_t CPP_SegInRectFuncPtr(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids)
{
    return C_SegInRectFuncPtr(x, y, radius, count, ids);
}

int16_t CPP_ShapeFuncPtr(int32_t segmentId, int16_t* count, tagVERTEX*& vertices)
{
    int16_t given = 0;
    tagVERTEX* source = nullptr;
    const int16_t result = C_ShapeFuncPtr(segmentId, &given, &source);
    if (result == MM_CALLBACK_FAILED) {
        return result;
    }
    if (count == nullptr || given < 0 || (given > 0 && source == nullptr)) {
        return MM_CALLBACK_FAILED;
    }
    std::array<tagVERTEX, MM_ADAPTER_VERTICES>& copy = AdapterVertices();
    const int16_t copied = std::min(given, MM_ADAPTER_VERTICES);
    std::copy(source, source + copied, copy.begin());
    *count = copied;
    vertices = copy.data();
    return result;
}
