// k5_sandbox_marine_settings DIR: stores the marine program's settings in
// the sandbox DIR (see settings.h), as the sandbox tool stores the ski
// program's; scripts/run calls it before a run of K5_svx.
#include "tools/sandbox/settings.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_sandbox_marine_settings DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    const std::string root = std::filesystem::canonical(argv[1], error).string();
    if (error) {
        std::fprintf(stderr, "k5_sandbox_marine_settings: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const std::string failure = sandbox_WriteSettings(root);
    if (!failure.empty()) {
        std::fprintf(stderr, "k5_sandbox_marine_settings: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
