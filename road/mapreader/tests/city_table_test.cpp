// The city table and the countries over writer maps: the merged city lists
// of a country, the country of a city id, name keys, references, one list
// and blocks without names, compression, large tables, and damaged files.
#include "road/mapreader/CCityTable.h"
#include "road/mapreader/CMapData.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/tests/reader_map.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace readermap;
using roadmapwriter::FileDamageKind;
using themetest::Printed;

// Asks for the open map at each call, so it follows the maps a test closes and reopens. The
// pointer is used unchecked: call it only while a map is open.
const CCountryIndex& Countries()
{
    return OpenMapData()->Countries();
}

const CCityTable& Cities()
{
    return Countries().CityTable();
}

// The call is expected to answer 0 for an unknown country too, so callers tell that case by the
// empty list.
std::vector<std::string> CitiesOf(const std::string& country)
{
    std::vector<std::string> names;
    EXPECT_EQ(MAPDATAREADER_GetCitiesOfPartition(country, nullptr, &names), 0);
    return names;
}

// The parameter says whether the city and country files are written compressed; the expected
// results are the same either way.
class CityTable : public ReaderMapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CityTable, CountriesAndTheirMergedCityLists)
{
    for (const uint8_t version : {3, 4}) {
        SCOPED_TRACE(int(version));
        MapDirectory map = ReaderMap(version);
        map.cities.compressed = GetParam();
        map.countries.compressed = GetParam();
        OpenMap(map);
        // Before the countries are read no country is known.
        EXPECT_TRUE(CitiesOf("Avaria").empty());

        // The entry already there shows that names are appended to the caller's vector and do not
        // replace what it holds.
        std::vector<MYSTRING> names = {"kept"};
        std::vector<int32_t> first0;
        std::vector<int32_t> first1;
        ASSERT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), 1);
        EXPECT_EQ(names, (std::vector<MYSTRING>{"kept", "Avaria", "Belmonte"}));
        // Each country has a first city id in either list. List 0 holds ids 0 to 4 and list 1 goes
        // on from 5, so Avaria has 0 to 2 and 5 to 6, and Belmonte 3 to 4 and 7.
        EXPECT_EQ(first0, (std::vector<int32_t>{0, 3}));
        EXPECT_EQ(first1, (std::vector<int32_t>{5, 7}));
        // A second reading starts the kept list afresh.
        names.clear();
        ASSERT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), 1);
        EXPECT_EQ(Countries().CountryNames(), (std::vector<MYSTRING>{"Avaria", "Belmonte"}));

        // An empty country name asks for the cities of the whole map. The two lists come back
        // merged in name order, a name found in both appears twice, and the country's name must
        // match in case.
        struct {
            const char* country;
            std::vector<std::string> cities;
        } const cases[] = {
            {"", {"Alba", "Aldo", "Bormio", "Bormio", "Castello", "Dorf", "Erlen", "Faro"}},
            {"Avaria", {"Alba", "Aldo", "Bormio", "Bormio", "Castello"}},
            {"Belmonte", {"Dorf", "Erlen", "Faro"}},
            {"Nowhere", {}},
            {"avaria", {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.country);
            std::vector<std::string> cities;
            const std::string printed = Printed([&] { cities = CitiesOf(c.country); });
            EXPECT_EQ(cities, c.cities);
            size_t total = 0;
            for (const std::string& n : c.cities) {
                total += n.size();
            }
            // The total adds up the names' lengths: Avaria's five give 4 + 4 + 6 + 6 + 8 = 28.
            // Nothing is printed when no city is found.
            EXPECT_EQ(printed, c.cities.empty() ? "" : "Total size of cities in memory " + std::to_string(total) + "\n");
        }
        EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), version);
        MAPDATAREADER_UnInitialise();
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, CityTable, ::testing::Bool());

