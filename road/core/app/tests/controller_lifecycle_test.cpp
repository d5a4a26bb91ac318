// The controller's construction, Initialise (the files it reads, twice in a
// row, missing and old map data), UnInitializeController and the use case.
#include "road/core/CIniFile.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/tests/road_folder_test.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "tools/inifiles/inifiles.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

// The strings follow the form in which app_Calls records a call, its name and then its arguments.
// The same string is the key into app_Results, so a test can both look for a box and choose what
// showing it returns.
constexpr const char* kNoMapBox = "wm_MsgBoxShowRequest 68 63 58 59";
constexpr const char* kCarModeBox = "wm_MsgBoxShowRequest 238 316";

class ControllerLifecycleTest : public RoadFolderTest {
protected:
    void SetUp() override
    {
        RoadFolderTest::SetUp();
        // These two files lie in the program's own folder rather than in a chart, so they are
        // written once here for every test, while Chart() writes what differs between charts. The
        // speed of 77 comes back through GetAppVariables().
        ASSERT_TRUE(Write("/mnt/NAND/rvx/rvx.ini", "[GPSSIMULATOR]\nSpeed=77\n"));
        ASSERT_TRUE(Write("/mnt/NAND/rvx/rg_instructions.ini", "[INSTRUCTIONS]\nTurnLeft=Turn left\n"));
    }
    // A chart folder with its map project (routing theme "roads"), its
    // category names and, for a version of 0 or more, its version file.
    void Chart(const std::string& folder, const std::string& category, int version = 4)
    {
        std::error_code error;
        std::filesystem::create_directories(Path(folder + "ConfigFiles"), error);
        ASSERT_FALSE(error);
        ASSERT_TRUE(Write(folder + "map.prj.EU", inifiles_Text(inifiles_MapProject())));
        ASSERT_TRUE(Write(folder + "categorynames.ini", "[CATEGORIES]\nName1=" + category + "\n"));
        if (version >= 0) {
            // The version is stored as one raw byte, not as a digit: 4 writes the byte 0x04. The
            // counted string constructor also keeps a version of 0, which a C string would take
            // for its end.
            ASSERT_TRUE(Write(folder + "ConfigFiles/Cities.cty", std::string(1, static_cast<char>(version))));
        }
    }
    // Reads from the category file the controller holds at the moment, so it tells which chart was
    // loaded last. With no file loaded the name stays empty and the caller's comparison fails
    // instead of a null being followed.
    static std::string Category()
    {
        const auto& file = GetController()->GetCatNamesObj()->CategoryNamesFile;
        std::string name;
        if (file) {
            file->GetValue("CATEGORIES", "Name1", &name);
        }
        return name;
    }
};

TEST_F(ControllerLifecycleTest, ConstructionValues)
{
    const time_t before = std::time(nullptr);
    // A controller of its own, not the one from GetController(), so that the values read are those
    // the constructor left.
    CNewRVXController controller;
    const time_t after = std::time(nullptr);
    EXPECT_EQ(controller.GetNavigator(), nullptr);
    EXPECT_EQ(controller.GetGuidanceTexts(), nullptr);
    EXPECT_EQ(controller.GetAppSetupInfo(), nullptr);
    EXPECT_EQ(controller.m_pMapView, nullptr);
    EXPECT_EQ(controller.m_pBarometerView, nullptr);
    EXPECT_TRUE(controller.GetViewList().empty());
    EXPECT_EQ(controller.GetActiveView(), nullptr);
    EXPECT_EQ(controller.m_activeViewIndex, 0);
    EXPECT_EQ(controller.m_matchedInfo.x, -1);
    EXPECT_EQ(controller.m_matchedInfo.y, -1);
    EXPECT_EQ(controller.m_selectionKindWord, 0);
    EXPECT_EQ(controller.m_gpsSeen, 0);
    // The constructor puts the last position time 60 seconds into the past. Reading the clock on
    // both sides allows for a second passing in between: with before 1000 and after 1001, 940 and
    // 941 both pass.
    EXPECT_GE(controller.GetLastPositionTime(), before - 60);
    EXPECT_LE(controller.GetLastPositionTime(), after - 60);
}

