// The road program's files in the sandbox: its settings in the working
// directory it runs in, made with the INI writer, its car-mode setup file
// made with the road user-file writer (each written when missing, or
// afresh when asked), the chart's user folders and the card's audio folder;
// its presentation is the card's map project.
#include "tools/sandbox/sandbox.h"
#include "tools/inifiles/inifiles.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/roadmap.h"
#include "tools/voiceprompts/voice_audio_folder.h"
#include "tools/voiceprompts/voiceprompts.h"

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

// The sample with the card's audio folder, whose wave folders are "wave/".
std::vector<IniSection> chartsIni()
{
    std::vector<IniSection> sections = inifiles_ChartsIni();
    for (IniSection& section : sections) {
        if (section.name == "AUDIO") {
            const std::string folder = "/" + std::string(SANDBOX_ROAD_AUDIO);
            section.keys = {{"Path", folder}, {"armPath", folder + "/"}};
        }
    }
    return sections;
}

// The build's audio folder laid onto the card: hard links where the file
// systems allow (the program only reads them), copies elsewhere.
std::string writeAudio(const std::string& root)
{
    namespace fs = std::filesystem;
    const fs::path from = voiceprompts_AudioFolder();
    const fs::path to = fs::path(root) / SANDBOX_ROAD_AUDIO;
    std::error_code error;
    if (!fs::is_regular_file(from / "SpeechEngine.ini", error)) {
        return "no voice prompts in " + from.string() + " (the k5_voice_audio target makes them)";
    }
    for (auto entry = fs::recursive_directory_iterator(from, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path target = to / fs::relative(entry->path(), from);
        if (entry->is_directory()) {
            fs::create_directories(target, error);
        } else if (entry->path().extension() != ".stamp") {
            fs::remove(target, error);
            fs::create_hard_link(entry->path(), target, error);
            if (error) {
                fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, error);
            }
        }
        if (error) {
            return "cannot lay out " + target.string() + ": " + error.message();
        }
    }
    return error ? "cannot read " + from.string() + ": " + error.message() : "";
}

} // namespace

std::string sandbox_WriteRoadFiles(const std::string& root, bool fresh)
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
        {"charts.ini", inifiles_Text(chartsIni())},
        {"rvx.ini", inifiles_Text(rvxIni())},
        {"rg_instructions.ini", inifiles_Text(voiceprompts_InstructionTexts())},
        {SANDBOX_ROAD_SETUP, setup},
        {"rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings())},
    };
    for (const auto& file : files) {
        // What the program has written since (its settings) is kept.
        if (!fresh && fs::exists(folder / file.name, error)) {
            continue;
        }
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
    return writeAudio(root);
}
