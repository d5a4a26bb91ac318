// The road program's files in the sandbox: its settings in the working
// directory it runs in, made with the INI writer, its car-mode setup file
// made with the road user-file writer, and the chart's user folders; its
// presentation is the card's map project.
#include "tools/sandbox/sandbox.h"
#include "tools/inifiles/inifiles.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/roadmap.h"

#include <filesystem>

namespace {

// The turn angles of the way descriptions, ascending from a U-turn round to
// a sharp left, and the split angles: the road program's own defaults.
const std::vector<IniKey> kWayDescriptor = {
    {"ANGLE_U_TURN", "10"},     {"ANGLE_SHARP_RIGHT", "68"}, {"ANGLE_TURN_RIGHT", "113"}, {"ANGLE_BEAR_RIGHT", "158"},
    {"ANGLE_KEEP_RIGHT", "158"}, {"ANGLE_STRAIGHT", "203"},   {"ANGLE_KEEP_LEFT", "248"},  {"ANGLE_BEAR_LEFT", "248"},
    {"ANGLE_TURN_LEFT", "293"},  {"ANGLE_SHARP_LEFT", "350"}, {"SPLIT_ANGLE1", "113"},     {"SPLIT_ANGLE2", "248"},
};

// The sample settings with the card's map project as the one presentation,
// the automatic zoom on every fourth position, its radius following the
// speed, and turn angles that describe the card's junctions.
std::vector<IniSection> rvxIni()
{
    std::vector<IniSection> sections = inifiles_RvxIni();
    for (IniSection& section : sections) {
        if (section.name == "WAYDESCRIPTOR") {
            section.keys = kWayDescriptor;
        }
        if (section.name == "APPLICATION") {
            for (IniKey& entry : section.keys) {
                if (entry.key == "MinSignalsToZoom") {
                    entry.value = "3";
                } else if (entry.key == "AutoZoomRadius") {
                    entry.value = "0";
                }
            }
        }
        if (section.name == "PRESENTATION_SETTINGS") {
            section.keys = {{"PresentationCount", "1"},
                            {"Presentation1", "/" + std::string(SANDBOX_ROAD_MAP) + "/map.prj.EU"}};
        }
    }
    return sections;
}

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
    const roaduserfiles::Bytes setupBytes = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    const std::string setup(setupBytes.begin(), setupBytes.end());
    const struct {
        const char* name;
        std::string contents;
    } files[] = {
        {"charts.ini", inifiles_Text(inifiles_ChartsIni())},
        {"rvx.ini", inifiles_Text(rvxIni())},
        {"rg_instructions.ini", inifiles_Text(instructionsIni())},
        {SANDBOX_ROAD_SETUP, setup},
        {"rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings())},
    };
    for (const auto& file : files) {
        if (!sandbox_WriteFile((folder / file.name).string(), file.contents)) {
            return "cannot write " + std::string(SANDBOX_ROAD_FOLDER) + "/" + file.name;
        }
    }
    // The user data's folders of the chart, which the program expects.
    for (const char* user : {"routes", "avoids", "markers", "autolog"}) {
        fs::create_directories(fs::path(root) / SANDBOX_ROAD_MAP / "user" / user, error);
        if (error) {
            return "cannot create the user folder " + std::string(user) + ": " + error.message();
        }
    }
    return "";
}
