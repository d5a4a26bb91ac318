#include "road/userdata/CTripLogReader.h"

#include "platform/host.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHeadValueLines = 10;
constexpr int kHeadRuleLines = 3;

// The last ":"-separated piece of the line, empty when there is none.
const char* lastPiece(char* line)
{
    // strtok cuts the caller's buffer in place and the result points into it, so the buffer must
    // outlive the piece. "a:b: 12" gives " 12", and a line without ":" comes back whole.
    const char* piece = "";
    for (char* token = std::strtok(line, ":"); token != nullptr; token = std::strtok(nullptr, ":")) {
        piece = token;
    }
    return piece;
}

int32_t headValue(const char* text)
{
    // strtol skips the blank after the ":" and gives 0 for text without digits. The limits matter
    // where long is wider than 32 bits.
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

int32_t readInt32(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// True when the file name's extension (after its last ".") is "log".
bool isTextLog(const char* path)
{
    // Cutting at the last "/" first keeps a dot in a folder name from counting: "a.log/day" has no
    // extension.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && std::strcmp(dot + 1, "log") == 0;
}

} // namespace

CTripLogReader::CTripLogReader(const char* path)
{
    const bool fits = path != nullptr && std::strlen(path) <= TRIPLOG_PATH_CHARS;
    const bool text = fits && isTextLog(path);
    if (fits) {
        std::memcpy(text ? logPath : binPath, path, std::strlen(path) + 1);
    }
    if (text) {
        OpenText();
    } else if (fits) {
        OpenBinary();
    }
    // ReadRoadIds closes its file, so binFile is null even after a good read and binaryRead has to
    // tell the two apart.
    if (logFile == nullptr && !binaryRead) {
        std::printf("failed to open AutoLog file\n");
    }
}

CTripLogReader::~CTripLogReader() { Close(); }

void CTripLogReader::Close()
{
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

void CTripLogReader::OpenText()
{
    logFile = std::fopen(host_Path(logPath).c_str(), "r");
    if (logFile != nullptr) {
        ReadSummary();
    }
}

void CTripLogReader::OpenBinary()
{
    binFile = std::fopen(host_Path(binPath).c_str(), "rb+");
    if (binFile != nullptr) {
        ReadRoadIds();
    }
}

void CTripLogReader::ReadRoadIds()
{
    roadIds.clear();
    uint8_t bytes[4];
    // Only whole groups of four bytes count: a file of 10 bytes gives two ids and its last two
    // bytes are dropped.
    while (std::fread(bytes, 1, sizeof bytes, binFile) == sizeof bytes) {
        roadIds.push_back(readInt32(bytes));
    }
    std::fclose(binFile);
    binFile = nullptr;
    binaryRead = true;
}

void CTripLogReader::ReadSummary()
{
    std::fseek(logFile, 0, SEEK_SET);
    // Zeroed so that a head with missing lines gives an empty date and zeros for the missing
    // numbers.
    char values[kHeadValueLines][TRIPLOG_LINE_SIZE] = {};
    for (int line = 0; line < kHeadValueLines; ++line) {
        char text[TRIPLOG_LINE_SIZE] = {};
        if (std::fgets(text, sizeof text, logFile) != nullptr) {
            std::snprintf(values[line], sizeof values[line], "%s", lastPiece(text));
        }
    }
    std::memset(summary.date, 0, sizeof summary.date);
    std::memcpy(summary.date, values[0], strnlen(values[0], sizeof summary.date - 1));
    summary.travelTime = headValue(values[1]);
    summary.waitTime = headValue(values[2]);
    summary.distance = headValue(values[3]);
    summary.averageSpeed = static_cast<float>(headValue(values[4]));
    summary.maximumSpeed = static_cast<float>(headValue(values[5]));
    summary.recordCount = headValue(values[6]);
    summary.maximumAltitude = headValue(values[7]);
    summary.ascent = headValue(values[8]);
    summary.descent = headValue(values[9]);
    for (int line = 0; line < kHeadRuleLines; ++line) {
        char text[TRIPLOG_LINE_SIZE];
        if (std::fgets(text, sizeof text, logFile) == nullptr) {
            break;
        }
    }
}

void CTripLogReader::GetSummary(TRIPLOG_SUMMARY& out) const
{
    if (logFile != nullptr) {
        out = summary;
    }
}

std::vector<int32_t>& CTripLogReader::GetRoadIds(std::vector<int32_t>& out) const
{
    if (binaryRead) {
        out = roadIds;
    }
    return out;
}

int CTripLogReader::ReadLinesForward(TRIPLOG_LINE* out, uint32_t first, uint32_t count)
{
    return ReadFrom(out, first, count);
}

int CTripLogReader::ReadLinesBackward(TRIPLOG_LINE* out, uint32_t end, uint32_t count)
{
    const uint32_t first = end > count ? end - count : 0;
    return ReadFrom(out, first, count);
}

// Lines from first on (the last known line when first lies beyond the lines
// read so far), recording where each next line starts.
int CTripLogReader::ReadFrom(TRIPLOG_LINE* out, uint32_t first, uint32_t count)
{
    if (logFile == nullptr) {
        return -1;
    }
    if (lineOffsets.empty()) {
        lineOffsets.push_back(std::ftell(logFile));
        first = 0;
    } else if (first >= lineOffsets.size()) {
        first = static_cast<uint32_t>(lineOffsets.size() - 1);
    }
    std::fseek(logFile, lineOffsets[first], SEEK_SET);
    uint32_t read = 0;
    while (read < count && std::fgets(out[read].text, sizeof out[read].text, logFile) != nullptr) {
        out[read].index = first + read;
        if (lineOffsets.size() == first + read + 1) {
            lineOffsets.push_back(std::ftell(logFile));
        }
        ++read;
    }
    return static_cast<int>(read);
}