TEST_F(ControllerLifecycleTest, InitialiseReadsTheChartAndTheWorkingDirectory)
{
    Chart("/mnt/SD/EU/", "Fuel");
    CNewRVXController* controller = GetController();
    // Italy is chosen beforehand so that the last two checks can see Initialise undo the choice.
    // No name in the list is empty, and the index ends at -1.
    wm_CountryWinGet()->m_countryNames = {"France", "Italy"};
    wm_CountryWinGet()->m_chosenName = "Italy";
    wm_CountryWinGet()->m_chosenIndex = 1;
    controller->Initialise("/mnt/SD/EU/");
    EXPECT_TRUE(Called("MAPDATAREADER_Initialise /mnt/SD/EU/map.prj.EU"));
    EXPECT_EQ(controller->GetMapVariables()->DefaultRoutingTheme, "roads");
    // The path is put together from the chart folder, "networkdata/", the routing theme of the map
    // project ("roads") and ".net".
    EXPECT_EQ(controller->GetAppVariables()->NetworkFile, "/mnt/SD/EU/networkdata/roads.net");
    EXPECT_TRUE(Called("CNavigator::Initialise /mnt/SD/EU/networkdata/roads.net roads"));
    EXPECT_EQ(controller->GetAppVariables()->Speed, 77);
    EXPECT_EQ(Category(), "Fuel");
    ASSERT_NE(controller->GetGuidanceTexts(), nullptr);
    // Pointers are compared: the navigator has to receive the controller's own text file object,
    // not a copy.
    EXPECT_EQ(app_NavigatorGuidance, controller->GetGuidanceTexts());
    std::string text;
    controller->GetGuidanceTexts()->GetValue("INSTRUCTIONS", "TurnLeft", &text);
    EXPECT_EQ(text, "Turn left");
    EXPECT_EQ(controller->GetViewList().size(), app_ViewCount);
    EXPECT_EQ(app_Calls.back(), "CreateViews");
    // The empty name is chosen in the country window.
    EXPECT_EQ(wm_CountryWinGet()->m_chosenIndex, -1);
    EXPECT_EQ(wm_CountryWinGet()->m_chosenName, "");
}

TEST_F(ControllerLifecycleTest, InitialiseTwiceReleasesTheFirstChart)
{
    Chart("/mnt/SD/EU/", "Fuel");
    Chart("/mnt/SD/AlpsMap/", "Food");
    CNewRVXController* controller = GetController();
    controller->Initialise("/mnt/SD/EU/");
    // Gives the first navigator a route to lose. The calls are cleared next, so the positions
    // below come from the second Initialise alone.
    app_RouteLinks = 12;
    app_Calls.clear();
    controller->Initialise("/mnt/SD/AlpsMap/");
    // One navigator after two calls of Initialise means that the first was destroyed and not just
    // replaced.
    EXPECT_EQ(app_Navigators, 1);
    // The old chart is taken down in a fixed order: route, map reader, navigator, views. Only then
    // is the new map opened.
    EXPECT_LT(Position("CNavigator::ClearRoute"), Position("MAPDATAREADER_UnInitialise"));
    EXPECT_LT(Position("MAPDATAREADER_UnInitialise"), Position("~CNavigator"));
    EXPECT_LT(Position("~CNavigator"), Position("DeleteViews"));
    EXPECT_LT(Position("DeleteViews"), Position("MAPDATAREADER_Initialise /mnt/SD/AlpsMap/map.prj.EU"));
    EXPECT_LT(Position("CNavigator"), Position("CreateViews"));
    EXPECT_EQ(Category(), "Food");
    EXPECT_EQ(controller->GetAppVariables()->NetworkFile, "/mnt/SD/AlpsMap/networkdata/roads.net");
    EXPECT_EQ(controller->GetNavigator()->GetRouteLinkCount(), 0);

    controller->UnInitializeController();
    EXPECT_EQ(controller->GetNavigator(), nullptr);
    EXPECT_TRUE(controller->GetViewList().empty());
    EXPECT_EQ(app_Navigators, 0);
    // Without a navigator: nothing.
    app_Calls.clear();
    controller->UnInitializeController();
    EXPECT_TRUE(app_Calls.empty());
}

