// The route-information store over the user-file writer's files: the
// edge cases of reading and replacing the ends, damaged files, the
// migration of "routeinfo.rte" and the rebuild from the current route.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/datamodel/datamodel_neighbours.h"
#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using roaduserfiles::RouteInfoEntry;

constexpr int32_t kStart = 3;
constexpr int32_t kDestination = 0;

RouteInfoRecord record(const char* place, const char* name)
{
    RouteInfoRecord r{};
    std::strcpy(r.placeText, place);
    std::strcpy(r.nameText, name);
    return r;
}

std::vector<std::string> places(const CRouteInfoStore& store)
{
    std::vector<std::string> out;
    const RouteInfoRecord* first = store.GetFirstRecord();
    for (size_t i = 0; first != nullptr && i < store.GetRecordCount(); ++i) {
        out.emplace_back(first[i].placeText);
    }
    return out;
}

class RouteInfoTest : public UserDataTest {
protected:
    void SetUp() override
    {
        UserDataTest::SetUp();
        ASSERT_EQ(GetUserDataManager()->SetProfile(7, kProfile), USERDATA_OK);
    }
    static CRouteInfoStore& store() { return *GetRouteInfoStore(); }
    std::string UserFile(const std::string& name) const { return std::string(kUser) + "/" + name; }
    bool WriteInfo(const std::string& name, const roaduserfiles::Bytes& bytes) const
    {
        return WriteBytes(UserFile(name), bytes);
    }
    static std::vector<RouteInfoEntry> Entries(std::initializer_list<const char*> placeTexts)
    {
        std::vector<RouteInfoEntry> entries;
        for (const char* place : placeTexts) {
            entries.push_back({"", place, std::string("at ") + place, "", "", ""});
        }
        return entries;
    }
};

TEST_F(RouteInfoTest, TheEndsOfAStoredFile)
{
    struct Row {
        const char* what;
        std::vector<const char*> stored;  // the file's records (none: no file)
        int32_t kind;
        std::vector<std::string> after;
        bool saved;
    };
    const Row rows[] = {
        // One record sets neither end: a destination is appended, nothing saved.
        {"one record, destination", {"A"}, kDestination, {"A", "D"}, false},
        // ... and a start is put before it.
        {"one record, start", {"A"}, kStart, {"S", "A"}, false},
        // Two records set both ends: each replaces its own, and the file is written.
        {"two records, destination", {"A", "B"}, kDestination, {"A", "D"}, true},
        {"two records, start", {"A", "B"}, kStart, {"S", "B"}, true},
        {"three records, start", {"A", "B", "C"}, kStart, {"S", "B", "C"}, true},
        // Another kind stores nothing.
        {"two records, via point", {"A", "B"}, 1, {"A", "B"}, true},
        {"one record, save-named", {"A"}, 2, {"A"}, false},
    };
    for (const Row& row : rows) {
        ud_Calls().travelMode = 4;
        std::vector<RouteInfoEntry> entries;
        for (const char* place : row.stored) {
            entries.push_back({"", place, "", "", "", ""});
        }
        const roaduserfiles::Bytes file = roaduserfiles::RouteInfo(1, entries);
        ASSERT_TRUE(WriteInfo("walk_routeinfo.rte", file));
        EXPECT_EQ(store().Load(kProfile), USERDATA_OK) << row.what;
        EXPECT_EQ(store().IsStartSet(), row.stored.size() > 1) << row.what;
        EXPECT_EQ(store().IsEndSet(), row.stored.size() > 1) << row.what;
        const RouteInfoRecord end = record(row.kind == kStart ? "S" : "D", "end");
        EXPECT_EQ(store().SetEndRecord(end, row.kind), USERDATA_OK) << row.what;
        EXPECT_EQ(places(store()), row.after) << row.what;
        const roaduserfiles::Bytes written = ReadBytes(UserFile("walk_routeinfo.rte"));
        if (row.saved) {
            std::vector<RouteInfoEntry> now;
            for (const std::string& place : row.after) {
                now.push_back({"", place, place == "S" || place == "D" ? "end" : "", "", "", ""});
            }
            EXPECT_EQ(written, roaduserfiles::RouteInfo(1, now)) << row.what;
        } else {
            EXPECT_EQ(written, file) << row.what;
        }
    }
}

