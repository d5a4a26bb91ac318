// TPG photos as a card brings them: opened, their tiles and regions decoded
// at several factors, their metadata read, then the file read through the
// image toolkit.
#include "fuzz/photo_fuzz.h"
#include "platform/host.h"
#include "terrain/image/tpg_metadata.h"
#include "terrain/image/tpginterface.h"

#include <cstdio>
#include <vector>

namespace {

// Works on the file TpgOpen left open, as the calls take no handle.
void decodeRegions()
{
    iitImageInfo info;
    if (TpgGetInfo(&info) != 1) {
        return;
    }
    for (int32_t s : {1, 2, 8, 16, 64}) {
        // Rounded down to a multiple of s, so the output is whole and at most 128 pixels a side. A
        // width of 300 gives 256 at s = 2 (128 out) and at s = 64 (4 out); a width of 40 gives 0
        // at s = 64 and is skipped.
        const int32_t w = std::min(info.width, 128 * s) / s * s, h = std::min(info.height, 128 * s) / s * s;
        if (w <= 0 || h <= 0) {
            continue;
        }
        // The second region ends at the image's far corner, so its origin need not be a multiple
        // of s: 300 - 256 = 44.
        const itlRect regions[] = {{0, 0, w, h}, {info.width - w, info.height - h, w, h}};
        for (const itlRect& r : regions) {
            std::vector<uint8_t> out(static_cast<size_t>(w / s) * (h / s) * 3);
            itlImage image = {out.data(), w / s, h / s, 3, static_cast<int32_t>(out.size())};
            int32_t hasData = 0;
            TpgDecompress(&image, &r, s, &hasData);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    photo_SetUp();
    const std::string path = photo_CardFile("FUZZ.tpg", data, size);
    if (TpgOpen(path.c_str()) == 1) {
        decodeRegions();
    }
    // Runs whether or not the open succeeded, and before the same file is opened again below.
    TpgClose();
    FILE* file = std::fopen(host_Path(path.c_str()).c_str(), "rb");
    if (file != nullptr) {
        TpgMetadataSection section;
        if (TpgMetadata_Read(file, &section) == 0) {
            for (int32_t i = 0; i < TpgMetadata_GetKeyCount(&section); ++i) {
                int32_t elementSize = 0, count = 0;
                TpgMetadata_GetKeyInfo(&section, section.keys[i]->id, &elementSize, &count);
                // Room for one element, the last: a count of 3 reads index 2. A count of 0 asks
                // for no value.
                std::vector<uint8_t> value(static_cast<size_t>(elementSize) * static_cast<size_t>(count > 0 ? 1 : 0));
                if (count > 0) {
                    TpgMetadata_GetValue(&section, section.keys[i]->id, count - 1, 1, value.data());
                }
            }
        }
        // Also reached when the read failed, so a failed read must leave the section fit to
        // release.
        TpgMetadata_ReleaseMetadataSection(&section);
        std::fclose(file);
    }
    photo_ReadThroughToolkit(path);
    return 0;
}
