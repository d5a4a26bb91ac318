// User files on the card recalled into their page: the first byte picks the
// kind (0 route .rut, 1 markers .mrk, 2 track .trk), the rest is the file.
// A file the recall refuses changes neither page nor block; one it takes
// reads back from the newest block into a page within its capacity, and
// comes back byte for byte (with the track's heights) when it is stored and
// recalled again, and through a backup pass and a restore.
#include "backend/bkm.h"
#include "backend/rtm.h"
#include "backend/tests/bkm_pages.h"
#include "fuzz/fuzz_support.h"
#include "platform/sys_flash.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kFolder = "/mnt/UPDATE/FUZZ";
constexpr const char* kNames[] = {"F.rut", "F.mrk", "F.trk"};
constexpr const char* kStored[] = {"G.rut", "G.mrk", "G.trk"};
constexpr int kIndexes[] = {BKM_INDEX_ROUTE, BKM_INDEX_MARKERS, BKM_INDEX_TRACK};
constexpr int32_t kItems[] = {BKM_ITEM_ROUTE, BKM_ITEM_MARKERS, BKM_ITEM_TRACK};
constexpr int kPages[] = {KTX_PAGE_RTM_ROUTE, KTX_PAGE_RTM_MARKER, KTX_PAGE_RTM_TRACK};
constexpr int32_t kCapacity[] = {21, 99, 3998};


void prepare()
{
    static const bool ready = [] {
        fuzz_Require(std::freopen("/dev/null", "w", stdout) != nullptr, "stdout cannot be silenced");
        fuzz_Sandbox();
        fuzz_Require(sys_FlashInit() == KTX_SUCCESS, "the flash blocks cannot be made");
        fuzz_Require(bkm_test::RegisterBackupPages() == KTX_SUCCESS, "the backup pages cannot be made");
        bkm_test::FormatBackupPages();
        fuzz_Require(bkm_FlashRestore(BKM_RESTORE_AT_START) == KTX_SUCCESS, "the first start fails");
        return true;
    }();
    (void)ready;
}

std::vector<uint8_t> blocks()
{
    std::vector<uint8_t> bytes(2 * FLASH_BLOCK_BYTES);
    sys_ReadFlashBlock(bkm_BlockA(), bytes.data(), 0, FLASH_BLOCK_BYTES);
    sys_ReadFlashBlock(bkm_BlockB(), bytes.data() + FLASH_BLOCK_BYTES, 0, FLASH_BLOCK_BYTES);
    return bytes;
}

// The page of the kind, with the heights for a track.
std::vector<uint8_t> pageNow(int kind, const void* page, size_t bytes)
{
    const auto* data = static_cast<const uint8_t*>(page);
    std::vector<uint8_t> now(data, data + bytes);
    if (kind == 2) {
        const auto* info = reinterpret_cast<const uint8_t*>(bkm_test::infoPage);
        now.insert(now.end(), info, info + sizeof bkm_test::infoPage);
    }
    return now;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    prepare();
    FuzzInput guard;
    const int kind = data[0] % 3;
    fuzz_WriteFile(std::string(kFolder) + "/" + kNames[kind], data + 1, size - 1);
    void* page = KTX_Pages_Table[kPages[kind]].data;
    const size_t pageBytes = kind == 0 ? sizeof bkm_test::routePage
                             : kind == 1 ? sizeof bkm_test::markerPage : sizeof bkm_test::trackPage;
    const std::vector<uint8_t> pageBefore(static_cast<uint8_t*>(page), static_cast<uint8_t*>(page) + pageBytes);
    const std::vector<uint8_t> blocksBefore = blocks();
    const KtxStatus result = bkm_Recall(kItems[kind], kFolder, kNames[kind]);
    fuzz_Require(!ktx_IsFatal(result), "a card file gives a fatal code");
    if (result != KTX_SUCCESS) {
        fuzz_Require(std::memcmp(page, pageBefore.data(), pageBytes) == 0, "a refused file changed the page");
        fuzz_Require(blocks() == blocksBefore, "a refused file changed the blocks");
        return 0;
    }
    int16_t count = -1;
    fuzz_Require(rtm_GetCountOfLine(page, &count) == KTX_SUCCESS, "a recalled page does not read");
    fuzz_Require(count >= 0 && count <= kCapacity[kind], "a recalled page holds more than its capacity");

    const std::vector<uint8_t> recalled = pageNow(kind, page, pageBytes);
    fuzz_Require(bkm_Store(kItems[kind], kFolder, kStored[kind], 0) == KTX_SUCCESS, "a recalled page does not store");
    fuzz_Require(bkm_Recall(kItems[kind], kFolder, kStored[kind]) == KTX_SUCCESS, "a stored file does not recall");
    fuzz_Require(pageNow(kind, page, pageBytes) == recalled, "a page changed through a store and a recall");
    std::memset(BackupAction, 0, sizeof BackupAction);
    BackupAction[kIndexes[kind]] = 1;
    fuzz_Require(be_SUB_FlashStore() == KTX_SUCCESS, "a recalled page does not back up");
    fuzz_Require(bkm_FlashRestore(kItems[kind]) == KTX_SUCCESS, "a backed-up page does not restore");
    fuzz_Require(pageNow(kind, page, pageBytes) == recalled, "a page changed through a backup and a restore");
    return 0;
}
