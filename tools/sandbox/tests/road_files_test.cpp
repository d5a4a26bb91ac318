// The road program's files the sandbox lays out.
#include "road/core/CIniFile.h"
#include "tools/inifiles/inifiles.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/voiceprompts/voice_audio_folder.h"
#include "tools/voiceprompts/voiceprompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

using RoadFiles = SandboxTest;

// The text without the section (its header up to the next header).
std::string withoutSection(std::string text, const std::string& header)
{
    const size_t at = text.find(header);
    if (at != std::string::npos) {
        const size_t next = text.find("\n[", at);
        text.erase(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    }
    return text;
}

// Every file lies in the working directory the road program runs in, as
// the INI writer writes it; a second lay-out over the first writes the same.
// The turn angles are the program's own, ascending from the U-turn round
// to the sharp left in whole degrees; the rest is the sample's.
TEST_F(RoadFiles, TheProgramsFilesInTheWorkingDirectory)
{
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
        EXPECT_EQ(Read("/mnt/NAND/rvx/rg_configuresettings.ini"), inifiles_Text(inifiles_ConfigureSettings()));
        std::string charts = inifiles_Text(inifiles_ChartsIni());
        const std::string audio = "[AUDIO]\nPath=/mnt/SD/Audio/En\n";
        ASSERT_NE(charts.find(audio), std::string::npos);
        charts.replace(charts.find(audio), audio.size(), "[AUDIO]\nPath=/mnt/SD/Audio\narmPath=/mnt/SD/Audio/\n");
        EXPECT_EQ(Read("/mnt/NAND/rvx/charts.ini"), charts);
        CIniFile settings("/mnt/NAND/rvx/rvx.ini");
        int previous = 0;
        for (const char* key : {"ANGLE_U_TURN", "ANGLE_SHARP_RIGHT", "ANGLE_TURN_RIGHT", "ANGLE_BEAR_RIGHT",
                                "ANGLE_KEEP_RIGHT", "ANGLE_STRAIGHT", "ANGLE_KEEP_LEFT", "ANGLE_BEAR_LEFT",
                                "ANGLE_TURN_LEFT", "ANGLE_SHARP_LEFT"}) {
            std::string angle;
            ASSERT_EQ(settings.GetValue("WAYDESCRIPTOR", key, &angle), 1) << key;
            EXPECT_GE(std::stoi(angle), previous) << key;
            EXPECT_LT(std::stoi(angle), 360) << key;
            previous = std::stoi(angle);
        }
        const std::string rvx = withoutSection(Read("/mnt/NAND/rvx/rvx.ini"), "[WAYDESCRIPTOR]\n");
        std::string sample = withoutSection(inifiles_Text(inifiles_RvxIni()), "[WAYDESCRIPTOR]\n");
        // The automatic zoom runs on every fourth position.
        const std::string everyFifth = "MinSignalsToZoom=4\n";
        ASSERT_NE(sample.find(everyFifth), std::string::npos);
        sample.replace(sample.find(everyFifth), everyFifth.size(), "MinSignalsToZoom=3\n");
        const std::string list = "[PRESENTATION_SETTINGS]\n";
        EXPECT_EQ(rvx.substr(0, rvx.find(list)), sample.substr(0, sample.find(list)));
        EXPECT_EQ(Read("/mnt/NAND/rvx/rg_instructions.ini"), inifiles_Text(voiceprompts_InstructionTexts()));
    }
}

