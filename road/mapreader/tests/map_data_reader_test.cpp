// The map data reader's frame over a writer map: references and use cases,
// the open and its failures, the map folder, the theme list, the queries'
// answers without map, use case or theme, and the bound on what they
// write into a caller's arrays.
#include "road/core/CIniFile.h"
#include "road/mapreader/CMapData.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/Utm.h"
#include "road/mapreader/tests/failing_malloc.h"
#include "road/mapreader/tests/reader_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <numeric>

namespace {

using namespace readermap;

class MapDataReader : public ReaderMapTest {
protected:
    // Replaces the whole project file. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the next open reads it.
    void WriteProject(const std::string& text) const
    {
        std::ofstream(Project(), std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(MapDataReader, ReferencesCountOpensAndAnExtraCloseChangesNothing)
{
    OpenMap(ReaderMap(3));
    CMapData* opened = OpenMapData();
    // A second open counts a reference and ignores its project file.
    EXPECT_EQ(MAPDATAREADER_Initialise(Folder() + "/none.prj"), 1);
    EXPECT_EQ(OpenMapData(), opened);
    // OpenMap took the first reference and the second open another. The first close only gives one
    // back, and the same map object stays in place; the next close takes it down.
    EXPECT_EQ(MAPDATAREADER_UnInitialise(), 1);
    EXPECT_EQ(OpenMapData(), opened);
    EXPECT_EQ(MAPDATAREADER_UnInitialise(), 1);
    EXPECT_EQ(OpenMapData(), nullptr);
    // The work buffers and the folder text are globals that live as long as the open map. After
    // the last close they have to be null, so that a later open starts from nothing.
    EXPECT_EQ(MapWorkBuffer1, nullptr);
    EXPECT_EQ(MapWorkBuffer7, nullptr);
    EXPECT_EQ(MapConfigDir, nullptr);
    EXPECT_EQ(MAPDATAREADER_GetMapHandle(), nullptr);

    // One close too many: the next two clients each hold their reference,
    // and the first one's close leaves the map open for the second.
    EXPECT_EQ(MAPDATAREADER_UnInitialise(), 1);
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    // Had the surplus close driven the count below zero, two opens would have left it at one, and
    // this close would take the map away from the client that still holds it.
    MAPDATAREADER_UnInitialise();
    ASSERT_NE(OpenMapData(), nullptr);
    // The caller may pass null for the count and learn from the result alone that the theme is
    // there.
    EXPECT_EQ(MAPDATAREADER_GetObjectCount("roads", nullptr), 1);
    MAPDATAREADER_UnInitialise();
    EXPECT_EQ(OpenMapData(), nullptr);
}

TEST_F(MapDataReader, UseCaseIdsAreNeverReusedAlsoAcrossACloseAndOnlyRegisteredOnesQuery)
{
    OpenMap(ReaderMap(3));
    // Valid ids start at 0, so -5 shows whether the call wrote an id at all.
    int32_t first = -5;
    int32_t second = -5;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&first), 1);
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&second), 1);
    EXPECT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(MAPDATAREADER_RegisterUseCase(nullptr), 0);
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(first), 1);

    // The order is left, top, right, bottom, with top the larger y. The rectangle spans both
    // blocks of the map.
    const tagMAPRECT all = {0, kBlock, 2 * kBlock, 0};
    std::vector<int32_t> cells;
    // The second layer's cells hold no record.
    EXPECT_EQ(MAPDATAREADER_GetCellObjects(first, "roads", all, -1, &cells, 0), 1);
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 3}));
    // Ids never handed out, or handed back, do not query.
    cells.clear();
    EXPECT_EQ(MAPDATAREADER_GetCellObjects(second + 100, "roads", all, -1, &cells, 0), 0);
    // Handing back an id that was never given out is accepted and returns 1, like a proper
    // release, so the result does not tell whether the id was registered.
    EXPECT_EQ(MAPDATAREADER_UnRegisterUseCase(second + 100), 1);
    EXPECT_EQ(MAPDATAREADER_UnRegisterUseCase(first), 1);
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(first), 0);
    EXPECT_EQ(MAPDATAREADER_GetCellObjects(first, "roads", all, -1, &cells, 0), 0);
    EXPECT_TRUE(cells.empty());
    // Handing the id back released its cells.
    const CMapTheme* roads = OpenMapData()->ThemeSet().FindTheme("roads");
    EXPECT_EQ(roads->FindCell(1), nullptr);

    // Registrations and the counter for ids do not belong to the open map. After closing and
    // opening again the second id is still registered, and the next one continues from it instead
    // of starting over.
    MAPDATAREADER_UnInitialise();
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    int32_t third = -5;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&third), 1);
    EXPECT_EQ(third, second + 1);
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(second), 1);
    // As closing the map does not end registrations, ids left here would stay registered for
    // whatever test runs next in the same process.
    MAPDATAREADER_UnRegisterUseCase(second);
    MAPDATAREADER_UnRegisterUseCase(third);
}

