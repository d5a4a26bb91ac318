/*
 * Compares names from the map data reader with expected names in an INI file. The chart
 * configuration gives the folder; then each section's keys become ids, one reader call fetches
 * their names, and results are matched to keys by position. Mismatches are only printed and leave
 * the return value at 1.
 */
#include "road/datamodel/ThemeNameCheck.h"

#include "road/core/CIniFile.h"
#include "road/core/MYSTRING.h"
#include "road/mapreader/MapDataReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A value the INI library gives for a missing key (one blank) is no value.
std::string configured(const CIniFile& ini, const char* key)
{
    std::string value;
    ini.GetValue("CURRENTCHART", key, &value);
    return value.find_first_not_of(' ') == std::string::npos ? std::string() : value;
}

void print_line(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The key as a decimal number: leading white space skipped, an optional
// sign, up to the first other character; 0 without digits.
int32_t id_of(const std::string& key)
{
    // The cast keeps the low 32 bits, so the key "4294967297" gives id 1.
    return static_cast<int32_t>(std::strtoll(key.c_str(), nullptr, 10));
}

} // namespace

int32_t CheckThemeNames()
{
    const CIniFile charts("./charts.ini");
    std::string path = configured(charts, "DataPath");
    if (path.empty()) {
        path = "./";
    } else if (path.back() != '/') {
        // The parts are joined as plain text: "maps" and "eu" give "maps/eu/test.ini".
        path += '/';
    }
    const std::string name = configured(charts, "Name");
    if (name.empty()) {
        return 0;
    }
    const CIniFile test(path + name + "/" + "test.ini");
    std::vector<std::string> sections;
    test.GetSectionNames(sections);
    for (const std::string& section : sections) {
        std::vector<std::string> keys;
        test.GetKeyNames(section, keys);
        std::vector<int32_t> ids;
        ids.reserve(keys.size());
        // One id per key, duplicates included, so that ids[k] belongs to keys[k].
        for (const std::string& key : keys) {
            ids.push_back(id_of(key));
        }
        std::vector<MYSTRING> names;
        MAPDATAREADER_GetNamesForIds(-1, section, ids, &names);
        if (names.size() != keys.size()) {
            print_line("Can not get names for all the ids listed in " + section);
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string expected;
            test.GetValue(section, keys[k], &expected);
            // The bound check covers a short reply: with three keys and two names, the third key
            // is reported as a mismatch.
            if (k < names.size() && expected == names[k]) {
                print_line(keys[k] + " SUCCESS ");
            } else {
                print_line("Name retrieved is not same as listed for " + keys[k] + " of theme " + section);
            }
        }
    }
    return 1;
}