// The program keeps its settings in its folder (the setup file, a chosen
// chart): laying the sandbox out again, as every run does, leaves what it
// wrote; a fresh lay-out writes the samples anew.
TEST_F(RoadFiles, WhatTheProgramWroteLastsUntilAFreshLayOut)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    const std::string folder = std::string("/") + SANDBOX_ROAD_FOLDER + "/";
    const roaduserfiles::Bytes car = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    const roaduserfiles::Bytes walk = roaduserfiles::Setup(roaduserfiles::SampleSetup(4));
    ASSERT_TRUE(Write(folder + SANDBOX_ROAD_SETUP, std::string(walk.begin(), walk.end())));
    const char* const kInis[] = {"charts.ini", "rvx.ini", "rg_instructions.ini", "rg_configuresettings.ini"};
    std::vector<std::string> samples;
    for (const char* name : kInis) {
        samples.push_back(Read(folder + name));
        ASSERT_TRUE(Write(folder + name, samples.back() + "[EDITED]\nValue=1\n"));
    }
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    EXPECT_EQ(Read(folder + SANDBOX_ROAD_SETUP), std::string(walk.begin(), walk.end()));
    for (size_t i = 0; i < std::size(kInis); ++i) {
        EXPECT_EQ(Read(folder + kInis[i]), samples[i] + "[EDITED]\nValue=1\n") << kInis[i];
    }
    ASSERT_EQ(sandbox_WriteRoadFiles(root_, true), "");
    EXPECT_EQ(Read(folder + SANDBOX_ROAD_SETUP), std::string(car.begin(), car.end()));
    for (size_t i = 0; i < std::size(kInis); ++i) {
        EXPECT_EQ(Read(folder + kInis[i]), samples[i]) << kInis[i];
    }
}

// The card's audio folder holds the build's voice settings and a wave
// prompt of every part in every language, the bytes of the build's; the
// instruction texts name each part in every language section.
TEST_F(RoadFiles, TheCardsAudioFolderHoldsEveryPromptPart)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    const std::filesystem::path built = voiceprompts_AudioFolder();
    EXPECT_EQ(Read("/mnt/SD/Audio/SpeechEngine.ini"), sandbox_ReadFile((built / "SpeechEngine.ini").string()));
    CIniFile texts("/mnt/NAND/rvx/rg_instructions.ini");
    for (const VoiceLanguage& language : voiceprompts_Languages()) {
        for (const VoicePart& part : voiceprompts_Parts()) {
            const std::string name = std::string(language.code) + "/wave/" + part.id + ".wav";
            const std::string wave = Read("/mnt/SD/Audio/" + name);
            EXPECT_GT(wave.size(), 44u) << name;
            EXPECT_EQ(wave, sandbox_ReadFile((built / name).string())) << name;
            std::string text;
            EXPECT_EQ(texts.GetValue(language.code, part.id, &text), 1) << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Path("/mnt/SD/Audio/En.stamp")));
    // The voice settings read as the player reads them.
    CIniFile settings("/mnt/SD/Audio/SpeechEngine.ini");
    std::string wave, frequency;
    settings.GetValue("VOICE", "WaveEnable", &wave);
    settings.GetValue("SETTINGS", "Frequency", &frequency);
    EXPECT_EQ(wave, "1");
    EXPECT_EQ(frequency, std::to_string(VOICE_RATE));
}

// "charts.ini" names the chart the card holds and the setup file of a
// fresh device in car mode beside it; the chart has its user folders.
TEST_F(RoadFiles, ChartsIniNamesTheCardsChartAndAnExistingSetupFile)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
    CIniFile charts("/mnt/NAND/rvx/charts.ini");  // through the host's paths
    std::string dataPath, name, setup;
    charts.GetValue("CURRENTCHART", "DataPath", &dataPath);
    charts.GetValue("CURRENTCHART", "Name", &name);
    charts.GetValue("SETUPFILE", "Name", &setup);
    EXPECT_EQ(dataPath + "/" + name, std::string("/") + SANDBOX_ROAD_MAP);
    EXPECT_EQ(setup, SANDBOX_ROAD_SETUP);
    const roaduserfiles::Bytes car = roaduserfiles::Setup(roaduserfiles::SampleSetup(3));
    EXPECT_EQ(Read("/mnt/NAND/rvx/" + setup), std::string(car.begin(), car.end()));
    for (const char* user : {"routes", "avoids", "markers", "autolog"}) {
        EXPECT_TRUE(std::filesystem::is_directory(Path("/" + std::string(SANDBOX_ROAD_MAP) + "/user/" + user))) << user;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("/" + std::string(SANDBOX_ROAD_MAP) + "/map.prj.EU")));
}

