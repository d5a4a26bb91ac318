// Port-services directory images: the section table and sections 2-17 and
// the description tables, placed in a chart, a companion file or a file of
// their own.
#include "tools/chartwriter/bluepages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>

namespace chartwriter {

namespace {

constexpr uint16_t kFileHeaderLength = 58;
constexpr uint16_t kFileSignatureLow = 0x9753;
constexpr uint16_t kFileSignatureHigh = 0x8642;
// The last four bytes of the 58-byte header start here and hold the place where the image begins.
constexpr uint32_t kFileBaseOffset = 54;
constexpr uint32_t kDirectoryHead = 12;
constexpr uint16_t kTypeShift = 5;
constexpr uint16_t kHighShift = 12;
constexpr uint32_t kSentinelId = 0xFFFFFFFFu;
constexpr size_t kDescriptionTail = 8;
constexpr size_t kObjectTail = 4;

// A section under construction: records first, then what they point at.
class Section {
public:
    // The record area is laid out in full and zeroed at once. Tail offsets are therefore right
    // from the first record on, and fields not yet written read as 0.
    Section(uint16_t type, uint16_t recordSize, size_t count) : type_(type), recordSize_(recordSize), count_(count)
    {
        records_.bytes().resize(count * recordSize);
    }
    // Offset of the next byte of the tail, from the section's start.
    uint32_t TailOffset() const
    {
        // Read this before appending the bytes it is to point at; afterwards it gives their end.
        return static_cast<uint32_t>(kBpSectionHeader + records_.size() + tail_.size());
    }
    Image& tail() { return tail_; }
    // Writes a little-endian value into record i at byte `at`.
    void Put(size_t i, size_t at, uint32_t value, int width)
    {
        // The caller keeps i below the count and the field inside its record.
        for (int k = 0; k < width; ++k) {
            records_.bytes()[i * recordSize_ + at + static_cast<size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
        }
    }
    // Shorter input is filled up with zeros and longer input is cut at n bytes.
    void PutBytes(size_t i, size_t at, const std::vector<uint8_t>& bytes, size_t n)
    {
        for (size_t k = 0; k < n; ++k) {
            records_.bytes()[i * recordSize_ + at + k] = k < bytes.size() ? bytes[k] : 0;
        }
    }
    uint16_t type() const { return type_; }
    std::vector<uint8_t> Build() const
    {
        Image image;
        // With the tail complete, the next tail offset equals the length of the whole section. The
        // 12 bytes written before the records must agree with kBpSectionHeader, on which the
        // offsets are based.
        image.u32(TailOffset());
        image.u16(type_);
        image.u16(0);
        image.u16(recordSize_);
        image.u16(static_cast<uint32_t>(count_));
        image.append(records_.bytes());
        image.append(tail_.bytes());
        return image.bytes();
    }
    // Changes the size stated in the header and also the stride of Put, so it has to come after
    // the last record is written.
    void StateRecordSize(uint16_t size) { recordSize_ = size; }

private:
    uint16_t type_;
    uint16_t recordSize_;
    size_t count_;
    Image records_;
    Image tail_;
};

void appendString(Image& image, const std::string& text, bool terminated = true)
{
    for (char c : text) {
        image.u8(static_cast<uint8_t>(c));
    }
    if (terminated) {
        image.u8(0);
    }
}

// The casts matter for names with accented bytes: tolower is undefined for a negative char other
// than EOF.
bool lessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The data id of an item, from the item-to-data map (0 when none).
uint32_t dataIdOf(const BluePagesPlan& plan, uint16_t item)
{
    for (const auto& [id, mapped] : plan.itemData) {
        if (mapped == item) {
            return id;
        }
    }
    return 0;
}

// The two vectors run in parallel, and an index into them identifies a section until it is placed.
// The patches in BuildBluePagesImage rely on the order in which sections are added.
struct Built {
    std::vector<std::vector<uint8_t>> sections;
    std::vector<uint16_t> types;
};

void add(Built* built, const Section& section)
{
    built->sections.push_back(section.Build());
    built->types.push_back(section.type());
}

// Section 2 and one token section per language; section 2's records point
// at token sections whose place is known only at the end, so they are
// patched through `patches` (record byte, token section index).
void languages(const BluePagesPlan& plan, Built* built, std::vector<size_t>* tokenIndex)
{
    // A record holds the code at 0, the start of the token section at 2 and the offset of the name
    // at 6. The four bytes at 2 stay 0 until the sections are placed. The name offset has two
    // bytes, so it must stay below 65536.
    Section list(kBpLanguages, 8, plan.languages.size());
    for (size_t i = 0; i < plan.languages.size(); ++i) {
        list.Put(i, 0, plan.languages[i].code, 2);
        list.Put(i, 6, list.TailOffset(), 2);
        appendString(list.tail(), plan.languages[i].name);
    }
    add(built, list);
    for (const BpLanguagePlan& language : plan.languages) {
        Section tokens(kBpTokens, 2, language.tokens.size());
        for (size_t i = 0; i < language.tokens.size(); ++i) {
            tokens.Put(i, 0, tokens.TailOffset(), 2);
            appendString(tokens.tail(), language.tokens[i]);
        }
        // Taken before the section is added, so it is the index the section is about to get.
        tokenIndex->push_back(built->sections.size());
        add(built, tokens);
    }
}

// Follows the same scheme as the languages: the four bytes at 2 of each mode record wait for the
// start of that mode's icon section.
void modes(const BluePagesPlan& plan, Built* built, std::vector<size_t>* iconIndex)
{
    Section list(kBpModes, 6, plan.modes.size());
    for (size_t i = 0; i < plan.modes.size(); ++i) {
        list.Put(i, 0, plan.modes[i].code, 2);
    }
    add(built, list);
    for (const BpModePlan& mode : plan.modes) {
        // The icon size belongs to the mode. Two bytes go to the code and the rest to the bitmap,
        // so a record size of 10 leaves 8 bitmap bytes. The size must be at least 2, or the
        // unsigned subtraction wraps.
        Section icons(kBpIcons, mode.recordSize, mode.icons.size());
        for (size_t i = 0; i < mode.icons.size(); ++i) {
            icons.Put(i, 0, mode.icons[i].code, 2);
            icons.PutBytes(i, 2, mode.icons[i].bitmap, mode.recordSize - 2u);
        }
        iconIndex->push_back(built->sections.size());
        add(built, icons);
    }
}

// Groups and items share this layout; only the section type tells them apart.
Section services(uint16_t type, const std::vector<BpServicePlan>& records)
{
    Section section(type, 6, records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        section.Put(i, 0, records[i].icon, 2);
        section.Put(i, 2, records[i].token, 2);
        section.Put(i, 4, records[i].parent, 2);
    }
    return section;
}

// Builds three sections that point at each other. Headers keep the order of the plan, coordinates
// are sorted by x and names without regard to case. Coordinate and name records point at the
// site's header, which points back at both. As the records are 12 bytes each, these offsets can be
// computed before any section is built.
void sites(const BluePagesPlan& plan, Built* built)
{
    const size_t n = plan.sites.size();
    const auto header = [](size_t site) { return static_cast<uint32_t>(kBpSectionHeader + 12 * site); };
    const auto record = [](size_t k) { return static_cast<uint32_t>(kBpSectionHeader + 12 * k); };

    // byX[k] is the site at sorted place k. The stable sort keeps sites with equal x in plan
    // order.
    std::vector<size_t> byX(n);
    std::iota(byX.begin(), byX.end(), 0);
    std::stable_sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return plan.sites[a].x < plan.sites[b].x; });
    // The reversal comes before the links are computed, so they still match when the x order is
    // descending.
    if (plan.unsortedCoordinates) {
        std::reverse(byX.begin(), byX.end());
    }
    std::vector<size_t> byName(n);
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(),
                     [&](size_t a, size_t b) { return lessNoCase(plan.sites[a].name, plan.sites[b].name); });
    // The inverse orders, from site to sorted place. If byX is 2, 0, 1, then site 2 is at place 0,
    // site 0 at place 1 and site 1 at place 2.
    std::vector<size_t> coordinateOf(n);
    std::vector<size_t> nameOf(n);
    for (size_t k = 0; k < n; ++k) {
        coordinateOf[byX[k]] = k;
        nameOf[byName[k]] = k;
    }

