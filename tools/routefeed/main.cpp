// k5_routefeed ROOT FILE [--from PLACE] [--to PLACE] [--leave-by PLACE]
//              [--speed KMH] [--wait SECONDS] [--stay SECONDS]
// Writes FILE, the GPS sentences of a drive over the road network of the
// sandbox ROOT (mnt/SD/EuropeMap/networkdata/Roads.net, as k5_sandbox
// create lays it out): standing at the start, the route to the destination
// at the speed (72 km/h), leaving it by the point off the route when one is
// given, and standing there on arrival. Places as routefeed.h's
// SandboxPlace reads them; by default from Castelnuovo to Bergdorf's
// Hauptstrasse, 200 m in, after 120 s of waiting, staying 60 s.
#include "tools/routefeed/routefeed.h"

#include "tools/sandbox/roadnetwork.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: k5_routefeed ROOT FILE [--from PLACE] [--to PLACE] [--leave-by PLACE] "
                         "[--speed KMH] [--wait SECONDS] [--stay SECONDS]\n");
    return 2;
}

bool count(const char* text, int32_t* out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < 0 || v > 86400) {
        return false;
    }
    *out = static_cast<int32_t>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    const std::string root = argv[1];
    const std::string file = argv[2];
    routefeed::Plan plan;
    plan.netPath = root + "/" + SANDBOX_ROAD_NETWORK + ".net";
    plan.waitSeconds = 120;
    plan.staySeconds = 60;
    std::string from = "Castelnuovo";
    std::string to = "Hauptstrasse@Bergdorf:200";
    std::string leaveBy;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const char* value = argv[++i];
        bool good = true;
        if (option == "--from") {
            from = value;
        } else if (option == "--to") {
            to = value;
        } else if (option == "--leave-by") {
            leaveBy = value;
        } else if (option == "--speed") {
            char* end = nullptr;
            plan.kmh = std::strtod(value, &end);
            good = *end == '\0' && plan.kmh > 0.0 && plan.kmh <= 250.0;
        } else if (option == "--wait") {
            good = count(value, &plan.waitSeconds);
        } else if (option == "--stay") {
            good = count(value, &plan.staySeconds);
        } else {
            good = false;
        }
        if (!good) {
            return usage();
        }
    }
    for (const auto& [text, point] : {std::pair{from, &plan.from}, {to, &plan.to}, {leaveBy, &plan.leaveBy}}) {
        if (!text.empty() && !routefeed::SandboxPlace(text, point)) {
            std::fprintf(stderr, "k5_routefeed: no place %s on the sandbox's card\n", text.c_str());
            return 1;
        }
    }
    // The router's lines about the route go nowhere.
    std::fflush(stdout);
    const int out = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    std::vector<routefeed::Fix> fixes;
    const std::string error = routefeed::Feed(plan, &fixes);
    std::fflush(stdout);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        close(out);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "k5_routefeed: %s\n", error.c_str());
        return 1;
    }
    std::string text;
    for (const std::string& second : routefeed::Sentences(fixes, routefeed::kFirstSecond)) {
        text += second;
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    const bool written = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "k5_routefeed: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("%s: %zu s of driving\n", file.c_str(), fixes.size());
    return 0;
}
