// The avoided roads over the user-file writer's "Avoids.avd" and a router
// that records the ids it is sent: new and extended entries and their
// file, applying and removing, the applied indexes after a removal,
// damaged files and a card that fails.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

using roaduserfiles::AvoidEntry;
using roaduserfiles::Bytes;
using Call = UserDataCalls::AvoidCall;

constexpr const char* kAvoids = "/mnt/SD/EuropeMap/user/avoids";
constexpr const char* kFile = "/mnt/SD/EuropeMap/user/avoids/Avoids.avd";
constexpr int32_t kRouter = 7;

class RoadAvoidTest : public UserDataTest {
protected:
    void SetUp() override
    {
        UserDataTest::SetUp();
        std::filesystem::create_directories(Path(kAvoids));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names{"stale"};
        avoid.GetNames(names);
        return names;
    }
    CRoadAvoid avoid;
};

TEST_F(RoadAvoidTest, AvoidingRoadsAppendsOrRewritesTheFileAndSendsTheWholeEntry)
{
    EXPECT_EQ(avoid.Initialise(kRouter, kAvoids), USERDATA_OK);
    EXPECT_EQ(avoid.avoidPath, std::string(kFile));
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Exists(kFile));

    // A new name: one record appended, the single id sent.
    EXPECT_EQ(avoid.AddAvoidedRoad(4711, "Via Roma", "Lumezzane"), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kFile), roaduserfiles::AvoidList({{"Via Roma,Lumezzane", {4711}}}));
    EXPECT_EQ(avoid.AddAvoidedRoad(120, "A4", "Brescia"), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kFile), roaduserfiles::AvoidList({{"Via Roma,Lumezzane", {4711}}, {"A4,Brescia", {120}}}));
    // The same name again: one entry of two ids, both sent, the file
    // rewritten with the entry once; a repeated id is kept.
    EXPECT_EQ(avoid.AddAvoidedRoad(-7, "A4", "Brescia"), USERDATA_OK);
    EXPECT_EQ(avoid.AddAvoidedRoad(-7, "A4", "Brescia"), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kFile), roaduserfiles::AvoidList({{"Via Roma,Lumezzane", {4711}}, {"A4,Brescia", {120, -7, -7}}}));
    EXPECT_EQ(ud_Calls().avoidCalls, (std::vector<Call>{{true, kRouter, {4711}},
                                                        {true, kRouter, {120}},
                                                        {true, kRouter, {120, -7}},
                                                        {true, kRouter, {120, -7, -7}}}));
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{0, 1, 1, 1}));
    // Names compare byte for byte.
    EXPECT_EQ(avoid.FindEntry("A4,Brescia"), 1);
    EXPECT_EQ(avoid.FindEntry("a4,Brescia"), -1);
    EXPECT_EQ(avoid.FindEntry("A4,Bresci"), -1);

    // Reloading gives the same list; the router hears nothing of it and the
    // applied indexes stay.
    CRoadAvoid again;
    EXPECT_EQ(again.Initialise(kRouter, kAvoids), USERDATA_OK);
    EXPECT_EQ(again.avoidEntries.size(), 2u);
    std::vector<int32_t> ids;
    EXPECT_EQ(again.GetRoadIds(1, ids), 1);
    EXPECT_EQ(ids, (std::vector<int32_t>{120, -7, -7}));
    EXPECT_EQ(avoid.OpenFile("Avoids.avd"), USERDATA_OK);
    EXPECT_EQ(avoid.appliedEntries.size(), 4u);
    EXPECT_EQ(ud_Calls().avoidCalls.size(), 4u);
    // No name: -2 and the list kept.
    EXPECT_EQ(avoid.OpenFile(""), USERDATA_EMPTY_PATH);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Via Roma,Lumezzane", "A4,Brescia"}));
    EXPECT_EQ(avoid.avoidPath, std::string(kFile));
}

