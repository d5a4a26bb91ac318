// The marker store over the user-file writer's "markers.mrk" and
// "markers.ini": loading, the count file, appending and rewriting with
// their syncs, the recent count and the home flag, the name entry, a stale
// home flag, damaged files, a card that fails, and the named groups.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/datamodel/datamodel_neighbours.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

using roaduserfiles::Bytes;
using roaduserfiles::MarkerEntry;

constexpr const char* kMarkers = "/mnt/SD/EuropeMap/user/markers";
constexpr const char* kList = "/mnt/SD/EuropeMap/user/markers/markers.mrk";
constexpr const char* kCount = "/mnt/SD/EuropeMap/user/markers/markers.ini";

FAVOURITE favourite(const MarkerEntry& e) { return {e.type, e.x, e.y, e.name, e.description}; }

FAVOURITE marker(const std::string& name, int32_t x = 0, int32_t y = 0)
{
    return {1, x, y, name, "Unnamed Road"};
}

std::vector<FAVOURITE> favourites(const std::vector<MarkerEntry>& entries)
{
    std::vector<FAVOURITE> out;
    for (const MarkerEntry& e : entries) {
        out.push_back(favourite(e));
    }
    return out;
}

Bytes listBytes(const std::vector<FAVOURITE>& records)
{
    std::vector<MarkerEntry> entries;
    for (const FAVOURITE& f : records) {
        entries.push_back({f.type, f.x, f.y, f.name, f.description});
    }
    return roaduserfiles::MarkerList(entries);
}

std::vector<std::string> names(const std::vector<FAVOURITE>& records)
{
    std::vector<std::string> out;
    for (const FAVOURITE& f : records) {
        out.push_back(f.name);
    }
    return out;
}

class MarkerStoreTest : public UserDataTest {
protected:
    void SetUp() override
    {
        UserDataTest::SetUp();
        std::filesystem::create_directories(Path(kMarkers));
        g_bHomeSet = 0;
        store.markerFolder = kMarkers;
    }
    // The store loaded from the list (and the count when given).
    void LoadWith(const std::vector<MarkerEntry>& entries, int32_t count = 0)
    {
        ASSERT_TRUE(WriteBytes(kList, roaduserfiles::MarkerList(entries)));
        ASSERT_TRUE(Write(kCount, roaduserfiles::MarkerCount(count)));
        ASSERT_EQ(store.Load(kMarkers), USERDATA_OK);
    }
    CMarkerStore store;
};

TEST_F(MarkerStoreTest, LoadReadsTheListTheHomeAndTheCountOfTheMarkerFolder)
{
    const std::vector<MarkerEntry> sample = roaduserfiles::SampleMarkerList();
    ASSERT_TRUE(WriteBytes(kList, roaduserfiles::MarkerList(sample)));
    ASSERT_TRUE(Write(kCount, roaduserfiles::MarkerCount(3)));
    // The argument is only tested for emptiness: the files are markerFolder's.
    EXPECT_EQ(store.Load("/elsewhere"), USERDATA_OK);
    EXPECT_EQ(store.GetMarkerFilePath(), std::string(kList));
    EXPECT_EQ(store.favourites, favourites(sample));
    EXPECT_EQ(store.GetHome(), favourite(sample[0]));
    EXPECT_EQ(g_bHomeSet, 1);
    EXPECT_EQ(store.IsHomeFree(false), 0);
    EXPECT_EQ(store.IsHomeFree(true), 1);
    EXPECT_EQ(store.GetRecentCount(), 3);
    std::vector<FAVOURITE> copy{marker("stale")};
    store.GetFavouriteList(copy);
    EXPECT_EQ(copy, store.favourites);

    // An empty argument changes nothing, in memory or on the card.
    store.SetRecentCount(5);
    ASSERT_TRUE(Write(kCount, "unchanged"));
    EXPECT_EQ(store.Load(""), USERDATA_EMPTY_PATH);
    EXPECT_EQ(store.favourites.size(), sample.size());
    EXPECT_EQ(store.GetRecentCount(), 5);
    EXPECT_EQ(Read(kCount), "unchanged");
    EXPECT_EQ(ReadBytes(kList), roaduserfiles::MarkerList(sample));

    // An empty list loads; a list without a home record keeps the flag and
    // the home copy as they were.
    ASSERT_TRUE(WriteBytes(kList, roaduserfiles::MarkerList({sample[1]})));
    EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
    EXPECT_EQ(store.favourites, favourites({sample[1]}));
    EXPECT_EQ(g_bHomeSet, 1);
    EXPECT_EQ(store.GetHome(), favourite(sample[0]));
    ASSERT_TRUE(WriteBytes(kList, {}));
    EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
    EXPECT_TRUE(store.favourites.empty());
}

