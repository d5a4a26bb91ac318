// The log settings file on the card: the input is the file. The switches it
// sets must be those whose keyword stands whole on one of the first four
// lines, read as the program reads them (a line of 80 characters or more
// ends the reading), and every read first clears them.
#include "fuzz/fuzz_support.h"
#include "road/datamodel/LogSettings.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kFile = "/mnt/SD/LogSetting.txt";

struct Expected {
    uint8_t play = 0;
    uint8_t trace = 0;
    uint8_t gps = 0;
};

// The keywords of the first four lines, up to a line that does not fit 79
// characters. A NUL ends a line's text as it ends the program's buffer.
Expected expected_of(const uint8_t* data, size_t size)
{
    Expected on;
    size_t start = 0;
    for (int line = 0; line < 4 && start < size; ++line) {
        const void* newline = std::memchr(data + start, '\n', size - start);
        const size_t end = newline != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - data) : size;
        if (end - start > 79) {
            break;
        }
        const std::string text(reinterpret_cast<const char*>(data + start), end - start);
        const std::string word = text.substr(0, text.find('\0'));
        on.play |= word == "PLAYLOG" ? 1 : 0;
        on.trace |= word == "TRACELOG" ? 1 : 0;
        on.gps |= word == "GPSLOG" ? 1 : 0;
        start = end + 1;
    }
    return on;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_WriteFile(kFile, data, size);
    g_bPlayLog = 1;
    g_bTraceLog = 1;
    g_bGpsLog = 1;
    read_log_settings();
    const Expected on = expected_of(data, size);
    fuzz_Require(g_bPlayLog == on.play, "the playback switch does not follow the file");
    fuzz_Require(g_bTraceLog == on.trace, "the trace switch does not follow the file");
    fuzz_Require(g_bGpsLog == on.gps, "the GPS log switch does not follow the file");
    return 0;
}
