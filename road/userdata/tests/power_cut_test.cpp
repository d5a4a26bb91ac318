// Power cuts over every write of the profile's files: the markers and
// their count, a marker group, the recent lists, the address list (and its
// conversion from the older form), the route information, a stored route,
// the avoided roads and the setup file. Each operation is cut at every step
// of the writer and after every byte it writes; every file then holds its
// content from before the operation or from after it, whole.
#include "road/userdata/tests/power_cut.h"
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/CMarkerStore.h"
#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

namespace ruf = roaduserfiles;

// Runs each write operation of the user-data stores through a power-cut sweep. A test hands over a
// piece of work made of a label, a preparation and the operation to be cut, plus the card paths of
// the files to watch. The preparation lays known files and builds the store afresh from them,
// since the fixture's stores and the global ones outlive a single run. Only the operation should
// write something new, so whatever must be read or set first belongs in the preparation.
constexpr const char* kTripGroup = "/mnt/SD/EuropeMap/user/markers/trip.mrk";
constexpr const char* kResortRecent = "/mnt/SD/EuropeMap/user/ResAddrList.adr";
constexpr const char* kCarRoute = "/mnt/SD/EuropeMap/user/routes/CAR_CURR.INI";
constexpr int32_t kAvoidRouter = 7;

class PowerCut : public UserDataTest {
protected:
    // The profile's folders emptied and laid out again with the files (the
    // folders stay: removing them costs the host's disk far more).
    void Lay(const std::vector<std::pair<const char*, ruf::Bytes>>& files)
    {
        // Comes before the walk below, which throws if its folder does not exist.
        for (const char* folder : {kRoutes, kMarkerFolder, kAvoidFolder}) {
            std::filesystem::create_directories(Path(folder));
        }
        // Takes every regular file, so temporary files left by an earlier cut go too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Path(kUser))) {
            if (entry.is_regular_file()) {
                std::filesystem::remove(entry.path());
            }
        }
        // Named one by one because the walk covers kUser only; removing a file that is absent is
        // no error.
        std::filesystem::remove(Path(kSetup));
        std::filesystem::remove(Path(userfile_TemporaryPath(kSetup)));
        for (const auto& [path, bytes] : files) {
            // ASSERT_TRUE returns from the function it stands in, so Lay and the lambdas that use
            // it must return void.
            ASSERT_TRUE(WriteBytes(path, bytes));
        }
    }
    static ruf::Bytes Text(const std::string& text) { return ruf::Bytes(text.begin(), text.end()); }

    std::vector<std::string> Hosts(std::initializer_list<const char*> paths) const
    {
        // The tests name files by their card paths, while the sweep gets the paths on the host's
        // disk.
        std::vector<std::string> out;
        for (const char* path : paths) {
            out.push_back(Path(path));
        }
        return out;
    }

    void Sweep(const powercut::Work& work, std::initializer_list<const char*> files)
    {
        // A sweep that returns 0 fails the test, so one that had nothing to cut cannot pass
        // unnoticed.
        EXPECT_GT(powercut::Sweep(work, Hosts(files)), 0);
    }

    CMarkerStore markers;
    CRecentLocations recent{10};
    CAddressSearch addresses;
    CRoadAvoid avoid;
    CSetupInfo setup;
};

TEST_F(PowerCut, TheMarkerFilesAndAGroup)
{
    auto layMarkers = [this] {
        Lay({{kMarkerList, ruf::MarkerList(ruf::SampleMarkerList())},
             {kMarkerCount, Text(ruf::MarkerCount(2))},
             {kTripGroup, ruf::MarkerList({{1, 5, 6, "Old", "Trip"}})}});
        // A fresh store drops the markers held in memory by the run before; its folder has to be
        // set again with it.
        markers = CMarkerStore();
        markers.markerFolder = kMarkerFolder;
        ASSERT_EQ(markers.Load(kMarkerFolder), USERDATA_OK);
    };
    // The operation's result is not checked, here and below, because a cut may make it fail; only
    // the files count.
    Sweep({"a marker added", layMarkers, [this] { markers.AddMarker({1, 10, 20, "Lake", "Unnamed Road"}); }},
          {kMarkerList, kMarkerCount});
    Sweep({"a marker deleted",
           [&] {
               layMarkers();
               markers.SetRecentCount(3);
           },
           [this] { markers.DeleteMarker(markers.favourites[1]); }},
          {kMarkerList, kMarkerCount});
    // The group file already holds the marker "Old", so its content before the save can be told
    // from the content after it.
    Sweep({"a group saved", layMarkers, [this] { markers.SaveGroup("trip"); }},
          {kTripGroup, kMarkerCount, kMarkerList});
    // A count file never read before: created whole or not at all.
    Sweep({"the count made", [this] {
               // No count file is laid, and Load moves from the preparation into the operation
               // because it is the call that makes the file.
               Lay({{kMarkerList, ruf::MarkerList(ruf::SampleMarkerList())}});
               markers = CMarkerStore();
               markers.markerFolder = kMarkerFolder;
           },
           [this] { markers.Load(kMarkerFolder); }},
          {kMarkerList, kMarkerCount});
}

