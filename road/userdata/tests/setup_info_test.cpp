// The setup record against the setup files of the user-file writer: the
// blocks read into the working copies, the record and the windows, written
// back byte for byte, short and damaged files, the router settings.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/UserDataResults.h"
#include "road/userdata/userdata_neighbours.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using roaduserfiles::Bytes;
using roaduserfiles::SetupFile;

class SetupInfoTest : public UserDataTest {
protected:
    // A record that has loaded the file of the fields.
    int16_t LoadFile(CSetupInfo& setup, const SetupFile& fields)
    {
        EXPECT_TRUE(WriteBytes(kSetup, roaduserfiles::Setup(fields)));
        return setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay);
    }
    static std::vector<UserDataCalls::Speed> Sent() { return ud_Calls().speeds; }
};

// Every sample file comes back as it went: the working copies hold its
// blocks, the windows theirs, and the record writes the same bytes.
TEST_F(SetupInfoTest, SampleFilesComeBackByteForByte)
{
    for (const auto& file : roaduserfiles::SampleFiles()) {
        if (!file.name.ends_with(".dat")) {
            continue;
        }
        ud_ResetCalls();
        ud_Calls().travelMode = 99;
        CSetupInfo setup;
        ASSERT_TRUE(WriteBytes(kSetup, file.bytes));
        EXPECT_EQ(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay), USERDATA_OK) << file.name;
        EXPECT_EQ(Bytes(g_SetupValues.bytes, g_SetupValues.bytes + 64), Bytes(file.bytes.begin(), file.bytes.begin() + 64));
        EXPECT_EQ(Bytes(g_SetupDisplay.bytes, g_SetupDisplay.bytes + 24),
                  Bytes(file.bytes.begin() + 64, file.bytes.begin() + 88));
        EXPECT_EQ(setup.GetValues(), g_SetupValues);
        EXPECT_EQ(setup.GetDisplay(), g_SetupDisplay);
        EXPECT_EQ(Bytes(ud_Calls().units, ud_Calls().units + 20),
                  Bytes(file.bytes.begin() + 100, file.bytes.begin() + 120));
        const UserDataCalls& c = ud_Calls();
        EXPECT_EQ(c.unitsApplied + c.otherApplied + c.windowsApplied + c.window44Applied + c.optionsApplied +
                      c.modeApplied,
                  6);
        EXPECT_EQ(std::filesystem::remove(Path(kSetup)), true);
        EXPECT_EQ(setup.Save(), USERDATA_OK);
        EXPECT_EQ(ReadBytes(kSetup), file.bytes) << file.name;
    }
}

