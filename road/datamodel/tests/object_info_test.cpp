// The object search at a position over the writer map: first hit and
// nearest across themes, the roads of the travel mode, the unnamed texts by
// class and map version, the town from a later result, the drawing flag,
// tooltips, towns and category texts.
#include "road/core/core_neighbours.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/tests/datamodel_map.h"
#include "road/datamodel/tests/datamodel_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmmap::DataModelTest;

// Runs object searches against the shared test map and checks what they write into a record that
// was filled beforehand. The tests steer the engine through the fields of dm_Calls(), such as
// travel mode, disabled layers and visible layers, and turn map keys into ids with Id. A record is
// preset again before a search whose untouched fields matter, because the search writes into the
// caller's record. UseCasesHandedOut counts since its last reading, so a test reads it once to
// drop older counts before it measures.
class ObjectInfo : public DataModelTest {
protected:
    // The search with a preset record.
    int32_t Build(int32_t x, int32_t y, const std::vector<MYSTRING>& themes, int32_t radius, uint8_t nearest,
                  FOUND_OBJECT* found, uint8_t filter = FILTER_NONE)
    {
        // The filter moves from the last place to the first, so that most calls can leave it out
        // and search with FILTER_NONE.
        return BuildObjectInfo(filter, x, y, themes, radius, found, nearest);
    }
};

// Gives every checked field a value that no object of these tests has. A field that still holds
// its preset was not written by the search, and an empty city shows that it was cleared.
FOUND_OBJECT Preset()
{
    FOUND_OBJECT found;
    found.id = 42;
    found.name = "name";
    found.theme = "theme";
    found.category = "category";
    found.city = "city";
    return found;
}

// Compares all five fields at once, so that a record mixed from two results, say the id of one
// theme and the category of another, cannot pass.
void ExpectFound(const FOUND_OBJECT& found, int32_t id, const char* name, const char* theme, const char* category,
                 const char* city)
{
    EXPECT_EQ(found.id, id);
    EXPECT_EQ(found.name, name);
    EXPECT_EQ(found.theme, theme);
    EXPECT_EQ(found.category, category);
    EXPECT_EQ(found.city, city);
}

TEST_F(ObjectInfo, FirstHitTakesTheLastThemeThatFindsAnythingAndNearestTheStrictlyNearest)
{
    // The list is walked from its end, so "pois" comes before "roads". At (6005, 8001) the road is
    // 1 unit away and the hotel 7, and still the hotel is the first hit.
    const std::vector<MYSTRING> themes = {"roads", "pois"};
    // First hit: the points of interest are searched first.
    FOUND_OBJECT found = Preset();
    EXPECT_EQ(Build(6005, 8001, themes, 20, SEARCH_FIRST_HIT, &found), 1);
    ExpectFound(found, Id("hotel"), "Hotel Roma", "pois", "Hotel", "Alba");

    // The query moves up from the road at 8000 to the hotel at 8008. At 8001 the road wins with 1
    // against 7. At 8004 both are 4 away and the hotel stays, because it was found first and an
    // equal distance does not replace it. From 8005 on the hotel is nearer.
    const struct {
        int32_t y;
        const char* key;  // road 8000, hotel 8008
    } nearest[] = {{8001, "viale"}, {8004, "hotel"}, {8005, "hotel"}, {8007, "hotel"}};
    for (const auto& c : nearest) {
        SCOPED_TRACE(c.y);
        found = Preset();
        EXPECT_EQ(Build(6005, c.y, themes, 20, SEARCH_NEAREST, &found), 1);
        EXPECT_EQ(found.id, Id(c.key));
        // The std::string makes this a comparison of texts; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(found.theme, c.key == std::string("viale") ? "roads" : "pois");
    }
    // The loop looks at id and theme only. The whole record is checked here, so that no name,
    // category or town of the hotel, which was found first, is left in the road's result.
    found = Preset();
    EXPECT_EQ(Build(6005, 8001, themes, 20, SEARCH_NEAREST, &found), 1);
    ExpectFound(found, Id("viale"), "Viale", "roads", "Main road", "Alba");
}

