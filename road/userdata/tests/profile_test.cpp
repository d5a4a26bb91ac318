// The user-data manager: the folders of a profile, the old current-route
// file taken over, a damaged travel mode.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

class ProfileTest : public UserDataTest {
protected:
    std::string RouteFile(const std::string& name) const { return std::string(kRoutes) + "/" + name; }
    static CUserDataManager& manager() { return *GetUserDataManager(); }
};

TEST_F(ProfileTest, EveryStoreGetsItsFolder)
{
    EXPECT_EQ(static_cast<void*>(&manager()), static_cast<void*>(manager().GetSetupInfo()));
    EXPECT_EQ(manager().GetRecentList1()->maxCount, 10);
    EXPECT_EQ(manager().GetRecentList2()->maxCount, 10);
    EXPECT_EQ(manager().GetAddressSearch()->maxRecords, 0);
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_EQ(manager().GetBaseFolder(), kProfile);
    const std::string profile = kProfile;
    EXPECT_EQ(manager().GetRoadAvoid()->routerHandle, 7);
    EXPECT_EQ(manager().GetRoadAvoid()->avoidPath, profile + "user/avoids/Avoids.avd");
    EXPECT_EQ(manager().GetMarkerStore()->markerFolder, profile + "user/markers");
    EXPECT_EQ(ud_Calls().tripLogFolders, std::vector<std::string>{profile + "user/autolog/"});
    // The route folder and the route-information folder, seen through
    // their files.
    EXPECT_EQ(manager().GetRouteStorage()->SaveRoute("A.rte", {{1, 2}}), USERDATA_OK);
    EXPECT_TRUE(Exists(RouteFile("A.rte")));
    ud_Calls().travelMode = 6;
    GetRouteInfoStore()->Load(kProfile);
    EXPECT_EQ(GetRouteInfoStore()->GetPath(), profile + "user/ski_routeinfo.rte");

    // A base folder that is not there (a missing card) is still a profile:
    // nothing is made in its place, and the stores fail later, when they
    // open their files.
    EXPECT_EQ(manager().SetProfile(0, "/mnt/SD/Bare/"), USERDATA_OK);
    EXPECT_FALSE(Exists("/mnt/SD/Bare"));
    EXPECT_EQ(manager().GetRouteStorage()->SaveRoute("A.rte", {{1, 2}}), USERDATA_NO_ROUTE_FILE);
    // An empty one gives folders below the working directory.
    EXPECT_EQ(manager().SetProfile(0, ""), USERDATA_OK);
    EXPECT_EQ(manager().GetMarkerStore()->markerFolder, "user/markers");
    // The avoided roads are the profile's file; those handed to the router
    // stay applied across the change.
    std::filesystem::create_directories(Path(profile + "user/avoids"));
    ASSERT_TRUE(WriteBytes(profile + "user/avoids/Avoids.avd", roaduserfiles::AvoidList({{"A4,Brescia", {120}}})));
    EXPECT_EQ(manager().SetProfile(7, "/mnt/SD/Bare/"), USERDATA_OK);
    ASSERT_EQ(manager().GetRoadAvoid()->AddAvoidedRoad(9, "B", "C"), USERDATA_NO_FILE);
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_EQ(manager().GetRoadAvoid()->avoidEntries.size(), 1u);
    EXPECT_EQ(manager().GetRoadAvoid()->appliedEntries, std::vector<int32_t>{0});
}

