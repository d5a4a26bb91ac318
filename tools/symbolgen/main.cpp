// k5_symbolgen [--check] DATA_FOLDER
// Draws the symbol descriptions (*.sym) of DATA_FOLDER (chart/plot/data, run
// from the repository root) and writes their generated sources beside them;
// with --check it only reports the sources that differ from what it draws.
#include "tools/symbolgen/symbolgen.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: k5_symbolgen [--check] DATA_FOLDER\n");
        return 2;
    }
    std::string folder = argv[argc - 1];
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::vector<SymOutput> outputs;
    std::string error;
    if (!sym_GenerateFolder(folder, folder + "/", &outputs, &error)) {
        std::fprintf(stderr, "k5_symbolgen: %s\n", error.c_str());
        return 1;
    }
    int differing = 0;
    for (const SymOutput& output : outputs) {
        const std::string path = folder + "/" + output.file;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in || text.str() != output.content) {
                std::printf("%s differs\n", path.c_str());
                ++differing;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary);
        out << output.content;
        if (!out) {
            std::fprintf(stderr, "k5_symbolgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return differing ? 1 : 0;
}
