// k5_tidegen DIRECTORY
// Writes the tide engine's generated tables into DIRECTORY (marine/data):
// tc_fixed_tables.cpp, tc_node_tables.cpp and tc_moon_phase_table.cpp.
#include "tools/tidegen/tidegen.h"

#include <cstdio>
#include <fstream>
#include <string>

// Builds all three table sources in memory before opening the first output, then writes them in
// order into a directory that must already exist. A wrong argument count returns 2 and a failed
// write returns 1, leaving files written earlier in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_tidegen DIRECTORY\n");
        return 2;
    }
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"tc_fixed_tables.cpp", tidegen_FixedTablesSource()},
        {"tc_node_tables.cpp", tidegen_NodeTablesSource()},
        {"tc_moon_phase_table.cpp", tidegen_MoonPhaseSource()},
    };
    for (const auto& file : files) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        // Binary mode keeps the newlines as generated on every platform.
        std::ofstream out(path, std::ios::binary);
        if (!(out << file.text)) {
            std::fprintf(stderr, "k5_tidegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
