/*
 * Answers the name, street, attribute and category queries of one theme by loading cities on
 * demand and combining them with files read directly. Open completes the paths and has to run
 * before the queries. Given city -1, the id-based queries first settle which city holds each id,
 * from the loaded cities and then from the theme's cell. A miss in LoadCity may empty the whole
 * cache, so the methods fetch a city again by its reference instead of keeping a pointer across
 * another load.
 */
#include "road/mapreader/CNameIndex.h"

#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/RecordBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kStreetHeader = 5;
// Two side texts of 10 bytes and four 16-bit numbers: 2 * 10 + 4 * 2 = 28.
constexpr size_t kStreetRecord = 28;
constexpr size_t kSideText = 10;

MYSTRING side_text(const uint8_t* bytes)
{
    // A text that fills all 10 bytes has no terminator, so the search stops at the field's end and
    // the full width is taken.
    const void* end = std::memchr(bytes, 0, kSideText);
    const size_t n = end == nullptr ? kSideText : static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes);
    return MYSTRING(reinterpret_cast<const char*>(bytes), n);
}

int16_t le_s16(const uint8_t* p)
{
    // The cast restores the sign: the bytes FF FF give -1, not 65535.
    return static_cast<int16_t>(mapbytes::le16(p));
}

}  // namespace

// Any side but 1 is read as the second. For the kind byte 0x15 (binary 010 101) side 1 has the
// bits 5, a and c without b, giving 0; side 2 has the bits 2, b alone, giving 2.
int32_t house_number_scheme(uint8_t kindByte, int side)
{
    const int bits = (kindByte >> (side == 1 ? 0 : 3)) & 7;
    const bool a = (bits & 1) != 0;
    const bool b = (bits & 2) != 0;
    const bool c = (bits & 4) != 0;
    // With c set and a clear, b plays no part; with c clear, a plays none.
    if (c) {
        return a ? (b ? 4 : 0) : 1;
    }
    return b ? 2 : 3;
}

// The file name is appended directly to the folder, so the folder has to bring its own trailing
// separator.
CNameIndex::CNameIndex(const std::string& folder)
    : m_nmePath(folder), m_poaPath(folder), m_sinPath(folder), m_catPath(folder)
{
}

CNameIndex::~CNameIndex()
{
    RemoveAllCities();
}

// The names are appended to the paths in place, so this is to be called once per object. Only the
// ".nme" decides the result; the other files are opened when a query needs them.
int32_t CNameIndex::Open(const MYSTRING& themeName)
{
    m_themeName = themeName;
    m_nmePath += themeName + ".nme";
    m_poaPath += themeName + ".poa";
    m_sinPath += themeName + ".sin";
    m_catPath += themeName + ".cat";
    const CMapFile file(m_nmePath);
    if (!file.IsOpen()) {
        return 0;
    }
    uint8_t head[6];
    // When the header cannot be read the three fields keep their zeros, and the result is still 1.
    if (file.ReadAt(0, head, sizeof head)) {
        m_headerByte = head[0];
        m_blockCount = mapbytes::les32(head + 1);
        m_poiLayout = head[5];
    }
    return 1;
}

CCityData* CNameIndex::LoadCity(int32_t useCase, int32_t cityRef)
{
    const auto found = m_cities.find(cityRef);
    if (found != m_cities.end()) {
        found->second->AddUseCase(useCase);
        return found->second.get();
    }
    // Tested only on a miss and before the new city goes in. With the default of 10, an eleventh
    // city is still added; the next miss finds 11, drops them all and leaves just the new one.
    if (m_cities.size() > m_maxCities) {
        RemoveAllCities();
    }
    auto city = std::make_unique<CCityData>(cityRef, this);
    city->Load(m_nmePath, m_poaPath, m_townsFlag == 0);
    city->AddUseCase(useCase);
    // Taken before the move, which leaves the local pointer empty. The city is cached whatever its
    // Load achieved, which is why callers need no null check.
    CCityData* loaded = city.get();
    m_cities[cityRef] = std::move(city);
    return loaded;
}

