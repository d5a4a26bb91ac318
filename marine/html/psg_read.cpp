// The pilot-book file layer: five slots of card files, each served from two
// 4096-byte pages refilled in turn.
#include "marine/html/psg_read.h"

#include "platform/cfapi.h"

#include <fcntl.h>


int32_t FileHandles[PSG_FILE_SLOTS] = {-1, -1, -1, -1, -1};
FileCacheEntry File_Cache[PSG_FILE_SLOTS];

namespace {

constexpr int kOpenFlags = O_RDONLY;    // read only
constexpr int kOpenMode = 0400;

uint8_t File_CacheBuffer[PSG_FILE_SLOTS * PSG_PAGES_PER_SLOT * PSG_PAGE_SIZE];
uint32_t File_CacheStartAddr[PSG_FILE_SLOTS * PSG_PAGES_PER_SLOT];
uint32_t File_CacheEndAddr[PSG_FILE_SLOTS * PSG_PAGES_PER_SLOT];

void setUpEntry(int slot)
{
    FileCacheEntry& entry = File_Cache[slot];
    entry.buffer = File_CacheBuffer + slot * PSG_PAGES_PER_SLOT * PSG_PAGE_SIZE;
    entry.pageSize = PSG_PAGE_SIZE;
    entry.pageCount = PSG_PAGES_PER_SLOT;
    entry.nextPage = 0;
    entry.unused = 0;
    entry.startAddr = File_CacheStartAddr + slot * PSG_PAGES_PER_SLOT;
    entry.endAddr = File_CacheEndAddr + slot * PSG_PAGES_PER_SLOT;
    cha_resetCache(&entry);
}

uint32_t failRead(PilotFile* file)
{
    file->end = 1;
    file->open = 0;
    return 0;
}

bool usableSlot(const PilotFile* file) { return file->slot < PSG_FILE_SLOTS && FileHandles[file->slot] >= 0; }

// Fills the slot's next page with the 4096-byte page holding p; the page
// index, or -1 when nothing could be read there.
int refill(uint32_t slot, uint32_t p)
{
    FileCacheEntry& entry = File_Cache[slot];
    if (entry.buffer == nullptr) {
        setUpEntry(static_cast<int>(slot));
    }
    const uint32_t page = entry.nextPage;
    const uint32_t start = (p / entry.pageSize) * entry.pageSize;
    // An offset the platform's seek cannot take (2 GiB and more on 32-bit,
    // where it turns negative) fails the seek and reads as the end.
    if (po_lseek(FileHandles[slot], static_cast<long>(start), SEEK_SET) != static_cast<long>(start)) {
        return -1;
    }
    const int got = po_read(FileHandles[slot], entry.buffer + page * entry.pageSize, entry.pageSize);
    const uint32_t stored = got > 0 ? static_cast<uint32_t>(got) : 0;
    entry.startAddr[page] = start;
    if (stored == 0) {
        // Nothing there: the page is left empty (start + 0 - 1 would wrap
        // at offset 0 into a page that holds every position).
        entry.endAddr[page] = start;
        return -1;
    }
    entry.endAddr[page] = start + stored - 1;
    entry.nextPage = (page + 1) % entry.pageCount;
    return static_cast<int>(page);
}

} // namespace

FileCacheEntry* cha_resetCache(FileCacheEntry* entry)
{
    for (uint32_t i = 0; i < entry->pageCount; ++i) {
        entry->startAddr[i] = 0;
        entry->endAddr[i] = 0;
    }
    return entry;
}

void Init_Files()
{
    for (int slot = 0; slot < PSG_FILE_SLOTS; ++slot) {
        // A file left open by an interrupted load is closed, not forgotten.
        if (FileHandles[slot] >= 0) {
            po_close(FileHandles[slot]);
        }
        FileHandles[slot] = -1;
        setUpEntry(slot);
    }
}

KtxStatus File_openFile(const char* path, PilotFile* file)
{
    int slot = 0;
    while (slot < PSG_FILE_SLOTS && FileHandles[slot] >= 0) {
        ++slot;
    }
    if (slot == PSG_FILE_SLOTS) {
        return PSG_ERR_NO_SLOT;
    }
    if (path == nullptr) {
        return PSG_FILE_NOT_OPENED;
    }
    const int fd = po_open(path, kOpenFlags, kOpenMode);
    if (fd < 0) {
        return PSG_FILE_NOT_OPENED;
    }
    FileHandles[slot] = fd;
    if (File_Cache[slot].buffer == nullptr) {
        setUpEntry(slot);
    }
    *file = {static_cast<uint32_t>(slot), 1, 0, 0};
    return KTX_SUCCESS;
}

KtxStatus File_CloseFile(PilotFile* file)
{
    const uint32_t slot = file->slot;
    if (slot >= PSG_FILE_SLOTS) {
        return PSG_ERR_NO_SLOT;
    }
    if (FileHandles[slot] >= 0) {
        po_close(FileHandles[slot]);
        FileHandles[slot] = -1;
    }
    FileCacheEntry& entry = File_Cache[slot];
    if (entry.buffer == nullptr) {
        setUpEntry(static_cast<int>(slot));
    }
    cha_resetCache(&entry);
    entry.nextPage = 0;
    return KTX_SUCCESS;
}

uint32_t File_Read_Byte(PilotFile* file)
{
    if (!usableSlot(file)) {
        return failRead(file);
    }
    const uint32_t slot = file->slot;
    const uint32_t p = file->position;
    // The position moves on also when the end is met.
    file->position = p + 1;
    FileCacheEntry& entry = File_Cache[slot];
    int page = -1;
    for (uint32_t i = 0; entry.buffer != nullptr && i < entry.pageCount; ++i) {
        if (entry.startAddr[i] != entry.endAddr[i] && entry.startAddr[i] <= p && p <= entry.endAddr[i]) {
            page = static_cast<int>(i);
            break;
        }
    }
    if (page < 0) {
        page = refill(slot, p);
        if (page < 0) {
            return failRead(file);
        }
    }
    if (p > entry.endAddr[page]) {
        return failRead(file);
    }
    return entry.buffer[static_cast<uint32_t>(page) * entry.pageSize + (p - entry.startAddr[page])];
}

uint32_t File_Read_Long(PilotFile* file)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= File_Read_Byte(file) << (8 * i);
    }
    return value;
}

uint32_t File_Read_Word(PilotFile* file)
{
    const uint32_t high = File_Read_Byte(file);
    const uint32_t low = File_Read_Byte(file);
    return (high << 8) | low;
}

int32_t pb_fileopen(const char* path, PilotFile* file) { return File_openFile(path, file) == KTX_SUCCESS ? 1 : -1; }

int32_t pb_fileclose(PilotFile* file)
{
    File_CloseFile(file);
    return 1;
}

uint32_t pb_readbyte(PilotFile* file) { return File_Read_Byte(file); }

uint32_t pb_readlong(PilotFile* file) { return File_Read_Long(file); }

void pb_readblock(uint8_t* buffer, uint32_t* count, PilotFile* file)
{
    if (*count == 0 || file->end == 1) {
        *count = 0;
        return;
    }
    uint32_t got = 0;
    while (got < *count) {
        const uint32_t byte = pb_readbyte(file);
        if (file->end == 1) {
            break;
        }
        buffer[got++] = static_cast<uint8_t>(byte);
    }
    *count = got;
}
