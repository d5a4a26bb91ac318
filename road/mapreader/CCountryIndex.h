// The countries (partitions) of the road map and the name indexes of its
// themes: one CNameIndex per theme of the map project, the city table of
// "Cities.cty", and the country list of "Countries.cot" (each country's
// name and the ids of its first cities in the two city lists). Routes the
// map data reader's name, street, point-of-interest and city queries to
// the index of the theme they name or to the city table. No lock of its
// own: the map data reader's mutex serialises its callers.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/BlockFile.h"
#include "road/mapreader/CCityTable.h"
#include "road/mapreader/CNameIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CIniFile;
class CMapData;

class CCountryIndex {
public:
    CCountryIndex() = default;
    ~CCountryIndex();
    CCountryIndex(const CCountryIndex&) = delete;
    CCountryIndex& operator=(const CCountryIndex&) = delete;

    // Creates the indexes of the project's themes ([Themes] ThemeCount and
    // Theme1 ... ThemeN; each theme's own MaxCitiesToLoad; the towns flag
    // for [Defaults] DefaultTownsTheme), then loads the city table. Without
    // ThemeCount: no index and no city table.
    void Load(CIniFile* project);
    // Gives each index the map theme of its name.
    void AttachThemes(CMapData* owner);

    // The first index of that theme name, or null.
    CNameIndex* FindIndex(const MYSTRING& theme) const;

    // "Countries.cot": appends the countries to the caller's lists and
    // keeps them (cleared first) for the city lookups. 1 read, 0 failed
    // (the countries before the failure stay).
    int32_t ReadCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstIds0,
                          std::vector<int32_t>& firstIds1);
    // The sorted city names of the country (empty: all; unknown: none). 0.
    int32_t GetCitiesOfPartition(const MYSTRING& country, std::vector<MYSTRING>& names) const;
    // The name of the country of a city id: the country whose list-0 or
    // list-1 range holds it, the last country for any other; empty without
    // countries.
    MYSTRING CountryOf(int32_t cityId) const;

    int32_t GetPartitionNames(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                              std::vector<int32_t>& cityIds, std::vector<MYSTRING>& cityNames,
                              std::vector<MYSTRING>& countryNames);
    int32_t SearchNames(int32_t useCase, int32_t cityId, const MYSTRING& theme, std::vector<int32_t>& numbers,
                        std::vector<MYSTRING>* names);
    int32_t GetNamesForIds(int32_t useCase, int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                           std::vector<MYSTRING>& names);
    int32_t GetIdsForName(int32_t useCase, int32_t cityId, const MYSTRING& theme, const MYSTRING& name,
                          std::vector<int32_t>& ids);
    int32_t GetCityStreets(int32_t useCase, int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                           std::vector<MYSTRING>& names, std::vector<StreetInfo>& streets);
    int32_t GetAttributeValues(int32_t useCase, int32_t cityId, const MYSTRING& theme, uint32_t kind,
                               const std::vector<int32_t>& ids, std::vector<PoiAttribute>& values);
    int32_t LoadCities(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& cityIds);
    int32_t RemoveCities(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& cityIds);
    int32_t GetPoiCategoryList(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>& names,
                               std::vector<int32_t>& numbers);
    int32_t GetPoiSubCategoryList(int32_t useCase, int32_t cityId, const MYSTRING& theme, int32_t category,
                                  std::vector<MYSTRING>& names, std::vector<int32_t>& numbers);
    int32_t FindCityByName(const MYSTRING& displayName) const;
    uint8_t GetMapDataVersion() const { return m_cityTable.GetVersion(); }

    const std::vector<std::unique_ptr<CNameIndex>>& Indexes() const { return m_indexes; }
    const CCityTable& CityTable() const { return m_cityTable; }
    const std::string& CountriesPath() const { return m_countriesPath; }
    const std::vector<MYSTRING>& CountryNames() const { return m_countryNames; }
    const std::vector<int32_t>& FirstCityIds0() const { return m_firstCityIds0; }
    const std::vector<int32_t>& FirstCityIds1() const { return m_firstCityIds1; }

private:
    CMapData* m_owner = nullptr;
    std::vector<std::unique_ptr<CNameIndex>> m_indexes;
    CCityTable m_cityTable;
    std::string m_countriesPath;
    std::vector<MYSTRING> m_countryNames;
    std::vector<int32_t> m_firstCityIds0;
    std::vector<int32_t> m_firstCityIds1;
    // bigPackedBlock and bigBlock: freed after each block.
    BlockTemporaries m_temporaries;
    CIniFile* m_project = nullptr;
    // The country index base path: a copy of MapConfigDir, empty without.
    std::string m_basePath;
};
