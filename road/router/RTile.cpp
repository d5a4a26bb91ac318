/*
 * Unpacks one tile of the road network into flat arrays and answers questions about directed link
 * ids from them. Decode loads several classes: a first pass sizes the arrays from checked block
 * sizes, a second fills them. DecodeClass loads one array of one class. SetRange must supply the
 * id range before lookups, which go through EntryOf to an array index and then cut bit fields from
 * the entry. GetConnections joins a link's word, the word after it and the stream into target ids.
 * Decoding works in one process-wide buffer, so two tiles cannot decode at once.
 */
#include "road/router/RTile.h"

#include "road/router/CLinkStore.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The arrays are filled with the files' little-endian bytes.
static_assert(std::endian::native == std::endian::little, "the tile arrays hold the files' byte order");

namespace {

// The one decoding buffer of the process.
uint8_t g_decodingBuffer[RTILE_DECODING_BUFFER];

constexpr uint32_t kOffsetMask = 0x1FFFF;

// A class block of ".snt": where it lies and its two sizes.
struct ClassBlock {
    int64_t position = 0;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
};

// Bytes of the link words, lengths and (from version 4) extra values of n
// links in a class block.
int64_t fixedBytes(int64_t n, int32_t version) { return (version >= 4 ? 8 : 6) * n; }

// The block of class c of the tile from the offset table, its sizes
// checked: it must hold the n links' words, lengths and extra values and
// fit the decoding buffer.
bool classBlock(CNetworkFiles* files, int32_t tile, int32_t c, int32_t n, int32_t version, ClassBlock* block)
{
    // The table holds k offsets of 4 bytes per tile: with k = 6, class 2 of tile 10 is read at 4 x
    // (2 + 60) = 248.
    const int32_t k = rtile_BlocksPerTile(version);
    if (c < 1 || c >= k) {
        return false;
    }
    NETFILEENTRY* snt = files->GetEntry(NETFILE_SNT);
    uint8_t word[4];
    if (!ReadFileBytes(snt, 4 * (c + static_cast<int64_t>(k) * tile), word, 4)) {
        return false;
    }
    block->position = net_ReadU32(word);
    uint8_t sizes[8];
    if (!ReadFileBytes(snt, block->position, sizes, 8)) {
        return false;
    }
    block->unpacked = net_ReadU32(sizes);
    block->packed = net_ReadU32(sizes + 4);
    // inflateClass passes the position after the 8 size bytes as an int32, so it must fit one.
    return block->unpacked >= fixedBytes(n, version) && block->unpacked <= RTILE_DECODING_BUFFER &&
           block->position + 8 <= INT32_MAX;
}

// Inflates the block into the decoding buffer: false unless exactly its
// unpacked size comes out.
bool inflateClass(CNetworkFiles* files, const ClassBlock& block)
{
    uint8_t* out = g_decodingBuffer;
    uint32_t unpacked = block.unpacked;
    uint32_t packed = block.packed;
    return ReadCompressedBlockAt(files->GetEntry(NETFILE_SNT), static_cast<int32_t>(block.position + 8), &out,
                                 RTILE_DECODING_BUFFER, &unpacked, &packed, 0) == 1 &&
           unpacked == block.unpacked;
}

uint32_t withOffset(uint32_t word, uint32_t offset) { return (word & ~kOffsetMask) | (offset & kOffsetMask); }

}  // namespace

RTile::RTile(int32_t tile) : m_tile(tile) {}

RTile::~RTile() = default;

// The end is exclusive. The options are kept by pointer and read again by GetConnections, so they
// must outlive its calls; with null options connections are decoded unfiltered.
void RTile::SetRange(int32_t first, int32_t end, const CRouteOptions* options, uint8_t useLinkMask)
{
    m_first = first;
    m_end = end;
    m_options = options;
    m_useLinkMask = useLinkMask;
}