    Section coordinates(kBpCoordinates, 12, n);
    for (size_t k = 0; k < n; ++k) {
        const BpSitePlan& site = plan.sites[byX[k]];
        coordinates.Put(k, 0, static_cast<uint32_t>(site.x), 4);
        coordinates.Put(k, 4, static_cast<uint32_t>(site.y), 4);
        coordinates.Put(k, 8, header(byX[k]), 4);
    }
    Section names(kBpNames, 12, n);
    for (size_t k = 0; k < n; ++k) {
        const BpSitePlan& site = plan.sites[byName[k]];
        names.Put(k, 0, names.TailOffset(), 4);
        // 0 means no main site. It cannot be confused with a real header, since offset 0 is the
        // section's own start.
        names.Put(k, 4, site.main >= 0 ? header(static_cast<size_t>(site.main)) : 0, 4);
        names.Put(k, 8, header(byName[k]), 4);
        // The name left without its ending zero is the last in sorted order, not the last site of
        // the plan.
        appendString(names.tail(), site.name, !(plan.unterminatedLastName && k + 1 == n));
    }
    Section headers(kBpHeaders, 12, n);
    for (size_t i = 0; i < n; ++i) {
        const BpSitePlan& site = plan.sites[i];
        // Points at the site's block, so it is read before the block is begun. The block has four
        // words and then six bytes per service.
        headers.Put(i, 0, headers.TailOffset(), 4);
        headers.Put(i, 4, record(coordinateOf[i]), 4);
        headers.Put(i, 8, record(nameOf[i]), 4);
        Image& block = headers.tail();
        // The range class takes bits 0 to 4, the site type bits 5 to 11 and the high bits start at
        // 12. Type 17 with range class 3 and no high bits gives 17 * 32 + 3 = 547.
        block.u16(static_cast<uint32_t>((site.highBits << kHighShift) | ((site.siteType & 0x7F) << kTypeShift) |
                                        (site.rangeClass & 0x1F)));
        block.u16(static_cast<uint16_t>(site.dx));
        block.u16(static_cast<uint16_t>(site.dy));
        // Replaces only the count stated for the last site; the entries that follow remain those
        // of the plan.
        const bool overrun = plan.overrunServices && i + 1 == n;
        block.u16(overrun ? *plan.overrunServices : static_cast<uint32_t>(site.services.size()));
        for (const BpEntryPlan& entry : site.services) {
            block.u16(entry.item);
            // A negative record index keeps the raw offset. Otherwise the offset is that of the
            // record within its data section, with the record size taken from the item's data id:
            // record 1 of the external names lies 4 bytes behind the section header.
            uint32_t offset = entry.rawOffset;
            if (entry.recordIndex >= 0) {
                offset = kBpSectionHeader +
                         static_cast<uint32_t>(entry.recordIndex) * BpRecordSize(dataIdOf(plan, entry.item));
            }
            block.u32(offset);
        }
    }
    add(built, coordinates);
    add(built, names);
    add(built, headers);
}