// A record filled through its accessors and the windows writes what the
// writer writes from the file's table.
TEST_F(SetupInfoTest, SaveWritesTheFileTable)
{
    SetupFile fields;
    fields.carRouteOption = 1;
    fields.options[2] = 0;
    fields.hikingRouteLevel = 2;
    fields.cyclingRouteLevel = 1;
    fields.skiRouteLevel = 5;
    fields.carRouteLevel = 1;
    fields.walkRouteLevel = 1;
    fields.spare = -77;
    for (int i = 0; i < 8; ++i) {
        fields.roadClassSpeed[i] = static_cast<int16_t>(130 - 10 * i);
    }
    fields.safeSpeed = 95;
    fields.viewValue = 60;
    fields.valuesLastByte = 0;
    fields.night = 1;
    fields.display1 = 1;
    fields.chartRotation = 0;
    fields.presentation = 1;
    fields.helpBars = 1;
    fields.keyboardType = 6;
    fields.backlight = 45;
    fields.level2 = 36;
    fields.viewFlag = 0;
    fields.timeZoneMinutes = -90;
    fields.language = 3;
    fields.gpsMode = 2;
    fields.batterySaving = 1;
    fields.infoWindows[9] = 12;
    fields.window44[1] = 0;
    fields.displayOptions[19] = 1;
    fields.travelMode = 5;
    const Bytes expected = roaduserfiles::Setup(fields);

    // A missing file still makes the record loaded: the save creates it.
    CSetupInfo setup;
    EXPECT_EQ(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay), USERDATA_SETUP_FAILED);
    EXPECT_EQ(setup.IsLoaded(), 1);
    SetupValues values;
    values.SetCarRouteOption(1);
    for (int n = 1; n <= 4; ++n) {
        values.SetOption(n, n == 3 ? 0 : 1);
    }
    values.SetHikingRouteLevel(2);
    values.SetCyclingRouteLevel(1);
    values.SetSkiRouteLevel(5);
    values.SetCarRouteLevel(1);
    values.SetWalkRouteLevel(1);
    values.SetSpare(-77);
    values.SetSafeSpeed(95);
    values.SetViewValue(60);
    setup.SetValues(values);
    int16_t speeds[8];
    for (int i = 0; i < 8; ++i) {
        speeds[i] = static_cast<int16_t>(130 - 10 * i);
    }
    setup.SetRoadClassSpeeds(speeds);
    g_SetupDisplay.SetNight(1);
    g_SetupDisplay.SetDisplay1(1);
    g_SetupDisplay.SetPresentation(1);
    g_SetupDisplay.SetHelpBars(1);
    g_SetupDisplay.SetKeyboardType(6);
    g_SetupDisplay.SetBacklight(45);
    g_SetupDisplay.SetLevel2(36);
    setup.TakeDisplayBlock();
    std::memcpy(ud_Calls().units, expected.data() + 100, 20);
    std::memcpy(ud_Calls().other, expected.data() + 120, 16);
    std::memcpy(ud_Calls().windows, expected.data() + 136, 40);
    ud_Calls().window44 = 0x00010001;
    std::memcpy(ud_Calls().options, expected.data() + 180, 80);
    ud_Calls().travelMode = 5;
    EXPECT_EQ(setup.Save(), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kSetup), expected);
}

TEST_F(SetupInfoTest, NothingIsWrittenWithoutAPathOrAFile)
{
    // Never loaded.
    CSetupInfo fresh;
    EXPECT_EQ(fresh.Save(), USERDATA_SETUP_FAILED);
    EXPECT_FALSE(Exists(kSetup));
    EXPECT_EQ(fresh.GetSafeSpeed(), 80);
    EXPECT_EQ(fresh.IsDirty(), 1);
    // No path: not loaded either.
    for (const char* path : {static_cast<const char*>(nullptr), ""}) {
        CSetupInfo setup;
        EXPECT_EQ(setup.Load(path, &g_SetupValues, &g_SetupDisplay), USERDATA_SETUP_FAILED);
        EXPECT_EQ(setup.IsLoaded(), 0);
        EXPECT_EQ(setup.Save(), USERDATA_SETUP_FAILED);
    }
    // An empty setup name in charts.ini gives "./": a folder is no setup
    // file, and writing over it fails.
    const std::string folder = Path("/mnt/NAND/rvx") + "/";
    CSetupInfo setup;
    g_SetupValues.SetSafeSpeed(33);
    EXPECT_EQ(setup.Load(folder.c_str(), &g_SetupValues, &g_SetupDisplay), USERDATA_SETUP_FAILED);
    EXPECT_EQ(g_SetupValues.SafeSpeed(), 33);
    EXPECT_EQ(ud_Calls().modeApplied, 0);
    EXPECT_EQ(setup.Save(), USERDATA_SETUP_FAILED);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// A short file loads: the unread bytes of the working copies keep what they
// held, and a window block the file does not hold whole is not handed over.
TEST_F(SetupInfoTest, AShortFileKeepsWhatItDoesNotHold)
{
    const Bytes whole = roaduserfiles::Setup(roaduserfiles::SampleSetup(4));
    struct Row {
        size_t size;
        int blocksHanded;  // units, other, windows, window 44, options, mode
    };
    const Row rows[] = {{0, 0},  {40, 0},  {64, 0},  {80, 0},  {100, 0}, {119, 0},
                        {120, 1}, {136, 2}, {176, 3}, {180, 4}, {260, 5}, {263, 5}, {264, 6}};
    for (const Row& row : rows) {
        ud_ResetCalls();
        ud_Calls().travelMode = 3;
        std::memset(g_SetupValues.bytes, 0xAA, 64);
        std::memset(g_SetupDisplay.bytes, 0xBB, 24);
        ASSERT_TRUE(WriteBytes(kSetup, Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(row.size))));
        CSetupInfo setup;
        EXPECT_EQ(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay), USERDATA_OK) << row.size;
        for (size_t i = 0; i < 64; ++i) {
            ASSERT_EQ(g_SetupValues.bytes[i], i < row.size ? whole[i] : 0xAA) << row.size << " byte " << i;
        }
        for (size_t i = 0; i < 24; ++i) {
            ASSERT_EQ(g_SetupDisplay.bytes[i], 64 + i < row.size ? whole[64 + i] : 0xBB) << row.size << " byte " << i;
        }
        EXPECT_EQ(setup.GetValues(), g_SetupValues);
        const UserDataCalls& c = ud_Calls();
        const int handed[] = {c.unitsApplied, c.otherApplied, c.windowsApplied, c.window44Applied, c.optionsApplied,
                              c.modeApplied};
        for (int block = 0; block < 6; ++block) {
            EXPECT_EQ(handed[block], block < row.blocksHanded ? 1 : 0) << row.size << " block " << block;
        }
        EXPECT_EQ(c.travelMode, row.blocksHanded == 6 ? 4 : 3) << row.size;
    }
}

