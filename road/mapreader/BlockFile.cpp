/*
 * Reads blocks out of the road map's block files and hands them to the parsers as plain bytes.
 * CMapFile checks a range against the file size before it reads, and the table readers turn a
 * block number into such a range. read_map_block then loads the range and expands it if needed,
 * using the shared work buffers or, for larger data, the caller's temporaries. The returned
 * pointer leads into one of these, so the block has to be parsed before the next read and before
 * the temporaries are freed.
 */
#include "road/mapreader/BlockFile.h"

#include "platform/host.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/RecordBytes.h"

#include <sys/types.h>

#include <zlib.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

// The most a zlib stream expands: deflate stores at best about 1032 bytes
// in one, and a stream's own header and check add a few bytes.
constexpr int64_t kMostExpansion = 1032;
constexpr int64_t kStreamOverhead = 64;

// Bounds the allocation a damaged size field can ask for: 10 stored bytes allow at most 10 * 1032
// + 64 = 10384 expanded ones.
bool expansion_possible(int64_t stored, int64_t expanded)
{
    return expanded <= stored * kMostExpansion + kStreamOverhead;
}

// Room for n bytes: the work buffer when it fits, else the temporary.
uint8_t* room(uint8_t* buffer, uint32_t capacity, int64_t n, std::vector<uint8_t>& temporary)
{
    if (n <= capacity) {
        return buffer;
    }
    temporary.assign(static_cast<size_t>(n), 0);
    return temporary.data();
}

}  // namespace

CMapFile::CMapFile(const std::string& path)
{
    // An empty path leaves the object closed with size 0, and ReadAt then answers false.
    if (path.empty()) {
        return;
    }
    m_file = std::fopen(host_Path(path.c_str()).c_str(), "rb");
    if (m_file != nullptr && fseeko(m_file, 0, SEEK_END) == 0) {
        m_size = ftello(m_file);
    }
}

CMapFile::~CMapFile()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool CMapFile::ReadAt(int64_t position, void* bytes, size_t n) const
{
    // The length is compared with what remains after the position rather than added to it, so a
    // large position cannot overflow the sum.
    if (m_file == nullptr || position < 0 || position > m_size || static_cast<int64_t>(n) > m_size - position) {
        return false;
    }
    // Seeking moves the position of the handle that Handle() gives out, although the method is
    // const.
    return fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0 && std::fread(bytes, 1, n, m_file) == n;
}

void BlockTemporaries::Free()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(packed);
    std::vector<uint8_t>().swap(expanded);
}

const uint8_t* read_map_block(const CMapFile& file, int64_t start, int64_t stored, bool compressed,
                              int64_t expanded, ZlibStatus status, BlockTemporaries& temporaries, size_t* length)
{
    // The start is checked against the size first, so the subtraction after it cannot go negative.
    if (MapWorkBuffer1 == nullptr || MapWorkBuffer2 == nullptr || stored <= 0 || start < 0 ||
        start > file.Size() || stored > file.Size() - start) {
        return nullptr;
    }
    if (!compressed) {
        uint8_t* data = room(MapWorkBuffer2, MapWorkBuffer2Size, stored, temporaries.expanded);
        if (!file.ReadAt(start, data, static_cast<size_t>(stored))) {
            return nullptr;
        }
        *length = static_cast<size_t>(stored);
        return data;
    }
    // uLong has 32 bits on some platforms, where a larger size would be cut by the casts below.
    if (expanded <= 0 || !expansion_possible(stored, expanded) ||
        static_cast<uint64_t>(expanded) > std::numeric_limits<uLong>::max() ||
        static_cast<uint64_t>(stored) > std::numeric_limits<uLong>::max()) {
        return nullptr;
    }
    // The packed bytes go to the first buffer and the output to the second, because uncompress
    // reads one while it writes the other.
    uint8_t* packed = room(MapWorkBuffer1, MapWorkBuffer1Size, stored, temporaries.packed);
    if (!file.ReadAt(start, packed, static_cast<size_t>(stored))) {
        return nullptr;
    }
    uint8_t* out = room(MapWorkBuffer2, MapWorkBuffer2Size, expanded, temporaries.expanded);
    // The work buffer may still hold an earlier block. Clearing it makes the bytes zlib does not
    // write read as zero.
    if (status == ZlibStatus::Ignored) {
        std::memset(out, 0, static_cast<size_t>(expanded));
    }
    // Goes in as the room available and comes back as the number of bytes written.
    uLongf produced = static_cast<uLongf>(expanded);
    const int result = uncompress(out, &produced, packed, static_cast<uLong>(stored));
    if (status == ZlibStatus::Ignored) {
        *length = static_cast<size_t>(expanded);
        return out;
    }
    if (result != Z_OK) {
        return nullptr;
    }
    *length = static_cast<size_t>(produced);
    return out;
}

