// The flash blocks: tags, the block to write, the item layout and the
// writing of one complete block.
#include "backend/be_edition.h"
#include "backend/bkm_internal.h"
#include "backend/bkm_io.h"
#include "backend/mtf.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_flash.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Keeps a complete backup in one of two flash blocks while the other is rewritten. Tags tell which
// block is newest; the item layout follows from page sizes and capacities, so an item lies at the
// same offset in both blocks and can be copied across. bkm_Pass picks the target and
// bkm_WriteBlock erases it, fills it from pages, the other block or given bytes, and moves the
// newest tag last. The functions here take no semaphore themselves: callers bracket them with
// bkm_Lock and bkm_Unlock.
constexpr uint8_t kNewestTag[BKM_TAG_BYTES] = {0xAA, 0xAA, 0x00, 0x00};
// From erased to newest to superseded, each tag only clears bits of the one before (FF, AA, 00),
// which flash accepts without an erase.
constexpr uint8_t kSupersededTag[BKM_TAG_BYTES] = {0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kErasedTag[BKM_TAG_BYTES] = {0xFF, 0xFF, 0xFF, 0xFF};

// While set, bkm_WriteBlock takes from the pages even the items it was asked to copy. Only a block
// written and tagged to the end clears it, so a failed pass leaves it on for the next.
std::atomic<bool> pagesOnly{false};

int otherBlock(int block) { return block == bkm_BlockA() ? bkm_BlockB() : bkm_BlockA(); }

// Item lengths in block order.
uint32_t itemLength(int index)
{
    switch (index) {
    case BKM_INDEX_SETTINGS:
    case BKM_INDEX_EXTRA:
        return bkm_RawPageBytes(index);
    case BKM_INDEX_ROUTE:
        return BKM_RM_HEADER_BYTES + BKM_RM_POINT_BYTES * static_cast<uint32_t>(bkm_PageCapacity(KTX_PAGE_RTM_ROUTE));
    case BKM_INDEX_MARKERS:
        return BKM_RM_HEADER_BYTES + BKM_MARKER_GROUP_BYTES +
               BKM_RM_POINT_BYTES * static_cast<uint32_t>(bkm_PageCapacity(KTX_PAGE_RTM_MARKER));
    case BKM_INDEX_TRACK:
        // Room for one segment record and as many points as the page can hold.
        return BKM_TRACK_HEADER_BYTES + BKM_SEGMENT_BYTES + BKM_TRACK_GROUP_BYTES +
               BKM_TRACK_POINT_BYTES * static_cast<uint32_t>(bkm_PageCapacity(KTX_PAGE_RTM_TRACK));
    default:
        return 0;
    }
}

uint32_t itemOffset(int index)
{
    // Settings start at byte 4, just after the tag. A change in one item's length moves every
    // later item, so blocks written with the old layout no longer read correctly.
    uint32_t offset = BKM_TAG_BYTES;
    for (int i = 0; i < index; ++i) {
        offset += itemLength(i);
    }
    return offset;
}

// Writes bytes at the offset in chunks of at most 16384 bytes.
KtxStatus writeChunks(int block, const uint8_t* bytes, uint32_t offset, uint32_t length)
{
    // 40000 bytes go out as 16384, 16384 and 7232. A length of 0 writes nothing and succeeds.
    for (uint32_t done = 0; done < length; done += BKM_COPY_CHUNK) {
        const uint32_t chunk = std::min(BKM_COPY_CHUNK, length - done);
        const KtxStatus status = bkm_io_WriteFlash(block, bytes + done, offset + done, chunk);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus copyItem(int from, int to, int index)
{
    // The item's whole place is copied, including any unused tail, so its header need not be
    // understood.
    const uint32_t offset = itemOffset(index);
    const uint32_t length = itemLength(index);
    std::vector<uint8_t> chunk(std::min(BKM_COPY_CHUNK, length));
    for (uint32_t done = 0; done < length; done += BKM_COPY_CHUNK) {
        const uint32_t bytes = std::min(BKM_COPY_CHUNK, length - done);
        KtxStatus status = sys_ReadFlashBlock(from, chunk.data(), offset + done, bytes);
        if (status == KTX_SUCCESS) {
            status = bkm_io_WriteFlash(to, chunk.data(), offset + done, bytes);
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus pageItem(int block, int index)
{
    // Conversion and flash writes work on a copy of the page. The item may be shorter than its
    // place; the rest then stays as the erase left it.
    BkmPageCopy copy;
    KtxStatus status = bkm_CopyPage(index, &copy);
    std::vector<uint8_t> item;
    if (status == KTX_SUCCESS) {
        status = bkm_ItemFromPage(index, copy, itemLength(index), &item);
    }
    if (status == KTX_SUCCESS) {
        status = writeChunks(block, item.data(), itemOffset(index), static_cast<uint32_t>(item.size()));
    }
    return status;
}

}  // namespace

int bkm_BlockA() { return be_Edition.backupBlocks[0]; }
int bkm_BlockB() { return be_Edition.backupBlocks[1]; }

void bkm_SetPagesOnly(bool on) { pagesOnly = on; }

int32_t bkm_GetFlashTag(int block)
{
    uint8_t tag[BKM_TAG_BYTES];
    if (sys_ReadFlashBlock(block, tag, 0, BKM_TAG_BYTES) != KTX_SUCCESS) {
        return BKM_TAG_UNREADABLE;
    }
    // Read as a string of at most four characters.
    if (tag[0] == kNewestTag[0] && tag[1] == kNewestTag[1] && tag[2] == 0) {
        return BKM_TAG_NEWEST;
    }
    // The first byte alone decides, so a superseding write cut after one byte (00 AA 00 00)
    // already counts.
    if (tag[0] == 0) {
        return BKM_TAG_SUPERSEDED;
    }
    if (std::memcmp(tag, kErasedTag, BKM_TAG_BYTES) == 0) {
        return BKM_TAG_ERASED;
    }
    // A newest tag cut after its first byte (AA FF FF FF) ends here and is not taken for a backup.
    return BKM_TAG_UNRECOGNISED;
}

KtxStatus bkm_SetFlashTag(int block, int32_t tag)
{
    const uint8_t* bytes = tag == BKM_TAG_NEWEST ? kNewestTag : tag == BKM_TAG_SUPERSEDED ? kSupersededTag : kErasedTag;
    return bkm_io_WriteFlash(block, bytes, 0, BKM_TAG_BYTES);
}

KtxStatus bkm_GetFlashBlockAvailable(int* block)
{
    // With A newest and B erased the answer is B; with both erased or both superseded it is A.
    const int32_t a = bkm_GetFlashTag(bkm_BlockA());
    const int32_t b = bkm_GetFlashTag(bkm_BlockB());
    if (a == BKM_TAG_SUPERSEDED) {
        *block = bkm_BlockA();
    } else if (b == BKM_TAG_SUPERSEDED) {
        *block = bkm_BlockB();
    } else if (a == BKM_TAG_NEWEST) {
        *block = bkm_BlockB();
    } else {
        *block = bkm_BlockA();
    }
    return KTX_SUCCESS;
}

KtxStatus bkm_FlashRestoreBlock(int* block)
{
    // A cut between the two tag writes of bkm_WriteBlock leaves both blocks tagged newest. A wins
    // here, and bkm_GetFlashBlockAvailable then offers B, so the block restored from is not the
    // one erased next.
    if (bkm_GetFlashTag(bkm_BlockA()) == BKM_TAG_NEWEST) {
        *block = bkm_BlockA();
        return KTX_SUCCESS;
    }
    if (bkm_GetFlashTag(bkm_BlockB()) == BKM_TAG_NEWEST) {
        *block = bkm_BlockB();
        return KTX_SUCCESS;
    }
    return BKM_NO_BACKUP;
}

int32_t bkm_EraseFlash(int block, int32_t mode, int32_t confirm)
{
    if (mode == 0 || (mode == 1 && confirm == 1)) {
        return bkm_io_Erase(block) == KTX_SUCCESS ? 0 : -1;
    }
    return 0;
}

void bkm_GetItemDetails(int32_t item, uint32_t* offset, uint32_t* length)
{
    const int index = bkm_IndexOfItem(item);
    *offset = index < 0 ? 0 : itemOffset(index);
    *length = index < 0 ? 0 : itemLength(index);
}

uint32_t bkm_GetBytesToWrite(const uint8_t* header, uint32_t headerBytes, int32_t item)
{
    uint16_t words[3] = {};
    if (item == BKM_ITEM_ROUTE || item == BKM_ITEM_MARKERS) {
        int32_t count = 0;
        if (headerBytes < BKM_RM_HEADER_BYTES || mtf_GetLength(header, 3, &words[0]) != KTX_SUCCESS ||
            mtf_GetLength(header, 1, &words[1]) != KTX_SUCCESS || mtf_GetPntNum(header, &count) != KTX_SUCCESS ||
            count < 0) {
            return 0;
        }
        // The sum is made in 64 bits because a damaged header can give a product beyond 32; such a
        // length is reported as 0. Negative counts are refused above, as the cast would turn -1
        // into 4294967295.
        const uint64_t bytes = 4ull * (words[0] + uint64_t{words[1]} * static_cast<uint32_t>(count)) +
                               (item == BKM_ITEM_MARKERS ? BKM_MARKER_GROUP_BYTES : 0);
        return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
    }
    if (item == BKM_ITEM_TRACK) {
        uint16_t segments = 0;
        uint16_t total = 0;
        if (headerBytes < BKM_TRACK_HEADER_BYTES || mtf_GetLength(header, 3, &words[0]) != KTX_SUCCESS ||
            mtf_GetLength(header, 1, &words[1]) != KTX_SUCCESS ||
            mtf_GetLength(header, 2, &words[2]) != KTX_SUCCESS || mtf_GetNTrack(header, &segments) != KTX_SUCCESS) {
            return 0;
        }
        mtf_GetTotPoint(header, &total);
        // One segment record a segment: 124 + 28 x points for one.
        return 4u * (words[0] + uint32_t{words[2]} * segments + uint32_t{words[1]} * total) + BKM_TRACK_GROUP_BYTES;
    }
    return 0;
}

KtxStatus bkm_ReadItem(int block, int index, std::vector<uint8_t>* bytes)
{
    bytes->assign(itemLength(index), 0);
    // An extra page without a size has an empty item, which succeeds without a flash read.
    if (bytes->empty()) {
        return KTX_SUCCESS;
    }
    return sys_ReadFlashBlock(block, bytes->data(), itemOffset(index), static_cast<uint32_t>(bytes->size()));
}

// Fills only the item's place: the block must already be erased, and syncing and tagging are left
// to the caller.
KtxStatus bkm_RTMtoMeta(int index, int block)
{
    if (index < 0 || index >= BKM_ITEMS) {
        return KTX_ERR_GENERAL;
    }
    return pageItem(block, index);
}

// The target must not be the only newest block, since it is erased before anything is written. On
// a failure before its tag is written, the source keeps its newest tag and stays the valid backup.
// The sources array needs BKM_ITEMS entries, and their byte buffers must live until the return.
KtxStatus bkm_WriteBlock(int target, const BkmItemSource* sources)
{
    const int source = otherBlock(target);
    // Items are copied only from a complete newest backup, and not after a
    // restore found one of its items damaged.
    const bool copyAllowed = !pagesOnly && bkm_GetFlashTag(source) == BKM_TAG_NEWEST;
    if (bkm_io_Erase(target) != KTX_SUCCESS) {
        return BKM_ERR_FLASH;
    }
    KtxStatus status = KTX_SUCCESS;
    for (int index = 0; status == KTX_SUCCESS && index < BKM_ITEMS; ++index) {
        BkmSourceKind kind = sources[index].kind;
        // On a first backup no block is newest, so every item falls back to its page.
        if (kind == BKM_FROM_BLOCK && !copyAllowed) {
            kind = BKM_FROM_PAGE;
        }
        if (kind == BKM_FROM_PAGE) {
            status = pageItem(target, index);
        } else if (kind == BKM_FROM_BLOCK) {
            status = copyItem(source, target, index);
        } else if (sources[index].bytes->size() > itemLength(index)) {
            // Longer bytes would run into the next item's place. The target is left without a
            // newest tag.
            status = BKM_ERR_FLASH;
        } else {
            status = writeChunks(target, sources[index].bytes->data(), itemOffset(index),
                                 static_cast<uint32_t>(sources[index].bytes->size()));
        }
    }
    // The items are durable before the tag that makes them the newest, and
    // the new tag before the old one is superseded.
    if (status == KTX_SUCCESS) {
        status = bkm_io_SyncFlash(target);
    }
    if (status == KTX_SUCCESS) {
        status = bkm_SetFlashTag(target, BKM_TAG_NEWEST);
    }
    if (status == KTX_SUCCESS) {
        status = bkm_io_SyncFlash(target);
    }
    if (status == KTX_SUCCESS) {
        status = bkm_SetFlashTag(source, BKM_TAG_SUPERSEDED);
    }
    if (status == KTX_SUCCESS) {
        status = bkm_io_SyncFlash(source);
    }
    if (status == KTX_SUCCESS) {
        pagesOnly = false;
    }
    return status;
}

KtxStatus bkm_FlashBlockBackup(int block, const int32_t* requests)
{
    BkmItemSource sources[BKM_ITEMS];
    for (int index = 0; index < BKM_ITEMS; ++index) {
        // Requests 0, 1, 0, 0, 0 take the route from its page and copy the other four items. Only
        // the first BKM_ITEMS words are read, and any nonzero value counts.
        sources[index] = {requests[index] != 0 ? BKM_FROM_PAGE : BKM_FROM_BLOCK, nullptr};
    }
    return bkm_WriteBlock(block, sources);
}

KtxStatus bkm_Pass(const int32_t* requests)
{
    int target = 0;
    const KtxStatus status = bkm_GetFlashBlockAvailable(&target);
    return status == KTX_SUCCESS ? bkm_FlashBlockBackup(target, requests) : status;
}

KtxStatus bkm_Lock() { return Obtain_Semaphore(KTX_SEM_BKP_SEM, -1); }

KtxStatus bkm_Unlock(KtxStatus result)
{
    // The semaphore is given back whatever the result. A fatal release error replaces only a
    // non-fatal result, so the first fatal error, such as BKM_ERR_FLASH from the pass, reaches the
    // caller.
    const KtxStatus released = Release_Semaphore(KTX_SEM_BKP_SEM);
    return ktx_IsFatal(released) && !ktx_IsFatal(result) ? released : result;
}
