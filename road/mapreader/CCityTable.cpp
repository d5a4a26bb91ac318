/*
 * Reads the city name lists and the reference table of the road map into memory and answers
 * lookups between names, city ids and reference numbers. Load takes the header, then each name
 * block, then the reference table, whose place is known only from the end of the last block. The
 * lookups are const and work on the two results, m_lists and m_refTable, so they find nothing
 * before Load has run. A city id counts through the lists one after the other, which is why the
 * lookups add or subtract list sizes as they move from one list to the next.
 */
#include "road/mapreader/CCityTable.h"

#include "road/mapreader/MapData.h"
#include "road/mapreader/RecordBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Unsigned byte order of two names; a name before a longer one it begins.
bool byte_less_or_equal(const MYSTRING& a, const MYSTRING& b)
{
    const size_t n = std::min(a.size(), b.size());
    // memcmp compares as unsigned char, so bytes from 0x80 up sort after ASCII whether or not
    // plain char is signed.
    const int order = std::memcmp(a.data(), b.data(), n);
    return order < 0 || (order == 0 && a.size() <= b.size());
}

// The names of one block: count, lengths, names. False when they run past
// the data; the names read before are in *names.
bool parse_city_list(const uint8_t* data, size_t length, std::vector<MYSTRING>* names, bool* any)
{
    mapbytes::Reader in(data, length);
    int32_t count = 0;
    // The length arrives as a uint8_t, so a name has at most 255 bytes.
    const bool read = mapbytes::read_name_table(in, 0, &count, [&](const uint8_t* name, uint8_t n, const uint8_t*) {
        names->emplace_back(reinterpret_cast<const char*>(name), n);
    });
    *any = count > 0;
    return read;
}

// [start, end) of a list of `size` names from a start bound and an end
// bound (0 or -1: the end), within the list.
void list_range(int64_t start, int64_t end, bool toEnd, size_t size, size_t* first, size_t* last)
{
    const auto n = static_cast<int64_t>(size);
    const int64_t from = std::clamp<int64_t>(start, 0, n);
    // Both bounds are clamped and the end is then raised to the start, so a reversed range comes
    // out empty: size 10, start 12, end 5 gives [10, 10).
    const int64_t to = toEnd ? n : std::clamp<int64_t>(end, 0, n);
    *first = static_cast<size_t>(from);
    *last = static_cast<size_t>(std::max(from, to));
}

}  // namespace

MYSTRING city_name_key(const MYSTRING& text)
{
    // Scans backwards, so the last group is found first and text behind its closing bracket is
    // ignored. In "Main Street (Springfield)" close is 24 and open is 12, so 11 characters from
    // position 13 are returned. Without a bracket pair open stays -1 and the whole text is the
    // key; "X ()" gives an empty key.
    int64_t open = -1;
    int64_t close = -1;
    int depth = 0;
    // The index is signed so that the loop can end below 0; an empty text starts at -1 and skips
    // it.
    for (int64_t i = static_cast<int64_t>(text.size()) - 1; i >= 0; --i) {
        if (text[static_cast<size_t>(i)] == ')') {
            close = i;
            ++depth;
        } else if (text[static_cast<size_t>(i)] == '(') {
            if (depth == 1) {
                open = i;
                break;
            }
            --depth;
        }
    }
    if (open > 0 && close > 0 && close > open) {
        return text.substr(static_cast<size_t>(open) + 1, static_cast<size_t>(close - open - 1));
    }
    return text;
}

