// The name indexes over writer maps: names of a city and objects of a
// name, the cities an index keeps for its use cases and when it drops
// them, the project's index settings, street house numbers, attributes,
// point-of-interest categories, missing and damaged index files, and
// queries while another thread adds and removes cities.
#include "road/mapreader/CMapData.h"
#include "road/mapreader/CNameIndex.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/tests/reader_map.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

using namespace readermap;
using roadmapwriter::FileDamage;
using roadmapwriter::FileDamageKind;
using themetest::Printed;

using Loaded = std::map<int32_t, std::set<int32_t>>;

const CNameIndex* Index(const std::string& theme)
{
    return OpenMapData()->Countries().FindIndex(theme);
}

std::vector<MYSTRING> NamesOf(int32_t city, const std::string& theme, const std::vector<int32_t>& ids)
{
    std::vector<MYSTRING> names;
    EXPECT_EQ(MAPDATAREADER_GetNamesForIds(city, theme, ids, &names), 1);
    return names;
}

std::vector<MYSTRING> SearchedNames(int32_t city, const std::string& theme, std::vector<int32_t>* numbers = nullptr)
{
    std::vector<int32_t> found;
    std::vector<MYSTRING> names;
    EXPECT_EQ(MAPDATAREADER_SearchNames(city, theme, "ignored", &found, &names), 1);
    EXPECT_EQ(found.size(), names.size());
    if (numbers != nullptr) {
        *numbers = found;
    }
    return names;
}

std::vector<int32_t> IdsOf(int32_t city, const std::string& theme, const std::string& name)
{
    std::vector<int32_t> ids;
    EXPECT_EQ(MAPDATAREADER_GetIdsForName(city, theme, name, &ids), 1);
    return ids;
}

// The value's kind and number, or its text.
std::string Shown(const PoiAttribute& a)
{
    return std::to_string(a.Kind()) + ":" + (a.IsText() ? a.TextValue() : std::to_string(a.NumberValue()));
}

std::vector<std::string> ValuesOf(int32_t city, const std::string& theme, uint32_t kind,
                                  const std::vector<int32_t>& ids)
{
    std::vector<PoiAttribute> values;
    EXPECT_EQ(MAPDATAREADER_GetAttributeValues(city, theme, kind, ids, &values), 1);
    std::vector<std::string> shown;
    for (const PoiAttribute& a : values) {
        shown.push_back(Shown(a));
    }
    return shown;
}

TEST_F(ReaderMapTest, NamesOfACityAndTheObjectsOfAName)
{
    for (const uint8_t version : {3, 4}) {
        SCOPED_TRACE(int(version));
        OpenMap(ReaderMap(version));
        std::vector<int32_t> numbers;
        // Numbered in the order of the city's records, a shared name once.
        EXPECT_EQ(SearchedNames(1, "roads", &numbers), (std::vector<MYSTRING>{"Via Roma", "Via Lunga"}));
        EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(SearchedNames(1, "pois"),
                  (std::vector<MYSTRING>{"Bar Centrale", "Hotel Roma", "Rifugio Alto", "Rifugio Basso"}));
        EXPECT_EQ(SearchedNames(2, "roads"), std::vector<MYSTRING>{});
        // The names may be left out.
        numbers.clear();
        EXPECT_EQ(MAPDATAREADER_SearchNames(3, "roads", "", &numbers, nullptr), 1);
        EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1}));

        EXPECT_EQ(IdsOf(1, "roads", "Via Roma"), (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(IdsOf(3, "roads", "Via Roma"), std::vector<int32_t>{7});
        EXPECT_EQ(IdsOf(1, "roads", "via roma"), std::vector<int32_t>{});
        EXPECT_EQ(IdsOf(1, "roads", "Via"), std::vector<int32_t>{});
        EXPECT_EQ(IdsOf(1, "pois", "Rifugio Basso"), std::vector<int32_t>{4});

        EXPECT_EQ(NamesOf(1, "roads", {4, 2, 6, 99, 3}),
                  (std::vector<MYSTRING>{"Via Lunga", "Via Roma", " ", " ", "Via Roma"}));
        // City -1: each id in the city of its cell that holds it.
        EXPECT_EQ(NamesOf(-1, "roads", {1, 2, 6, 5, 7, 99}),
                  (std::vector<MYSTRING>{"Corso", "Via Roma", "Hauptstrasse", "Strada Alta", "Via Roma", " "}));
        EXPECT_EQ(NamesOf(-1, "pois", {5, 3}), (std::vector<MYSTRING>{"Gasthof", "Rifugio Alto"}));

        // A theme without an index answers 1 and leaves the outputs.
        std::vector<MYSTRING> names = {"kept"};
        EXPECT_EQ(MAPDATAREADER_GetNamesForIds(1, "lakes", {1}, &names), 1);
        EXPECT_EQ(MAPDATAREADER_SearchNames(1, "lakes", "", &numbers, &names), 1);
        EXPECT_EQ(names, std::vector<MYSTRING>{"kept"});
        EXPECT_EQ(MAPDATAREADER_GetNamesForIds(1, "roads", {1}, nullptr), 0);
        EXPECT_EQ(MAPDATAREADER_SearchNames(1, "roads", "", nullptr, &names), 0);
        EXPECT_EQ(MAPDATAREADER_GetIdsForName(1, "roads", "Corso", nullptr), 0);
        MAPDATAREADER_UnInitialise();
        EXPECT_EQ(MAPDATAREADER_SearchNames(1, "roads", "", &numbers, &names), 0) << "closed";
    }
}

