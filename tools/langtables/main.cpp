// k5_langtables DATA_DIR OUTPUT
// Reads the front end's text sources of DATA_DIR (english.txt and the ten
// translations) and writes the C++ source of its language tables to OUTPUT.
#include "tools/langtables/langtables.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: k5_langtables DATA_DIR OUTPUT\n");
        return 2;
    }
    std::string source, error;
    if (!lt_BuildSource(argv[1], &source, &error)) {
        std::fprintf(stderr, "k5_langtables: %s\n", error.c_str());
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output << source;
    if (!output) {
        std::fprintf(stderr, "k5_langtables: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