int32_t CCityTable::Load()
{
    // No separator is added, so the folder text must already end with one.
    m_path = std::string(MapConfigDir != nullptr ? MapConfigDir : "") + "Cities.cty";
    const CMapFile file(m_path);
    if (!file.IsOpen()) {
        return 0;
    }
    BlockFileHeader header;
    const bool headed = read_block_file_header(file, &header);
    m_version = header.version;
    m_compressed = header.compressed;
    m_blockCount = header.blockCount;
    // Ends, sizes, lists and reference entries are appended, not replaced, so Load is for one call
    // per object.
    m_blockEnds.insert(m_blockEnds.end(), header.blockEnds.begin(), header.blockEnds.end());
    m_expandedSizes.insert(m_expandedSizes.end(), header.expandedSizes.begin(), header.expandedSizes.end());
    if (!headed || header.blockCount == 0) {
        return 0;
    }
    for (uint8_t i = 0; i < header.blockCount; ++i) {
        size_t length = 0;
        const uint8_t* data = read_block_file_block(file, header, i, m_temporaries, &length);
        if (data == nullptr) {
            m_temporaries.Free();
            return 0;
        }
        auto list = std::make_unique<std::vector<MYSTRING>>();
        bool any = false;
        const bool whole = parse_city_list(data, length, list.get(), &any);
        m_temporaries.Free();
        // The list is filed before the result is checked, which keeps the names read ahead of a
        // failure. Blocks without names are skipped, so a position in m_lists need not be the
        // block's number.
        if (any && !list->empty()) {
            m_lists.push_back(std::move(list));
        }
        if (!whole) {
            return 0;
        }
    }
    // Reached only when all blocks were read whole; after an earlier failure the reference table
    // stays empty and HasData is false.
    const bool read = ReadRefTable(file);
    m_temporaries.Free();
    return read ? 1 : 0;
}

bool CCityTable::ReadRefTable(const CMapFile& file)
{
    // back() relies on Load having returned already for a file without blocks. The table's size in
    // bytes is stored in the four bytes at this place, and its data follows up to the end of the
    // file.
    const int64_t at = m_blockEnds.back();
    uint8_t sizeBytes[4];
    if (!file.ReadAt(at, sizeBytes, sizeof sizeBytes)) {
        return false;
    }
    const int32_t size = mapbytes::les32(sizeBytes);
    const int64_t start = at + 4;
    const int64_t stored = file.Size() - start;
    // No table is not an error: Load still succeeds, but the lookups by reference number return 0.
    if (size <= 0 || stored <= 0) {
        return true;
    }
    size_t length = 0;
    const uint8_t* data = nullptr;
    // For compressed data the size is what the rest of the file expands to. Otherwise the rest is
    // read as it is and cut down to the size.
    if (m_compressed != 0) {
        data = read_map_block(file, start, stored, true, size, ZlibStatus::Required, m_temporaries, &length);
    } else {
        data = read_map_block(file, start, stored, false, 0, ZlibStatus::Required, m_temporaries, &length);
        length = std::min<size_t>(length, static_cast<size_t>(size));
    }
    if (data == nullptr) {
        return false;
    }
    // A tail shorter than an entry is dropped: 10 bytes give two entries.
    for (size_t k = 0; k + 4 <= length; k += 4) {
        m_refTable.push_back(mapbytes::les32(data + k));
    }
    return true;
}