TEST_F(ReaderMapTest, CitiesStayForTheirUseCasesAndGoWithTheLast)
{
    OpenMap(ReaderMap(3));
    // The name queries keep their cities for use case 1, the street,
    // attribute and id queries for use case -1.
    SearchedNames(1, "roads");
    IdsOf(1, "roads", "Corso");
    NamesOf(3, "roads", {6});
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{1, {-1, 1}}, {3, {1}}}));

    ASSERT_EQ(MAPDATAREADER_AddCities(20, "roads", {3, 4}), 1);
    ASSERT_EQ(MAPDATAREADER_AddCities(21, "roads", {4}), 1);
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{1, {-1, 1}}, {3, {1, 20}}, {4, {20, 21}}}));
    ASSERT_EQ(MAPDATAREADER_RemoveCities(20, "roads", {4, 3, 6}), 1);
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{1, {-1, 1}}, {3, {1}}, {4, {21}}}));
    ASSERT_EQ(MAPDATAREADER_RemoveCities(21, "roads", {4}), 1);
    ASSERT_EQ(MAPDATAREADER_RemoveCities(-1, "roads", {1}), 1);
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{1, {1}}, {3, {1}}}));
    // A theme without an index takes nothing and answers 1.
    EXPECT_EQ(MAPDATAREADER_AddCities(20, "lakes", {1}), 1);

    // Reference -99 drops every city, whoever holds it, of that index only.
    SearchedNames(1, "pois");
    std::string printed = Printed([] { EXPECT_EQ(MAPDATAREADER_RemoveCities(20, "roads", {kAllCities}), 1); });
    EXPECT_EQ(printed, "FORCE_REMOVE_ALL_CITIES \n");
    EXPECT_TRUE(TestMap::LoadedCities("roads").empty());
    EXPECT_EQ(TestMap::LoadedCities("pois"), (Loaded{{1, {1}}}));
    // ... and a dropped city loads again on its next query.
    EXPECT_EQ(SearchedNames(1, "roads"), (std::vector<MYSTRING>{"Via Roma", "Via Lunga"}));

    MAPDATAREADER_UnInitialise();
    EXPECT_EQ(MAPDATAREADER_AddCities(20, "roads", {1}), 0) << "closed";
    EXPECT_EQ(MAPDATAREADER_RemoveCities(20, "roads", {1}), 0) << "closed";
}

TEST_F(ReaderMapTest, MoreCitiesThanTheLimitDropThemAllBeforeTheNextLoad)
{
    // The roads index keeps the default of 10: the 11th city still loads,
    // the 12th finds 11 loaded and drops them first, also those a use case
    // still holds.
    OpenMap(ReaderMap(3));
    for (int32_t ref = 0; ref < 11; ++ref) {
        ASSERT_EQ(MAPDATAREADER_AddCities(30, "roads", {ref}), 1);
    }
    EXPECT_EQ(TestMap::LoadedCities("roads").size(), 11u);
    ASSERT_EQ(MAPDATAREADER_AddCities(31, "roads", {11}), 1);
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{11, {31}}}));
    // A loaded city does not count as a load.
    for (int32_t ref = 0; ref < 10; ++ref) {
        MAPDATAREADER_AddCities(30, "roads", {ref});
    }
    MAPDATAREADER_AddCities(32, "roads", {3});
    EXPECT_EQ(TestMap::LoadedCities("roads").size(), 11u);
    // References past the index's blocks load as cities without names.
    EXPECT_EQ(SearchedNames(11, "roads"), std::vector<MYSTRING>{});
    EXPECT_EQ(NamesOf(9, "roads", {1}), std::vector<MYSTRING>{" "});
    // The queries' loads count alike.
    EXPECT_EQ(NamesOf(10, "roads", {1}), std::vector<MYSTRING>{" "});
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{10, {1}}}));
}

