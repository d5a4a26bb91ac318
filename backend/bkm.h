// The backup task and its block manager: the settings, route, marker and
// track pages (KTX_PAGE_CONST, 8, 9, 10 with the track information where
// the edition keeps one) kept in the edition's pair of flash blocks, and
// routes, marker groups and tracks stored as user files on the card.
//
// Block layout: a 4-byte tag at 0, then the items in the order settings
// (raw), route, marker group, track (meta-records, backend/mtf.h) and the
// extra page KTX_PAGE_EXTRA (raw, empty while it has no size), each at a
// fixed offset given by the page sizes and capacities. A pass erases the block that
// does not hold the newest backup, writes every item into it (from its page,
// or copied from the newest block), syncs it, tags it newest, syncs, tags the
// other block superseded and syncs again: a power cut at any point leaves one
// complete newest backup.
//
// Every function that takes semaphore 17 (BKP_SEM) gives it back before it
// returns. A caller holding a point-store page lock must not call them:
// semaphore 17 is always taken before a page lock.
#pragma once

#include "backend/be_status.h"

#include <cstdint>

// Item numbers (also the restore flags) and backup indexes.
constexpr int32_t BKM_ITEM_ROUTE = 1;
constexpr int32_t BKM_ITEM_MARKERS = 2;
constexpr int32_t BKM_ITEM_TRACK = 4;
constexpr int32_t BKM_ITEM_SETTINGS = 8;
constexpr int32_t BKM_ITEM_EXTRA = 16;
constexpr int32_t BKM_RESTORE_AT_START = BKM_ITEM_ROUTE | BKM_ITEM_MARKERS | BKM_ITEM_TRACK | BKM_ITEM_SETTINGS;

constexpr int BKM_INDEX_SETTINGS = 0;
constexpr int BKM_INDEX_ROUTE = 1;
constexpr int BKM_INDEX_MARKERS = 2;
constexpr int BKM_INDEX_TRACK = 3;
constexpr int BKM_INDEX_EXTRA = 4;
constexpr int BKM_ITEMS = 5;
constexpr int BKM_REQUEST_WORDS = 9;

// Tags (bkm_GetFlashTag).
constexpr int32_t BKM_TAG_ERASED = 0;
constexpr int32_t BKM_TAG_NEWEST = 1;
constexpr int32_t BKM_TAG_SUPERSEDED = 2;
constexpr int32_t BKM_TAG_UNRECOGNISED = -2;
constexpr int32_t BKM_TAG_UNREADABLE = -1;
constexpr uint32_t BKM_TAG_BYTES = 4;

constexpr uint32_t BKM_COPY_CHUNK = 16384;
// 15 minutes of ticks.
constexpr uint32_t BKM_CYCLIC_PERIOD = 90000;
// Ticks the task sleeps after its final store.
constexpr uint32_t BKM_SHUTDOWN_SLEEP = 60000;
// Tries of 10 ms the task waits for a BACKUP message.
constexpr int32_t BKM_MESSAGE_TRIES = 50;

// SHUT_MGT flags: shutdown requested, final store done.
constexpr uint32_t BKM_SHUTDOWN_REQUESTED = 0x1;
constexpr uint32_t BKM_FINAL_STORE_DONE = 0x4;

// BACKUP actions.
constexpr int32_t BKM_ACTION_SETTINGS = 0;
constexpr int32_t BKM_ACTION_ROUTE = 1;
constexpr int32_t BKM_ACTION_MARKERS = 2;
constexpr int32_t BKM_ACTION_TRACK = 3;
constexpr int32_t BKM_ACTION_EXTRA = 4;
constexpr int32_t BKM_ACTION_TRACK_CYCLIC_ON = 5;
constexpr int32_t BKM_ACTION_TRACK_CYCLIC_OFF = 6;
constexpr int32_t BKM_ACTION_EXTRA_CYCLIC_ON = 7;
constexpr int32_t BKM_ACTION_EXTRA_CYCLIC_OFF = 8;

// A cyclic backup: on, and the tick of its last store.
struct BkmCyclicStatus {
    int32_t on;
    uint32_t last;
};