TEST_F(RouteInfoTest, StartAndDestinationOfAnEmptyStore)
{
    ud_Calls().travelMode = 3;
    EXPECT_EQ(store().Load(kProfile), USERDATA_NO_FILE);
    EXPECT_EQ(store().GetFirstRecord(), nullptr);
    EXPECT_EQ(store().GetLastRecord(), nullptr);
    store().SetEndRecord(record("S1", "s"), kStart);
    store().SetEndRecord(record("S2", "s"), kStart);
    EXPECT_EQ(places(store()), std::vector<std::string>{"S2"});
    EXPECT_FALSE(Exists(UserFile("car_routeinfo.rte")));
    // The data utility's route end: the current record made and stored.
    ud_Calls().towns[{100, 200}] = "Brescia";
    routeinfo_MakeRecord(100, 200, "Via Milano");
    EXPECT_EQ(routeinfo_SetEndRecord(kDestination), USERDATA_OK);
    EXPECT_EQ(places(store()), (std::vector<std::string>{"S2", "Brescia"}));
    EXPECT_STREQ(store().GetLastRecord()->nameText, "Via Milano");
    EXPECT_EQ(ReadBytes(UserFile("car_routeinfo.rte")).size(), 4u + 2 * 536);
    // A record may be handed in from the store itself.
    store().SetEndRecord(*store().GetLastRecord(), kStart);
    EXPECT_EQ(places(store()), (std::vector<std::string>{"Brescia", "Brescia"}));
    EXPECT_EQ(routeinfo_Save(), USERDATA_OK);
    store().Clear();
    EXPECT_EQ(store().GetRecordCount(), 0u);
    EXPECT_FALSE(store().IsStartSet() || store().IsEndSet());
    EXPECT_EQ(ReadBytes(UserFile("car_routeinfo.rte")).size(), 4u + 2 * 536);
}

TEST_F(RouteInfoTest, TheCurrentRecord)
{
    ud_Calls().towns[{-5, 7}] = "Gardone";
    RouteInfoRecord* current = store().GetCurrentRecord();
    std::memset(current, 'x', sizeof *current);
    store().MakeRecord(-5, 7, std::string(300, 'n'));
    EXPECT_STREQ(current->placeText, "Gardone");
    EXPECT_EQ(std::strlen(current->nameText), 127u);
    EXPECT_EQ(current->shortText1[0], '\0');
    EXPECT_EQ(current->detailText[0], '\0');
    // Without a town the place line stays empty.
    store().MakeRecord(1, 1, "Road");
    EXPECT_STREQ(current->placeText, "");
    EXPECT_STREQ(current->nameText, "Road");
    store().ClearRecord();
    const RouteInfoRecord zero{};
    EXPECT_EQ(std::memcmp(current, &zero, sizeof zero), 0);
}

// Only whole records up to the end of the file are read, and every text
// ends inside its field.
TEST_F(RouteInfoTest, DamagedFiles)
{
    struct Row {
        const char* name;
        size_t records;
        uint16_t version;
    };
    const Row rows[] = {
        {"beyond_routeinfo.rte", 2, 1},        // a count of 1000 over two records
        {"negative_routeinfo.rte", 0, 1},      // a negative count
        {"cut_routeinfo.rte", 1, 1},           // cut inside the second record
        {"header_routeinfo.rte", 0, 3},        // cut inside the count
        {"unterminated_routeinfo.rte", 2, 1},  // texts filling their fields
    };
    ud_Calls().travelMode = 3;
    for (const Row& row : rows) {
        *GetRouteInfoStore() = CRouteInfoStore();
        GetRouteInfoStore()->SetFolder(kUser);
        for (const auto& file : roaduserfiles::DamagedFiles()) {
            if (file.name == row.name) {
                ASSERT_TRUE(WriteInfo("car_routeinfo.rte", file.bytes));
            }
        }
        EXPECT_EQ(store().Load(kProfile), USERDATA_OK) << row.name;
        EXPECT_EQ(store().GetRecordCount(), row.records) << row.name;
        EXPECT_EQ(store().GetVersion(), row.version) << row.name;
        EXPECT_EQ(store().IsStartSet(), row.records > 1) << row.name;
        const RouteInfoRecord* records = store().GetFirstRecord();
        for (size_t i = 0; i < row.records; ++i) {
            const RouteInfoRecord& r = records[i];
            for (const auto& [text, size] : std::initializer_list<std::pair<const char*, size_t>>{
                     {r.shortText1, 12}, {r.placeText, 128}, {r.nameText, 128}, {r.nameText2, 128},
                     {r.detailText, 128}, {r.shortText2, 12}}) {
                EXPECT_LT(strnlen(text, size), size) << row.name << " record " << i;
            }
        }
    }
    EXPECT_EQ(std::string(store().GetFirstRecord()->placeText), std::string(127, 'A'));
    EXPECT_EQ(std::string(store().GetFirstRecord()->shortText2), std::string(11, 'A'));
    EXPECT_STREQ(store().GetLastRecord()->placeText, "Lumezzane");
}

