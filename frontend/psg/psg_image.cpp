// The image toolkit's start and stop for the whole program.
#include "frontend/psg/psg.h"

#include "terrain/image/iit.h"
#include "terrain/image/image_status.h"
#include "terrain/image/itl.h"

#include <cstdio>
#include <iterator>

namespace {

// Starts the image toolkit with its load buffer and tile caches, and at shutdown frees them and
// resets the globals that describe them. The toolkit itself has to start before itlInit and the
// interpolation setting are run. The two tile tables pair by index, so tiles of size 256 get 8
// entries and tiles of size 32 get 64.
constexpr int32_t kLoadBufferBytes = 3145728;
constexpr int32_t kTileSizes[] = {256, 128, 64, 32};
constexpr int32_t kTileEntries[] = {8, 16, 32, 64};
constexpr int32_t kBilinear = 1;

} // namespace

KtxStatus InitializeIIToolkit()
{
    const int32_t result = iitInitToolkit(kLoadBufferBytes, static_cast<int32_t>(std::size(kTileSizes)), kTileSizes,
                                          kTileEntries);
    if (result == IIT_OK) {
        itlInit();
        iitSetInterpolationMethod(kBilinear);
    } else {
        std::printf("\n\r IIT initialize error \n\r");
        std::fflush(stdout);
    }
    return KTX_SUCCESS;
}

void ShutdownIIT()
{
    itlFree(gIITLoadBuffer);
    gIITLoadBuffer = nullptr;
    gIITLoadBufferSize = 0;
    if (gTileCacheArr != nullptr) {
        for (int32_t i = 0; i < gTileCacheArrCount; ++i) {
            iitTileCache& cache = gTileCacheArr[i];
            if (cache.entries == nullptr) {
                continue;
            }
            // The images go before the array, since freeing the entries would lose the only
            // pointers used here to reach them.
            for (int32_t e = 0; e < cache.count; ++e) {
                itlDeallocateImage(&cache.entries[e].image);
            }
            itlFree(cache.entries);
            cache.entries = nullptr;
            cache.count = 0;
            // Head and tail linked to each other are the list's empty state.
            cache.head.previous = nullptr;
            cache.head.next = &cache.tail;
            cache.tail.previous = &cache.head;
            cache.tail.next = nullptr;
        }
        itlFree(gTileCacheArr);
        gTileCacheArr = nullptr;
    }
    gTileCacheArrCount = 0;
}
