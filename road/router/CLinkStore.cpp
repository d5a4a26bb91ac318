/*
 * Keeps the state of a search leg on top of a tile index: which directed links belong to the
 * corridor, which links are masked, and the slots of the tiles in use. SetLevelTiles has to come
 * before the slot calls, since it creates the slot map; GetOrCreateTileSlots then adds arrays tile
 * by tile for SetTileSlot and GetTileSlot. Clear drops the leg's state but leaves the tile index,
 * the files and the shape callback in place. Shapes do not depend on the leg.
 */
#include "road/router/CLinkStore.h"

#include "road/router/NetBytes.h"
#include "road/router/utilities.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Bytes of one shape point in ".pts".
constexpr int64_t kPointBytes = 8;

bool usable(const NETFILEENTRY* entry) { return entry != nullptr && entry->isOpen != 0; }

// Link 5 gives 8 with shift 2 and 9 with shift 1. The cast through uint32_t makes an extreme link
// number wrap instead of overflowing.
int32_t directedOf(int64_t link, int64_t shift) { return static_cast<int32_t>(static_cast<uint32_t>(2 * link - shift)); }

}  // namespace

CLinkStore::CLinkStore() = default;

CLinkStore::~CLinkStore() = default;

// The file set is not owned and must stay alive while shapes or the mask are read. A second call
// destroys the earlier index, so pointers from GetTileIndex have to be fetched again.
int32_t CLinkStore::AttachFiles(CNetworkFiles* files)
{
    m_tileIndex = std::make_unique<CTileIndex>();
    m_tileIndex->ReadHeader(files);
    m_tileIndex->Load();
    m_files = files;
    return 1;
}

int32_t CLinkStore::Reset()
{
    Clear();
    return 1;
}

void CLinkStore::Clear()
{
    m_tileSlots.reset();
    // This pointer leads into the map just freed, so it must go with it.
    m_slots = nullptr;
    m_corridorMask.Release();
    m_linkMask.Release();
    for (std::vector<int32_t>& list : m_levelTiles) {
        list.clear();
    }
    m_destinationTiles.clear();
    m_corridorLinkCount = 0;
}

int32_t CLinkStore::GetDirectedPair(int32_t link, int32_t* first, int32_t* second) const
{
    *first = directedOf(link, 2);
    *second = directedOf(link, 1);
    return 1;
}

int32_t CLinkStore::GetDirectedId(int32_t link, int32_t flag) const
{
    return flag != 0 ? directedOf(link, 2) : directedOf(link, 1);
}

int32_t CLinkStore::GetLinkOfDirected(int32_t directed, int32_t* link) const
{
    // Ids 8 and 9 both give link 5: (8 + 2) / 2 and (9 + 1) / 2. Comparing the remainder with 0
    // also covers odd negative ids, whose remainder is -1.
    const int64_t d = directed;
    *link = static_cast<int32_t>((d % 2 != 0 ? d + 1 : d + 2) / 2);
    return 1;
}

int32_t CLinkStore::GetLinkCount() const
{
    if (m_tileIndex == nullptr || m_tileIndex->GetTileCount() == 0) {
        return 0;
    }
    const TILERECORD* last = m_tileIndex->GetRecord(m_tileIndex->GetTileCount() - 1);
    // Ids start at 0 and come in pairs, so a last id of 199 means 100 links.
    return static_cast<int32_t>((static_cast<int64_t>(last->lastDirected) + 1) / 2);
}

uint8_t CLinkStore::IsGeographic() const { return m_tileIndex != nullptr ? m_tileIndex->IsGeographic() : 0; }