// Apart from the item map, which has a flag of its own and may be written empty, a kind of section
// is built only if the plan has content for it.
void dataSections(const BluePagesPlan& plan, Built* built)
{
    if (plan.withItemData) {
        Section map(kBpItemData, 4, plan.itemData.size());
        for (size_t i = 0; i < plan.itemData.size(); ++i) {
            map.Put(i, 0, plan.itemData[i].first, 2);
            map.Put(i, 2, plan.itemData[i].second, 2);
        }
        // Comes after the records are written at their real size of 4, as it would shift the
        // stride. Only the stated size changes.
        map.StateRecordSize(plan.itemDataRecordSize);
        add(built, map);
    }
    if (!plan.common.empty()) {
        Section common(kBpCommon, 8, plan.common.size());
        for (size_t i = 0; i < plan.common.size(); ++i) {
            common.Put(i, 0, plan.common[i].first, 2);
            // The length has two bytes, so a common block must stay below 65536 bytes.
            common.Put(i, 2, static_cast<uint32_t>(plan.common[i].second.size()), 2);
            common.Put(i, 4, common.TailOffset(), 4);
            common.tail().append(plan.common[i].second);
        }
        add(built, common);
    }
    for (const BpDataTablePlan& table : plan.dataTables) {
        Section section(table.id, 6, table.records.size());
        for (size_t i = 0; i < table.records.size(); ++i) {
            const BpDataRecordPlan& r = table.records[i];
            section.Put(i, 0, r.kind, 2);
            section.Put(i, 2, section.TailOffset(), 4);
            // Each tail entry is a word, a long and the data length, then the data. The record
            // itself has 6 bytes, which BpRecordSize must return for these ids.
            section.tail().u16(r.first);
            section.tail().u32(r.second);
            section.tail().u16(static_cast<uint32_t>(r.data.size()));
            section.tail().append(r.data);
        }
        add(built, section);
    }
    if (!plan.objectLists.empty()) {
        Section objects(kBpObjects, 4, plan.objectLists.size());
        for (size_t i = 0; i < plan.objectLists.size(); ++i) {
            objects.Put(i, 0, objects.TailOffset(), 4);
            // A list does not state how many groups it has. Each group takes 6 bytes plus 6 per
            // object.
            for (const BpObjectGroupPlan& group : plan.objectLists[i]) {
                // A stated count replaces the real one in the group's head without changing the
                // objects written.
                objects.tail().u32(group.statedCount.value_or(static_cast<uint32_t>(group.objects.size())));
                objects.tail().u16(group.code);
                for (const auto& [file, id] : group.objects) {
                    objects.tail().u16(file);
                    objects.tail().u32(id);
                }
            }
        }
        // Four zero bytes follow the last list, in the place where the count of a further group
        // would stand.
        objects.tail().append(std::vector<uint8_t>(kObjectTail, 0));
        add(built, objects);
    }
    if (!plan.externalNames.empty()) {
        Section names(kBpExternalNames, 4, plan.externalNames.size());
        for (size_t i = 0; i < plan.externalNames.size(); ++i) {
            names.Put(i, 0, names.TailOffset(), 4);
            appendString(names.tail(), plan.externalNames[i]);
        }
        add(built, names);
    }
    if (!plan.descriptions.empty()) {
        // The entries, an end entry whose offset ends the last definitions,
        // the definitions, and 8 bytes the field walk stops before.
        const size_t n = plan.descriptions.size();
        Section list(kBpDescriptionList, 8, n);
        // Keeps room for the end entry directly behind the n records, so the definition offsets
        // taken below already allow for it. The section's record count does not include it.
        list.tail().append(std::vector<uint8_t>(8, 0));
        for (size_t v = 0; v < n; ++v) {
            const BpDescriptionPlan& table = plan.descriptions[v];
            list.Put(v, 0, table.id, 4);
            list.Put(v, 4, list.TailOffset(), 4);
            Image& defs = list.tail();
            // A definition is the field count, then 5 bytes per field and 2 more for each
            // enumeration token. The token count has one byte, so it stops at 255.
            defs.u16(static_cast<uint32_t>(table.fields.size()));
            for (const BpFieldPlan& field : table.fields) {
                defs.u8(field.type);
                defs.u8(field.kind);
                defs.u16(field.nameToken);
                defs.u8(static_cast<uint32_t>(field.enumTokens.size()));
                for (uint16_t token : field.enumTokens) {
                    defs.u16(token);
                }
            }
        }
        // Taken before the closing bytes are added, so that it marks the end of the last
        // definition.
        const uint32_t end = list.TailOffset();
        list.tail().append(std::vector<uint8_t>(kDescriptionTail, 0));
        std::vector<uint8_t> bytes = list.Build();
        // The end entry lies in the tail, where Put cannot write it, so it is set in the finished
        // bytes. With one description it starts 8 bytes behind the section header.
        const size_t sentinel = kBpSectionHeader + 8 * n;
        for (int k = 0; k < 4; ++k) {
            bytes[sentinel + static_cast<size_t>(k)] = static_cast<uint8_t>(kSentinelId >> (8 * k));
            bytes[sentinel + 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(end >> (8 * k));
        }
        built->sections.push_back(bytes);
        built->types.push_back(kBpDescriptionList);
        for (const BpDescriptionPlan& table : plan.descriptions) {
            // The id becomes the section type and must fit 16 bits. A record holds the start and
            // the end of its bytes, so one record's end is the next one's start.
            Section section(static_cast<uint16_t>(table.id), 8, table.records.size());
            for (size_t i = 0; i < table.records.size(); ++i) {
                section.Put(i, 0, section.TailOffset(), 4);
                section.tail().append(table.records[i].bytes());
                section.Put(i, 4, section.TailOffset(), 4);
            }
            add(built, section);
        }
    }
}

} // namespace

