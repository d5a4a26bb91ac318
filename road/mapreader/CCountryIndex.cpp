/*
 * Sets up one name index per theme of the project and passes each query to the index whose theme
 * name matches. Load creates the indexes and the city table; AttachThemes then links the indexes
 * to the owner's themes. ReadCountries must have run before countries can be told from city ids or
 * a named country's cities listed, since both use the three parallel country vectors it fills. For
 * the index flagged as towns, names and ids are looked up in the city table first, and in the
 * index only if that table has no data.
 */
#include "road/mapreader/CCountryIndex.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/CMapData.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/RecordBytes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Applies when MaxCitiesToLoad is present but has no number; without the key SetMaxCities is not
// called at all.
constexpr uint32_t kDefaultMaxCities = 10;

// The leading signed decimal number of a text (blanks skipped), or the
// fallback when it has no digits.
int64_t leading_number(const std::string& text, int64_t fallback)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
        return fallback;
    }
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        // The cap keeps the next multiplication by 10 well inside 64 bits, however many digits
        // follow.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    }
    return negative ? -value : value;
}

// The n of a key "Theme" + n in decimal (no leading zero), or 0.
uint32_t theme_key_number(const std::string& key)
{
    constexpr size_t kPrefix = 5;
    // At most ten digits are let through, enough for any 32-bit number and too few to overflow n.
    // Refusing a leading zero leaves one spelling per number: "Theme12" gives 12, "Theme012" gives
    // 0.
    if (key.size() <= kPrefix || key.size() > kPrefix + 10 || key.compare(0, kPrefix, "Theme") != 0 ||
        key[kPrefix] == '0') {
        return 0;
    }
    uint64_t n = 0;
    for (size_t i = kPrefix; i < key.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(key[i])) == 0) {
            return 0;
        }
        n = n * 10 + static_cast<uint64_t>(key[i] - '0');
    }
    // Ten digits can still exceed 32 bits: "Theme4294967296" gives 0, which Load skips, as its
    // numbers start at 1.
    return n <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(n) : 0;
}

// The names, first ids in list 0 and in list 1 of a block's countries;
// false when they run past the data (the countries before are appended).
bool parse_countries(const uint8_t* data, size_t length, std::vector<MYSTRING>& names, std::vector<int32_t>& first0,
                     std::vector<int32_t>& first1)
{
    mapbytes::Reader in(data, length);
    int32_t count = 0;
    // Each name comes with 8 bytes, two 4-byte city ids. The three vectors grow together, so they
    // keep equal lengths even when reading stops early.
    return mapbytes::read_name_table(in, 8, &count, [&](const uint8_t* name, uint8_t n, const uint8_t* ids) {
        names.emplace_back(reinterpret_cast<const char*>(name), n);
        first0.push_back(mapbytes::les32(ids));
        first1.push_back(mapbytes::les32(ids + 4));
    });
}

}  // namespace

CCountryIndex::~CCountryIndex()
{
    // Every index drops its cities while all the indexes still exist; they are destroyed only
    // afterwards.
    for (auto& index : m_indexes) {
        index->RemoveAllCities();
    }
    m_indexes.clear();
    m_temporaries.Free();
}

