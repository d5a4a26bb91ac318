/*
 * Loads the object names and attributes of one city from its blocks in two files and answers
 * lookups by object id. ReadNames has to run first: it sets the record count and record words by
 * which ReadAttributes assigns its values. Names are found in two steps, from the id to a name
 * number and from there to the text. Attributes are kept per kind in slots numbered like the
 * records, so a lookup first turns the id into a record number.
 */
#include "road/mapreader/CCityData.h"

#include "road/mapreader/CNameIndex.h"
#include "road/mapreader/RecordBytes.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int64_t kNamesHeader = 6;
constexpr int64_t kAttributesHeader = 5;
// A street-layout record word: the kind byte above a 24-bit object id.
constexpr uint32_t kObjectIdMask = 0xFFFFFF;

// Values of these kinds are stored as a 16-bit length followed by the characters.
bool is_text_kind(uint8_t kind)
{
    switch (kind) {
    case 5:
    case 11:
    case 12:
    case 24:
    case 28:
    case 38:
        return true;
    default:
        return false;
    }
}

}  // namespace

PoiAttribute PoiAttribute::Number(uint32_t kind, int32_t value)
{
    PoiAttribute a;
    a.m_kind = kind;
    a.m_number = value;
    return a;
}

PoiAttribute PoiAttribute::Text(uint32_t kind, std::string text)
{
    PoiAttribute a;
    a.m_kind = kind;
    a.m_isText = true;
    a.m_text = std::move(text);
    return a;
}

// Gives the value's bytes after the kind byte: 2 or 4 for numbers, -1 for text whose length is in
// the data, 0 for a kind without a known size.
int32_t attribute_value_size(uint8_t kind)
{
    // Tested first, since the switch below would report the text kinds as unknown.
    if (is_text_kind(kind)) {
        return -1;
    }
    switch (kind) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
        return 2;
    case 18:
    case 22:
    case 23:
    case 27:
        return 4;
    default:
        return 0;
    }
}

CCityData::CCityData(int32_t cityRef, CNameIndex* index) : m_cityRef(cityRef), m_index(index) {}

void CCityData::Load(const std::string& nmePath, const std::string& poaPath, bool readAttributes)
{
    // The order matters: the attribute block carries no record count of its own and relies on the
    // one read here.
    ReadNames(nmePath);
    if (readAttributes) {
        ReadAttributes(poaPath);
    }
}

const uint8_t* CCityData::ReadBlock(const std::string& path, int64_t headerSize, ZlibStatus status, size_t* length)
{
    // Without an index the count is 0, so a reference of 0 or more reads nothing.
    const int32_t blockCount = m_index != nullptr ? m_index->BlockCount() : 0;
    // A reference at or past the block count would read the table's bytes
    // as offsets: such a city stays empty.
    if (path.empty() || m_cityRef >= blockCount) {
        return nullptr;
    }
    const CMapFile file(path);
    int64_t start = 0;
    int64_t stored = 0;
    int32_t inflated = 0;
    if (!file.IsOpen() || !city_block_range(file, headerSize, blockCount, m_cityRef, &start, &stored, &inflated)) {
        return nullptr;
    }
    // The file closes on return, but the data stays in the work buffer or in m_temporaries until
    // the caller has parsed it.
    return read_map_block(file, start, stored, true, inflated, status, m_temporaries, length);
}

int32_t CCityData::ReadNames(const std::string& path)
{
    size_t length = 0;
    const uint8_t* data = ReadBlock(path, kNamesHeader, ZlibStatus::Required, &length);
    const bool read = data != nullptr && ParseNames(data, length);
    // Freed only after parsing, because the block may lie in the temporaries.
    m_temporaries.Free();
    return read ? 1 : 0;
}

