/*
 * Serves repeated block requests from memory: Get looks up file and offset in the list, and only
 * on a miss inflates the block, evicts from the front and appends at the back.
 */
#include "road/router/CSignpostBlocks.h"

#include "road/router/utilities.h"

#include <algorithm>
#include <cstdint>

CSignpostBlocks::CSignpostBlocks(uint32_t limit) : m_limit(limit) {}

CSignpostBlocks::Block CSignpostBlocks::Get(NETFILEENTRY* file, int64_t at)
{
    const auto held = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.file == file && e.at == at; });
    if (held != m_entries.end()) {
        std::rotate(held, held + 1, m_entries.end());
        return m_entries.back().block;
    }
    if (file == nullptr || at < 0 || at > INT32_MAX) {
        return nullptr;
    }
    uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t packed = 0;
    if (ReadCompressedBlock(file, static_cast<int32_t>(at), &data, 0, &length, &packed, 1) != 1) {
        return nullptr;
    }
    auto block = std::make_shared<SIGNPOSTBLOCK>();
    block->bytes.reset(data);
    block->length = length;
    if (length > m_limit) {
        return block;
    }
    // Length is at most the limit here, so the subtraction cannot wrap: with limit 100 and 30
    // coming, entries go until at most 70 are held.
    while (m_heldBytes > m_limit - length) {
        m_heldBytes -= m_entries.front().block->length;
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({file, at, block});
    m_heldBytes += length;
    return block;
}

// Entries match by file pointer and offset alone, so blocks left after a reopen under the same
// pointer would be found again.
void CSignpostBlocks::Forget()
{
    m_entries.clear();
    m_heldBytes = 0;
}
