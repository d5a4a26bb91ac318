// The log switches from the card's settings file, the log folders from
// "./charts.ini" and the self-check of the map's names against "test.ini",
// each in a working directory and sandbox root of its own.
#include "road/datamodel/LogSettings.h"
#include "road/datamodel/ThemeNameCheck.h"
#include "road/datamodel/tests/datamodel_map.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The working directory and K5_ROOT in a fresh folder.
class LogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-logsettings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        setenv("K5_ROOT", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        g_bPlayLog = 0;
        g_bTraceLog = 0;
        g_bGpsLog = 0;
        unsetenv("K5_ROOT");
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    std::string SettingsPath() const { return folder_ + "/mnt/SD/LogSetting.txt"; }
    // The switches after a read that starts with all of them on.
    std::string Read()
    {
        g_bPlayLog = 1;
        g_bTraceLog = 1;
        g_bGpsLog = 1;
        read_log_settings();
        std::string on;
        on += g_bPlayLog ? "P" : "-";
        on += g_bTraceLog ? "T" : "-";
        on += g_bGpsLog ? "G" : "-";
        return on;
    }

    std::string folder_;
    fs::path previous_;
};

TEST_F(LogFiles, SettingsSwitchOnlyWholeKeywordsOfTheFirstFourLines)
{
    const std::string line79(79, 'x');
    const std::string line80(80, 'x');
    const std::string line100(100, 'x');
    const struct {
        std::string text;
        const char* on;  // PLAYLOG, TRACELOG, GPSLOG
    } cases[] = {
        {"TRACELOG\nGPSLOG\n", "-TG"},
        {"ERRORLOG\nGPSLOG\nPLAYLOG\nTRACELOG\n", "PTG"},
        {"ERRORLOG\n", "---"},
        {"GPSLOG\nGPSLOG\n", "--G"},
        {"ERRORLOG\nERRORLOG\nGPSLOG\nERRORLOG\nTRACELOG\n", "--G"},
        {"TRACELOG \n", "---"},
        {" TRACELOG\n", "---"},
        {"tracelog\n", "---"},
        {"TRACELOG\r\n", "---"},
        {"GPSLOG\n" + line100 + "\nTRACELOG\n", "--G"},
        {line80 + "\nTRACELOG\n", "---"},
        {line79 + "\nTRACELOG\n", "-T-"},
        {"\n\nPLAYLOG", "P--"},
        {"", "---"},
    };
    for (const auto& c : cases) {
        WriteFile(SettingsPath(), c.text);
        EXPECT_EQ(Read(), c.on) << c.text;
    }
    // Without the file every switch is off.
    fs::remove(SettingsPath());
    EXPECT_EQ(Read(), "---");
}

TEST_F(LogFiles, AReadOnlySettingsFileIsRead)
{
    WriteFile(SettingsPath(), "TRACELOG\nPLAYLOG\n");
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0444), 0);
    ASSERT_EQ(chmod(fs::path(SettingsPath()).parent_path().c_str(), 0555), 0);
    EXPECT_EQ(Read(), "PT-");
    chmod(fs::path(SettingsPath()).parent_path().c_str(), 0755);
}

TEST_F(LogFiles, FoldersEndWithASlashAndFallBackToTheCardsLogFiles)
{
    const struct {
        const char* charts;  // null: no file
        const char* section;
        const char* given;
        const char* folder;
    } cases[] = {
        {"[TRACELOG]\nPath=/mnt/SD/logs\n", "TRACELOG", "", "/mnt/SD/logs/"},
        {"[TRACELOG]\nPath=/mnt/SD/logs/\n", "TRACELOG", "", "/mnt/SD/logs/"},
        {"[GPSLOG]\nPath=gps\n[TRACELOG]\nPath=trace\n", "GPSLOG", "", "gps/"},
        {nullptr, "TRACELOG", "", "/mnt/SD/LogFiles/"},
        {nullptr, "PLAYLOG", "mine", "mine/"},
        {nullptr, "PLAYLOG", "mine/", "mine/"},
        {"[GPSLOG]\nPath=gps\n", "PLAYLOG", "kept", "kept/"},
        // A section without the key, an empty or a blank value: no folder.
        {"[TRACELOG]\nName=x\n", "TRACELOG", "", "/mnt/SD/LogFiles/"},
        {"[TRACELOG]\nName=x\n", "TRACELOG", "mine", "/mnt/SD/LogFiles/"},
        {"[TRACELOG]\nPath=\n", "TRACELOG", "", "/mnt/SD/LogFiles/"},
        {"[TRACELOG]\nPath=   \n", "TRACELOG", "", "/mnt/SD/LogFiles/"},
    };
    for (const auto& c : cases) {
        fs::remove("charts.ini");
        if (c.charts != nullptr) {
            WriteFile(folder_ + "/charts.ini", c.charts);
        }
        std::string folder = c.given;
        GetLogFolder(c.section, "Path", folder);
        EXPECT_EQ(folder, c.folder) << (c.charts ? c.charts : "no file") << " " << c.section;
    }
}

