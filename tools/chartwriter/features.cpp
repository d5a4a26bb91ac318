// Layer lists, feature records, group boxes, attribute blocks and
// coordinate streams of a map.
#include "tools/chartwriter/chartwriter.h"

#include <functional>

namespace chartwriter {

namespace {

// Codes of the coordinate stream. Nibble values run from -7 to 7, so the bit pattern 8 is free to
// act as a marker in either half of a code byte; DeltaCodes shows how they combine.
constexpr uint8_t kAbsolute = 0x88;
constexpr uint8_t kTwoBytes = 0x89;
constexpr uint8_t kHighMarker = 0x80;
constexpr uint8_t kLowMarker = 0x08;
constexpr uint32_t kEntryFlag = 0x40000000u;
constexpr uint32_t kEntryNewRing = 0x80000000u;
// Stands in an offset field until the target's position is known and patch32 overwrites it.
constexpr uint32_t kPlaceholder = 0xDEADBEEFu;

// -8 would fit four bits but is left out, because its pattern is the marker 8.
bool nibble(int d) { return d >= -7 && d <= 7; }
bool signedByte(int d) { return d >= -128 && d <= 127; }
uint8_t nibbleBits(int d) { return static_cast<uint8_t>(d & 0x0F); }

// A segment entry to fill in once its stream is placed.
struct SegmentPatch {
    // Counted from the start of the record's data inside FeatureData; appendFeatures turns it into
    // a position in the image.
    size_t at;
    // Not owned: the plan holding the segment must stay in place until the streams have been
    // written.
    const SegmentPlan* segment;
};

// The data of one feature record, with the positions of its segment
// entries inside the data.
class FeatureData {
public:
    FeatureData(int lengthSize) : lengthSize_(lengthSize) {}

