// The road program's files in the sandbox: its folder on the flash with
// "charts.ini", "rvx.ini", "rg_instructions.ini" and the setup file, and a
// placeholder chart "EuropeMap" on the card.
#include "tools/sandbox/sandbox.h"

#include "tools/inifiles/inifiles.h"

#include <filesystem>

namespace {

// Version 3: the old class coding, with which the program switches to car
// mode.
constexpr char kPlaceholderVersion = 3;

std::vector<IniSection> chartsIni()
{
    return {
        {"CURRENTCHART", {{"DataPath", "/mnt/SD"}, {"Name", "EuropeMap"}}},
        {"SETUPFILE", {{"Name", SANDBOX_ROAD_SETUP}}},
        {"AUDIO", {{"Path", "/mnt/SD/Audio"}}},
    };
}

std::vector<IniSection> instructionsIni()
{
    return {
        {"INSTRUCTIONS", {{"TurnLeft", "Turn left"}, {"TurnRight", "Turn right"}, {"Straight", "Go straight"}}},
    };
}

} // namespace

std::string sandbox_WriteRoadCard(const std::string& root)
{
    namespace fs = std::filesystem;
    const fs::path flash = fs::path(root) / SANDBOX_ROAD_FOLDER;
    const fs::path chart = fs::path(root) / "mnt/SD/EuropeMap";
    std::error_code error;
    fs::create_directories(flash, error);
    fs::create_directories(chart / "ConfigFiles", error);
    if (error) {
        return "cannot create the road program's folders: " + error.message();
    }
    const struct {
        fs::path path;
        std::string contents;
    } files[] = {
        {flash / "charts.ini", inifiles_Text(chartsIni())},
        {flash / "rvx.ini", inifiles_Text(inifiles_RvxIni())},
        {flash / "rg_instructions.ini", inifiles_Text(instructionsIni())},
        {flash / SANDBOX_ROAD_SETUP, ""},
        {chart / "map.prj.EU", inifiles_Text(inifiles_MapProject())},
        {chart / "categorynames.ini", inifiles_Text(inifiles_CategoryNames(2, 3))},
        {chart / "ConfigFiles/Cities.cty", std::string(1, kPlaceholderVersion)},
    };
    for (const auto& file : files) {
        if (!sandbox_WriteFile(file.path.string(), file.contents)) {
            return "cannot write " + file.path.string();
        }
    }
    return "";
}