TEST_F(ObjectInfo, FirstHitStopsAtTheFirstThemeWithIdsEvenWhenNoneCanBeChosen)
{
    DataModelCalls& calls = dm_Calls();
    // A trail, then a road 4 units further; a point of interest 10 units
    // away in the theme searched after them.
    const struct {
        // The codes are disabled for "roads" only. In mode 6 neither object is a road the mode may
        // use, so the nearer trail is taken; with 10 disabled the road follows, and with 10 and 3
        // disabled nothing is left to choose.
        int32_t mode;
        std::vector<int32_t> disabledCodes;
        const char* key;  // null: nothing chosen
        const char* name;
    } cases[] = {
        {4, {}, "road3", "Strada"},         // walking: the trail is skipped
        {5, {}, "trail10", "Unnamed Trail"},
        {6, {}, "trail10", "Unnamed Trail"},  // nothing allowed: the first the class table admits
        {6, {10}, "road3", "Strada"},
        {6, {10, 3}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + (c.key != nullptr ? c.key : "none"));
        calls.travelMode = c.mode;
        // The call record lives on through the loop, so codes of an earlier case would otherwise
        // stay disabled in the next one.
        calls.disabledLayers.clear();
        for (const int32_t code : c.disabledCodes) {
            calls.disabledLayers.insert({"roads", code});
        }
        FOUND_OBJECT found = Preset();
        // "roads" stands last and is searched first. The radius of 15 also reaches the point of
        // interest 10 units away, so a search that went on to "pois" would return 1 in the last
        // case.
        const int32_t result = Build(3000, 3000, {"pois", "roads"}, 15, SEARCH_FIRST_HIT, &found);
        if (c.key == nullptr) {
            EXPECT_EQ(result, 0);
            // Only the city differs from the preset: a search that ran clears it even when it
            // chooses nothing.
            ExpectFound(found, 42, "name", "theme", "category", "");
        } else {
            EXPECT_EQ(result, 1);
            // The trail brings an empty category, which replaces the preset text; only the road
            // has one here.
            ExpectFound(found, Id(c.key), c.name, "roads", c.key == std::string("road3") ? "Main road" : "", "Alba");
        }
    }
    // The point of interest is found when the roads are not searched.
    FOUND_OBJECT found = Preset();
    // Proves that the point of interest lies within reach, so the 0 above comes from stopping at
    // "roads" and not from the distance.
    EXPECT_EQ(Build(3000, 3000, {"pois"}, 15, SEARCH_FIRST_HIT, &found), 1);
    ExpectFound(found, Id("unnamed_poi"), "Unnamed POI", "pois", "", "Bormio");
}

TEST_F(ObjectInfo, UnnamedTextsByClassAndMapVersion)
{
    // Map version 4 tells trails and ski trails from roads, version 3 gives one text for all.
    // "Unnamed SkiTrail" has no blank here, while GetUnnamedObjectText gives "Unnamed Ski Trail";
    // the two texts are not interchangeable in tests.
    const struct {
        const char* key;
        const char* version4;
        const char* version3;
    } cases[] = {
        {"u3", "Unnamed Road", "Unnamed Road"},     {"u10", "Unnamed Trail", "Unnamed Road"},
        {"u11", "Unnamed SkiTrail", "Unnamed Road"}, {"u29", "Unnamed Trail", "Unnamed Road"},
        {"u31", "Unnamed SkiTrail", "Unnamed Road"},
    };
    for (const uint8_t version : {4, 3}) {
        OpenMap(version);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " v" + std::to_string(version));
            const tagVERTEX at = At(c.key);
            FOUND_OBJECT found = Preset();
            EXPECT_EQ(Build(at.x + 5, at.y, {"roads"}, 5, SEARCH_NEAREST, &found), 1);
            // The id is checked as well as the text, since several unnamed roads share one text
            // and a wrong hit could pass by name alone.
            EXPECT_EQ(found.id, Id(c.key));
            EXPECT_EQ(found.name, version == 4 ? c.version4 : c.version3);
            EXPECT_EQ(found.city, "Bormio");
        }
    }
}

TEST_F(ObjectInfo, AnObjectWithoutATownTakesTheTownOfTheNextResultThatHasOne)
{
    FOUND_OBJECT found = Preset();
    // Corso has no town of its own: GetObjectPlaceNames returns an empty city for it further down.
    // "Bormio" therefore comes from another result within the 10 units, while id, name and
    // category stay those of Corso.
    EXPECT_EQ(Build(9005, 1000, {"roads"}, 10, SEARCH_FIRST_HIT, &found), 1);
    ExpectFound(found, Id("corso"), "Corso", "roads", "Main road", "Bormio");
}