// Returns 1 even when listed classes could not be read; m_loaded then tells which are there, and
// EntryOf refuses ids of the others. A -1 in the list gives 0 before an array is touched.
int32_t RTile::Decode(const int32_t* classes, int32_t n, const int32_t counts[6], CNetworkFiles* files)
{
    std::copy_n(counts, 6, m_counts);
    if (files == nullptr || n <= 0 || classes == nullptr || m_tile < 0) {
        return RTILE_NO_DATA;
    }
    const int32_t version = files->GetDataVersion();
    const bool extrasStored = version >= 4;
    // The listed classes, each once, in list order.
    std::vector<int32_t> list;
    for (int32_t i = 0; i < n; ++i) {
        if (classes[i] == -1) {
            return 0;
        }
        if (classes[i] > 2) {
            m_hasExtras = 1;
        }
        if (classes[i] >= 0 && classes[i] < 6 && std::find(list.begin(), list.end(), classes[i]) == list.end()) {
            list.push_back(classes[i]);
        }
    }
    CRouteTileReader& reader = CRouteTileReader::Instance();
    // Sizes from checked values only: a class whose block cannot hold its
    // links is not loaded.
    int64_t links[6] = {};
    int64_t streamBytes[6] = {};
    ClassBlock blocks[6];
    int64_t totalLinks = 0;
    int64_t totalStream = 0;
    for (int32_t c : list) {
        const int64_t nc = std::max(counts[c], 0) / 2;
        if (nc == 0) {
            continue;
        }
        if (c == 0) {
            if (!reader.HasClassZeroBlock(m_tile, static_cast<int32_t>(nc), version)) {
                continue;
            }
            streamBytes[c] = reader.GetClassZeroStreamSize(m_tile, static_cast<int32_t>(nc), version) & ~1;
        } else {
            if (!classBlock(files, m_tile, c, static_cast<int32_t>(nc), version, &blocks[c])) {
                continue;
            }
            // What the fixed parts leave is stream, cut to whole uint16s: 10 links of version 4 in
            // 201 bytes leave 201 - 80 = 121, so 120 bytes or 60 entries.
            streamBytes[c] = (blocks[c].unpacked - fixedBytes(nc, version)) & ~int64_t{1};
        }
        m_loaded[c] = 1;
        links[c] = nc;
        totalLinks += nc;
        totalStream += streamBytes[c];
    }
    m_decodedFrom = files->GetSerial();
    m_decodedClasses = n;
    if (totalLinks == 0) {
        return 1;
    }
    // One word more than links, because GetConnections reads the following word's offset to find
    // where a link's entries end.
    m_linkWords.assign(static_cast<size_t>(totalLinks + 1), 0);
    m_attributes.assign(static_cast<size_t>(totalLinks), 0);
    m_stream.assign(static_cast<size_t>(totalStream / 2), 0);
    m_extras.clear();
    if (m_hasExtras == 1) {
        m_extras.assign(static_cast<size_t>(totalLinks), 0);
    }
    m_byteSize = static_cast<int32_t>(4 * (totalLinks + 1) + 2 * totalLinks + 2 * (totalStream / 2) +
                                      (m_hasExtras == 1 ? 2 * totalLinks : 0));

    size_t linkAt = 0;
    size_t streamAt = 0;
    // A class that fails here loses its loaded mark and takes no room, so the next class is
    // written where it would have been. EntryOf counts loaded classes in ascending order, so the
    // list has to ascend for ids and entries to agree.
    for (int32_t c : list) {
        if (m_loaded[c] == 0) {
            continue;
        }
        const size_t nc = static_cast<size_t>(links[c]);
        if (c == 0) {
            const CLASSZERODEST dest = {&m_linkWords[linkAt], &m_attributes[linkAt], m_stream.data() + streamAt,
                                        static_cast<int32_t>(m_stream.size() - streamAt)};
            if (reader.ReadClassZero(m_tile, static_cast<int32_t>(nc), dest, version, files) == 0) {
                m_loaded[c] = 0;
                continue;
            }
        } else {
            if (!inflateClass(files, blocks[c])) {
                m_loaded[c] = 0;
                continue;
            }
            // The block holds n words, n lengths at byte 4n, the stream at 6n and, from version 4,
            // n extra values at its end.
            net_Copy(&m_linkWords[linkAt], g_decodingBuffer, 4 * nc);
            net_Copy(&m_attributes[linkAt], g_decodingBuffer + 4 * nc, 2 * nc);
            // Class 1's stream moves back over the last uint16 of class 0's
            // when the offsets say class 0's stream ends off a 4-byte step.
            if (c == 1 && streamAt > 0) {
                // Offsets count uint16s, hence the factor 2. First offsets 0 and 7 give d = 14,
                // which is off a 4-byte step, so the stream moves back by one; with 3 class 0
                // links of version 4, d = 14 + 6 = 20 and it stays.
                int64_t d = 2 * (static_cast<int64_t>(m_linkWords[linkAt] & kOffsetMask) -
                                 static_cast<int64_t>(m_linkWords[0] & kOffsetMask));
                if (extrasStored) {
                    d += 2 * links[0];
                }
                if (d % 4 != 0) {
                    --streamAt;
                }
            }
            net_Copy(m_stream.data() + streamAt, g_decodingBuffer + 6 * nc, static_cast<size_t>(streamBytes[c]));
            if (m_hasExtras == 1 && c > 2 && extrasStored) {
                net_Copy(&m_extras[linkAt], g_decodingBuffer + blocks[c].unpacked - 2 * nc, 2 * nc);
            }
        }
        linkAt += nc;
        streamAt += static_cast<size_t>(streamBytes[c] / 2);
    }
    if (m_hasExtras == 1) {
        // The first loaded link's offset becomes the zero point, so GetConnections finds that
        // link's entries at stream index 0.
        m_baseOffset = static_cast<int32_t>(m_linkWords[0] & kOffsetMask);
    }
    // The word after the last loaded link takes the final stream position as its offset. With
    // class 0 alone that word stays as ReadClassZero left it.
    if (!(list.size() == 1 && list[0] == 0)) {
        m_linkWords[linkAt] = withOffset(m_linkWords[linkAt], static_cast<uint32_t>(streamAt));
    }
    m_kind = RTILE_KIND_FULL;
    return 1;
}

