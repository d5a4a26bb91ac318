// The INI library over a whole file: the input is the file, loaded, every
// section and key looked up (with a name that cannot be there), saved and
// loaded again to the same sections, keys and values (the raw lookup gives
// them too, but for colour keys); saving the reloaded object writes the
// same bytes. The input's length chooses the palette.
// Then the three configuration readers read the file twice each: the main
// configuration, the map project and the category names.
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "road/core/CIniFile.h"
#include "road/core/RVX_APP_VARIABLES.h"
#include "road/core/RVX_CAT_NAMES_VAIABLES.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/core_neighbours.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "/mnt/SD/FUZZ/input.ini";

using Content = std::map<std::string, std::map<std::string, std::string>>;

// What the object shows: every section with its keys and their values.
Content contentOf(const CIniFile& ini)
{
    Content content;
    std::vector<std::string> sections;
    fuzz_Require(ini.GetSectionNames(sections) == 1, "the section names are refused");
    for (const std::string& section : sections) {
        std::map<std::string, std::string>& keys = content[section];
        std::vector<std::string> names;
        fuzz_Require(ini.GetKeyNames(section, names) == 1, "a loaded section has no key set");
        for (const std::string& key : names) {
            std::string value;
            fuzz_Require(ini.GetValue(section, key, &value) == 1, "a listed key is not found");
            fuzz_Require(value.size() <= 255, "a value longer than 255 characters");
            // The raw lookup differs only by the colour rule.
            std::string raw;
            fuzz_Require(ini.GetRawValue(section, key, &raw) == 1 && raw.size() <= 255, "the raw lookup misses a key");
            fuzz_Require(raw == value || key.find("Colo") != std::string::npos, "a raw value differs without colour");
            keys[key] = value;
        }
        // No key holds a line end, and no section name a ']'.
        std::string out = "kept";
        fuzz_Require(ini.GetValue(section, "\n", &out) == 0 && out == " ", "a missing key is not one blank");
        out = "kept";
        fuzz_Require(ini.GetValue("]", section, &out) == 0 && out == "kept", "a missing section changes the text");
    }
    return content;
}

std::string fileText()
{
    std::ifstream in(host_Path(kFile), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The main configuration: the counts bound their lists, the defaults keep
// angles and road speeds positive, and a second reading gives the same.
void readMainConfiguration()
{
    RVX_APP_VARIABLES first;
    first.Read(kFile);
    fuzz_Require(first.PresentationNames.size() == first.PresentationCount, "presentation names beside their count");
    for (int16_t angle : first.Angles) {
        fuzz_Require(angle >= 0, "a negative turn angle");
    }
    for (int16_t angle : first.SplitAngles) {
        fuzz_Require(angle >= 0, "a negative split angle");
    }
    for (int16_t speed : first.RoadSpeeds) {
        fuzz_Require(speed > 0, "a road speed of 0 or less");
    }
    const int32_t cacheSize = grouterCacheSize;
    RVX_APP_VARIABLES again = first;
    again.Read(kFile);
    fuzz_Require(again.SpeedThresholds == first.SpeedThresholds && again.Corrections == first.Corrections &&
                     again.PresentationNames == first.PresentationNames && grouterCacheSize == cacheSize,
                 "a second reading differs");
}

// The map project and the category names: the kept object shows the file's
// content, and a second reading replaces the first.
void readMapProject(const Content& content)
{
    RVX_MAP_VARIABLES project;
    project.Read(kFile);
    const std::vector<std::string> themes = project.Themes;
    project.Read(kFile);
    fuzz_Require(project.Themes == themes, "a second reading of the map project differs");
    fuzz_Require(project.MapProjectFile && contentOf(*project.MapProjectFile) == content, "the kept project differs");

    RVX_CAT_NAMES_VAIABLES names;
    names.Load(kFile);
    names.Load(kFile);
    fuzz_Require(names.CategoryNamesFile && contentOf(*names.CategoryNamesFile) == content,
                 "the kept category names differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    nPresentation = static_cast<uint8_t>(size & 1);
    fuzz_WriteFile(kFile, data, size);
    CIniFile loaded(kFile);
    const Content content = contentOf(loaded);
    fuzz_Require(loaded.Save() == 1, "the save fails");
    const std::string saved = fileText();
    CIniFile reloaded(kFile);
    fuzz_Require(contentOf(reloaded) == content, "the saved file loads to other content");
    fuzz_Require(reloaded.Save() == 1, "the second save fails");
    fuzz_Require(fileText() == saved, "saving the reloaded file writes other bytes");
    readMainConfiguration();
    readMapProject(content);
    return 0;
}
