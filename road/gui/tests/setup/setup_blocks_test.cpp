// The units, information-windows and other-settings pages' blocks through
// the real setup record and file, the language codes and voice folders, the
// reset values and the backlight level.
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/NavigationPages.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"
#include "tools/sandbox/sandbox_test.h"

#include <filesystem>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr const char* kSetupFile = "/mnt/SD/setup.dat";

// Copies the bytes of T in the machine's own byte order, at any alignment. The type decides how
// many bytes are overwritten, and the caller must keep offset plus size inside the image.
template <typename T> void put(std::string& image, size_t offset, T value)
{
    std::memcpy(image.data() + offset, &value, sizeof value);
}

// The counterpart of put: T must have the width of the stored field, or neighbouring bytes are
// read into the value.
template <typename T> T get(const std::string& image, size_t offset)
{
    T value{};
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

class SetupBlocks : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The pages, working values and layer flags are globals, so each test puts them back to
        // their initial state before it starts.
        ResetSetup();
        ResetGui();
        *wm_Win6Get() = CUnitsWin();
        *wm_Win7Get() = CInfoWindowsWin();
        *wm_Win8Get() = COtherSettingsWin();
        g_SetupValues = SetupValues{};
        g_SetupDisplay = SetupDisplay{};
        g_nTravelMode = TRAVEL_MODE_CAR;
        ResetLayers();
    }
    void TearDown() override
    {
        // Undone again afterwards, so loaded pages, flags and travel mode do not leak into tests
        // outside this fixture.
        ResetLayers();
        *wm_Win6Get() = CUnitsWin();
        *wm_Win7Get() = CInfoWindowsWin();
        *wm_Win8Get() = COtherSettingsWin();
        g_nTravelMode = TRAVEL_MODE_CAR;
        SandboxTest::TearDown();
    }
    static void ResetLayers()
    {
        *wm_Win44Options() = ThreeDimOptions();
        // The flags are set one by one through the setter, so the loop must cover all
        // MAP_LAYER_FLAG_COUNT words.
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            wm_SetMapLayerFlag(word, 0);
        }
    }
    // The setup file written by a record that loaded nothing.
    std::string Saved()
    {
        CSetupInfo setup;
        SetupValues values;
        SetupDisplay display;
        // Gives the record the path that Save writes to. The result is not checked, because on a
        // first call there is no file yet. If an image is already there, it is loaded into the
        // pages again before being written. The local values and display keep the global working
        // ones untouched.
        setup.Load(kSetupFile, &values, &display);
        EXPECT_EQ(setup.Save(), 1);
        return Read(kSetupFile);
    }
    // Loads a whole setup file image; 1 on success.
    int Load(const std::string& image)
    {
        EXPECT_TRUE(Write(kSetupFile, image));
        CSetupInfo setup;
        // Throwaway objects: what a test can see afterwards is the pages, options and flags that
        // the load filled in.
        SetupValues values;
        SetupDisplay display;
        return setup.Load(kSetupFile, &values, &display);
    }
};

TEST_F(SetupBlocks, TheUnitsBlockComesFromThePageAndGoesBack)
{
    std::string image = Saved();
    // A complete image is needed before the fixed offsets below may be read or patched.
    ASSERT_EQ(image.size(), setupfile::SIZE);
    // First boot: GMT, offset not set, km, true north, English.
    EXPECT_EQ(get<uint32_t>(image, setupfile::UNITS), 1u);
    // The block holds a 32-bit time setting, a 16-bit offset at +4, then 32-bit distance unit,
    // bearing and language at +8, +12 and +16.
    EXPECT_EQ(get<int16_t>(image, setupfile::UNITS + 4), 0);
    EXPECT_EQ(get<int32_t>(image, setupfile::UNITS + 8), 0);
    EXPECT_EQ(get<int32_t>(image, setupfile::UNITS + 12), 0);
    EXPECT_EQ(get<int32_t>(image, setupfile::UNITS + 16), 0);

    // Every field gets a value other than its initial one, so a match below cannot come from the
    // defaults.
    put<uint32_t>(image, setupfile::UNITS, 0);
    put<int16_t>(image, setupfile::UNITS + 4, -330);
    put<int32_t>(image, setupfile::UNITS + 8, 1);
    put<int32_t>(image, setupfile::UNITS + 12, 1);
    put<int32_t>(image, setupfile::UNITS + 16, 9);
    ASSERT_EQ(Load(image), 1);
    const CUnitsWin& page = *wm_Win6Get();
    EXPECT_EQ(page.timeSetting, 0);
    EXPECT_EQ(page.timeOffset, -330);
    EXPECT_EQ(wm_Win6GetTimeSetting(), 0);
    EXPECT_EQ(wm_Win6GetDistanceUnits(), 1);
    EXPECT_EQ(page.bearing, 1);
    EXPECT_EQ(page.language, 9);
    const std::string again = Saved();
    // Compares the whole block, including the two bytes after the 16-bit offset that no field
    // check covers.
    EXPECT_EQ(again.substr(setupfile::UNITS, setupfile::UNITS_SIZE), image.substr(setupfile::UNITS, setupfile::UNITS_SIZE));
}

