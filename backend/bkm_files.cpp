// User files on the card: routes (.rut), marker groups (.mrk) and tracks
// (.trk), each a byte copy of an item of the newest flash block.
#include "backend/bkm_internal.h"
#include "backend/bkm_io.h"
#include "backend/mtf.h"

#include "platform/cfapi.h"
#include "platform/ktx_task.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// Byte 3 of a user file tells a finished file from an interrupted one: writeUserFile syncs the
// contents with 0 here, and only then bkm_SetProtectionCF turns it to 1.
constexpr uint32_t kProtectOffset = 3;
constexpr uint8_t kWriting = 0;
constexpr uint8_t kComplete = 1;
// The first bytes of a file the header is read from.
constexpr uint32_t kHeaderRead = 512;

bool userItem(int32_t item) { return item == BKM_ITEM_ROUTE || item == BKM_ITEM_MARKERS || item == BKM_ITEM_TRACK; }

bool joinPath(const char* directory, const char* name, std::string* path)
{
    if (directory == nullptr || name == nullptr || *name == '\0') {
        return false;
    }
    *path = std::string(directory) + "/" + name;
    return true;
}

// Reads up to length bytes from the start of the file; the count read.
uint32_t readUpTo(int fd, uint8_t* buffer, uint32_t length)
{
    // A read may bring fewer bytes than asked for, so the loop goes on until the buffer is full.
    // End of file and a read error both end it and show only as a short count.
    uint32_t done = 0;
    while (done < length) {
        const int got = po_read(fd, buffer + done, length - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

// The counts of a file's header within what its page holds.
KtxStatus checkCounts(int32_t item, const uint8_t* header, uint32_t bytes)
{
    if (item == BKM_ITEM_TRACK) {
        uint16_t segments = 0;
        uint16_t total = 0;
        // The mtf getters are given no length, so the header must be known to be complete before
        // they run.
        if (bytes < BKM_TRACK_HEADER_BYTES) {
            return BKM_FILE_SHORT;
        }
        const KtxStatus status = mtf_GetNTrack(header, &segments);
        if (status != KTX_SUCCESS) {
            return status;
        }
        mtf_GetTotPoint(header, &total);
        // The page keeps its points in one segment, so two are refused whatever their size. A
        // total equal to bkm_TrackPagePoints() still fits, one more does not.
        return segments > 1 || total > bkm_TrackPagePoints() ? BKM_FILE_REFUSED : KTX_SUCCESS;
    }
    if (bytes < BKM_RM_HEADER_BYTES) {
        return BKM_FILE_SHORT;
    }
    int32_t count = 0;
    mtf_GetPntNum(header, &count);
    const int32_t capacity = bkm_PageCapacity(item == BKM_ITEM_ROUTE ? KTX_PAGE_RTM_ROUTE : KTX_PAGE_RTM_MARKER);
    // Only the page's limits are tested here. A route of one point passes and is turned away later
    // by bkm_PageFromItem.
    return count < 0 || count > capacity ? BKM_FILE_REFUSED : KTX_SUCCESS;
}

// A file's bytes read into a scratch page as the recall reads them.
KtxStatus readsBack(int32_t item, const std::vector<uint8_t>& bytes)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    KtxStatus status = checkCounts(item, bytes.data(), length);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The scratch page is thrown away and only the status counts. The group record is read too, so
    // a file damaged in its last record is found before anything depends on it.
    BkmPageCopy scratch;
    return bkm_PageFromItem(bkm_IndexOfItem(item), bytes.data(), length, true, &scratch);
}

// The whole file, read and checked as the restore reads it.
KtxStatus readUserFile(int32_t item, const char* path, std::vector<uint8_t>* bytes)
{
    if (!userItem(item)) {
        return BKM_FILE_REFUSED;
    }
    uint32_t offset = 0;
    uint32_t room = 0;
    bkm_GetItemDetails(item, &offset, &room);
    const int fd = po_open(path, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        return BKM_FILE_ERROR;
    }
    std::vector<uint8_t> header(kHeaderRead);
    // The header has to be read first because the file's length is worked out from it. A file
    // shorter than 512 bytes is no error: a group of one marker takes 36 + 48 + 84 = 168 bytes,
    // and got is then 168.
    const uint32_t got = readUpTo(fd, header.data(), kHeaderRead);
    KtxStatus status = checkCounts(item, header.data(), got);
    const uint32_t length = status == KTX_SUCCESS ? bkm_GetBytesToWrite(header.data(), got, item) : 0;
    // The length is held against the item's room in a block before memory is taken for it, since
    // it comes from the file.
    if (status == KTX_SUCCESS && (length == 0 || length > room)) {
        status = length == 0 ? MTF_ERR_LENGTH : BKM_FILE_REFUSED;
    }
    if (status == KTX_SUCCESS) {
        bytes->assign(length, 0);
        // The header read moved the file position, so the full read starts over from byte 0. Bytes
        // of the file after length are ignored.
        const bool back = po_lseek(fd, 0, SEEK_SET) == 0;
        if (!back) {
            status = BKM_FILE_ERROR;
        } else if (readUpTo(fd, bytes->data(), length) != length) {
            status = BKM_FILE_SHORT;
        }
    }
    po_close(fd);
    return status == KTX_SUCCESS ? readsBack(item, *bytes) : status;
}

// Writes the item's bytes as the file, byte 3 left 0 until they are durable.
KtxStatus writeUserFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // This changes the caller's bytes, which must reach past offset 3; store checks their length
    // before it calls.
    bytes[kProtectOffset] = kWriting;
    const int fd = bkm_io_OpenForWrite(path.c_str(), true);
    if (fd < 0) {
        return BKM_FILE_ERROR;
    }
    bool written = true;
    const auto length = static_cast<uint32_t>(bytes.size());
    // Each chunk passes the write hook on its own. The last one carries what is left, and the
    // first failure ends the loop.
    for (uint32_t done = 0; written && done < length; done += BKM_COPY_CHUNK) {
        written = bkm_io_WriteFile(fd, bytes.data() + done, done, std::min(BKM_COPY_CHUNK, length - done));
    }
    // The contents must be durable before byte 3 becomes 1. In the other order a power cut could
    // leave a file marked complete with parts missing.
    written = written && bkm_io_SyncFile(fd);
    const bool closed = po_close(fd) == 0;
    if (!written || !closed) {
        return BKM_FILE_ERROR;
    }
    return bkm_SetProtectionCF(kComplete, path.c_str(), 1, kProtectOffset);
}

// Runs with the lock held by bkm_Store. Data goes from page to flash block to file, and the page
// is emptied last, so a failure before that leaves the user's data on the page.
KtxStatus store(int32_t item, const std::string& path, int32_t clear)
{
    const int index = bkm_IndexOfItem(item);
    // The page as it is now goes into a new block first, so that the file
    // holds it and stays a byte copy of the newest block's item.
    int32_t requests[BKM_REQUEST_WORDS] = {};
    requests[index] = 1;
    KtxStatus status = bkm_Pass(requests);
    int newest = 0;
    if (status == KTX_SUCCESS) {
        status = bkm_FlashRestoreBlock(&newest);
    }
    std::vector<uint8_t> bytes;
    if (status == KTX_SUCCESS) {
        status = bkm_ReadItem(newest, index, &bytes);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The item was read as its whole place in the block. Its header tells how much of that is in
    // use, and only this much goes to the file.
    const uint32_t length = bkm_GetBytesToWrite(bytes.data(), static_cast<uint32_t>(bytes.size()), item);
    if (length < BKM_TAG_BYTES || length > bytes.size()) {
        return BKM_ERR_FLASH;
    }
    bytes.resize(length);
    // No file the recall would refuse: a route of fewer than two points or a
    // marker group of none is no route or group to keep.
    status = readsBack(item, bytes);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Tested before the file is opened, because opening truncates it: on a full card an existing
    // file of that name keeps its contents.
    if (bkm_io_FreeBytes(PC_CARD_ROOT) < length) {
        return BKM_CARD_FULL;
    }
    status = writeUserFile(path, bytes);
    if (status != KTX_SUCCESS || clear != 1) {
        return status;
    }
    BkmPageCopy empty;
    status = bkm_EmptyPage(index, &empty);
    if (status == KTX_SUCCESS) {
        status = bkm_PutPage(index, empty);
    }
    // The emptied page goes into a block as well, otherwise the newest block would still hold the
    // stored item. A failure here is reported although the file is already complete.
    if (status == KTX_SUCCESS) {
        int target = 0;
        bkm_GetFlashBlockAvailable(&target);
        status = bkm_UpdateFlashBlock(target, item, 1, nullptr);
    }
    return status;
}

// Runs with the lock held by bkm_Recall. The file is read and checked in full before flash is
// written, and the page is then filled from flash, not straight from the file's bytes.
KtxStatus recall(int32_t item, const std::string& path)
{
    std::vector<uint8_t> bytes;
    KtxStatus status = readUserFile(item, path.c_str(), &bytes);
    if (status != KTX_SUCCESS) {
        return status;
    }
    BkmItemSource sources[BKM_ITEMS];
    std::fill(std::begin(sources), std::end(sources), BkmItemSource{BKM_FROM_BLOCK, nullptr});
    // The source keeps a pointer to the local vector, which must stay alive and unchanged until
    // bkm_WriteBlock returns.
    sources[bkm_IndexOfItem(item)] = {BKM_FROM_BYTES, &bytes};
    int target = 0;
    bkm_GetFlashBlockAvailable(&target);
    status = bkm_WriteBlock(target, sources);
    return status == KTX_SUCCESS ? bkm_FlashRestoreInternal(item) : status;
}

}  // namespace

// Mode 1 takes the item from its page and ignores path, mode 2 takes it from the file at path and
// works for routes, markers and tracks only. The other items come from a block. It takes no lock
// itself; store calls it with the lock held.
KtxStatus bkm_UpdateFlashBlock(int block, int32_t item, int32_t mode, const char* path)
{
    const int index = bkm_IndexOfItem(item);
    if (index < 0 || (mode != 1 && mode != 2)) {
        return KTX_ERR_GENERAL;
    }
    BkmItemSource sources[BKM_ITEMS];
    std::fill(std::begin(sources), std::end(sources), BkmItemSource{BKM_FROM_BLOCK, nullptr});
    std::vector<uint8_t> bytes;
    if (mode == 2) {
        const KtxStatus status = readUserFile(item, path, &bytes);
        if (status != KTX_SUCCESS) {
            return status;
        }
        sources[index] = {BKM_FROM_BYTES, &bytes};
    } else {
        sources[index] = {BKM_FROM_PAGE, nullptr};
    }
    return bkm_WriteBlock(block, sources);
}

// Overwrites length bytes at offset with value and syncs them. The file is opened without
// truncation, so its other bytes stay as they are.
KtxStatus bkm_SetProtectionCF(uint8_t value, const char* path, uint32_t length, uint32_t offset)
{
    const int fd = path != nullptr ? bkm_io_OpenForWrite(path, false) : -1;
    if (fd < 0) {
        return BKM_FILE_ERROR;
    }
    const std::vector<uint8_t> bytes(length, value);
    bool done = bkm_io_WriteFile(fd, bytes.data(), offset, length);
    done = done && bkm_io_SyncFile(fd);
    const bool closed = po_close(fd) == 0;
    return done && closed ? KTX_SUCCESS : BKM_FILE_ERROR;
}

KtxStatus bkm_CreateDir(const char* path)
{
    if (path == nullptr || path[0] != '/') {
        return BKM_FILE_ERROR;
    }
    const std::string full(path);
    // Each prefix that ends before a slash is made in turn, parents first. For "/a/b/" these are
    // "/a" and "/a/b"; the last round sees the whole path, which ends in a slash and is skipped.
    for (size_t at = full.find('/', 1);; at = full.find('/', at + 1)) {
        const std::string part = full.substr(0, at);
        if (!part.empty() && part.back() != '/' && pc_isdir(part.c_str()) != 1 && !bkm_io_Mkdir(part.c_str())) {
            return BKM_FILE_ERROR;
        }
        if (at == std::string::npos) {
            break;
        }
    }
    ::sync();
    return KTX_SUCCESS;
}

KtxStatus bkm_Store(int32_t item, const char* directory, const char* name, int32_t clear)
{
    std::string path;
    if (!userItem(item)) {
        return BKM_FILE_REFUSED;
    }
    if (!joinPath(directory, name, &path)) {
        return BKM_FILE_ERROR;
    }
    KtxStatus status = bkm_CreateDir(directory);
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = bkm_Lock();
    // Only a fatal status means the lock was not taken. After this point the result must go
    // through bkm_Unlock on each way out.
    if (ktx_IsFatal(status)) {
        return status;
    }
    return bkm_Unlock(store(item, path, clear));
}

// Makes no directory, unlike bkm_Store: a missing one shows as a file that cannot be opened.
KtxStatus bkm_Recall(int32_t item, const char* directory, const char* name)
{
    std::string path;
    if (!userItem(item)) {
        return BKM_FILE_REFUSED;
    }
    if (!joinPath(directory, name, &path)) {
        return BKM_FILE_ERROR;
    }
    const KtxStatus locked = bkm_Lock();
    if (ktx_IsFatal(locked)) {
        return locked;
    }
    return bkm_Unlock(recall(item, path));
}

// The item kind is not looked at, the path alone decides. Pages and flash blocks stay as they are;
// the lock keeps the removal apart from a store or recall of the same file.
KtxStatus bkm_Delete(int32_t, const char* directory, const char* name)
{
    std::string path;
    if (!joinPath(directory, name, &path)) {
        return BKM_FILE_ERROR;
    }
    const KtxStatus locked = bkm_Lock();
    if (ktx_IsFatal(locked)) {
        return locked;
    }
    KtxStatus status = bkm_io_Unlink(path.c_str()) ? KTX_SUCCESS : BKM_FILE_ERROR;
    ::sync();
    return bkm_Unlock(status);
}
