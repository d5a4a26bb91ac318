// k5_sandbox create [--fresh] DIR | remove DIR: lays out or removes a PC
// sandbox root; --fresh writes the road program's files anew over those it
// has kept (its settings).
// k5_sandbox run DIR [--nmea FILE | --drive] [--cwd SUBDIR] [--quiet]
// [--window WINDOW [--scale N]] -- PROGRAM [ARGUMENT...]: lays it out with
// the card the program needs (the marine card for K5_svx, else the outdoor
// card) and runs the program in it (see run.h), in DIR/SUBDIR when given,
// refused while another run holds DIR.
// k5_sandbox key DIR WORD...: sends keys and encoder turns to the program
// running in it (see keys.h).
// k5_sandbox speech DIR FILE: saves what was played on its sound device as
// a wave file (see speech.h).
#include "tools/sandbox/keys.h"
#include "tools/sandbox/marine_card.h"
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/run.h"
#include "tools/sandbox/sandbox.h"
#include "tools/sandbox/settings.h"
#include "tools/sandbox/speech.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: k5_sandbox create [--fresh] DIR | remove DIR\n"
                         "       k5_sandbox run DIR [--nmea FILE | --drive] [--cwd SUBDIR] [--quiet]\n"
                         "                      [--window WINDOW [--scale 1-4]] -- PROGRAM [ARGUMENT...]\n"
                         "       k5_sandbox key DIR KEY[:down|:up]|ENCODER+|ENCODER-|wait:MS...\n"
                         "       k5_sandbox speech DIR FILE.wav\n"
                         "keys:");
    for (const SandboxKey& key : SANDBOX_KEYS) {
        std::fprintf(stderr, " %s", key.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
}

int sendKeys(const char* dir, const std::vector<std::string>& words)
{
    std::error_code error;
    const std::string root = std::filesystem::canonical(dir, error).string();
    if (error) {
        std::fprintf(stderr, "k5_sandbox: %s: %s\n", dir, error.message().c_str());
        return 1;
    }
    const std::string failure = sandbox_SendKeys(root, words);
    if (!failure.empty()) {
        std::fprintf(stderr, "k5_sandbox: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    const char* command = argv[1];
    if (std::strcmp(command, "key") == 0) {
        return argc > 3 ? sendKeys(argv[2], std::vector<std::string>(argv + 3, argv + argc)) : usage();
    }
    if (std::strcmp(command, "speech") == 0) {
        const std::string failure = argc == 4 ? sandbox_SaveSpeech(argv[2], argv[3]) : "";
        if (!failure.empty()) {
            std::fprintf(stderr, "k5_sandbox: %s\n", failure.c_str());
        }
        return argc != 4 ? usage() : failure.empty() ? 0 : 1;
    }
    bool run = std::strcmp(command, "run") == 0;
    // create --fresh DIR
    const bool fresh = std::strcmp(command, "create") == 0 && argc == 4 && std::strcmp(argv[2], "--fresh") == 0;
    const char* dir = argv[fresh ? 3 : 2];
    if (!run && (argc != (fresh ? 4 : 3) || std::strcmp(dir, "--fresh") == 0 ||
                 (std::strcmp(command, "create") != 0 && std::strcmp(command, "remove") != 0))) {
        return usage();
    }
    SandboxRunOptions options;
    int programAt = 0;
    if (run) {
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--nmea") == 0 && i + 1 < argc && !options.drive) {
                options.nmeaFile = argv[++i];
            } else if (std::strcmp(argv[i], "--drive") == 0 && options.nmeaFile.empty()) {
                options.drive = true;
            } else if (std::strcmp(argv[i], "--cwd") == 0 && i + 1 < argc) {
                options.workDir = argv[++i];
            } else if (std::strcmp(argv[i], "--quiet") == 0) {
                options.quiet = true;
            } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
                options.window = argv[++i];
            } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc && argv[i + 1][0] >= '1' &&
                       argv[i + 1][0] <= '4' && argv[i + 1][1] == '\0') {
                options.scale = argv[++i][0] - '0';
            } else if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
                programAt = i + 1;
                break;
            } else {
                return usage();
            }
        }
        if (programAt == 0) {
            return usage();
        }
    }

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::string root = std::filesystem::canonical(dir, error).string();
    if (error) {
        std::fprintf(stderr, "k5_sandbox: %s: %s\n", dir, error.message().c_str());
        return 1;
    }
    if (std::strcmp(command, "remove") == 0) {
        sandbox_Remove(root);
        return 0;
    }
    if (run) {
        // One run a sandbox: the lock is held until this process and the
        // program (which inherits it) have ended. Under it, each run starts
        // as the device does after a reboot: no queue, semaphore or shared
        // memory of an earlier run is left.
        int lock = -1;
        const std::string refused = sandbox_LockRun(root, &lock);
        if (!refused.empty()) {
            std::fprintf(stderr, "k5_sandbox: %s\n", refused.c_str());
            return 1;
        }
        sandbox_RemoveIpc(root);
    }
    // The card the program needs: the marine program's own, else the
    // outdoor card.
    const bool marine = run && sandbox_IsMarineProgram(argv + programAt);
    std::string failure = sandbox_Create(root);
    if (failure.empty()) {
        failure = marine ? sandbox_WriteMarineCard(root) : sandbox_WriteCharts(root);
    }
    if (failure.empty() && !marine) {
        failure = sandbox_WriteTerrain3D(root);
    }
    if (failure.empty()) {
        failure = sandbox_WriteSettings(root);
    }
    if (failure.empty()) {
        failure = sandbox_WriteRoadFiles(root, fresh);
    }
    if (failure.empty()) {
        failure = sandbox_WriteRoadMap(root);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "k5_sandbox: %s\n", failure.c_str());
        return 1;
    }
    if (run) {
        if (!options.quiet) {
            std::fprintf(stderr, "sandbox: %s\n", root.c_str());
        }
        int status = sandbox_Run(root, options, argv + programAt);
        sandbox_RemoveIpc(root);
        return status;
    }
    std::printf("%s\n", root.c_str());
    return 0;
}
