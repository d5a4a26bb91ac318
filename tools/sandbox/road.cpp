// The road program's files in the sandbox: its settings in the working
// directory it runs in, made with the INI writer.
#include "tools/sandbox/sandbox.h"
#include "tools/inifiles/inifiles.h"

#include <filesystem>

std::string sandbox_WriteRoadFiles(const std::string& root)
{
    std::error_code error;
    std::filesystem::create_directories(root + "/" + SANDBOX_ROAD_FOLDER, error);
    const std::string settings = std::string(SANDBOX_ROAD_FOLDER) + "/rg_configuresettings.ini";
    if (error || !sandbox_WriteFile(root + "/" + settings, inifiles_Text(inifiles_ConfigureSettings()))) {
        return "cannot write " + settings;
    }
    return "";
}
