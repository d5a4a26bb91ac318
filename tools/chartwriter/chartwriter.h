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
    kLanguageDirectory = 5,
    kPortDirectory = 6,
    kSourceDirectory = 8,
    kChartInfo = 16,
    kMapHeader = 17,
    kLayer = 18,
    kGroupBox = 19,
    kArea = 24,
    kAreasZoomEach = 25,
    kAreas = 26,
    kLine = 32,
    kLinesZoomEach = 33,
    kLines = 34,
    kPoint = 40,
    kPointsCodeEach = 41,
    kPoints = 42,
    kValuePoint = 44,
    kSoundings = 45,
    kTextBlock = 48,
    kSourceEntry = 53,
    kRelation = 54,
};

// Photo index (".ap").
constexpr uint32_t kPhotoIndexPresence = 0x1103EF70u;
constexpr int kPhotoDirectory = 4;
constexpr int kPhoto = 17;

// ---- Layers and features ----

// Header flag bits 8-14 as the writer's flags field holds them (bit n of
// the header is bit n - 8 of the field).
constexpr uint16_t kFlagMetreBox = 0x01;     // group boxes in metres (bit 8)
constexpr uint16_t kFlagFeature = 0x40;      // the flag a feature carries (bit 14)

// A coordinate stream: the first point (two 16-bit stored pixels) and the
// codes, ended by 0.
struct SegmentPlan {
    std::vector<uint8_t> stream;
    bool flag = false;      // entry bit 30
    bool newRing = true;    // entry bit 31
};

// The codes that move by (dx, dy) stored pixels: one byte for two deltas
// of -7..7, a marker and a signed byte when one delta fits a nibble, else
// 0x89 and two signed bytes, else an absolute point.
std::vector<uint8_t> DeltaCodes(int dx, int dy, int x, int y);
// A polyline in stored pixels as a stream.
std::vector<uint8_t> EncodePolyline(const std::vector<std::pair<int, int>>& points);
SegmentPlan Segment(const std::vector<std::pair<int, int>>& points, bool newRing = true, bool flag = false);
// A stream from its first point and raw codes (0 appended).
SegmentPlan RawSegment(uint16_t x, uint16_t y, const std::vector<uint8_t>& codes, bool newRing = true);

// Attribute values as a feature's block stores them, by storage type.
struct AttributeBytes {
    std::vector<uint8_t> bytes;
    AttributeBytes& Byte(uint8_t value);                  // E
    AttributeBytes& Word(uint16_t value);                 // B G H J N O T
    AttributeBytes& Long(uint32_t value);                 // I K M P
    AttributeBytes& Text(const std::string& text);        // A S: length byte and bytes
    AttributeBytes& List(const std::vector<uint8_t>& values);  // L
    AttributeBytes& Marked(uint8_t lengthByte);           // A L S unknown (255) or no value (254)
    // D: per range level a control byte, then unless it is 255 a word and
    // two signed bytes.
    AttributeBytes& Display(uint8_t control, uint16_t word, int8_t first, int8_t second);
    AttributeBytes& Repeat();
};

// An attribute value by the attribute's acronym, as text: a number ("7";
// "9.5" for a measured type, stored times its divisor), a list ("1,20"), a
// text ("North"), a text id for the text-id types, or for display control
// "control,word,x,y" records separated by ';' ("r" repeats the record
// before). The writer orders a feature's values by its class's attribute
// list and writes the layer's two mask words for the class; an attribute
// that another feature of the class in the layer has is stored as "no
// value".
struct NamedValue {
    std::string acronym;
    std::string value;
};
using NamedValues = std::vector<NamedValue>;

// One point of a multi-point record.
struct PointPlan {
    uint8_t code = 0;               // type 41
    std::vector<uint8_t> attributes;  // types 41, 42
    NamedValues named;
    uint16_t valueWord = 0;         // type 45
    uint16_t dx = 0;
    uint16_t dy = 0;
};