TEST_F(ReaderMapTest, TheProjectSetsTheIndexes)
{
    struct {
        const char* text;  // absent: none
        uint32_t limit;
    } const limits[] = {
        {nullptr, 10}, {"", 10}, {"abc", 10}, {"25", 25}, {" 7 cities", 7}, {"-1", 4294967295u}, {"0", 0},
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.text == nullptr ? "absent" : l.text);
        MapDirectory map = ReaderMap(3);
        if (l.text != nullptr) {
            map.maxCities["roads"] = l.text;
        }
        OpenMap(map);
        EXPECT_EQ(Index("roads")->MaxCities(), l.limit);
        MAPDATAREADER_UnInitialise();
    }

    OpenMap(ReaderMap(3));
    EXPECT_EQ(Index("pois")->MaxCities(), 20u);
    EXPECT_EQ(Index("towns")->TownsFlag(), 1);
    EXPECT_EQ(Index("roads")->TownsFlag(), 0);
    // Every listed theme has an index, also one without files, whose
    // cities have no names.
    ASSERT_NE(Index("areas"), nullptr);
    EXPECT_EQ(Index("areas")->BlockCount(), 0);
    EXPECT_EQ(Index("roads")->BlockCount(), 8);
    EXPECT_EQ(Index("roads")->PoiLayout(), 0);
    EXPECT_EQ(Index("pois")->PoiLayout(), 1);
    EXPECT_EQ(Index("roads")->NmePath(), Config() + "roads.nme");
    EXPECT_EQ(Index("roads")->CatPath(), Config() + "roads.cat");
    EXPECT_EQ(SearchedNames(1, "areas"), std::vector<MYSTRING>{});
    MAPDATAREADER_UnInitialise();

    // The theme list as the project gives it: a theme named twice has two
    // indexes, the queries use the first; no count, no index and no city
    // table; only keys Theme1 to the count count, also for a count of -1,
    // which opens no theme and reads as 4294967295.
    const std::string text = roadmapwriter::ProjectText(ReaderMap(3));
    const auto listed = [&](const std::string& themes) {
        std::string changed = text;
        const size_t from = changed.find("[Themes]");
        const size_t to = changed.find("[UTMZONESETTINGS]");
        changed.replace(from, to - from, themes);
        std::ofstream(Project(), std::ios::trunc) << changed;
        EXPECT_EQ(MAPDATAREADER_Initialise(Project()), 1);
        std::vector<MYSTRING> names;
        for (const auto& index : OpenMapData()->Countries().Indexes()) {
            names.push_back(index->ThemeName());
        }
        return names;
    };
    struct {
        const char* themes;
        std::vector<MYSTRING> indexes;
        uint8_t version;
    } const lists[] = {
        {"[Themes]\nThemeCount=3\nTheme1=roads\nTheme2=pois\nTheme3=roads\n", {"roads", "pois", "roads"}, 3},
        {"[Themes]\nTheme1=roads\n", {}, 0},
        {"[Themes]\nThemeCount=0\nTheme1=roads\n", {}, 3},
        {"[Themes]\nThemeCount=1\nTheme2=pois\nTheme1=roads\n", {"roads"}, 3},
        {"[Themes]\nThemeCount=2\nTheme2=pois\nTheme01=towns\nTheme1=roads\n", {"roads", "pois"}, 3},
        {"[Themes]\nThemeCount=-1\nTheme4000000000=pois\nTheme1=roads\nTheme4294967296=towns\n",
         {"roads", "pois"}, 3},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.themes);
        EXPECT_EQ(listed(l.themes), l.indexes);
        EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), l.version);
        MAPDATAREADER_UnInitialise();
    }
    listed("[Themes]\nThemeCount=3\nTheme1=roads\nTheme2=pois\nTheme3=roads\n");
    MAPDATAREADER_AddCities(40, "roads", {1});
    EXPECT_EQ(OpenMapData()->Countries().Indexes()[0]->Cities().size(), 1u);
    EXPECT_TRUE(OpenMapData()->Countries().Indexes()[2]->Cities().empty());
}

