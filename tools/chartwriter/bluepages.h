// Writes port-services directories (the blue pages of a chart) for tests,
// benchmarks and fuzz seeds, from the directory's stored form: a header
// with a table of section offsets from the base, then the sections, each a
// 12-byte header {u32 length, u16 type, 2 bytes, u16 record size, u16
// record count} and its records. Places the directory inside a chart file
// (where its type-6 record points), in a companion ".bp3" (with equal or
// unequal range words, with or without the extra header) or in a file of
// its own. It can also write damaged directories.
#pragma once

#include "tools/chartwriter/chartwriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartwriter {

constexpr uint32_t kBpSectionHeader = 12;

// Section types.
enum BpSectionType : uint16_t {
    kBpLanguages = 2,
    kBpTokens = 3,
    kBpModes = 4,
    kBpIcons = 5,
    kBpGroups = 6,
    kBpItems = 7,
    kBpCoordinates = 8,
    kBpNames = 9,
    kBpHeaders = 10,
    kBpItemData = 11,
    kBpCommon = 12,
    kBpTides = 13,
    kBpCurrents = 14,
    kBpObjects = 15,
    kBpExternalNames = 16,
    kBpDescriptionList = 17,
};

struct BpLanguagePlan {
    uint16_t code = 1;
    std::string name = "English";
    std::vector<std::string> tokens;        // token n is tokens[n - 1]
};

struct BpIconPlan {
    uint16_t code = 0;
    std::vector<uint8_t> bitmap;            // cut or padded to the record size - 2
};
struct BpModePlan {
    uint16_t code = 1;
    uint16_t recordSize = 10;
    std::vector<BpIconPlan> icons;
};

// A group or item record.
struct BpServicePlan {
    uint16_t icon = 0;
    uint16_t token = 0;
    uint16_t parent = 0;
};

// A service entry of a site: the item and its record in the item's data
// table, by 0-based record index or as a raw offset (0 = no data).
struct BpEntryPlan {
    uint16_t item = 0;
    int recordIndex = -1;
    uint32_t rawOffset = 0;
};

struct BpSitePlan {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t siteType = 0;                  // flags bits 5-11
    uint16_t rangeClass = 0;                // flags bits 0-4
    uint16_t highBits = 0;                  // flags bits 12-15
    int16_t dx = 0;
    int16_t dy = 0;
    int main = -1;                          // index of the main site, -1 for a main port
    std::vector<BpEntryPlan> services;
};

// A record of a data table of the tide layout: {u16 kind, u32 block offset}
// and the block {u16, u32, u16 L, L bytes}.
struct BpDataRecordPlan {
    uint16_t kind = 0;
    uint16_t first = 0;
    uint32_t second = 0;
    std::vector<uint8_t> data;
};
struct BpDataTablePlan {
    uint16_t id = kBpTides;
    std::vector<BpDataRecordPlan> records;
};

// Object lists: a site's list is a sequence of groups.
struct BpObjectGroupPlan {
    uint16_t code = 215;
    std::vector<std::pair<uint16_t, uint32_t>> objects;  // external file number, object id
    std::optional<uint32_t> statedCount;                  // damage: longer than its list
};
using BpObjectListPlan = std::vector<BpObjectGroupPlan>;

