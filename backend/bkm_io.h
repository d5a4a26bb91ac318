// The block manager's writes to the flash blocks and the card, in one place:
// each passes a hook first, through which a test can cut the power at any
// write, or inside one (the hook does the part that reached the medium and
// refuses the rest; from then on it refuses every write).
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

enum BkmWriteKind : int32_t {
    BKM_WRITE_ERASE = 0,
    BKM_WRITE_FLASH = 1,
    BKM_WRITE_FLASH_SYNC = 2,
    BKM_WRITE_FILE_OPEN = 3,  // opens for writing, creating (and truncating when asked)
    BKM_WRITE_FILE = 4,
    BKM_WRITE_FILE_SYNC = 5,
    BKM_WRITE_UNLINK = 6,
    BKM_WRITE_MKDIR = 7,
};

struct BkmWrite {
    BkmWriteKind kind;
    int block;         // flash writes
    int fd;            // file writes
    const char* path;  // opens, unlinks, directories
    const void* data;
    uint32_t offset;
    uint32_t length;
};

struct BkmIoHooks {
    // False: the write does not happen and fails.
    bool (*write)(const BkmWrite& write, void* context);
    // Free bytes of the card in place of the file system's answer.
    uint32_t (*freeBytes)(void* context);
    void* context;
};

// Null restores the plain behaviour.
void bkm_SetIoHooks(const BkmIoHooks* hooks);

KtxStatus bkm_io_Erase(int block);
KtxStatus bkm_io_WriteFlash(int block, const void* data, uint32_t offset, uint32_t length);
KtxStatus bkm_io_SyncFlash(int block);
// A descriptor open for reading and writing, created when missing, emptied
// when truncate is set; negative on failure.
int bkm_io_OpenForWrite(const char* path, bool truncate);
// True when all length bytes went to the offset.
bool bkm_io_WriteFile(int fd, const void* data, uint32_t offset, uint32_t length);
bool bkm_io_SyncFile(int fd);
bool bkm_io_Unlink(const char* path);
bool bkm_io_Mkdir(const char* path);
uint32_t bkm_io_FreeBytes(const char* path);