TEST_F(RoadAvoidTest, ARefusingRouterLeavesTheListChangedButUnsaved)
{
    ASSERT_TRUE(WriteBytes(kFile, roaduserfiles::AvoidList({{"A4,Brescia", {120}}})));
    const Bytes before = ReadBytes(kFile);
    ud_Calls().avoidAnswer = 0;
    EXPECT_EQ(avoid.Initialise(kRouter, kAvoids), USERDATA_OK);
    EXPECT_EQ(avoid.AddAvoidedRoad(1, "Via Roma", "Lumezzane"), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(avoid.AddAvoidedRoad(2, "A4", "Brescia"), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(ReadBytes(kFile), before);
    EXPECT_EQ(avoid.avoidEntries.size(), 2u);
    EXPECT_EQ(avoid.avoidEntries[0].roadIds, (std::vector<int32_t>{120, 2}));
    EXPECT_TRUE(avoid.appliedEntries.empty());

    // No router (a null handle): every call answers -1.
    ud_Calls().avoidAnswer = 1;
    CRoadAvoid unrouted;
    EXPECT_EQ(unrouted.Initialise(0, kAvoids), USERDATA_OK);
    EXPECT_EQ(unrouted.AddAvoidedRoad(3, "B", "C"), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(ud_Calls().avoidCalls.back(), (Call{true, 0, {3}}));
}

TEST_F(RoadAvoidTest, ApplyingAndRemovingEntries)
{
    ASSERT_TRUE(WriteBytes(kFile, roaduserfiles::AvoidList({{"A", {1, 2}}, {"B", {}}, {"C", {3}}})));
    EXPECT_EQ(avoid.Initialise(kRouter, kAvoids), USERDATA_OK);
    ud_ResetCalls();
    std::vector<int32_t> ids{99};
    EXPECT_EQ(avoid.GetRoadIds(1, ids), 0);
    EXPECT_EQ(avoid.GetRoadIds(3, ids), 0);
    for (int32_t index : {-1, 1, 3}) {
        EXPECT_EQ(avoid.ApplyEntry(index), USERDATA_NOT_FOUND) << index;
        EXPECT_EQ(avoid.ApplyEntryOnce(index), USERDATA_NOT_FOUND) << index;
        EXPECT_EQ(avoid.RemoveEntry(index), USERDATA_NOT_FOUND) << index;
    }
    EXPECT_TRUE(ud_Calls().avoidCalls.empty());
    EXPECT_EQ(avoid.ApplyEntryOnce(2), USERDATA_OK);
    EXPECT_EQ(avoid.ApplyEntryOnce(2), USERDATA_ALREADY_APPLIED);
    EXPECT_EQ(avoid.ApplyEntry(2), USERDATA_OK);
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{2, 2}));
    avoid.ForgetApplied(2);
    avoid.ForgetApplied(0);
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{2}));

    // All together: every entry sent and listed whatever the router said;
    // the result is the last answer's.
    EXPECT_EQ(avoid.ApplyAll(ids), USERDATA_OK);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{0, 1, 2}));
    ud_Calls().avoidAnswer = 0;
    EXPECT_EQ(avoid.ApplyAll(ids), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(avoid.RemoveAll(), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(avoid.appliedEntries.size(), 3u);
    ud_Calls().avoidAnswer = 1;
    EXPECT_EQ(avoid.RemoveAll(), USERDATA_OK);
    EXPECT_TRUE(avoid.appliedEntries.empty());
    const std::vector<Call> removed{{false, kRouter, {1, 2}}, {false, kRouter, {}}, {false, kRouter, {3}}};
    EXPECT_EQ(std::vector<Call>(ud_Calls().avoidCalls.end() - 3, ud_Calls().avoidCalls.end()), removed);

    // An empty list: -5 both ways.
    CRoadAvoid empty;
    EXPECT_EQ(empty.Initialise(kRouter, "/mnt/SD/EuropeMap/user/none"), USERDATA_OK);
    EXPECT_EQ(empty.ApplyAll(ids), USERDATA_ROUTER_REFUSED);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(empty.RemoveAll(), USERDATA_ROUTER_REFUSED);
}

TEST_F(RoadAvoidTest, ARemovalRenumbersTheAppliedEntriesBehindIt)
{
    ASSERT_TRUE(WriteBytes(kFile, roaduserfiles::AvoidList({{"A", {1}}, {"B", {2}}, {"C", {3}}, {"D", {4}}})));
    EXPECT_EQ(avoid.Initialise(kRouter, kAvoids), USERDATA_OK);
    for (int32_t index : {3, 0, 1, 1}) {
        ASSERT_EQ(avoid.ApplyEntry(index), USERDATA_OK);
    }
    EXPECT_EQ(avoid.RemoveEntry(1), USERDATA_OK);
    EXPECT_EQ(ud_Calls().avoidCalls.back(), (Call{false, kRouter, {2}}));
    EXPECT_EQ(ReadBytes(kFile), roaduserfiles::AvoidList({{"A", {1}}, {"C", {3}}, {"D", {4}}}));
    // B is forgotten however often it was applied; D moved to index 2 and
    // stays applied; C (now 1) never was.
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(avoid.IsApplied(2));
    EXPECT_FALSE(avoid.IsApplied(1));
    EXPECT_EQ(avoid.ApplyEntryOnce(1), USERDATA_OK);
    EXPECT_EQ(avoid.ApplyEntryOnce(2), USERDATA_ALREADY_APPLIED);

    // Refused: the entry is out of the list, the file keeps it, the
    // indexes behind it still follow their entries.
    ud_Calls().avoidAnswer = 0;
    const Bytes before = ReadBytes(kFile);
    EXPECT_EQ(avoid.RemoveEntry(0), USERDATA_ROUTER_REFUSED);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(ReadBytes(kFile), before);
    EXPECT_EQ(avoid.appliedEntries, (std::vector<int32_t>{1, 0}));
}

TEST_F(RoadAvoidTest, DamagedFilesKeepTheRecordsBeforeTheDamage)
{
    const std::vector<AvoidEntry> sample = roaduserfiles::SampleAvoidList();
    const Bytes whole = roaduserfiles::AvoidList(sample);
    const struct {
        const char* what;
        Bytes bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"sound", whole, {"Via Roma,Lumezzane", "A4,Brescia", ""}},
        {"empty", {}, {}},
        {"a name length of 0", roaduserfiles::AvoidList({{"", {5, 6}}}), {""}},
        {"a negative name length reads as empty", roaduserfiles::AvoidList({{"", {8}}, {"X", {9}}}), {"", "X"}},
        {"cut in the last id", roaduserfiles::Cut(whole, whole.size() - 2), {"Via Roma,Lumezzane", "A4,Brescia"}},
        {"cut in a count", roaduserfiles::Cut(whole, 21), {}},
        {"a stray byte at the end", [&] {
             Bytes more = whole;
             more.push_back(1);
             return more;
         }(),
         {"Via Roma,Lumezzane", "A4,Brescia", ""}},
        {"a name past the end", roaduserfiles::WithField16(whole, 26, 32767), {"Via Roma,Lumezzane"}},
        {"a negative id count", roaduserfiles::WithField16(whole, 20, -1), {}},
        {"ids past the end", roaduserfiles::AvoidList({{"A", {1}}, {"B", {2}, 9000}}), {"A"}},
        {"a negative count after a sound record", roaduserfiles::AvoidList({{"A", {1}}, {"B", {}, -32768}}), {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(kFile, c.bytes));
        CRoadAvoid read;
        EXPECT_EQ(read.LoadFile(kFile), USERDATA_OK);
        std::vector<std::string> names;
        read.GetNames(names);
        EXPECT_EQ(names, c.names);
        // Reading never rewrites the file.
        EXPECT_EQ(ReadBytes(kFile), c.bytes);
    }
    // The negative name length: the name is empty, the count and ids follow.
    Bytes negative = roaduserfiles::AvoidList({{"", {8}}});
    ASSERT_TRUE(WriteBytes(kFile, roaduserfiles::WithField16(negative, 0, -5)));
    CRoadAvoid read;
    EXPECT_EQ(read.LoadFile(kFile), USERDATA_OK);
    ASSERT_EQ(read.avoidEntries.size(), 1u);
    EXPECT_EQ(read.avoidEntries[0].roadIds, std::vector<int32_t>{8});
    EXPECT_EQ(read.LoadFile("/mnt/SD/EuropeMap/user/avoids/none.avd"), USERDATA_NO_FILE);
}

TEST_F(RoadAvoidTest, AFullCardIsAFailedWrite)
{
    EXPECT_EQ(avoid.Initialise(kRouter, kAvoids), USERDATA_OK);
    const std::string longName(200, 'N');
    {
        FileSizeLimit full(100);
        EXPECT_EQ(avoid.AddAvoidedRoad(1, longName, "x"), USERDATA_NO_FILE);
    }
    // The list and the router were changed before the write.
    EXPECT_EQ(avoid.avoidEntries.size(), 1u);
    EXPECT_EQ(avoid.appliedEntries, std::vector<int32_t>{0});
    {
        FileSizeLimit full(100);
        EXPECT_EQ(avoid.AddAvoidedRoad(2, longName, "x"), USERDATA_NO_FILE);
        EXPECT_EQ(avoid.WriteAll(kFile), USERDATA_NO_FILE);
    }
    EXPECT_EQ(avoid.WriteAll(kFile), USERDATA_OK);
    // A folder that is not there: -1 with the list and the router changed.
    CRoadAvoid nowhere;
    EXPECT_EQ(nowhere.Initialise(kRouter, "/mnt/SD/EuropeMap/user/none"), USERDATA_OK);
    EXPECT_EQ(nowhere.AddAvoidedRoad(5, "A", "B"), USERDATA_NO_FILE);
    EXPECT_EQ(nowhere.avoidEntries.size(), 1u);
}

} // namespace
