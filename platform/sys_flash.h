// Flash backup blocks: six files of the flash file system that the backup's
// block manager fills with its records. Results are KtxStatus values.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

constexpr int FLASH_BLOCKS = 6;
// A fresh or erased block: FLASH_BLOCK_BYTES bytes of FLASH_ERASED_BYTE.
constexpr uint32_t FLASH_CHUNK_BYTES = 1024;
constexpr uint32_t FLASH_CHUNKS = 128;
constexpr uint32_t FLASH_BLOCK_BYTES = FLASH_CHUNK_BYTES * FLASH_CHUNKS;
constexpr uint8_t FLASH_ERASED_BYTE = 0xFF;

// Creates every missing block, then marks the blocks initialised; until then
// no block can be erased, written or read.
KtxStatus sys_FlashInit();
// Writes a block afresh as an erased block.
KtxStatus default_overwrite(int block);
// The block index is the low 8 bits of the argument (0 to 5).
KtxStatus sys_EraseFlashBlock(int block);
KtxStatus sys_WriteFlashBlock(int block, const void* data, uint32_t offset, uint32_t length);
KtxStatus sys_ReadFlashBlock(int block, void* buffer, uint32_t offset, uint32_t length);
// Makes what was erased and written in the block durable: the writes above
// leave it in the file cache, so a power cut could keep a later write (a
// block's newest tag) over earlier ones (its items) that it lost.
// KTX_ERR_FLASH_OPEN before initialisation or when the file cannot be
// opened, KTX_ERR_FLASH_IO when the sync fails.
KtxStatus sys_SyncFlashBlock(int block);