// One area or line of a multi-feature record.
struct PartPlan {
    uint8_t lowest = 0;             // types 25 and 33
    uint8_t highest = 15;
    std::vector<uint8_t> attributes;
    NamedValues named;
    std::vector<SegmentPlan> segments;
    std::vector<SegmentPlan> bridges;  // areas
};

struct FeaturePlan {
    int type = kPoint;
    uint16_t flags = 0;
    bool valid = true;
    int lengthSize = 2;             // of the record; attribute lengths and counts take it
    uint16_t box[4] = {0, 0, 0, 0}; // pixel box: x min, y min, x max, y max in stored pixels
    int32_t baseX = 0;              // metre box
    int32_t baseY = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t code = 0;
    uint8_t lowest = 0;             // range levels
    uint8_t highest = 15;
    std::vector<uint8_t> attributes;
    NamedValues named;                  // written in place of attributes when given
    std::vector<SegmentPlan> segments;  // types 24, 32
    std::vector<PartPlan> parts;        // types 25, 26, 33, 34
    std::vector<PointPlan> points;      // types 41, 42, 45
    int32_t x = 0;                      // types 40, 44
    int32_t y = 0;
    uint16_t valueWord = 0;             // type 44
    std::vector<std::pair<uint8_t, uint32_t>> pairs;  // type 54
    // Damage: counts that do not match what follows.
    std::optional<uint32_t> statedSegmentCount;
    std::optional<uint32_t> statedAttributeLength;
};

// A group box in a feature or layer list: the next `span` items lie inside
// it. Boxes in stored pixels (u16) unless metres.
struct GroupPlan {
    bool metres = true;
    int32_t box[4] = {0, 0, 0, 0};
    size_t span = 0;
    std::optional<uint32_t> jumpTo;  // damage: an offset that is not after the group
};

struct FeatureItem {
    std::optional<FeaturePlan> feature;
    std::optional<GroupPlan> group;
};
FeatureItem Item(const FeaturePlan& feature);
FeatureItem Item(const GroupPlan& group);

struct LayerPlan {
    int type = kLayer;
    uint8_t code = 0;
    uint16_t value = 0;
    uint32_t catann = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    uint8_t depthUnit = 0;          // header bits 8-10
    struct Masks {
        uint8_t code;
        uint32_t first;
        uint32_t second;
    };
    std::vector<Masks> masks;
    std::vector<FeatureItem> features;
};

struct LayerItem {
    std::optional<LayerPlan> layer;
    std::optional<GroupPlan> group;  // always in metres
};
LayerItem Item(const LayerPlan& layer);
LayerItem LayerGroup(const GroupPlan& group);

// ---- Chart texts ----

struct TextBlockPlan {
    uint16_t first = 0;
    uint16_t last = 0;
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries;  // id, text bytes
};
struct LanguagePlan {
    std::string code = "EN";
    uint8_t encoding = 0;   // 1 UTF-16
    std::vector<TextBlockPlan> blocks;
};
std::vector<uint8_t> Bytes(const std::string& text);
std::vector<uint8_t> Utf16(const std::u16string& text);
// A block of the texts of ids first to last, and a language of blocks.
TextBlockPlan Block(uint16_t first, uint16_t last, std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries);
LanguagePlan Language(const std::string& code, uint8_t encoding, std::vector<TextBlockPlan> blocks);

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
    // The two level words (items 13 and 14); the place lists read maps whose
    // first is above 2 and second at most 3.
    std::optional<uint32_t> level1;
    std::optional<uint32_t> level2;
    std::vector<LayerItem> layers;
};

// A map with its bounds in metres and its size in stored pixels.
MapPlan Map(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, uint32_t width, uint32_t height);