TEST(HouseNumbers, TheSchemeOfEitherSideFromItsThreeBits)
{
    // Bits a, b, c of a side: c set gives 1 without a, 0 with a alone, 4
    // with a and b; c clear gives 2 with b, else 3.
    const int32_t schemes[8] = {3, 3, 2, 2, 1, 0, 1, 4};
    for (uint8_t bits = 0; bits < 8; ++bits) {
        EXPECT_EQ(house_number_scheme(bits, 1), schemes[bits]) << int(bits);
        EXPECT_EQ(house_number_scheme(static_cast<uint8_t>(bits << 3), 2), schemes[bits]) << int(bits);
        // The other side's bits and the top two bits do not count.
        EXPECT_EQ(house_number_scheme(static_cast<uint8_t>(bits | 0xF8), 1), schemes[bits]) << int(bits);
        EXPECT_EQ(house_number_scheme(static_cast<uint8_t>(bits << 3 | 0xC7), 2), schemes[bits]) << int(bits);
    }
}

struct ShownStreet {
    std::string side1;
    std::string side2;
    std::vector<int32_t> numbers;  // first and last of either side, then both schemes
    bool operator==(const ShownStreet&) const = default;
};

void PrintTo(const ShownStreet& s, std::ostream* out)
{
    *out << s.side1 << "|" << s.side2 << "|" << ::testing::PrintToString(s.numbers);
}

ShownStreet Shown(const StreetInfo& s)
{
    return {s.sideText1,
            s.sideText2,
            {s.firstSideFirst, s.firstSideLast, s.secondSideFirst, s.secondSideLast, s.firstSideScheme,
             s.secondSideScheme}};
}

const ShownStreet kNoStreet = {"", "", {0, 0, 0, 0, 4, 4}};

std::vector<ShownStreet> StreetsOf(int32_t city, const std::vector<int32_t>& ids, int32_t result = 1,
                                   std::vector<MYSTRING>* names = nullptr)
{
    std::vector<MYSTRING> own;
    std::vector<StreetInfo> streets;
    EXPECT_EQ(MAPDATAREADER_GetCityStreets(city, "roads", ids, names != nullptr ? names : &own, &streets), result);
    std::vector<ShownStreet> shown;
    for (const StreetInfo& s : streets) {
        shown.push_back(Shown(s));
    }
    return shown;
}