// Loads a single array of one class, picked by the selector: 1 to 4 the link words, 5 the lengths,
// 6 to 8 the extra values.
int32_t RTile::DecodeClass(int32_t linkClass, const int32_t counts[6], CNetworkFiles* files, int32_t selector)
{
    m_singleClass = static_cast<uint8_t>(linkClass);
    std::copy_n(counts, 6, m_counts);
    if (files == nullptr || m_tile < 0 || linkClass < 0 || linkClass > 5) {
        return RTILE_NO_DATA;
    }
    // Marked before reading: when the block is missing or bad the call still returns 1, and on a
    // tile with empty arrays the getters' size checks turn the class's ids into 0.
    m_loaded[linkClass] = 1;
    if (selector == 5) {
        m_kind = RTILE_KIND_ATTRIBUTES;
    } else if (selector >= 6 && selector <= 8) {
        m_kind = RTILE_KIND_EXTRAS;
    } else if (selector >= 1 && selector <= 4) {
        m_kind = RTILE_KIND_WORDS;
    }
    const int32_t version = files->GetDataVersion();
    const int64_t n = std::max(counts[linkClass], 0) / 2;
    if (n == 0) {
        return 1;
    }
    // The class's block: class 0 from the class-0 data, the others from
    // ".snt".
    const uint8_t* block = nullptr;
    int64_t length = 0;
    std::vector<uint8_t> classZero;
    if (linkClass == 0) {
        if (!CRouteTileReader::Instance().ReadClassZeroBlock(m_tile, static_cast<int32_t>(n), version, files,
                                                             &classZero)) {
            return 1;
        }
        block = classZero.data();
        length = static_cast<int64_t>(classZero.size());
    } else {
        ClassBlock b;
        if (!classBlock(files, m_tile, linkClass, static_cast<int32_t>(n), version, &b) || !inflateClass(files, b)) {
            return 1;
        }
        block = g_decodingBuffer;
        length = b.unpacked;
    }
    const size_t nc = static_cast<size_t>(n);
    if (m_kind == RTILE_KIND_WORDS) {
        m_linkWords.resize(nc);
        net_Copy(m_linkWords.data(), block, 4 * nc);
        m_byteSize = static_cast<int32_t>(4 * nc);
    } else if (m_kind == RTILE_KIND_ATTRIBUTES) {
        // After the words (and, in class 0, the end word).
        const size_t at = 4 * nc + (linkClass == 0 ? 4 : 0);
        m_attributes.resize(nc);
        net_Copy(m_attributes.data(), block + at, 2 * nc);
        m_byteSize = static_cast<int32_t>(2 * nc);
    } else if (m_kind == RTILE_KIND_EXTRAS && version >= 4) {
        // Data before version 4 has no extra values: they read 0.
        m_extras.resize(nc);
        net_Copy(m_extras.data(), block + length - 2 * static_cast<int64_t>(nc), 2 * nc);
        m_byteSize = static_cast<int32_t>(2 * nc);
        m_hasExtras = 1;
    }
    return 1;
}

int64_t RTile::GetLoadedIds() const
{
    int64_t ids = 0;
    for (int32_t c = 0; c < 6; ++c) {
        if (m_loaded[c] != 0) {
            ids += 2 * static_cast<int64_t>(std::max(m_counts[c], 0) / 2);
        }
    }
    return ids;
}

