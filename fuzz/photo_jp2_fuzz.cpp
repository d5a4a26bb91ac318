// JPEG 2000 photos as a card brings them: opened in memory and through the
// file callback, their properties, regions at each factor, decoded whole
// as tile textures at the reductions whose image stays small (into the
// whole destination and into half of it), then the file read through the
// image toolkit.
#include "fuzz/photo_fuzz.h"
#include "terrain/dam/jp2_codec.h"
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

// Whole images at each reduction, as the terrain library decodes its tile
// textures; the decoder is ended after each.
void decodeTextures(const uint8_t* data, size_t size)
{
    for (int32_t f = 1; f <= 64; f *= 4) {
        for (int32_t half = 0; half < 2; ++half) {
            int32_t width = 0, height = 0;
            if (Jp2_DecodeImage(data, static_cast<int32_t>(size), &width, &height) != 1) {
                fuzz_Require(gJp2Handle == nullptr, "a refused texture leaves its decoder open");
                return;
            }
            const int64_t bytes = ((int64_t{width} + f - 1) / f) * ((int64_t{height} + f - 1) / f) *
                                  gJp2Output.bytesPerPixel;
            if (bytes <= 0 || bytes > (int64_t{1} << 20)) {
                Jp2_GetImage(nullptr, f, 0);
                continue;
            }
            std::vector<uint8_t> out(static_cast<size_t>(half != 0 ? bytes / 2 + 1 : bytes));
            Jp2_GetImage(out.data(), f, static_cast<int32_t>(out.size()));
            fuzz_Require(gJp2Handle == nullptr, "a texture's decoder stays open");
        }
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
    decodeTextures(data, size);
    if (LwFileOpen(path.c_str()) == 1) {
        LwImageInfo info;
        LwGetInfo(&info);
    }
    fuzz_Require(LwFileClose() == 0, "the JPEG 2000 file does not close");
    photo_ReadThroughToolkit(path);
    return 0;
}