TEST_F(ReaderMapTest, StreetsWithTheirHouseNumbers)
{
    OpenMap(ReaderMap(3));
    std::vector<MYSTRING> names;
    EXPECT_EQ(StreetsOf(1, {4, 2, 99, 3}, 1, &names),
              (std::vector<ShownStreet>{{"Nord", "Sud", {-3, 7, 4, 4, 0, 3}},
                                        {"A", "B", {1, 21, 2, 30, 1, 1}},
                                        kNoStreet,
                                        {"", "", {0, 0, 0, 0, 2, 2}}}));
    EXPECT_EQ(names, (std::vector<MYSTRING>{"Via Lunga", "Via Roma", " ", "Via Roma"}));
    // City -1: each street from its own city; a side text of all ten bytes.
    names.clear();
    EXPECT_EQ(StreetsOf(-1, {5, 6, 1, 7}, 1, &names),
              (std::vector<ShownStreet>{{"1234567890", "x", {5, 5, 6, 6, 4, 4}},
                                        {"", "", {100, 200, 101, 201, 2, 2}},
                                        {"", "", {1, 9, 2, 10, 3, 3}},
                                        {"", "", {1, 1, 2, 2, 3, 3}}}));
    EXPECT_EQ(names, (std::vector<MYSTRING>{"Strada Alta", "Hauptstrasse", "Corso", "Via Roma"}));
    EXPECT_EQ(StreetsOf(-1, {99}), std::vector<ShownStreet>{kNoStreet});
    MAPDATAREADER_UnInitialise();

    struct {
        const char* what;
        FileDamage damage;
        int32_t result;
        std::vector<ShownStreet> streets;
    } const cases[] = {
        {"a block count that leaves out the city", {FileDamageKind::BlockCount, 1}, 0, {kNoStreet, kNoStreet}},
        {"an empty block", {FileDamageKind::BlockSize, 0, 1}, 0, {kNoStreet, kNoStreet}},
        {"a block cut after its first record",
         {FileDamageKind::BlockCut, 28, 1},
         1,
         {{"A", "B", {1, 21, 2, 30, 1, 1}}, kNoStreet}},
        {"a block cut inside its first record", {FileDamageKind::BlockCut, 27, 1}, 1, {kNoStreet, kNoStreet}},
        {"a broken check value", {FileDamageKind::BadZlib, 0, 1}, 1,
         {{"A", "B", {1, 21, 2, 30, 1, 1}}, {"Nord", "Sud", {-3, 7, 4, 4, 0, 3}}}},
        {"a file cut in the block table", {FileDamageKind::Truncate, 20}, 0, {kNoStreet, kNoStreet}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapDirectory map = ReaderMap(3);
        map.indexes["roads"].sinDamages = {c.damage};
        OpenMap(map);
        names.clear();
        EXPECT_EQ(StreetsOf(1, {2, 4}, c.result, &names), c.streets);
        // The names are there whatever the street information says.
        EXPECT_EQ(names, (std::vector<MYSTRING>{"Via Roma", "Via Lunga"}));
        MAPDATAREADER_UnInitialise();
    }

    // Without ".sin" the names come with no street information.
    MapDirectory map = ReaderMap(3);
    map.indexes["roads"].writeStreets = false;
    OpenMap(map);
    std::filesystem::remove(Config() + "roads.sin");
    EXPECT_EQ(StreetsOf(1, {2}), std::vector<ShownStreet>{kNoStreet});
    EXPECT_EQ(MAPDATAREADER_GetCityStreets(1, "roads", {2}, &names, nullptr), 0);
}

TEST_F(ReaderMapTest, AttributeValuesOfObjects)
{
    OpenMap(ReaderMap(3));
    // The kind the reader does not handle is named when the city loads.
    std::vector<std::string> values;
    const std::string printed = Printed([&] { values = ValuesOf(1, "pois", 2, {1, 2}); });
    EXPECT_EQ(printed, "cityid 1 mapid 1 attrib 3 not handled\n");
    EXPECT_EQ(values, (std::vector<std::string>{"2:270", "0:0"}));
    struct {
        uint32_t kind;
        std::vector<int32_t> ids;
        std::vector<std::string> values;
    } const cases[] = {
        {37, {3, 4, 1}, {"37:2350", "0:0", "0:0"}},
        {18, {3}, {"18:123456"}},
        {34, {3}, {"34:65535"}},
        {38, {3}, {"38: page.htm "}},
        {11, {2}, {"11:a.jpg, b.jpg"}},
        {24, {1, 5, 99}, {"24:0301 1111", "0:0", "0:0"}},
        {3, {1}, {"0:0"}},
        {77, {3}, {"0:0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValuesOf(1, "pois", c.kind, c.ids), c.values) << c.kind;
    }
    // City -1: each object's own city; a city of its own for each id.
    EXPECT_EQ(ValuesOf(-1, "pois", 24, {5, 1, 99}), (std::vector<std::string>{"24:0049 1", "24:0301 1111", "0:0"}));
    // A street record's word holds its kind byte above the id: only a
    // street of kind 0 finds its values.
    EXPECT_EQ(ValuesOf(1, "roads", 24, {4}), std::vector<std::string>{"0:0"});
    EXPECT_EQ(ValuesOf(3, "roads", 24, {7}), std::vector<std::string>{"24:0049 7"});
    std::vector<PoiAttribute> kept(1);
    EXPECT_EQ(MAPDATAREADER_GetAttributeValues(1, "lakes", 24, {1}, &kept), 0);
    EXPECT_EQ(MAPDATAREADER_GetAttributeValues(1, "pois", 24, {1}, nullptr), 0);
    EXPECT_EQ(kept.size(), 1u);
    MAPDATAREADER_UnInitialise();

    // Damaged ".poa" files: what stays.
    struct {
        const char* what;
        FileDamage damage;
        std::vector<std::string> values;  // kinds 2 of 1, 24 of 1, 37 of 3
    } const damaged[] = {
        {"a text past the block", {FileDamageKind::Length, 60000, 1}, {"2:270", "0:0", "0:0"}},
        {"a broken check value", {FileDamageKind::BadZlib, 0, 1}, {"2:270", "24:0301 1111", "37:2350"}},
        // The rest of the list is read as the next record's.
        {"a first list cut short", {FileDamageKind::Count, 3, 1}, {"2:270", "0:0", "37:2350"}},
        {"a block cut in its lists", {FileDamageKind::BlockCut, 14, 1}, {"2:270", "0:0", "0:0"}},
        // The names file's block count counts.
        {"a block count of its own", {FileDamageKind::BlockCount, 1}, {"2:270", "24:0301 1111", "37:2350"}},
        {"an empty block", {FileDamageKind::BlockSize, 0, 1}, {"0:0", "0:0", "0:0"}},
        {"an expansion past what the block can hold", {FileDamageKind::ExpandedSize, 1 << 30, 1},
         {"0:0", "0:0", "0:0"}},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        MapDirectory map = ReaderMap(3);
        map.indexes["pois"].poaDamages = {d.damage};
        OpenMap(map);
        std::vector<std::string> got;
        Printed([&] {
            got = ValuesOf(1, "pois", 2, {1});
            const std::vector<std::string> text = ValuesOf(1, "pois", 24, {1});
            const std::vector<std::string> number = ValuesOf(1, "pois", 37, {3});
            got.insert(got.end(), text.begin(), text.end());
            got.insert(got.end(), number.begin(), number.end());
        });
        EXPECT_EQ(got, d.values);
        // The names do not depend on the attributes.
        EXPECT_EQ(NamesOf(1, "pois", {3}), std::vector<MYSTRING>{"Rifugio Alto"});
        MAPDATAREADER_UnInitialise();
    }
}

TEST_F(ReaderMapTest, PointOfInterestCategories)
{
    OpenMap(ReaderMap(3));
    std::vector<MYSTRING> names;
    std::vector<int32_t> numbers;
    ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "pois", &names, &numbers), 1);
    ASSERT_EQ(names.size(), 64u);
    EXPECT_EQ(names[0], "Category 0");
    EXPECT_EQ(names[62], "Mountain Hut");
    EXPECT_EQ(names[63], "Category 63");
    EXPECT_EQ(numbers[63], 63);

    struct {
        int32_t city;
        std::vector<MYSTRING> names;
        std::vector<int32_t> numbers;
    } const cities[] = {
        {1, {"Bar", "Hotel", "Mountain Hut"}, {58, 59, 62}},
        {3, {"Hotel"}, {59}},
        {2, {}, {}},
    };
    for (const auto& c : cities) {
        names.clear();
        numbers.clear();
        ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(c.city, "pois", &names, &numbers), 1);
        EXPECT_EQ(names, c.names) << c.city;
        EXPECT_EQ(numbers, c.numbers) << c.city;
    }

    struct {
        int32_t city;
        int32_t category;
        std::vector<MYSTRING> names;
        std::vector<int32_t> numbers;
    } const subs[] = {
        {1, 62, {"Rifugio Alto", "Rifugio Basso"}, {2, 3}},
        {1, 58, {"Bar Centrale"}, {0}},
        {3, 59, {"Gasthof"}, {0}},
        {1, 61, {}, {}},
        {1, 62 + 256, {}, {}},
        {1, -1, {}, {}},
    };
    for (const auto& s : subs) {
        names.clear();
        numbers.clear();
        ASSERT_EQ(MAPDATAREADER_GetPoiSubCategoryList(s.city, "pois", s.category, &names, &numbers), 1);
        EXPECT_EQ(names, s.names) << s.city << " " << s.category;
        EXPECT_EQ(numbers, s.numbers) << s.city << " " << s.category;
    }
    // Sub-categories keep their city for use case 1.
    EXPECT_EQ(TestMap::LoadedCities("pois"), (Loaded{{1, {1}}, {2, {1}}, {3, {1}}}));

    // No ".cat": no list; no index: 1 with nothing.
    names.clear();
    EXPECT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "roads", &names, &numbers), 0);
    EXPECT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "areas", &names, &numbers), 0);
    EXPECT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "lakes", &names, &numbers), 1);
    EXPECT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "pois", nullptr, &numbers), 0);
    EXPECT_EQ(MAPDATAREADER_GetPoiSubCategoryList(1, "pois", 62, &names, nullptr), 0);
    EXPECT_TRUE(names.empty());
    MAPDATAREADER_UnInitialise();

    // A ".cat" cut inside its names: those past the end are empty.
    std::filesystem::resize_file(Config() + "pois.cat", 1 + 4 * 64 + 12);
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    names.clear();
    numbers.clear();
    ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "pois", &names, &numbers), 1);
    ASSERT_EQ(names.size(), 64u);
    EXPECT_EQ(names[0], "Category 0");
    EXPECT_EQ(names[1], "Ca");
    EXPECT_EQ(names[2], "");
    // A ".cat" cut in its offsets lists the offsets it holds.
    MAPDATAREADER_UnInitialise();
    std::filesystem::resize_file(Config() + "pois.cat", 1 + 4 * 3 + 2);
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    names.clear();
    ASSERT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "pois", &names, &numbers), 1);
    EXPECT_EQ(names, (std::vector<MYSTRING>{"", "", ""}));
}

