// The city names of the road map, read once from "Cities.cty" in the map's
// folder: the city lists (one block each, names sorted by unsigned bytes),
// the reference table (entry k: the city id of city reference k + 1) and
// the map data version in the file's first byte. City ids number the
// lists' names in file order: list 1's ids continue after list 0's.
// No lock of its own: the map data reader's mutex serialises its callers
// and the work buffers.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/BlockFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The key of a display name: the text inside its last parenthesised group
// ("Main Street (Springfield)" gives "Springfield"), else the whole text;
// also the whole text when the group opens at the text's first character.
MYSTRING city_name_key(const MYSTRING& text);

class CCityTable {
public:
    CCityTable() = default;
    CCityTable(const CCityTable&) = delete;
    CCityTable& operator=(const CCityTable&) = delete;

    // MapConfigDir + "Cities.cty" (the bare name without a folder), opened
    // for reading. 0 when it does not open, has no block or a block of size
    // 0 or less, or a block or the reference table cannot be read or
    // expanded; the lists read before stay. A block with a count of 0 or
    // less adds no list; one whose names run past its data keeps the names
    // before. A reference table larger than its data keeps the entries
    // present.
    int32_t Load();

    uint8_t GetVersion() const { return m_version; }

    // Appends the names within the bounds {start0, end0, start1, end1} (an
    // end of 0 or -1: to the list's end; a start of -1: none of that list).
    // One list: its range alone. Two lists: the ranges merged by unsigned
    // bytes (list 0 first on equal names), list 1's range from start1 - M
    // to end1 - M (M the size of list 0), and the total size of the names
    // printed. Nothing for empty bounds, no list or more than two. Always 0.
    int32_t GetCities(const std::vector<int32_t>& bounds, std::vector<MYSTRING>& names) const;
    // The first position in list 0 of the display name's key, or -1.
    int32_t FindCityByName(const MYSTRING& displayName) const;
    // The key of the name at the position of the first list longer than the
    // position; empty when none is, or for -1. 1.
    int32_t GetCityNameById(int32_t position, MYSTRING& name) const;
    // The name of the city id in reference table entry k (the name is kept
    // when the id lies beyond the lists or k beyond the table); 0 without
    // lists or reference table, else 1.
    int32_t GetCityNameByRef(int32_t k, MYSTRING& name) const;
    // The reference number (1-based) of the city of that name, -1 when no
    // list holds it or no entry holds its id; 0 without lists or reference
    // table, else 1.
    int32_t GetRefOfCity(const MYSTRING& name, int32_t& ref) const;

    const std::vector<std::unique_ptr<std::vector<MYSTRING>>>& Lists() const { return m_lists; }
    const std::vector<int32_t>& RefTable() const { return m_refTable; }

private:
    bool ReadBlocks(const CMapFile& file);
    bool ReadRefTable(const CMapFile& file);
    bool HasData() const { return !m_lists.empty() && !m_refTable.empty(); }

    std::string m_path;
    uint8_t m_version = 0;
    uint8_t m_compressed = 0;
    uint8_t m_blockCount = 0;
    std::vector<int32_t> m_blockEnds;
    std::vector<int32_t> m_expandedSizes;
    // bigPackedBlock and bigBlock: freed after each block.
    BlockTemporaries m_temporaries;
    std::vector<int32_t> m_refTable;
    std::vector<std::unique_ptr<std::vector<MYSTRING>>> m_lists;
};
