// The image toolkit's start for the road program: its load buffer, the four
// tile caches, the transform library and bilinear sampling.
#include "road/mapreader/ChartFiles.h"

#include "terrain/image/iit.h"
#include "terrain/image/image_status.h"
#include "terrain/image/itl.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kLoadBufferBytes = 0x300000;
constexpr int32_t kTileSizes[] = {256, 128, 64, 32};
constexpr int32_t kTileEntries[] = {8, 16, 32, 64};
constexpr int32_t kBilinear = 1;

} // namespace

KtxStatus InitializeIIToolkit()
{
    lock_image_toolkit();
    if (gIITLoadBuffer != nullptr) {
        // Started already (a second start-up in one process).
        unlock_image_toolkit();
        return 0x80000000u;
    }
    const int32_t result = iitInitToolkit(kLoadBufferBytes, static_cast<int32_t>(std::size(kTileSizes)), kTileSizes,
                                          kTileEntries);
    if (result == IIT_OK) {
        itlInit();
        iitSetInterpolationMethod(kBilinear);
    } else {
        std::printf("\n\r IIT initialize error \n\r");
        std::fflush(stdout);
    }
    unlock_image_toolkit();
    return 0x80000000u;
}
