// The engine's lists of what others hand it to show over the map: the named
// entity lists, the overlay sets with their colour and pattern lists (which
// may be shorter than the ids), and the favourites; each step of a table
// through the MAPDE_ functions over a loaded engine, with the lists after it.
#include "road/render/tests/render_fixture.h"

#include "road/render/MAPDE.h"

#include <functional>

namespace rendertest {
namespace {

using Ids = std::vector<int32_t>;
using Bytes = std::vector<uint8_t>;

using EngineLists = RenderTest;

// The made-up id -99 tells a name without a list from one whose list is empty. The pointer is
// followed unchecked, so the name asked for must not have a null entry.
Ids EntitiesOf(const CMapDisplayEngine& engine, const std::string& name)
{
    const auto found = engine.m_mapEntitiesOnTop.find(name);
    return found == engine.m_mapEntitiesOnTop.end() ? Ids{-99} : *found->second;
}

// Works for ids, colours and patterns alike by taking the list type from the map. A missing entry
// and an empty list both come back empty, which is why the test counts the keys separately once
// the set is gone.
template <typename Map>
auto ListOf(const Map& map, const std::string& name)
{
    const auto found = map.find(name);
    using List = typename Map::mapped_type::element_type;
    return found == map.end() ? List{} : *found->second;
}

// Colours and patterns belong to ids by index and may end earlier. Removing the id at index i
// takes the colour and the pattern at i where they exist and moves the later ones down.
TEST_F(EngineLists, EntitiesAndOverlaySetsKeepTheirIdsColoursAndPatternsByPosition)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    Ids twelve = {12, 30};
    Ids three = {7, 8, 9};
    Bytes twoColours = {0x1F, 0x20};
    // One more pattern than the three ids it is passed with; the fourth is dropped.
    Bytes patterns = {1, 2, 3, 4};
    // The steps build on each other, so their order is part of the test. When the first 7 goes
    // from {7, 7, 8, 9}, index 0 also leaves the colours {0x1F} and the patterns {1, 2, 3}, which
    // gives {7, 8, 9}, {} and {2, 3}.
    const struct {
        const char* what;
        // Building the table calls nothing: each step runs in the loop below and reaches the id
        // and byte lists by reference, so these must outlive the table.
        std::function<int32_t()> step;
        int32_t result;
        Ids entities;  // of "pois"; {-99} no list
        Ids overlayIds;
        Bytes colours;
        Bytes patterns;
    } steps[] = {
        {"entities shown", [&] { return int32_t{MAPDE_ShowEntitiesOnTop("pois", &twelve)}; }, 1, {12, 30}, {}, {}, {}},
        {"the same ids again",
         [&] { return int32_t{MAPDE_ShowEntitiesOnTop("pois", &twelve)}; }, 1, {12, 30, 12, 30}, {}, {}, {}},
        {"one id cleared: its first occurrence",
         [&] { return int32_t{MAPDE_ClearEntitiesOnTop("pois", 12)}; }, 1, {30, 12, 30}, {}, {}, {}},
        {"an id not in the list", [&] { return int32_t{MAPDE_ClearEntitiesOnTop("pois", 5)}; }, 1, {30, 12, 30},
         {}, {}, {}},
        {"no id list", [&] { return int32_t{MAPDE_ShowEntitiesOnTop("pois", nullptr)}; }, 0, {30, 12, 30}, {}, {}, {}},
        {"a name never shown cleared whole",
         [&] { return int32_t{MAPDE_ClearEntitiesOnTop("towns", -1)}; }, 1, {30, 12, 30}, {}, {}, {}},
        {"the list cleared whole", [&] { return int32_t{MAPDE_ClearEntitiesOnTop("pois", -1)}; }, 1, {-99}, {}, {},
         {}},
        {"three ids, two colours, no patterns",
         [&] { return MAPDE_AddOverlayObjects("roads", &three, &twoColours, nullptr); }, 1, {-99}, {7, 8, 9},
         {0x1F, 0x20}, {}},
        {"the second removed with its colour",
         [&] { return MAPDE_RemoveOverlayObject("roads", 8); }, 1, {-99}, {7, 9}, {0x1F}, {}},
        {"the third removed: past the colours", [&] { return MAPDE_RemoveOverlayObject("roads", 9); }, 1, {-99},
         {7}, {0x1F}, {}},
        {"an id not in the set", [&] { return MAPDE_RemoveOverlayObject("roads", 77); }, 1, {-99}, {7}, {0x1F}, {}},
        {"ids with more patterns than ids",
         [&] { return MAPDE_AddOverlayObjects("roads", &three, nullptr, &patterns); }, 1, {-99}, {7, 7, 8, 9},
         {0x1F}, {1, 2, 3}},
        {"no ids", [&] { return MAPDE_AddOverlayObjects("roads", nullptr, &twoColours, &patterns); }, 0, {-99},
         {7, 7, 8, 9}, {0x1F}, {1, 2, 3}},
        {"the first 7: the first colour and pattern go",
         [&] { return MAPDE_RemoveOverlayObject("roads", 7); }, 1, {-99}, {7, 8, 9}, {}, {2, 3}},
        {"the whole set", [&] { return MAPDE_RemoveOverlayObject("roads", -1); }, 1, {-99}, {}, {}, {}},
        {"a set never made", [&] { return MAPDE_RemoveOverlayObject("lakes", -1); }, 1, {-99}, {}, {}, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.step(), s.result);
        // All four lists are compared after every step, so an entity call that touched the
        // overlays, or the reverse, would be noticed at once.
        EXPECT_EQ(EntitiesOf(*engine, "pois"), s.entities);
        EXPECT_EQ(ListOf(engine->m_mapOverlayIds, "roads"), s.overlayIds);
        EXPECT_EQ(ListOf(engine->m_mapOverlayColours, "roads"), s.colours);
        EXPECT_EQ(ListOf(engine->m_mapOverlayPatterns, "roads"), s.patterns);
    }
    // A whole set goes from all three maps.
    EXPECT_EQ(engine->m_mapOverlayIds.count("roads"), 0u);
    EXPECT_EQ(engine->m_mapOverlayColours.count("roads"), 0u);
    EXPECT_EQ(engine->m_mapOverlayPatterns.count("roads"), 0u);
    // An entry without a list (which the engine never makes) answers 0.
    engine->m_mapEntitiesOnTop["broken"] = nullptr;
    // Only the colour entry is null and no ids are stored under the name. That is enough for both
    // overlay calls to answer 0, although the add brings no colours and removing a set never made
    // answers 1.
    engine->m_mapOverlayColours["broken"] = nullptr;
    EXPECT_EQ(engine->ShowEntitiesOnTop("broken", &twelve), 0);
    EXPECT_EQ(engine->ClearEntitiesOnTop("broken", 12), 0);
    EXPECT_EQ(engine->AddOverlayObjects("broken", &three, nullptr, nullptr), 0);
    EXPECT_EQ(engine->RemoveOverlayObject("broken", -1), 0);
}

// The description is derived from the name, so a test can tell whether a whole record was taken
// over or just its name and position.
FAVOURITE Favourite(int32_t symbol, int32_t x, int32_t y, const std::string& name)
{
    FAVOURITE f;
    f.type = symbol;
    f.x = x;
    f.y = y;
    f.name = name;
    f.description = name + " note";
    return f;
}

// Puts names and positions into one string in list order. Each entry ends in a space, the last one
// too, and the expected strings have to carry it.
std::string NamesOf(const CMapDisplayEngine& engine)
{
    std::string out;
    for (const FAVOURITE& f : engine.m_vecFavourites) {
        out += f.name + "@" + std::to_string(f.x) + "," + std::to_string(f.y) + " ";
    }
    return out;
}

// Removing compares names and editing compares positions, in both cases acting on the first match.
// The arguments are made to agree in that one respect only: home has another position and type,
// atHome another name.
TEST_F(EngineLists, FavouritesGoByNameAndAreEditedByPosition)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    std::vector<FAVOURITE> list = {Favourite(1, 10, 20, "home"), Favourite(2, 30, 40, "work"),
                                   Favourite(3, 10, 20, "home")};
    FAVOURITE home = Favourite(9, 0, 0, "home");
    FAVOURITE atHome = Favourite(0, 10, 20, "elsewhere");
    FAVOURITE gym = Favourite(5, 50, 60, "gym");
    FAVOURITE nowhere = Favourite(0, 1, 1, "x");
    // Each step continues from the list the one before left. The edit puts the gym record,
    // position included, in the slot of the home at 10,20, and showing the list again appends to
    // it without dropping names already there.
    const struct {
        const char* what;
        std::function<int32_t()> step;
        int32_t result;
        std::string names;
    } steps[] = {
        {"no list", [&] { return MAPDE_ShowFavouriteList(nullptr); }, 0, ""},
        {"the list copied", [&] { return MAPDE_ShowFavouriteList(&list); }, 1, "home@10,20 work@30,40 home@10,20 "},
        {"the first of two names removed", [&] { return MAPDE_RemoveFavourite(&home); }, 1,
         "work@30,40 home@10,20 "},
        {"a name not there", [&] { return MAPDE_RemoveFavourite(&gym); }, 0, "work@30,40 home@10,20 "},
        {"the first at the old position overwritten", [&] { return MAPDE_EditFavourite(&atHome, &gym); }, 1,
         "work@30,40 gym@50,60 "},
        {"no favourite at the old position", [&] { return MAPDE_EditFavourite(&nowhere, &gym); }, 0,
         "work@30,40 gym@50,60 "},
        {"appended again", [&] { return MAPDE_ShowFavouriteList(&list); }, 1,
         "work@30,40 gym@50,60 home@10,20 work@30,40 home@10,20 "},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.step(), s.result);
        EXPECT_EQ(NamesOf(*engine), s.names);
    }
    // Copies: the caller's list changes nothing in the engine.
    list[1].name = "changed";
    // Entry 0 is the work favourite copied from list[1], so it would read "changed" if the engine
    // shared the caller's records. Entry 1 shows that the edit replaced type and description as
    // well.
    EXPECT_EQ(engine->m_vecFavourites[0].name, "work");
    EXPECT_EQ(engine->m_vecFavourites[1].type, 5);
    EXPECT_EQ(engine->m_vecFavourites[1].description, "gym note");
}

}  // namespace
}  // namespace rendertest
