// The marine demo's port tour: the arriving flight opens the port's
// services and the timer steps through them before the next flight; the
// chart-directory tour, a port off the screen and a port without services
// fly on at once; leaving closes the services.
#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_status_edition.h"
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "marine/bp.h"
#include "platform/ktx_task.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t kTourPorts = 2, kTourCharts = 1;

class MarineDemo : public NearestTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NearestTest::SetUp());
        ASSERT_EQ(fe_ps::initBox(0, 0, 40, 21), KTX_SUCCESS);
        // Three ports: the first with three services (one sub-service
        // each), the second of the same name with one, the third without.
        chartwriter::BluePagesPlan plan = Plan({});
        plan.modes[0].icons.clear();
        auto& tokens = plan.languages[0].tokens;
        chartwriter::BpSitePlan first = Site("NORTH BAY", At(100, 100), kSitePort);
        chartwriter::BpSitePlan second = Site("NORTH BAY", At(140, 100), kSitePort);
        chartwriter::BpSitePlan third = Site("SOUTH COVE", At(100, 140), kSitePort);
        for (uint16_t g = 1; g <= 3; ++g) {
            plan.modes[0].icons.push_back({g, std::vector<uint8_t>(72, static_cast<uint8_t>(0x11 * g))});
            tokens.push_back("Service " + std::to_string(g));
            plan.groups.push_back({g, static_cast<uint16_t>(tokens.size()), 0});
            tokens.push_back("Sub " + std::to_string(g));
            plan.items.push_back({1, static_cast<uint16_t>(tokens.size()), static_cast<uint16_t>(plan.groups.size())});
            first.services.push_back({static_cast<uint16_t>(plan.items.size())});
        }
        second.services.push_back({1});
        plan.sites = {first, second, third};
        ASSERT_NO_FATAL_FAILURE(Chart(2, plan));
        ASSERT_NO_FATAL_FAILURE(Loaded());
        // On screen: the port without services, then the two of one name.
        for (const NvMeterPos at : {At(100, 140), At(100, 100), At(140, 100)}) {
            int32_t codes[2] = {};
            ASSERT_EQ(bp_SmartGetClosestPortCodes(&db->portServicesContext, at.x, at.y, codes, 1), KTX_SUCCESS);
            FePortIconList& list = db->portIcons[0];
            list.icons[list.count++] = {codes[1], 90, 90 + 10 * list.count};
        }
        db->status = FE_ST_DEMO;
        db->previousStatus = FE_ST_ENTRY;
        db->demo.tourKind = kTourPorts;
        db->demo.period = 200;
        db->demo.currentIndex = 0;
        db->optEvent.dialogId = FE_DIALOG_NONE;
    }

    // The name the reader gives the on-screen entry.
    std::string NameOf(int32_t entry) const
    {
        char name[51] = {};
        EXPECT_EQ(bp_GetPortName(&db->portServicesContext, db->portIcons[0].icons[entry].code, name, 50), KTX_SUCCESS);
        return name;
    }
    void FlyingTo(const std::string& name) { std::strncpy(GPortName, name.c_str(), sizeof GPortName - 1); }
    // A timer event with the last step `age` ticks ago.
    KtxStatus Tick(uint32_t age)
    {
        db->demo.accumulatedTime = 0;
        db->demo.stepTime = KTX_Retrieve_Clock() - age;
        return fe_ProcessOnDemoStatus(EV_DEMO, db);
    }
};

TEST_F(MarineDemo, APortsServicesAreShownOneAPeriodBeforeTheNextFlight)
{
    FlyingTo(NameOf(1));
    ASSERT_EQ(NameOf(2), NameOf(1));
    ASSERT_EQ(fe_DemoArrival(db), KTX_SUCCESS);
    EXPECT_EQ(db->portIconSelected[0], 1) << "the first of the two of one name";
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_SERVICES);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_EQ(db->optEvent.itemCount, 3);
    EXPECT_TRUE(Shown(PortServObjWD));
    EXPECT_TRUE(Shown(ServObjWD));
    EXPECT_EQ(PortServSelBar.selected, 0);
    db->demo.zoomInAllowed = 0;

    // Within 200 ticks of the last step the service stays, and so does the
    // time of that step (timer events that fill the period faster than the
    // service's time would otherwise hold it for ever).
    ASSERT_EQ(Tick(150), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    const uint32_t stepped = db->demo.stepTime;
    db->demo.accumulatedTime = 150;
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_DEMO, db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_EQ(db->demo.stepTime, stepped) << "no step, no new time";
    EXPECT_EQ(db->demo.accumulatedTime, 0);
    for (int32_t service = 1; service < 3; ++service) {
        SCOPED_TRACE(service);
        ASSERT_EQ(Tick(250), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.itemIndex, service);
        EXPECT_EQ(PortServSelBar.selected, service) << "the bar one to the right";
        EXPECT_TRUE(Shown(ServObjWD));
        EXPECT_EQ(db->demo.zoomInAllowed, 0) << "no flight yet";
    }
    // After the last one the services close and the next flight starts.
    ASSERT_FALSE(ktx_IsFatal(Tick(250)));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_FALSE(Shown(PortServObjWD));
    EXPECT_FALSE(Shown(ServObjWD));
    EXPECT_EQ(db->demo.zoomInAllowed, 1) << "the next flight";
}

// The timer's step of a flight that has come below 2 NM, where it zooms in
// no further: the flight has arrived, and the port's services open.
TEST_F(MarineDemo, AFlightThatMayZoomInNoFurtherArrivesAtItsPort)
{
    FlyingTo(NameOf(1));
    db->demo.zoomInAllowed = 0;
    db->chartRange = 1.0;
    ASSERT_EQ(Tick(250), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_SERVICES);
    EXPECT_TRUE(Shown(PortServObjWD));
    EXPECT_EQ(db->portIconSelected[0], 1);
    ASSERT_EQ(fe_SUB_ClosePortService(db), KTX_SUCCESS);
}

TEST_F(MarineDemo, WithoutAPortToShowTheFlightGoesOnAtOnce)
{
    const struct {
        const char* what;
        int32_t tour;
        std::string name;
    } cases[] = {
        {"the chart-directory tour", kTourCharts, NameOf(1)},
        {"a port off the screen", kTourPorts, "WEST POINT"},
        {"a port without services", kTourPorts, NameOf(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->demo.tourKind = c.tour;
        db->demo.zoomInAllowed = 0;
        db->optEvent.dialogId = FE_DIALOG_NONE;
        FlyingTo(c.name);
        const uint32_t before = KTX_Retrieve_Clock();
        ASSERT_FALSE(ktx_IsFatal(fe_DemoArrival(db)));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_FALSE(Shown(PortServObjWD));
        EXPECT_GE(db->demo.stepTime, before);
        EXPECT_EQ(db->demo.zoomInAllowed, 1) << "the next flight";
    }
}

TEST_F(MarineDemo, LeavingWithTheServicesOpenClosesThem)
{
    ASSERT_EQ(WN_WinCreate(&DemoWD, &DemoInfo), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&DemoWD, 0, 0), KTX_SUCCESS);
    FlyingTo(NameOf(1));
    ASSERT_EQ(fe_DemoArrival(db), KTX_SUCCESS);
    ASSERT_TRUE(Shown(PortServObjWD));
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_LEAVE, db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PortServObjWD));
    EXPECT_FALSE(Shown(ServObjWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->status, FE_ST_ENTRY);
    EXPECT_EQ(db->chartRange, 4096.0) << "the chart back at its widest";
}

} // namespace