// The block holds the record count M, the records, a name count K, K length bytes and then the K
// texts back to back. The records come in one of two layouts, chosen by the index. On false, the
// entries stored so far stay.
bool CCityData::ParseNames(const uint8_t* data, size_t length)
{
    mapbytes::Reader in(data, length);
    int32_t m = 0;
    if (!in.S32(&m)) {
        return false;
    }
    m_recordCount = m;
    if (m <= 0) {
        return true;
    }
    const bool poi = m_index != nullptr && m_index->PoiLayout() == 1;
    // What the records describe, should they run past the block.
    const auto cut = [this] {
        // Lowers the count to the records really read, so that it agrees with m_recordWords.
        m_recordCount = static_cast<int32_t>(m_recordWords.size());
        return false;
    };
    uint16_t name = 0;
    // In this layout the codes of the categories come first, then their sizes, then the 6-byte
    // records grouped by category in the same order.
    if (poi) {
        if (!in.U8(&m_categoryCount)) {
            return cut();
        }
        for (uint8_t i = 0; i < m_categoryCount; ++i) {
            uint8_t code = 0;
            if (!in.U8(&code)) {
                return cut();
            }
            m_categoryCodes.push_back(code);
        }
        for (uint8_t i = 0; i < m_categoryCount; ++i) {
            uint16_t size = 0;
            if (!in.U16(&size)) {
                return cut();
            }
            m_categorySizes.push_back(size);
        }
        for (size_t i = 0; i < m_categorySizes.size(); ++i) {
            auto set = std::make_unique<std::set<uint16_t>>();
            for (uint16_t r = 0; r < m_categorySizes[i]; ++r) {
                int32_t id = 0;
                // The category sizes may add up to more than M: with M 10 and sizes 6 and 8,
                // reading stops before the 11th record. The test comes first, so no bytes of that
                // record are consumed.
                if (m_recordWords.size() >= static_cast<size_t>(m) || !in.S32(&id) || !in.U16(&name)) {
                    // The partly filled set is stored before giving up, so the names read for this
                    // category are kept.
                    m_categories[static_cast<uint8_t>(m_categoryCodes[i])] = std::move(set);
                    return cut();
                }
                // An id that occurs twice keeps the name of its last record.
                m_objectNames[id] = name;
                set->insert(name);
                m_recordWords.push_back(static_cast<uint32_t>(id));
            }
            m_categories[static_cast<uint8_t>(m_categoryCodes[i])] = std::move(set);
        }
        // The records no category counts are skipped with the block's M.
        if (!in.Skip(6 * (static_cast<uint64_t>(m) - m_recordWords.size()))) {
            return false;
        }
    } else {
        // One check covers the M records, so the reads in the loop need no test and a false count
        // cannot cause a large allocation.
        if (!in.Has(6 * static_cast<uint64_t>(m))) {
            m_recordCount = 0;
            return false;
        }
        m_kindBytes.assign(static_cast<size_t>(m), 0);
        for (int32_t r = 0; r < m; ++r) {
            int32_t word = 0;
            in.S32(&word);
            in.U16(&name);
            // A word of 0x05000123 has kind 5 and id 0x123. m_objectNames is keyed by the id
            // alone, while m_recordWords keeps the whole word, and that is what RecordIndexOf
            // compares with.
            const auto w = static_cast<uint32_t>(word);
            m_kindBytes[static_cast<size_t>(r)] = static_cast<uint8_t>(w >> 24);
            m_objectNames[static_cast<int32_t>(w & kObjectIdMask)] = name;
            m_recordWords.push_back(w);
        }
    }
    uint16_t k = 0;
    if (!in.U16(&k)) {
        return false;
    }
    // Remembers where the length bytes begin, since the reader moves past them to the texts.
    const uint8_t* lengths = in.Here();
    if (!in.Skip(k)) {
        return false;
    }
    for (uint16_t j = 0; j < k; ++j) {
        if (!in.Has(lengths[j])) {
            return false;
        }
        // The position in the table is the name number the records refer to.
        m_names[j] = MYSTRING(reinterpret_cast<const char*>(in.Here()), lengths[j]);
        in.Skip(lengths[j]);
    }
    return true;
}