bool read_block_file_header(const CMapFile& file, BlockFileHeader* header)
{
    uint8_t head[3];
    if (!file.ReadAt(0, head, sizeof head)) {
        return false;
    }
    header->version = head[0];
    header->compressed = head[1];
    header->blockCount = head[2];
    std::vector<uint8_t> table(8 * static_cast<size_t>(header->blockCount));
    if (!file.ReadAt(3, table.data(), table.size())) {
        return false;
    }
    // The entries are appended, so the header passed in must have empty vectors.
    for (size_t i = 0; i < header->blockCount; ++i) {
        header->blockEnds.push_back(mapbytes::les32(&table[8 * i]));
        header->expandedSizes.push_back(mapbytes::les32(&table[8 * i + 4]));
    }
    // With 2 blocks the data starts at 3 + 16 = 19.
    header->dataStart = 3 + static_cast<int64_t>(table.size());
    return true;
}

const uint8_t* read_block_file_block(const CMapFile& file, const BlockFileHeader& header, uint8_t block,
                                     BlockTemporaries& temporaries, size_t* length)
{
    if (block >= header.blockEnds.size()) {
        return nullptr;
    }
    // The table holds ends, so a block starts where the one before it ends. With the data at 19
    // and ends 119 and 219, block 0 is 19 to 119 and block 1 is 119 to 219.
    const int64_t start = block == 0 ? header.dataStart : header.blockEnds[block - 1];
    const int64_t size = header.blockEnds[block] - start;
    if (size <= 0) {
        return nullptr;
    }
    return read_map_block(file, start, size, header.compressed != 0, header.expandedSizes[block],
                          ZlibStatus::Required, temporaries, length);
}

bool city_block_range(const CMapFile& file, int64_t headerSize, int32_t blockCount, int32_t ref, int64_t* start,
                      int64_t* stored, int32_t* inflated)
{
    uint8_t entries[16];
    // Block 0 has no entry before it, so its start is computed as the first byte after the table.
    if (ref <= 0) {
        if (!file.ReadAt(headerSize, entries, 8)) {
            return false;
        }
        *start = headerSize + 8 * static_cast<int64_t>(blockCount);
        *stored = mapbytes::les32(entries) - *start;
        *inflated = mapbytes::les32(entries + 4);
        return true;
    }
    // Two neighbouring entries are read at once: the end of block ref - 1 is the start, and the
    // second entry gives the end and inflated size. For header size 6 and ref 3 the read is at 6 +
    // 16 = 22; ends 500 and 620 give start 500 and 120 stored bytes.
    if (!file.ReadAt(headerSize + 8 * (static_cast<int64_t>(ref) - 1), entries, sizeof entries)) {
        return false;
    }
    *start = mapbytes::les32(entries);
    *stored = static_cast<int64_t>(mapbytes::les32(entries + 8)) - *start;
    *inflated = mapbytes::les32(entries + 12);
    return true;
}

bool city_block_count(const CMapFile& file, int32_t* count)
{
    uint8_t head[5];
    if (!file.ReadAt(0, head, sizeof head)) {
        return false;
    }
    *count = mapbytes::les32(head + 1);
    return true;
}