// Descriptions. A field definition and its encoding.
struct BpFieldPlan {
    uint8_t type = 0;
    uint8_t kind = 0;
    uint16_t nameToken = 0;
    std::vector<uint16_t> enumTokens;
};
// Values of one site in one table, in field order.
class BpValues {
public:
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    BpValues& Enum(uint8_t index);
    BpValues& EnumList(const std::vector<uint8_t>& indexes);
    BpValues& Token(uint16_t token);
    BpValues& Text(const std::string& text);       // u8 length and bytes
    BpValues& U16(uint16_t v);
    BpValues& U32(uint32_t v);
    BpValues& I16(int16_t v);
    BpValues& I32(int32_t v);
    // u8 count, then each value in the width of the kind's low bits (1 u16,
    // 2 u32, 3 i16, 4 i32).
    BpValues& Array(uint8_t kind, const std::vector<int64_t>& values);
    // A scaled number: the value times 10^((kind >> 5) & 3), rounded, in the
    // kind's width.
    BpValues& Scaled(uint8_t kind, double value);
    BpValues& Raw(const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> bytes_;
};
struct BpDescriptionPlan {
    uint32_t id = 256;                       // above 255: the table's section type
    std::vector<BpFieldPlan> fields;
    std::vector<BpValues> records;           // per record: the values
};

// Where the directory goes.
enum class BpStorage {
    kChart,           // format 2: inside a chart, through its type-6 record
    kCompanion,       // format 3: a ".bp3"
    kOwnFile,         // format 1
};

struct BluePagesPlan {
    std::vector<BpLanguagePlan> languages = {BpLanguagePlan{}};
    std::vector<BpModePlan> modes = {BpModePlan{}};
    std::vector<BpServicePlan> groups;
    std::vector<BpServicePlan> items;
    std::vector<BpSitePlan> sites;
    std::vector<std::pair<uint16_t, uint16_t>> itemData;  // data id, item number
    uint16_t itemDataRecordSize = 4;
    bool withItemData = true;
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> common;  // id, bytes
    std::vector<BpDataTablePlan> dataTables;
    std::vector<BpObjectListPlan> objectLists;       // section 15, one record each
    std::vector<std::string> externalNames;          // section 16
    std::vector<BpDescriptionPlan> descriptions;     // section 17 and the tables

    // Storage.
    BpStorage storage = BpStorage::kChart;
    bool unequalRanges = false;       // companion: base = 2 + the first word
    uint16_t rangePrefix = 6;         // bytes before the directory when the ranges differ
    bool extraHeader = false;         // companion: H bytes with the signature at base + 4
    uint16_t extraHeaderLength = 16;

    // Damage.
    std::optional<uint16_t> statedSections;   // the section count of the header
    std::vector<uint16_t> omitTypes;          // sections left out of the table
    bool unsortedCoordinates = false;
    std::optional<uint16_t> overrunServices;  // the last site states this many entries
    bool unterminatedLastName = false;        // the last name runs to the section's end
    std::vector<uint8_t> file1Header;         // format 1: replaces the 58-byte header
    size_t truncateAt = 0;                    // of the whole file; 0 keeps it
};

// Where the sections went, from the file's start.
struct BluePagesLayout {
    uint32_t base = 0;                 // the directory's base in the file
    uint32_t loaderBase = 0;           // what the loader passes (format 2: the table address)
    std::vector<std::pair<uint16_t, uint32_t>> sections;  // type, start
    uint32_t SectionStart(uint16_t type) const;
};

// The directory image alone, its offsets relative to its own start.
std::vector<uint8_t> BuildBluePagesImage(const BluePagesPlan& plan, std::vector<std::pair<uint16_t, uint32_t>>* sections);
// The whole file: a chart with the directory (kChart), a ".bp3" or a
// format-1 file.
std::vector<uint8_t> BuildBluePagesFile(const BluePagesPlan& plan, const ChartPlan& chart, BluePagesLayout* layout);

// The record size of a data id's table (tide layout 6, objects and names
// 4, descriptions 8).
uint16_t BpRecordSize(uint32_t dataId);

// A directory with every section: two languages, two graphic modes, a
// small service tree, `sites` sites spread over a 400 km square around
// (x, y) with services, tide data, two description tables, object lists
// and external names. The same seed gives the same directory.
BluePagesPlan SampleBluePagesPlan(int sites, int32_t x = 0, int32_t y = 0, uint32_t seed = 1);

// Reads a directory description (see the tool's usage):
//   bluepages storage=chart|companion|file unequal=0 extra=0
//   language code=1 name=English tokens=Fuel,Water   ('_' stands for a blank)
//   mode code=1 size=10 icons=7,9                     (icon codes)
//   group icon=1 token=1 parent=0 | item icon=2 token=2 parent=1
//   site name=North_Harbour x=.. y=.. type=0 range=5 dx=0 dy=0 main=-1 items=1,2
//   map id=13 item=3                                  (the item-to-data map)
//   tide item=3 site=0 kind=0 first=1 second=2 data=0102AB (hex bytes)
// Numbers are decimal or 0x hexadecimal; '#' starts a comment.
bool ParseBluePagesPlan(const std::string& text, BluePagesPlan* plan, std::string* error);
bool IsBluePagesDescription(const std::string& text);

} // namespace chartwriter
