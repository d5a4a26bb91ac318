// Flash backup blocks "/mnt/NAND/Backup_block_1" to "/mnt/NAND/Backup_block_6".
#include "platform/host.h"
#include "platform/sys_flash.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Set at the end of sys_FlashInit. Until then reading, writing, erasing and syncing return
// KTX_ERR_FLASH_OPEN without touching a file.
std::atomic<bool> initialised{false};

// The file of a block index (the name carries index + 1).
std::string blockPath(unsigned int block)
{
    char path[64];
    std::snprintf(path, sizeof path, "/mnt/NAND/Backup_block_%u", block + 1);
    return host_Path(path);
}

// Keeps the low 8 bits: block 257 becomes index 1, whose file is Backup_block_2.
unsigned int indexOf(int block) { return static_cast<unsigned int>(block) & 0xFF; }

// Opens the initialised block, positions at the offset, moves the bytes
// with transfer and closes the file, whatever happened before.
template <class Transfer>
KtxStatus onBlock(int block, const char* mode, const char* direction, uint32_t offset, const char* shortMessage,
                  Transfer transfer)
{
    if (!initialised) {
        return KTX_ERR_FLASH_OPEN;
    }
    unsigned int index = indexOf(block);
    FILE* file = std::fopen(blockPath(index).c_str(), mode);
    if (!file) {
        std::printf("Error in opening file Backup_block_%u for %s\n", index, direction);
        return KTX_ERR_FLASH_OPEN;
    }
    KtxStatus result = KTX_SUCCESS;
    // A failed seek skips the transfer, so no bytes move at a wrong position.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        std::printf("Error in fseek\n");
        result = KTX_ERR_FLASH_SEEK;
    } else if (!transfer(file)) {
        std::printf("%s\n", shortMessage);
        result = KTX_ERR_FLASH_IO;
    }
    // Buffered bytes may reach the file only here, so a failed close counts as an I/O error even
    // after a complete transfer, and replaces an earlier seek error.
    if (std::fclose(file) != 0) {
        result = KTX_ERR_FLASH_IO;
    }
    return result;
}

} // namespace

KtxStatus default_overwrite(int block)
{
    // Opening for writing empties an existing file, so the old content is gone even if the filling
    // below fails.
    FILE* file = std::fopen(blockPath(indexOf(block)).c_str(), "wbc");
    if (!file) {
        return KTX_ERR_FLASH_CREATE;
    }
    uint8_t chunk[FLASH_CHUNK_BYTES];
    std::memset(chunk, FLASH_ERASED_BYTE, sizeof chunk);
    bool written = true;
    for (uint32_t i = 0; i < FLASH_CHUNKS && written; ++i) {
        written = std::fwrite(chunk, 1, sizeof chunk, file) == sizeof chunk;
    }
    // The flush stands first in the condition so that it runs after a short write too; it brings
    // out errors that the buffered writes did not report.
    written = std::fflush(file) == 0 && written;
    bool closed = std::fclose(file) == 0;
    return written && closed ? KTX_SUCCESS : KTX_ERR_FLASH_CREATE;
}

KtxStatus sys_FlashInit()
{
    KtxStatus result = KTX_SUCCESS;
    for (int block = 0; block < FLASH_BLOCKS; ++block) {
        // A block that can be opened is kept as it is; neither its length nor its content is
        // checked.
        if (FILE* file = std::fopen(blockPath(static_cast<unsigned int>(block)).c_str(), "rb")) {
            std::fclose(file);
            continue;
        }
        std::printf("Backup_block_%u not found. Creating \n\r", static_cast<unsigned int>(block + 1));
        // One failed block does not stop the loop: the others are still created, and the failure
        // is reported at the end.
        if (default_overwrite(block) != KTX_SUCCESS) {
            result = KTX_ERR_FLASH_CREATE;
        }
    }
    // Set even when a block could not be created, so the remaining blocks stay usable.
    initialised = true;
    return result;
}

KtxStatus sys_EraseFlashBlock(int block)
{
    // The test order matters: before initialisation the block must not be overwritten.
    if (!initialised || default_overwrite(block) != KTX_SUCCESS) {
        return KTX_ERR_FLASH_OPEN;
    }
    return KTX_SUCCESS;
}

KtxStatus sys_WriteFlashBlock(int block, const void* data, uint32_t offset, uint32_t length)
{
    // This mode neither truncates nor creates the file, so bytes outside the written range survive
    // and a missing block is an open error.
    return onBlock(block, "r+bc", "writing", offset, "Error in writing to Backup_block", [&](FILE* file) {
        // A length of 0 succeeds even with null data; null data with any other length ends as
        // KTX_ERR_FLASH_IO.
        return length == 0 || (data && std::fwrite(data, 1, length, file) == length);
    });
}

KtxStatus sys_ReadFlashBlock(int block, void* buffer, uint32_t offset, uint32_t length)
{
    // The message names block 1 whichever block was read.
    return onBlock(block, "rbc", "reading", offset, "Error in reading from Backup_block_1", [&](FILE* file) {
        // A range that runs past the end of the file fails as a short read, though the buffer may
        // already hold the bytes before the end.
        return length == 0 || (buffer && std::fread(buffer, 1, length, file) == length);
    });
}

KtxStatus sys_SyncFlashBlock(int block)
{
    if (!initialised) {
        return KTX_ERR_FLASH_OPEN;
    }
    // The sync needs a descriptor, not a stream. It works on the file itself, so it also covers
    // data that sys_WriteFlashBlock wrote and closed earlier.
    const int fd = ::open(blockPath(indexOf(block)).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return KTX_ERR_FLASH_OPEN;
    }
    const bool synced = ::fsync(fd) == 0;
    // Closed in a statement of its own, so that a failed sync does not leak the descriptor.
    const bool closed = ::close(fd) == 0;
    return synced && closed ? KTX_SUCCESS : KTX_ERR_FLASH_IO;
}