// The road program's one presentation is the card's map project, which
// holds the presentation of every theme of the card.
TEST_F(RoadFiles, ThePresentationIsTheCardsMapProject)
{
    ASSERT_EQ(sandbox_WriteRoadFiles(root_), "");
    ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
    CIniFile rvx("/mnt/NAND/rvx/rvx.ini");
    std::string count, first;
    rvx.GetValue("PRESENTATION_SETTINGS", "PresentationCount", &count);
    rvx.GetValue("PRESENTATION_SETTINGS", "Presentation1", &first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, "/" + std::string(SANDBOX_ROAD_MAP) + "/map.prj.EU");
    CIniFile project(first);
    std::string value;
    for (const char* theme : {SANDBOX_ROUTING_THEME, SANDBOX_POI_THEME, SANDBOX_TOWNS_THEME, SANDBOX_AREA_THEME}) {
        EXPECT_EQ(project.GetValue("Themes", "ThemeCount", &value), 1);
        EXPECT_EQ(project.GetRawValue(theme, "Visible", &value), 1) << theme;
    }
    for (const char* key : {"MapExtents", "BackGroundColor", "-NightBackGroundColor", "FavouriteDisplayScale"}) {
        EXPECT_EQ(project.GetValue("View Settings", key, &value), 1) << key;
    }
    // The engine's scale records and cosmetic keys: one per layer key.
    for (const char* key : {"Roads0", "Roads1", "Roads2", "Towns10", "Towns11", "Pois40", "Pois62", "Areas70"}) {
        EXPECT_EQ(project.GetValue("Map Scales", key, &value), 1) << key;
    }
    EXPECT_EQ(project.GetRawValue("Cosmetic", "CursorColor", &value), 1);
    EXPECT_NE(value, "0");
    EXPECT_EQ(project.GetRawValue("Cosmetic", "-NightCursorColor", &value), 1);
    EXPECT_EQ(project.GetRawValue("Cosmetic", "NightCursorColor", &value), 1);
    EXPECT_NE(value, "0");
    EXPECT_EQ(project.GetValue("Cosmetic", "SchematicWidth", &value), 1);
    EXPECT_EQ(project.GetRawValue("Route", "ShortestColour", &value), 1);
    project.GetValue("View Settings", "FavouriteDisplayScale", &value);
    EXPECT_EQ(value, "5000");
}

// The category names of the chart's points of interest, in the section of
// the theme that holds them.
TEST_F(RoadFiles, TheChartsCategoryNames)
{
    ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
    CIniFile names("/" + std::string(SANDBOX_ROAD_MAP) + "/categorynames.ini");
    for (const SandboxPoi& poi : sandbox_RoadMap().pois) {
        std::string name;
        names.GetValue(SANDBOX_POI_THEME, std::to_string(poi.category), &name);
        EXPECT_FALSE(name.empty()) << int(poi.category);
    }
    std::string fuel;
    names.GetValue(SANDBOX_POI_THEME, "40", &fuel);
    EXPECT_EQ(fuel, "Fuel Station");
    // Their icons, one a line: each category its own, none the town's or
    // the village's sign (the map's codes 10 and 11).
    std::istringstream icons(Read("/" + std::string(SANDBOX_ROAD_MAP) + "/categories.ini"));
    std::set<int> seen;
    for (std::string line; std::getline(icons, line);) {
        const int icon = std::stoi(line);
        EXPECT_TRUE(seen.insert(icon).second) << icon;
        EXPECT_NE(icon, 10);
        EXPECT_NE(icon, 11);
    }
    EXPECT_EQ(seen.size(), 63u);
    EXPECT_EQ(seen.count(40), 1u) << "the fuel station's icon is the map's";
}

} // namespace
