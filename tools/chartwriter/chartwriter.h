// Writes chart files (".qx2") for tests and benchmarks, from the record
// format as the chart files define it: tagged little-endian records (a
// 16-bit header of type, length-field size, flags and valid bit; the
// length; the data), the chart-info record at offset 0 with the presence
// value, a top-level chain ended by a type-0 record, the map directory and
// the map headers. It can also write damaged files.
//
// The writer knows nothing of the reader's structures, so that reading what
// it writes checks the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chartwriter {

constexpr uint32_t kPresence = 0x081273ABu;
constexpr uint32_t kEndOfChain = 0xFFFFFFFFu;
constexpr uint32_t kChartInfoLength = 130;   // data bytes, presence value included
constexpr uint32_t kMapHeaderLength = 52;

// Record types the writer produces.
enum RecordType : int {
    kLink = 0,
    kMapDirectory = 4,
    kChartInfo = 16,
    kMapHeader = 17,
    kTextBlock = 48,
};

// A little-endian byte image.
class Image {
public:
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    void u8(uint32_t value);
    void u16(uint32_t value);
    void u32(uint32_t value);
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    // Exactly n characters of the text, NUL-padded.
    void chars(const std::string& text, size_t n);
    void append(const std::vector<uint8_t>& more);
    void patch32(size_t at, uint32_t value);

private:
    std::vector<uint8_t> bytes_;
};

struct Record {
    int type = kLink;
    uint16_t flags = 0;       // header bits 8-14
    bool valid = true;        // header bit 15
    int lengthSize = 0;       // 1, 2 or 4; 0 takes the smallest that holds the length
    bool sizeCode3 = false;   // a four-byte length marked 11 instead of 10
    std::vector<uint8_t> data;
    std::optional<uint32_t> statedLength;  // a length field that does not match the data
};

// Appends the record and returns the offset of its first data byte.
size_t AppendRecord(Image& image, const Record& record);
// A type-0 record that continues the chain at target (kEndOfChain ends it).
Record LinkRecord(uint32_t target);
// A record of n data bytes of filler.
Record FillerRecord(int type, size_t n);

struct ChartInfoPlan {
    uint32_t presence = kPresence;
    uint8_t kind = 0;
    uint16_t titleTextId = 0;
    uint16_t codeTextId = 0;
    uint16_t prodSpec = 0;
    std::string firstDate = "20090101";   // YYYYMMDD
    std::string secondDate = "20090101";
    uint8_t horizontalDatum = 2;
    uint8_t verticalDatumTextId = 0;
    // The fields without a meaning are written as seed + n for the record's
    // item n, and the k-th value of a repeated item as seed + 100 n + k, cut
    // to their width, so that a reader's field order shows.
    uint32_t itemSeed = 0;
    uint32_t dataLength = kChartInfoLength;  // at least 4; shorter than the fields cuts them off
    bool deletedCopyFirst = false;  // a deleted copy stands at offset 0, the record follows it
};

struct MapPlan {
    int32_t xMin = 0;
    int32_t yMin = 0;
    int32_t xMax = 0;
    int32_t yMax = 0;
    uint32_t width = 1;    // stored pixels
    uint32_t height = 1;
    uint32_t itemSeed = 0; // the fields without a meaning, as in ChartInfoPlan
    int type = kMapHeader; // another type makes the directory point at a wrong record
    std::optional<uint32_t> offset;  // a directory entry pointing elsewhere
};

// A map with its bounds in metres and its size in stored pixels.
MapPlan Map(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, uint32_t width, uint32_t height);

struct ChartPlan {
    ChartInfoPlan info;
    // Records of the top-level chain between the chart info and the map
    // directory.
    std::vector<Record> topLevel;
    bool mapDirectory = true;
    std::vector<MapPlan> maps;
    size_t paddingBeforeMaps = 0;  // bytes between the top-level chain and the map headers

    // Damage.
    bool loopingChain = false;     // the top-level chain links back to offset 0
    std::optional<uint32_t> directoryStatedLength;
    size_t truncateAt = 0;         // 0 keeps the whole file
};

std::vector<uint8_t> BuildChart(const ChartPlan& plan);

// Reads a chart description; false with a message naming the line.
//   chart kind=0 title=3 code=4 prodspec=1 date1=20090307 date2=20100415
//         hdatum=2 vdatum=5 seed=0 length=130 presence=0x081273AB deleted-first=1
//   map xmin=.. ymin=.. xmax=.. ymax=.. width=4096 height=4096 seed=0 type=17 offset=..
//   damage loop | damage truncate=N | damage directory-length=N | damage no-directory
// Numbers are decimal or 0x hexadecimal; '#' starts a comment.
bool ParseChartPlan(const std::string& text, ChartPlan* plan, std::string* error);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace chartwriter