// Adds up all class counts to find the id's class and only the loaded ones to find its position.
// With first id 100, counts 10, 6, 4 and classes 0 and 2 loaded, id 117 is 17 - 16 + 10 = 11. The
// id's own class is not checked for being loaded; EntryOf does that.
int32_t RTile::PositionOf(int32_t directed) const
{
    const int64_t rel = static_cast<int64_t>(directed) - m_first;
    int64_t before = 0;
    int64_t loadedBefore = 0;
    for (int32_t c = 0; c < 6; ++c) {
        const int64_t count = std::max(m_counts[c], 0);
        if (rel >= before && rel < before + count) {
            return static_cast<int32_t>(rel - before + loadedBefore);
        }
        before += count;
        if (m_loaded[c] != 0) {
            loadedBefore += count;
        }
    }
    return -1;
}

// Both directions of a link share an entry, hence the halving: in the same tile ids 116 and 117
// have positions 10 and 11 and so entry 5. An id outside the range or in a class not loaded gives
// -1, which the getters turn into 0.
int32_t RTile::EntryOf(int32_t directed) const
{
    if (directed < m_first || directed >= m_end) {
        return -1;
    }
    // The position among the loaded classes, as PositionOf counts it.
    const int64_t rel = static_cast<int64_t>(directed) - m_first;
    int64_t before = 0;
    int64_t loadedBefore = 0;
    for (int32_t c = 0; c < 6; ++c) {
        const int64_t count = std::max(m_counts[c], 0);
        if (rel < before + count) {
            return m_loaded[c] != 0 ? static_cast<int32_t>(rel - before + loadedBefore) / 2 : -1;
        }
        before += count;
        if (m_loaded[c] != 0) {
            loadedBefore += count;
        }
    }
    return -1;
}

int32_t RTile::Word(int32_t directed, uint32_t* word) const
{
    const int32_t entry = EntryOf(directed);
    if (entry < 0 || static_cast<size_t>(entry) >= m_linkWords.size()) {
        return 0;
    }
    *word = m_linkWords[static_cast<size_t>(entry)];
    return 1;
}

bool RTile::Extra(int32_t directed, uint16_t* value) const
{
    const int32_t entry = EntryOf(directed);
    if (m_hasExtras == 0 || entry < 0 || static_cast<size_t>(entry) >= m_extras.size()) {
        return false;
    }
    *value = m_extras[static_cast<size_t>(entry)];
    return true;
}

// The kind sits in bits 23 to 26 of the word, 0 to 15. As 0 also stands for a link that is not
// loaded, callers cannot tell the two apart.
uint8_t RTile::GetLinkKind(int32_t directed) const
{
    uint32_t w = 0;
    return Word(directed, &w) != 0 ? static_cast<uint8_t>((w >> 23) & 0xF) : 0;
}

uint8_t RTile::GetRoadType(int32_t directed) const
{
    uint32_t w = 0;
    return Word(directed, &w) != 0 ? static_cast<uint8_t>(w >> 27) : 0;
}

uint16_t RTile::GetLength(int32_t directed) const
{
    const int32_t entry = EntryOf(directed);
    if (entry < 0 || static_cast<size_t>(entry) >= m_attributes.size()) {
        return 0;
    }
    return m_attributes[static_cast<size_t>(entry)];
}

// Bit 17 set means restricted. A link whose word cannot be read gives 0 too, so it counts as
// restricted.
uint8_t RTile::IsUnrestricted(int32_t directed) const
{
    uint32_t w = 0;
    return Word(directed, &w) != 0 && ((w >> 17) & 1) == 0 ? 1 : 0;
}

// An extra value splits into 3, 4 and 9 bits: 0xA6F0 gives difficulty 5, middle field 3 and low
// field 240.
uint8_t RTile::GetDifficulty(int32_t directed) const
{
    uint16_t e = 0;
    return Extra(directed, &e) ? static_cast<uint8_t>(e >> 13) : 0;
}

uint8_t RTile::GetExtraMid(int32_t directed) const
{
    uint16_t e = 0;
    return Extra(directed, &e) ? static_cast<uint8_t>((e >> 9) & 0xF) : 0;
}

uint16_t RTile::GetExtraLow(int32_t directed) const
{
    uint16_t e = 0;
    return Extra(directed, &e) ? static_cast<uint16_t>(e & 0x1FF) : 0;
}

// Finds the entry once for the four fields. Each array has its own size check, since DecodeClass
// fills only one of them.
RTILEFIELDS RTile::GetFields(int32_t directed) const
{
    RTILEFIELDS f = {0, 0, 0, 0};
    const int32_t entry = EntryOf(directed);
    if (entry < 0) {
        return f;
    }
    const size_t j = static_cast<size_t>(entry);
    if (j < m_linkWords.size()) {
        const uint32_t w = m_linkWords[j];
        f.linkKind = static_cast<uint8_t>((w >> 23) & 0xF);
        f.roadType = static_cast<uint8_t>(w >> 27);
    }
    if (j < m_attributes.size()) {
        f.length = m_attributes[j];
    }
    if (m_hasExtras != 0 && j < m_extras.size()) {
        f.difficulty = static_cast<uint8_t>(m_extras[j] >> 13);
    }
    return f;
}