void CCountryIndex::Load(CIniFile* project)
{
    if (project == nullptr) {
        return;
    }
    // The pointer is kept without ownership.
    m_project = project;
    m_basePath = MapConfigDir != nullptr ? MapConfigDir : "";
    m_countriesPath = m_basePath + "Countries.cot";
    std::string towns;
    if (project->GetValue("Defaults", "DefaultTownsTheme", &towns) != 1) {
        towns.clear();
    }
    std::string countText;
    // Without a theme count nothing more is loaded, the city table included.
    if (project->GetValue("Themes", "ThemeCount", &countText) != 1) {
        return;
    }
    const auto count = static_cast<uint32_t>(std::strtoul(countText.c_str(), nullptr, 10));
    // The keys Theme1 .. ThemeN in ascending n: those of the section, so
    // that a count near 2^32 walks the keys present, not every number.
    std::vector<std::string> keys;
    project->GetKeyNames("Themes", keys);
    std::vector<std::pair<uint32_t, std::string>> themes;
    for (const std::string& key : keys) {
        const uint32_t n = theme_key_number(key);
        if (n >= 1 && n <= count) {
            themes.emplace_back(n, key);
        }
    }
    // Pairs sort by number first, so Theme2 comes before Theme10, which sorting the key texts
    // would reverse. This also fixes the order of m_indexes.
    std::sort(themes.begin(), themes.end());
    for (const auto& [n, key] : themes) {
        std::string name;
        if (project->GetValue("Themes", key, &name) != 1) {
            continue;
        }
        auto index = std::make_unique<CNameIndex>(m_basePath);
        std::string limit;
        // The value under the theme key names the section that holds the theme's own settings. The
        // limit and the towns flag are set before Open.
        if (project->GetValue(name, "MaxCitiesToLoad", &limit) == 1) {
            index->SetMaxCities(static_cast<uint32_t>(leading_number(limit, kDefaultMaxCities)));
        }
        if (std::strcmp(name.c_str(), towns.c_str()) == 0) {
            index->SetTownsFlag(1);
        }
        index->Open(name);
        m_indexes.push_back(std::move(index));
    }
    // The result is not passed on: if the city file cannot be read, the indexes stay usable and
    // the city lookups find less or nothing.
    m_cityTable.Load();
}

void CCountryIndex::AttachThemes(CMapData* owner)
{
    m_owner = owner;
    if (owner == nullptr) {
        return;
    }
    for (const auto& theme : owner->ThemeSet().Themes()) {
        // Themes without an index are passed over. The index gets a bare pointer, and the theme
        // stays owned by the theme set. Load must come first, or there are no indexes to match.
        if (CNameIndex* index = FindIndex(theme->Name())) {
            index->SetTheme(theme.get());
        }
    }
}

CNameIndex* CCountryIndex::FindIndex(const MYSTRING& theme) const
{
    // A linear search in creation order, so of two indexes with the same theme name the one with
    // the lower theme number is found.
    for (const auto& index : m_indexes) {
        if (index->ThemeName() == theme) {
            return index.get();
        }
    }
    return nullptr;
}

int32_t CCountryIndex::ReadCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstIds0,
                                     std::vector<int32_t>& firstIds1)
{
    if (m_countriesPath.empty()) {
        return 0;
    }
    const CMapFile file(m_countriesPath);
    if (!file.IsOpen()) {
        return 0;
    }
    // Cleared only once the file is open: a file that does not open leaves the countries read
    // earlier, while a bad header leaves none. The caller's vectors are never cleared, only
    // appended to.
    m_countryNames.clear();
    m_firstCityIds0.clear();
    m_firstCityIds1.clear();
    BlockFileHeader header;
    if (!read_block_file_header(file, &header) || header.blockCount == 0) {
        return 0;
    }
    bool read = true;
    for (uint8_t i = 0; read && i < header.blockCount; ++i) {
        size_t length = 0;
        const uint8_t* data = read_block_file_block(file, header, i, m_temporaries, &length);
        std::vector<MYSTRING> blockNames;
        std::vector<int32_t> block0;
        std::vector<int32_t> block1;
        // A failing block ends the loop, but the countries parsed from it before the failure are
        // still added below. Parsing comes before Free because the block was read with those work
        // buffers.
        read = data != nullptr && parse_countries(data, length, blockNames, block0, block1);
        m_temporaries.Free();
        for (size_t c = 0; c < blockNames.size(); ++c) {
            names.push_back(blockNames[c]);
            m_countryNames.push_back(blockNames[c]);
            firstIds0.push_back(block0[c]);
            m_firstCityIds0.push_back(block0[c]);
            firstIds1.push_back(block1[c]);
            m_firstCityIds1.push_back(block1[c]);
        }
    }
    return read ? 1 : 0;
}

