// k5_langtables [SET] DATA_DIR OUTPUT
// Reads the text sources of a set of language tables from DATA_DIR (english.txt
// and the translations) and writes the C++ source of its tables to OUTPUT.
// SET is "frontend" (the default: frontend/data/) or "road" (road/core/data/).
#include "tools/langtables/langtables.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: k5_langtables [frontend|road] DATA_DIR OUTPUT\n");
        return 2;
    }
    const LtTableSet* set = argc == 4 ? lt_FindSet(argv[1]) : &lt_FrontEndSet;
    if (!set) {
        std::fprintf(stderr, "k5_langtables: no set of tables named %s\n", argv[1]);
        return 2;
    }
    const char* dataDir = argv[argc - 2];
    const char* outputPath = argv[argc - 1];
    std::string source, error;
    if (!lt_BuildSource(dataDir, &source, &error, *set)) {
        std::fprintf(stderr, "k5_langtables: %s\n", error.c_str());
        return 1;
    }
    std::ofstream output(outputPath, std::ios::binary);
    output << source;
    if (!output) {
        std::fprintf(stderr, "k5_langtables: cannot write %s\n", outputPath);
        return 1;
    }
    return 0;
}
