// Road names from the name callbacks or ".rvn", and signpost texts from
// ".spi".
#include "road/router/CWayDescLib.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cstring>

int32_t CWayDescLib::SetLinkNameCallback(LINKNAMECALLBACK callback)
{
    m_linkNameCallback = callback;
    return 1;
}

int32_t CWayDescLib::SetNameCallback(NAMESCALLBACK callback)
{
    m_nameCallback = callback;
    return 1;
}

// With a callback set, the file is not consulted. Otherwise the answer is 1 even when the link has
// no name, and the text is then set empty.
int32_t CWayDescLib::GetLinkName(int32_t link, RVXSTRING* text)
{
    if (m_linkNameCallback != nullptr) {
        const int32_t r = m_linkNameCallback(link, text);
        // Only the low 16 bits of the callback's answer count: 0x10001 gives 1, 0x10000 gives 0.
        return text != nullptr && (r & 0xFFFF) != 0 ? 1 : 0;
    }
    std::string name;
    ReadRoadName(link, &name);
    if (text != nullptr) {
        text->Set(name.c_str());
    }
    return 1;
}

int32_t CWayDescLib::GetLinkNames(int16_t count, int32_t* links, RVXSTRING** texts)
{
    if (m_nameCallback != nullptr) {
        const int32_t r = m_nameCallback(count, links, texts);
        return texts != nullptr && *texts != nullptr && (r & 0xFFFF) != 0 ? 1 : 0;
    }
    if (texts == nullptr || *texts == nullptr || links == nullptr) {
        return 1;
    }
    for (int32_t k = 0; k < count; ++k) {
        // A fresh string per link, because ReadRoadName leaves its output untouched on failure; a
        // shared one would give a nameless link the name before it.
        std::string name;
        ReadRoadName(links[k], &name);
        (*texts)[k].Set(name.c_str());
    }
    return 1;
}

// The file starts with a table of 32-bit offsets indexed by link, and a name runs from its link's
// offset to the next one. Link 3 reads bytes 12 to 19; offsets 400 and 412 there give the 12 bytes
// from 400.
int32_t CWayDescLib::ReadRoadName(int32_t link, std::string* text)
{
    NETFILEENTRY* rvn = m_files.GetEntry(WAYDESCFILE_RVN);
    if (rvn->isOpen != 1) {
        return 0;
    }
    uint8_t words[8];
    // The 64-bit factor keeps the table position from overflowing for large link numbers.
    if (!ReadFileBytes(rvn, 4ll * link, words, sizeof words)) {
        return 0;
    }
    const uint32_t offset = net_ReadU32(words);
    const uint32_t end = net_ReadU32(words + 4);
    if ((offset == 0 && end == 0) || end <= offset) {
        return 0;
    }
    // A range past the file's end gives no name; the text ends at its first
    // zero byte or at the range's end.
    const int64_t size = static_cast<int64_t>(end) - offset;
    if (end > static_cast<uint32_t>(rvn->file.GetLength())) {
        return 0;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!ReadFileBytes(rvn, offset, bytes.data(), size)) {
        return 0;
    }
    bytes.resize(std::strlen(bytes.c_str()));
    *text = std::move(bytes);
    return 1;
}

bool CWayDescLib::OnRoute(int32_t link) const
{
    for (int32_t i = 0; i < m_linkCount; ++i) {
        if (m_links[i] == link) {
            return true;
        }
    }
    return false;
}

// The first entry whose second link lies on the route wins; failing that, the first entry whose
// first link is the leaving one. A result of 1 can still come with an empty text, so callers must
// look at the text too.
int32_t CWayDescLib::GetSignpostText(int32_t /*arriving*/, int32_t leaving, int16_t v, std::string* text)
{
    text->clear();
    if (m_links == nullptr || m_linkCount <= 0) {
        return 0;
    }
    NETFILEENTRY* spi = m_files.GetEntry(WAYDESCFILE_SPI);
    if (spi->isOpen != 1 || spi->file.GetLength() == 0) {
        return 0;
    }
    const int64_t packedTable = m_edgeBuilder ? m_edgeBuilder->GetSignpostReader().GetPackedLength() : 0;
    // The index at its inflated length: values o[0], o[1], ...; the data
    // block follows the index's inflated length. Both stay inflated while
    // the file is open.
    const CSignpostBlocks::Block index = m_signpostBlocks.Get(spi, 12 + packedTable);
    const int64_t values = index ? index->length / 4 : 0;
    // Entry v also needs value v + 1 as its end, so an index of 20 bytes, 5 values, serves v from
    // 0 to 3.
    if (!index || v < 0 || v + 1 >= values) {
        return 1;
    }
    // Offsets count from the first value, not from the data block's start: values 100, 130, 170
    // put v = 1 at bytes 30 to 70 of the block.
    const uint32_t base = net_ReadU32(index->bytes.get());
    const uint32_t from = net_ReadU32(index->bytes.get() + 4 * v);
    const uint32_t to = net_ReadU32(index->bytes.get() + 4 * (v + 1));
    if (from < base || to < from) {
        return 1;
    }
    const CSignpostBlocks::Block data = m_signpostBlocks.Get(spi, 12 + packedTable + 8 + index->length);
    if (!data) {
        return 1;
    }
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(to) - base, data->length);
    int64_t at = static_cast<int64_t>(from) - base;
    bool found = false;
    std::string byLeaving;
    bool leavingFound = false;
    // An entry is two 32-bit links, a 16-bit text length with the low byte first (0x2C 0x01 is
    // 300), then the text. A text running past the range ends the scan but keeps a leaving match
    // already found.
    while (at + 10 <= end) {
        const uint8_t* entry = data->bytes.get() + at;
        const int32_t first = net_Read32(entry);
        const int32_t second = net_Read32(entry + 4);
        const int64_t length = static_cast<int64_t>(entry[8]) | static_cast<int64_t>(entry[9]) << 8;
        if (at + 10 + length > end) {
            break;
        }
        const std::string entryText(reinterpret_cast<const char*>(entry + 10), static_cast<size_t>(length));
        if (OnRoute(second)) {
            *text = entryText;
            found = true;
            break;
        }
        // The scan goes on after this match, since a later entry on the route takes precedence.
        if (!leavingFound && first == leaving) {
            byLeaving = entryText;
            leavingFound = true;
        }
        at += 10 + length;
    }
    if (!found && leavingFound) {
        *text = byLeaving;
    }
    return 1;
}