int32_t CCityTable::GetCities(const std::vector<int32_t>& bounds, std::vector<MYSTRING>& names) const
{
    if (bounds.size() < 4 || m_lists.empty() || m_lists.size() > 2) {
        return 0;
    }
    const std::vector<MYSTRING>& list0 = *m_lists[0];
    size_t first0 = 0;
    size_t last0 = 0;
    // A start of -1 leaves both positions at 0, an empty range.
    if (bounds[0] != -1) {
        list_range(bounds[0], bounds[1], bounds[1] == 0 || bounds[1] == -1, list0.size(), &first0, &last0);
    }
    if (m_lists.size() == 1) {
        names.insert(names.end(), list0.begin() + static_cast<std::ptrdiff_t>(first0),
                     list0.begin() + static_cast<std::ptrdiff_t>(last0));
        return 0;
    }
    const std::vector<MYSTRING>& list1 = *m_lists[1];
    const auto m = static_cast<int64_t>(list0.size());
    size_t first1 = 0;
    size_t last1 = 0;
    if (bounds[2] != -1) {
        // Tested on the bound as given, before M is taken off. With M = 300 an end of 300 becomes
        // 0 and means an empty range, while a given 0 means the whole rest of list 1.
        const bool toEnd = bounds[3] == 0 || bounds[3] == -1;
        const int64_t end = bounds[3] < m ? 0 : bounds[3] - m;
        list_range(bounds[2] < m ? 0 : bounds[2] - m, end, toEnd, list1.size(), &first1, &last1);
    }
    size_t total = 0;
    const auto append = [&](const MYSTRING& name) {
        names.push_back(name);
        total += name.size();
    };
    // The merge gives sorted output only because each list is sorted by the same byte order. When
    // it stops, at most one range has names left, so the order of the two loops after it does not
    // matter.
    while (first0 < last0 && first1 < last1) {
        if (byte_less_or_equal(list0[first0], list1[first1])) {
            append(list0[first0++]);
        } else {
            append(list1[first1++]);
        }
    }
    while (first1 < last1) {
        append(list1[first1++]);
    }
    while (first0 < last0) {
        append(list0[first0++]);
    }
    std::printf("Total size of cities in memory %zu\n", total);
    return 0;
}

int32_t CCityTable::FindCityByName(const MYSTRING& displayName) const
{
    if (m_lists.empty()) {
        return -1;
    }
    const MYSTRING key = city_name_key(displayName);
    const std::vector<MYSTRING>& list0 = *m_lists[0];
    // Only the wanted name is reduced to its key; the stored names are compared whole.
    const auto it = std::find(list0.begin(), list0.end(), key);
    return it == list0.end() ? -1 : static_cast<int32_t>(it - list0.begin());
}

int32_t CCityTable::GetCityNameById(int32_t position, MYSTRING& name) const
{
    name.clear();
    if (position < 0) {
        return 1;
    }
    for (const auto& list : m_lists) {
        if (static_cast<size_t>(position) < list->size()) {
            name = city_name_key((*list)[static_cast<size_t>(position)]);
            break;
        }
    }
    return 1;
}

int32_t CCityTable::GetCityNameByRef(int32_t k, MYSTRING& name) const
{
    if (!HasData()) {
        return 0;
    }
    if (k < 0 || static_cast<size_t>(k) >= m_refTable.size()) {
        return 1;
    }
    // The id is lowered by the size of each list passed: with 300 names in list 0, id 310 becomes
    // position 10 of list 1. A negative id matches no list.
    int64_t id = m_refTable[static_cast<size_t>(k)];
    for (const auto& list : m_lists) {
        if (id >= 0 && id < static_cast<int64_t>(list->size())) {
            name = (*list)[static_cast<size_t>(id)];
            break;
        }
        id -= static_cast<int64_t>(list->size());
    }
    return 1;
}

// The reverse of GetCityNameByRef: position 10 of list 1 behind 300 names is id 310, and if entry
// 4 of the table holds 310, the reference number is 5. When 0 is returned, ref is left as it was.
int32_t CCityTable::GetRefOfCity(const MYSTRING& name, int32_t& ref) const
{
    if (!HasData()) {
        return 0;
    }
    ref = -1;
    // Compared as NUL-terminated texts.
    const char* wanted = name.c_str();
    int64_t offset = 0;
    for (const auto& list : m_lists) {
        for (size_t p = 0; p < list->size(); ++p) {
            if (std::strcmp((*list)[p].c_str(), wanted) != 0) {
                continue;
            }
            const int64_t id = offset + static_cast<int64_t>(p);
            const auto entry = std::find(m_refTable.begin(), m_refTable.end(), id);
            if (entry != m_refTable.end()) {
                ref = static_cast<int32_t>(entry - m_refTable.begin()) + 1;
            }
            // The first equal name decides; later ones are not tried even if its id has no entry.
            return 1;
        }
        offset += static_cast<int64_t>(list->size());
    }
    return 1;
}