TEST_F(MapDataReader, AFailedOpenLeavesNothingOpenAndTheNextOpenTriesAgain)
{
    MapDirectory map = ReaderMap(3);
    OpenMap(map);
    // Without this close the Initialise below would only count a reference on the open map and
    // return 1, never noticing the removed file.
    MAPDATAREADER_UnInitialise();
    std::filesystem::remove(Config() + "towns.img");
    // Theme 3 missing: the themes before it close again.
    EXPECT_EQ(MAPDATAREADER_Initialise(Project()), 0);
    EXPECT_EQ(OpenMapData(), nullptr);
    EXPECT_EQ(MapWorkBuffer2, nullptr);
    EXPECT_EQ(MapConfigDir, nullptr);
    EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), 0);
    // Closing with nothing open returns 1 as well and does no harm to the opens that follow.
    EXPECT_EQ(MAPDATAREADER_UnInitialise(), 1);
    // The reader's mutex was let go: the same thread opens the map again.
    std::string error;
    // Writing the whole map again brings back towns.img, so the next open finds its four themes.
    ASSERT_TRUE(roadmapwriter::WriteMapDirectory(map, Folder(), &error)) << error;
    EXPECT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_EQ(OpenMapData()->ThemeSet().Themes().size(), 4u);
}

TEST_F(MapDataReader, AWorkBufferThatCannotBeHadFailsTheOpen)
{
    OpenMap(ReaderMap(3));
    MAPDATAREADER_UnInitialise();
    // Each of the seven buffers in turn (sizes shared by two buffers: the
    // first and the second of them).
    const struct {
        // The size picks the allocations to watch and n the one among them that fails, counted
        // from 0. Buffers 4 to 6 take n = 1, the second request of their size; with n = 0 the
        // earlier buffer of that size would fail again and these would go untested.
        uint32_t size;
        int n;
    } buffers[] = {{MapWorkBuffer1Size, 0}, {MapWorkBuffer2Size, 0}, {MapWorkBuffer3Size, 0},
                   {MapWorkBuffer4Size, 1}, {MapWorkBuffer5Size, 1}, {MapWorkBuffer6Size, 1},
                   {MapWorkBuffer7Size, 0}};
    for (const auto& b : buffers) {
        SCOPED_TRACE(::testing::Message() << b.size << " #" << b.n);
        failing_malloc_Set(b.size, b.n);
        EXPECT_EQ(MAPDATAREADER_Initialise(Project()), 0);
        // The failure is switched off before anything is checked, so that allocations of the same
        // size made by the checks or by later passes succeed.
        failing_malloc_Set(0);
        EXPECT_EQ(OpenMapData(), nullptr);
        // The list copies the pointers after the failed open. All seven have to be null: those
        // obtained before the failing one must be released and reset too.
        for (uint8_t* buffer : {MapWorkBuffer1, MapWorkBuffer2, MapWorkBuffer3, MapWorkBuffer4, MapWorkBuffer5,
                                MapWorkBuffer6, MapWorkBuffer7}) {
            EXPECT_EQ(buffer, nullptr);
        }
        EXPECT_EQ(MapConfigDir, nullptr);
    }
    // After seven failed opens one without an injected failure must succeed, which shows that none
    // of them left a state behind that blocks the reader.
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    EXPECT_NE(MapWorkBuffer7, nullptr);
}