// A new profile: its chart's folder holds no user folders yet. The profile
// makes them, and the first save of every store finds its folder.
TEST_F(ProfileTest, ANewProfileGetsItsFolders)
{
    const std::string profile = "/mnt/SD/Alps/";
    std::filesystem::create_directories(Path(profile));
    ASSERT_EQ(manager().SetProfile(7, profile.c_str()), USERDATA_OK);
    for (const char* folder : {"user", "user/routes", "user/avoids", "user/markers", "user/autolog"}) {
        EXPECT_TRUE(std::filesystem::is_directory(Path(profile + folder))) << folder;
    }
    EXPECT_EQ(manager().GetRouteStorage()->SaveRoute("CAR_CURR.INI", {{1, 2}}), USERDATA_OK);
    EXPECT_EQ(manager().GetRoadAvoid()->AddAvoidedRoad(9, "B", "C"), USERDATA_OK);
    CMarkerStore* markers = manager().GetMarkerStore();
    EXPECT_EQ(markers->Load(markers->markerFolder), USERDATA_NO_FILE);
    EXPECT_EQ(markers->AddMarker({1, 3, 4, "Lake", ""}), USERDATA_OK);
    CRecentLocations* recent = manager().GetRecentList2();
    recent->Open(profile + "user/ResAddrList.adr");
    EXPECT_EQ(recent->Add({0, 0, "", "Valdora", "Peak", "Run"}), USERDATA_OK);
    // Folders that are there already are kept with their files.
    ASSERT_EQ(manager().SetProfile(7, profile.c_str()), USERDATA_OK);
    EXPECT_TRUE(Exists(profile + "user/routes/CAR_CURR.INI"));
    EXPECT_TRUE(Exists(profile + "user/markers/markers.mrk"));
}

TEST_F(ProfileTest, TheOldCurrentRouteBecomesTheCarRoute)
{
    const std::string old = roaduserfiles::Route({{10, 20}, {-30, 40}});
    // Alone: renamed.
    ASSERT_TRUE(Write(RouteFile("CURR.INI"), old));
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_FALSE(Exists(RouteFile("CURR.INI")));
    EXPECT_EQ(Read(RouteFile("CAR_CURR.INI")), old);
    // With a car route: it replaces that.
    ASSERT_TRUE(Write(RouteFile("CURR.INI"), old + "50 60\n"));
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_FALSE(Exists(RouteFile("CURR.INI")));
    EXPECT_EQ(Read(RouteFile("CAR_CURR.INI")), old + "50 60\n");
    // A rename that fails keeps the only copy for the next start.
    ASSERT_TRUE(std::filesystem::remove(Path(RouteFile("CAR_CURR.INI"))));
    ASSERT_TRUE(std::filesystem::create_directories(Path(RouteFile("CAR_CURR.INI/obstacle"))));
    ASSERT_TRUE(Write(RouteFile("CURR.INI"), old));
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_EQ(Read(RouteFile("CURR.INI")), old);
    std::filesystem::remove_all(Path(RouteFile("CAR_CURR.INI")));
    EXPECT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    EXPECT_FALSE(Exists(RouteFile("CURR.INI")));
    EXPECT_EQ(Read(RouteFile("CAR_CURR.INI")), old);
}

// A travel mode outside 3-7 from a damaged setup file names no file: the
// mode's route and route information are none, nothing is read or written.
TEST_F(ProfileTest, ADamagedTravelModeNamesNoFile)
{
    ASSERT_EQ(manager().SetProfile(7, kProfile), USERDATA_OK);
    ASSERT_TRUE(Write(RouteFile("CAR_CURR.INI"), roaduserfiles::Route({{1, 2}, {3, 4}})));
    for (int32_t mode : {0, 9, -1, 100000}) {
        ud_Calls().travelMode = 3;
        CSetupInfo& setup = *manager().GetSetupInfo();
        ASSERT_TRUE(WriteBytes(kSetup, roaduserfiles::Setup(roaduserfiles::SampleSetup(mode))));
        EXPECT_EQ(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay), USERDATA_OK);
        EXPECT_EQ(ud_Calls().travelMode, mode);
        std::vector<tagVERTEX> points;
        EXPECT_EQ(manager().GetRouteStorage()->LoadModeRoute(&points), USERDATA_REFUSED) << mode;
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(GetRouteInfoStore()->Load(kProfile), USERDATA_NO_FILE) << mode;
        EXPECT_EQ(GetRouteInfoStore()->GetRecordCount(), 0u) << mode;
        EXPECT_EQ(GetRouteInfoStore()->Save(), USERDATA_NO_FILE) << mode;
        EXPECT_EQ(setup.GetRouteType(), 1) << mode;
        EXPECT_EQ(setup.Save(), USERDATA_OK);
        EXPECT_EQ(ReadBytes(kSetup), roaduserfiles::Setup(roaduserfiles::SampleSetup(mode))) << mode;
    }
    // No route-information file beside the profile's folders.
    for (const auto& entry : std::filesystem::directory_iterator(Path(kUser))) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
}

} // namespace
