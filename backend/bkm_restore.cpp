// The restore of the backed-up pages at start-up and after a recall.
#include "backend/bkm_internal.h"

#include <algorithm>

namespace {

constexpr int kRestoreOrder[BKM_ITEMS] = {BKM_INDEX_ROUTE, BKM_INDEX_MARKERS, BKM_INDEX_TRACK, BKM_INDEX_SETTINGS,
                                          BKM_INDEX_EXTRA};

// A raw item of erased bytes holds no page.
bool erased(const std::vector<uint8_t>& bytes)
{
    return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; });
}

// Reads one item of the block into its page; the page changes only when
// the item reads back whole (a route or marker group of no points empties it).
KtxStatus restoreItem(int block, int index)
{
    std::vector<uint8_t> bytes;
    KtxStatus status = bkm_ReadItem(block, index, &bytes);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if ((index == BKM_INDEX_SETTINGS || index == BKM_INDEX_EXTRA) && erased(bytes)) {
        return BKM_NO_BACKUP;
    }
    BkmPageCopy copy;
    status = bkm_PageFromItem(index, bytes.data(), static_cast<uint32_t>(bytes.size()), false, &copy);
    if (status != KTX_SUCCESS && status != MTF_ERR_NO_POINTS) {
        return status;
    }
    return bkm_PutPage(index, copy);
}

}  // namespace

KtxStatus bkm_FlashRestoreInternal(int32_t flags)
{
    int newest = 0;
    if (bkm_FlashRestoreBlock(&newest) != KTX_SUCCESS) {
        // A first start: the pages as they are into block A, B superseded.
        BkmItemSource sources[BKM_ITEMS];
        std::fill(std::begin(sources), std::end(sources), BkmItemSource{BKM_FROM_PAGE, nullptr});
        return bkm_WriteBlock(bkm_BlockA(), sources);
    }
    const int other = newest == bkm_BlockA() ? bkm_BlockB() : bkm_BlockA();
    const int32_t otherTag = bkm_GetFlashTag(other);
    const bool otherComplete = otherTag == BKM_TAG_SUPERSEDED || otherTag == BKM_TAG_NEWEST;
    bool damaged = false;
    for (int index : kRestoreOrder) {
        if ((flags & bkm_ItemOfIndex(index)) == 0) {
            continue;
        }
        if (restoreItem(newest, index) == KTX_SUCCESS) {
            continue;
        }
        damaged = true;
        if (otherComplete) {
            restoreItem(other, index);  // else the page keeps what it holds
        }
    }
    if (damaged) {
        bkm_SetPagesOnly(true);
    }
    return KTX_SUCCESS;
}

KtxStatus bkm_FlashRestore(int32_t flags)
{
    const KtxStatus locked = bkm_Lock();
    if (ktx_IsFatal(locked)) {
        return locked;
    }
    return bkm_Unlock(bkm_FlashRestoreInternal(flags));
}
