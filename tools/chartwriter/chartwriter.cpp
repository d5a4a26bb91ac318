// Chart file images: records, the chart-info record, the map directory and
// the map headers.
#include "tools/chartwriter/chartwriter.h"

#include <fstream>

namespace chartwriter {

namespace {

// The 16-bit record header holds the type in bits 0-5, the code of the length's size in bits 6-7,
// the flags in bits 8-14 and the valid mark in bit 15.
constexpr uint16_t kValidBit = 0x8000;
constexpr int kFlagsShift = 8;
constexpr int kSizeShift = 6;
constexpr uint16_t kSizeOne = 0;
constexpr uint16_t kSizeTwo = 1;
constexpr uint16_t kSizeFour = 2;
// Codes 2 and 3 both stand for a four-byte length; a record asks for the second with sizeCode3.
constexpr uint16_t kSizeFourAlt = 3;
constexpr int kDateChars = 8;

// 255 still fits one byte, 256 takes two and 65536 takes four.
int smallestLengthSize(uint32_t length)
{
    if (length <= 0xFF) {
        return 1;
    }
    return length <= 0xFFFF ? 2 : 4;
}

// The chart-info data: the presence value and the fields in record order.
std::vector<uint8_t> chartInfoData(const ChartInfoPlan& info)
{
    Image data;
    // Fields the plan does not set get the seed plus an offset of their own, so they differ from
    // one another and can be predicted. With seed 100 the four words after the dates are 1400 to
    // 1403. Narrow fields keep only the low bits.
    const uint32_t s = info.itemSeed;
    data.u32(info.presence);
    data.u8(info.kind);
    data.u16(s + 2);
    data.u32(s + 3);
    data.u16(s + 4);
    data.u16(info.titleTextId);
    data.u16(s + 6);
    data.u16(s + 7);
    data.u16(info.codeTextId);
    data.u16(s + 9);
    data.u16(info.prodSpec);
    data.chars(info.firstDate, kDateChars);
    data.chars(info.secondDate, kDateChars);
    for (uint32_t k = 0; k < 4; ++k) {
        data.u32(s + 1300 + k);
    }
    data.u16(s + 14);
    for (uint32_t k = 0; k < 10; ++k) {
        data.u16(s + 1500 + k);
    }
    data.u8(info.horizontalDatum);
    data.u16(s + 17);
    data.u16(s + 18);
    data.u8(info.verticalDatumTextId);
    data.u8(s + 20);
    data.u16(s + 21);
    for (uint32_t k = 0; k < 7; ++k) {
        data.u32(s + 2200 + k);
    }
    data.u16(s + 23);
    data.u32(s + 24);
    data.u16(s + 25);
    std::vector<uint8_t> bytes = data.bytes();
    // The fields above fill 124 bytes; dataLength cuts them or pads them with zeros. At least 4
    // bytes stay, so the presence value is always whole.
    bytes.resize(info.dataLength < 4 ? 4 : info.dataLength, 0);
    return bytes;
}

Record chartInfoRecord(const ChartInfoPlan& info, bool valid)
{
    Record record;
    record.type = kChartInfo;
    record.valid = valid;
    record.lengthSize = 2;  // so that the presence value stands at offset 4
    record.data = chartInfoData(info);
    return record;
}

// Writes 52 bytes, with the layer offset as the last word. BuildChart works out that offset from
// kMapHeaderLength before the header exists, so a field added or removed here must be matched by
// that constant.
Record mapHeaderRecord(const MapPlan& map, uint32_t layerOffset)
{
    Image data;
    const uint32_t s = map.itemSeed;
    data.u16(s + 1);
    data.u16(s + 2);
    data.i32(map.xMin);
    data.i32(map.yMin);
    data.i32(map.xMax);
    data.i32(map.yMax);
    data.u16(s + 7);
    data.u16(s + 8);
    data.u32(map.width);
    data.u32(map.height);
    data.u16(s + 11);
    data.u16(s + 12);
    data.u32(map.level1.value_or(s + 1300));
    data.u32(map.level2.value_or(s + 1301));
    data.u32(s + 1302);
    data.u32(layerOffset);
    Record record;
    record.type = map.type;
    record.data = data.bytes();
    return record;
}

// The byte after the values says whether a covered area follows at the record's end, so it and the
// last block must depend on the same field.
Record sourceRecord(const SourcePlan& source)
{
    Image data;
    data.u16(source.id);
    for (uint32_t v : source.values) {
        data.u32(v);
    }
    data.u8(source.coveredArea ? 1 : 0);
    for (uint16_t v : source.texts) {
        data.u16(v);
    }
    for (uint8_t v : source.bytes) {
        data.u8(v);
    }
    for (uint16_t v : source.words) {
        data.u16(v);
    }
    data.u8(source.byte1);
    data.u16(source.word1);
    data.u16(source.word2);
    for (uint8_t v : source.bytes3) {
        data.u8(v);
    }
    for (uint16_t v : source.words3) {
        data.u16(v);
    }
    if (source.coveredArea) {
        // The area is preceded by its length in bytes, not words: three words state 12, unless the
        // plan gives another figure.
        data.u16(source.statedAreaBytes.value_or(static_cast<uint16_t>(4 * source.coveredArea->size())));
        for (uint32_t w : *source.coveredArea) {
            data.u32(w);
        }
    }
    Record record;
    record.type = kSourceEntry;
    record.data = data.bytes();
    return record;
}

} // namespace

// Keeps the low 8 bits. The wider writers are built on it, low part first, so every number is
// little-endian: u32 of 0x12345678 gives 78 56 34 12.
void Image::u8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }

void Image::u16(uint32_t value)
{
    u8(value);
    u8(value >> 8);
}

void Image::u32(uint32_t value)
{
    u16(value);
    u16(value >> 16);
}

// Writes exactly n bytes, cutting a longer text and filling a shorter one with zeros. A text of n
// characters gets no terminator.
void Image::chars(const std::string& text, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        u8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
}

void Image::append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

// Overwrites four bytes that must already be there; at() throws if they are not, instead of
// growing the image.
void Image::patch32(size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes_.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Writes header, length and data, and returns where the data starts, so that callers can patch
// offsets inside the record later. A stated length changes only the length field and the size
// chosen for it; the data is written in full regardless.
size_t AppendRecord(Image& image, const Record& record)
{
    const uint32_t length = record.statedLength.value_or(static_cast<uint32_t>(record.data.size()));
    const int lengthSize = record.lengthSize ? record.lengthSize : smallestLengthSize(length);
    uint16_t sizeBits = kSizeFour;
    if (lengthSize == 1) {
        sizeBits = kSizeOne;
    } else if (lengthSize == 2) {
        sizeBits = kSizeTwo;
    } else if (record.sizeCode3) {
        sizeBits = kSizeFourAlt;
    }
    // A valid record of type 5 with a two-byte length and no flags has the header 0x8045, stored
    // as 45 80.
    uint16_t header = static_cast<uint16_t>((record.type & 0x3F) | sizeBits << kSizeShift |
                                            (record.flags & 0x7F) << kFlagsShift);
    if (record.valid) {
        header |= kValidBit;
    }
    image.u16(header);
    if (lengthSize == 1) {
        image.u8(length);
    } else if (lengthSize == 2) {
        image.u16(length);
    } else {
        image.u32(length);
    }
    const size_t dataStart = image.size();
    image.append(record.data);
    return dataStart;
}

MapPlan Map(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, uint32_t width, uint32_t height)
{
    MapPlan map;
    map.xMin = xMin;
    map.yMin = yMin;
    map.xMax = xMax;
    map.yMax = yMax;
    map.width = width;
    map.height = height;
    return map;
}

// The target is an offset from the file's start, or kEndOfChain to finish a chain.
Record LinkRecord(uint32_t target)
{
    Image data;
    data.u32(target);
    Record record;
    record.type = kLink;
    record.data = data.bytes();
    return record;
}

Record FillerRecord(int type, size_t n)
{
    Record record;
    record.type = type;
    record.data.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The pattern runs 1, 8, 15 and so on in the low byte, and repeats every 256 bytes.
        record.data[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return record;
}

std::vector<uint8_t> BuildChart(const ChartPlan& plan) { return BuildChart(plan, nullptr); }

// Builds the file front to back in one image. Directories come before the things they point to, so
// their offsets are first written as 0 and patched once the target's position is known. The image
// must therefore only grow until the last patch, and truncation has to come at the end.
std::vector<uint8_t> BuildChart(const ChartPlan& plan, ChartLayout* layout)
{
    ChartLayout placed;
    Image image;
    if (plan.info.deletedCopyFirst) {
        // The copy has its valid bit clear and stands ahead of the real record.
        AppendRecord(image, chartInfoRecord(plan.info, false));
    }
    AppendRecord(image, chartInfoRecord(plan.info, true));
    for (const Record& record : plan.topLevel) {
        AppendRecord(image, record);
    }
    size_t languages = 0;
    if (!plan.languages.empty()) {
        // Entries of a 2-letter code, the encoding and the text offset.
        Image data;
        for (const LanguagePlan& language : plan.languages) {
            data.chars(language.code, 2);
            data.u8(language.encoding);
            // Placeholder for the text offset, patched when the language's text blocks are
            // written.
            data.u32(0);
        }
        Record record;
        record.type = kLanguageDirectory;
        record.data = data.bytes();
        languages = AppendRecord(image, record);
    }
    if (plan.portTables) {
        Image data;
        for (uint32_t offset : *plan.portTables) {
            data.u32(offset);
        }
        Record record;
        record.type = kPortDirectory;
        record.data = data.bytes();
        AppendRecord(image, record);
    }
    size_t sourceDirectory = 0;
    // A plan can ask for the directory with no sources; it then points to a chain holding nothing
    // but its end link.
    const bool sources = plan.sourceDirectory || !plan.sources.empty();
    if (sources) {
        Record record;
        record.type = kSourceDirectory;
        record.data.resize(4);
        sourceDirectory = AppendRecord(image, record);
    }
    size_t directory = 0;
    if (plan.mapDirectory) {
        Record record;
        record.type = kMapDirectory;
        // The width is fixed, so a stated length that differs from the real one does not move the
        // entries.
        record.lengthSize = 4;
        // One four-byte slot per map, filled in the map loop.
        record.data.resize(plan.maps.size() * 4);
        record.statedLength = plan.directoryStatedLength;
        directory = AppendRecord(image, record);
    }
    // Target 0 leads back to the file's start, which makes a chain that never ends.
    AppendRecord(image, LinkRecord(plan.loopingChain ? 0 : kEndOfChain));
    // The padding goes in before any map position is taken, so the offsets below include it.
    image.bytes().resize(image.size() + plan.paddingBeforeMaps, 0);

    for (size_t i = 0; i < plan.maps.size(); ++i) {
        const MapPlan& map = plan.maps[i];
        // The header stores the position of the layers behind it, so that position is computed
        // ahead: a map at 1000 has 2 header bytes, 1 length byte and 52 data bytes, and its layers
        // start at 1055.
        const uint32_t at = static_cast<uint32_t>(image.size());
        // The map's layer list follows its header (one-byte length).
        const uint32_t layers = at + 2 + 1 + kMapHeaderLength;
        AppendRecord(image, mapHeaderRecord(map, layers));
        if (map.layers.empty()) {
            // The header's layer offset needs a target even without layers, so an empty chain is
            // written there.
            AppendRecord(image, LinkRecord(kEndOfChain));
        } else {
            AppendLayers(image, map.layers);
        }
        if (plan.mapDirectory) {
            // An offset set in the plan replaces the directory entry only; the layout still
            // reports where the map really is.
            image.patch32(directory + 4 * i, map.offset.value_or(at));
        }
        placed.mapOffsets.push_back(at);
        placed.layerOffsets.push_back(layers);
    }
    if (sources) {
        // The image's end at this moment is where the first source record, or the end link, will
        // stand.
        image.patch32(sourceDirectory, static_cast<uint32_t>(image.size()));
        for (const SourcePlan& source : plan.sources) {
            AppendRecord(image, sourceRecord(source));
        }
        AppendRecord(image, LinkRecord(kEndOfChain));
    }
    for (size_t i = 0; i < plan.languages.size(); ++i) {
        const uint32_t start = static_cast<uint32_t>(image.size());
        // An entry takes 7 bytes, 2 of code, 1 of encoding and 4 of offset, so the second
        // language's offset is 10 bytes into the directory's data.
        image.patch32(languages + 7 * i + 3, start);
        placed.textOffsets.push_back(start);
        for (const TextBlockPlan& block : plan.languages[i].blocks) {
            Image data;
            // The id range comes from the plan and is not derived from the entries, so the two can
            // disagree.
            data.u16(block.first);
            data.u16(block.last);
            for (const auto& [id, text] : block.entries) {
                data.u16(id);
                data.u16(static_cast<uint32_t>(text.size()));
                data.append(text);
            }
            Record record;
            record.type = kTextBlock;
            record.data = data.bytes();
            AppendRecord(image, record);
        }
        // Each language has a chain of its own, and this link keeps a reader from running on into
        // the next language's blocks.
        AppendRecord(image, LinkRecord(kEndOfChain));
    }
    std::vector<uint8_t> bytes = image.bytes();
    // 0 or a size past the end keeps the whole file. The layout is not adjusted, so after a cut
    // its offsets can lie beyond the last byte.
    if (plan.truncateAt > 0 && plan.truncateAt < bytes.size()) {
        bytes.resize(plan.truncateAt);
    }
    if (layout) {
        *layout = placed;
    }
    return bytes;
}

namespace {

Record photoRecord(const PhotoPlan& photo)
{
    Image data;
    data.u32(0);
    for (int32_t v : photo.box) {
        data.i32(v);
    }
    data.u32(0);
    data.u32(photo.width);
    data.u32(photo.height);
    data.u32(0);
    data.u32(photo.highest);
    data.u32(photo.lowest);
    data.u32(0);
    data.u32(0);
    data.u8(photo.blocks);
    // Each block is 16 bytes of a running count, which goes on across blocks: the second one
    // starts at 16.
    for (int i = 0; i < 16 * photo.blocks; ++i) {
        data.u8(static_cast<uint32_t>(i));
    }
    // The stated length may differ from the name, which is still written whole and without a
    // terminator.
    data.u8(photo.statedNameLength.value_or(static_cast<uint8_t>(photo.name.size())));
    data.chars(photo.name, photo.name.size());
    Record record;
    record.type = kPhoto;
    record.data = data.bytes();
    return record;
}

} // namespace

// Writes the chart-info record, an optional directory and the items in order. Each group box holds
// a jump to the first record after its span, unknown when the box is written, so open groups wait
// in a list until that position is reached.
std::vector<uint8_t> BuildPhotoIndex(const PhotoIndexPlan& plan)
{
    Image image;
    AppendRecord(image, chartInfoRecord(plan.info, true));
    size_t first = 0;
    if (plan.directory) {
        Image data;
        data.u32(0);
        Record record;
        record.type = plan.directoryType;
        record.data = data.bytes();
        first = AppendRecord(image, record);
        // The directory's only word points just behind the directory itself, to the first item or
        // the end link.
        image.patch32(first, static_cast<uint32_t>(image.size()));
    }
    // Group boxes cover the span of items after them.
    struct Open {
        // Position in the image of the box's jump word.
        size_t at;
        // Index of the first item outside the group.
        size_t end;
        // Replaces the real jump target when set.
        std::optional<uint32_t> jumpTo;
    };
    std::vector<Open> open;
    // Must run before the item at index is written, while the image's end is still that item's
    // start. Several groups may end at one item, and all of them get the same target.
    const auto close = [&](size_t index) {
        // Going backwards, an erase shifts only entries that were already visited.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].end <= index) {
                image.patch32(open[i].at, open[i].jumpTo.value_or(static_cast<uint32_t>(image.size())));
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    };
    for (size_t i = 0; i < plan.items.size(); ++i) {
        close(i);
        const PhotoItem& item = plan.items[i];
        if (item.group) {
            Image data;
            for (int32_t v : item.group->box) {
                data.i32(v);
            }
            data.u32(0);
            Record record;
            record.type = kGroupBox;
            record.data = data.bytes();
            // The jump word follows the box's 16 bytes. A group at item 2 with span 3 covers items
            // 3 to 5, so its end is 6 and it jumps to item 6; with span 0 it jumps to the record
            // right after the box.
            open.push_back({AppendRecord(image, record) + 16, i + 1 + item.group->span, item.group->jumpTo});
        } else if (item.photo) {
            AppendRecord(image, photoRecord(*item.photo));
        } else {
            AppendRecord(image, FillerRecord(item.otherType.value_or(kTextBlock), 8));
        }
    }
    // Groups that reach the last item have no later item to close them; they jump to the end link,
    // so this must come before it is written.
    close(plan.items.size());
    AppendRecord(image, LinkRecord(kEndOfChain));
    std::vector<uint8_t> bytes = image.bytes();
    if (plan.truncateAt > 0 && plan.truncateAt < bytes.size()) {
        bytes.resize(plan.truncateAt);
    }
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays in its fail state through the write, so this test reports
    // that case as well.
    return static_cast<bool>(out);
}

} // namespace chartwriter