TEST_F(ReaderMapTest, TheCountryOfACityId)
{
    MapDirectory map = ReaderMap(3);
    // Three countries spread over two blocks, each with its name and its first ids in list 0 and
    // list 1. Their order across the blocks matters, as a country ends where the next one starts.
    map.countries.blocks = {{{"A", 0, 5}, {"B", 3, 7}}, {{"C", 4, 8}}};
    OpenMap(map);
    std::vector<MYSTRING> names;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    ASSERT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), 1);
    struct {
        int32_t id;
        const char* country;
    } const cases[] = {{0, "A"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "A"}, {6, "A"},
                       {7, "B"}, {8, "C"},  {100, "C"}, {-1, "C"}};
    // Ids 0 to 4 are matched against the first starts and ids from 5 against the second: 4 reaches
    // C's start 4, while 6 lies between A's 5 and B's 7. Ids outside the lists, 100 and -1, fall
    // to the last country.
    for (const auto& c : cases) {
        EXPECT_EQ(Countries().CountryOf(c.id), c.country) << c.id;
    }
    // The last country's lists run to their ends.
    EXPECT_EQ(CitiesOf("C"), (std::vector<std::string>{"Erlen"}));
    // B runs up to C's starts: id 3 alone in list 0 and id 7 alone in list 1. C's second start, 8,
    // lies past the last id, so C has only Erlen.
    EXPECT_EQ(CitiesOf("B"), (std::vector<std::string>{"Dorf", "Faro"}));
}

TEST_F(ReaderMapTest, PartitionNamesOfObjects)
{
    OpenMap(ReaderMap(3));
    std::vector<MYSTRING> names;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    ASSERT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), 1);
    // Streets 1 (Alba, city 0), 2 (Bormio, 1), 6 (Dorf, 3), 5 (list 1's
    // Bormio, 6), and one no city holds. The city ids name the cities by
    // their place in the first list long enough: 6 names none.
    std::vector<int32_t> cityIds;
    std::vector<MYSTRING> cityNames;
    std::vector<MYSTRING> countryNames;
    ASSERT_EQ(MAPDATAREADER_GetPartitionNames("roads", {1, 2, 6, 5, 99}, &cityIds, &cityNames, &countryNames), 1);
    EXPECT_EQ(cityIds, (std::vector<int32_t>{0, 1, 3, 6, -1}));
    EXPECT_EQ(cityNames, (std::vector<MYSTRING>{"Alba", "Bormio", "Dorf", "", ""}));
    // The country comes from the id even where no city name is found: 6 lies in Avaria's second
    // range, and -1 falls to the last country.
    EXPECT_EQ(countryNames, (std::vector<MYSTRING>{"Avaria", "Avaria", "Belmonte", "Avaria", "Belmonte"}));
    // A theme without an index answers 1 and lists nothing.
    cityIds.clear();
    EXPECT_EQ(MAPDATAREADER_GetPartitionNames("lakes", {1}, &cityIds, &cityNames, &countryNames), 1);
    EXPECT_TRUE(cityIds.empty());
}