void CNameIndex::RemoveCity(int32_t useCase, int32_t cityRef)
{
    if (cityRef == kAllCities) {
        std::printf("FORCE_REMOVE_ALL_CITIES \n");
        RemoveAllCities();
        return;
    }
    const auto found = m_cities.find(cityRef);
    // A city that is not loaded is ignored. Release comes before the erase, because the erase
    // destroys the city.
    if (found != m_cities.end() && found->second->RemoveUseCase(useCase) == 0) {
        found->second->Release();
        m_cities.erase(found);
    }
}

void CNameIndex::RemoveAllCities()
{
    for (auto& [ref, city] : m_cities) {
        city->Release();
    }
    m_cities.clear();
}

// Appends to both lists without clearing them; a null names asks for the numbers alone.
int32_t CNameIndex::SearchNames(int32_t useCase, int32_t cityRef, std::vector<int32_t>& numbers,
                                std::vector<MYSTRING>* names)
{
    const CCityData* city = LoadCity(useCase, cityRef);
    for (const auto& [number, name] : city->Names()) {
        numbers.push_back(number);
        if (names != nullptr) {
            names->push_back(name);
        }
    }
    return 1;
}

// Works in two passes, because several name numbers may carry the same text. If 3 and 7 both match
// and the objects are 10 (7), 12 (3) and 15 (7), the groups are 3: {12} and 7: {10, 15}, so 12,
// 10, 15 are appended.
int32_t CNameIndex::GetIdsForName(int32_t useCase, int32_t cityRef, const MYSTRING& name, std::vector<int32_t>& ids)
{
    const CCityData* city = LoadCity(useCase, cityRef);
    std::map<uint16_t, std::vector<int32_t>> named;
    for (const auto& [number, text] : city->Names()) {
        if (text == name) {
            // Indexing the map creates an empty group, which marks the number as matching for the
            // second pass.
            named[number];
        }
    }
    if (named.empty()) {
        return 1;
    }
    for (const auto& [id, number] : city->ObjectNames()) {
        const auto it = named.find(number);
        if (it != named.end()) {
            it->second.push_back(id);
        }
    }
    for (const auto& [number, objects] : named) {
        ids.insert(ids.end(), objects.begin(), objects.end());
    }
    return 1;
}

int32_t CNameIndex::GetNamesForIds(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                                   std::vector<MYSTRING>& names)
{
    if (cityRef != -1) {
        const CCityData* city = LoadCity(useCase, cityRef);
        for (const int32_t id : ids) {
            names.push_back(city->NameOf(id));
        }
        return 1;
    }
    for (const int32_t id : ids) {
        // Each id is resolved and answered before the next one, since resolving may load cities
        // and drop those used earlier. One id in gives exactly one reference out, so refs[0]
        // exists.
        std::vector<int32_t> refs;
        GetCityRefsOfObjects(useCase, {id}, refs);
        names.push_back(refs[0] == -1 ? MYSTRING(" ") : LoadCity(useCase, refs[0])->NameOf(id));
    }
    return 1;
}

int32_t CNameIndex::GetCityRefsOfObjects(int32_t useCase, const std::vector<int32_t>& ids, std::vector<int32_t>& refs)
{
    for (const int32_t id : ids) {
        int32_t ref = -1;
        // Searches in ascending city reference. A hit here does not register the use case with the
        // city, unlike the LoadCity path below, and the walk is over before any load can change
        // the map.
        for (const auto& [r, city] : m_cities) {
            if (city->ObjectNames().count(id) != 0) {
                ref = r;
                break;
            }
        }
        if (ref == -1 && m_theme != nullptr) {
            // An id the theme does not index has no cell and no cities.
            std::vector<int32_t> cities;
            const int32_t cell = m_theme->CellOfObject(id);
            if (cell >= 1) {
                m_theme->ReadCityIds(cell, cities);
            }
            for (const int32_t c : cities) {
                // Each city tried stays loaded under the use case, even when it does not hold the
                // id, unless a later load empties the cache.
                if (LoadCity(useCase, c)->ObjectNames().count(id) != 0) {
                    ref = c;
                    break;
                }
            }
        }
        refs.push_back(ref);
    }
    return 1;
}

// Loads the cities in the given order until one holds the id, so the order decides when several
// do.
int32_t CNameIndex::CityHolding(int32_t useCase, const std::vector<int32_t>& cities, int32_t id)
{
    for (const int32_t c : cities) {
        if (LoadCity(useCase, c)->ObjectNames().count(id) != 0) {
            return c;
        }
    }
    return -1;
}

