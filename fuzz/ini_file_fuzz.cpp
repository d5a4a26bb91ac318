// The INI library over a whole file: the input is the file, loaded, every
// section and key looked up (with a name that cannot be there), saved and
// loaded again to the same sections, keys and values; saving the reloaded
// object writes the same bytes. The input's length chooses the palette.
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "road/core/CIniFile.h"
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
    return 0;
}