int32_t CLinkStore::ReadShape(int32_t link, std::vector<tagVERTEX>* points)
{
    NETFILEENTRY* entry = m_files != nullptr ? m_files->GetEntry(NETFILE_PTS) : nullptr;
    if (!usable(entry) || link < 1) {
        return 0;
    }
    points->clear();
    // A link beyond the offset table, or offsets that are reversed or reach
    // past the file, has no points.
    uint8_t offsets[8] = {};
    if (!ReadFileBytes(entry, 4 * static_cast<int64_t>(link), offsets, 8)) {
        return 1;
    }
    const int64_t start = net_ReadU32(offsets);
    const int64_t end = net_ReadU32(offsets + 4);
    const int64_t n = (end - start) / kPointBytes;
    // The division drops an incomplete last point and gives 0 or less for reversed offsets. The
    // end is checked before the buffer is allocated, so damaged offsets cannot ask for more bytes
    // than the file has.
    if (n <= 0 || end > entry->file.GetLength()) {
        return 1;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(n * kPointBytes));
    if (!ReadFileBytes(entry, start, bytes.data(), static_cast<int64_t>(bytes.size()))) {
        return 1;
    }
    points->resize(static_cast<size_t>(n));
    for (size_t i = 0; i < points->size(); ++i) {
        (*points)[i] = {net_Read32(&bytes[8 * i]), net_Read32(&bytes[8 * i + 4])};
    }
    return 1;
}

int32_t CLinkStore::GetShape(int32_t link, std::vector<tagVERTEX>* points)
{
    points->clear();
    if (m_shapeCallback != nullptr) {
        int16_t count = 0;
        tagVERTEX* given = nullptr;
        const int16_t r = static_cast<int16_t>(m_shapeCallback(link, &count, &given));
        if (given == nullptr || r <= 0) {
            return 0;
        }
        points->assign(given, given + std::max<int16_t>(count, 0));
        return 1;
    }
    ReadShape(link, points);
    return 1;
}

int32_t CLinkStore::GetShape(int32_t link, tagVERTEX* buffer, int32_t capacity, int16_t* count)
{
    std::vector<tagVERTEX> points;
    const int32_t r = GetShape(link, &points);
    // The count is handed back in 16 bits, hence the cap of 32767. With 25 points and a capacity
    // of 10 the first 10 are copied and the result stays 1; a null buffer gives a count of 0.
    const size_t n = buffer == nullptr ? 0 : std::min<size_t>(points.size(), static_cast<size_t>(std::clamp(capacity, 0, 32767)));
    std::copy_n(points.begin(), n, buffer);
    *count = static_cast<int16_t>(n);
    return r;
}

int32_t CLinkStore::SetShapeCallback(SHAPECALLBACK callback)
{
    m_shapeCallback = callback;
    return 1;
}

int32_t CLinkStore::SetTileOption(int32_t) { return 1; }

int32_t CLinkStore::ReleaseLinkMask()
{
    m_linkMask.Release();
    return 0;
}

void CLinkStore::LoadLinkMask()
{
    m_destinationTiles.clear();
    NETFILEENTRY* entry = m_files != nullptr ? m_files->GetEntry(NETFILE_SXT) : nullptr;
    if (!usable(entry)) {
        return;
    }
    CStdFile& file = entry->file;
    file.SeekToBegin();
    file.Seek(SXT_HEADER_SIZE, STDFILE_SEEK_BEGIN);
    uint8_t speeds = 0;
    file.Read(&speeds, 1);
    // The speeds are byte pairs, so a count of 33 skips 66 bytes to reach the compressed mask.
    file.Seek(2 * speeds, STDFILE_SEEK_CURRENT);
    const int32_t at = file.GetPosition();
    uint8_t* data = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    if (ReadCompressedBlock(entry, at, &data, 0, &unpacked, &packed, 1) == 1) {
        m_linkMask.Assign(data, static_cast<int32_t>(std::min<uint32_t>(unpacked, INT32_MAX)));
        std::printf("pvtarray %d\n", static_cast<int32_t>(std::min<uint32_t>(unpacked, INT32_MAX)));
        delete[] data;
    }
}

