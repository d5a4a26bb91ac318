// The entries of the chart text blocks, found through an index of sampled
// entries that each reader side keeps of the blocks it searched last.
//
// A block's entries (id, byte count, text) follow each other from its first
// entry to its end. The index holds the id and offset of every stride-th
// entry of the block's longest prefix of whole entries in rising id order,
// the stride doubling as the samples run out, so that a lookup walks at
// most a stride of entries from the sample before it. An index holds while
// the slot's page generation (cha_SlotGeneration) is the one it was built
// under: closing a slot or resetting the caches drops it. Blocks of less
// than a kilobyte are walked whole, without an index.
#pragma once

#include <cstdint>

constexpr int CH2_TEXT_INDEXES = 4;             // blocks indexed per reader side
constexpr int CH2_TEXT_INDEX_SAMPLES = 2048;    // samples per block

// Where a text lies in the file.
struct ChTextEntry {
    uint32_t offset;
    uint16_t bytes;
};

// The entry of an id in the block whose entries run from `entry` to `end`
// of the slot's file, as a walk from the block's first entry finds it: the
// first entry of the id, unless an entry of a greater id, an entry running
// past the end or a failed read comes before it (false).
bool ch2_FindTextEntry(int32_t slot, uint32_t entry, uint32_t end, uint16_t id, ChTextEntry* found);
