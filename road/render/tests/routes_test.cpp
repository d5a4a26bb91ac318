// The engine's numbered route objects: ids as 1-based positions, flags and
// road ids on a route object, clearing, the route style of the settings,
// the schematic junction list and their MAPDE_ forwarders.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/render_fixture.h"
#include "road/render/tests/render_temporaries.h"

#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/MAPDE.h"
#include "road/userdata/CUserDataManager.h"
#include "platform/host.h"

#include <cstring>
#include <filesystem>
#include <functional>

namespace rendertest {
namespace {

using RouteObjects = RenderTest;

const POINT kStart{100, 200};
const POINT kDest{300, 400};
// The x of 0 matters here: such a start counts as set, yet DrawFlags leaves it out. kStart and
// kDest keep x above 0, so other tests can read "x is not 0" as "this flag is set".
const POINT onAxisStart{0, 700};

// A new route object with start and destination flags; its id.
uint8_t NewRoute(CMapDisplayEngine& engine)
{
    // An id of 0 asks for a new route object. The first call writes the new id back through the
    // pointer, so the second call finds that object and adds the destination to it instead of
    // appending another. The checks are EXPECT_, since ASSERT_ cannot be used in a function that
    // returns a value.
    uint8_t id = 0;
    EXPECT_EQ(engine.SetRouteFlags(nullptr, 1, &kStart, &id), 1);
    EXPECT_EQ(engine.SetRouteFlags(nullptr, 2, &kDest, &id), 1);
    return id;
}

TEST_F(RouteObjects, AreNamedByTheirOneBasedPositionAndMoveForwardWhenOneIsCleared)
{
    std::unique_ptr<CMapDisplayEngine> engine = Build("[Defaults]\nDefaultRoutingTheme=roads\n");
    // The counts below are exact, so whatever Build left in the trace must go first. Three routes
    // of two flags each then give 6 entries.
    render_Trace().clear();
    EXPECT_EQ(NewRoute(*engine), 1);
    EXPECT_EQ(NewRoute(*engine), 2);
    EXPECT_EQ(NewRoute(*engine), 3);
    // Each placing draws the routes, a bad id too.
    EXPECT_EQ(render_Trace().size(), 6u);
    // Route n sits at index n - 1. The vector holds owning pointers, so this raw pointer stays
    // good while entries shift and dies only when its own slot is cleared.
    CMapRouteLayer* third = engine->m_vecRouteObjects[2].get();
    EXPECT_EQ(third->m_strTheme, "roads");
    EXPECT_EQ(third->m_pEngine, engine.get());

    // Three objects exist, so 4 is the first id past the end. Unlike 0, it appends nothing, and
    // the caller's variable keeps its value.
    uint8_t bad = 4;
    EXPECT_EQ(engine->SetRouteFlags(nullptr, 1, &kStart, &bad), 0);
    EXPECT_EQ(bad, 4);
    EXPECT_EQ(render_Trace().size(), 7u);
    // No id: nothing placed, nothing drawn.
    EXPECT_EQ(engine->SetRouteFlags(nullptr, 1, &kStart, nullptr), 0);
    EXPECT_EQ(render_Trace().size(), 7u);

    const int32_t ids[] = {5, 6};
    // Road ids go to route 2 and not to route 3. That is the difference behind the two answers of
    // ClearRoute below: 0 for route 3, which has flags alone, and 1 for route 2.
    EXPECT_EQ(engine->HighlightRoute(nullptr, 2, 2, ids), 1);
    // Flags only: Clear answers 0, yet the slot goes.
    EXPECT_EQ(engine->ClearRoute(3), 0);
    EXPECT_EQ(engine->m_vecRouteObjects.size(), 2u);
    EXPECT_EQ(NewRoute(*engine), 3);
    // The object behind the earlier pointer went with its slot, so the pointer is taken again from
    // the new third route.
    third = engine->m_vecRouteObjects[2].get();
    // Erasing slot 2 of 3 moves the third object down one place. The same object now answers to id
    // 2 and id 3 names nothing, so an id held across a clear may name another route.
    EXPECT_EQ(engine->ClearRoute(2), 1);
    ASSERT_EQ(engine->m_vecRouteObjects.size(), 2u);
    EXPECT_EQ(engine->RouteObject(2), third);
    EXPECT_EQ(engine->RouteObject(3), nullptr);
    EXPECT_EQ(engine->ClearRoute(3), 0);
    // Ids start at 1, so 0 names no route here, although SetRouteFlags reads it as a request for a
    // new one.
    EXPECT_EQ(engine->ClearRoute(0), 0);
    EXPECT_EQ(engine->m_vecRouteObjects.size(), 2u);

    // Kind 7 with id 0: a route object is still appended and named.
    uint8_t seventh = 0;
    EXPECT_EQ(engine->SetRouteFlags(nullptr, 7, &kStart, &seventh), 0);
    EXPECT_EQ(seventh, 3);
    EXPECT_EQ(engine->m_vecRouteObjects.size(), 3u);

    // The 256th route object cannot be named: its id is the count as a byte.
    while (engine->m_vecRouteObjects.size() < 255u) {
        // Each round appends exactly one object, because both flag calls inside NewRoute share the
        // id. The loop therefore runs from 3 objects to 255, the highest count a byte can hold.
        NewRoute(*engine);
    }
    uint8_t last = 0;
    // A single call is made here on purpose. The count 256 becomes 0 as a byte, and NewRoute would
    // pass that 0 to its second call and append a 257th object.
    EXPECT_EQ(engine->SetRouteFlags(nullptr, 1, &kStart, &last), 1);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(engine->m_vecRouteObjects.size(), 256u);

    // The default route object lives outside the numbered list. Its address is kept to show that
    // clearing all routes neither destroys nor replaces it.
    CMapRouteLayer* fallback = engine->m_pRouteObject.get();
    EXPECT_EQ(engine->ClearAllRoutes(), 1);
    EXPECT_TRUE(engine->m_vecRouteObjects.empty());
    EXPECT_EQ(engine->m_pRouteObject.get(), fallback);
    // Clearing an empty list still answers 1, so the result does not tell whether there was a
    // route to clear.
    EXPECT_EQ(engine->ClearAllRoutes(), 1);
    EXPECT_EQ(engine->HighlightRoute(nullptr, 1, 2, ids), 0);
    EXPECT_EQ(engine->RemoveRouteFlag(1, 0), 0);
}

TEST_F(RouteObjects, TakeRoadIdsOnlyWithBothEndFlagsAndDropThemAtEveryFlagChange)
{
    CMapDisplayEngine engine(nullptr);
    // The 7 appears twice because repeated roads are kept: three ids give three entries, not two.
    const int32_t ids[] = {7, 7, 9};
    // With x at 0 and y at 50, this start shows that a flag counts as set even when its x equals
    // that of a cleared one.
    const POINT onAxis{0, 50};
    // The steps form one sequence, each starting from the state the previous one left, so their
    // order cannot be changed freely. A flag change that succeeds empties the road ids, while a
    // refused one (null position, kind 0 or 4) leaves the 2 ids in place.
    const struct {
        const char* what;
        std::function<int32_t(CMapRouteLayer&)> step;
        int32_t result;
        size_t routeIds;  // after the step
    } steps[] = {
        {"ids before any flag", [&](CMapRouteLayer& r) { return r.SetRouteIds(3, ids); }, 0, 0},
        {"a start at x 0 counts as set", [&](CMapRouteLayer& r) { return r.SetFlag(1, &onAxis); }, 1, 0},
        {"ids with the start only", [&](CMapRouteLayer& r) { return r.SetRouteIds(3, ids); }, 0, 0},
        {"the destination", [&](CMapRouteLayer& r) { return r.SetFlag(2, &kDest); }, 1, 0},
        {"ids with both flags", [&](CMapRouteLayer& r) { return r.SetRouteIds(3, ids); }, 1, 3},
        {"a via drops them", [&](CMapRouteLayer& r) { return r.SetFlag(3, &kStart); }, 1, 0},
        {"ids again", [&](CMapRouteLayer& r) { return r.SetRouteIds(3, ids); }, 1, 3},
        {"ids replace ids", [&](CMapRouteLayer& r) { return r.SetRouteIds(2, ids); }, 1, 2},
        {"a null position", [&](CMapRouteLayer& r) { return r.SetFlag(1, nullptr); }, 0, 2},
        {"kind 0 is no flag to place", [&](CMapRouteLayer& r) { return r.SetFlag(0, &kStart); }, 0, 2},
        {"kind 4 is no flag to place", [&](CMapRouteLayer& r) { return r.SetFlag(4, &kStart); }, 0, 2},
        {"kind 4 is nothing to remove", [&](CMapRouteLayer& r) { return r.RemoveFlag(4); }, 0, 2},
        {"removing the vias drops them", [&](CMapRouteLayer& r) { return r.RemoveFlag(3); }, 1, 0},
    };
    // One object serves the whole table, so it is created outside the loop.
    CMapRouteLayer route("roads", &engine);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.step(route), s.result);
        EXPECT_EQ(route.m_vecRouteIds.size(), s.routeIds);
        // Without map data every road is missing, one null shape per id.
        EXPECT_EQ(route.m_vecShapes.size(), s.routeIds);
    }
    EXPECT_EQ(route.m_vecRouteIds.size(), 0u);
    // The y is checked because x is 0 whether the start is set or not. A value of 50 also shows
    // that the refused calls did not store kStart, whose y is 200, and that removing the vias left
    // the start alone.
    EXPECT_EQ(route.m_ptStart.y, 50);
    EXPECT_TRUE(route.m_vecVias.empty());
}