TEST_F(MapDataReader, TheMapFolderOfTheProjectPath)
{
    // The folder is what stands before the last slash, with ConfigFiles/ added. The file name and
    // its endings do not matter, and a path that ends in a slash is taken whole. Without a slash
    // the folder is relative to the working directory. A file directly under the root and an empty
    // path give no folder.
    struct {
        const char* path;
        const char* folder;  // null: none
    } const cases[] = {
        {"/data/maps/map.prj", "/data/maps/ConfigFiles/"},
        {"maps/map.prj.EU", "maps/ConfigFiles/"},
        {"map.prj", "ConfigFiles/"},
        {"/map.prj", nullptr},
        {"", nullptr},
        {"/mnt/SD/EuropeMap/", "/mnt/SD/EuropeMap/ConfigFiles/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        set_map_config_dir(c.path);
        if (c.folder == nullptr) {
            // The case before "/map.prj" set a folder, so null here also shows that the former one
            // is dropped and not kept.
            EXPECT_EQ(MapConfigDir, nullptr);
        } else {
            ASSERT_NE(MapConfigDir, nullptr);
            EXPECT_STREQ(MapConfigDir, c.folder);
        }
    }
    // The folder is a global that outlives the test; an empty path sets it back to null.
    set_map_config_dir("");
}

TEST_F(MapDataReader, TheThemeListOfTheProject)
{
    OpenMap(ReaderMap(3));
    MAPDATAREADER_UnInitialise();
    // The count is read as a leading number: "2x" gives 2, so the third theme is not opened, and "
    // +1" gives 1. A missing, unreadable or negative count means no themes, and the map still
    // opens. Within the count each entry must name a theme that exists: an unknown name, a gap in
    // the numbering or a name in other case fails the whole open.
    struct {
        const char* themes;
        bool opens;
        std::vector<std::string> names;
    } const cases[] = {
        {"ThemeCount=3\nTheme1=roads\nTheme2=towns\nTheme3=pois\n", true, {"roads", "towns", "pois"}},
        {"ThemeCount=2x\nTheme1=areas\nTheme2=roads\nTheme3=pois\n", true, {"areas", "roads"}},
        {"ThemeCount= +1\nTheme1=pois\n", true, {"pois"}},
        {"ThemeCount=x\nTheme1=roads\n", true, {}},
        {"ThemeCount=-2\nTheme1=roads\n", true, {}},
        {"Theme1=roads\n", true, {}},
        {"ThemeCount=2\nTheme1=roads\nTheme2=lakes\n", false, {}},
        {"ThemeCount=3\nTheme1=roads\nTheme3=pois\n", false, {}},
        {"ThemeCount=1\nTheme1=Roads\n", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.themes);
        // The project holds nothing but this section, so the cases also show that an open does not
        // depend on the other sections.
        WriteProject(std::string("[Themes]\n") + c.themes);
        ASSERT_EQ(MAPDATAREADER_Initialise(Project()), c.opens ? 1 : 0);
        // A failed open holds no reference, so there is nothing to close before the next case.
        if (!c.opens) {
            continue;
        }
        std::vector<std::string> names;
        for (const auto& theme : OpenMapData()->ThemeSet().Themes()) {
            names.push_back(theme->Name());
        }
        // The themes are compared as a list, which also fixes their order to that of the project.
        EXPECT_EQ(names, c.names);
        MAPDATAREADER_UnInitialise();
    }

    // Names match whole and by case.
    WriteProject("[Themes]\nThemeCount=2\nTheme1=roads\nTheme2=pois\n");
    ASSERT_EQ(MAPDATAREADER_Initialise(Project()), 1);
    const CMapThemeSet& set = OpenMapData()->ThemeSet();
    // The names tried next differ from a theme's by case, by one character more, by one less, or
    // are empty. A comparison by prefix or without regard to case would let one of them through.
    EXPECT_NE(set.FindTheme("roads"), nullptr);
    EXPECT_EQ(set.FindTheme("Roads"), nullptr);
    EXPECT_EQ(set.FindTheme("roads2"), nullptr);
    EXPECT_EQ(set.FindTheme("road"), nullptr);
    EXPECT_EQ(set.FindTheme(""), nullptr);
}

TEST_F(MapDataReader, TheProjectGivesTheUtmZoneTheRoadNetworkExtentAndTheVersion)
{
    for (const uint8_t version : {3, 4}) {
        SCOPED_TRACE(int(version));
        OpenMap(ReaderMap(version));
        EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), version);
        EXPECT_EQ(utmZoneNumber, 32);
        EXPECT_STREQ(utmZoneText, "32T");
        tagMAPRECT extent = {};
        EXPECT_EQ(MAPDATAREADER_GetRoadNetworkInfo(&extent), 1);
        EXPECT_EQ(extent.left, 0);
        EXPECT_EQ(extent.top, kBlock);
        EXPECT_EQ(extent.right, 2 * kBlock);
        EXPECT_EQ(extent.bottom, 0);
        CIniFile* project = MAPDATAREADER_GetMapHandle();
        // The handle gives access to the project's other entries, such as the default theme below.
        // It belongs to the open map, and a client should not use it after the close.
        ASSERT_NE(project, nullptr);
        std::string poi;
        EXPECT_EQ(project->GetValue("Defaults", "DefaultPoiTheme", &poi), 1);
        EXPECT_EQ(poi, "pois");
        MAPDATAREADER_UnInitialise();
        // With the map closed, the version is 0 and the extent is refused; nothing of the last map
        // is still reported.
        EXPECT_EQ(MAPDATAREADER_GetMapDataVersion(), 0);
        EXPECT_EQ(MAPDATAREADER_GetRoadNetworkInfo(&extent), 0);
    }

    // Without the zone section the empty text goes on; without a routing
    // theme there is no network extent.
    MapDirectory map = ReaderMap(3);
    // An empty zone and a routing theme that the map does not have are two separate gaps, and the
    // map opens in spite of both.
    map.utmZone.clear();
    map.routingTheme = "streets";
    // The zone text is a global. Setting it to another zone first shows that the open replaces it,
    // with "0" and the number 0, instead of keeping what the last map left.
    set_utm_zone_text("33U");
    OpenMap(map);
    EXPECT_EQ(utmZoneNumber, 0);
    EXPECT_STREQ(utmZoneText, "0");
    // The refused call has to leave the caller's rectangle alone, so the 1 preset for left is
    // still there afterwards.
    tagMAPRECT extent = {1, 2, 3, 4};
    EXPECT_EQ(MAPDATAREADER_GetRoadNetworkInfo(&extent), 0);
    EXPECT_EQ(extent.left, 1);
    // Puts the zone of the regular test map back, since the global stays set after this test ends.
    set_utm_zone_text("32T");
}