TEST_F(SetupBlocks, DamagedUnitsValuesLoadAsTheirInitialValues)
{
    // Each field is repaired by itself. The time setting must be 0 or 1, else 1; the offset must
    // lie within -1439 to 1439, else 0; unit and bearing must be 0 or 1, else 0; language must be
    // 0 to 9, else 0. In the first case the offset and language are replaced while time 0, unit 1
    // and bearing 1 stay. Time setting 0x10000 has low 16 bits of 0, so it must be judged at full
    // width before it goes into a narrower field.
    struct Case {
        uint32_t timeSetting;
        int16_t offset;
        int32_t unit, bearing, language;
        int16_t wantTime, wantOffset;
        int32_t wantUnit, wantBearing, wantLanguage;
    } cases[] = {
        {0, 5000, 1, 1, 12, 0, 0, 1, 1, 0},     // language 12, offset 5000: English, not set
        {7, 1439, 2, -1, -1, 1, 1439, 0, 0, 0}, // out of range twos become initial
        {1, -1439, 0, 1, 9, 1, -1439, 0, 1, 9}, // the limits are kept
        {0x10000, 1440, 1, 0, 10, 1, 0, 1, 0, 0},
        {1, -1440, 0, 0, 4, 1, 0, 0, 0, 4},
    };
    std::string image = Saved();
    for (const Case& c : cases) {
        // The width written follows from the type of the case's field, so the types in Case must
        // match the file layout.
        put(image, setupfile::UNITS, c.timeSetting);
        put(image, setupfile::UNITS + 4, c.offset);
        put(image, setupfile::UNITS + 8, c.unit);
        put(image, setupfile::UNITS + 12, c.bearing);
        put(image, setupfile::UNITS + 16, c.language);
        ASSERT_EQ(Load(image), 1);
        const CUnitsWin& page = *wm_Win6Get();
        EXPECT_EQ(page.timeSetting, c.wantTime) << c.timeSetting;
        EXPECT_EQ(page.timeOffset, c.wantOffset) << c.offset;
        EXPECT_EQ(page.distanceUnit, c.wantUnit) << c.unit;
        EXPECT_EQ(page.bearing, c.wantBearing) << c.bearing;
        EXPECT_EQ(page.language, c.wantLanguage) << c.language;
    }
}

TEST_F(SetupBlocks, LanguageCodesAndVoiceFolders)
{
    // Indexed by the language number stored in the file, so the order matters and there must be
    // LANGUAGE_COUNT entries.
    const char* codes[] = {"En", "It", "Fr", "De", "Es", "Dk", "Nl", "Su", "Sv", "No"};
    char buffer[8];
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        wm_Win6Get()->language = language;
        wm_GetLanguageCode(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, codes[language]);
    }
    // A short buffer gets what fits and its NUL.
    wm_GetLanguageCode(buffer, 2);
    // The loop left language 9, "No", selected; two bytes hold its first letter and the NUL.
    EXPECT_STREQ(buffer, "N");

    const std::string audio = "/mnt/SD/audio/";
    std::filesystem::create_directories(Path(audio + "De"));
    wm_Win6Get()->language = 3;
    // Filled with a letter, so a missing NUL would show up in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(wm_LanguageCheckVoice(audio, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "De");
    wm_Win6Get()->language = 6;
    // There is no folder for language 6, "Nl", so the answer is nonzero and the buffer gets "En",
    // although no "En" folder exists either.
    EXPECT_NE(wm_LanguageCheckVoice(audio, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "En");
    // The folder is the code followed by "/": a file of that name is no
    // voice folder.
    ASSERT_TRUE(Write(audio + "Nl", "not a folder"));
    EXPECT_NE(wm_LanguageCheckVoice(audio, buffer, sizeof buffer), 0);
    // The fallback reaches the buffer only; the chosen language stays as it was.
    EXPECT_EQ(wm_Win6Get()->language, 6);
}

