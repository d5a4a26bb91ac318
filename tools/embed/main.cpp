// k5_embed INPUT OUTPUT SYMBOL HEADER [--strip-final-newline]
// Writes INPUT as a C++ source defining the constant string SYMBOL (declared
// in HEADER); with --strip-final-newline the text ends before the file's
// final line feed.
#include "tools/embed/embed.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "--strip-final-newline") == 0)) {
        std::fprintf(stderr, "usage: k5_embed INPUT OUTPUT SYMBOL HEADER [--strip-final-newline]\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "k5_embed: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream content;
    content << input.rdbuf();
    std::string text = content.str();
    if (argc == 6 && !text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::string name = argv[1];
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    std::ofstream output(argv[2], std::ios::binary);
    output << embed_TextAsSource(text, argv[3], argv[4], name);
    if (!output) {
        std::fprintf(stderr, "k5_embed: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