uint8_t CLinkStore::IsLinkMasked(int32_t link) const
{
    if (m_linkMask.ByteCount() <= 1 || m_linkMask.GetData() == nullptr) {
        return 0;
    }
    return static_cast<uint8_t>(m_linkMask.GetBit(link));
}

uint8_t CLinkStore::IsDirectedLinkMasked(int32_t directed) const
{
    int32_t link = 0;
    // Both directions share the link's one bit: ids 8 and 9 test bit 5.
    GetLinkOfDirected(directed, &link);
    return static_cast<uint8_t>(m_linkMask.GetBit(link));
}

void CLinkStore::SetLevelTiles(const std::vector<int32_t> lists[LINKSTORE_LEVELS])
{
    for (int32_t n = 0; n < LINKSTORE_LEVELS; ++n) {
        m_levelTiles[n] = lists[n];
    }
    const int64_t bits = m_tileIndex != nullptr && m_tileIndex->GetTileCount() > 0
                             ? static_cast<int64_t>(m_tileIndex->GetRecord(m_tileIndex->GetTileCount() - 1)->lastDirected) + 1
                             : 0;
    m_corridorMask.Resize(net_Clamp32(bits));
    // The lowest level comes last because MarkTile rewrites a tile's whole span, so the last
    // marking is the one that stays.
    for (int32_t n = LINKSTORE_LEVELS - 1; n >= 0; --n) {
        for (int32_t tile : m_levelTiles[n]) {
            MarkTile(n, tile);
        }
    }
    m_tileSlots = std::make_unique<std::unordered_map<int32_t, std::vector<int32_t>>>();
    m_slots = nullptr;
}

int32_t CLinkStore::MarkTile(int32_t level, int32_t tile)
{
    int32_t counts[6] = {};
    int32_t first = 0;
    if (m_tileIndex == nullptr || m_tileIndex->GetClassCounts(tile, counts) == 0 || !FirstOf(tile, &first)) {
        return m_corridorLinkCount;
    }
    // Counts from a damaged table may be negative or sum past 32 bits.
    int64_t cumulative[6] = {};
    int64_t sum = 0;
    for (int c = 0; c < 6; ++c) {
        sum += std::max(counts[c], 0);
        cumulative[c] = sum;
    }
    // Relies on the tile's ids being ordered by class. With first id 20 and counts of 3, 2 and 4
    // for classes 0 to 2 and 0 for the rest, level 1 clears ids 20 to 28, sets 20 to 24 and adds 5
    // to the link count. That count runs on over calls until Clear sets it to 0.
    m_corridorMask.SetRange(first, net_Clamp32(first + cumulative[5] - 1), 0);
    const int64_t marked = cumulative[std::clamp(level, 0, 5)];
    if (marked > 0) {
        m_corridorMask.SetRange(first, net_Clamp32(first + marked - 1), 1);
    }
    m_corridorLinkCount = net_Clamp32(m_corridorLinkCount + marked);
    return m_corridorLinkCount;
}

int16_t CLinkStore::LevelOfTile(int32_t tile) const
{
    // Level 0 is not searched, since a tile in no list gives the same 0.
    for (int16_t n = LINKSTORE_LEVELS - 1; n >= 1; --n) {
        const std::vector<int32_t>& list = m_levelTiles[n];
        if (std::find(list.begin(), list.end(), tile) != list.end()) {
            return n;
        }
    }
    return 0;
}

uint8_t CLinkStore::IsInCorridor(int32_t directed) const { return static_cast<uint8_t>(m_corridorMask.GetBit(directed)); }

uint8_t CLinkStore::SetCorridorBit(int32_t directed, int32_t value)
{
    return static_cast<uint8_t>(m_corridorMask.SetBit(directed, value));
}

void CLinkStore::AddDestinationTile(int32_t tile) { m_destinationTiles.push_back(tile); }