// The queries' answers while closed, for an unregistered use case and for
// a theme the map does not have.
TEST_F(MapDataReader, SearchedCellsOutliveTheirUseCaseButNotTheMap)
{
    // The routing theme's search around the streets of the west block, each
    // under a use case of its own, as the cursor and position queries run.
    const auto search = [](std::vector<int32_t>* distances) {
        // Every call of this helper registers a use case and hands it back before returning. Cells
        // that serve the second search can therefore not be held by a use case; they must have
        // been kept by the theme.
        int32_t useCase = -1;
        EXPECT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
        std::vector<int32_t> ids;
        EXPECT_EQ(MAPDATAREADER_SearchObjects(useCase, "roads", {2200, 5000}, 3000, &ids, 255, distances), 1);
        MAPDATAREADER_UnRegisterUseCase(useCase);
        return ids;
    };
    // The theme is looked up anew at each call, because closing the map destroys the theme set and
    // a pointer kept from before would dangle.
    const auto roads = [] { return OpenMapData()->ThemeSet().FindTheme("roads"); };
    OpenMap(ReaderMap(3));
    std::vector<int32_t> distances;
    const std::vector<int32_t> ids = search(&distances);
    ASSERT_EQ(ids.size(), 5u);
    // The first search had to read its cells. The counter is remembered here, and the same search
    // later must leave it unchanged, with the same ids and distances.
    const uint64_t decoded = roads()->CellsDecoded();
    EXPECT_GT(decoded, 0u);
    EXPECT_GT(roads()->KeptCellCount(), 0u);
    std::vector<int32_t> again;
    EXPECT_EQ(search(&again), ids);
    EXPECT_EQ(again, distances);
    EXPECT_EQ(roads()->CellsDecoded(), decoded);

    // The next chart, its streets 100 units further east: read anew.
    MAPDATAREADER_UnInitialise();
    MapDirectory moved = ReaderMap(3);
    // Shifting x by 100 keeps the ids and the cells that are read but changes the distances. Cells
    // left over from the former map would give the old distances and so be noticed.
    for (Object& o : moved.themes[0].theme.objects) {
        for (auto& part : o.parts) {
            for (auto& p : part) {
                p.x += 100;
            }
        }
    }
    OpenMap(moved);
    std::vector<int32_t> after;
    EXPECT_EQ(search(&after), ids);
    // The count belongs to the newly opened theme and starts again. Equality means that the same
    // number of cells was read afresh; with cells carried over it would be lower.
    EXPECT_EQ(roads()->CellsDecoded(), decoded);
    EXPECT_NE(after, distances);
}