TEST_F(ObjectInfo, NothingFoundClearsOnlyTheCityAndAnEmptyListSearchesNothing)
{
    // Both search modes must clear the city after a search without results, and both must leave
    // the other four fields alone.
    for (const uint8_t mode : {SEARCH_FIRST_HIT, SEARCH_NEAREST}) {
        FOUND_OBJECT found = Preset();
        EXPECT_EQ(Build(15000, 5000, {"roads"}, 50, mode, &found), 0);
        ExpectFound(found, 42, "name", "theme", "category", "");
    }
    // Drops the use cases counted so far, so that the reading at the end covers the search with
    // the empty list alone.
    UseCasesHandedOut();
    FOUND_OBJECT found = Preset();
    EXPECT_EQ(Build(6005, 8001, {}, 20, SEARCH_FIRST_HIT, &found), 0);
    // With no theme to search even the city keeps its preset, unlike after a search that found
    // nothing.
    ExpectFound(found, 42, "name", "theme", "category", "city");
    EXPECT_EQ(UseCasesHandedOut(), 0);
}

TEST_F(ObjectInfo, TheFilterTakesTheDrawnLayersAndEveryClassOfAThemeTheEngineDoesNotKnow)
{
    DataModelCalls& calls = dm_Calls();
    FOUND_OBJECT found = Preset();
    // No layer visible: nothing is searched for.
    calls.visibleLayers["roads"] = 0;
    EXPECT_EQ(Build(6005, 8001, {"roads"}, 20, SEARCH_FIRST_HIT, &found, FILTER_DRAWN), 0);
    // The same query now succeeds, so the 0 before it came from the visible layers and not from
    // the position.
    calls.visibleLayers["roads"] = 2;
    EXPECT_EQ(Build(6005, 8001, {"roads"}, 20, SEARCH_FIRST_HIT, &found, FILTER_DRAWN), 1);
    EXPECT_EQ(found.id, Id("viale"));
    // Without an entry the engine does not know the theme. That is not the same as an entry of 0:
    // here every class is searched, there none.
    calls.visibleLayers.clear();
    found = Preset();
    EXPECT_EQ(Build(6005, 8001, {"roads"}, 20, SEARCH_FIRST_HIT, &found, FILTER_DRAWN), 1);
    EXPECT_EQ(found.id, Id("viale"));
    // Filter mode 0 does not ask the engine.
    calls.keepDrawingSeen.clear();
    EXPECT_EQ(Build(6005, 8001, {"roads"}, 20, SEARCH_FIRST_HIT, &found), 1);
    // The engine adds an entry whenever it is asked for the drawn layers, so an empty list shows
    // that FILTER_NONE never asked.
    EXPECT_TRUE(calls.keepDrawingSeen.empty());
}

