// The marine port guide: its port is the on-screen port list's selected
// entry, its menu and site filter stay as they are, a port of its list is
// gone to, and the dockage page shows the port's fields with marine labels.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_settings.h"
#include "ui/cl_lang.h"
#include "ui/win_label.h"

#include <cstring>
#include <string>
#include <vector>

class MarineGuideTest : public PsgTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(GuideWindows());
        ASSERT_NO_FATAL_FAILURE(NoRoute());
    }
    void TearDown() override
    {
        IconCount = -1;
        PsgTest::TearDown();
    }

    // The port (site 1) with `secondaries` ports of it, written and shown as
    // the second icon of the on-screen port list, the one the spot search
    // selected; the ski edition's place list and item say otherwise.
    void Port(int secondaries)
    {
        site_.name = "HARBOUR QUAY";
        site_.siteType = kSitePort;
        for (int i = 0; i < secondaries; ++i) {
            chartwriter::BpSitePlan berth = Site("BERTH " + std::to_string(i + 1), Offset(i), kSitePort);
            berth.main = 0;
            others_.push_back(berth);
        }
        ASSERT_NO_FATAL_FAILURE(Write({}));
        db->portIcons[0].count = 2;
        db->portIcons[0].icons[0] = {kOtherCode, Centre().x, Centre().y};
        db->portIcons[0].icons[1] = {1, Centre().x, Centre().y};
        db->portIconSelected[0] = 1;
        db->selectedItem = 0;
        PsgPlaceList = 2;
        db->spotSearchKind = FE_SPOT_ICONS_1;
    }
    static constexpr PortCode kOtherCode = 77;
    static NvMeterPos Offset(int i) { return {Centre().x + 300 * (i + 1), Centre().y + 100}; }

    static std::string Lang(int32_t code)
    {
        const uint8_t* text = cl_GetLangString(code);
        return std::string(reinterpret_cast<const char*>(text + 1), cl_LangStringLen(text));
    }
    static std::vector<std::string> Menu()
    {
        std::vector<std::string> texts;
        for (int32_t code : LangIdx) {
            texts.push_back(Lang(code));
        }
        return texts;
    }
    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        db->optEvent.direction = direction;
        return handler(db);
    }
    KtxStatus Open()
    {
        db->optEvent.dialogId = psg::kDialogBar;
        return psg_OpenRIDUDAMenu(db, &db->optEvent);
    }
    static std::vector<int32_t> Row() { return {CatLangs, CatLangs + IconCount + 1}; }
};

TEST_F(MarineGuideTest, OpensOnTheSelectedPortWithItsMenuAndFilterKept)
{
    ASSERT_NO_FATAL_FAILURE(Port(2));
    const int32_t filter = db->portServicesContext.filter;
    const std::vector<std::string> menu{"Ports", "Photos", "Pilots", "Info"};
    // A second opening finds the same texts: nothing rewrote them.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_EQ(Open(), KTX_SUCCESS);
        EXPECT_EQ(PortInfo.code, 1);
        EXPECT_STREQ(PortInfo.name, "Harbour Quay");
        EXPECT_EQ(Menu(), menu);
        EXPECT_EQ(db->portServicesContext.filter, filter);
        EXPECT_EQ(SubPortsInfo[PSG_PORT_COUNT], 3);
        EXPECT_TRUE(Shown(PSG3MenuWD));
        EXPECT_TRUE(Shown(PSG3PortWD));
        ASSERT_EQ(psg_CloseRIDUDAMenu(db), KTX_SUCCESS);
    }
    // No selected port: the guide opens on nothing rather than a stale entry.
    db->portIconSelected[0] = 2;
    ASSERT_EQ(Open(), KTX_SUCCESS);
    EXPECT_EQ(PortInfo.code, 0);
    EXPECT_STREQ(PortInfo.name, "");
}

