// The table of signposted links at the head of a network's ".spi": N link
// ids in ascending order in one zlib block. A link's signpost index is its
// position in the table.
#pragma once

#include "road/router/CNetworkFiles.h"

#include <cstdint>
#include <vector>

class CSignpostReader {
public:
    CSignpostReader();
    virtual ~CSignpostReader();
    CSignpostReader(const CSignpostReader&) = delete;
    CSignpostReader& operator=(const CSignpostReader&) = delete;

    void SetFile(NETFILEENTRY* file);
    // 0 when the file is not set, not open or empty; else 1, with the
    // table held when its block reads and inflates to exactly 4 x N bytes
    // (otherwise no entries).
    int32_t Load();
    // 1 and the link's position when the link is in the table, else 0 with
    // index unchanged. Without a held table the file's table is read anew.
    int32_t Find(int32_t link, int16_t* index);

    uint32_t GetEntryCount() const { return m_entryCount; }
    uint32_t GetUnpackedLength() const { return m_unpackedLength; }
    uint32_t GetPackedLength() const { return m_packedLength; }

private:
    // The file's table into out: false (out empty) when it cannot be had.
    bool ReadTable(std::vector<int32_t>* out);

    std::vector<int32_t> m_table;
    bool m_loaded = false;
    uint32_t m_entryCount = 0;
    uint32_t m_unpackedLength = 0;
    uint32_t m_packedLength = 0;
    NETFILEENTRY* m_file = nullptr;
};

// The position of value in the ascending list of count ids, -1 when absent.
int32_t FindSortedId(const int32_t* ids, uint32_t count, int32_t value);
