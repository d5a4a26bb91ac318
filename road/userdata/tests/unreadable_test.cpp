// A store whose file exists but could not be read (no descriptor was left
// when it was opened) never writes over it: the next change fails and the
// file keeps the user's data. The same change goes through once the file
// reads again.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/CMarkerStore.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileWrite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace ruf = roaduserfiles;

constexpr const char* kMunicipalRecent = "/mnt/SD/EuropeMap/user/MunAddList.adr";

class Unreadable : public UserDataTest {
protected:
    struct Store {
        const char* name;
        const char* file;
        ruf::Bytes bytes;
        std::function<void()> open;
        // A change that writes the file: its result and the one it gives
        // when the file cannot be written.
        std::function<int32_t()> change;
        int32_t refused;
    };

    // second: a second file of the store, unreadable with the first.
    void Check(const Store& store, const char* second = nullptr, const std::string& secondText = "")
    {
        SCOPED_TRACE(store.name);
        ASSERT_TRUE(WriteBytes(store.file, store.bytes));
        if (second != nullptr) {
            ASSERT_TRUE(Write(second, secondText));
        }
        {
            NoFreeDescriptor none;
            store.open();
        }
        EXPECT_EQ(store.change(), store.refused);
        EXPECT_EQ(ReadBytes(store.file), store.bytes);
        EXPECT_FALSE(Exists(userfile_TemporaryPath(store.file)));
        if (second != nullptr) {
            EXPECT_EQ(Read(second), secondText);
        }
        // Read again, the store writes.
        store.open();
        EXPECT_NE(store.change(), store.refused);
        EXPECT_NE(ReadBytes(store.file), store.bytes);
    }

    CMarkerStore markers;
    CRecentLocations recent{10};
    CAddressSearch addresses;
    CRoadAvoid avoid;
    CSetupInfo setup;
};

TEST_F(Unreadable, AFileThatCouldNotBeReadIsNeverWrittenOver)
{
    for (const char* folder : {kMarkerFolder, kAvoidFolder}) {
        std::filesystem::create_directories(Path(folder));
    }
    markers.markerFolder = kMarkerFolder;
    Check({"markers", kMarkerList, ruf::MarkerList(ruf::SampleMarkerList()), [this] { markers.Load(kMarkerFolder); },
           [this] { return int32_t{markers.AddMarker({1, 3, 4, "Lake", "Unnamed Road"})}; }, USERDATA_NO_FILE},
          kMarkerCount, ruf::MarkerCount(4));
    Check({"recent locations", kMunicipalRecent, ruf::RecentList(ruf::SampleRecentList()),
           [this] { recent.Open(kMunicipalRecent); },
           [this] { return recent.Add({0, 0, "", "Valdora", "Peak", "Run"}); }, USERDATA_NO_FILE});
    Check({"addresses", kAddressList, ruf::AddressList(ruf::SampleAddressList()),
           [this] {
               addresses.Load(kAddressList);
               addresses.maxRecords = 20;
           },
           [this] {
               ADDRESS a;
               CAddressSearch::InitAddress(a);
               a.city = "Valdora";
               return addresses.Add(a);
           },
           USERDATA_NO_FILE});
    Check({"route information", kCarRouteInfo, ruf::RouteInfo(1, ruf::SampleRouteInfo()),
           [] {
               GetRouteInfoStore()->SetFolder(kUser);
               GetRouteInfoStore()->Load(kProfile);
           },
           [] {
               GetRouteInfoStore()->SetEndRecord(RouteInfoRecord{}, 0);
               return int32_t{GetRouteInfoStore()->Save()};
           },
           USERDATA_NO_FILE});
    Check({"avoided roads", kAvoidsFile, ruf::AvoidList(ruf::SampleAvoidList()),
           [this] { avoid.Initialise(7, kAvoidFolder); },
           [this] { return int32_t{avoid.AddAvoidedRoad(41, "Via Nuova", "A1")}; }, USERDATA_NO_FILE});
    Check({"setup", kSetup, ruf::Setup(ruf::SampleSetup(3)),
           [this] {
               setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay);
               ud_Calls().travelMode = 5;
           },
           [this] { return int32_t{setup.Save()}; }, USERDATA_SETUP_FAILED});
}

} // namespace