TEST_F(MapDataReader, AnswersWithoutMapUseCaseOrTheme)
{
    const tagMAPRECT rect = {0, kBlock, kBlock, 0};
    const tagVERTEX point = {2000, 5000};
    // Each entry wraps one query so that all of them run through the same checks. Whatever a query
    // writes is put into "out", which starts as {77, 77}; a call that refuses must leave it so.
    // The expected result for an unknown theme is 1 except for the search in a radius, which
    // answers 0.
    struct Query {
        const char* name;
        ERRORCODE missingTheme;  // with a registered use case
        bool needsUseCase;
        std::function<ERRORCODE(int32_t useCase, const MYSTRING& theme, std::vector<int32_t>& out)> run;
    };
    const std::vector<Query> queries = {
        {"GetCellObjects", 1, true,
         [&](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_GetCellObjects(u, t, rect, -1, &out, 1);
         }},
        {"GetCellPartObjectIds", 1, true,
         [](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_GetCellPartObjectIds(u, t, 1, 2, &out[0], &out[1]);
         }},
        {"GetCellObjectRecords", 1, true,
         [](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             uint8_t kind = 77;
             // The address of the vector serves as a mark that no record can have. It is only
             // compared, never read, and becomes 77 in the result if the call left the pointer
             // alone.
             const uint8_t* const untouched = reinterpret_cast<const uint8_t*>(&out);
             const uint8_t* record = untouched;
             const int32_t id = 1;
             const ERRORCODE r = MAPDATAREADER_GetCellObjectRecords(u, t, 1, &kind, 1, &id, &record);
             out = {kind, record == untouched ? 77 : 0};
             return r;
         }},
        {"SearchObjects", 1, true,
         [&](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_SearchObjects(u, t, point, 3000, &out, 255, nullptr);
         }},
        {"FindNearestObject", 1, true,
         [&](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_FindNearestObject(u, t, point, &out, 255);
         }},
        {"SearchObjectsInRadius", 0, true,
         [&](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_SearchObjectsInRadius(u, t, point, 5, -1, 3000, &out);
         }},
        {"GetObjectById", 1, true,
         [](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             uint8_t kind = 77;
             const uint8_t* record = nullptr;
             const ERRORCODE r = MAPDATAREADER_GetObjectById(u, 2, t, &kind, &record);
             out[0] = kind;
             return r;
         }},
        {"GetObjectFeatureCode", 1, true,
         [](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_GetObjectFeatureCode(u, 2, t, &out[0]);
         }},
        {"GetLineAttributes", 1, false,
         [](int32_t u, const MYSTRING& t, std::vector<int32_t>& out) {
             // The query writes bytes, so the preset is copied into a byte vector and back. If the
             // call changes the values or the length, the comparison shows it.
             std::vector<uint8_t> attributes(out.begin(), out.end());
             const ERRORCODE r = MAPDATAREADER_GetLineAttributes(u, t, {2, 3}, &attributes);
             out.assign(attributes.begin(), attributes.end());
             return r;
         }},
        {"GetThemeLayerCodes", 1, false,
         [](int32_t, const MYSTRING& t, std::vector<int32_t>& out) {
             uint8_t kind = 77;
             // One code of 9 is preset; 77 goes into the result only if the list still holds just
             // that.
             std::vector<uint8_t> codes = {9};
             const ERRORCODE r = MAPDATAREADER_GetThemeLayerCodes(t, &kind, &codes);
             out = {kind, codes == std::vector<uint8_t>{9} ? 77 : 0};
             return r;
         }},
        {"GetObjectCount", 1, false,
         [](int32_t, const MYSTRING& t, std::vector<int32_t>& out) {
             return MAPDATAREADER_GetObjectCount(t, &out[0]);
         }},
    };
    const std::vector<int32_t> preset = {77, 77};
    int32_t useCase = -1;
    // A use case can be registered while no map is open. It stays valid when the map is opened
    // further down, so the zeros in the first loop come from the closed map and not from the id.
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        std::vector<int32_t> out = preset;
        EXPECT_EQ(q.run(useCase, "roads", out), 0) << "closed";
        EXPECT_EQ(out, preset);
    }
    OpenMap(ReaderMap(3));
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        std::vector<int32_t> out = preset;
        EXPECT_EQ(q.run(useCase, "lakes", out), q.missingTheme);
        EXPECT_EQ(out, preset);
        out = preset;
        if (q.needsUseCase) {
            // An id 1000 above the registered one was not given out. It is tried only on queries
            // that take part in the registration; the others would answer normally for an existing
            // theme.
            EXPECT_EQ(q.run(useCase + 1000, "roads", out), 0);
            EXPECT_EQ(out, preset);
        }
    }
    // With the theme: a feature code is written also when it is -1.
    int32_t code = 77;
    EXPECT_EQ(MAPDATAREADER_GetObjectFeatureCode(useCase, 2, "roads", &code), 1);
    EXPECT_EQ(code, 2);
    // Object 999 does not exist. Unlike the refusals above, this one overwrites the caller's value
    // with -1.
    EXPECT_EQ(MAPDATAREADER_GetObjectFeatureCode(useCase, 999, "roads", &code), 0);
    EXPECT_EQ(code, -1);
    int32_t count = 0;
    EXPECT_EQ(MAPDATAREADER_GetObjectCount("pois", &count), 1);
    EXPECT_EQ(count, 5);
    MAPDATAREADER_UnRegisterUseCase(useCase);
}