TEST_F(SetupInfoTest, AFullCardIsAFailedSave)
{
    CSetupInfo setup;
    ASSERT_EQ(LoadFile(setup, roaduserfiles::SampleSetup(3)), USERDATA_OK);
    {
        FileSizeLimit full(100);
        EXPECT_EQ(setup.Save(), USERDATA_SETUP_FAILED);
    }
    EXPECT_EQ(setup.Save(), USERDATA_OK);
    EXPECT_EQ(ReadBytes(kSetup).size(), 264u);
}

// The first apply after construction sends everything: the route settings
// of the mode and each class speed in m/s, truncated, to classes 0-7 and
// 10-17, and 8 to entry 20; later ones send only what the router uses.
TEST_F(SetupInfoTest, ApplyToRouterSendsTheSpeedsOnce)
{
    const int32_t handle = ud_Calls().routerHandle;
    CSetupInfo setup;
    EXPECT_EQ(setup.ApplyToRouter(handle, g_SetupValues), 0);
    EXPECT_TRUE(Sent().empty());

    SetupFile fields;
    const int16_t speeds[8] = {100, 36, 1, 0, -40, 32767, 4, 18};
    const int16_t metres[8] = {27, 10, 0, 0, -11, 9101, 1, 5};
    std::copy(std::begin(speeds), std::end(speeds), fields.roadClassSpeed);
    ASSERT_EQ(LoadFile(setup, fields), USERDATA_OK);
    EXPECT_EQ(setup.IsDirty(), 1);
    // The start-up applies the setup before the network has loaded (handle
    // 0): refused, so still everything to send.
    EXPECT_EQ(setup.ApplyToRouter(0, setup.GetValues()), -1);
    EXPECT_EQ(Sent().size(), 17u);
    EXPECT_EQ(setup.IsDirty(), 1);
    ud_ResetCalls();
    // Equal values: sent because nothing was taken yet.
    EXPECT_EQ(setup.ApplyToRouter(handle, setup.GetValues()), 1);
    EXPECT_EQ(setup.IsDirty(), 0);
    EXPECT_EQ(ud_Calls().setupModeHandles, std::vector<int32_t>{handle});
    std::vector<UserDataCalls::Speed> expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back({handle, static_cast<int16_t>(i), metres[i]});
    }
    expected.push_back({handle, 20, 8});
    for (int i = 0; i < 8; ++i) {
        expected.push_back({handle, static_cast<int16_t>(10 + i), metres[i]});
    }
    ASSERT_EQ(Sent().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Sent()[i].handle, expected[i].handle) << i;
        EXPECT_EQ(Sent()[i].index, expected[i].index) << i;
        EXPECT_EQ(Sent()[i].value, expected[i].value) << i;
    }

    // What the router does not use changes nothing there; a new safe speed
    // is only stored.
    ud_ResetCalls();
    SetupValues next = setup.GetValues();
    next.SetSafeSpeed(130);
    next.SetSpare(5);
    next.SetViewValue(1);
    next.SetByte(SetupValues::LAST_BYTE, 9);
    EXPECT_EQ(setup.ApplyToRouter(handle, next), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ud_Calls().setupModeHandles.empty());
    EXPECT_EQ(setup.GetSafeSpeed(), 130);
    EXPECT_EQ(setup.GetValues().Spare(), fields.spare);

    // A route option or a speed sends everything again; a wrong handle's
    // refusal is the result, the record takes the values regardless, and
    // the next apply sends them all again.
    const struct {
        const char* field;
        void (*change)(SetupValues&);
    } changes[] = {
        {"carRouteOption", [](SetupValues& v) { v.SetCarRouteOption(1); }},
        {"option4", [](SetupValues& v) { v.SetOption(4, 0); }},
        {"hikingRouteLevel", [](SetupValues& v) { v.SetHikingRouteLevel(2); }},
        {"cyclingRouteLevel", [](SetupValues& v) { v.SetCyclingRouteLevel(2); }},
        {"skiRouteLevel", [](SetupValues& v) { v.SetSkiRouteLevel(2); }},
        {"carRouteLevel", [](SetupValues& v) { v.SetCarRouteLevel(1); }},
        {"walkRouteLevel", [](SetupValues& v) { v.SetWalkRouteLevel(1); }},
        {"roadClassSpeed7", [](SetupValues& v) { v.SetRoadClassSpeed(7, 19); }},
    };
    for (const auto& change : changes) {
        SetupValues values = setup.GetValues();
        change.change(values);
        EXPECT_EQ(setup.IsDifferent(values), 1) << change.field;
        ud_ResetCalls();
        EXPECT_EQ(setup.ApplyToRouter(handle + 1, values), -1) << change.field;
        EXPECT_EQ(Sent().size(), 17u) << change.field;
        EXPECT_EQ(setup.GetValues(), values) << change.field;
        EXPECT_EQ(setup.IsDirty(), 1) << change.field;
        ud_ResetCalls();
        EXPECT_EQ(setup.ApplyToRouter(handle, values), 1) << change.field;
        EXPECT_EQ(Sent().size(), 17u) << change.field;
        EXPECT_EQ(setup.IsDifferent(values), 0) << change.field;
    }
    // A change of chart sends everything to the new network.
    setup.SetDirty();
    EXPECT_EQ(setup.IsDifferent(setup.GetValues()), 1);
    SetupValues same = setup.GetValues();
    EXPECT_EQ(setup.IsSafeSpeedDifferent(same), 0);
    same.SetSafeSpeed(1);
    EXPECT_EQ(setup.IsSafeSpeedDifferent(same), 1);
}

TEST_F(SetupInfoTest, RouteTypeAndCopies)
{
    CSetupInfo setup;
    SetupValues out;
    EXPECT_EQ(setup.CopyValues(&out), 0);
    ASSERT_EQ(LoadFile(setup, roaduserfiles::SampleSetup(3)), USERDATA_OK);
    EXPECT_EQ(setup.CopyValues(nullptr), 0);
    EXPECT_EQ(setup.CopyValues(&out), 1);
    EXPECT_EQ(out, setup.GetValues());
    struct Row {
        int32_t mode;
        int32_t option;
        int16_t type;
    };
    const Row rows[] = {{3, 0, 2}, {3, 1, 1}, {3, 2, 1}, {4, 0, 1}, {4, 1, 1},
                        {5, 0, 1}, {6, 0, 1}, {7, 0, 1}, {0, 0, 1}, {9, 0, 1}};
    for (const Row& row : rows) {
        ud_Calls().travelMode = row.mode;
        SetupValues values = setup.GetValues();
        values.SetCarRouteOption(row.option);
        setup.SetValues(values);
        EXPECT_EQ(setup.GetRouteType(), row.type) << row.mode << " " << row.option;
    }
}

} // namespace