int32_t CCityData::ReadAttributes(const std::string& path)
{
    size_t length = 0;
    // A stream zlib refuses still gives an area to read, cleared beforehand. Sizes left at zero
    // there mean records without attributes.
    const uint8_t* data = ReadBlock(path, kAttributesHeader, ZlibStatus::Ignored, &length);
    if (data == nullptr) {
        m_temporaries.Free();
        return 0;
    }
    bool whole = true;
    const int32_t m = m_recordCount;
    if (m > 0) {
        // Two readers run over the same block: one through the M 16-bit sizes at its start, the
        // other through the attribute lists behind them.
        mapbytes::Reader sizes(data, length);
        mapbytes::Reader lists(data, length);
        // Success also proves that the sizes lie in the block, so reading them below needs no
        // check.
        whole = lists.Skip(2 * static_cast<uint64_t>(m));
        for (int32_t i = 0; whole && i < m; ++i) {
            uint16_t size = 0;
            sizes.U16(&size);
            // A size of 32768 or more is negative to the reader: nothing.
            const auto s = static_cast<int16_t>(size);
            // Records that no category counted have no word; 0 stands in for them in the message
            // below.
            const uint32_t word = static_cast<size_t>(i) < m_recordWords.size() ? m_recordWords[i] : 0;
            // Counts the list's bytes, kind bytes included: a 2-byte number and a 4-byte number
            // use 3 + 5 = 8.
            for (int32_t used = 0; used < s;) {
                uint8_t kind = 0;
                if (!lists.U8(&kind)) {
                    // The break leaves this list, and the cleared flag ends the loop over the
                    // records. Values stored before stay.
                    whole = false;
                    break;
                }
                ++used;
                const int32_t bytes = attribute_value_size(kind);
                if (bytes == 0) {
                    std::printf("cityid %d mapid %d attrib %d not handled\n", m_cityRef, static_cast<int32_t>(word),
                                kind);
                } else if (bytes > 0) {
                    if (!lists.Has(static_cast<uint64_t>(bytes))) {
                        whole = false;
                        break;
                    }
                    const int32_t value = bytes == 2 ? mapbytes::le16(lists.Here()) : mapbytes::les32(lists.Here());
                    lists.Skip(static_cast<uint64_t>(bytes));
                    used += bytes;
                    StoreAttribute(kind, i, PoiAttribute::Number(kind, value));
                } else {
                    uint16_t n = 0;
                    if (!lists.U16(&n) || !lists.Has(n)) {
                        whole = false;
                        break;
                    }
                    // The characters are copied into the string, so the value outlives the block.
                    StoreAttribute(kind, i,
                                   PoiAttribute::Text(kind, std::string(reinterpret_cast<const char*>(lists.Here()), n)));
                    lists.Skip(n);
                    // The kind byte is counted already: a text of 5 characters adds 7, 8 in total.
                    used += 2 + n;
                }
            }
        }
    }
    m_temporaries.Free();
    return whole ? 1 : 0;
}

int32_t CCityData::RemoveUseCase(int32_t useCase)
{
    m_useCases.erase(useCase);
    // The number left tells the caller whether the city is still in use.
    return static_cast<int32_t>(m_useCases.size());
}

void CCityData::Release()
{
    // The record words, the record count and the categories stay.
    m_names.clear();
    m_objectNames.clear();
    ReleaseAttributes();
}

void CCityData::ReleaseAttributes()
{
    m_attributes.clear();
}

int32_t CCityData::RecordIndexOf(int32_t id) const
{
    // A linear search in which the first match wins. Its position is also the slot number in
    // m_attributes.
    for (size_t i = 0; i < m_recordWords.size(); ++i) {
        if (m_recordWords[i] == static_cast<uint32_t>(id)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CCityData::GetAttribute(int32_t, uint32_t kind, int32_t id, std::vector<PoiAttribute>& values) const
{
    const int32_t record = RecordIndexOf(id);
    const auto slots = m_attributes.find(kind);
    // An empty slot means the record has no value of this kind. Either way one value is appended,
    // a default one when nothing is found, so the caller's list grows by one per call.
    if (record < 0 || record >= m_recordCount || slots == m_attributes.end() ||
        static_cast<size_t>(record) >= slots->second.size() || !slots->second[static_cast<size_t>(record)]) {
        values.emplace_back();
        return 1;
    }
    values.push_back(*slots->second[static_cast<size_t>(record)]);
    return 1;
}

void CCityData::StoreAttribute(uint32_t kind, int32_t record, PoiAttribute value)
{
    if (record < 0 || record >= m_recordCount) {
        return;
    }
    std::vector<std::unique_ptr<PoiAttribute>>& slots = m_attributes[kind];
    // The slots of a kind are made with its first value, one per record, and start out empty.
    if (slots.empty()) {
        slots.resize(static_cast<size_t>(m_recordCount));
    }
    // A second value of the same kind for a record replaces the first.
    slots[static_cast<size_t>(record)] = std::make_unique<PoiAttribute>(std::move(value));
}

// An unknown id and a name number without text, as after a cut name table, both give a single
// blank.
MYSTRING CCityData::NameOf(int32_t id) const
{
    const auto object = m_objectNames.find(id);
    if (object == m_objectNames.end()) {
        return " ";
    }
    const auto name = m_names.find(object->second);
    return name == m_names.end() ? MYSTRING(" ") : name->second;
}