int32_t CNameIndex::GetCityStreets(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                                   std::vector<MYSTRING>& names, std::vector<StreetInfo>& streets)
{
    std::vector<int32_t> cities;
    if (cityRef != -1) {
        cities.push_back(cityRef);
    } else {
        std::vector<int32_t> refs;
        GetCityRefsOfObjects(useCase, ids, refs);
        for (const int32_t r : refs) {
            // Drops the -1 of unresolved ids and repeated cities, so each ".sin" block is read
            // once per call; the order of first appearance is kept.
            if (r >= 0 && std::find(cities.begin(), cities.end(), r) == cities.end()) {
                cities.push_back(r);
            }
        }
    }
    // The city that answers for each id and the id's place among its objects.
    std::vector<int32_t> holders(ids.size(), -1);
    std::vector<int32_t> positions(ids.size(), -1);
    for (size_t i = 0; i < ids.size(); ++i) {
        holders[i] = CityHolding(useCase, cities, ids[i]);
        if (holders[i] == -1) {
            names.emplace_back(" ");
            continue;
        }
        const CCityData* city = LoadCity(useCase, holders[i]);
        const auto& objects = city->ObjectNames();
        names.push_back(city->NameOf(ids[i]));
        // The id's rank among the city's sorted objects is also its record number in the street
        // block. With objects 10, 25 and 40, id 25 has position 1 and its record starts at byte
        // 28.
        positions[i] = static_cast<int32_t>(std::distance(objects.begin(), objects.lower_bound(ids[i])));
    }
    // New entries go behind those the caller already had. They start with scheme 4 and keep it
    // when no record is found, so names and streets grow by the same count.
    const size_t first = streets.size();
    streets.resize(first + ids.size());
    for (const int32_t c : cities) {
        // A failing city ends the query, but the names and the resized street list stay as they
        // are.
        if (!ReadStreets(useCase, c, ids, holders, positions, streets, first)) {
            m_streetBlock.Free();
            return 0;
        }
        m_streetBlock.Free();
    }
    return 1;
}

bool CNameIndex::ReadStreets(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                             const std::vector<int32_t>& holders, const std::vector<int32_t>& positions,
                             std::vector<StreetInfo>& streets, size_t first)
{
    const std::vector<uint8_t> kinds = LoadCity(useCase, cityRef)->KindBytes();
    const CMapFile file(m_sinPath);
    if (!file.IsOpen()) {
        // Without a ".sin" file the query still succeeds and the entries keep their defaults.
        return true;
    }
    int32_t blockCount = 0;
    if (!city_block_count(file, &blockCount) || cityRef >= blockCount) {
        return false;
    }
    int64_t start = 0;
    int64_t stored = 0;
    int32_t inflated = 0;
    if (!city_block_range(file, kStreetHeader, blockCount, cityRef, &start, &stored, &inflated) || stored < 1 ||
        inflated < 1) {
        return false;
    }
    size_t length = 0;
    const uint8_t* block =
        read_map_block(file, start, stored, true, inflated, ZlibStatus::Ignored, m_streetBlock, &length);
    if (block == nullptr) {
        return false;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        // Ids answered by another city are left for that city's turn.
        if (holders[i] != cityRef || positions[i] < 0) {
            continue;
        }
        const auto p = static_cast<size_t>(positions[i]);
        // The whole record has to lie within the block: position 1 needs 56 bytes. Otherwise the
        // entry keeps its defaults.
        if ((p + 1) * kStreetRecord > length) {
            continue;
        }
        const uint8_t* r = block + p * kStreetRecord;
        StreetInfo& info = streets[first + i];
        info.sideText1 = side_text(r);
        info.sideText2 = side_text(r + kSideText);
        info.firstSideFirst = le_s16(r + 20);
        info.firstSideLast = le_s16(r + 22);
        info.secondSideFirst = le_s16(r + 24);
        info.secondSideLast = le_s16(r + 26);
        // The kind bytes share the record's position. A position beyond them counts as 0, which
        // decodes to scheme 3 on both sides, not to the default 4.
        const uint8_t kind = p < kinds.size() ? kinds[p] : 0;
        info.firstSideScheme = house_number_scheme(kind, 1);
        info.secondSideScheme = house_number_scheme(kind, 2);
    }
    return true;
}

