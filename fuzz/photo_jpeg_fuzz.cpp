// JPEG photos as a card brings them: the header and every scale decoded
// from memory by the photo and the TPG tile decoders and, as tile
// textures, into destinations of eighths of its width and of one more
// pixel, then the file read through the image toolkit.
#include "fuzz/photo_fuzz.h"
#include "terrain/dam/jpeg_support.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tpgjpgsupport.h"

#include <vector>

namespace {

// Largest decode tried directly: 1 megapixel of 4 components.
constexpr int64_t kMaxBytes = int64_t{1} << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    photo_SetUp();
    JpegDecodeRecord record = {0, 0, 0, data, static_cast<int32_t>(size), nullptr, 0};
    int32_t w = 0, h = 0, c = 0;
    if (JpegMemGetInfo(&record, &w, &h, &c) == 1) {
        for (int s : {1, 2, 4, 8}) {
            const int64_t bytes = ((int64_t{w} + s - 1) / s) * ((int64_t{h} + s - 1) / s) * c;
            if (bytes <= 0 || bytes > kMaxBytes) {
                continue;
            }
            std::vector<uint8_t> out(static_cast<size_t>(bytes));
            JpegDecodeRecord photo = {w, h, c, data, static_cast<int32_t>(size), out.data(), static_cast<int32_t>(bytes)};
            const int decoded = s == 1 ? JpegMemDecompress(&photo) : JpegMemDecompressScale(&photo, 1, s);
            if (decoded == 1) {
                fuzz_Require(int64_t{photo.width} * photo.height * c <= bytes, "a decode passes its capacity");
            }
            JpegDecodeRecord tile = {0, 0, c, data, static_cast<int32_t>(size), out.data(), static_cast<int32_t>(bytes)};
            TJpegDecompressScale(&tile, 1, s);
            // A texture's destination: exactly the capacity it names, the
            // scaled rows within it.
            for (int32_t extra : {0, 1}) {
                const int32_t tw = static_cast<int32_t>((int64_t{w} + s - 1) / s) + extra;
                const int32_t th = static_cast<int32_t>((int64_t{h} + s - 1) / s);
                std::vector<uint8_t> texture(static_cast<size_t>(int64_t{tw} * th * c));
                JpegSupport::JpegRequest request = {tw, th, c, 0, data, static_cast<int32_t>(size), texture.data(),
                                                    static_cast<int32_t>(texture.size()), 0};
                JpegSupport::JpegDecompress(&request);
            }
        }
    }
    photo_ReadThroughToolkit(photo_CardFile("FUZZ.jpg", data, size));
    return 0;
}