TEST_F(MarineGuideTest, APortOfTheListIsGoneToUnlessItIsTheOpenOne)
{
    ASSERT_NO_FATAL_FAILURE(Port(2));
    // Alarm 69's lines belong to the alarm table; the guide only raises it.
    EXPECT_EQ(Lang(497), "Already in");
    EXPECT_EQ(Lang(498), "this marina");
    const NvMeterPos cursor{db->cursor.x, db->cursor.y};

    ASSERT_EQ(Open(), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(SubPortsInfo[PSG_PORT_CODES], 1);
    ASSERT_EQ(psg_GotoRIDUDAPort(db), KTX_SUCCESS);
    const AlarmEntry& warning = AlarmDescr.entries[68];
    EXPECT_TRUE(warning.state == FE_ALARM_PENDING || warning.state == FE_ALARM_SHOWN);
    EXPECT_TRUE(Shown(PSG3PortWD));
    EXPECT_TRUE(Route().empty());
    AlarmDescr.entries[68] = fe_InitialAlarmDescr.entries[68];

    ASSERT_EQ(Key(psg_RIDUDAPortMoveOptEvent, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(SubPortsInfo[PSG_PORT_SELECTED], 1);
    NvMeterPos berth{};
    ASSERT_EQ(bp_GetPortCoord(&db->portServicesContext, SubPortsInfo[PSG_PORT_CODES + 1], &berth), KTX_SUCCESS);
    ASSERT_EQ(psg_GotoRIDUDAPort(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PSG3MenuWD));
    EXPECT_FALSE(Shown(PSG3PortWD));
    EXPECT_FALSE(Shown(PSG3PortInfoWD));
    // A goto from the cursor to the berth, not a mere jump of the cursor.
    EXPECT_EQ(Route(), (std::vector<NvMeterPos>{cursor, berth}));
    EXPECT_EQ(AlarmDescr.entries[68].state, fe_InitialAlarmDescr.entries[68].state);
}

TEST_F(MarineGuideTest, DockagePageShowsTheMarineLabelsAndTheElevationAsStored)
{
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);       // metres
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);    // statute miles and feet: no effect on the elevation
    const std::string information(200, 'i');
    Describe({Text("Tel.", "+1 401 555 0100"), Text("vhf", "9"), Text("MonitorVhf", "16"),
              {"Max Length", kNumber, kTenthsU16, chartwriter::BpValues().Scaled(kTenthsU16, 40)},
              {"Approach Depth", kNumber, kTenthsU16, chartwriter::BpValues().Scaled(kTenthsU16, 100)},
              Text("Information", information), Text("Name2", "North Basin"), Text("Name3", "Inner"),
              Text("Name4", "Outer"), Text("Trail Number", "7"),
              {"Elevation", kNumber, kU16, chartwriter::BpValues().U16(1668)}});
    ASSERT_NO_FATAL_FAILURE(Port(0));
    ASSERT_EQ(Open(), KTX_SUCCESS);
    // "Info" (the bar wraps to it), read as it opens: the first category is
    // "Dockage".
    ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kLeft), KTX_SUCCESS);
    ASSERT_EQ(MenuLocation, 3);
    EXPECT_EQ(Row(), (std::vector<int32_t>{499}));
    EXPECT_EQ(Lang(Row()[0]), "Dockage");
    // The free text is cut to its 50-byte slot, terminated.
    EXPECT_EQ(std::string(DockageInfo[14]), information.substr(0, PSG_INFO_BYTES - 1));

    PsgDetailLine lines[PSG_ATTRIBUTES];
    const int32_t count = psg_DetailLines(db, lines);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < count; ++i) {
        shown.emplace_back(lines[i].text);
    }
    // 40 and 100 feet are 12.2 m and 30.5 m; 1668 stays 1668.
    EXPECT_EQ(shown, (std::vector<std::string>{"Tel: +1 401 555 0100", "vhf: 9-16", "Max Length: 12.2m",
                                               "Approach Depth: 30.5m", information.substr(0, 26), "North Basin",
                                               "Inner", "Outer", "7", "1668"}));

    ASSERT_EQ(Key(psg_InfoProcessEnterEvent, psg::kDown), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("marine_guide_dockage", std::string(K5_TEST_SOURCE_DIR) + "/reference"));
}

TEST_F(MarineGuideTest, PilotMessageNamesPilotBooks)
{
    const auto* label = static_cast<const LabelInit*>(PSG3PilotMsgInfo.initArrays[win_PositionOf(WK_LANG_LABEL)]);
    ASSERT_EQ(PSG3PilotMsgInfo.counts[win_PositionOf(WK_LANG_LABEL)], 1);
    EXPECT_EQ(Lang(label->code), "No Pilot books present!");
}