// Damaged ".nme" files: the city keeps what was read before the damage,
// the other cities are whole.
TEST_F(ReaderMapTest, DamagedNameFiles)
{
    struct {
        const char* what;
        FileDamage damage;
        std::vector<MYSTRING> names;  // SearchNames of city 1
        std::vector<MYSTRING> named;  // names of objects 2 and 4
        bool othersRead;
    } const streets[] = {
        {"sound", {FileDamageKind::Truncate, 1 << 30}, {"Via Roma", "Via Lunga"}, {"Via Roma", "Via Lunga"}, true},
        {"more records than the block holds", {FileDamageKind::Count, 1000, 1}, {}, {" ", " "}, true},
        {"a negative record count", {FileDamageKind::Count, -5, 1}, {}, {" ", " "}, true},
        {"a first name past the block", {FileDamageKind::Length, 250, 1}, {}, {" ", " "}, true},
        {"a broken check value", {FileDamageKind::BadZlib, 0, 1}, {}, {" ", " "}, true},
        {"an expansion too small", {FileDamageKind::ExpandedSize, 8, 1}, {}, {" ", " "}, true},
        {"an expansion past what the block can hold", {FileDamageKind::ExpandedSize, 1 << 30, 1}, {}, {" ", " "},
         true},
        {"a negative block", {FileDamageKind::BlockSize, -4, 1}, {}, {" ", " "}, true},
        {"a block past the file", {FileDamageKind::BlockSize, 1 << 20, 1}, {}, {" ", " "}, true},
        {"a block count that leaves out the city", {FileDamageKind::BlockCount, 1}, {}, {" ", " "}, false},
        // Only the first block's start depends on the count.
        {"a huge block count", {FileDamageKind::BlockCount, 0x7FFFFFFF}, {"Via Roma", "Via Lunga"},
         {"Via Roma", "Via Lunga"}, true},
        {"a file cut in its header", {FileDamageKind::Truncate, 3}, {}, {" ", " "}, false},
        {"a block cut in its second name", {FileDamageKind::BlockCut, 4 + 18 + 2 + 2 + 8 + 3, 1}, {"Via Roma"},
         {"Via Roma", " "}, true},
    };
    for (const auto& c : streets) {
        SCOPED_TRACE(c.what);
        MapDirectory map = ReaderMap(3);
        map.indexes["roads"].nmeDamages = {c.damage};
        OpenMap(map);
        EXPECT_EQ(SearchedNames(1, "roads"), c.names);
        EXPECT_EQ(NamesOf(1, "roads", {2, 4}), c.named);
        EXPECT_EQ(NamesOf(3, "roads", {6}), std::vector<MYSTRING>{c.othersRead ? "Hauptstrasse" : " "});
        MAPDATAREADER_UnInitialise();
    }

    // City 1's point-of-interest block: 4 records under the categories 58,
    // 59 and 62 (two).
    struct {
        const char* what;
        FileDamage damage;
        std::vector<MYSTRING> names;
        std::vector<int32_t> bars;  // name numbers under 58
        std::vector<int32_t> huts;  // under 62
    } const pois[] = {
        {"sound", {FileDamageKind::Truncate, 1 << 30},
         {"Bar Centrale", "Hotel Roma", "Rifugio Alto", "Rifugio Basso"}, {0}, {2, 3}},
        {"more records than the block holds", {FileDamageKind::Count, 1000, 1}, {}, {0}, {2, 3}},
        {"fewer records than the categories count", {FileDamageKind::Count, 3, 1}, {}, {0}, {2}},
        {"a block cut in the records of 62", {FileDamageKind::BlockCut, 4 + 1 + 3 + 6 + 6 * 2 + 3, 1}, {}, {0}, {}},
        {"a block cut in the category sizes", {FileDamageKind::BlockCut, 4 + 1 + 3 + 3, 1}, {}, {}, {}},
    };
    for (const auto& c : pois) {
        SCOPED_TRACE(c.what);
        MapDirectory map = ReaderMap(3);
        map.indexes["pois"].nmeDamages = {c.damage};
        OpenMap(map);
        EXPECT_EQ(SearchedNames(1, "pois"), c.names);
        for (const auto& [category, numbers] : {std::pair{58, c.bars}, std::pair{62, c.huts}}) {
            std::vector<MYSTRING> names;
            std::vector<int32_t> found;
            EXPECT_EQ(MAPDATAREADER_GetPoiSubCategoryList(1, "pois", category, &names, &found), 1);
            EXPECT_EQ(found, numbers) << category;
        }
        EXPECT_EQ(NamesOf(3, "pois", {5}), std::vector<MYSTRING>{"Gasthof"});
        MAPDATAREADER_UnInitialise();
    }
}

