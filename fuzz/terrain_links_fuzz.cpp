// A dataset's texture link file (".d2t") as a card brings it: opened by
// the library and every link of the first 64 tiles asked at resolutions 0
// to 6; then opened for update, one entry rewritten and read back, and the
// file given one more resolution. Names come back terminated, refused
// links leave their outputs alone; an added table lies where its tiles put
// it.
#include "fuzz/fuzz_support.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dam_txtlink.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_Sandbox();
    const std::string path = "/mnt/UPDATE/TERRAIN/FUZZ.d2t";
    fuzz_WriteFile(path, data, size);
    if (OpenTextureLinkFile(path.c_str()) == 1) {
        fuzz_Require(gDamTxlMgr.header.resolutions >= 1 && gDamTxlMgr.header.resolutions <= 5,
                     "a link file opens with a resolution count outside 1..5");
        for (int32_t resolution = 0; resolution <= 6; ++resolution) {
            for (int32_t tile = -1; tile < 64; ++tile) {
                char name[17];
                std::memset(name, 'x', sizeof name);
                int32_t x = -7, y = -7, w = -7, h = -7;
                const int found = GetTextureLink(tile, resolution, name, &x, &y, &w, &h);
                fuzz_Require(found == 0 || name[16] == '\0', "a link's name is not terminated");
                fuzz_Require(found == 1 || (x == -7 && y == -7 && w == -7 && h == -7 && name[0] == 'x'),
                             "a refused link changed its outputs");
                fuzz_Require(found == 0 || (resolution >= 1 && resolution <= gDamTxlMgr.header.resolutions &&
                                            tile >= 0 && tile < gDamTxlMgr.header.tiles),
                             "a link outside the file's tables was read");
            }
        }
    }
    CloseTextureLinkFile();

    DamTxlMgr mgr = {};
    if (DamTxl_OpenTxlMgr(&mgr, path.c_str(), 1) == 1) {
        DamTxlEntry entry = {{'F', 'U', 'Z', 'Z'}, 1, 2, 3, 4};
        if (DamTxl_UpdateEntry(&mgr, 1, 0, &entry) == 1) {
            DamTxlEntry back = {};
            fuzz_Require(DamTxl_GetEntry(&mgr, 1, 0, &back) == 1 && std::memcmp(&back, &entry, sizeof entry) == 0,
                         "an updated entry does not read back");
        }
        const DamTxlHeader before = mgr.header;
        const int32_t count = before.resolutions + 1;
        DamTxl_CloseTxlMgr(&mgr);
        const int resized = DamTxl_ResizeResolutionCount(path.c_str(), count);
        if (DamTxl_OpenTxlMgr(&mgr, path.c_str(), 0) == 1) {
            fuzz_Require(mgr.header.resolutions <= 5, "a resized file has more than five resolutions");
            // The added table follows the tables of its tiles.
            fuzz_Require(resized == 0 || int64_t{mgr.header.tables[count - 1]} ==
                                             DAM_TXL_HEADER_BYTES + int64_t{before.resolutions} * before.tiles *
                                                                        DAM_TXL_ENTRY_BYTES,
                         "an added table is not where its tiles put it");
        }
        DamTxl_CloseTxlMgr(&mgr);
    }
    return 0;
}
