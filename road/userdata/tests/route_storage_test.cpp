// Stored routes: the route text files of the user-file writer read and
// written, damaged lines, failing cards, the current and the mode's route,
// the listing.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/datamodel/datamodel_neighbours.h"
#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<tagVERTEX>;

// Turns the points into the pairs that roaduserfiles::Route takes, in the same order, so one form
// serves both to build the expected file and to compare with the == of std::pair.
std::vector<std::pair<int32_t, int32_t>> pairs(const Points& points)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const tagVERTEX& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

class RouteStorageTest : public UserDataTest {
protected:
    // The base set-up has to run first. A folder that is refused here is a fatal failure, so the
    // test body does not run at all.
    void SetUp() override
    {
        UserDataTest::SetUp();
        ASSERT_EQ(storage().SetFolder(kRoutes), USERDATA_OK);
    }
    // This is the manager's own storage, not a copy, so the folder set in SetUp also holds for the
    // userdata_ functions that the tests call.
    static CRouteStorage& storage() { return *GetUserDataManager()->GetRouteStorage(); }
    std::string RouteFile(const std::string& name) const { return std::string(kRoutes) + "/" + name; }
};

TEST_F(RouteStorageTest, ARouteComesBackAsItWentWithNegativeCoordinates)
{
    const Points route{{1000, 2000}, {-1500, 2500}, {3000, -3500}, {INT32_MIN, INT32_MAX}};
    // The data utility's save of the mode's route goes through here.
    EXPECT_EQ(userdata_SaveRoute("CAR_CURR.INI", route), USERDATA_OK);
    EXPECT_EQ(Read(RouteFile("CAR_CURR.INI")), roaduserfiles::Route(pairs(route)));
    // The point already in the list must be gone after the load: LoadRoute replaces the list and
    // does not append to it.
    Points read{{5, 5}};
    EXPECT_EQ(storage().LoadRoute("CAR_CURR.INI", &read), USERDATA_OK);
    EXPECT_EQ(pairs(read), pairs(route));
    EXPECT_EQ(storage().FileExists("CAR_CURR.INI"), 1);
    EXPECT_EQ(userdata_DeleteRoute("CAR_CURR.INI"), USERDATA_OK);
    EXPECT_EQ(storage().FileExists("CAR_CURR.INI"), 0);
    // A second delete finds no file and is refused, while an empty name has its own answer,
    // USERDATA_NO_NAME.
    EXPECT_EQ(storage().DeleteRoute("CAR_CURR.INI"), USERDATA_REFUSED);
}

TEST_F(RouteStorageTest, RefusedNamesFilesAndPaths)
{
    Points points{{1, 2}};
    EXPECT_EQ(storage().SaveRoute("", points), USERDATA_NO_NAME);
    // A route without points gets the same answer as a missing name.
    EXPECT_EQ(storage().SaveRoute("A.rte", {}), USERDATA_NO_NAME);
    EXPECT_EQ(storage().LoadRoute("", &points), USERDATA_NO_NAME);
    EXPECT_EQ(storage().DeleteRoute(""), USERDATA_NO_NAME);
    // An empty name is turned down before the list is touched, so the one point is still there. A
    // missing file, tested next, empties the list.
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(storage().LoadRoute("missing.rte", &points), USERDATA_NO_ROUTE_FILE);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(storage().SaveRoute("nofolder/A.rte", {{1, 2}}), USERDATA_NO_ROUTE_FILE);
    EXPECT_EQ(storage().SetFolder(""), USERDATA_REFUSED);
    EXPECT_EQ(storage().SetFolder(nullptr), USERDATA_REFUSED);

    // An empty file is a route of no points.
    ASSERT_TRUE(Write(RouteFile("empty.rte"), ""));
    points = {{1, 2}};
    EXPECT_EQ(storage().LoadRoute("empty.rte", &points), USERDATA_REFUSED);
    EXPECT_TRUE(points.empty());

    // Paths of at most 511 characters (in a folder deep enough for names
    // that a card folder holds).
    const std::string deep = std::string(kRoutes) + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    ASSERT_TRUE(std::filesystem::create_directories(Path(deep)));
    ASSERT_EQ(storage().SetFolder(deep.c_str()), USERDATA_OK);
    // The name fills the path to exactly 511 characters, the slash included: with a deep folder of
    // 420 characters it has 511 - 421 = 90. One more letter makes 512, which every call then
    // treats like a file that is not there.
    const std::string fits(511 - (deep + "/").size(), 'c');
    EXPECT_EQ(storage().SaveRoute(fits, {{7, 8}}), USERDATA_OK);
    EXPECT_EQ(storage().LoadRoute(fits, &points), USERDATA_OK);
    EXPECT_EQ(storage().FileExists(fits), 1);
    EXPECT_EQ(storage().SaveRoute(fits + "d", {{7, 8}}), USERDATA_NO_ROUTE_FILE);
    EXPECT_EQ(storage().LoadRoute(fits + "d", &points), USERDATA_NO_ROUTE_FILE);
    EXPECT_EQ(storage().FileExists(fits + "d"), 0);
    EXPECT_EQ(storage().DeleteRoute(fits + "d"), USERDATA_REFUSED);
    EXPECT_EQ(storage().DeleteRoute(fits), USERDATA_OK);
}