TEST_F(RouteObjects, RemoveAndClearTheFlagsOfEachKind)
{
    CMapDisplayEngine engine(nullptr);
    // Each row gives what is left after removing one kind. Kind 0 removes all flags at once, 1 the
    // start, 2 the destination and 3 every via, so the two vias placed below go together.
    const struct {
        uint8_t kind;
        bool start, dest;
        size_t vias;
    } cases[] = {{0, false, false, 0}, {1, false, true, 2}, {2, true, false, 2}, {3, true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A fresh object for each kind keeps one removal from hiding the effect of the next.
        CMapRouteLayer route("roads", &engine);
        route.SetFlag(1, &kStart);
        route.SetFlag(2, &kDest);
        // The same via twice gives two vias.
        route.SetFlag(3, &kStart);
        route.SetFlag(3, &kStart);
        // Flags but no road ids: Clear changes nothing.
        EXPECT_EQ(route.Clear(), 0);
        EXPECT_EQ(route.m_vecVias.size(), 2u);
        EXPECT_EQ(route.RemoveFlag(c.kind), 1);
        EXPECT_EQ(route.m_ptStart.x != 0, c.start);
        EXPECT_EQ(route.m_ptDest.x != 0, c.dest);
        EXPECT_EQ(route.m_vecVias.size(), c.vias);
        // The value -5 marks a point nobody wrote. GetFlag leaves it alone for kind 3, the vias,
        // but writes it for kind 2 even when the destination was removed: out.x then becomes 0
        // instead of staying -5.
        POINT out{-5, -5};
        route.GetFlag(3, &out);
        EXPECT_EQ(out.x, -5);
        route.GetFlag(2, &out);
        EXPECT_EQ(out.x, route.m_ptDest.x);
    }
    CMapRouteLayer route("roads", &engine);
    route.SetFlag(1, &kStart);
    route.SetFlag(2, &kDest);
    route.SetFlag(3, &kDest);
    const int32_t ids[] = {1};
    // One road id is enough to turn the answer of Clear from 0 to 1, and Clear then takes the
    // flags and vias along with the ids and shapes.
    route.SetRouteIds(1, ids);
    EXPECT_EQ(route.Clear(), 1);
    EXPECT_TRUE(route.m_vecRouteIds.empty());
    EXPECT_TRUE(route.m_vecShapes.empty());
    EXPECT_EQ(route.m_ptStart.x, 0);
    EXPECT_EQ(route.m_ptDest.x, 0);
    EXPECT_TRUE(route.m_vecVias.empty());
}

TEST_F(RouteObjects, CopyTheShapeRecordsOfTheirRoadsFromTheRoutingTheme)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    // The test registers its own use case with the reader, so it can look up the records
    // independently of the route object and compare them with the copies.
    int32_t probe = -1;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&probe), 1);
    std::vector<int32_t> found;
    // The card's ids need not be contiguous, so the first two that yield a record are searched
    // for. The bound of 200 ends the search if there are too few, and the assertion below then
    // reports it.
    for (int32_t id = 0; id < 200 && found.size() < 2; ++id) {
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        if (MAPDATAREADER_GetObjectById(probe, id, "roads", &kind, &record) == 1 && record) {
            found.push_back(id);
        }
    }
    ASSERT_EQ(found.size(), 2u);
    uint8_t id = 0;
    POINT start = kStart;
    POINT dest = kDest;
    ASSERT_EQ(MAPDE_SetRouteFlags(nullptr, 1, &start, &id), 1);
    ASSERT_EQ(MAPDE_SetRouteFlags(nullptr, 2, &dest, &id), 1);
    // The middle id has no road. Its shape stays as a null entry, which keeps m_vecShapes in step
    // with the ids: index 2 still belongs to found[1].
    int32_t ids[] = {found[0], 999999, found[1]};
    ASSERT_EQ(MAPDE_HighlightRoute(nullptr, id, 3, ids), 1);
    // This reference lasts as long as the route's slot. It must not be read after MAPDE_ClearRoute
    // below, which destroys the object.
    const CMapRouteLayer& route = *engine->m_vecRouteObjects[0];
    ASSERT_EQ(route.m_vecShapes.size(), 3u);
    EXPECT_EQ(route.m_vecShapes[1], nullptr);
    for (const size_t i : {size_t{0}, size_t{2}}) {
        SCOPED_TRACE(i);
        ASSERT_NE(route.m_vecShapes[i], nullptr);
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        ASSERT_EQ(MAPDATAREADER_GetObjectById(probe, ids[i], "roads", &kind, &record), 1);
        uint8_t parts = 0;
        int32_t points = 0;
        // With null for the last two arguments, only the part and point counts are asked for. They
        // are needed to work out how long the record is.
        decode_shape(record, &parts, &points, nullptr, nullptr);
        ASSERT_GT(points, 1);
        // A record takes 4 bytes of header, 4 for each part and 8 for each point. One part with
        // two points makes 4 + 4 + 16 = 24 bytes, all of which must match.
        EXPECT_EQ(std::memcmp(route.m_vecShapes[i].get(), record, 4u + 4u * parts + 8u * points), 0);
    }
    MAPDATAREADER_UnRegisterUseCase(probe);
    // The route object's own use case is gone again.
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(probe + 1), 0);
    // Removing kind 0 is a flag change, so the copied shapes go with the flags. The route has no
    // road ids left, which is why ClearRoute answers 0 next although the slot is removed.
    EXPECT_EQ(MAPDE_RemoveRouteFlag(id, 0), 1);
    EXPECT_TRUE(route.m_vecShapes.empty());
    EXPECT_EQ(MAPDE_ClearRoute(id), 0);
    EXPECT_EQ(MAPDE_ClearAllRoutes(), 1);
}