// The self-check over the data utility's test map (its roads and points of
// interest named in the map's indexes).
class ThemeNames : public dmmap::DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        previous_ = fs::current_path();
        fs::current_path(Folder());
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        DataModelTest::TearDown();
    }
    // Runs the check; its printed lines into *printed.
    int32_t Check(std::string* printed)
    {
        ::testing::internal::CaptureStdout();
        const int32_t result = CheckThemeNames();
        *printed = ::testing::internal::GetCapturedStdout();
        return result;
    }

    fs::path previous_;
};

TEST_F(ThemeNames, EachListedIdGetsOneResultLine)
{
    // The test file the map's own names make, with one name changed and one
    // id the map does not hold; a section of a theme the reader does not know.
    std::map<std::string, std::string> roads = {{std::to_string(Id("via_roma")), "Via Roma"},
                                                {std::to_string(Id("corso")), "Corso Nuovo"},
                                                {"99999", "Nowhere"}};
    std::map<std::string, std::string> pois = {{std::to_string(Id("bar")), "Bar Centrale"},
                                               {std::to_string(Id("hotel")), "Hotel Roma"}};
    std::string test = "[nothere]\n12=Twelve\n[pois]\n";
    for (const auto& [key, name] : pois) {
        test += key + "=" + name + "\n";
    }
    test += "[roads]\n";
    for (const auto& [key, name] : roads) {
        test += key + "=" + name + "\n";
    }

    // The lines in the INI library's order of sections and keys.
    std::string expected = "Can not get names for all the ids listed in nothere\n"
                           "Name retrieved is not same as listed for 12 of theme nothere\n";
    for (const auto& [key, name] : pois) {
        expected += key + " SUCCESS \n";
    }
    for (const auto& [key, name] : roads) {
        expected += name == "Via Roma" ? key + " SUCCESS \n"
                                       : "Name retrieved is not same as listed for " + key + " of theme roads\n";
    }
    const struct {
        std::string dataPath;
        const char* folder;  // where the test file lies
    } cases[] = {
        {Folder() + "/maps", "maps/EU"},
        {Folder() + "/maps/", "maps/EU"},
        {"", "EU"},
    };
    for (const auto& c : cases) {
        WriteFile(Folder() + "/" + c.folder + "/test.ini", test);
        WriteFile(Folder() + "/charts.ini", "[CURRENTCHART]\nDataPath=" + c.dataPath + "\nName=EU\n");
        std::string printed;
        EXPECT_EQ(Check(&printed), 1) << c.dataPath;
        EXPECT_EQ(printed, expected) << c.dataPath;
    }
}

TEST_F(ThemeNames, WithoutAMapNameOrTestFileNothingIsChecked)
{
    const struct {
        const char* charts;  // null: no file
        int32_t result;
    } cases[] = {
        {nullptr, 0},
        {"[CURRENTCHART]\nDataPath=maps\n", 0},
        {"[CURRENTCHART]\nDataPath=maps\nName=\n", 0},
        {"[CURRENTCHART]\nName=EU\n", 1},
        {"[CURRENTCHART]\nDataPath=elsewhere\nName=EU\n", 1},
    };
    // A test file where a blank data path would lead.
    WriteFile(Folder() + "/ /EU/test.ini", "[roads]\n1=One\n");
    for (const auto& c : cases) {
        fs::remove("charts.ini");
        if (c.charts != nullptr) {
            WriteFile(Folder() + "/charts.ini", c.charts);
        }
        std::string printed;
        EXPECT_EQ(Check(&printed), c.result) << (c.charts ? c.charts : "no file");
        EXPECT_EQ(printed, "") << (c.charts ? c.charts : "no file");
    }
}

} // namespace