TEST_F(MarkerStoreTest, AMissingListIsCreatedEmptyButOneThatFailsToOpenIsKept)
{
    // Missing: -1, an empty list and files, a count of 0.
    store.favourites = {marker("old")};
    store.SetRecentCount(4);
    EXPECT_EQ(store.Load(kMarkers), USERDATA_NO_FILE);
    EXPECT_TRUE(store.favourites.empty());
    EXPECT_EQ(store.GetRecentCount(), 0);
    EXPECT_TRUE(Exists(kList));
    EXPECT_TRUE(ReadBytes(kList).empty());
    EXPECT_EQ(Read(kCount), "[RECENTMARKERCOUNT]\nValue=0");

    // A list that exists but cannot be opened (no descriptor left) is not
    // replaced by an empty one.
    const Bytes sample = roaduserfiles::MarkerList(roaduserfiles::SampleMarkerList());
    ASSERT_TRUE(WriteBytes(kList, sample));
    {
        NoFreeDescriptor none;
        EXPECT_EQ(store.Load(kMarkers), USERDATA_NO_FILE);
    }
    EXPECT_TRUE(store.favourites.empty());
    EXPECT_EQ(ReadBytes(kList), sample);
}

TEST_F(MarkerStoreTest, TheCountFileIsReadByItsPatternAndWrittenWithoutALineEnd)
{
    struct Case {
        const char* text;
        int32_t count;
    };
    const std::string longNumber = "[RECENTMARKERCOUNT]\nValue=" + std::string(300, '9');
    const Case cases[] = {
        {"[RECENTMARKERCOUNT]\nValue=7", 7},
        {"[RECENTMARKERCOUNT]Value=7", 7},
        {"[RECENTMARKERCOUNT]\r\n\t Value=-12 more", -12},
        {"[RECENTMARKERCOUNT]\nValue=12ab", 12},
        {"[RECENTMARKERCOUNT]\nValue=abc", 0},
        {"[RECENTMARKERCOUNT]\nValue=", 0},
        {" [RECENTMARKERCOUNT]\nValue=7", 0},
        {"Value=5", 0},
        {"[RECENTMARK", 0},
        {"", 0},
        // The token is read in at most 11 characters, kept within 32 bits.
        {"[RECENTMARKERCOUNT]\nValue=99999999999", INT32_MAX},
        {"[RECENTMARKERCOUNT]\nValue=-2147483648", INT32_MIN},
        {longNumber.c_str(), INT32_MAX},
    };
    ASSERT_TRUE(WriteBytes(kList, {}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Write(kCount, c.text));
        store.SetRecentCount(99);
        EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
        EXPECT_EQ(store.GetRecentCount(), c.count);
    }

    // A missing count file is written with 0; the count of 3 is 27 bytes.
    std::filesystem::remove(Path(kCount));
    EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
    EXPECT_EQ(store.GetRecentCount(), 0);
    EXPECT_EQ(Read(kCount), "[RECENTMARKERCOUNT]\nValue=0");
    store.SetRecentCount(3);
    const int syncs = ud_Calls().syncs;
    EXPECT_EQ(store.SaveRecentCount(), 3);
    EXPECT_EQ(Read(kCount), std::string("[RECENTMARKERCOUNT]\nValue=3"));
    EXPECT_EQ(Read(kCount).size(), 27u);
    EXPECT_EQ(ud_Calls().syncs, syncs + 1);
}