// A source-data entry (type 53): the sources a chart was compiled from, with
// the area each covers (32-bit words, pairs of a point).
struct SourcePlan {
    uint16_t id = 0;
    uint32_t values[4] = {0, 0, 0, 0};
    uint16_t texts[4] = {0, 0, 0, 0};    // source id, authority, edition texts, one more
    uint8_t bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    uint16_t words[4] = {0, 0, 0, 0};
    uint8_t byte1 = 0;
    uint16_t word1 = 0;
    uint16_t word2 = 0;
    uint8_t bytes3[3] = {0, 0, 0};
    uint16_t words3[3] = {0, 0, 0};
    std::optional<std::vector<uint32_t>> coveredArea;   // written with the flag when given
    std::optional<uint16_t> statedAreaBytes;            // damage: a byte count that does not match
};

struct ChartPlan {
    ChartInfoPlan info;
    // The source-data directory (type 8) and its entries, after the maps.
    bool sourceDirectory = false;
    std::vector<SourcePlan> sources;
    // Records of the top-level chain between the chart info and the map
    // directory.
    std::vector<Record> topLevel;
    bool mapDirectory = true;
    std::vector<MapPlan> maps;
    size_t paddingBeforeMaps = 0;  // bytes between the top-level chain and the map headers
    // The language directory (when there are languages) and each
    // language's text blocks, ended by a type-0 record.
    std::vector<LanguagePlan> languages;
    // The port-services directory: table offsets.
    std::optional<std::vector<uint32_t>> portTables;

    // Damage.
    bool loopingChain = false;     // the top-level chain links back to offset 0
    std::optional<uint32_t> directoryStatedLength;
    size_t truncateAt = 0;         // 0 keeps the whole file
};

std::vector<uint8_t> BuildChart(const ChartPlan& plan);

// Where BuildChart put what the tests look up.
struct ChartLayout {
    std::vector<uint32_t> mapOffsets;
    std::vector<uint32_t> layerOffsets;      // per map, its first layer item
    std::vector<uint32_t> textOffsets;       // per language
};
std::vector<uint8_t> BuildChart(const ChartPlan& plan, ChartLayout* layout);

// Turns the named attribute values of every feature into attribute blocks
// and the layers' masks; false with a message for an unknown acronym, an
// attribute its class does not carry, or a value its type cannot hold.
bool ResolveNamedAttributes(std::vector<LayerItem>* layers, std::string* error);

// Appends a map's layer list and everything it points at; returns the
// offset of the list. Named attribute values are resolved first (those
// that cannot be are left out).
uint32_t AppendLayers(Image& image, const std::vector<LayerItem>& layers);

// ---- Aerial-photo index ----

struct PhotoPlan {
    int32_t box[4] = {0, 0, 0, 0};    // x min, y min, x max, y max in metres
    uint32_t width = 1000;
    uint32_t height = 1000;
    uint32_t highest = 15;            // range levels
    uint32_t lowest = 0;
    uint8_t blocks = 0;               // 16-byte blocks before the name
    std::string name;
    std::optional<uint8_t> statedNameLength;  // damage
};
struct PhotoItem {
    std::optional<PhotoPlan> photo;
    std::optional<GroupPlan> group;   // in metres
    std::optional<int> otherType;     // a record of another type
};
struct PhotoIndexPlan {
    ChartInfoPlan info;               // presence defaults to the index's
    bool directory = true;
    int directoryType = kPhotoDirectory;
    std::vector<PhotoItem> items;
    size_t truncateAt = 0;
    PhotoIndexPlan() { info.presence = kPhotoIndexPresence; }
};
std::vector<uint8_t> BuildPhotoIndex(const PhotoIndexPlan& plan);

// Sets the feature's stored-pixel box to the points' bounds.
void SetBox(const std::vector<std::pair<int, int>>& points, FeaturePlan* feature);

// A closed ring of n points around (cx, cy), every other point at half the
// radius (a star), in stored pixels.
std::vector<std::pair<int, int>> StarRing(int cx, int cy, int radius, int n);