TEST_F(MapDataReader, CallersArraysGetAtMostTenThousandIdsAndRecordsOfACellAndCode)
{
    MapDirectory map = ReaderMap(3);
    roadmapwriter::Theme& pois = map.themes[1].theme;
    pois.objects.clear();
    // The points fill a row of 9,000 and go on in the next: i = 9000 is at (100, 101) and the
    // last, i = 11999, at (3099, 101). All of them have the code 58 and fall into cell 1, which
    // the check on the cell list confirms.
    for (int32_t i = 0; i < 12000; ++i) {
        Object o;
        o.id = i + 1;
        o.code = 58;
        o.parts = {{{100 + i % 9000, 100 + i / 9000}}};
        pois.objects.push_back(o);
    }
    // The theme's objects were replaced, so its entry among the indexes is taken out before the
    // map is written.
    map.indexes.erase("pois");
    OpenMap(map);
    int32_t useCase = -1;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    std::vector<int32_t> cells;
    ASSERT_EQ(MAPDATAREADER_GetCellObjects(useCase, "pois", {0, kBlock, kBlock, 0}, -1, &cells, 0), 1);
    ASSERT_EQ(cells, std::vector<int32_t>{1});
    // The arrays carry a guard past the 10,000 entries.
    std::vector<int32_t> ids(kMostCellObjects + 1, -7);
    int32_t count = 0;
    EXPECT_EQ(MAPDATAREADER_GetCellPartObjectIds(useCase, "pois", 1, 58, &count, ids.data()), 1);
    EXPECT_EQ(count, kMostCellObjects);
    // The ids come in ascending order and are cut off at the end: entry 0 is 1 and entry 9,999 is
    // 10,000. The last 2,000 points are dropped although the call returns 1, and the count tells
    // how many were written.
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[kMostCellObjects - 1], kMostCellObjects);
    EXPECT_EQ(ids[kMostCellObjects], -7);

    std::vector<int32_t> all(12000);
    std::iota(all.begin(), all.end(), 1);
    // The address of a local variable marks entries that were not written. It can be neither a
    // record of the cell nor null, so untouched, missing and found entries can be told apart.
    const auto* guard = reinterpret_cast<const uint8_t*>(&count);
    std::vector<const uint8_t*> records(12000, guard);
    uint8_t kind = 0;
    EXPECT_EQ(MAPDATAREADER_GetCellObjectRecords(useCase, "pois", 1, &kind, 12000, all.data(), records.data()), 1);
    EXPECT_EQ(kind, roadmapwriter::kPoints);
    EXPECT_NE(records[kMostCellObjects - 1], guard);
    EXPECT_NE(records[kMostCellObjects - 1], nullptr);
    // The array has room for 12,000 entries, yet the one after the limit still holds the mark: it
    // is not even set to null. A caller that asks for more than the limit must preset its array to
    // recognise the rest.
    EXPECT_EQ(records[kMostCellObjects], guard);
    MAPDATAREADER_UnRegisterUseCase(useCase);
}

}  // namespace