TEST_F(MarkerStoreTest, MarkersAreAppendedOrTheListRewrittenAndEveryWriteSyncs)
{
    LoadWith({}, 0);
    const int syncs = ud_Calls().syncs;
    // An empty name and description: 16 bytes.
    const FAVOURITE bare{1, 0, 0, "", ""};
    EXPECT_EQ(store.AddMarker(bare), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kList).size(), 16u);
    EXPECT_EQ(store.AddMarker(marker("Lago", -5, 7)), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kList), listBytes({bare, marker("Lago", -5, 7)}));
    // Each write syncs the count file and the list.
    EXPECT_EQ(ud_Calls().syncs, syncs + 4);

    // InsertMarkerAt: index = count appends, count + 1 and negative refuse
    // and write nothing.
    EXPECT_EQ(store.InsertMarkerAt(marker("End"), 2), USERDATA_OK);
    EXPECT_EQ(store.InsertMarkerAt(marker("Home0", 1, 1), 0), USERDATA_OK);
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"Home0", "", "Lago", "End"}));
    const Bytes written = ReadBytes(kList);
    EXPECT_EQ(written, listBytes(store.favourites));
    const int before = ud_Calls().syncs;
    EXPECT_EQ(store.InsertMarkerAt(marker("Beyond"), 5), USERDATA_REFUSED);
    EXPECT_EQ(store.InsertMarkerAt(marker("Negative"), -1), USERDATA_REFUSED);
    EXPECT_EQ(store.favourites.size(), 4u);
    EXPECT_EQ(ReadBytes(kList), written);
    EXPECT_EQ(ud_Calls().syncs, before);

    // The count reaches the file with the next write.
    store.SetRecentCount(2);
    EXPECT_EQ(store.RemoveAt(1), USERDATA_OK);
    EXPECT_EQ(Read(kCount), roaduserfiles::MarkerCount(2));
    EXPECT_EQ(ReadBytes(kList), listBytes(store.favourites));
    EXPECT_EQ(store.RemoveAt(3), USERDATA_NOT_FOUND);
    EXPECT_EQ(store.RemoveAt(-1), USERDATA_NOT_FOUND);
    EXPECT_EQ(store.GetRecentCount(), 2);
}

TEST_F(MarkerStoreTest, DeleteMarkerAdjustsTheCountAndTheHomeFlag)
{
    struct Case {
        const char* name;  // the record deleted; "" for the home record
        int32_t count;
        int32_t countAfter;
        uint8_t homeSetAfter;
    };
    // The list: the home record, then markers A-F (A at index 1, E at 5).
    const Case cases[] = {
        {"", 2, 1, 0}, {"A", 2, 1, 1}, {"E", 2, 2, 1}, {"E", 6, 5, 1}, {"F", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MarkerEntry> entries{{0, 9, 9, "Home", ""}};
        for (const char* n : {"A", "B", "C", "D", "E", "F"}) {
            entries.push_back({1, 1, 1, n, ""});
        }
        LoadWith(entries, c.count);
        FAVOURITE deleted = *c.name != '\0' ? marker(c.name) : FAVOURITE{};
        EXPECT_EQ(store.DeleteMarker(deleted), USERDATA_OK);
        EXPECT_EQ(store.favourites.size(), 6u);
        EXPECT_EQ(store.GetRecentCount(), c.countAfter);
        EXPECT_EQ(g_bHomeSet, c.homeSetAfter);
        EXPECT_EQ(ReadBytes(kList), listBytes(store.favourites));
        EXPECT_EQ(Read(kCount), roaduserfiles::MarkerCount(c.countAfter));
    }
    // Not in the list: -3, nothing written.
    const Bytes kept = ReadBytes(kList);
    EXPECT_EQ(store.DeleteMarker(marker("Z")), USERDATA_NOT_FOUND);
    EXPECT_EQ(ReadBytes(kList), kept);

    // Equal names: the first is the one found, deleted and renamed.
    LoadWith({{1, 1, 1, "Twin", "first"}, {1, 2, 2, "Twin", "second"}, {1, 3, 3, "Other", ""}});
    EXPECT_EQ(store.IndexOf(marker("Twin")), 0);
    ud_Calls().nameEntry = {1, 50, 50, "Renamed", "ignored"};
    EXPECT_EQ(store.RenameMarker(marker("Twin")), USERDATA_OK);
    EXPECT_EQ(store.favourites[0], (FAVOURITE{1, 1, 1, "Renamed", "first"}));
    EXPECT_EQ(store.DeleteMarker(marker("Twin")), USERDATA_OK);
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"Renamed", "Other"}));
}

TEST_F(MarkerStoreTest, AStaleHomeFlagNeverTakesAnOrdinaryMarkerForTheHomeRecord)
{
    // A chart with a home record, then one without: the flag stays set.
    LoadWith({{0, 1, 1, "Home", ""}, {1, 2, 2, "First", ""}});
    LoadWith({{1, 3, 3, "Lago", ""}, {1, 4, 4, "Monte", ""}});
    EXPECT_EQ(g_bHomeSet, 1);
    // IndexOf answers 0 for any home record, as before, and -3 on an empty
    // list ...
    EXPECT_EQ(store.IndexOf(FAVOURITE{}), 0);
    // ... but the windows' "remove the older home" and a home rename leave
    // the first ordinary marker alone.
    const Bytes kept = ReadBytes(kList);
    EXPECT_EQ(store.DeleteMarker(FAVOURITE{}), USERDATA_NOT_FOUND);
    ud_Calls().nameEntry = {0, 0, 0, "New home", ""};
    EXPECT_EQ(store.RenameMarker(FAVOURITE{}), USERDATA_NOT_FOUND);
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"Lago", "Monte"}));
    EXPECT_EQ(ReadBytes(kList), kept);
    // The name entry is still asked, as for any rename.
    EXPECT_EQ(ud_Calls().nameEntryAsked, 1);
    store.favourites.clear();
    EXPECT_EQ(store.IndexOf(FAVOURITE{}), USERDATA_NOT_FOUND);
}