// The layers of a dense map for the benchmarks, the same for the same
// seed: areas, lines and points spread over the square of stored pixels
// from (x, y) of the given side, with attributes of the rules the plotters
// apply. Points are placed in metres from the map's origin at the given
// metres per stored pixel.
struct DenseMapSize {
    int layers = 40;
    int areas = 20000;
    int lines = 10000;
    int points = 2000;
    int vertices = 1000000;   // about, over all areas and lines
};
std::vector<LayerItem> DenseLayers(uint32_t seed, const DenseMapSize& size, int x, int y, int side,
                                   int32_t mapX0, int32_t mapY0, int32_t metresPerPixel);

// Reads a chart description; false with a message naming the line.
//   chart kind=0 title=3 code=4 prodspec=1 date1=20090307 date2=20100415
//         hdatum=2 vdatum=5 seed=0 length=130 presence=0x081273AB deleted-first=1
//   map xmin=.. ymin=.. xmax=.. ymax=.. width=4096 height=4096 seed=0 type=17 offset=..
//   layer code=38 value1=100 value2=200 unit=0        (a layer of the last map)
//   point code=71 x=.. y=.. low=0 high=15              (a feature of the last layer)
//   line code=29 points=100,100;120,104;130,90 low=0 high=15
//   area class=LNDRGN ring=10,10;50,10;50,50;10,10 hole=.. continue=.. bridge=.. star=cx,cy,r,n
//   soundings code=129 x=.. y=.. width=.. height=.. points=dx,dy,word;...
// Features take class=ACRONYM for code=, flag=1 for the feature flag (header
// bit 14) and attribute values as @ACRONYM=value (lists 1,20; '_' a blank);
// a layer takes catann=N (item 4). An area's "ring" and "hole" start a
// ring, "continue" goes on with it and "bridge" goes on with it unoutlined.
//   text lang=EN id=12 value=North_Harbour             ('_' stands for a blank)
//   damage loop | damage truncate=N | damage directory-length=N | damage no-directory
// Numbers are decimal or 0x hexadecimal; '#' starts a comment.
bool ParseChartPlan(const std::string& text, ChartPlan* plan, std::string* error);

// A photo-index description starts with an "index" line:
//   index title=3 presence=0x1103EF70 directory-type=4 truncate=N
//   group xmin=.. ymin=.. xmax=.. ymax=.. span=2       (the next two items)
//   photo xmin=.. ymin=.. xmax=.. ymax=.. width=2048 height=2048 low=0 high=15 name=P0001.jp2
bool IsPhotoIndexDescription(const std::string& text);
bool ParsePhotoIndexPlan(const std::string& text, PhotoIndexPlan* plan, std::string* error);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace chartwriter

// ---- Companion files of a card chart ----

namespace chartwriter {

constexpr uint8_t kClassPortGuide = 214;        // the objects of a ".psg"
constexpr uint8_t kClassPanoramicPhoto = 215;   // the objects of a ".pp"

// A ".pp" or ".psg" companion: a chart of one map over the bounds (metres,
// 16 x 16 stored pixels) with one layer of one point object of the class
// at its centre.
ChartPlan CompanionChart(uint8_t objectClass, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

// A ".bp3" port database as the chart loading sees it: bytes it only opens
// (their format is the port services'), n of them.
std::vector<uint8_t> PortDatabaseBytes(size_t n);

// A card chart and the companions asked, written as NAME.qx2, NAME.pp,
// NAME.psg, NAME.bp3 and NAME.ap into a directory; false when a file
// cannot be written.
struct CardChartPlan {
    std::string name;
    ChartPlan chart;
    bool panoramic = false;
    bool portGuide = false;
    bool portDatabase = false;
    bool photoIndex = false;
};
bool WriteCardChart(const std::string& directory, const CardChartPlan& plan);

} // namespace chartwriter

namespace chartwriter {

// The base chart of the flash ("dedaz.qx2"): one map of the world that shows
// the first view's point (x 1141227, y 5416633) at range 4096 (rounded to
// the display step 4752).
ChartPlan BaseChart();

} // namespace chartwriter
