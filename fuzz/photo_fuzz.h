// What the photo fuzz targets share: the toolkit set up once (small caches,
// a 1 MiB load buffer), the input as a card file, and the reads of it that
// the chart and the port guide make.
#pragma once

#include "fuzz/fuzz_support.h"
#include "terrain/image/iit.h"

#include <cstdint>
#include <string>
#include <vector>

inline void photo_SetUp()
{
    static bool ready = false;
    if (!ready) {
        const int32_t sizes[] = {64, 32, 16};
        const int32_t counts[] = {8, 16, 16};
        fuzz_Require(iitInitToolkit(1 << 20, 3, sizes, counts) == 0, "the toolkit does not start");
        iitSetInterpolationMethod(ITL_BILINEAR);
        ready = true;
    }
}

// The input as a card file of that name; its path.
inline std::string photo_CardFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = std::string("/mnt/UPDATE/") + name;
    fuzz_WriteFile(path, data, size);
    return path;
}

// The photo read whole into a small screen, a corner of it at 1:1 and a
// part enlarged, as the toolkit's callers read photos; the results must be
// the toolkit's codes and the caches must hold together afterwards.
inline void photo_ReadThroughToolkit(const std::string& path)
{
    iitImageInfo info = {};
    const int32_t known = iitGetImageInfo(path.c_str(), &info);
    const int32_t w = known == 0 && info.width > 0 ? info.width : 64;
    const int32_t h = known == 0 && info.height > 0 ? info.height : 64;
    std::vector<uint16_t> pixels(120 * 160);
    itlImage screen = {pixels.data(), 120, 160, 2, static_cast<int32_t>(pixels.size() * 2)};
    const itlRect reads[][2] = {
        {{0, 0, w, h}, {0, 0, 120, 160}},
        {{0, 0, 40, 40}, {10, 10, 40, 40}},
        {{w / 3, h / 3, 8, 8}, {0, 0, 120, 120}},
        {{-5, -5, w, h}, {0, 0, 30, 20}},
    };
    for (const auto& r : reads) {
        const int32_t result = iitReadImage(path.c_str(), &screen, &r[0], &r[1]);
        fuzz_Require(result == 0 || result == -2 || result == -3 || result == -11 || result == -17 || result == -18 ||
                         result == -20,
                     "the toolkit gives a code of its own");
    }
    for (int32_t i = 0; i < gTileCacheArrCount; ++i) {
        int32_t n = 0;
        for (const iitCacheEntry* e = gTileCacheArr[i].head.next; e != &gTileCacheArr[i].tail; e = e->next) {
            fuzz_Require(e != nullptr && e->next->previous == e && ++n <= gTileCacheArr[i].count,
                         "a cache's list is broken");
        }
        fuzz_Require(n == gTileCacheArr[i].count, "a cache lost an entry");
        EmptyCache(&gTileCacheArr[i]);
    }
}