TEST_F(ReaderMapTest, MissingIndexFiles)
{
    MapDirectory map = ReaderMap(3);
    OpenMap(map);
    MAPDATAREADER_UnInitialise();
    for (const char* file : {"roads.nme", "roads.poa", "pois.poa", "pois.cat"}) {
        std::filesystem::remove(Config() + file);
    }
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_EQ(SearchedNames(1, "roads"), std::vector<MYSTRING>{});
    EXPECT_EQ(NamesOf(-1, "roads", {2}), std::vector<MYSTRING>{" "});
    EXPECT_EQ(IdsOf(1, "roads", "Via Roma"), std::vector<int32_t>{});
    // Without names the streets are not found in their city.
    EXPECT_EQ(StreetsOf(1, {2}), std::vector<ShownStreet>{kNoStreet});
    EXPECT_EQ(NamesOf(1, "pois", {3}), std::vector<MYSTRING>{"Rifugio Alto"});
    EXPECT_EQ(ValuesOf(1, "pois", 37, {3}), std::vector<std::string>{"0:0"});
    std::vector<MYSTRING> names;
    std::vector<int32_t> numbers;
    EXPECT_EQ(MAPDATAREADER_GetPoiCategoryList(-1, "pois", &names, &numbers), 0);
    EXPECT_EQ(MAPDATAREADER_GetPoiSubCategoryList(1, "pois", 62, &names, &numbers), 1);
    EXPECT_EQ(numbers, (std::vector<int32_t>{2, 3}));
}

