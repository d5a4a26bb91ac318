// Writers of the road program's user files, laid out from their file
// tables: the 264-byte setup file (little-endian, blocks at 0, 64, 88, 100,
// 120, 136, 176, 180 and 260), the route text files (one "x y" line a
// point) and the route-information files (version, signed 16-bit count,
// records of six texts in 536 bytes). Damaged forms for the error tests and
// the fuzz seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace roaduserfiles {

using Bytes = std::vector<uint8_t>;

// The setup file's fields, block by block, as the file table names them.
struct SetupFile {
    // Values block (64 bytes).
    int32_t carRouteOption = 0;
    int32_t options[4] = {1, 1, 1, 1};
    int32_t hikingRouteLevel = 0;
    int32_t cyclingRouteLevel = 0;
    int32_t skiRouteLevel = 0;
    int32_t carRouteLevel = 0;
    int32_t walkRouteLevel = 0;
    int32_t spare = 0;
    int16_t roadClassSpeed[8] = {110, 90, 80, 70, 60, 50, 40, 30};
    int16_t safeSpeed = 80;
    uint8_t viewValue = 75;
    uint8_t valuesLastByte = 0;
    // Display block (24 bytes).
    uint8_t night = 0;
    uint8_t display1 = 1;
    uint8_t chartRotation = 1;
    uint8_t presentation = 0;
    uint8_t helpBars = 0;
    uint8_t displayReserved[3] = {};
    int32_t keyboardType = 5;
    int32_t backlight = 90;
    int32_t level2 = 50;
    uint8_t viewFlag = 1;
    uint8_t displayLastBytes[3] = {};
    // Twelve reserved bytes.
    uint32_t reserved[3] = {};
    // Units block (20 bytes): time setting (0 local, 1 GMT), time zone in
    // minutes, two reserved bytes, distance units, bearing, language.
    uint32_t timeSetting = 1;
    int16_t timeZoneMinutes = 0;
    uint16_t unitsReserved = 0;
    int32_t distanceUnits = 0;
    int32_t bearing = 0;
    int32_t language = 0;
    // Other-settings block (16 bytes).
    int16_t gpsMode = 0;
    uint8_t otherByte2 = 0;
    uint8_t batterySaving = 0;
    uint8_t otherByte4 = 0;
    uint8_t otherByte5 = 0;
    uint16_t otherReserved = 0;
    int32_t otherWord8 = 0;
    int32_t otherWord12 = 0;
    // Information-windows block: ten words.
    int32_t infoWindows[10] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    // Window 44's three check boxes and its reserved byte.
    uint8_t window44[4] = {1, 1, 1, 0};
    // The display-options menu's twenty flags.
    int32_t displayOptions[20] = {};
    int32_t travelMode = 3;
};

Bytes Setup(const SetupFile& setup);
// The setup of a fresh device in the travel mode (3 car ... 7 cycling).
SetupFile SampleSetup(int32_t travelMode);

// "%ld %ld\n" a point.
std::string Route(const std::vector<std::pair<int32_t, int32_t>>& points);

// A route-information record: each text written as given, cut to its field
// (12, 128, 128, 128, 128, 12 bytes) and padded with zeros; a text that
// fills its field has no terminator.
struct RouteInfoEntry {
    std::string shortText1;
    std::string placeText;
    std::string nameText;
    std::string nameText2;
    std::string detailText;
    std::string shortText2;
};
// The file of the records; statedCount replaces the record count in the
// header.
Bytes RouteInfo(uint16_t version, const std::vector<RouteInfoEntry>& records,
                std::optional<int16_t> statedCount = std::nullopt);
// A start and a destination.
std::vector<RouteInfoEntry> SampleRouteInfo();

// An entry of a recent-location list ("MunAddList.adr", "ResAddrList.adr"):
// x, y and three texts, each a 16-bit length and its bytes.
struct RecentEntry {
    int32_t x = 0;
    int32_t y = 0;
    std::string text1;
    std::string text2;
    std::string text3;
};
Bytes RecentList(const std::vector<RecentEntry>& entries);

// A record of the address list ("AddressList.adr"): x, y and seven texts
// (the older form has no type).
struct AddressEntry {
    int32_t x = 0;
    int32_t y = 0;
    std::string country;
    std::string city;
    std::string street;
    std::string houseNumber;
    std::string streetQualifier;
    std::string crossing;
    std::string type = "ADDR";
};
Bytes AddressList(const std::vector<AddressEntry>& records, bool olderForm = false);
// Three recent locations of two groups; two addresses and a POI.
std::vector<RecentEntry> SampleRecentList();
std::vector<AddressEntry> SampleAddressList();

