// Image allocation through the library's allocator.
#include "terrain/image/itl.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Wraps the C heap and builds pixel buffers on it, reporting success as 1 and failure as 0.
void* itlMalloc(size_t size) { return std::malloc(size); }

void itlFree(void* pointer) { std::free(pointer); }

int itlAllocateImage(itlImage* image, int32_t width, int32_t height, int32_t bytesPerPixel, int clear)
{
    *image = {nullptr, width, height, bytesPerPixel, 0};
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) {
        return 0;
    }
    const int64_t size = int64_t{width} * height * bytesPerPixel;
    // image->size is 32 bits wide, so 30000 x 30000 x 3 = 2,700,000,000 bytes is refused.
    if (size > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    image->pixels = itlMalloc(static_cast<size_t>(size));
    if (image->pixels == nullptr) {
        return 0;
    }
    image->size = static_cast<int32_t>(size);
    if (clear) {
        std::memset(image->pixels, 0, static_cast<size_t>(size));
    }
    return 1;
}

void itlDeallocateImage(itlImage* image)
{
    itlFree(image->pixels);
    // With the pointer cleared, a second call frees null, which does nothing.
    image->pixels = nullptr;
    image->size = 0;
}