TEST_F(SetupBlocks, InformationWindowFlagsArePerTravelMode)
{
    // Group 4 starts off in car and walking only; Satellites off everywhere.
    std::string image = Saved();
    for (int32_t mode = TRAVEL_MODE_CAR; mode <= TRAVEL_MODE_CYCLING; ++mode) {
        // The table has five bytes per group, one for each mode counted from car, so a flag sits
        // at 5 × group + m.
        const int32_t m = mode - TRAVEL_MODE_CAR;
        EXPECT_EQ(image[setupfile::INFO_WINDOWS + 0 + m], 1) << mode;
        EXPECT_EQ(image[setupfile::INFO_WINDOWS + 5 + m], 1) << mode;
        EXPECT_EQ(image[setupfile::INFO_WINDOWS + 10 + m], 0) << mode;
        EXPECT_EQ(image[setupfile::INFO_WINDOWS + 15 + m], 1) << mode;
        // The comparison relies on car and walking being the two lowest mode numbers.
        EXPECT_EQ(image[setupfile::INFO_WINDOWS + 20 + m], mode <= TRAVEL_MODE_WALKING ? 0 : 1) << mode;
        for (int g = 5; g < INFO_WINDOW_GROUPS; ++g) {
            EXPECT_EQ(image[setupfile::INFO_WINDOWS + 5 * g + m], 1) << mode << " " << g;
        }
    }

    // Satellites on in car mode (byte 5 × 2 + 0) leaves walking off.
    image[setupfile::INFO_WINDOWS + 10] = 1;
    // Byte 16 is 5 × 3 + 1: group 3, second mode.
    image[setupfile::INFO_WINDOWS + 16] = 0;  // Route Info off in walking
    ASSERT_EQ(Load(image), 1);
    g_nTravelMode = TRAVEL_MODE_CAR;
    EXPECT_TRUE(wm_IsInfoWindowOn(2));
    // Still on in car mode, since only the walking byte of group 3 was cleared.
    EXPECT_TRUE(wm_IsInfoWindowOn(3));
    g_nTravelMode = TRAVEL_MODE_WALKING;
    EXPECT_FALSE(wm_IsInfoWindowOn(2));
    EXPECT_FALSE(wm_IsInfoWindowOn(3));
    EXPECT_TRUE(wm_IsInfoWindowOn(0));
    // Groups and modes outside the table read as off, touching nothing.
    EXPECT_FALSE(wm_IsInfoWindowOn(8));
    EXPECT_FALSE(wm_IsInfoWindowOn(-1));
    // These lie outside the range from car to cycling, so subtracting the car mode would give an
    // index outside the group's five bytes.
    for (int32_t mode : {2, 8, -1}) {
        g_nTravelMode = mode;
        EXPECT_FALSE(wm_IsInfoWindowOn(0)) << mode;
        EXPECT_EQ(wm_Win7Flag(0, mode), nullptr);
    }
    g_nTravelMode = TRAVEL_MODE_CAR;
    // The out-of-range reads and the trip through the page must leave the whole table as it was
    // loaded.
    EXPECT_EQ(Saved().substr(setupfile::INFO_WINDOWS, setupfile::INFO_WINDOWS_SIZE),
              image.substr(setupfile::INFO_WINDOWS, setupfile::INFO_WINDOWS_SIZE));
}