TEST_F(ReaderMapTest, CitiesByDisplayNameAndNameKeys)
{
    // The key is the bracketed part that ends the text, if something stands before it: the last of
    // two groups side by side, but "B (Castello" for nested ones. Without such a part the text
    // itself is the key. A position of -1 also covers cities that stand in list 1 alone, such as
    // Faro.
    struct {
        const char* text;
        const char* key;
        int32_t position;  // in list 0
    } const cases[] = {
        {"Bormio", "Bormio", 1},
        {"Via Roma (Bormio)", "Bormio", 1},
        {"Main Street (Springfield)", "Springfield", -1},
        {"X (Alba) (Dorf)", "Dorf", 3},
        {"(Castello)", "(Castello)", -1},
        {"Castello ()", "", -1},
        {"A (B (Castello))", "B (Castello", -1},
        {"Faro", "Faro", -1},
        {"bormio", "bormio", -1},
        {"Erlen)", "Erlen)", -1},
        {"", "", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(city_name_key(c.text), c.key) << c.text;
    }
    // With no map open the answer is 0, which is also the position of list 0's first city; an open
    // map answers -1 for a name it lacks.
    EXPECT_EQ(MAPDATAREADER_FindCityByName("Bormio"), 0) << "closed";
    OpenMap(ReaderMap(3));
    for (const auto& c : cases) {
        EXPECT_EQ(MAPDATAREADER_FindCityByName(c.text), c.position) << c.text;
    }
}

TEST_F(ReaderMapTest, TownsAreNamedAndFoundThroughTheReferenceTable)
{
    // Reference 1 is city 6 (list 1's Bormio), reference 2 city 1 (list 0's).
    MapDirectory map = ReaderMap(3);
    // References count from 1 in the calls below, so reference 1 reads the first entry here.
    map.cities.references = {6, 1, 7};
    OpenMap(map);
    struct {
        const char* name;
        int32_t ref;
    } const refs[] = {{"Bormio", 2}, {"Faro", 3}, {"Aldo", -1}, {"Alba", -1}, {"Nowhere", -1}, {"bormio", -1}};
    // Bormio stands in both lists and both cities have a reference; list 0's city 1 wins, which
    // gives 2. Faro is found in list 1 as city 7, reference 3. Aldo and Alba are cities without a
    // reference, so they get -1 just as an unknown name does.
    for (const auto& r : refs) {
        std::vector<int32_t> ids = {42};
        EXPECT_EQ(MAPDATAREADER_GetIdsForName(-1, "towns", r.name, &ids), 1);
        EXPECT_EQ(ids, (std::vector<int32_t>{42, r.ref})) << r.name;
    }
    std::vector<MYSTRING> names;
    // References outside 1 to 3 give empty names and are not dropped, so the names stay in step
    // with the ids asked.
    EXPECT_EQ(MAPDATAREADER_GetNamesForIds(-1, "towns", {1, 2, 3, 0, 4, -5}, &names), 1);
    EXPECT_EQ(names, (std::vector<MYSTRING>{"Bormio", "Bormio", "Faro", "", "", ""}));
    // Attributes are never read for towns.
    std::vector<PoiAttribute> values;
    EXPECT_EQ(MAPDATAREADER_GetAttributeValues(-1, "towns", 24, {1}, &values), 0);
    EXPECT_TRUE(values.empty());
    MAPDATAREADER_UnInitialise();

    // Without city data the towns index answers.
    std::filesystem::remove(Config() + "Cities.cty");
    // The city file may be absent: the map still opens, and its version then reads 0.
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), 0);
    names.clear();
    EXPECT_EQ(MAPDATAREADER_GetNamesForIds(-1, "towns", {1, 2}, &names), 1);
    EXPECT_EQ(names, (std::vector<MYSTRING>{" ", " "}));
    std::vector<int32_t> ids;
    EXPECT_EQ(MAPDATAREADER_GetIdsForName(1, "towns", "Bormio", &ids), 1);
    // The index adds nothing for a name it does not find, unlike the reference table, which adds
    // -1.
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(MAPDATAREADER_FindCityByName("Bormio"), -1);
}

