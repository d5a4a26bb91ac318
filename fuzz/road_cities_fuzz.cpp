// The city table and the countries of a road map: the input's first byte
// chooses the file (bit 0: "Countries.cot", else "Cities.cty"), the rest
// is its bytes, beside the other one sound. The map opens; the countries,
// the cities of each country and of the whole map, the cities by name, by
// position and by reference, and the country of each city id are read
// through the map data reader and the city table. Every list stays within
// what the file holds and every answer within its range.
#include "fuzz/fuzz_road_files.h"
#include "road/mapreader/CMapData.h"

#include <algorithm>
#include <climits>

namespace {

constexpr size_t kMostNames = 40;

void query()
{
    const CCountryIndex& countries = OpenMapData()->Countries();
    const CCityTable& table = countries.CityTable();
    fuzz_Require(MAPDATAREADER_GetMapDataVersion() == table.GetVersion(), "the version differs from the table's");
    size_t total = 0;
    for (const auto& list : table.Lists()) {
        total += list->size();
    }
    std::vector<MYSTRING> names;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    MAPDATAREADER_ReadCountries(&names, &first0, &first1);
    fuzz_Require(names.size() == first0.size() && names.size() == first1.size(), "countries without their ids");
    fuzz_Require(countries.CountryNames() == names, "the kept countries differ");

    std::vector<MYSTRING> all;
    MAPDATAREADER_GetCitiesOfPartition("", nullptr, &all);
    fuzz_Require(all.size() <= total, "more cities than the lists hold");
    names.push_back("Nowhere");
    for (size_t i = 0; i < std::min(names.size(), kMostNames); ++i) {
        std::vector<MYSTRING> cities;
        MAPDATAREADER_GetCitiesOfPartition(names[i], nullptr, &cities);
        fuzz_Require(cities.size() <= total, "more cities in a country than the lists hold");
    }

    const int32_t listSize = table.Lists().empty() ? 0 : static_cast<int32_t>(table.Lists()[0]->size());
    const auto refs = static_cast<int32_t>(table.RefTable().size());
    for (const auto& list : table.Lists()) {
        for (size_t i = 0; i < std::min(list->size(), kMostNames); ++i) {
            const MYSTRING& name = (*list)[i];
            for (const MYSTRING& text : {name, "Via Roma (" + name + ")"}) {
                const int32_t position = MAPDATAREADER_FindCityByName(text);
                fuzz_Require(position >= -1 && position < listSize, "a city position outside the first list");
            }
            int32_t ref = -5;
            if (table.GetRefOfCity(name, ref) == 1) {
                fuzz_Require(ref == -1 || (ref >= 1 && ref <= refs), "a reference outside the table");
            }
        }
    }
    MYSTRING name;
    for (int32_t k = -2; k <= std::min<int32_t>(refs, kMostNames) + 1; ++k) {
        table.GetCityNameByRef(k, name);
    }
    for (const int32_t k : {refs - 1, refs, INT32_MAX}) {
        table.GetCityNameByRef(k, name);
    }
    for (int32_t id = -2; id <= static_cast<int32_t>(std::min(total, kMostNames)) + 1; ++id) {
        table.GetCityNameById(id, name);
        countries.CountryOf(id);
    }
    table.GetCityNameById(INT32_MAX, name);
    countries.CountryOf(INT32_MIN);

    // The cities of objects through the street index, named by the table.
    std::vector<int32_t> cityIds;
    std::vector<MYSTRING> cityNames;
    std::vector<MYSTRING> countryNames;
    MAPDATAREADER_GetPartitionNames("n", {1, 2, 5, 6, 8, 99}, &cityIds, &cityNames, &countryNames);
    fuzz_Require(cityIds.size() == 6 && cityNames.size() == 6, "partition names not one per object");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzroad::run_input(
        data, size, [](uint8_t choice) { return (choice & 1) != 0 ? "Countries.cot" : "Cities.cty"; },
        [](uint8_t) { query(); });
    return 0;
}
