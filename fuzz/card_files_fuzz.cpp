// The user's files on the card as the lists of routes, tracks, marker
// groups, logs and 3D datasets see them: names and dates from the input
// put into the card's data folders, then listed, sorted, paged forward and
// back twelve names at a time (with the line in memory as "CURRENT " or
// not), and given a free default name.
//
// The input is a flag byte (bit 0: a route, marker group and track are in
// memory) and then file records: a folder byte (the kind, 1-5, modulo 5),
// a 32-bit modification time, a name length and the name ('/' and NUL
// become '_').
#include "chart/cfa.h"
#include "chart/chart_status.h"
#include "chart/tests/chart_neighbours.h"
#include "fuzz/fuzz_support.h"
#include "platform/cfapi.h"
#include "platform/host.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int kKinds[] = {CFA_KIND_ROUTES, CFA_KIND_TRACKS, CFA_KIND_MARKERS, CFA_KIND_LOGS, CFA_KIND_DATASETS};
constexpr int kFolders[] = {CFA_DIR_ROUTES, CFA_DIR_TRACKS, CFA_DIR_MARKERS, CFA_DIR_LOGS, CFA_DIR_DATASETS};
constexpr size_t kMostFiles = 96;
// Pages turned each way: past the end of the longest list of the sizes fuzzed.
constexpr int kPagesTurned = 10;

std::string folderPath(int folder)
{
    char path[CFA_PATH_CHARS];
    cfa_GetPath(folder, path);
    return host_Path(path);
}

void clearFolders()
{
    for (int folder : kFolders) {
        std::error_code ignored;
        std::filesystem::remove_all(folderPath(folder), ignored);
        std::filesystem::create_directories(folderPath(folder), ignored);
    }
}

void putFile(int folder, uint32_t time, std::string name)
{
    for (char& c : name) {
        c = c == '/' || c == '\0' ? '_' : c;
    }
    if (name.empty() || name == "." || name == "..") {
        return;
    }
    const std::string path = folderPath(folder) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        return;  // a name the host's file system refuses
    }
    std::fclose(file);
    const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void checkPage(const CFViewFileInfoArray& page)
{
    fuzz_Require(page.count >= 0 && page.count <= CFA_PAGE_NAMES, "a page holds more than twelve names");
    for (int i = 0; i < page.count; ++i) {
        fuzz_Require(strnlen(page.entries[i].name, CFA_NAME_BYTES) <= CFA_NAME_CHARS,
                     "a listed name is longer than eight characters");
    }
}

void pageThrough(int kind, int sort, int ascending, int direction)
{
    auto page = std::make_unique<CFViewFileInfoArray>();
    FileListCursor cursor = {};
    cfa_GetIniObjects(page.get(), &cursor, direction, CFA_PURPOSE_WITH_CURRENT, kind, sort, ascending);
    checkPage(*page);
    for (int way : {CFA_FORWARD, CFA_BACKWARD, CFA_FORWARD_2, CFA_BACKWARD_2}) {
        for (int turn = 0; turn < kPagesTurned; ++turn) {
            cfa_GetSeqObjects(page.get(), &cursor, way);
            checkPage(*page);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        fuzz_Sandbox();
        return cfa_Init() == KTX_SUCCESS;
    }();
    fuzz_Require(once, "the card folders do not start");
    FuzzInput guard;
    clearFolders();
    FuzzBytes in(data, size);
    const uint8_t flags = in.u8();
    neighbours.trackInMemory = (flags & 1) != 0;
    neighbours.lineInMemory = (flags & 1) != 0;
    for (size_t files = 0; !in.empty() && files < kMostFiles; ++files) {
        const int folder = kFolders[in.u8() % 5];
        const uint32_t time = in.u32();
        const uint8_t length = in.u8();
        putFile(folder, time, in.text(length));
    }
    for (int kind : kKinds) {
        for (int sort : {0, 1}) {
            pageThrough(kind, sort, flags >> 1 & 1, sort == 0 ? CFA_FORWARD : CFA_BACKWARD);
        }
        char name[CFA_NAME_BYTES] = {};
        if (cfa_GetDefaultName(name, kind) == KTX_SUCCESS) {
            fuzz_Require(strnlen(name, sizeof name) <= CFA_NAME_CHARS, "a default name is too long");
        }
    }
    return 0;
}