int32_t CLinkStore::HasDestinationTile() const
{
    return std::any_of(m_destinationTiles.begin(), m_destinationTiles.end(), [](int32_t t) { return t != 0; }) ? 1
                                                                                                                : 0;
}

bool CLinkStore::FirstOf(int32_t tile, int32_t* first) const
{
    const TILERECORD* r = m_tileIndex != nullptr ? m_tileIndex->GetRecord(tile) : nullptr;
    if (r == nullptr) {
        return false;
    }
    *first = r->firstDirected;
    return true;
}

void CLinkStore::GetOrCreateTileSlots(int32_t level, int32_t tile, int64_t limit)
{
    // An array keeps the size it was first made with, even when a later call asks for a higher
    // level.
    if (m_tileSlots == nullptr || m_tileSlots->count(tile) != 0) {
        return;
    }
    int32_t counts[6] = {};
    if (m_tileIndex == nullptr || m_tileIndex->GetClassCounts(tile, counts) == 0) {
        return;
    }
    int64_t slots = 0;
    for (int c = 0; c <= std::clamp(level, 0, 5); ++c) {
        slots += std::max(counts[c], 0);
    }
    // No more slots than the tile has directed ids.
    const TILERECORD* r = m_tileIndex->GetRecord(tile);
    // With class counts of 3, 2 and 4, level 1 asks for 5 slots; a limit of 4 cuts them to 4, and
    // the fifth id then has no slot.
    slots = std::min<int64_t>({slots, static_cast<int64_t>(r->lastDirected) - r->firstDirected + 1, limit});
    if (slots <= 0) {
        return;
    }
    try {
        m_tileSlots->emplace(tile, std::vector<int32_t>(static_cast<size_t>(slots), -1));
    } catch (const std::bad_alloc&) {
        // A tile whose slots cannot be had keeps none.
    }
}

// Needs the slot map, which both callers check first. A miss is not remembered, so an array
// created later is still found.
std::vector<int32_t>* CLinkStore::SlotsOf(int32_t tile)
{
    if (m_slots != nullptr && m_slotsTile == tile) {
        return m_slots;
    }
    auto it = m_tileSlots->find(tile);
    if (it == m_tileSlots->end()) {
        return nullptr;
    }
    // Arrays of the map keep their place while others are added.
    m_slotsTile = tile;
    m_slots = &it->second;
    return m_slots;
}

// The slot is the id's distance from the tile's first id: with first id 20, id 23 uses slot 3. A
// value for an id without a slot is dropped silently. GetTileSlot finds the tile from the id, so
// the value is read back only if the caller passed that same tile.
void CLinkStore::SetTileSlot(int32_t directed, int32_t value, int32_t tile)
{
    int32_t first = 0;
    if (m_tileSlots == nullptr || !FirstOf(tile, &first)) {
        return;
    }
    std::vector<int32_t>* slots = SlotsOf(tile);
    const int64_t offset = static_cast<int64_t>(directed) - first;
    if (slots != nullptr && offset >= 0 && offset < static_cast<int64_t>(slots->size())) {
        (*slots)[static_cast<size_t>(offset)] = value;
    }
}

int32_t CLinkStore::GetTileSlot(int32_t directed)
{
    if (m_tileSlots == nullptr || m_tileIndex == nullptr) {
        return -1;
    }
    const int32_t tile = m_tileIndex->FindTileOfDirected(directed);
    int32_t first = 0;
    if (!FirstOf(tile, &first)) {
        return -1;
    }
    std::vector<int32_t>* slots = SlotsOf(tile);
    const int64_t offset = static_cast<int64_t>(directed) - first;
    if (slots == nullptr || offset < 0 || offset >= static_cast<int64_t>(slots->size())) {
        // New slots also hold -1, so a caller cannot tell an id without a slot from one that was
        // never set.
        return -1;
    }
    return (*slots)[static_cast<size_t>(offset)];
}