// Must agree with the record sizes used in dataSections, because the service offsets in the site
// headers are computed from it. Ids above 255 are those of description tables, whose records have
// 8 bytes.
uint16_t BpRecordSize(uint32_t dataId)
{
    if (dataId == kBpObjects || dataId == kBpExternalNames) {
        return 4;
    }
    return dataId > 255 ? 8 : 6;
}

// Finds the first section of the type. Token and icon sections occur once per language or mode, so
// the later ones are not reachable this way. The result is 0 if there is none.
uint32_t BluePagesLayout::SectionStart(uint16_t type) const
{
    for (const auto& [t, start] : sections) {
        if (t == type) {
            return start;
        }
    }
    return 0;
}

// Like the other methods here, appends to the bytes and returns the object, so a record can be
// written as one chain. The calls must follow the order of the table's fields.
BpValues& BpValues::Enum(uint8_t index) { return Raw({index}); }

// The count is a single byte, so a list holds at most 255 indexes.
BpValues& BpValues::EnumList(const std::vector<uint8_t>& indexes)
{
    bytes_.push_back(static_cast<uint8_t>(indexes.size()));
    return Raw(indexes);
}

BpValues& BpValues::Token(uint16_t token) { return U16(token); }

// The text follows a length byte and has no ending zero; it may have up to 255 bytes.
BpValues& BpValues::Text(const std::string& text)
{
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

BpValues& BpValues::U16(uint16_t v) { return Raw({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }

BpValues& BpValues::U32(uint32_t v)
{
    return Raw({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 24)});
}

BpValues& BpValues::I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
BpValues& BpValues::I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }

// A low half of 2 or 4 in the kind gives four bytes per value, otherwise two. Kind 0x81 with 1 and
// 0xFFFE gives the bytes 02, 01 00, FE FF.
BpValues& BpValues::Array(uint8_t kind, const std::vector<int64_t>& values)
{
    bytes_.push_back(static_cast<uint8_t>(values.size()));
    const bool wide = (kind & 0x0F) == 2 || (kind & 0x0F) == 4;
    for (int64_t value : values) {
        wide ? U32(static_cast<uint32_t>(value)) : U16(static_cast<uint16_t>(value));
    }
    return *this;
}

// Bits 5 and 6 of the kind are the number of decimals. Kind 0x21 has one, so 4.5 becomes 45; its
// low half is 1, so two bytes are written, 2D 00.
BpValues& BpValues::Scaled(uint8_t kind, double value)
{
    const int exponent = (kind >> 5) & 3;
    const auto raw = static_cast<int64_t>(std::llround(value * std::pow(10.0, exponent)));
    const bool wide = (kind & 0x0F) == 2 || (kind & 0x0F) == 4;
    return wide ? U32(static_cast<uint32_t>(raw)) : U16(static_cast<uint16_t>(raw));
}

BpValues& BpValues::Raw(const std::vector<uint8_t>& bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// The same arguments give the same plan, since the only variation comes from the generator below.
// Its draws are made in a fixed order, so adding or moving one changes the sites that follow.
BluePagesPlan SampleBluePagesPlan(int sites, int32_t x, int32_t y, uint32_t seed)
{
    BluePagesPlan plan;
    plan.languages = {{1, "English", {"Services", "Fuel", "Water", "Diesel", "Tel.", "Yes", "No", "Depth"}},
                      {2, "French", {"Services", "Carburant", "Eau", "Gazole", "T\xe9l.", "Oui", "Non", "Fond"}}};
    plan.modes = {{1, 10, {{101, {1, 2, 3}}, {102, {4}}, {103, {5}}}}, {2, 6, {{201, {9}}}}};
    plan.groups = {{1, 1, 0}, {2, 2, 1}};
    plan.items = {{3, 3, 1}, {2, 4, 2}, {1, 1, 0}, {1, 5, 0}, {1, 5, 0}, {1, 5, 0}};
    // These ids tie items 3 to 6 to the tables filled in below, and each record index given to a
    // service must exist there.
    plan.itemData = {{kBpTides, 3}, {300, 4}, {kBpObjects, 5}, {kBpExternalNames, 6}};
    plan.common = {{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}};
    plan.dataTables = {{kBpTides, {{0x04, 1, 2, std::vector<uint8_t>(48, 7)}}}};
    BpDescriptionPlan table;
    table.id = 300;
    table.fields = {{1, 0, 5, {}}, {0, 0, 8, {6, 7}}, {2, 0x21, 8, {}}, {4, 0x81, 1, {}}};
    // The values follow the order of the fields above, and the kinds given to Scaled and Array
    // must be the same as in those fields.
    table.records = {BpValues().Text("+33 1 23").Enum(1).Scaled(0x21, 4.5).Array(0x81, {1, 0xFFFE})};
    plan.descriptions = {table};
    plan.objectLists = {{{215, {{1, 7}, {1, 8}}, {}}, {214, {{2, 9}}, {}}}};
    plan.externalNames = {"chartA", "chartB"};
    uint32_t state = seed;
    const auto next = [&state](uint32_t range) {
        // The unsigned arithmetic wraps at 32 bits by definition. The lowest 8 bits are dropped
        // because they repeat after short cycles in such a generator.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    const char* stems[] = {"Port", "Baie", "Cala", "Marina", "Havre", "Quai"};
    for (int i = 0; i < sites; ++i) {
        BpSitePlan site;
        // The number keeps names distinct where the stem repeats.
        site.name = std::string(stems[next(6)]) + " " + std::to_string(i);
        // Spreads the sites up to 200000 to either side of the centre, both ends included. The
        // centre must be at least that far from the limits of 32 bits.
        site.x = x - 200000 + static_cast<int32_t>(next(400001));
        site.y = y - 200000 + static_cast<int32_t>(next(400001));
        site.siteType = i % 7 == 3 ? 17 : 0;
        site.rangeClass = static_cast<uint16_t>(next(8));
        // A main site is one of the first ten, and only sites after number 10 get one, so it
        // exists and is not the site itself. The first such site is 18.
        site.main = i > 10 && i % 9 == 0 ? static_cast<int>(next(10)) : -1;
        if (i % 2 == 0) {
            site.services.push_back({3});
        }
        if (i % 3 == 0) {
            site.services.push_back({4, 0, 0});
        }
        if (site.siteType == 17) {
            site.services.push_back({3, 0, 0});
        }
        if (i % 5 == 0) {
            // Item 6 leads to the external names, of which there are two, so it is entered once
            // for each.
            site.services.push_back({5, 0, 0});
            site.services.push_back({6, 0, 0});
            site.services.push_back({6, 1, 0});
        }
        plan.sites.push_back(site);
    }
    return plan;
}

// Sections are built first, then filtered and placed, and the language and mode lists are patched
// last, when the starts are known. Starts count from the beginning of the image, including an
// extra header. The pairs are appended to placed, which may be null.
std::vector<uint8_t> BuildBluePagesImage(const BluePagesPlan& plan, std::vector<std::pair<uint16_t, uint32_t>>* placed)
{
    Built built;
    std::vector<size_t> tokenIndex;
    std::vector<size_t> iconIndex;
    // The languages must come first and the modes directly after them, because the patches below
    // find both lists by index.
    languages(plan, &built, &tokenIndex);
    modes(plan, &built, &iconIndex);
    add(&built, services(kBpGroups, plan.groups));
    add(&built, services(kBpItems, plan.items));
    sites(plan, &built);
    dataSections(plan, &built);

    std::vector<size_t> kept;
    for (size_t i = 0; i < built.sections.size(); ++i) {
        // Omission goes by type, so leaving out the token type drops the token sections of each
        // language.
        if (std::find(plan.omitTypes.begin(), plan.omitTypes.end(), built.types[i]) == plan.omitTypes.end()) {
            kept.push_back(i);
        }
    }
    // The length includes the 8 bytes written before the padding, so an extra header needs at
    // least 8.
    const uint32_t extra = plan.storage == BpStorage::kCompanion && plan.extraHeader ? plan.extraHeaderLength : 0;
    const auto stated = static_cast<uint32_t>(plan.statedSections.value_or(static_cast<uint16_t>(kept.size())));
    Image image;
    if (extra > 0) {
        image.u16(extra);
        image.u16(0);
        image.u32(kPresence);
        image.append(std::vector<uint8_t>(extra - 8, 0));
    }
    image.append(std::vector<uint8_t>(8, 0));
    image.u16(1);
    image.u16(stated);
    const size_t table = image.size();
    // Has room for the larger of the real and the stated count. If 20 sections are stated and 15
    // kept, the last 5 entries stay 0.
    image.append(std::vector<uint8_t>(4 * std::max<size_t>(kept.size(), stated), 0));
    // Indexed like the built sections, not like the kept ones, so that the indexes saved while
    // building still apply.
    std::vector<uint32_t> starts(built.sections.size(), 0);
    for (size_t k = 0; k < kept.size(); ++k) {
        const size_t i = kept[k];
        starts[i] = static_cast<uint32_t>(image.size());
        image.patch32(table + 4 * k, starts[i]);
        image.append(built.sections[i]);
        if (placed) {
            placed->emplace_back(built.types[i], starts[i]);
        }
    }
    // Language and mode records point at their sections from the base.
    const auto patch = [&](size_t listIndex, size_t record, size_t at, uint32_t value) {
        const size_t offset = starts[listIndex] + kBpSectionHeader + record + at;
        for (int k = 0; k < 4; ++k) {
            image.bytes()[offset + static_cast<size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
        }
    };
    for (size_t i = 0; i < tokenIndex.size(); ++i) {
        patch(0, 8 * i, 2, starts[tokenIndex[i]]);
    }
    // Index 0 is the language list and the token sections follow it, so with two languages the
    // mode list is at index 3.
    const size_t modeList = 1 + tokenIndex.size();
    for (size_t i = 0; i < iconIndex.size(); ++i) {
        patch(modeList, 6 * i, 2, starts[iconIndex[i]]);
    }
    return image.bytes();
}

// Puts the image behind whatever its storage requires. The base is the place of the image in the
// file, and the layout lists section starts from the beginning of the file.
std::vector<uint8_t> BuildBluePagesFile(const BluePagesPlan& plan, const ChartPlan& chart, BluePagesLayout* layout)
{
    std::vector<std::pair<uint16_t, uint32_t>> sections;
    const std::vector<uint8_t> image = BuildBluePagesImage(plan, &sections);
    std::vector<uint8_t> bytes;
    uint32_t base = 0;
    uint32_t loaderBase = 0;
    switch (plan.storage) {
    case BpStorage::kChart: {
        ChartPlan with = chart;
        // Switches off the chart's own truncation, so that its measured size is the full one.
        with.truncateAt = 0;
        // The base is the length of the chart, which is known only once it is built. The first
        // build holds a 0 in its place and the second the real value; this needs both to come out
        // equally long, hence one entry in each.
        with.portTables = std::vector<uint32_t>{0};
        base = static_cast<uint32_t>(BuildChart(with).size());
        with.portTables = std::vector<uint32_t>{base};
        bytes = BuildChart(with);
        loaderBase = base;
        break;
    }
    case BpStorage::kCompanion:
        // Without the prefix the image starts at 0. With it, a length word and that many bytes
        // come first, so a prefix of 10 puts the base at 12.
        if (plan.unequalRanges) {
            Image prefix;
            prefix.u16(plan.rangePrefix);
            prefix.append(std::vector<uint8_t>(plan.rangePrefix, 0xEE));
            bytes = prefix.bytes();
            base = static_cast<uint32_t>(bytes.size());
        }
        break;
    case BpStorage::kOwnFile: {
        Image head;
        head.u16(kFileHeaderLength);
        head.u16(0);
        head.u16(kFileSignatureLow);
        head.u16(kFileSignatureHigh);
        // Fills the header from byte 8 to byte 54; the four bytes after it complete the 58.
        head.append(std::vector<uint8_t>(kFileBaseOffset - 8, 0));
        head.u32(kFileHeaderLength);
        // A header from the plan replaces the built one whole. The base does not depend on its
        // length.
        bytes = plan.file1Header.empty() ? head.bytes() : plan.file1Header;
        base = kFileHeaderLength;
        break;
    }
    }
    // The first step pads a short start with zeros and the second cuts a long one, so the image
    // begins exactly at the base.
    bytes.resize(std::max<size_t>(bytes.size(), base), 0);
    bytes.resize(base);
    bytes.insert(bytes.end(), image.begin(), image.end());
    // The cut counts bytes of the whole file. A value of 0, or one not below the file's length,
    // leaves it whole. The layout still lists the sections as placed before the cut.
    if (plan.truncateAt > 0 && plan.truncateAt < bytes.size()) {
        bytes.resize(plan.truncateAt);
    }
    // The layout is optional. Its old sections are cleared, so one object can serve several calls.
    if (layout) {
        layout->base = base;
        layout->loaderBase = loaderBase;
        layout->sections.clear();
        for (const auto& [type, start] : sections) {
            layout->sections.emplace_back(type, base + start);
        }
    }
    return bytes;
}

} // namespace chartwriter