TEST_F(ControllerLifecycleTest, MapDataMissing)
{
    CNewRVXController* controller = GetController();
    // The box cannot be shown: Initialise just returns.
    app_Results[kNoMapBox] = 0;
    // No Chart() was written, so the folder does not exist. The 0 set for the box stands in place
    // of the usual 0x80000000, and Initialise gives up before it makes a navigator or views.
    controller->Initialise("/mnt/SD/GoneMap/");
    EXPECT_TRUE(Called(kNoMapBox));
    EXPECT_EQ(controller->GetNavigator(), nullptr);
    EXPECT_TRUE(controller->GetViewList().empty());
    EXPECT_FALSE(Called("wm_InstallMarineLauncher"));
    EXPECT_FALSE(Called("wm_HaltDevice"));
    EXPECT_FALSE(Called("CreateViews"));

    // Shown: ten seconds, the program switch and the halt.
    app_Calls.clear();
    // Without a set result the box returns 0x80000000 again, which Initialise takes as shown.
    app_Results.clear();
    const auto start = std::chrono::steady_clock::now();
    controller->Initialise("/mnt/SD/GoneMap/");
    // The wait is real time, so this test takes at least ten seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_LT(Position(kNoMapBox), Position("wm_InstallMarineLauncher"));
    EXPECT_LT(Position("wm_InstallMarineLauncher"), Position("wm_HaltDevice"));
    // The checks above only compare positions; this one makes sure that the halt itself is in the
    // list.
    EXPECT_LT(Position("wm_HaltDevice"), static_cast<ptrdiff_t>(app_Calls.size()));
    EXPECT_EQ(controller->GetNavigator(), nullptr);
}

TEST_F(ControllerLifecycleTest, OldMapDataSwitchesToCar)
{
    // The line depends on the version alone, the switch on the mode as well. Version 3 with mode 6
    // prints the line and ends in mode 3, version 3 with mode 4 prints it but stays at 4, and
    // version 4 leaves mode 6 as it is.
    struct Row {
        int version;  // -1: no version file, which reads as 0
        int32_t mode;
        bool line;
        int32_t modeAfter;
    };
    const Row rows[] = {
        {3, 6, true, 3}, {3, 5, true, 3}, {3, 7, true, 3}, {3, 4, true, 4}, {3, 3, true, 3},
        {-1, 5, true, 3}, {4, 6, false, 6}, {4, 5, false, 5},
    };
    for (const Row& row : rows) {
        // Without this the row with version -1 would still find the Cities.cty of the row before
        // it.
        std::filesystem::remove_all(Path("/mnt/SD/EU"));
        Chart("/mnt/SD/EU/", "Fuel", row.version);
        // Takes down the previous row's navigator before the calls are cleared, so that its
        // teardown is not among the calls checked for this row.
        GetController()->UnInitializeController();
        app_Calls.clear();
        wm_SetSetupMode(row.mode);
        testing::internal::CaptureStdout();
        GetController()->Initialise("/mnt/SD/EU/");
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string what = std::to_string(row.version) + " " + std::to_string(row.mode);
        EXPECT_EQ(out.find("auto-switching to car mode\n") != std::string::npos, row.line) << what;
        EXPECT_EQ(wm_GetSetupMode(), row.modeAfter) << what;
        // Box and save go with a real change of mode, not with the printed line: for version 3 and
        // mode 4 both must be absent.
        const bool switched = row.modeAfter != row.mode;
        EXPECT_EQ(Called(kCarModeBox), switched) << what;
        EXPECT_EQ(Called("CSetupInfo::Save"), switched) << what;
        if (switched) {
            // The new mode is saved after the box and before the navigator is built.
            EXPECT_LT(Position(kCarModeBox), Position("CSetupInfo::Save"));
            EXPECT_LT(Position("CSetupInfo::Save"), Position("CNavigator"));
        }
        // Old map data does not stop the start-up, unlike missing map data.
        EXPECT_NE(GetController()->GetNavigator(), nullptr) << what;
    }
}

TEST_F(ControllerLifecycleTest, UseCasePlanOrNav)
{
    Chart("/mnt/SD/EU/", "Fuel");
    CNewRVXController* controller = GetController();
    controller->SetUseCasePlanOrNav(OPMODE_NAVIGATION);  // no navigator: nothing
    EXPECT_TRUE(app_Calls.empty());
    controller->Initialise("/mnt/SD/EU/");
    // Modes 1 and 5 both give use case 2. The closing 0 checks that the use case also goes back
    // from 2 to 0.
    const struct {
        int mode;
        int32_t useCase;
    } rows[] = {{0, 0}, {1, 2}, {5, 2}, {0, 0}};
    for (const auto& row : rows) {
        controller->SetUseCasePlanOrNav(static_cast<tagOPERATINGMODES>(row.mode));
        EXPECT_EQ(controller->GetNavigator()->GetUseCase(), row.useCase) << row.mode;
    }
}

} // namespace
