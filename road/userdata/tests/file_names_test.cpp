// Names of user files that callers give (marker groups, stored routes, the
// avoided roads' file): a name that would leave its folder, or name the
// marker list itself, is refused and no file anywhere on the card changes;
// names that stay in the folder are taken.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/CMarkerStore.h"
#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;
namespace ruf = roaduserfiles;


// Names that leave the folder or are no single file name of it.
const std::vector<std::string>& refusedNames()
{
    static const std::vector<std::string> names = {
        "",
        "..",
        ".",
        "../victim",
        "../../EuropeMap/user/victim",
        "a/b",
        "/mnt/SD/victim",
        "..\\victim",
        "sub\\victim",
        "a..b",
        std::string("tab\tname"),
        std::string("line\nend"),
        std::string("nul\0name", 8),
        std::string("bell\x07"),
        std::string("del\x7F"),
        std::string(256, 'n'),
        std::string(300, 'n'),
    };
    return names;
}

class FileNamesTest : public UserDataTest {
protected:
    void SetUp() override
    {
        UserDataTest::SetUp();
        for (const char* folder : {kMarkerFolder, kAvoidFolder}) {
            fs::create_directories(Path(folder));
        }
        // What a name that leaves the folder would reach.
        for (const char* victim : {"/mnt/SD/EuropeMap/user/victim.mrk", "/mnt/SD/EuropeMap/user/victim",
                                   "/mnt/SD/victim.mrk", "/mnt/SD/victim", "/mnt/SD/EuropeMap/user/Avoids.avd"}) {
            ASSERT_TRUE(WriteBytes(victim, ruf::MarkerList({{1, 1, 2, "Kept", "outside"}})));
        }
        ASSERT_TRUE(WriteBytes(kMarkerList, ruf::MarkerList(ruf::SampleMarkerList())));
        ASSERT_TRUE(Write("/mnt/SD/EuropeMap/user/markers/markers.ini", ruf::MarkerCount(2)));
        markers.markerFolder = kMarkerFolder;
        ASSERT_EQ(markers.Load(kMarkerFolder), USERDATA_OK);
    }

    // Every file of the card with its bytes.
    std::map<std::string, std::string> Card() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Path("/mnt/SD"))) {
            if (entry.is_regular_file()) {
                files[entry.path().string()] = sandbox_ReadFile(entry.path().string());
            }
        }
        return files;
    }

    CMarkerStore markers;
};

TEST_F(FileNamesTest, NamesThatLeaveTheFolderAreRefusedAndTouchNothing)
{
    const auto card = Card();
    CRouteStorage* routes = GetUserDataManager()->GetRouteStorage();
    ASSERT_EQ(routes->SetFolder(kRoutes), USERDATA_OK);
    for (const std::string& name : refusedNames()) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(markers.SaveGroup(name), USERDATA_REFUSED);
        EXPECT_EQ(markers.LoadGroup(name), USERDATA_REFUSED);
        EXPECT_EQ(markers.DeleteGroup(name), USERDATA_REFUSED);
        EXPECT_EQ(markers.GroupExists(name), 0);
        std::vector<tagVERTEX> points{{1, 2}};
        EXPECT_EQ(routes->SaveRoute(name, points), name.empty() ? USERDATA_NO_NAME : USERDATA_NO_ROUTE_FILE);
        EXPECT_EQ(routes->LoadRoute(name, &points), name.empty() ? USERDATA_NO_NAME : USERDATA_NO_ROUTE_FILE);
        EXPECT_EQ(routes->DeleteRoute(name), name.empty() ? USERDATA_NO_NAME : USERDATA_REFUSED);
        EXPECT_EQ(routes->FileExists(name), 0);
        CRoadAvoid avoid;
        ASSERT_EQ(avoid.Initialise(7, kAvoidFolder), USERDATA_OK);
        EXPECT_EQ(avoid.OpenFile(name), USERDATA_EMPTY_PATH);
        EXPECT_EQ(avoid.AddAvoidedRoad(5, "Via", "Roma"), USERDATA_OK);
        // The list stays what the store read: the refused group did not
        // replace it.
        EXPECT_EQ(markers.favourites.size(), ruf::SampleMarkerList().size());
    }
    // A group name that leaves no room for ".mrk".
    EXPECT_EQ(markers.SaveGroup(std::string(252, 'n')), USERDATA_REFUSED);
    // The list's own name, in any case (the card's names are not
    // case-sensitive), is no group to write, read into the list or remove;
    // only looking at it is harmless.
    for (const char* own : {"markers", "MARKERS", "Markers"}) {
        SCOPED_TRACE(own);
        EXPECT_EQ(markers.SaveGroup(own), USERDATA_REFUSED);
        EXPECT_EQ(markers.LoadGroup(own), USERDATA_REFUSED);
        EXPECT_EQ(markers.DeleteGroup(own), USERDATA_REFUSED);
        EXPECT_EQ(markers.GroupExists(own), 1);
    }
    // Only the avoided roads' own file changed.
    auto now = Card();
    EXPECT_EQ(now.erase(Path("/mnt/SD/EuropeMap/user/avoids/Avoids.avd")), 1u);
    EXPECT_EQ(now, card);
}

TEST_F(FileNamesTest, NamesThatStayInTheFolderAreTaken)
{
    for (const std::string& name : {std::string("trip"), std::string("Lake Garda 2"), std::string("v1.2"),
                                    std::string(251, 'n')}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(kMarkerFolder) + "/" + name + ".mrk";
        EXPECT_EQ(markers.SaveGroup(name), USERDATA_OK);
        EXPECT_EQ(ReadBytes(file), ReadBytes(kMarkerList));
        EXPECT_EQ(markers.GroupExists(name), 1);
        EXPECT_EQ(markers.LoadGroup(name), USERDATA_OK);
        EXPECT_EQ(markers.DeleteGroup(name), USERDATA_OK);
        EXPECT_FALSE(Exists(file));
    }
    EXPECT_EQ(ReadBytes(kMarkerList), ruf::MarkerList(ruf::SampleMarkerList()));
}

} // namespace