// A store read and saved writes the writer's bytes, its version kept.
TEST_F(RouteInfoTest, AFileComesBackAsItWent)
{
    ud_Calls().travelMode = 7;
    const roaduserfiles::Bytes file = roaduserfiles::RouteInfo(7, roaduserfiles::SampleRouteInfo());
    ASSERT_TRUE(WriteInfo("cycling_routeinfo.rte", file));
    EXPECT_EQ(store().Load(kProfile), USERDATA_OK);
    EXPECT_EQ(store().GetPath(), std::string(kUser) + "/cycling_routeinfo.rte");
    ASSERT_TRUE(std::filesystem::remove(Path(UserFile("cycling_routeinfo.rte"))));
    EXPECT_EQ(store().Save(), USERDATA_OK);
    EXPECT_EQ(ReadBytes(UserFile("cycling_routeinfo.rte")), file);
    {
        FileSizeLimit full(600);
        EXPECT_EQ(store().Save(), USERDATA_NO_FILE);
    }
    // An empty folder argument: nothing read, nothing lost.
    EXPECT_EQ(store().Load(""), USERDATA_EMPTY_PATH);
    EXPECT_EQ(store().Load(nullptr), USERDATA_EMPTY_PATH);
    EXPECT_EQ(store().GetRecordCount(), 2u);
}

// The old single file becomes the car file whatever the mode.
TEST_F(RouteInfoTest, TheOldFileIsTakenOverAsTheCarFile)
{
    ud_Calls().travelMode = 4;
    const roaduserfiles::Bytes old = roaduserfiles::RouteInfo(1, Entries({"Old", "Older"}));
    ASSERT_TRUE(WriteInfo("routeinfo.rte", old));
    ASSERT_TRUE(WriteInfo("walk_routeinfo.rte", roaduserfiles::RouteInfo(1, Entries({"Walk"}))));
    EXPECT_EQ(store().Load(kProfile), USERDATA_OK);
    EXPECT_EQ(places(store()), (std::vector<std::string>{"Old", "Older"}));
    EXPECT_FALSE(Exists(UserFile("routeinfo.rte")));
    EXPECT_EQ(ReadBytes(UserFile("car_routeinfo.rte")), old);
    EXPECT_EQ(store().GetPath(), UserFile("car_routeinfo.rte"));

    // A rename that fails deletes the old file and reads nothing.
    ASSERT_TRUE(WriteInfo("routeinfo.rte", old));
    ASSERT_TRUE(std::filesystem::remove(Path(UserFile("car_routeinfo.rte"))));
    ASSERT_TRUE(std::filesystem::create_directories(Path(UserFile("car_routeinfo.rte/x"))));
    EXPECT_EQ(store().Load(kProfile), USERDATA_REFUSED);
    EXPECT_FALSE(Exists(UserFile("routeinfo.rte")));
}

// Without a file the ends come from the mode's current route: the town of
// its first two points, " " where there is none, not saved.
TEST_F(RouteInfoTest, TheRebuildFromTheCurrentRoute)
{
    ud_Calls().towns[{100, 200}] = "Lumezzane";
    struct Row {
        int32_t mode;
        const char* routeFile;
        std::vector<std::pair<int32_t, int32_t>> route;
        std::vector<std::string> places;
    };
    const Row rows[] = {
        {6, "SKI_CURR.INI", {{100, 200}, {300, 400}, {100, 200}}, {"Lumezzane", " "}},
        {3, "CAR_CURR.INI", {{300, 400}, {100, 200}}, {" ", "Lumezzane"}},
        {3, "CAR_CURR.INI", {{100, 200}}, {}},
        {3, "", {}, {}},
        {9, "", {}, {}},
    };
    for (const Row& row : rows) {
        ud_Calls().travelMode = row.mode;
        std::filesystem::remove_all(Path(kRoutes));
        std::filesystem::create_directories(Path(kRoutes));
        if (*row.routeFile != '\0') {
            ASSERT_TRUE(Write(std::string(kRoutes) + "/" + row.routeFile, roaduserfiles::Route(row.route)));
        }
        EXPECT_EQ(store().Load(kProfile), USERDATA_NO_FILE) << row.mode;
        EXPECT_EQ(places(store()), row.places) << row.mode;
        EXPECT_EQ(store().IsStartSet(), !row.places.empty()) << row.mode;
        EXPECT_EQ(store().IsEndSet(), !row.places.empty()) << row.mode;
        if (!row.places.empty()) {
            EXPECT_STREQ(store().GetLastRecord()->nameText, "");
        }
        for (const char* name : {"car_routeinfo.rte", "ski_routeinfo.rte"}) {
            EXPECT_FALSE(Exists(UserFile(name))) << row.mode;
        }
    }
    // A mode without a file writes none.
    EXPECT_EQ(store().Save(), USERDATA_NO_FILE);
}

} // namespace