// A route written to a card that fills up is no saved route.
TEST_F(RouteStorageTest, AFullCardIsAFailedSave)
{
    Points route;
    // The 2000 points have 4000 coordinates of at least one digit each, so the text cannot fit
    // within the limit of 1000. The largest value, 1999000, is well inside int32_t.
    for (int32_t i = 0; i < 2000; ++i) {
        route.push_back({i * 1000, -i * 1000});
    }
    {
        FileSizeLimit full(1000);
        EXPECT_EQ(storage().SaveRoute("CAR_CURR.INI", route), USERDATA_NO_ROUTE_FILE);
    }
    // The limit ended with the block above, so the same route now saves under the same name, and
    // the failed attempt does not stand in its way.
    EXPECT_EQ(storage().SaveRoute("CAR_CURR.INI", route), USERDATA_OK);
}

// Lines that are no two 32-bit integers are passed over; a line is read in
// its first 99 characters.
TEST_F(RouteStorageTest, DamagedLines)
{
    // Each row lists the points that remain, in file order. The row for big-CURR.INI holds both
    // ends of the 32-bit range, which still count as valid numbers.
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> points;
    } rows[] = {
        {"words-CURR.INI", {{12, 34}, {-7, -8}, {9, 10}}},
        {"big-CURR.INI", {{2147483647, -2147483648}}},
        {"longline-CURR.INI", {{1, 2}, {3, 4}}},
        {"nolastend-CURR.INI", {{1, 2}, {3, 4}}},
        {"crlf-CURR.INI", {{1, 2}, {3, 4}}},
    };
    for (const auto& file : roaduserfiles::DamagedFiles()) {
        for (const auto& row : rows) {
            // The rows are matched by exact file name; damaged files without a row here are
            // skipped.
            if (file.name != row.name) {
                continue;
            }
            ASSERT_TRUE(WriteBytes(RouteFile(file.name), file.bytes));
            Points points;
            // Lines passed over do not make the load fail as long as points remain.
            EXPECT_EQ(storage().LoadRoute(file.name, &points), USERDATA_OK) << file.name;
            EXPECT_EQ(pairs(points), row.points) << file.name;
        }
    }
}

TEST_F(RouteStorageTest, TheCurrentAndTheModesRoute)
{
    Points points{{1, 1}};
    // No current name: nothing read.
    EXPECT_EQ(storage().LoadCurrentRoute(&points), USERDATA_REFUSED);
    // Without a current name the list is left as it was.
    EXPECT_EQ(points.size(), 1u);
    // The alpine-ski file becomes current though it is missing.
    ud_Calls().travelMode = 6;
    // The name is set before the file is read, so it stays after the failed load. The answer is
    // USERDATA_REFUSED, where LoadRoute gives USERDATA_NO_ROUTE_FILE for a missing file.
    EXPECT_EQ(storage().LoadModeRoute(&points), USERDATA_REFUSED);
    std::string name;
    storage().GetCurrentName(&name);
    EXPECT_EQ(name, "SKI_CURR.INI");
    EXPECT_EQ(storage().LoadCurrentRoute(&points), USERDATA_REFUSED);
    ASSERT_TRUE(Write(RouteFile("SKI_CURR.INI"), roaduserfiles::Route({{5, 6}, {7, 8}})));
    EXPECT_EQ(storage().LoadCurrentRoute(&points), USERDATA_OK);
    EXPECT_EQ(pairs(points), (std::vector<std::pair<int32_t, int32_t>>{{5, 6}, {7, 8}}));
    // A mode without a file reads nothing and keeps the current name.
    for (int32_t mode : {0, 2, 8, 9, -1, INT32_MIN, INT32_MAX}) {
        // The values include negative ones and both ends of int32_t, so a lookup by mode has to
        // hold on either side of its range.
        ud_Calls().travelMode = mode;
        EXPECT_EQ(storage().LoadModeRoute(&points), USERDATA_REFUSED) << mode;
        storage().GetCurrentName(&name);
        EXPECT_EQ(name, "SKI_CURR.INI") << mode;
    }
    // Setting the name does not need the file: no ROUTE1.rte has been written here.
    storage().SetCurrentName("ROUTE1.rte");
    storage().GetCurrentName(&name);
    EXPECT_EQ(name, "ROUTE1.rte");
}

TEST_F(RouteStorageTest, ListedRoutesAreTheRteFilesInByteOrder)
{
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(storage().ListRoutes(&names), USERDATA_OK);
    EXPECT_TRUE(names.empty());
    // Only the first three belong in the list. The others fail by a leading dot, by capitals in
    // the ending, or by an ending other than .rte.
    for (const char* file : {"b.rte", "Zoo.rte", "a.rte", ".hidden.rte", "c.RTE", "d.rte.bak", "CAR_CURR.INI"}) {
        ASSERT_TRUE(Write(RouteFile(file), "1 2\n"));
    }
    EXPECT_EQ(storage().ListRoutes(&names), USERDATA_OK);
    // Capital letters have lower byte values than small ones ('Z' is 90, 'a' is 97), so Zoo.rte
    // comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"Zoo.rte", "a.rte", "b.rte"}));
    CRouteStorage other;
    EXPECT_EQ(other.ListRoutes(&names), USERDATA_REFUSED);
    // SetFolder accepts a folder that does not exist; the listing is what fails, and the names of
    // the earlier listing are gone afterwards.
    EXPECT_EQ(other.SetFolder("/mnt/SD/nowhere"), USERDATA_OK);
    EXPECT_EQ(other.ListRoutes(&names), USERDATA_REFUSED);
    EXPECT_TRUE(names.empty());
}

} // namespace