TEST_F(MarkerStoreTest, TheNameEntryRecordAndTheNameTests)
{
    LoadWith({{0, 9, 9, "Home", ""}, {1, 1, 1, "Lago", "Via Roma"}});
    ud_Calls().cursorX = 400;
    ud_Calls().cursorY = -300;
    ud_Calls().objectNames[{400, -300}] = "Strada Provinciale";
    struct Case {
        int32_t mode;
        int32_t type;
        const char* name;
        int16_t result;
        bool atCursor;
    };
    const Case cases[] = {
        {0, 1, "Nuovo", USERDATA_OK, true},   {1, 1, "Nuovo", USERDATA_OK, true},
        {3, 1, "Nuovo", USERDATA_OK, true},   {2, 1, "Nuovo", USERDATA_OK, false},
        {4, 1, "Nuovo", USERDATA_OK, false},  {0, 0, "Lago", USERDATA_OK, true},
        {0, 1, "Lago", USERDATA_REFUSED, false},
        // Editing "Lago" under its own name is refused as well.
        {2, 1, "Lago", USERDATA_REFUSED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type << " " << c.name);
        FAVOURITE out{7, 11, 12, "before", "caller's"};
        EXPECT_EQ(store.FillFavourite(c.mode, c.type, c.name, out), c.result);
        if (c.result != USERDATA_OK) {
            EXPECT_EQ(out, (FAVOURITE{7, 11, 12, "before", "caller's"}));
        } else if (c.atCursor) {
            EXPECT_EQ(out, (FAVOURITE{c.type, 400, -300, c.name, "Strada Provinciale"}));
        } else {
            EXPECT_EQ(out, (FAVOURITE{c.type, 11, 12, c.name, "caller's"}));
        }
    }
    EXPECT_EQ(ud_Calls().cursorAsked, 4);
    // Nothing named at the position: the name the map gives for it.
    ud_Calls().cursorX = 1;
    FAVOURITE out;
    EXPECT_EQ(store.FillFavourite(1, 1, "Altro", out), USERDATA_OK);
    EXPECT_EQ(out.description, "Unnamed Road");

    // Contains compares name, type and position, not the description.
    EXPECT_EQ(store.Contains({1, 1, 1, "Lago", "something else"}), 1);
    EXPECT_EQ(store.Contains({1, 1, 2, "Lago", "Via Roma"}), 0);
    EXPECT_EQ(store.Contains({0, 1, 1, "Lago", "Via Roma"}), 0);
    EXPECT_EQ(store.IsNameFree("Lago"), 0);
    EXPECT_EQ(store.IsNameFree("lago"), 1);
    // A marker is found by its name, the home record's too.
    EXPECT_EQ(store.IndexOf(marker("Home")), 0);
    EXPECT_EQ(store.IndexOf(marker("Nowhere")), USERDATA_NOT_FOUND);
}

