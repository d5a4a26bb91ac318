// The block manager's writes, each through the hook.
#include "backend/bkm_io.h"

#include "platform/cfapi.h"
#include "platform/sys_flash.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace {

// Only the pointer is kept, so the hooks structure must outlive its installation.
std::atomic<const BkmIoHooks*> installed{nullptr};

bool allowed(const BkmWrite& write)
{
    const BkmIoHooks* hooks = installed.load();
    // A hook set may leave out write, to replace only the free-byte count; its writes then go
    // through.
    return hooks == nullptr || hooks->write == nullptr || hooks->write(write, hooks->context);
}

BkmWrite flashWrite(BkmWriteKind kind, int block, const void* data, uint32_t offset, uint32_t length)
{
    return BkmWrite{kind, block, -1, nullptr, data, offset, length};
}

BkmWrite fileWrite(BkmWriteKind kind, int fd, const char* path, const void* data, uint32_t offset, uint32_t length)
{
    return BkmWrite{kind, -1, fd, path, data, offset, length};
}

constexpr int kFileMode = 0666;

}  // namespace

void bkm_SetIoHooks(const BkmIoHooks* hooks) { installed.store(hooks); }

KtxStatus bkm_io_Erase(int block)
{
    if (!allowed(flashWrite(BKM_WRITE_ERASE, block, nullptr, 0, FLASH_BLOCK_BYTES))) {
        return KTX_ERR_FLASH_CREATE;
    }
    return sys_EraseFlashBlock(block);
}

KtxStatus bkm_io_WriteFlash(int block, const void* data, uint32_t offset, uint32_t length)
{
    if (!allowed(flashWrite(BKM_WRITE_FLASH, block, data, offset, length))) {
        return KTX_ERR_FLASH_IO;
    }
    return sys_WriteFlashBlock(block, data, offset, length);
}

KtxStatus bkm_io_SyncFlash(int block)
{
    if (!allowed(flashWrite(BKM_WRITE_FLASH_SYNC, block, nullptr, 0, 0))) {
        return KTX_ERR_FLASH_IO;
    }
    return sys_SyncFlashBlock(block);
}

int bkm_io_OpenForWrite(const char* path, bool truncate)
{
    // The hook learns of a truncating open through the length field, 1 or 0, as an open has no
    // length of its own.
    if (!allowed(fileWrite(BKM_WRITE_FILE_OPEN, -1, path, nullptr, 0, truncate ? 1 : 0))) {
        return -1;
    }
    return po_open(path, O_RDWR | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0), kFileMode);
}

bool bkm_io_WriteFile(int fd, const void* data, uint32_t offset, uint32_t length)
{
    if (fd < 0 || !allowed(fileWrite(BKM_WRITE_FILE, fd, nullptr, data, offset, length))) {
        return false;
    }
    // Seeking on each call makes the write independent of where the last one ended.
    // bkm_SetProtectionCF relies on this to reach byte 3 alone.
    if (po_lseek(fd, static_cast<long>(offset), SEEK_SET) != static_cast<long>(offset)) {
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t done = 0;
    while (done < length) {
        // A short write is continued from where it stopped. A result of 0 counts as failure, or
        // the loop could run forever. After a failure the first done bytes may already be in the
        // file.
        const int written = po_write(fd, bytes + done, length - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<uint32_t>(written);
    }
    return true;
}

bool bkm_io_SyncFile(int fd)
{
    if (fd < 0 || !allowed(fileWrite(BKM_WRITE_FILE_SYNC, fd, nullptr, nullptr, 0, 0))) {
        return false;
    }
    // Success is 0 here, while pc_unlink and pc_mkdir below report it as 1.
    return pc_fsync(fd) == 0;
}

bool bkm_io_Unlink(const char* path)
{
    if (!allowed(fileWrite(BKM_WRITE_UNLINK, -1, path, nullptr, 0, 0))) {
        return false;
    }
    return pc_unlink(path) == 1;
}

bool bkm_io_Mkdir(const char* path)
{
    if (!allowed(fileWrite(BKM_WRITE_MKDIR, -1, path, nullptr, 0, 0))) {
        return false;
    }
    return pc_mkdir(path) == 1;
}

uint32_t bkm_io_FreeBytes(const char* path)
{
    // The pointer is loaded once, so that the test and the call see the same hooks even if others
    // are installed meanwhile.
    const BkmIoHooks* hooks = installed.load();
    if (hooks != nullptr && hooks->freeBytes != nullptr) {
        return hooks->freeBytes(hooks->context);
    }
    return pc_free(path);
}
