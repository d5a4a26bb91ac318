// The name indexes of a road map: the input's first byte chooses the file
// (bits 0-1: ".nme", ".poa", ".sin", ".cat"; bit 2: of the
// point-of-interest theme "p", else of the street theme "n"), the rest is
// its bytes, beside the map's other files sound. The map opens; for cities
// inside and outside the index (and city -1, which finds each object's
// own) the names, the objects of each name, the names of ids, the streets,
// the attributes and the categories are read through the map data reader,
// then cities are added and removed. Every answer holds one entry per id,
// the objects of a name carry that name, the schemes and texts stay within
// their fields and the city cache within its limit.
#include "fuzz/fuzz_road_files.h"
#include "road/mapreader/CMapData.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr size_t kMostNames = 12;
const int32_t kCities[] = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 1000, INT32_MAX};
const std::vector<int32_t> kIds = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x5000003, INT32_MAX};
const uint32_t kKinds[] = {2, 3, 11, 18, 24, 37, 38, 99};

bool is_text_kind(uint32_t kind)
{
    return kind == 5 || kind == 11 || kind == 12 || kind == 24 || kind == 28 || kind == 38;
}

void check_cache(const CNameIndex& index)
{
    fuzz_Require(index.Cities().size() <= static_cast<size_t>(index.MaxCities()) + 1, "the city cache past its limit");
}

void query_city(const std::string& theme, const CNameIndex& index, int32_t city)
{
    std::vector<int32_t> numbers;
    std::vector<MYSTRING> names;
    MAPDATAREADER_SearchNames(city, theme, "", &numbers, &names);
    fuzz_Require(numbers.size() == names.size(), "names without their numbers");
    fuzz_Require(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<int32_t>()) == numbers.end(),
                 "name numbers not ascending");
    for (size_t i = 0; i < std::min(names.size(), kMostNames); ++i) {
        std::vector<int32_t> ids;
        MAPDATAREADER_GetIdsForName(city, theme, names[i], &ids);
        if (city == -1) {
            continue;
        }
        ids.resize(std::min(ids.size(), kMostNames));
        std::vector<MYSTRING> named;
        MAPDATAREADER_GetNamesForIds(city, theme, ids, &named);
        fuzz_Require(named.size() == ids.size(), "not one name per id");
        for (const MYSTRING& n : named) {
            fuzz_Require(n == names[i], "an object of a name named otherwise");
        }
    }
    check_cache(index);

    std::vector<MYSTRING> named;
    MAPDATAREADER_GetNamesForIds(city, theme, kIds, &named);
    fuzz_Require(named.size() == kIds.size(), "not one name per id");
    named.clear();
    std::vector<StreetInfo> streets;
    MAPDATAREADER_GetCityStreets(city, theme, kIds, &named, &streets);
    fuzz_Require(named.size() == kIds.size() && streets.size() == kIds.size(), "not one street per id");
    for (const StreetInfo& s : streets) {
        fuzz_Require(s.firstSideScheme >= 0 && s.firstSideScheme <= 4 && s.secondSideScheme >= 0 &&
                         s.secondSideScheme <= 4,
                     "a house-number scheme out of range");
        fuzz_Require(s.sideText1.size() <= 10 && s.sideText2.size() <= 10, "a side text past its field");
    }
    check_cache(index);

    for (const uint32_t kind : kKinds) {
        std::vector<PoiAttribute> values;
        MAPDATAREADER_GetAttributeValues(city, theme, kind, kIds, &values);
        fuzz_Require(values.size() == kIds.size(), "not one value per id");
        for (const PoiAttribute& v : values) {
            fuzz_Require(v.Kind() == 0 || v.Kind() == kind, "a value of another kind");
            fuzz_Require(v.Kind() == 0 || v.IsText() == is_text_kind(kind), "a value of the wrong form");
            fuzz_Require(std::strlen(v.TextValue()) <= 65535, "a text past its length field");
        }
    }
    check_cache(index);

    std::vector<MYSTRING> categories;
    std::vector<int32_t> codes;
    MAPDATAREADER_GetPoiCategoryList(city, theme, &categories, &codes);
    fuzz_Require(categories.size() == codes.size(), "categories without their numbers");
    fuzz_Require(codes.size() <= 255, "more categories than the count holds");
    codes.push_back(-1);
    codes.push_back(300);
    for (size_t i = 0; i < std::min(codes.size(), kMostNames); ++i) {
        std::vector<MYSTRING> subNames;
        std::vector<int32_t> subNumbers;
        MAPDATAREADER_GetPoiSubCategoryList(city, theme, codes[i], &subNames, &subNumbers);
        fuzz_Require(subNames.size() == subNumbers.size(), "sub-categories without their numbers");
    }
    check_cache(index);
}

void query(const std::string& theme)
{
    const CNameIndex* index = OpenMapData()->Countries().FindIndex(theme);
    fuzz_Require(index != nullptr, "the theme has no index");
    for (const int32_t city : kCities) {
        query_city(theme, *index, city);
    }
    std::vector<int32_t> cityIds;
    std::vector<MYSTRING> cityNames;
    std::vector<MYSTRING> countryNames;
    MAPDATAREADER_GetPartitionNames(theme, kIds, &cityIds, &cityNames, &countryNames);
    fuzz_Require(cityIds.size() == kIds.size() && cityNames.size() == kIds.size(), "not one city per object");

    MAPDATAREADER_AddCities(7, theme, {0, 1, 2, 3, 4});
    check_cache(*index);
    MAPDATAREADER_RemoveCities(7, theme, {0, 1});
    MAPDATAREADER_RemoveCities(7, theme, {kAllCities});
    fuzz_Require(index->Cities().empty(), "cities left after all were removed");
}

std::string theme_of(uint8_t choice)
{
    return (choice & 4) != 0 ? "p" : "n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzroad::run_input(
        data, size, [](uint8_t choice) { return theme_of(choice) + fuzzroad::kIndexExtensions[choice & 3]; },
        [](uint8_t choice) { query(theme_of(choice)); });
    return 0;
}