// A country's cities run from its first id up to the next country's first id, in either list. With
// first ids 0, 100 and 250 in list 0, id 120 belongs to the second country.
MYSTRING CCountryIndex::CountryOf(int32_t cityId) const
{
    const size_t n = m_countryNames.size();
    for (size_t i = 0; i < n; ++i) {
        // The last country has no successor to bound it, so it takes every id not matched before.
        // Testing this first also keeps i + 1 inside the vectors below.
        if (i + 1 == n) {
            return m_countryNames[i];
        }
        if ((m_firstCityIds0[i] <= cityId && cityId < m_firstCityIds0[i + 1]) ||
            (m_firstCityIds1[i] <= cityId && cityId < m_firstCityIds1[i + 1])) {
            return m_countryNames[i];
        }
    }
    return MYSTRING();
}

// Turns a country into the four bounds GetCities expects. With first ids 0 and 100 in list 0 and
// 300 and 340 in list 1, the first country gives {0, 100, 300, 340} and the second, being last,
// {100, 0, 340, 0}, where an end of 0 means the list's end. An empty country asks for all cities;
// an unknown one leaves the bounds empty and adds no names.
int32_t CCountryIndex::GetCitiesOfPartition(const MYSTRING& country, std::vector<MYSTRING>& names) const
{
    std::vector<int32_t> bounds;
    if (country.empty()) {
        bounds = {0, 0, 0, 0};
    } else {
        const auto it = std::find(m_countryNames.begin(), m_countryNames.end(), country);
        if (it != m_countryNames.end()) {
            const auto i = static_cast<size_t>(it - m_countryNames.begin());
            const bool last = i + 1 == m_countryNames.size();
            bounds = {m_firstCityIds0[i], last ? 0 : m_firstCityIds0[i + 1], m_firstCityIds1[i],
                      last ? 0 : m_firstCityIds1[i + 1]};
        }
    }
    return m_cityTable.GetCities(bounds, names);
}

int32_t CCountryIndex::GetPartitionNames(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                         std::vector<int32_t>& cityIds, std::vector<MYSTRING>& cityNames,
                                         std::vector<MYSTRING>& countryNames)
{
    CNameIndex* index = FindIndex(theme);
    if (index == nullptr) {
        return 1;
    }
    // The caller's vector may already hold ids; only those added by this call get names.
    const size_t first = cityIds.size();
    const int32_t result = index->GetCityRefsOfObjects(useCase, ids, cityIds);
    for (size_t i = first; i < cityIds.size(); ++i) {
        MYSTRING name;
        m_cityTable.GetCityNameById(cityIds[i], name);
        // Added even when empty, so the new names stay in step with the new ids. Countries are
        // added only when found, so that list can be shorter.
        cityNames.push_back(name);
        const MYSTRING country = CountryOf(cityIds[i]);
        if (!country.empty()) {
            countryNames.push_back(country);
        }
    }
    return result;
}

int32_t CCountryIndex::SearchNames(int32_t useCase, int32_t cityId, const MYSTRING& theme,
                                   std::vector<int32_t>& numbers, std::vector<MYSTRING>* names)
{
    CNameIndex* index = FindIndex(theme);
    // An unknown theme counts as success and leaves the outputs untouched, as in most of the
    // queries here.
    return index == nullptr ? 1 : index->SearchNames(useCase, cityId, numbers, names);
}