// An entry of the avoided roads ("Avoids.avd"): a counted name, a 16-bit
// id count (statedCount when given) and the 32-bit ids.
struct AvoidEntry {
    std::string name;
    std::vector<int32_t> ids;
    std::optional<int16_t> statedCount = std::nullopt;
};
Bytes AvoidList(const std::vector<AvoidEntry>& entries);
// Two named roads, one of two ids, and an entry of an empty name.
std::vector<AvoidEntry> SampleAvoidList();

// A saved location of the marker list ("markers.mrk", a group file): type
// (0 home, 1 marker), x, y, then the name and the description counted.
struct MarkerEntry {
    int32_t type = 1;
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
    std::string description;
};
Bytes MarkerList(const std::vector<MarkerEntry>& entries);
// "markers.ini": "[RECENTMARKERCOUNT]", a line feed, "Value=" and the
// count in decimal, no line end.
std::string MarkerCount(int32_t count);
// A home, two markers and one of an empty name and description.
std::vector<MarkerEntry> SampleMarkerList();

// A day's trip log ("<date>.log"): the ten head lines, each a label 20
// characters wide, ":" and the value (the integers at least 10 wide, the
// speeds with three decimals), two rules of 91 "*" around the column line,
// then the track lines as given, each ended by "\n".
struct TripLogHead {
    std::string date = "01Jan2026";
    int64_t travelTime = 0;
    int64_t waitTime = 0;
    int64_t distance = 0;
    double averageSpeed = 0;
    double maximumSpeed = 0;
    int64_t recordCount = 0;
    int64_t maximumAltitude = 0;
    int64_t ascent = 0;
    int64_t descent = 0;
};
std::string TripLogText(const TripLogHead& head, const std::vector<std::string>& trackLines);
// A track line: name, road id, type, distance, start time "hh:mm:ss", time,
// average and maximum speed with two decimals, fix character (no "\n").
std::string TripLogTrackLine(const std::string& name, int32_t roadId, int32_t type, int32_t distance,
                             const std::string& start, int32_t time, double average, double maximum, char fix);
// The road ids of a day ("<date>.bin"): little-endian int32 values.
Bytes TripLogIds(const std::vector<int32_t>& ids);
// A head of two hours, 12.345 km/h on average, and four track lines (one of
// an empty name); the ids 7, 8, 9, -1.
TripLogHead SampleTripLogHead();
std::vector<std::string> SampleTripLogLines();

// The bytes with the 16-bit field at offset replaced (a damaged length).
Bytes WithField16(Bytes bytes, size_t offset, int16_t value);
// The first size bytes.
Bytes Cut(Bytes bytes, size_t size);

// A named file: its name says the kind (".dat" a setup file, ".INI" a route
// text, ".rte" a route-information file, "_recent.adr" a recent-location
// list, "_address.adr" an address list, ".avd" the avoided roads, ".mrk" a
// marker list, "_count.ini" a marker count, ".log" a trip log, ".bin" its
// road ids).
struct NamedFile {
    std::string name;
    Bytes bytes;
};
// The sound samples of each kind.
std::vector<NamedFile> SampleFiles();
// Damaged files: setup files cut short inside each block, route texts with
// lines that are no points, over-long lines and numbers past 32 bits, and
// route-information files cut inside a record, with a count beyond the
// records, a negative count, texts without terminators; recent and address
// lists cut inside a record, with negative and over-long lengths; marker
// lists likewise and marker counts that are no number, without the header,
// too long; trip logs cut inside the head, with no line ends, with lines
// past 99 characters, values past 32 bits and no colons, and road-id files
// cut inside an id.
std::vector<NamedFile> DamagedFiles();

// The revision file on the flash ("/mnt/NAND/rvx/version"): a header of 32
// bytes, the revision in 14 bytes (blanks after a shorter one, a longer one
// cut), then the tail.
constexpr size_t kVersionHeader = 32;
constexpr size_t kVersionRevision = 14;
Bytes VersionFile(const std::string& header, const std::string& revision, const std::string& tail = "\n");
// Revision files, sound (blanks about the revision, all blanks, an exact
// 46 bytes, a long tail) and damaged (cut inside the header and inside the
// revision, empty, a NUL and bytes above 127 in the revision).
std::vector<NamedFile> RevisionFiles();

} // namespace roaduserfiles
