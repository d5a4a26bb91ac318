// k5_sandbox create|remove DIR: lays out or removes a PC sandbox root.
#include "tools/sandbox/sandbox.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "create") != 0 && std::strcmp(argv[1], "remove") != 0)) {
        std::fprintf(stderr, "usage: k5_sandbox create|remove DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    std::string root = std::filesystem::canonical(argv[2], error).string();
    if (error) {
        std::fprintf(stderr, "k5_sandbox: %s: %s\n", argv[2], error.message().c_str());
        return 1;
    }
    if (std::strcmp(argv[1], "remove") == 0) {
        sandbox_Remove(root);
        return 0;
    }
    std::string failure = sandbox_Create(root);
    if (!failure.empty()) {
        std::fprintf(stderr, "k5_sandbox: %s\n", failure.c_str());
        return 1;
    }
    std::printf("%s\n", root.c_str());
    return 0;
}