// Queries in one thread while another adds and drops cities of the same
// index: every answer is whole.
TEST_F(ReaderMapTest, QueriesWhileAnotherThreadAddsAndDropsCities)
{
    OpenMap(ReaderMap(3));
    int32_t useCase = 0;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; !done.load(); ++i) {
            MAPDATAREADER_AddCities(50, "roads", {1, 3, i % 8});
            MAPDATAREADER_RemoveCities(50, "roads", i % 3 == 0 ? std::vector<int32_t>{kAllCities}
                                                              : std::vector<int32_t>{1, 3, i % 8});
        }
    });
    const tagMAPRECT all = {0, kBlock, 2 * kBlock, 0};
    const auto queries = [&] {
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(SearchedNames(1, "roads"), (std::vector<MYSTRING>{"Via Roma", "Via Lunga"}));
            ASSERT_EQ(NamesOf(-1, "roads", {2, 6}), (std::vector<MYSTRING>{"Via Roma", "Hauptstrasse"}));
            ASSERT_EQ(StreetsOf(-1, {4})[0].side1, "Nord");
            std::vector<int32_t> cells;
            ASSERT_EQ(MAPDATAREADER_GetCellObjects(useCase, "roads", all, -1, &cells, 1), 1);
            if (i % 10 == 0) {
                MAPDATAREADER_UnRegisterUseCase(useCase);
                ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
            }
        }
    };
    const std::string printed = Printed([&] {
        queries();
        done.store(true);
        other.join();
    });
    EXPECT_NE(printed.find("FORCE_REMOVE_ALL_CITIES"), std::string::npos);
}

// The cells a query loads with the flag bring their cities into the index
// (for the themes' use case 1) and take them back when the query's use
// case goes; closing the map while cells and clients still hold cities
// frees them all.
TEST_F(ReaderMapTest, CitiesOfCellsAndClosingWithCitiesHeld)
{
    OpenMap(ReaderMap(3));
    int32_t useCase = 0;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    std::vector<int32_t> cells;
    const tagMAPRECT all = {0, kBlock, 2 * kBlock, 0};
    ASSERT_EQ(MAPDATAREADER_GetCellObjects(useCase, "roads", all, -1, &cells, 0), 1);
    EXPECT_TRUE(TestMap::LoadedCities("roads").empty()) << "without the flag";
    ASSERT_EQ(MAPDATAREADER_GetCellObjects(useCase, "roads", all, -1, &cells, 1), 1);
    EXPECT_EQ(TestMap::LoadedCities("roads"), (Loaded{{0, {1}}, {1, {1}}, {3, {1}}, {6, {1}}}));
    MAPDATAREADER_UnRegisterUseCase(useCase);
    EXPECT_TRUE(TestMap::LoadedCities("roads").empty());

    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    ASSERT_EQ(MAPDATAREADER_GetCellObjects(useCase, "roads", all, -1, &cells, 1), 1);
    MAPDATAREADER_AddCities(60, "pois", {1, 3});
    SearchedNames(6, "roads");
    EXPECT_FALSE(TestMap::LoadedCities("roads").empty());
    EXPECT_EQ(MAPDATAREADER_UnInitialise(), 1);
    EXPECT_EQ(OpenMapData(), nullptr);
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_TRUE(TestMap::LoadedCities("roads").empty());
    EXPECT_EQ(SearchedNames(6, "roads"), std::vector<MYSTRING>{"Strada Alta"});
}

}  // namespace