TEST_F(SetupBlocks, OtherSettingsKeepTheirGpsModeAndNeverStoreTheSimulation)
{
    COtherSettingsWin& page = *wm_Win8Get();
    // Values that differ from the ones put in the file further down, so it shows which fields a
    // load replaces.
    page.gpsMode = 1;
    page.flag0 = 5;
    page.simulation = 1;
    std::string image = Saved();
    // The block holds a 16-bit GPS mode, four single bytes from +2 to +5, two zero bytes, then the
    // two timeouts as 32-bit values at +8 and +12.
    EXPECT_EQ(get<int16_t>(image, setupfile::OTHER_SETTINGS), 1);
    EXPECT_EQ(image[setupfile::OTHER_SETTINGS + 2], 5);
    EXPECT_EQ(image[setupfile::OTHER_SETTINGS + 3], 1);  // battery saving
    EXPECT_EQ(image[setupfile::OTHER_SETTINGS + 4], 0);  // LCD switch
    EXPECT_EQ(image[setupfile::OTHER_SETTINGS + 5], 1);  // backlight switch
    EXPECT_EQ(get<int32_t>(image, setupfile::OTHER_SETTINGS + 8), 30);
    EXPECT_EQ(get<int32_t>(image, setupfile::OTHER_SETTINGS + 12), 40);
    // The simulation is on at this moment, yet these spare bytes stay 0: it leaves no trace in the
    // block.
    for (size_t i : {6u, 7u}) {
        EXPECT_EQ(image[setupfile::OTHER_SETTINGS + i], 0) << i;
    }

    put<int16_t>(image, setupfile::OTHER_SETTINGS, 0);
    image[setupfile::OTHER_SETTINGS + 2] = 0;
    image[setupfile::OTHER_SETTINGS + 3] = 0;
    image[setupfile::OTHER_SETTINGS + 4] = 1;
    image[setupfile::OTHER_SETTINGS + 5] = 0;
    put<int32_t>(image, setupfile::OTHER_SETTINGS + 8, 60);
    put<int32_t>(image, setupfile::OTHER_SETTINGS + 12, 120);
    ASSERT_EQ(Load(image), 1);
    // The file now says 0 for both the GPS mode and flag0, yet the page keeps 1 and 5: these two
    // are written but not taken back on load. The switches and timeouts are.
    EXPECT_EQ(page.gpsMode, 1);
    EXPECT_EQ(page.flag0, 5);
    EXPECT_EQ(page.batterySaving, 0);
    EXPECT_EQ(page.lcdSwitch, 1);
    EXPECT_EQ(page.backlightSwitch, 0);
    EXPECT_EQ(page.backlightTimeout, 60);
    EXPECT_EQ(page.lcdTimeout, 120);
    EXPECT_EQ(page.simulation, 1);
}

TEST_F(SetupBlocks, TheResetWritesTheResetValuesAndKeepsTheSpare)
{
    // Eight different speeds, so a class that received its neighbour's speed would be noticed.
    const int16_t speeds[8] = {110, 90, 80, 70, 60, 50, 40, 30};
    // The reset takes the road speeds from the controller's variables, so they must be filled in
    // before it runs.
    std::memcpy(GuiController().GetAppVariables()->RoadSpeeds, speeds, sizeof speeds);
    wm_Win6Get()->distanceUnit = 1;
    wm_SetSafeSpeedValue(95);
    // Setting the safe speed also brings the units page's distance unit into the state of window
    // 4.
    EXPECT_EQ(wm_Win4State()->distanceUnit, 1);
    // Everything set from here to the reset differs from its reset value, apart from the spare,
    // which must survive.
    g_SetupValues.SetSpare(1234);
    g_SetupValues.SetCarRouteOption(1);
    g_SetupDisplay.SetNight(1);
    g_SetupDisplay.SetHelpBars(1);
    wm_ResetSetupDefaults();
    EXPECT_EQ(g_SetupValues.CarRouteOption(), 0);
    for (int n = 1; n <= SetupValues::ROUTE_OPTIONS; ++n) {
        EXPECT_EQ(g_SetupValues.Option(n), 1) << n;
    }
    for (int i = 0; i < SetupValues::ROAD_CLASSES; ++i) {
        EXPECT_EQ(g_SetupValues.RoadClassSpeed(i), speeds[i]) << i;
    }
    // Not a fixed default: it is the 95 given to wm_SetSafeSpeedValue above.
    EXPECT_EQ(g_SetupValues.SafeSpeed(), 95);
    EXPECT_EQ(g_SetupValues.ViewValue(), 75);
    EXPECT_EQ(g_SetupValues.Spare(), 1234);
    EXPECT_EQ(g_SetupDisplay.Night(), 0);
    EXPECT_EQ(g_SetupDisplay.Display1(), 1);
    EXPECT_EQ(g_SetupDisplay.ChartRotation(), 1);
    EXPECT_EQ(g_SetupDisplay.HelpBars(), 0);
    EXPECT_EQ(g_SetupDisplay.KeyboardType(), 5);
    EXPECT_EQ(g_SetupDisplay.Backlight(), 90);
    EXPECT_EQ(g_SetupDisplay.Level2(), 50);
    EXPECT_EQ(g_SetupDisplay.ViewFlag(), 1);
}

