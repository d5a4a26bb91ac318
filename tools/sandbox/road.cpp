// The road program's files in the sandbox: its settings in the working
// directory it runs in, made with the INI writer.
#include "tools/sandbox/sandbox.h"
#include "tools/inifiles/inifiles.h"

#include <filesystem>

namespace {

std::vector<IniSection> instructionsIni()
{
    return {
        {"INSTRUCTIONS", {{"TurnLeft", "Turn left"}, {"TurnRight", "Turn right"}, {"Straight", "Go straight"}}},
    };
}

} // namespace

std::string sandbox_WriteRoadFiles(const std::string& root)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(root) / SANDBOX_ROAD_FOLDER;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return "cannot create " + folder.string() + ": " + error.message();
    }
    const struct {
        const char* name;
        std::string contents;
    } files[] = {
        {"charts.ini", inifiles_Text(inifiles_ChartsIni())},
        {"rvx.ini", inifiles_Text(inifiles_RvxIni())},
        {"rg_instructions.ini", inifiles_Text(instructionsIni())},
        {SANDBOX_ROAD_SETUP, ""},
        {"rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings())},
    };
    for (const auto& file : files) {
        if (!sandbox_WriteFile((folder / file.name).string(), file.contents)) {
            return "cannot write " + std::string(SANDBOX_ROAD_FOLDER) + "/" + file.name;
        }
    }
    return "";
}
