// The day's trip log of the road program ("<date>.log" and "<date>.bin"):
// the input is both files. The reader pages through every track line four
// at a time with consecutive indices and lines of at most 99 characters,
// reads the same lines back page by page backwards, and takes the whole
// ids of the ".bin"; a writer resumes the day, takes two roads and closes
// it, after which the head reads back with the writer's record count, the
// track lines read before come first (but a last one without its line
// end, which the new lines continue) and the ids hold the old ones
// followed by the two new ones.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CTripLog.h"
#include "road/userdata/CTripLogReader.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/tests/triplog/triplog_calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kFolder = "/mnt/SD/FuzzMap/user/autolog/";
constexpr uint32_t kPage = 4;

std::vector<std::string> readForward(CTripLogReader& reader)
{
    std::vector<std::string> lines;
    TRIPLOG_LINE page[kPage];
    for (int n; (n = reader.ReadLinesForward(page, static_cast<uint32_t>(lines.size()), kPage)) > 0;) {
        fuzz_Require(n <= static_cast<int>(kPage), "more lines than asked");
        for (int i = 0; i < n; ++i) {
            fuzz_Require(page[i].index == lines.size(), "a line index out of order");
            fuzz_Require(std::strlen(page[i].text) < sizeof page[i].text, "a line without its terminator");
            lines.emplace_back(page[i].text);
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    triplog_Reset(2026, 1, 1, 10, 0, kFolder);
    const std::string log = std::string(kFolder) + "01Jan2026.log";
    const std::string bin = std::string(kFolder) + "01Jan2026.bin";
    fuzz_WriteFile(log, data, size);
    fuzz_WriteFile(bin, data, size);
    std::vector<int32_t> stored;
    std::vector<std::string> lines;
    {
        CTripLogReader reader(log.c_str());
        lines = readForward(reader);
        for (uint32_t end = static_cast<uint32_t>(lines.size()); end > 0; end = end > kPage ? end - kPage : 0) {
            TRIPLOG_LINE page[kPage];
            const int n = reader.ReadLinesBackward(page, end, kPage);
            const uint32_t first = end > kPage ? end - kPage : 0;
            fuzz_Require(n == static_cast<int>(std::min<uint32_t>(kPage, static_cast<uint32_t>(lines.size()) - first)),
                         "a backward page of another size");
            for (int i = 0; i < n; ++i) {
                fuzz_Require(lines[first + i] == page[i].text, "a line reads otherwise backwards");
            }
        }
        CTripLogReader ids(bin.c_str());
        ids.GetRoadIds(stored);
        fuzz_Require(stored.size() == size / 4, "the ids are not the whole ones");
    }
    int32_t records = 0;
    {
        CTripLog writer(log.c_str());
        TRIPLOG_POINT point{};
        for (int32_t id : {101, 102}) {
            std::snprintf(point.name, sizeof point.name, "Road %d", id);
            point.roadId = id;
            writer.AddPoint(point, false);
        }
        records = writer.summary.recordCount;
    }
    CTripLogReader head(log.c_str());
    TRIPLOG_SUMMARY summary{};
    head.GetSummary(summary);
    // A count below -999999999 is printed as that, to keep its 10 characters.
    fuzz_Require(summary.recordCount == std::max(records, -999999999), "the head does not read back");
    const std::vector<std::string> now = readForward(head);
    const bool lastCut = !lines.empty() && lines.back().find('\n') == std::string::npos;
    const auto kept = static_cast<std::ptrdiff_t>(lines.size() - (lastCut ? 1 : 0));
    const bool longEnough = static_cast<std::ptrdiff_t>(now.size()) >= kept;
    fuzz_Require(longEnough && std::equal(lines.begin(), lines.begin() + kept, now.begin()),
                 "the track lines read before are not kept");
    CTripLogReader ids(bin.c_str());
    std::vector<int32_t> after;
    ids.GetRoadIds(after);
    stored.push_back(101);
    stored.push_back(102);
    fuzz_Require(after == stored, "the ids are not the old ones and the new");
    return 0;
}
