// One city of a name index in memory: the names of its named objects, the
// table from object id to name number, the record words and kind bytes,
// its point-of-interest categories and the objects' attributes, built from
// the city's block in the theme's ".nme" and (except for the towns index)
// ".poa" files. The use cases that asked for the city are kept with it.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/BlockFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CNameIndex;

// An attribute value handed to callers: the attribute kind and its value,
// a text (kinds 5, 11, 12, 24, 28, 38) or a number. Kind 0 is the empty
// value. A 2-byte number fills the low two bytes of the 32-bit number.
class PoiAttribute {
public:
    PoiAttribute() = default;
    static PoiAttribute Number(uint32_t kind, int32_t value);
    static PoiAttribute Text(uint32_t kind, std::string text);

    uint32_t Kind() const { return m_kind; }
    bool IsText() const { return m_isText; }
    // The text (NUL-terminated); empty for numbers and the empty value.
    const char* TextValue() const { return m_text.c_str(); }
    // The number; 0 for texts and the empty value.
    int32_t NumberValue() const { return m_number; }

private:
    uint32_t m_kind = 0;
    bool m_isText = false;
    std::string m_text;
    int32_t m_number = 0;
};

// How many value bytes follow an attribute entry's kind byte: 2 or 4 for
// numbers, -1 for texts (a u16 length and the text), 0 for a kind that is
// not handled (the kind byte alone is consumed).
int32_t attribute_value_size(uint8_t kind);

class CCityData {
public:
    CCityData(int32_t cityRef, CNameIndex* index);
    CCityData(const CCityData&) = delete;
    CCityData& operator=(const CCityData&) = delete;

    // ReadNames from the ".nme" path, then, with the flag, ReadAttributes
    // from the ".poa" path.
    void Load(const std::string& nmePath, const std::string& poaPath, bool readAttributes);
    // The city's names block. 0 for an empty path, a file that does not
    // open, a reference at or past the index's block count (the city stays
    // empty), a block outside the file, a stream zlib refuses, or records,
    // counts or names that run past the block (the entries before stay).
    // 1 otherwise, also for a block without records.
    int32_t ReadNames(const std::string& path);
    // The city's attributes block for the same records; the inflated area
    // is cleared and read whatever zlib says. 0 as ReadNames for the file
    // and block, or when a list runs past the block (the values before
    // stay); 1 otherwise.
    int32_t ReadAttributes(const std::string& path);

    void AddUseCase(int32_t useCase) { m_useCases.insert(useCase); }
    // The number of use cases left.
    int32_t RemoveUseCase(int32_t useCase);
    bool HasUseCase(int32_t useCase) const { return m_useCases.count(useCase) != 0; }
    // Empties the names, the object table and the attributes.
    void Release();
    void ReleaseAttributes();

    // The first record whose whole word equals the id, or -1.
    int32_t RecordIndexOf(int32_t id) const;
    // Appends the attribute of the kind of the record of the id: the empty
    // value when the id has no record, the kind no values or the record no
    // value of the kind. 1.
    int32_t GetAttribute(int32_t useCase, uint32_t kind, int32_t id, std::vector<PoiAttribute>& values) const;
    // Files the value under the kind and record (the kind's M slots made on
    // its first value); a position at or past M is dropped.
    void StoreAttribute(uint32_t kind, int32_t record, PoiAttribute value);

    int32_t CityRef() const { return m_cityRef; }
    const std::set<int32_t>& UseCases() const { return m_useCases; }
    const std::map<uint16_t, MYSTRING>& Names() const { return m_names; }
    const std::map<int32_t, uint16_t>& ObjectNames() const { return m_objectNames; }
    const std::vector<uint32_t>& RecordWords() const { return m_recordWords; }
    const std::vector<uint8_t>& KindBytes() const { return m_kindBytes; }
    uint8_t CategoryCount() const { return m_categoryCount; }
    const std::vector<uint32_t>& CategoryCodes() const { return m_categoryCodes; }
    const std::vector<uint16_t>& CategorySizes() const { return m_categorySizes; }
    const std::map<uint8_t, std::unique_ptr<std::set<uint16_t>>>& Categories() const { return m_categories; }
    int32_t RecordCount() const { return m_recordCount; }

    // The text of the object's name number: " " when the city does not
    // hold the object or the number has no text.
    MYSTRING NameOf(int32_t id) const;

private:
    // The city's inflated block of the file, or null.
    const uint8_t* ReadBlock(const std::string& path, int64_t headerSize, ZlibStatus status, size_t* length);
    bool ParseNames(const uint8_t* data, size_t length);

    std::set<int32_t> m_useCases;
    int32_t m_cityRef;
    std::map<uint16_t, MYSTRING> m_names;
    std::map<int32_t, uint16_t> m_objectNames;
    std::vector<uint32_t> m_recordWords;
    std::vector<uint8_t> m_kindBytes;
    uint8_t m_categoryCount = 0;
    std::vector<uint32_t> m_categoryCodes;
    std::vector<uint16_t> m_categorySizes;
    std::map<uint8_t, std::unique_ptr<std::set<uint16_t>>> m_categories;
    int32_t m_recordCount = 0;
    std::map<uint32_t, std::vector<std::unique_ptr<PoiAttribute>>> m_attributes;
    BlockTemporaries m_temporaries;
    CNameIndex* m_index;
};