int32_t CCountryIndex::GetNamesForIds(int32_t useCase, int32_t cityId, const MYSTRING& theme,
                                      const std::vector<int32_t>& ids, std::vector<MYSTRING>& names)
{
    CNameIndex* index = FindIndex(theme);
    if (index == nullptr) {
        return 1;
    }
    if (index->TownsFlag() == 0) {
        return index->GetNamesForIds(useCase, cityId, ids, names);
    }
    // Town ids are city reference numbers.
    std::vector<MYSTRING> towns;
    for (const int32_t id : ids) {
        // Reference numbers start at 1 and table entries at 0, so id 1 reads entry 0. The
        // subtraction is done in 64 bits so that the lowest id cannot overflow; ids below 1 all
        // become -1 and give an empty name.
        const int64_t k = static_cast<int64_t>(id) - 1;
        MYSTRING name;
        if (m_cityTable.GetCityNameByRef(k < 0 ? -1 : static_cast<int32_t>(k), name) == 0) {
            // The names are gathered aside in towns, so nothing has been added to the caller's
            // list when the index takes over.
            return index->GetNamesForIds(useCase, cityId, ids, names);
        }
        towns.push_back(name);
    }
    // One name per id, in the order of the ids; an id without a city gives an empty name.
    names.insert(names.end(), towns.begin(), towns.end());
    return 1;
}

int32_t CCountryIndex::GetIdsForName(int32_t useCase, int32_t cityId, const MYSTRING& theme, const MYSTRING& name,
                                     std::vector<int32_t>& ids)
{
    CNameIndex* index = FindIndex(theme);
    if (index == nullptr) {
        return 1;
    }
    if (index->TownsFlag() != 0) {
        int32_t ref = -1;
        // A result of 1 means only that the table has data. A name it does not hold puts -1 into
        // ids, and the index is not asked.
        if (m_cityTable.GetRefOfCity(name, ref) == 1) {
            ids.push_back(ref);
            return 1;
        }
    }
    return index->GetIdsForName(useCase, cityId, name, ids);
}

int32_t CCountryIndex::GetCityStreets(int32_t useCase, int32_t cityId, const MYSTRING& theme,
                                      const std::vector<int32_t>& ids, std::vector<MYSTRING>& names,
                                      std::vector<StreetInfo>& streets)
{
    CNameIndex* index = FindIndex(theme);
    return index == nullptr ? 1 : index->GetCityStreets(useCase, cityId, ids, names, streets);
}

int32_t CCountryIndex::GetAttributeValues(int32_t useCase, int32_t cityId, const MYSTRING& theme, uint32_t kind,
                                          const std::vector<int32_t>& ids, std::vector<PoiAttribute>& values)
{
    CNameIndex* index = FindIndex(theme);
    // Returns 0 for an unknown theme, where the neighbouring queries return 1, and also for the
    // towns index, which is not asked.
    if (index == nullptr || index->TownsFlag() != 0) {
        return 0;
    }
    return index->GetAttributeValues(useCase, cityId, kind, ids, values);
}

int32_t CCountryIndex::LoadCities(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& cityIds)
{
    if (CNameIndex* index = FindIndex(theme)) {
        for (const int32_t id : cityIds) {
            // What LoadCity reports is not looked at: the answer is 1 whether or not a city was
            // loaded or the theme is known.
            index->LoadCity(useCase, id);
        }
    }
    return 1;
}

int32_t CCountryIndex::RemoveCities(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& cityIds)
{
    if (CNameIndex* index = FindIndex(theme)) {
        for (const int32_t id : cityIds) {
            // Takes the use case as LoadCities does, so a removal is made in the name of one use
            // case.
            index->RemoveCity(useCase, id);
        }
    }
    return 1;
}

int32_t CCountryIndex::GetPoiCategoryList(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>& names,
                                          std::vector<int32_t>& numbers)
{
    CNameIndex* index = FindIndex(theme);
    return index == nullptr ? 1 : index->GetPoiCategoryList(cityId, names, numbers);
}

int32_t CCountryIndex::GetPoiSubCategoryList(int32_t useCase, int32_t cityId, const MYSTRING& theme,
                                             int32_t category, std::vector<MYSTRING>& names,
                                             std::vector<int32_t>& numbers)
{
    CNameIndex* index = FindIndex(theme);
    return index == nullptr ? 1 : index->GetPoiSubCategoryList(useCase, cityId, category, names, numbers);
}

int32_t CCountryIndex::FindCityByName(const MYSTRING& displayName) const
{
    return m_cityTable.FindCityByName(displayName);
}