    Image& data() { return data_; }
    // Lengths and counts take one, two or four bytes, depending on the feature's lengthSize; any
    // size other than 1 or 2 is written as four.
    void Count(uint32_t n)
    {
        if (lengthSize_ == 1) {
            data_.u8(n);
        } else if (lengthSize_ == 2) {
            data_.u16(n);
        } else {
            data_.u32(n);
        }
    }
    // A stated length replaces only the number written, not the bytes after it. Three bytes with a
    // stated 10 are written as 10 followed by those three bytes.
    void Attributes(const std::vector<uint8_t>& bytes, std::optional<uint32_t> stated = std::nullopt)
    {
        Count(stated.value_or(static_cast<uint32_t>(bytes.size())));
        data_.append(bytes);
    }
    void Segments(const std::vector<SegmentPlan>& segments, std::optional<uint32_t> stated = std::nullopt)
    {
        Count(stated.value_or(static_cast<uint32_t>(segments.size())));
        for (const SegmentPlan& segment : segments) {
            // The position must be noted before the placeholder is written, or it would point
            // behind the entry.
            entries_.push_back(SegmentPatch{data_.size(), &segment});
            data_.u32(kPlaceholder);
        }
    }
    void PixelBox(const uint16_t box[4])
    {
        for (int i = 0; i < 4; ++i) {
            data_.u16(box[i]);
        }
    }
    void MetreBox(const FeaturePlan& f)
    {
        data_.i32(f.baseX);
        data_.i32(f.baseY);
        data_.u16(f.width);
        data_.u16(f.height);
    }
    // Both levels share one byte, the lowest in the high half: 2 and 15 give 0x2F. Higher bits of
    // either are cut off.
    void Zoom(uint8_t lowest, uint8_t highest) { data_.u8((lowest & 0x0F) << 4 | (highest & 0x0F)); }
    const std::vector<SegmentPatch>& entries() const { return entries_; }

private:
    int lengthSize_;
    Image data_;
    std::vector<SegmentPatch> entries_;
};

void partsOf(FeatureData& d, const FeaturePlan& f, bool zoomEach, bool bridges)
{
    // The stated count applies to the first part's segment list alone; later parts and the bridge
    // lists carry their real counts.
    bool firstList = true;
    for (const PartPlan& part : f.parts) {
        if (zoomEach) {
            d.Zoom(part.lowest, part.highest);
        }
        d.Attributes(part.attributes);
        d.Segments(part.segments, firstList ? f.statedSegmentCount : std::nullopt);
        if (bridges) {
            d.Segments(part.bridges);
        }
        firstList = false;
    }
}

// The three switches choose which optional fields precede each point's dx and dy, so the point
// types that hold lists share this loop.
void pointsOf(FeatureData& d, const FeaturePlan& f, bool codeEach, bool attributesEach, bool valueEach)
{
    for (const PointPlan& point : f.points) {
        if (codeEach) {
            d.data().u8(point.code);
        }
        if (attributesEach) {
            d.Attributes(point.attributes);
        }
        if (valueEach) {
            d.data().u16(point.valueWord);
        }
        d.data().u16(point.dx);
        d.data().u16(point.dy);
    }
}

// Lays out the data of one record; the order of calls in each case is the order of the fields in
// the chart. Segment entries are still placeholders on return, and their positions travel with the
// result.
FeatureData featureData(const FeaturePlan& f)
{
    FeatureData d(f.lengthSize);
    Image& data = d.data();
    switch (f.type) {
    case kArea:
    case kLine:
        d.PixelBox(f.box);
        data.u8(f.code);
        d.Zoom(f.lowest, f.highest);
        d.Attributes(f.attributes, f.statedAttributeLength);
        d.Segments(f.segments, f.statedSegmentCount);
        break;
    case kAreasZoomEach:
    case kLinesZoomEach:
        d.PixelBox(f.box);
        data.u8(f.code);
        partsOf(d, f, true, f.type == kAreasZoomEach);
        break;
    case kAreas:
    case kLines:
        d.PixelBox(f.box);
        data.u8(f.code);
        d.Zoom(f.lowest, f.highest);
        partsOf(d, f, false, f.type == kAreas);
        break;
    case kPoint:
    case kValuePoint:
        data.u8(f.code);
        d.Zoom(f.lowest, f.highest);
        d.Attributes(f.attributes, f.statedAttributeLength);
        if (f.type == kValuePoint) {
            data.u16(f.valueWord);
        }
        data.i32(f.x);
        data.i32(f.y);
        break;
    case kPointsCodeEach:
        d.MetreBox(f);
        d.Zoom(f.lowest, f.highest);
        pointsOf(d, f, true, true, false);
        break;
    case kPoints:
        d.MetreBox(f);
        data.u8(f.code);
        d.Zoom(f.lowest, f.highest);
        pointsOf(d, f, false, true, false);
        break;
    case kSoundings:
        d.MetreBox(f);
        data.u8(f.code);
        d.Zoom(f.lowest, f.highest);
        d.Attributes(f.attributes, f.statedAttributeLength);
        pointsOf(d, f, false, false, true);
        break;
    case kRelation:
        data.u8(f.code);
        d.Attributes(f.attributes, f.statedAttributeLength);
        for (const auto& [kind, value] : f.pairs) {
            data.u8(kind);
            data.u32(value);
        }
        break;
    // Other types get a record with empty data.
    default:
        break;
    }
    return d;
}

// Group boxes of a flat list: each covers the `span` items after it; its
// jump is filled in when the item after its last is reached.
class Groups {
public:
    void Open(size_t at, size_t end, std::optional<uint32_t> jumpTo) { open_.push_back({at, end, jumpTo}); }
    void CloseAt(Image& image, size_t index)
    {
        // Runs backwards so that erasing an entry does not shift those still to be visited.
        // Several groups may end at the same item, and all of them close in one call.
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i].end <= index) {
                // The image's current end is where the next item will start, so this must run
                // before that item is appended. A jumpTo given in the plan wins over that
                // position.
                image.patch32(open_[i].at, open_[i].jumpTo.value_or(static_cast<uint32_t>(image.size())));
                open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

private:
    struct Open_ {
        size_t at;
        size_t end;
        std::optional<uint32_t> jumpTo;
    };
    std::vector<Open_> open_;
};

size_t appendGroup(Image& image, const GroupPlan& group)
{
    Record record;
    record.type = kGroupBox;
    Image data;
    if (group.metres) {
        // The flag records which width the box values have: 32 bits for metres, 16 for pixels.
        record.flags = kFlagMetreBox;
        for (int32_t v : group.box) {
            data.i32(v);
        }
    } else {
        for (int32_t v : group.box) {
            data.u16(static_cast<uint32_t>(v));
        }
    }
    const size_t jumpAt = data.size();
    data.u32(kPlaceholder);
    record.data = data.bytes();
    // AppendRecord's result serves as the position of the record's data, so the sum is where the
    // jump field lies in the image.
    return AppendRecord(image, record) + jumpAt;
}

void appendFeatures(Image& image, const std::vector<FeatureItem>& items, std::vector<SegmentPatch>* patches)
{
    Groups groups;
    for (size_t i = 0; i < items.size(); ++i) {
        groups.CloseAt(image, i);
        const FeatureItem& item = items[i];
        if (item.group) {
            // A group at index 2 with span 3 covers items 3 to 5, so its end is 6 and its jump is
            // filled in just before item 6.
            groups.Open(appendGroup(image, *item.group), i + 1 + item.group->span, item.group->jumpTo);
            continue;
        }
        const FeaturePlan& f = *item.feature;
        FeatureData d = featureData(f);
        Record record;
        record.type = f.type;
        record.flags = f.flags;
        record.valid = f.valid;
        record.lengthSize = f.lengthSize;
        record.data = d.data().bytes();
        const size_t start = AppendRecord(image, record);
        for (const SegmentPatch& entry : d.entries()) {
            // Turns positions within the record into positions in the image, which is possible
            // only now that the record has been placed.
            patches->push_back(SegmentPatch{start + entry.at, entry.segment});
        }
    }
    // Groups reaching the end of the list jump to the end-of-chain record written next. An empty
    // list still gets that record.
    groups.CloseAt(image, items.size());
    AppendRecord(image, LinkRecord(kEndOfChain));
}

} // namespace

AttributeBytes& AttributeBytes::Byte(uint8_t value)
{
    bytes.push_back(value);
    return *this;
}

// Low byte first: 0x1234 is stored as 34 12, and Long builds on this, so 0x12345678 becomes 78 56
// 34 12.
AttributeBytes& AttributeBytes::Word(uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

AttributeBytes& AttributeBytes::Long(uint32_t value)
{
    Word(static_cast<uint16_t>(value));
    return Word(static_cast<uint16_t>(value >> 16));
}

// The length goes in front as a single byte, so the text may have at most 255 characters; List has
// the same limit.
AttributeBytes& AttributeBytes::Text(const std::string& text)
{
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

AttributeBytes& AttributeBytes::List(const std::vector<uint8_t>& values)
{
    bytes.push_back(static_cast<uint8_t>(values.size()));
    bytes.insert(bytes.end(), values.begin(), values.end());
    return *this;
}

AttributeBytes& AttributeBytes::Marked(uint8_t lengthByte) { return Byte(lengthByte); }

AttributeBytes& AttributeBytes::Display(uint8_t control, uint16_t word, int8_t first, int8_t second)
{
    Byte(control);
    Word(word);
    Byte(static_cast<uint8_t>(first));
    return Byte(static_cast<uint8_t>(second));
}

AttributeBytes& AttributeBytes::Repeat() { return Byte(0xFF); }

// Picks the first form that fits the step, from one byte up to five. dx and dy are the step from
// the previous point; x and y are the point itself and are used only by the absolute form.
std::vector<uint8_t> DeltaCodes(int dx, int dy, int x, int y)
{
    // A step of (3,-2) becomes the single byte 0x3E. The step (0,0) is kept out because it would
    // give 0, the byte that ends a stream; the next form writes it as 80 00.
    if (nibble(dx) && nibble(dy) && (dx != 0 || dy != 0)) {
        return {static_cast<uint8_t>(nibbleBits(dx) << 4 | nibbleBits(dy))};
    }
    // Low nibbles 8 and 9 are the absolute and two-byte codes.
    if (nibble(dy) && dy != -7 && signedByte(dx)) {
        // The high half is the marker, the low half dy, and dx follows as a byte: (100,5) gives 85
        // 64. A dy of -7 would give 0x89, the two-byte code, so (100,-7) goes on to 89 64 F9.
        return {static_cast<uint8_t>(kHighMarker | nibbleBits(dy)), static_cast<uint8_t>(dx)};
    }
    if (nibble(dx) && signedByte(dy)) {
        // The mirror case, with dx in the high half: (3,40) gives 38 28. It cannot collide with
        // 0x88, since dx is never -8 here.
        return {static_cast<uint8_t>(nibbleBits(dx) << 4 | kLowMarker), static_cast<uint8_t>(dy)};
    }
    if (signedByte(dx) && signedByte(dy)) {
        return {kTwoBytes, static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)};
    }
    // Steps beyond a signed byte, such as dx = 200, store the position itself.
    Image absolute;
    absolute.u8(kAbsolute);
    absolute.u16(static_cast<uint32_t>(x));
    absolute.u16(static_cast<uint32_t>(y));
    return absolute.bytes();
}

std::vector<uint8_t> EncodePolyline(const std::vector<std::pair<int, int>>& points)
{
    Image stream;
    // No points give no bytes at all, not even the closing 0.
    if (points.empty()) {
        return stream.bytes();
    }
    // The first point is written in full and the others as steps from the one before. (100,100),
    // (103,98) gives the two start words, 0x3E and the closing 0.
    stream.u16(static_cast<uint32_t>(points[0].first));
    stream.u16(static_cast<uint32_t>(points[0].second));
    for (size_t i = 1; i < points.size(); ++i) {
        stream.append(DeltaCodes(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second,
                                 points[i].first, points[i].second));
    }
    stream.u8(0);
    return stream.bytes();
}

SegmentPlan Segment(const std::vector<std::pair<int, int>>& points, bool newRing, bool flag)
{
    SegmentPlan segment;
    segment.stream = EncodePolyline(points);
    segment.newRing = newRing;
    segment.flag = flag;
    return segment;
}

// Takes the codes as they are, so a caller can write sequences that DeltaCodes would not choose.
// The closing 0 is added here and should not be part of codes.
SegmentPlan RawSegment(uint16_t x, uint16_t y, const std::vector<uint8_t>& codes, bool newRing)
{
    Image stream;
    stream.u16(x);
    stream.u16(y);
    stream.append(codes);
    stream.u8(0);
    SegmentPlan segment;
    segment.stream = stream.bytes();
    segment.newRing = newRing;
    return segment;
}

FeatureItem Item(const FeaturePlan& feature) { return FeatureItem{feature, std::nullopt}; }

FeatureItem Item(const GroupPlan& group) { return FeatureItem{std::nullopt, group}; }

LayerItem Item(const LayerPlan& layer) { return LayerItem{layer, std::nullopt}; }

LayerItem LayerGroup(const GroupPlan& group) { return LayerItem{std::nullopt, group}; }

// Writes the layer list first, then each layer's features, then the segment streams, and returns
// where the layer list starts. Each stage leaves placeholders for offsets into the next, which are
// patched once that stage's positions are known.
uint32_t AppendLayers(Image& image, const std::vector<LayerItem>& given)
{
    // Resolving names changes the layers, so it works on a copy and leaves the caller's plan
    // alone. The segment patches below point into this copy, which must not change until the
    // streams are out.
    std::vector<LayerItem> layers = given;
    std::string unresolved;
    ResolveNamedAttributes(&layers, &unresolved);
    const uint32_t list = static_cast<uint32_t>(image.size());
    std::vector<size_t> firstFeature(layers.size(), 0);
    Groups groups;
    for (size_t i = 0; i < layers.size(); ++i) {
        groups.CloseAt(image, i);
        const LayerItem& item = layers[i];
        if (item.group) {
            GroupPlan group = *item.group;
            // Boxes in the layer list are written in metres, whatever the plan says.
            group.metres = true;
            groups.Open(appendGroup(image, group), i + 1 + group.span, group.jumpTo);
            continue;
        }
        const LayerPlan& layer = *item.layer;
        Image data;
        data.u8(layer.code);
        data.u16(layer.value);
        // First the offset of the field within the data, here 3 after the code byte and the value
        // word; adding AppendRecord's result below makes it a position in the image.
        firstFeature[i] = data.size();
        data.u32(kPlaceholder);
        data.u32(layer.catann);
        data.i32(layer.value1);
        data.i32(layer.value2);
        for (const LayerPlan::Masks& m : layer.masks) {
            data.u8(m.code);
            data.u32(m.first);
            data.u32(m.second);
        }
        Record record;
        record.type = layer.type;
        // Only the low three bits of the depth unit reach the flags.
        record.flags = layer.depthUnit & 0x7;
        record.data = data.bytes();
        firstFeature[i] += AppendRecord(image, record);
    }
    groups.CloseAt(image, layers.size());
    AppendRecord(image, LinkRecord(kEndOfChain));

    std::vector<SegmentPatch> patches;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Group entries have no features and no offset to patch. A layer without features still
        // gets a list that holds just its end record.
        if (layers[i].layer) {
            image.patch32(firstFeature[i], static_cast<uint32_t>(image.size()));
            appendFeatures(image, layers[i].layer->features, &patches);
        }
    }
    for (const SegmentPatch& patch : patches) {
        // The entry is the stream's offset with the two top bits used as flags, so offsets must
        // stay below 0x40000000. A stream at 0x1200 that starts a ring is entered as 0x80001200.
        uint32_t entry = static_cast<uint32_t>(image.size());
        image.append(patch.segment->stream);
        if (patch.segment->flag) {
            entry |= kEntryFlag;
        }
        if (patch.segment->newRing) {
            entry |= kEntryNewRing;
        }
        image.patch32(patch.at, entry);
    }
    return list;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Writes each unit low byte first, without a byte order mark or a closing zero.
std::vector<uint8_t> Utf16(const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

TextBlockPlan Block(uint16_t first, uint16_t last, std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries)
{
    TextBlockPlan block;
    block.first = first;
    block.last = last;
    block.entries = std::move(entries);
    return block;
}

LanguagePlan Language(const std::string& code, uint8_t encoding, std::vector<TextBlockPlan> blocks)
{
    LanguagePlan language;
    language.code = code;
    language.encoding = encoding;
    language.blocks = std::move(blocks);
    return language;
}

} // namespace chartwriter
