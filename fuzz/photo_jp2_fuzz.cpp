// JPEG 2000 photos as a card brings them: opened in memory and through the
// file callback, their properties, regions at each factor, then the file
// read through the image toolkit.
#include "fuzz/photo_fuzz.h"
#include "terrain/image/lw_interface.h"

#include <vector>

namespace {

// Regions of the image reduced by each factor whose output stays small.
void decodeRegions()
{
    LwImageInfo info;
    if (LwGetInfo(&info) != 1 || info.components < 1 || info.components > 4) {
        return;
    }
    for (int32_t f = 1; f <= (1 << 20) && gLwHandle != nullptr; f *= 4) {
        const int32_t rw = static_cast<int32_t>((int64_t{info.width} + f - 1) / f);
        const int32_t rh = static_cast<int32_t>((int64_t{info.height} + f - 1) / f);
        const itlRect region = {rw / 4, rh / 4, std::min(rw - rw / 4, 64), std::min(rh - rh / 4, 64)};
        if (region.width <= 0 || region.height <= 0) {
            continue;
        }
        std::vector<uint8_t> out(static_cast<size_t>(region.width) * region.height * info.components);
        itlImage image = {out.data(), region.width, region.height, info.components, static_cast<int32_t>(out.size())};
        LwDecompress(&image, &region, f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    photo_SetUp();
    const std::string path = photo_CardFile("FUZZ.jp2", data, size);
    if (LwMemOpen(path.c_str()) == 1) {
        decodeRegions();
    }
    LwMemClose();
    if (LwFileOpen(path.c_str()) == 1) {
        LwImageInfo info;
        LwGetInfo(&info);
    }
    fuzz_Require(LwFileClose() == 0, "the JPEG 2000 file does not close");
    photo_ReadThroughToolkit(path);
    return 0;
}