// The working values reach the router of the controller's network and the
// file; unchanged values are saved without a router call; a file that
// cannot be written answers false.
TEST_F(SetupBlocks, TheRoadNetworkGetsTheWorkingValuesAndTheFileIsSaved)
{
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    *setup = CSetupInfo{};
    // Ties the shared record to the file and to the global working values that wm_ApplyRoadNetwork
    // uses.
    setup->Load(kSetupFile, &g_SetupValues, &g_SetupDisplay);
    g_SetupValues.SetCarRouteOption(1);
    g_SetupValues.SetCarRouteLevel(1);
    EXPECT_TRUE(wm_ApplyRoadNetwork());
    // Both route values changed from 0 to 1, so each must reach the router with its new value.
    EXPECT_TRUE(Recorded().Called("SetRouteType 7 1"));
    EXPECT_TRUE(Recorded().Called("SetRouteLevel 7 1"));
    std::string image = Read(kSetupFile);
    ASSERT_EQ(image.size(), setupfile::SIZE);
    EXPECT_EQ(get<int32_t>(image, setupfile::VALUES + SetupValues::CAR_ROUTE_OPTION), 1);
    EXPECT_EQ(get<int32_t>(image, setupfile::VALUES + SetupValues::CAR_ROUTE_LEVEL), 1);

    // Forgets the first round's router calls, so the search below sees the second round alone.
    ResetSetup();
    g_SetupValues.SetSafeSpeed(120);
    EXPECT_TRUE(wm_ApplyRoadNetwork());
    // "SetRoute" is the common start of both router calls. The safe speed changed, but it is no
    // router value, so it goes to the file alone.
    EXPECT_EQ(Recorded().Find("SetRoute"), -1);
    image = Read(kSetupFile);
    EXPECT_EQ(get<int16_t>(image, setupfile::VALUES + SetupValues::SAFE_SPEED), 120);

    *setup = CSetupInfo{};
    // The folder does not exist, so the save has to fail. The record is emptied again at the end,
    // because it is shared and would carry this path into later tests.
    setup->Load("/mnt/SD/missing/folder/setup.dat", &g_SetupValues, &g_SetupDisplay);
    g_SetupValues.SetCarRouteOption(0);
    EXPECT_FALSE(wm_ApplyRoadNetwork());
    *setup = CSetupInfo{};
}

TEST_F(SetupBlocks, TheBacklightSettingBecomesADeviceLevel)
{
    constexpr const char* kMaxLevel = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel";
    constexpr const char* kLevelTable = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";
    // The highest level is read from this file, so it must exist before the first
    // wm_ApplyBacklight.
    ASSERT_TRUE(Write(kMaxLevel, "200\n"));
    // The division drops the remainder: 95 / 9 and 90 / 9 both give level 10, while 45 gives 5 and
    // 44 gives 4. The entries check both sides of such a step and both ends of the range.
    struct Case {
        int32_t setting;
        const char* entry;  // the driver value of level setting / 9
    } cases[] = {
        {95, "1, 150"},  // level 10: the brightest
        {90, "1, 150"},
        {45, "1, 36"},   // level 5
        {44, "1, 25"},   // level 4
        {9, "1, 7"},
        {0, "1, 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wm_ApplyBacklight(c.setting), 0) << c.setting;
        EXPECT_EQ(Read(kLevelTable), c.entry) << c.setting;
    }
}

TEST_F(SetupBlocks, TheThreeDimOptionsAndLayerFlagsGoThroughTheFile)
{
    // First boot: the three options on, byte 3 zero; every flag off.
    std::string image = Saved();
    // The word at 176 packs one option per byte, lowest first: photo, names, POI, then the
    // reserved byte.
    EXPECT_EQ(get<uint32_t>(image, 176), 0x010101u);
    for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
        // The flags follow the options word as 32-bit values, flag n at 180 + 4 × n.
        EXPECT_EQ(get<int32_t>(image, 180 + 4 * word), 0) << word;
    }

    // Photo off, names on, POI off, a reserved byte; flags 3, 9 and 19 on.
    put<uint32_t>(image, 176, 0xAB000100u);
    for (int32_t word : {3, 9, 19}) {
        put<int32_t>(image, 180 + 4 * word, 1);
    }
    ASSERT_EQ(Load(image), 1);
    const ThreeDimOptions& options = *wm_Win44Options();
    EXPECT_EQ(options.photo, 0);
    EXPECT_EQ(options.names, 1);
    EXPECT_EQ(options.poi, 0);
    g_nTravelMode = TRAVEL_MODE_SKI;
    EXPECT_EQ(wm_MapLayerFlag(3), 1);
    EXPECT_EQ(wm_MapLayerFlag(9), 1);
    EXPECT_EQ(wm_MapLayerFlag(18), 0);
    g_nTravelMode = TRAVEL_MODE_CAR;
    const std::string again = Saved();
    EXPECT_EQ(get<uint32_t>(again, 176), 0x000100u);  // the reserved byte written 0
    // The 80 bytes are all twenty flags, so this also covers flag 19, which none of the reads
    // above checks.
    EXPECT_EQ(again.substr(180, 80), image.substr(180, 80));
}

