// The inflated index and data blocks of a network's ".spi", kept while the
// file stays open so that signpost lookups search memory instead of
// inflating both blocks again. The blocks held stay within a bound in
// bytes: the least recently used go first, and a block beyond the bound
// alone is handed out for one lookup and not kept.
#pragma once

#include "road/router/CNetworkFiles.h"

#include <cstdint>
#include <memory>
#include <vector>

// The bytes of inflated blocks a network's signpost file keeps.
constexpr uint32_t SIGNPOSTBLOCKS_LIMIT = 4u << 20;

struct SIGNPOSTBLOCK {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t length = 0;
};

class CSignpostBlocks {
public:
    using Block = std::shared_ptr<const SIGNPOSTBLOCK>;

    explicit CSignpostBlocks(uint32_t limit = SIGNPOSTBLOCKS_LIMIT);
    CSignpostBlocks(const CSignpostBlocks&) = delete;
    CSignpostBlocks& operator=(const CSignpostBlocks&) = delete;

    // The block of the file at byte `at`, inflated at its own length; null
    // when it cannot be read or inflated (nothing is kept then).
    Block Get(NETFILEENTRY* file, int64_t at);
    // Drops every block: the file is closed or another is opened.
    void Forget();

    uint32_t GetHeldBytes() const { return m_heldBytes; }
    size_t GetHeldCount() const { return m_entries.size(); }

private:
    struct Entry {
        NETFILEENTRY* file;
        int64_t at;
        Block block;
    };

    uint32_t m_limit;
    uint32_t m_heldBytes = 0;
    std::vector<Entry> m_entries;  // the most recently used last
};