TEST_F(RouteObjects, TakeTheRouteStyleOfTheSettingsDayOrNight)
{
    // The two colours have a -Night twin, but the thickness and the arrow scale do not, so those
    // stay 4 and 2500 in the night view.
    const std::string keys =
        "[Route]\nShortestColour=5\n-NightShortestColour=6\nShortestThickness=4\nRouteArrowScale=2500\n"
        "RouteArrowColor=7\n-NightRouteArrowColor=8\n";
    // A missing or unreadable arrow scale becomes 4000, while a missing colour or thickness
    // becomes 0. The night view does not fall back to the day colour. In the last row the numbers
    // are cut to 16 bits: -1 stays -1, and 65542 = 65536 + 6 leaves 6.
    const struct {
        const char* what;
        std::string text;
        uint8_t night;
        int16_t colour, thickness;
        int32_t arrowScale, arrowColour;
    } cases[] = {
        {"day keys", keys, 0, static_cast<int16_t>(Rgb(5)), 4, 2500, Rgb(7)},
        {"night keys for the colours only", keys, 1, static_cast<int16_t>(Rgb(6)), 4, 2500, Rgb(8)},
        {"no [Route]", "[Other]\nA=1\n", 0, 0, 0, 4000, 0},
        {"no night keys", "[Route]\nShortestColour=5\nShortestThickness=3\n", 1, 0, 3, 4000, 0},
        {"no numbers", "[Route]\nShortestThickness=x\nRouteArrowScale=y\n", 0, 0, 0, 4000, 0},
        {"an RGB565 number past 16 bits", "[Route]\nShortestColour=-1\nShortestThickness=65542\n", 0, -1, 6, 4000,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CMapDisplayEngine> engine = Build(c.text);
        engine->SetNightView(c.night);
        // Two routes are placed so that the style has to reach each entry of the list, not just
        // one.
        NewRoute(*engine);
        NewRoute(*engine);
        for (const auto& route : engine->m_vecRouteObjects) {
            EXPECT_EQ(route->m_sColour, c.colour);
            EXPECT_EQ(route->m_sThickness, c.thickness);
            EXPECT_EQ(route->m_lArrowScale, c.arrowScale);
            EXPECT_EQ(route->m_nArrowColour, c.arrowColour);
        }
        // The default route object keeps its initial style.
        ASSERT_NE(engine->m_pRouteObject, nullptr);
        // The initial style is thickness 3 and arrow scale 0. One row also expects thickness 3, so
        // the scale, 0 here against 4000 there, is what tells an untouched object from a restyled
        // one.
        EXPECT_EQ(engine->m_pRouteObject->m_sThickness, 3);
        EXPECT_EQ(engine->m_pRouteObject->m_lArrowScale, 0);
    }
    // Without settings no route object is restyled.
    CMapDisplayEngine bare(nullptr);
    NewRoute(bare);
    EXPECT_EQ(bare.m_vecRouteObjects[0]->m_sThickness, 3);
    EXPECT_EQ(bare.m_vecRouteObjects[0]->m_lArrowScale, 0);
}

TEST_F(RouteObjects, SchematicJunctionsAreCopiedAndANullListEmptiesThem)
{
    std::vector<SCHJUNINFO> junctions(2);
    junctions[0] = {4, {5, 6}, 7};
    junctions[1] = {8, {}, 9};
    // No map has been loaded yet. The forwarders then answer 1 whatever they are given, even kind
    // 9 with null pointers, so a 1 from them does not prove that an engine did the work.
    EXPECT_EQ(MAPDE_ShowSchJunInfo(&junctions), 1);
    EXPECT_EQ(MAPDE_SetRouteFlags(nullptr, 9, nullptr, nullptr), 1);
    EXPECT_EQ(MAPDE_ClearRoute(1), 1);
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(MAPDE_ShowSchJunInfo(&junctions), 1);
    // Changing the caller's list after the call shows that the copy is deep: the engine's via
    // roads stay 5 and 6 without the new 10.
    junctions[0].vecViaRoadIds.push_back(10);
    ASSERT_EQ(engine->m_vecSchJunInfo.size(), 2u);
    EXPECT_EQ(engine->m_vecSchJunInfo[0].vecViaRoadIds, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(engine->m_vecSchJunInfo[1].nToRoadId, 9);
    // The answer 0 does not mean that nothing happened, for the stored list is emptied all the
    // same.
    EXPECT_EQ(MAPDE_ShowSchJunInfo(nullptr), 0);
    EXPECT_TRUE(engine->m_vecSchJunInfo.empty());
}

// The flags as DrawPointSymbol draws them: (map point, symbol, table,
// centred).
struct Flag {
    POINT at;
    uint8_t symbol;
    uint8_t table;
    uint8_t centre;
};

// Tables 2 and 11 of one-pixel images, image k in colour 0x0841 x (k + 1),
// so that the symbol drawn shows in its pixel.
void InstallNumberedSymbols(GrContext* gc)
{
    // Being static, the array keeps the pointers given to gr_InitBitmap good after this function
    // returns.
    static uint8_t images[16];
    for (int k = 0; k < 8; ++k) {
        // Image 4, for example, gets 0x0841 x 5 = 0x2945, stored high byte first as 0x29, 0x45.
        // The largest value is 0x4208, so no image has the colour 0xFFFF that DrawExpected makes
        // transparent.
        const auto colour = static_cast<uint16_t>(0x0841 * (k + 1));
        images[2 * k] = static_cast<uint8_t>(colour >> 8);
        images[2 * k + 1] = static_cast<uint8_t>(colour);
    }
    for (const int table : {2, 11}) {
        gr_SetBmpColorDepth(table, 16);
        gr_InitBitmap(gc, images, table, 1, 1, 2);
    }
}

void DrawExpected(Surface& s, CMapDisplayEngine& engine, const std::vector<Flag>& flags)
{
    // These settings are the bitmap state under which DrawFlags is expected to draw. They are set
    // by hand because DrawPointSymbol is called directly here.
    s.gc.bitmapDirection = 0;
    s.gc.bitmapZoomX = 1;
    s.gc.bitmapZoomY = 1;
    s.gc.transparentColor = 0xFFFF;
    s.gc.transparency = 1;
    gr_SetGMode(&s.gc, 0);
    for (const Flag& f : flags) {
        s.gc.bitmapType = f.table;
        const SYMBOLPOINT point = {f.at.x, f.at.y, f.symbol};
        // A failed ASSERT_ leaves this helper but not the calling test, which goes on to compare
        // the surfaces.
        ASSERT_EQ(DrawPointSymbol(&s.gc, &point, &engine, f.centre, f.table, 0), 1);
    }
}

TEST_F(RouteObjects, DrawTheirFlagsWithViasNumberedAgainstTheStoredCurrentRoute)
{
    InstallProgramTables();
    // This surface is never looked at. It merely supplies the graphics context that gr_InitBitmap
    // wants.
    Surface tables(1, 1);
    InstallNumberedSymbols(&tables.gc);
    // At this scale a pixel covers 5 map units, so the 200 pixel surfaces below hold the whole
    // view of 1000 units.
    auto engine = ViewEngine({0, 999, 999, 0}, 2000);
    CRouteStorage& storage = *GetUserDataManager()->GetRouteStorage();
    const std::string folder = "/mnt/SD/EuropeMap/user/routes";
    std::filesystem::create_directories(host_Path(folder.c_str()));
    ASSERT_EQ(storage.SetFolder(folder.c_str()), 1);
    storage.SetCurrentName("");

    const POINT a{300, 300};
    const POINT b{600, 600};
    CMapRouteLayer route("roads", engine.get());
    // A start at x 0 is set but not drawn.
    route.SetFlag(1, &onAxisStart);
    route.SetFlag(2, &kDest);
    // b is placed before a, so placement order gives b symbol 4 and a symbol 5. A stored route
    // that passes a first must swap them.
    route.SetFlag(3, &b);
    route.SetFlag(3, &a);
    // A via's symbol is 3 plus its place, counted from 1, either among the vias or among the inner
    // points of the stored route. In the last row b is the second inner point and gets 5, while a
    // is not found and keeps its own 5, so one number can appear twice.
    const struct {
        const char* what;
        std::vector<tagVERTEX> stored;  // empty: no current route
        uint8_t symbolB, symbolA;
    } cases[] = {
        {"no current route: placement order", {}, 4, 5},
        {"a stored route with a at its first inner point", {{1, 1}, {300, 300}, {600, 600}, {2, 2}}, 5, 4},
        {"too short a stored route: placement order", {{300, 300}, {600, 600}, {2, 2}}, 4, 5},
        {"a via not in the stored route keeps its number", {{1, 1}, {9, 9}, {600, 600}, {2, 2}}, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored.empty()) {
            storage.SetCurrentName("");
        } else {
            ASSERT_EQ(storage.SaveRoute("current.rte", c.stored), 1);
            storage.SetCurrentName("current.rte");
        }
        Surface drawn(200, 200);
        // Unusual values go into the context before drawing, so that a field left unrestored shows
        // up afterwards.
        gr_SetColor(&drawn.gc, 0x1234);
        drawn.gc.pixelSize = 3;
        drawn.gc.bitmapType = 9;
        drawn.gc.transparentColor = 5;
        EXPECT_EQ(route.DrawFlags(&drawn.gc, engine.get()), 1);
        // The context is given back.
        EXPECT_EQ(drawn.gc.color, 0x1234);
        EXPECT_EQ(drawn.gc.pixelSize, 3);
        EXPECT_EQ(drawn.gc.bitmapType, 9);
        EXPECT_EQ(drawn.gc.transparentColor, 5);
        Surface expected(200, 200);
        DrawExpected(expected, *engine,
                     {{kDest, 1, 2, 1}, {b, c.symbolB, 11, 1}, {a, c.symbolA, 11, 1}});
        EXPECT_EQ(drawn.Differences(expected), "");
        // Two blank surfaces would also match each other, so the drawing is compared with an empty
        // one as well.
        EXPECT_NE(drawn.Differences(Surface(200, 200)), "");
    }
    // The two via symbols differ, so the numbering shows.
    Surface four(200, 200);
    Surface five(200, 200);
    DrawExpected(four, *engine, {{a, 4, 11, 1}});
    DrawExpected(five, *engine, {{a, 5, 11, 1}});
    EXPECT_NE(four.Differences(five), "");
    // Both end flags drawn, the start from its point.
    route.RemoveFlag(0);
    route.SetFlag(1, &a);
    route.SetFlag(2, &b);
    Surface drawn(200, 200);
    route.DrawFlags(&drawn.gc, engine.get());
    Surface expected(200, 200);
    // The start symbol is drawn uncentred, from its point, and the destination centred.
    DrawExpected(expected, *engine, {{a, 0, 2, 0}, {b, 1, 2, 1}});
    EXPECT_EQ(drawn.Differences(expected), "");
    EXPECT_EQ(route.DrawFlags(nullptr, engine.get()), 1);
    // The storage belongs to the user data manager and outlives this test, so the current route is
    // cleared again. The symbol tables are put back for the same reason.
    storage.SetCurrentName("");
    InstallProgramTables();
}

}  // namespace
}  // namespace rendertest