TEST_F(SetupBlocks, DamagedThreeDimOptionsAndLayerFlagsLoadAsShownAndDrawn)
{
    // An option byte other than 0 or 1 is on; a flag other than 0 or 1 off.
    std::string image = Saved();
    // Lowest byte first this reads 00, 02, 07, 00: photo off, names and POI on, because any
    // nonzero byte counts as on.
    put<uint32_t>(image, 176, 0x00070200u);
    put<int32_t>(image, 180 + 4 * 0, 2);
    put<int32_t>(image, 180 + 4 * 5, -1);
    // A valid flag among the damaged ones: it must survive, since each word is judged by itself.
    put<int32_t>(image, 180 + 4 * 7, 1);
    ASSERT_EQ(Load(image), 1);
    const ThreeDimOptions& options = *wm_Win44Options();
    EXPECT_EQ(options.photo, 0);
    EXPECT_EQ(options.names, 1);
    EXPECT_EQ(options.poi, 1);
    EXPECT_EQ(wm_MapLayerFlag(0), 0);
    EXPECT_EQ(wm_MapLayerFlag(5), 0);
    EXPECT_EQ(wm_MapLayerFlag(7), 1);
    const std::string again = Saved();
    // The repaired values are what gets written, so the odd bytes 02 and 07 become 01 and the
    // damage is gone from the file after one save.
    EXPECT_EQ(get<uint32_t>(again, 176), 0x00010100u);
    EXPECT_EQ(get<int32_t>(again, 180), 0);
    EXPECT_EQ(get<int32_t>(again, 180 + 4 * 5), 0);
}

TEST_F(SetupBlocks, AFileCutInsideTheLayerFlagsKeepsTheirDefaults)
{
    std::string image = Saved();
    put<uint32_t>(image, 176, 0x000000u);
    // Flag 2 lies at bytes 188 to 191, well before the cut, so it is complete in the shortened
    // file.
    put<int32_t>(image, 180 + 4 * 2, 1);
    put<int32_t>(image, setupfile::UNITS + 16, 3);  // German
    // The image ends after 220 bytes, with ten of the twenty flags present. The load still reports
    // success.
    ASSERT_EQ(Load(image.substr(0, 180 + 40)), 1);
    // The blocks before the cut are loaded, the flags stay off.
    EXPECT_EQ(wm_Win6Get()->language, 3);
    const ThreeDimOptions& options = *wm_Win44Options();
    EXPECT_EQ(options.photo + options.names + options.poi, 0);
    // The flag block is taken whole or not at all, so even the complete flag 2 is ignored.
    EXPECT_EQ(wm_MapLayerFlag(2), 0);
    // Cut inside the options word: the options stay on.
    *wm_Win44Options() = ThreeDimOptions();
    // 178 bytes leave half of the four-byte options word. The options were put back on just
    // before, so their sum of 3 shows that the half word was not applied.
    ASSERT_EQ(Load(image.substr(0, 178)), 1);
    EXPECT_EQ(options.photo + options.names + options.poi, 3);
}

} // namespace