// Returns 0 only when the options refuse the link; an unloaded link or an empty list is 1 with a
// count of 0. The array targets needs room for ROUTE_MAX_CONNECTIONS ids.
int32_t RTile::GetConnections(const CLinkStore* store, int32_t directed, int32_t* targets, uint8_t* count) const
{
    *count = 0;
    const int32_t j = EntryOf(directed);
    if (j < 0 || static_cast<size_t>(j) + 1 >= m_linkWords.size() || m_stream.empty()) {
        return 1;
    }
    const uint32_t w = m_linkWords[static_cast<size_t>(j)];
    const uint32_t next = m_linkWords[static_cast<size_t>(j) + 1];
    const uint8_t difficulty = m_options != nullptr && m_options->GetTrailMode() != 0 ? GetDifficulty(directed) : 0;
    int32_t forward = 0;
    int32_t offset = 0;
    int32_t width = 0;
    if (m_options != nullptr) {
        m_options->UnpackConnections(w, &forward, &offset, &width, difficulty);
        if (width == CONNECTION_WIDTH_REFUSED) {
            return 0;
        }
    } else {
        forward = static_cast<int32_t>((w >> 19) & 0xF);
        offset = static_cast<int32_t>(w & kOffsetMask);
        width = ((w >> 18) & 1) != 0 ? 4 : 2;
    }
    // Both offsets count from the base offset.
    const int64_t start = static_cast<int64_t>(offset) - m_baseOffset;
    const int64_t nextOffset = static_cast<int64_t>(next & kOffsetMask) - m_baseOffset;
    const int64_t step = width / 2;
    int64_t first = start;
    int64_t n = forward;
    // The even id's entries lie first and the odd id's after them. With start 100, next offset
    // 112, width 4 and forward count 2, the even id reads 2 entries at 100 and the odd id 12 / 2 -
    // 2 = 4 entries at 104.
    if (directed % 2 != 0) {
        n = (nextOffset - start) / step - forward;
        first = start + step * forward;
    }
    // Only entries inside the stream, none for a negative count.
    const int64_t held = static_cast<int64_t>(m_stream.size());
    if (n <= 0 || first < 0 || first >= held) {
        return 1;
    }
    n = std::min(n, (held - first) / step);
    const uint16_t* entries = m_stream.data() + first;
    if (m_useLinkMask != 0 && store != nullptr) {
        DecodeMaskedConnections(store, directed, static_cast<int32_t>(first), width, static_cast<int32_t>(n),
                                targets, count);
    } else if (m_options != nullptr) {
        m_options->DecodeConnections(entries, width, m_first, static_cast<int32_t>(n), targets, count);
    } else {
        CRouteOptions::DecodeAllConnections(entries, width, m_first, static_cast<int32_t>(n), targets, count);
    }
    return 1;
}

// Lets masked links past the options: a masked link keeps all its targets, and another link keeps
// its filtered targets plus the masked ones.
void RTile::DecodeMaskedConnections(const CLinkStore* store, int32_t directed, int32_t offset, int32_t width,
                                    int32_t n, int32_t* targets, uint8_t* count) const
{
    // Every entry of the direction is read; the lists keep at most 16.
    const uint16_t* entries = m_stream.data() + offset;
    int32_t all[ROUTE_MAX_CONNECTIONS];
    uint8_t allCount = 0;
    CRouteOptions::DecodeAllConnections(entries, width, m_first, n, all, &allCount);
    if (store->IsDirectedLinkMasked(directed) != 0) {
        std::copy_n(all, allCount, targets);
        *count = allCount;
        return;
    }
    uint8_t filtered = 0;
    if (m_options != nullptr) {
        m_options->DecodeConnections(entries, width, m_first, n, targets, &filtered);
    } else {
        CRouteOptions::DecodeAllConnections(entries, width, m_first, n, targets, &filtered);
    }
    // The masked targets after the filtered ones: a target can stand twice.
    int32_t written = filtered;
    // The limit keeps the writes inside targets: with room for 16, 14 filtered and 5 masked
    // targets, only 2 of the masked are added.
    for (int32_t i = 0; i < allCount && written < ROUTE_MAX_CONNECTIONS; ++i) {
        if (store->IsDirectedLinkMasked(all[i]) != 0) {
            targets[written++] = all[i];
        }
    }
    *count = static_cast<uint8_t>(written);
}