// The task's state: request words and the two cyclic statuses.
extern int32_t BackupAction[BKM_REQUEST_WORDS];
extern BkmCyclicStatus TrackCyclicBackupStatus;
extern BkmCyclicStatus GpsCyclicBackupStatus;

// ---- The task ----

void* Task_Backup(void* argument);
KtxStatus be_SUB_SetBackupAction(int32_t action);
// 1 when the status is on and more than 90000 ticks passed since its last
// tick (which becomes now), else 0.
int32_t be_SUB_CheckCyclicBackup(BkmCyclicStatus* status);
// One backup pass of the request words, under semaphore 17.
KtxStatus be_SUB_FlashStore();
// One turn of the task's loop (steps 1-4 without the sleep): 1 when it made
// the final store of a shutdown, else 0; *result is the turn's last result.
int32_t be_SUB_BackupTurn(KtxStatus* result);

// ---- Blocks ----

// The edition's pair: [0] the block that a first start fills, [1] the other.
int bkm_BlockA();
int bkm_BlockB();
int32_t bkm_GetFlashTag(int block);
KtxStatus bkm_SetFlashTag(int block, int32_t tag);
// The block to write next: a superseded one (the first of the pair first),
// else the one that does not hold the newest backup. A block whose tag
// cannot be read or is unrecognised (a cut erase or tag write) is not
// newest and may be written.
KtxStatus bkm_GetFlashBlockAvailable(int* block);
// The block holding the newest backup; BKM_NO_BACKUP when neither does.
KtxStatus bkm_FlashRestoreBlock(int* block);
// Erases when mode is 0, or mode and confirm are both 1: 0 or -1; other
// combinations do nothing and give 0.
int32_t bkm_EraseFlash(int block, int32_t mode, int32_t confirm);
// Offset and length of item 8, 1, 2, 4 or 16; 0 and 0 for any other.
void bkm_GetItemDetails(int32_t item, uint32_t* offset, uint32_t* length);
// The stored length of a route (1), marker group (2) or track (4) item from
// its header record (of headerBytes readable bytes); 0 for other items or a
// header too short to tell.
uint32_t bkm_GetBytesToWrite(const uint8_t* header, uint32_t headerBytes, int32_t item);
// Writes the page of a backup index into its item of the block.
KtxStatus bkm_RTMtoMeta(int index, int block);
// Writes one complete block: requested items (request words 0-4) from their
// pages, the others copied from the other block; then the tags.
KtxStatus bkm_FlashBlockBackup(int block, const int32_t* requests);
// Writes one complete block in which the item comes from its page (mode 1)
// or from the user file at path (mode 2), the others from the other block.
KtxStatus bkm_UpdateFlashBlock(int block, int32_t item, int32_t mode, const char* path);

// ---- Restore ----

// Restores the pages of the flag bits from the newest block. With no newest
// block (a first start) block A gets a full backup of the pages and B is
// tagged superseded. An item of the newest block that does not restore is
// restored from the other block when that one holds a complete backup, else
// its page keeps what it held; neither block is erased, and the next pass
// writes every item from the pages.
KtxStatus bkm_FlashRestore(int32_t flags);  // under semaphore 17
KtxStatus bkm_FlashRestoreInternal(int32_t flags);

// ---- User files ----

// Stores item 1, 2 or 4 as directory "/" name: the page is first backed up
// into a new block, then its item copied into the file (byte 3 is 0 until
// the file is complete and synced, then 1); clear 1 empties the page and
// backs up the empty page.
KtxStatus bkm_Store(int32_t item, const char* directory, const char* name, int32_t clear);
// Reads and checks the whole file first; only a file that reads back into
// its page is written into a new block and restored from it. A refused file
// changes neither block nor page.
KtxStatus bkm_Recall(int32_t item, const char* directory, const char* name);
KtxStatus bkm_Delete(int32_t ignored, const char* directory, const char* name);
KtxStatus bkm_CreateDir(const char* path);
// Writes length bytes of value at the offset of the file (created if
// missing), syncs and closes.
KtxStatus bkm_SetProtectionCF(uint8_t value, const char* path, uint32_t length, uint32_t offset);