TEST_F(ObjectInfo, TheDrawingFlagIsSetDuringTheSearchAndOnlyTheNearestSearchStopsWhenItIsCleared)
{
    DataModelCalls& calls = dm_Calls();
    const std::vector<MYSTRING> themes = {"roads", "pois"};
    // Starting from 0 means that a 1 seen by the engine can only have been set by the search
    // itself.
    g_bKeepDrawing = 0;
    FOUND_OBJECT found = Preset();
    EXPECT_EQ(Build(6005, 8001, themes, 20, SEARCH_NEAREST, &found, FILTER_DRAWN), 1);
    // One entry for each of the two themes, both taken while the flag was set; afterwards it is 0
    // again.
    EXPECT_EQ(calls.keepDrawingSeen, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(g_bKeepDrawing, 0);

    // A key during the first theme's search.
    calls.clearDrawing = true;
    found = Preset();
    // The hotel theme comes first and would give a hit, yet the stopped search returns 0 and
    // leaves the whole record alone, the city included.
    EXPECT_EQ(Build(6005, 8001, themes, 20, SEARCH_NEAREST, &found, FILTER_DRAWN), 0);
    ExpectFound(found, 42, "name", "theme", "category", "city");
    // Two entries come from the search before and one from this one, so the second theme was not
    // reached.
    EXPECT_EQ(calls.keepDrawingSeen.size(), 3u);
    // First hit does not look at the flag.
    EXPECT_EQ(Build(6005, 8001, themes, 20, SEARCH_FIRST_HIT, &found, FILTER_DRAWN), 1);
    EXPECT_EQ(found.id, Id("hotel"));
    EXPECT_EQ(g_bKeepDrawing, 0);
    // The flag is global and the searches leave it at 0, so it is set again for whatever runs
    // next.
    g_bKeepDrawing = 1;
}

TEST_F(ObjectInfo, TooltipsGiveTheFirstHitOfOneTheme)
{
    int32_t id = 5;
    MYSTRING name = "old";
    // A radius of 0 and an empty theme are both turned down before any search: id and name stay as
    // they were and no use case is taken.
    EXPECT_EQ(BuildObjectTooltip("roads", 6005, 8001, 0, &id, &name), 0);
    EXPECT_EQ(BuildObjectTooltip("", 6005, 8001, 20, &id, &name), 0);
    EXPECT_EQ(name, "old");
    EXPECT_EQ(id, 5);
    EXPECT_EQ(UseCasesHandedOut(), 0);

    EXPECT_EQ(BuildObjectTooltip("pois", 6005, 8001, 20, &id, &name), 1);
    EXPECT_EQ(id, Id("hotel"));
    EXPECT_EQ(name, "Hotel Roma");
    // A search that runs and finds nothing empties the name but keeps the id of the earlier hit,
    // so callers must go by the result and not by the id.
    EXPECT_EQ(BuildObjectTooltip("roads", 15000, 5000, 20, &id, &name), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, Id("hotel"));
}

TEST_F(ObjectInfo, TownsAndCountriesOfObjects)
{
    const struct {
        const char* key;
        const char* country;
        const char* city;
    } cases[] = {
        {"via_roma", "Avaria", "Alba"},
        {"u3", "Avaria", "Bormio"},
        // The map's one country holds every city number.
        {"corso", "Avaria", ""},  // its town reference names no town
        {"c1", "Avaria", ""},     // not in the name index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Both texts start filled, so the empty city in the last two cases is one that was
        // written, although the call still returns 1.
        MYSTRING country = "kept";
        MYSTRING city = "kept";
        EXPECT_EQ(GetObjectPlaceNames(Id(c.key), "roads", &country, &city), 1);
        EXPECT_EQ(country, c.country);
        EXPECT_EQ(city, c.city);
    }
    EXPECT_EQ(UseCasesHandedOut(), 0);
}

TEST_F(ObjectInfo, CategoryTextsAndTheSelectionClassOfRoads)
{
    DataModelCalls& calls = dm_Calls();
    // Roads return 1 even without a category text, while points of interest return 0 when the text
    // is missing or the map has no category names.
    const struct {
        const char* theme;
        const char* key;  // null: no such object
        bool catNames;
        int32_t result;
        const char* text;  // compared trimmed
        std::vector<int32_t> classes;
    } cases[] = {
        {"roads", "road3", true, 1, "Main road", {3}},
        {"roads", "u29", true, 1, "Cycle path", {29}},
        {"roads", "u11", true, 1, "", {11}},  // no text for the class
        {"roads", "u31", false, 1, "", {31}},
        {"pois", "bar", true, 1, "Bar", {}},
        {"pois", "unnamed_poi", true, 0, "", {}},
        {"pois", "bar", false, 0, "", {}},
        {"roads", nullptr, true, 0, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + (c.key != nullptr ? c.key : "absent"));
        calls.hasCatNames = c.catNames;
        // The engine appends to this list, so it is emptied to show the classes of one call.
        calls.selectionClasses.clear();
        MYSTRING text = "old";
        EXPECT_EQ(GetObjectCategoryName(c.key != nullptr ? Id(c.key) : 9999, c.theme, &text), c.result);
        if (c.result == 1) {
            // Cuts blanks off both ends: for " Bar " first is 1 and the last letter stands at 3,
            // so substr(1, 3) gives "Bar". A text of blanks alone gives npos, which substr would
            // answer with an exception, so it is handled apart.
            const size_t first = text.find_first_not_of(' ');
            text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
            EXPECT_EQ(text, c.text);
        }
        // A road reports its class even when it has no text; points of interest and an unknown
        // road report nothing.
        EXPECT_EQ(calls.selectionClasses, c.classes);
    }
}

}  // namespace
