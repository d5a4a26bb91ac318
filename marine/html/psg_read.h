// The pilot-book file layer: at most five card files open at a time, each
// read through two cached 4096-byte pages. Files are only read.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

constexpr int PSG_FILE_SLOTS = 5;
constexpr uint32_t PSG_PAGE_SIZE = 4096;
constexpr uint32_t PSG_PAGES_PER_SLOT = 2;

// All five slots are in use, or a slot number above 4 was given to close.
constexpr KtxStatus PSG_ERR_NO_SLOT = 0x08000103u;
// The file cannot be opened.
constexpr KtxStatus PSG_FILE_NOT_OPENED = 0x18000108u;

// One file as its reader holds it.
struct PilotFile {
    uint32_t slot;      // 0..4
    uint32_t open;      // 1 after a successful open, 0 once the end or an error is met
    uint32_t end;       // 1 at the end of the file or after an error
    uint32_t position;  // offset of the next byte to read; the reader may set it to seek
};
static_assert(sizeof(PilotFile) == 16, "PilotFile is four 32-bit words");

// The cache of one slot.
struct FileCacheEntry {
    uint8_t* buffer;        // the slot's two pages in File_CacheBuffer
    uint32_t pageSize;      // 4096
    uint32_t pageCount;     // 2
    uint32_t nextPage;      // the page refilled at the next miss, 0 or 1, in turn
    uint32_t unused;
    uint32_t* startAddr;    // first offset held by each page
    uint32_t* endAddr;      // last offset held by each page; start = end is an empty page
};

extern int32_t FileHandles[PSG_FILE_SLOTS];
extern FileCacheEntry File_Cache[PSG_FILE_SLOTS];

// Frees the five slots (closing descriptors still open) and empties every page.
void Init_Files();
FileCacheEntry* cha_resetCache(FileCacheEntry* entry);

KtxStatus File_openFile(const char* path, PilotFile* file);
KtxStatus File_CloseFile(PilotFile* file);
// The byte at the read position, the position moved on; 0 with the open flag
// 0 and the end flag 1 at the end of the file or on an error.
uint32_t File_Read_Byte(PilotFile* file);
// Four bytes, the first the least significant.
uint32_t File_Read_Long(PilotFile* file);
// Two bytes, the first the most significant.
uint32_t File_Read_Word(PilotFile* file);

// 1 when the file was opened, else -1.
int32_t pb_fileopen(const char* path, PilotFile* file);
// Always 1.
int32_t pb_fileclose(PilotFile* file);
uint32_t pb_readbyte(PilotFile* file);
uint32_t pb_readlong(PilotFile* file);
// Reads up to *count bytes; *count becomes the number read.
void pb_readblock(uint8_t* buffer, uint32_t* count, PilotFile* file);