int32_t CNameIndex::GetAttributeValues(int32_t useCase, int32_t cityRef, uint32_t kind, const std::vector<int32_t>& ids,
                                       std::vector<PoiAttribute>& values)
{
    std::vector<int32_t> refs;
    if (cityRef == -1) {
        GetCityRefsOfObjects(useCase, ids, refs);
    } else {
        refs.assign(ids.size(), cityRef);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (refs[i] < 0) {
            // An empty value holds the place of an id without a city, so values stay in step with
            // ids.
            values.emplace_back();
        } else {
            // The city is looked up anew for each id, because loading one id's city may have
            // dropped another's.
            LoadCity(useCase, refs[i])->GetAttribute(useCase, kind, ids[i], values);
        }
    }
    return 1;
}

int32_t CNameIndex::GetPoiCategoryList(int32_t cityRef, std::vector<MYSTRING>& names, std::vector<int32_t>& numbers)
{
    if (m_catPath.empty()) {
        return 0;
    }
    const CMapFile file(m_catPath);
    if (!file.IsOpen()) {
        return 0;
    }
    // The count stays 0 when the byte cannot be read, which leaves the category table empty
    // without failing the call.
    uint8_t count = 0;
    file.ReadAt(0, &count, 1);
    std::vector<int32_t> offsets;
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t bytes[4];
        if (!file.ReadAt(1 + 4 * static_cast<int64_t>(i), bytes, sizeof bytes)) {
            break;
        }
        offsets.push_back(mapbytes::les32(bytes));
    }
    // The names follow the whole offset table one after another, each as
    // long as the step to the next offset, the last up to the file's end;
    // all cut at the file's end (a table cut short lists its offsets).
    std::vector<MYSTRING> all;
    // Counted from the full table even if it was cut short: 3 categories put the first name at 1 +
    // 4 * 3 = 13.
    int64_t position = 1 + 4 * static_cast<int64_t>(count);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int64_t next = i + 1 < offsets.size() ? offsets[i + 1] : file.Size();
        // Offsets 13, 20 and 28 in a file of 33 bytes give lengths 7, 8 and 5. A falling offset
        // gives 0, and the inner max keeps the upper bound from dropping below 0, which std::clamp
        // does not allow.
        const int64_t size = std::clamp<int64_t>(next - offsets[i], 0, std::max<int64_t>(file.Size() - position, 0));
        std::string name(static_cast<size_t>(size), '\0');
        file.ReadAt(position, name.data(), name.size());
        position += size;
        all.push_back(name);
    }
    if (cityRef < 0) {
        for (size_t i = 0; i < all.size(); ++i) {
            names.push_back(all[i]);
            numbers.push_back(static_cast<int32_t>(i));
        }
        return 1;
    }
    // The method takes no use case, so the city is held under use case 1 and stays until that one
    // is removed or the cache is emptied.
    const CCityData* city = LoadCity(1, cityRef);
    for (const uint32_t code : city->CategoryCodes()) {
        // A code beyond the file's categories gets an empty name, so both lists keep equal length.
        names.push_back(code < all.size() ? all[code] : MYSTRING());
        numbers.push_back(static_cast<int32_t>(code));
    }
    return 1;
}

int32_t CNameIndex::GetPoiSubCategoryList(int32_t useCase, int32_t cityRef, int32_t category,
                                          std::vector<MYSTRING>& names, std::vector<int32_t>& numbers)
{
    const CCityData* city = LoadCity(useCase, cityRef);
    // Checked before the cast to a byte, where 256 would wrap to category 0. The city has been
    // loaded by then even if the category is refused.
    if (category < 0 || category > 255) {
        return 1;
    }
    const auto found = city->Categories().find(static_cast<uint8_t>(category));
    if (found == city->Categories().end()) {
        return 1;
    }
    for (const uint16_t number : *found->second) {
        numbers.push_back(number);
    }
    for (const uint16_t number : *found->second) {
        const auto text = city->Names().find(number);
        // A number without a text still adds an empty one, keeping names paired with numbers.
        names.push_back(text == city->Names().end() ? MYSTRING() : text->second);
    }
    return 1;
}