TEST_F(ReaderMapTest, BoundsOfOneListAndOfTwo)
{
    MapDirectory map = ReaderMap(3);
    // A block without names adds no list: the second block is list 0.
    map.cities.lists = {{}, {"Alba", "Bormio", "Castello", "Dorf"}};
    OpenMap(map);
    ASSERT_EQ(Cities().Lists().size(), 1u);
    struct Case {
        // Start and end in list 0, then start and end in list 1, both as city ids.
        std::vector<int32_t> bounds;
        std::vector<std::string> names;
    };
    // The end is exclusive, so 1 to 3 gives two names. An end of 0 or below means the list's end,
    // and one past it is cut back. A negative start or missing bounds select nothing, and with one
    // list the second pair has no effect.
    const Case one[] = {
        {{0, 0, 0, 0}, {"Alba", "Bormio", "Castello", "Dorf"}},
        {{1, 3, 0, 0}, {"Bormio", "Castello"}},
        {{2, -1, 9, 9}, {"Castello", "Dorf"}},
        {{-1, 3, 0, 0}, {}},
        {{3, 99, 0, 0}, {"Dorf"}},
        {{5, 2, 0, 0}, {}},
        {{}, {}},
    };
    for (const Case& c : one) {
        std::vector<std::string> names;
        const std::string printed = Printed([&] { EXPECT_EQ(Cities().GetCities(c.bounds, names), 0); });
        EXPECT_EQ(names, c.names) << ::testing::PrintToString(c.bounds);
        // A single list prints no total, even when it gives names.
        EXPECT_EQ(printed, "");
    }
    MAPDATAREADER_UnInitialise();

    // Two lists: list 0 of M = 3 names, list 1's ids from 3.
    map.cities.lists = {{"Alba", "Dorf", "Faro"}, {"Alba", "Bormio", "Erlen", "Zeta"}};
    // The new files go into the same folder, so the map is closed before they are written and
    // opened again afterwards.
    std::string error;
    ASSERT_TRUE(roadmapwriter::WriteMapDirectory(map, Folder(), &error)) << error;
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    // List 1's ids are taken less M: 4 to 6 means its places 1 and 2, Bormio and Erlen. A start
    // below M is raised to it, so 0 to 4 covers id 3 alone, the second Alba. A negative start
    // leaves out its own list and not the other.
    const Case two[] = {
        {{0, 0, 0, 0}, {"Alba", "Alba", "Bormio", "Dorf", "Erlen", "Faro", "Zeta"}},
        {{-1, 0, 4, 6}, {"Bormio", "Erlen"}},
        {{1, 2, -1, 0}, {"Dorf"}},
        {{0, 1, 3, 2}, {"Alba"}},
        {{0, 1, 0, 4}, {"Alba", "Alba"}},
        {{2, 0, 5, -1}, {"Erlen", "Faro", "Zeta"}},
    };
    for (const Case& c : two) {
        std::vector<std::string> names;
        Printed([&] { Cities().GetCities(c.bounds, names); });
        EXPECT_EQ(names, c.names) << ::testing::PrintToString(c.bounds);
    }
    MAPDATAREADER_UnInitialise();

    // Three lists: nothing.
    map.cities.lists = {{"Alba"}, {"Bormio"}, {"Castello"}};
    ASSERT_TRUE(roadmapwriter::WriteMapDirectory(map, Folder(), &error)) << error;
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    std::vector<std::string> names;
    Cities().GetCities({0, 0, 0, 0}, names);
    EXPECT_TRUE(names.empty());
}

TEST_F(ReaderMapTest, AReferenceTableLargerThanTheSharedBuffersIsReadWhole)
{
    MapDirectory map = ReaderMap(3);
    map.cities.compressed = true;
    map.cities.references.resize(900000);
    for (size_t k = 0; k < map.cities.references.size(); ++k) {
        // The ids run through 0 to 7 again and again. The last entry would be 899999 % 8 = 7,
        // Faro; setting it to 5, Aldo, shows that the table's very end was read.
        map.cities.references[k] = static_cast<int32_t>(k % 8);
    }
    map.cities.references.back() = 5;
    OpenMap(map);
    ASSERT_EQ(Cities().RefTable().size(), 900000u);
    MYSTRING name;
    // Here entries count from 0, so 899999 is the last one.
    EXPECT_EQ(Cities().GetCityNameByRef(899999, name), 1);
    EXPECT_EQ(name, "Aldo");
    // One past the end still answers 1 and leaves the name as it was, which is why Aldo is seen
    // again.
    EXPECT_EQ(Cities().GetCityNameByRef(900000, name), 1);
    EXPECT_EQ(name, "Aldo");
}

