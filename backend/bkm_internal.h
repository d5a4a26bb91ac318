// What the block manager's modules share: the pages, the item layout, the
// items read and written through scratch copies of their pages.
#pragma once

#include "backend/bkm.h"

#include <cstdint>
#include <vector>

// Bytes of the records an item is made of.
constexpr uint32_t BKM_RM_HEADER_BYTES = 36;
constexpr uint32_t BKM_RM_POINT_BYTES = 48;
constexpr uint32_t BKM_MARKER_GROUP_BYTES = 84;
constexpr uint32_t BKM_TRACK_HEADER_BYTES = 24;
constexpr uint32_t BKM_SEGMENT_BYTES = 60;
constexpr uint32_t BKM_TRACK_POINT_BYTES = 28;
constexpr uint32_t BKM_TRACK_GROUP_BYTES = 40;

// The bytes of the settings or extra page, stored raw: its registered
// size, 0 when it has none.
uint32_t bkm_RawPageBytes(int index);

// A page's capacity: its item count in the page table.
int32_t bkm_PageCapacity(int pageIndex);
// The points the track page holds in its one segment (its count less the
// two the pen-down's segment record takes).
int32_t bkm_TrackPagePoints();
// The bytes a route or marker page is formatted with (44 x capacity + 60),
// and the track page (4 x capacity + 204).
int32_t bkm_PageBytes(int pageIndex);
// The words of the track-information page, 0 in an edition without one.
int32_t bkm_TrackInfoWords();
// The point entries of a track copy, one per point the track page
// numbers: the track page's count.
int32_t bkm_TrackEntries();

// The item of a backup index, its restore flag, and back.
int32_t bkm_ItemOfIndex(int index);
int bkm_IndexOfItem(int32_t item);

// A page taken out of the page table (under its lock) with what goes with
// it: for the track the altitude of each point entry (from the
// track-information page, none in an edition without one).
struct BkmPageCopy {
    std::vector<uint8_t> page;
    std::vector<uint32_t> info;
};
// Copies the page of a backup index under its lock (a track's first
// segment without properties is marked in the page first, as the item
// records it).
KtxStatus bkm_CopyPage(int index, BkmPageCopy* copy);
// Puts a copy back under the page's lock.
KtxStatus bkm_PutPage(int index, const BkmPageCopy& copy);

// The item of a page copy: its bytes, at most `room` of them
// (BKM_ERR_FLASH when it does not fit).
KtxStatus bkm_ItemFromPage(int index, BkmPageCopy& copy, uint32_t room, std::vector<uint8_t>* item);
// Formats the copy's page empty and reads the item into it, never past
// `length` bytes. A marker group of no points, or a route of fewer than two,
// gives MTF_ERR_NO_POINTS with the page empty (no name, no properties).
// A track's first segment without properties gets the mark the backup
// gives it. checkGroup also reads the group record (a file is checked
// whole).
KtxStatus bkm_PageFromItem(int index, const uint8_t* item, uint32_t length, bool checkGroup, BkmPageCopy* copy);
// Formats the copy's page as an empty line of its kind.
KtxStatus bkm_EmptyPage(int index, BkmPageCopy* copy);

// Under semaphore 17 already: one complete block whose items come from the
// sources below, then the tags.
enum BkmSourceKind { BKM_FROM_BLOCK, BKM_FROM_PAGE, BKM_FROM_BYTES };
struct BkmItemSource {
    BkmSourceKind kind;
    const std::vector<uint8_t>* bytes;  // BKM_FROM_BYTES
};
KtxStatus bkm_WriteBlock(int target, const BkmItemSource* sources);
// The pass of the request words 0-4 into the available block.
KtxStatus bkm_Pass(const int32_t* requests);

// Set when a restore met a damaged item: the next block written takes
// every item from the pages.
void bkm_SetPagesOnly(bool on);

// Reads an item's bytes from a block (its whole place).
KtxStatus bkm_ReadItem(int block, int index, std::vector<uint8_t>* bytes);

// Taking and giving back semaphore 17.
KtxStatus bkm_Lock();
KtxStatus bkm_Unlock(KtxStatus result);