TEST_F(PowerCut, TheRecentListsAndTheAddressList)
{
    const std::vector<ruf::AddressEntry> older = ruf::SampleAddressList();
    Sweep({"a recent location added",
           [this] {
               Lay({{kResortRecent, ruf::RecentList(ruf::SampleRecentList())}});
               recent = CRecentLocations(10);
               recent.Open(kResortRecent);
           },
           [this] { recent.Add({0, 0, "", "Valdora", "Peak", "Run"}); }},
          {kResortRecent});
    auto layAddresses = [this](bool olderForm) {
        Lay({{kAddressList, ruf::AddressList(ruf::SampleAddressList(), olderForm)}});
        addresses = CAddressSearch();
    };
    Sweep({"an address added",
           [&] {
               layAddresses(false);
               addresses.Load(kAddressList);
               // The limit starts at 0, and with 0 a new address is dropped, leaving the added
               // record out of the file.
               addresses.maxRecords = 20;
           },
           [this] {
               // Add takes the address by reference and may change its texts, so it needs a named
               // variable. The city must not be empty, or nothing is stored.
               ADDRESS a;
               CAddressSearch::InitAddress(a);
               a.country = "Italia";
               a.city = "Valdora";
               a.street = "Main";
               addresses.Add(a);
           }},
          {kAddressList});
    // Loading is itself the write here: an older list is rewritten with the type text added to
    // each record. It has to be laid again for each run, as a converted file gives Load nothing
    // more to convert.
    Sweep({"the older form converted", [&] { layAddresses(true); }, [this] { addresses.Load(kAddressList); }},
          {kAddressList});
}

TEST_F(PowerCut, TheRouteInformationAndAStoredRoute)
{
    Sweep({"a destination stored",
           [this] {
               Lay({{kCarRouteInfo, ruf::RouteInfo(1, ruf::SampleRouteInfo())}});
               *GetRouteInfoStore() = CRouteInfoStore();
               // Set again because the assignment above replaced the whole global store, its
               // folder included.
               GetRouteInfoStore()->SetFolder(kUser);
               ASSERT_EQ(GetRouteInfoStore()->Load(kProfile), USERDATA_OK);
           },
           [] {
               // Zeroed so that the fields not set here have the same value in each run.
               RouteInfoRecord record{};
               std::snprintf(record.placeText, sizeof record.placeText, "Valdora");
               GetRouteInfoStore()->SetEndRecord(record, 0);
           }},
          {kCarRouteInfo});
    Sweep({"the current route saved",
           [this] {
               // Two points before and three after, so the old and the new route differ in length
               // as well as in content.
               Lay({{kCarRoute, Text(ruf::Route({{1, 2}, {3, 4}}))}});
               ASSERT_EQ(GetUserDataManager()->GetRouteStorage()->SetFolder(kRoutes), USERDATA_OK);
           },
           [] { GetUserDataManager()->GetRouteStorage()->SaveRoute("CAR_CURR.INI", {{5, 6}, {-7, 8}, {9, 10}}); }},
          {kCarRoute});
}

TEST_F(PowerCut, TheAvoidedRoadsAndTheSetup)
{
    auto layAvoids = [this] {
        Lay({{kAvoidsFile, ruf::AvoidList(ruf::SampleAvoidList())}});
        avoid = CRoadAvoid();
        ASSERT_EQ(avoid.Initialise(kAvoidRouter, kAvoidFolder), USERDATA_OK);
    };
    Sweep({"a road avoided under a new name", layAvoids, [this] { avoid.AddAvoidedRoad(41, "Via Nuova", "A1"); }},
          {kAvoidsFile});
    // The two names join to "A4,Brescia", an entry the sample already has, so road 42 goes into it
    // and no entry is added.
    Sweep({"a road added to an entry", layAvoids,
           [this] { avoid.AddAvoidedRoad(42, "A4", "Brescia"); }},
          {kAvoidsFile});
    Sweep({"an entry removed", layAvoids, [this] { avoid.RemoveEntry(0); }}, {kAvoidsFile});
    Sweep({"the setup saved",
           [this] {
               Lay({});
               ASSERT_TRUE(WriteBytes(kSetup, ruf::Setup(ruf::SampleSetup(3))));
               setup = CSetupInfo();
               ASSERT_EQ(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay), USERDATA_OK);
               // Must follow Load, which sets the travel mode from the file: the file says 3, the
               // save then writes 5. Set earlier, the 5 would be overwritten and the save would
               // change nothing.
               ud_Calls().travelMode = 5;
           },
           [this] { setup.Save(); }},
          {kSetup});
}

// A cut leaves the temporary file behind: the next write goes on over it.
TEST_F(PowerCut, ALeftTemporaryFileIsWrittenOver)
{
    Lay({{kAvoidsFile, ruf::AvoidList(ruf::SampleAvoidList())}});
    // Written after Lay, which would delete it, and before Initialise, which must still read the
    // real list.
    ASSERT_TRUE(Write(userfile_TemporaryPath(kAvoidsFile), "left by a cut"));
    ASSERT_EQ(avoid.Initialise(kAvoidRouter, kAvoidFolder), USERDATA_OK);
    ASSERT_EQ(avoid.AddAvoidedRoad(41, "Via Nuova", "A1"), USERDATA_OK);
    std::vector<ruf::AvoidEntry> entries = ruf::SampleAvoidList();
    // A new name goes to the end of the list, with its two parts joined by a comma.
    entries.push_back({"Via Nuova,A1", {41}});
    EXPECT_EQ(ReadBytes(kAvoidsFile), ruf::AvoidList(entries));
    EXPECT_FALSE(Exists(userfile_TemporaryPath(kAvoidsFile)));
}

} // namespace