TEST_F(MarkerStoreTest, DamagedListsKeepTheRecordsBeforeTheDamage)
{
    struct Case {
        const char* file;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"cut.mrk", {"Home", "Lago", "Rifugio Alto"}},
        {"cutheader.mrk", {"Home"}},
        {"overlongname.mrk", {"Home"}},
        {"overlongdescription.mrk", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        bool found = false;
        for (const roaduserfiles::NamedFile& file : roaduserfiles::DamagedFiles()) {
            if (file.name == c.file) {
                found = true;
                ASSERT_TRUE(WriteBytes(kList, file.bytes));
            }
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
        EXPECT_EQ(names(store.favourites), c.names);
    }
    // A negative length is an empty text that reads no bytes, not damage.
    const Bytes negative = roaduserfiles::MarkerList({{1, 1, 1, "", ""}, {1, 2, 2, "x", "y"}});
    ASSERT_TRUE(WriteBytes(kList, roaduserfiles::WithField16(negative, 12, -1)));
    EXPECT_EQ(store.Load(kMarkers), USERDATA_OK);
    EXPECT_EQ(store.favourites, (std::vector<FAVOURITE>{{1, 1, 1, "", ""}, {1, 2, 2, "x", "y"}}));
}

TEST_F(MarkerStoreTest, AFailingCardIsReportedAndTheChangeKeptInMemory)
{
    LoadWith({{1, 1, 1, "Lago", ""}});
    const std::string longName(200, 'x');
    {
        FileSizeLimit full(100);
        EXPECT_EQ(store.AddMarker(marker(longName)), USERDATA_NO_FILE);
        EXPECT_EQ(store.Save(kList), USERDATA_NO_FILE);
        EXPECT_EQ(store.AppendLast(kList, false), USERDATA_NO_FILE);
        // InsertMarkerAt answers 1 whatever the write gave.
        EXPECT_EQ(store.InsertMarkerAt(marker("More"), 0), USERDATA_OK);
    }
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"More", "Lago", longName}));
    // A path that cannot be opened: -1, and the count file is not written.
    ASSERT_TRUE(Write(kCount, "kept"));
    EXPECT_EQ(store.Save("/mnt/SD/EuropeMap/user/nofolder/markers.mrk"), USERDATA_NO_FILE);
    EXPECT_EQ(Read(kCount), "kept");
    EXPECT_EQ(store.Save(kList), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kList), listBytes(store.favourites));
}

TEST_F(MarkerStoreTest, GroupsAreWholeListsUnderTheirOwnNames)
{
    LoadWith({{1, 1, 1, "Lago", ""}, {1, 2, 2, "Monte", ""}});
    EXPECT_EQ(store.SaveGroup("Estate"), USERDATA_OK);
    EXPECT_EQ(ReadBytes(std::string(kMarkers) + "/Estate.mrk"), ReadBytes(kList));
    EXPECT_EQ(store.GroupExists("Estate"), 1);
    EXPECT_EQ(store.GroupExists("Inverno"), 0);
    ASSERT_TRUE(WriteBytes(std::string(kMarkers) + "/Inverno.v2.mrk", roaduserfiles::MarkerList({{1, 5, 5, "Pista", ""}})));
    ASSERT_TRUE(Write(std::string(kMarkers) + "/notes.txt", "x"));
    std::vector<std::string> groups{"stale"};
    store.ListGroups(groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"Estate", "Inverno", "markers"}));

    // Loading a group replaces the list and writes it as the store's own.
    EXPECT_EQ(store.LoadGroup("Inverno.v2"), USERDATA_OK);
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"Pista"}));
    EXPECT_EQ(ReadBytes(kList), roaduserfiles::MarkerList({{1, 5, 5, "Pista", ""}}));
    // A group that cannot be read leaves the list, and so its file, as they
    // were.
    EXPECT_EQ(store.LoadGroup("Missing"), USERDATA_REFUSED);
    EXPECT_EQ(names(store.favourites), (std::vector<std::string>{"Pista"}));
    EXPECT_EQ(store.DeleteGroup("Estate"), USERDATA_OK);
    EXPECT_EQ(store.DeleteGroup("Estate"), USERDATA_REFUSED);
    EXPECT_EQ(store.GroupExists("Estate"), 0);

    // An empty name or folder refuses every group operation.
    EXPECT_EQ(store.SaveGroup(""), USERDATA_REFUSED);
    EXPECT_EQ(store.LoadGroup(""), USERDATA_REFUSED);
    EXPECT_EQ(store.DeleteGroup(""), USERDATA_REFUSED);
    store.markerFolder.clear();
    EXPECT_EQ(store.SaveGroup("Estate"), USERDATA_REFUSED);
    EXPECT_EQ(store.LoadGroup("Inverno.v2"), USERDATA_REFUSED);
    groups = {"untouched"};
    store.ListGroups(groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"untouched"}));
}

TEST_F(MarkerStoreTest, TheManagerPointsTheStoreAtTheProfileAndTheDataUtilityReadsIt)
{
    ASSERT_EQ(GetUserDataManager()->SetProfile(ud_Calls().routerHandle, kProfile), USERDATA_OK);
    CMarkerStore* markers = GetUserDataManager()->GetMarkerStore();
    EXPECT_EQ(markers->markerFolder, std::string(kMarkers));
    ASSERT_TRUE(WriteBytes(kList, roaduserfiles::MarkerList(roaduserfiles::SampleMarkerList())));
    EXPECT_EQ(markers->Load(kMarkers), USERDATA_OK);
    std::vector<FAVOURITE> copy;
    userdata_GetFavouriteList(&copy);
    EXPECT_EQ(copy, favourites(roaduserfiles::SampleMarkerList()));
}

} // namespace
