// The block files of the road map. "Countries.cot" and "Cities.cty": a
// version byte, a compressed flag, a block count N (u8), N pairs of int32
// (end offset, expanded size), then the blocks back to back. The city
// block files ".nme", ".poa" and ".sin": a header of H bytes (a byte, the
// block count as int32, in ".nme" one more byte), N pairs of int32 (end
// offset, inflated size), then one zlib block per city reference.
//
// Blocks are read into the shared work buffers when they fit (a stored
// block of at most MapWorkBuffer1Size into MapWorkBuffer1, plain or
// expanded data of at most MapWorkBuffer2Size into MapWorkBuffer2) and
// into temporaries of their own size otherwise; the caller frees the
// temporaries once the block is parsed. Offsets and sizes are checked
// against the file: no read leaves it, and no expansion asks for more
// than zlib can make of the stored bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A file opened for reading only (a card path resolved as the host
// resolves it), closed with the object.
class CMapFile {
public:
    explicit CMapFile(const std::string& path);
    ~CMapFile();
    CMapFile(const CMapFile&) = delete;
    CMapFile& operator=(const CMapFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    int64_t Size() const { return m_size; }
    // n bytes at the position; false when they are not all in the file.
    bool ReadAt(int64_t position, void* bytes, size_t n) const;
    FILE* Handle() const { return m_file; }

private:
    FILE* m_file = nullptr;
    int64_t m_size = 0;
};

// The temporaries of one block read: a stored block larger than
// MapWorkBuffer1 and plain or expanded data larger than MapWorkBuffer2.
struct BlockTemporaries {
    std::vector<uint8_t> packed;
    std::vector<uint8_t> expanded;
    void Free();
};

// How a block's zlib status counts.
enum class ZlibStatus {
    Required,  // a stream zlib refuses fails the read
    Ignored,   // the expansion area is cleared and read whatever zlib says
};

// Reads `stored` bytes at `start`, expanding them to at most `expanded`
// bytes when `compressed` is set. The data and its length, or null when
// the range lies outside the file, a size is not positive, the expansion
// is more than zlib can make of the stored bytes, the work buffers are
// missing, or (ZlibStatus::Required) zlib refuses the stream. Plain data
// gives its stored length, expanded data what zlib produced (Required) or
// the whole cleared area (Ignored).
const uint8_t* read_map_block(const CMapFile& file, int64_t start, int64_t stored, bool compressed,
                              int64_t expanded, ZlibStatus status, BlockTemporaries& temporaries, size_t* length);

// The header and block table of "Countries.cot" or "Cities.cty".
struct BlockFileHeader {
    uint8_t version = 0;
    uint8_t compressed = 0;
    uint8_t blockCount = 0;
    std::vector<int32_t> blockEnds;
    std::vector<int32_t> expandedSizes;
    int64_t dataStart = 0;
};

// Reads the header and table; false when they are not all in the file
// (the bytes read before stay in *header).
bool read_block_file_header(const CMapFile& file, BlockFileHeader* header);

// Block i of a block file (its start is the data start or the end of block
// i - 1), expanded when the file is compressed; null as read_map_block,
// and for a block of size 0 or less.
const uint8_t* read_block_file_block(const CMapFile& file, const BlockFileHeader& header, uint8_t block,
                                     BlockTemporaries& temporaries, size_t* length);

// The stored range and inflated size of city reference `ref` in a city
// block file with a header of `headerSize` bytes and `blockCount` blocks:
// block ref, block 0 for references of 0 or below. False when the table
// entries are not in the file.
bool city_block_range(const CMapFile& file, int64_t headerSize, int32_t blockCount, int32_t ref, int64_t* start,
                      int64_t* stored, int32_t* inflated);

// The block count of a city block file: the int32 after its first byte.
bool city_block_count(const CMapFile& file, int32_t* count);