// Damaged "Cities.cty" and "Countries.cot": what stays of them, and that
// nothing is read outside a buffer.
TEST_F(ReaderMapTest, DamagedCityAndCountryFiles)
{
    // A damage holds its kind, a value and, where it concerns one, the block counted from 0. The
    // sound case cuts at a length far beyond the file, so nothing is lost. A broken second block
    // leaves the first one's list and country, but the reference table is then not read.
    struct {
        const char* what;
        bool compressed;
        roadmapwriter::FileDamage damage;
        size_t lists;       // city lists read
        size_t references;  // reference entries read
        int32_t countries;  // ReadCountries' result
        size_t countryCount;
    } const cases[] = {
        {"sound", false, {FileDamageKind::Truncate, 1 << 30}, 2, 7, 1, 2},
        {"no block", false, {FileDamageKind::BlockCount, 0}, 0, 0, 0, 0},
        {"more blocks than the table holds", false, {FileDamageKind::BlockCount, 9}, 0, 0, 0, 0},
        {"an empty second block", false, {FileDamageKind::BlockSize, 0, 1}, 1, 0, 0, 1},
        {"a negative first block", true, {FileDamageKind::BlockSize, -4, 0}, 0, 0, 0, 0},
        {"a block past the file", true, {FileDamageKind::BlockSize, 100000, 1}, 1, 0, 0, 1},
        {"a count past the block", false, {FileDamageKind::Count, 1000000, 1}, 1, 0, 0, 1},
        {"a count past the compressed block", true, {FileDamageKind::Count, 6, 0}, 1, 0, 0, 0},
        {"a name past the block", true, {FileDamageKind::Length, 250, 0}, 0, 0, 0, 0},
        {"a bad check value", true, {FileDamageKind::BadZlib, 0, 1}, 1, 0, 0, 1},
        {"an expansion too small", true, {FileDamageKind::ExpandedSize, 5, 0}, 0, 0, 0, 0},
        {"an expansion beyond the data", true, {FileDamageKind::ExpandedSize, 2000000000, 1}, 1, 0, 0, 1},
        {"a table larger than its data", false, {FileDamageKind::TableSize, 4000}, 2, 7, 1, 2},
        {"a compressed table larger than its data", true, {FileDamageKind::TableSize, 4000}, 2, 7, 1, 2},
        {"a negative table", false, {FileDamageKind::TableSize, -8}, 2, 0, 1, 2},
        {"a file cut in the table", false, {FileDamageKind::Truncate, -11}, 2, 4, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapDirectory map = ReaderMap(3);
        map.cities.compressed = c.compressed;
        map.countries.compressed = c.compressed;
        roadmapwriter::FileDamage damage = c.damage;
        // A negative cut is turned into a length here, after the compression flags are set and
        // before the city damage is stored, so it is measured on the whole file. Cutting 11 bytes
        // from seven references of 4 bytes leaves 17, which is four whole entries.
        if (damage.kind == FileDamageKind::Truncate && damage.value < 0) {
            // Cut at that many bytes before the end.
            damage.value += static_cast<int64_t>(roadmapwriter::BuildCityTable(map.cities).size());
            map.countries.damages = {{FileDamageKind::Truncate,
                                      static_cast<int64_t>(roadmapwriter::BuildCountries(map.countries).size()) - 11}};
        } else if (damage.kind != FileDamageKind::TableSize) {
            // Both files get the same damage, except for a wrong table size, which is given to the
            // city file alone; the countries then read in full.
            map.countries.damages = {damage};
        }
        map.cities.damages = {damage};
        OpenMap(map);
        EXPECT_EQ(Cities().Lists().size(), c.lists);
        EXPECT_EQ(Cities().RefTable().size(), c.references);
        std::vector<MYSTRING> names;
        std::vector<int32_t> first0;
        std::vector<int32_t> first1;
        // A result of 0 does not mean empty lists: with an empty second block the first block's
        // country is still delivered.
        EXPECT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), c.countries);
        EXPECT_EQ(names.size(), c.countryCount);
        EXPECT_EQ(first0.size(), c.countryCount);
        // The queries answer from what was read.
        std::vector<std::string> all = CitiesOf("");
        MYSTRING name;
        // Neither the names nor this answer is compared; the calls are made to run the queries
        // over whatever was left of the tables.
        Cities().GetCityNameByRef(0, name);
        MAPDATAREADER_UnInitialise();
    }
}

TEST_F(ReaderMapTest, ReadOnlyFilesAreRead)
{
    OpenMap(ReaderMap(3));
    MAPDATAREADER_UnInitialise();
    for (const char* file : {"Cities.cty", "Countries.cot", "roads.nme", "roads.poa", "roads.sin"}) {
        // Taking away the write permission makes an open that asks for writing fail for an
        // ordinary user, so the readers have to open these files for reading only.
        ASSERT_EQ(chmod((Config() + file).c_str(), 0444), 0) << file;
    }
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_EQ(Cities().Lists().size(), 2u);
    std::vector<MYSTRING> names;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    EXPECT_EQ(MAPDATAREADER_ReadCountries(&names, &first0, &first1), 1);
    names.clear();
    EXPECT_EQ(MAPDATAREADER_GetNamesForIds(1, "roads", {2, 4}, &names), 1);
    EXPECT_EQ(names, (std::vector<MYSTRING>{"Via Roma", "Via Lunga"}));
}

}  // namespace
