// k5_sandbox_marine_settings DIR, k5_sandbox_hike_settings DIR: store the
// marine or the hiking program's settings in the sandbox DIR (see
// settings.h), as the sandbox tool stores the ski program's; scripts/run
// calls the program's writer before a run of K5_svx or K5_hike. Each binary
// links its edition's pages and block pair.
#include "tools/sandbox/settings.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const std::string name = std::filesystem::path(argc > 0 ? argv[0] : "").filename().string();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", name.c_str());
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    const std::string root = std::filesystem::canonical(argv[1], error).string();
    if (error) {
        std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), argv[1], error.message().c_str());
        return 1;
    }
    const std::string failure = sandbox_WriteSettings(root);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
        return 1;
    }
    return 0;
}
