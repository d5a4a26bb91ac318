/*
 * Turns a link id into its signpost index by binary search over a table read from the file.
 * SetFile comes first, then Load, which keeps the table in memory. Find searches that table, or
 * reads a temporary one through the same ReadTable when none is held.
 */
#include "road/router/CSignpostReader.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <cstdint>

namespace {

bool usableFile(NETFILEENTRY* file)
{
    // A failed stream reports length 0, so it counts as unusable too.
    return file != nullptr && file->isOpen != 0 && file->file.GetLength() != 0;
}

}  // namespace

int32_t FindSortedId(const int32_t* ids, uint32_t count, int32_t value)
{
    // Signed 64-bit bounds let a count of 0 start with high at -1, which skips the loop.
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(count) - 1;
    while (low <= high) {
        const int64_t middle = low + (high - low) / 2;
        const int32_t order = CompareInts(ids[middle], value);
        if (order == 0) {
            return static_cast<int32_t>(middle);
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

CSignpostReader::CSignpostReader() = default;

CSignpostReader::~CSignpostReader() = default;

// Only the pointer changes: a table already held stays the one Find searches until Load reads the
// new file.
void CSignpostReader::SetFile(NETFILEENTRY* file) { m_file = file; }

bool CSignpostReader::ReadTable(std::vector<int32_t>* out)
{
    out->clear();
    uint8_t head[12];
    if (!ReadFileBytes(m_file, 0, head, sizeof head)) {
        return false;
    }
    const uint32_t count = net_ReadU32(head);
    const uint64_t unpackedSize = net_ReadU32(head + 4);
    const uint64_t packedSize = net_ReadU32(head + 8);
    // Both lengths are stored before the checks, so they also describe a table that is then
    // rejected.
    m_unpackedLength = static_cast<uint32_t>(unpackedSize);
    m_packedLength = static_cast<uint32_t>(packedSize);
    // The table is taken only when its block inflates to exactly 4 x N
    // bytes and its stored bytes lie in the file and can reach that size,
    // so that N read from the file never sizes an allocation alone.
    const int64_t length = m_file->file.GetLength();
    // The 64-bit product keeps a huge count from wrapping into a match. For 1000 ids the block
    // must inflate to 4000 bytes: 2 packed bytes allow only 3088 and are refused, 3 allow 4120 and
    // pass.
    if (count == 0 || unpackedSize != 4ull * count || static_cast<int64_t>(packedSize) > length - 12 ||
        unpackedSize > 1032 * packedSize + 1024) {
        return false;
    }
    std::vector<uint8_t> bytes(4ull * count);
    uint8_t* data = bytes.data();
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    // The block starts at byte 4, with its two size words, and inflates into the buffer supplied
    // here.
    const int32_t rc = ReadCompressedBlock(m_file, 4, &data, static_cast<uint32_t>(bytes.size()), &unpacked, &packed, 0);
    if (rc != 1 || unpacked != bytes.size()) {
        return false;
    }
    out->resize(count);
    for (uint32_t k = 0; k < count; ++k) {
        (*out)[k] = net_Read32(bytes.data() + 4ull * k);
    }
    return true;
}

int32_t CSignpostReader::Load()
{
    if (!usableFile(m_file)) {
        return 0;
    }
    m_loaded = ReadTable(&m_table);
    m_entryCount = static_cast<uint32_t>(m_table.size());
    return 1;
}

int32_t CSignpostReader::Find(int32_t link, int16_t* index)
{
    int32_t at = -1;
    if (m_loaded && m_entryCount != 0) {
        at = FindSortedId(m_table.data(), m_entryCount, link);
    } else {
        if (!usableFile(m_file)) {
            return 0;
        }
        std::vector<int32_t> table;
        if (ReadTable(&table)) {
            at = FindSortedId(table.data(), static_cast<uint32_t>(table.size()), link);
        }
    }
    // An index past int16 cannot be a signpost index.
    if (at < 0 || at > INT16_MAX) {
        return 0;
    }
    // A null index lets a caller ask only whether the link is present.
    if (index != nullptr) {
        *index = static_cast<int16_t>(at);
    }
    return 1;
}
