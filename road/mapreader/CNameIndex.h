// The name index of one theme: per city the names of its objects, the
// objects of a name, the city of an object, the house numbers of streets,
// the point-of-interest categories and the objects' attributes, from the
// theme's ".nme" (names), ".poa" (attributes), ".sin" (street information)
// and ".cat" (category names) beside the themes. Cities load on first use
// into a cache of at most maxCities + 1: a load that finds more than
// maxCities loaded drops them all first, whatever their use cases, so a
// CCityData pointer is good only until the next LoadCity.
//
// No lock of its own: the map data reader's mutex serialises its callers
// and the work buffers.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/BlockFile.h"
#include "road/mapreader/CCityData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CMapTheme;

// The house numbers of a street object: two side texts, the first and last
// numbers of either side, and either side's numbering scheme (0 and 1
// every second number, 2 every number, 3 the parity of either end, 4 none).
struct StreetInfo {
    MYSTRING sideText1;
    MYSTRING sideText2;
    int16_t firstSideFirst = 0;
    int16_t firstSideLast = 0;
    int16_t secondSideFirst = 0;
    int16_t secondSideLast = 0;
    int32_t firstSideScheme = 4;
    int32_t secondSideScheme = 4;
};

// The scheme code of a side from its three bits of the kind byte (a, b, c:
// bits 0-2 for the first side, 3-5 for the second).
int32_t house_number_scheme(uint8_t kindByte, int side);

// The city reference that releases every loaded city.
constexpr int32_t kAllCities = -99;

class CNameIndex {
public:
    // The four paths start as the folder (the country index's base path).
    explicit CNameIndex(const std::string& folder);
    ~CNameIndex();
    CNameIndex(const CNameIndex&) = delete;
    CNameIndex& operator=(const CNameIndex&) = delete;

    // Appends name + extension to the paths and reads the ".nme" header
    // (opened for reading only): 1 when it opened, 0 otherwise.
    int32_t Open(const MYSTRING& themeName);

    // The loaded city, loaded first when absent; the use case is added to
    // it. Never null.
    CCityData* LoadCity(int32_t useCase, int32_t cityRef);
    // kAllCities prints "FORCE_REMOVE_ALL_CITIES " and drops every city;
    // otherwise the use case leaves the loaded city, which goes with its
    // last use case.
    void RemoveCity(int32_t useCase, int32_t cityRef);
    void RemoveAllCities();

    // Every (name number, name) of the city, ascending by number. 1.
    int32_t SearchNames(int32_t useCase, int32_t cityRef, std::vector<int32_t>& numbers,
                        std::vector<MYSTRING>* names);
    // The ids of the city's objects named exactly so, by name number, then
    // by id. 1.
    int32_t GetIdsForName(int32_t useCase, int32_t cityRef, const MYSTRING& name, std::vector<int32_t>& ids);
    // One name per id (" " for none); city -1: each id in its own city. 1.
    int32_t GetNamesForIds(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                           std::vector<MYSTRING>& names);
    // One city reference per id: the first loaded city holding it, else the
    // first city of its cell (through the theme) holding it, else -1. 1.
    int32_t GetCityRefsOfObjects(int32_t useCase, const std::vector<int32_t>& ids, std::vector<int32_t>& refs);
    // One name and one StreetInfo per id from the city (-1: the cities of
    // the ids). 0 when a city reference is not below the ".sin" block count
    // or its block is empty (what was filled stays); 1 otherwise.
    int32_t GetCityStreets(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                           std::vector<MYSTRING>& names, std::vector<StreetInfo>& streets);
    // One value of the kind per id (-1: the cities of the ids; a negative
    // city gives the empty value). 1.
    int32_t GetAttributeValues(int32_t useCase, int32_t cityRef, uint32_t kind, const std::vector<int32_t>& ids,
                               std::vector<PoiAttribute>& values);
    // The categories of the ".cat" file (city -1 or below) or those the
    // city lists, with their numbers; 0 when the file does not open.
    int32_t GetPoiCategoryList(int32_t cityRef, std::vector<MYSTRING>& names, std::vector<int32_t>& numbers);
    // The name numbers the city files under the category, ascending, and
    // their texts. 1.
    int32_t GetPoiSubCategoryList(int32_t useCase, int32_t cityRef, int32_t category, std::vector<MYSTRING>& names,
                                  std::vector<int32_t>& numbers);

    void SetTheme(CMapTheme* theme) { m_theme = theme; }
    void SetMaxCities(uint32_t maxCities) { m_maxCities = maxCities; }
    void SetTownsFlag(uint8_t flag) { m_townsFlag = flag; }

    CMapTheme* Theme() const { return m_theme; }
    uint32_t MaxCities() const { return m_maxCities; }
    uint8_t TownsFlag() const { return m_townsFlag; }
    const MYSTRING& ThemeName() const { return m_themeName; }
    int32_t BlockCount() const { return m_blockCount; }
    uint8_t PoiLayout() const { return m_poiLayout; }
    const std::map<int32_t, std::unique_ptr<CCityData>>& Cities() const { return m_cities; }
    const std::string& NmePath() const { return m_nmePath; }
    const std::string& PoaPath() const { return m_poaPath; }
    const std::string& SinPath() const { return m_sinPath; }
    const std::string& CatPath() const { return m_catPath; }

private:
    // The first of the cities holding the id, or -1.
    int32_t CityHolding(int32_t useCase, const std::vector<int32_t>& cities, int32_t id);
    // Fills the StreetInfo of the ids the city answers from its ".sin"
    // block; false as GetCityStreets.
    bool ReadStreets(int32_t useCase, int32_t cityRef, const std::vector<int32_t>& ids,
                     const std::vector<int32_t>& holders, const std::vector<int32_t>& positions,
                     std::vector<StreetInfo>& streets, size_t first);

    std::string m_nmePath;
    std::string m_poaPath;
    std::string m_sinPath;
    std::string m_catPath;
    // The street block temporaries, freed after each city.
    BlockTemporaries m_streetBlock;
    std::map<int32_t, std::unique_ptr<CCityData>> m_cities;
    CMapTheme* m_theme = nullptr;
    uint32_t m_maxCities = 10;
    MYSTRING m_themeName;
    uint8_t m_townsFlag = 0;
    int32_t m_blockCount = 0;
    uint8_t m_headerByte = 0;
    uint8_t m_poiLayout = 0;
};
