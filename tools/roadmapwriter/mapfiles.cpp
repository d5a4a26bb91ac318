/*
 * Turns descriptions of city tables, country tables and name indexes into file bytes, and writes a
 * whole map folder from them. Builders first fill plain blocks; stored_blocks then applies the
 * damages aimed at single blocks and compresses, with_blocks puts an offset table in front, and
 * finish applies the damages that concern the whole file. That order matters, because each stage
 * needs the positions or sizes the one before it settled. Most damages change only a recorded
 * number and leave the data around it as it was.
 */
#include "tools/roadmapwriter/mapfiles.h"

#include "tools/roadmapwriter/writer_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace roadmapwriter {

namespace {

using bytes::Deflater;
using bytes::fail;
using bytes::put16;
using bytes::put32;
using bytes::put8;
using bytes::set16;
using bytes::set32;

// Marks a position that doesn't exist, such as the first name length of an empty list; patch
// leaves such a block alone.
constexpr size_t kNone = std::numeric_limits<size_t>::max();
// Street record ids share a 32-bit word with the kind, which takes the top byte.
constexpr uint32_t kIdMask = 0xFFFFFF;
constexpr size_t kSideText = 10;

// A block before it is stored, with where its first count and its first
// name (or text) length lie, for the damages.
struct PlainBlock {
    Bytes bytes;
    size_t countAt = kNone;
    size_t countWidth = 4;
    size_t lengthAt = kNone;
    size_t lengthWidth = 1;
};

// Overwrites a number in place and does nothing if it would not fit inside the bytes. kNone is
// tested first because adding a width of 4 to it wraps round to 3, which would pass the size test.
// A width other than 4 or 2 writes one byte, keeping the low eight bits: 300 becomes 44.
void patch(Bytes& b, size_t at, size_t width, int64_t value)
{
    if (at == kNone || at + width > b.size()) {
        return;
    }
    if (width == 4) {
        set32(b, at, value);
    } else if (width == 2) {
        set16(b, at, value);
    } else {
        b[at] = static_cast<uint8_t>(value);
    }
}

// The stored blocks of plain ones with the damages aimed at them: counts
// and lengths changed before compression, the check value broken after.
std::vector<Bytes> stored_blocks(std::vector<PlainBlock> blocks, bool compressed,
                                 const std::vector<FileDamage>& damages, std::vector<int64_t>* expanded)
{
    Deflater deflate;
    std::vector<Bytes> stored;
    for (size_t i = 0; i < blocks.size(); ++i) {
        PlainBlock& b = blocks[i];
        // A damage's target is the block's index in the file. When several damages patch the same
        // number, the last in the list wins.
        for (const FileDamage& d : damages) {
            if (d.target != static_cast<int32_t>(i)) {
                continue;
            }
            if (d.kind == FileDamageKind::Count) {
                patch(b.bytes, b.countAt, b.countWidth, d.value);
            } else if (d.kind == FileDamageKind::Length) {
                patch(b.bytes, b.lengthAt, b.lengthWidth, d.value);
            }
        }
        // Cuts come in a second pass so that the result doesn't depend on the order of the list. A
        // block cut to 2 bytes still shows the first two bytes of a patched count, whereas
        // patching after the cut would find no room and be skipped.
        for (const FileDamage& d : damages) {
            if (d.target == static_cast<int32_t>(i) && d.kind == FileDamageKind::BlockCut && d.value >= 0 &&
                static_cast<size_t>(d.value) < b.bytes.size()) {
                b.bytes.resize(static_cast<size_t>(d.value));
            }
        }
        // Taken after the cut, so the recorded size matches what the block expands to unless an
        // ExpandedSize damage replaces it below.
        expanded->push_back(static_cast<int64_t>(b.bytes.size()));
        Bytes s = compressed ? deflate(b.bytes) : b.bytes;
        for (const FileDamage& d : damages) {
            if (d.target == static_cast<int32_t>(i) && d.kind == FileDamageKind::BadZlib && !s.empty()) {
                // A zlib stream ends with its check value, so flipping bits in the last byte
                // leaves the compressed data itself intact. In an uncompressed file the same
                // damage alters the last byte of the data.
                s.back() ^= 0x5A;
            } else if (d.target == static_cast<int32_t>(i) && d.kind == FileDamageKind::ExpandedSize) {
                expanded->back() = d.value;
            }
        }
        stored.push_back(std::move(s));
    }
    return stored;
}

// The block table after `head` bytes: per block its end offset and its
// expanded size, then the blocks; a damaged size moves the block's end.
Bytes with_blocks(Bytes head, const std::vector<Bytes>& stored, const std::vector<int64_t>& expanded,
                  const std::vector<FileDamage>& damages)
{
    const size_t tableAt = head.size();
    Bytes out = std::move(head);
    // Reserves the table before any block is appended, since the offsets count from the start of
    // the file. With a head of 3 bytes and two blocks of 10 and 20 stored bytes, the table ends at
    // 19 and the recorded ends are 29 and 49.
    out.resize(tableAt + 8 * stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto start = static_cast<int64_t>(out.size());
        out.insert(out.end(), stored[i].begin(), stored[i].end());
        int64_t end = static_cast<int64_t>(out.size());
        for (const FileDamage& d : damages) {
            if (d.kind == FileDamageKind::BlockSize && d.target == static_cast<int32_t>(i)) {
                // Only the recorded end moves. The blocks still lie back to back, and the next
                // block's start is taken from the real length of the output.
                end = start + d.value;
            }
        }
        set32(out, tableAt + 8 * i, end);
        set32(out, tableAt + 8 * i + 4, expanded[i]);
    }
    return out;
}

// Must run once the file is complete, because Truncate counts from the start of the whole file.
// The block count is patched before the cut, whatever the order of the list. The caller says where
// its header keeps the count: at byte 1 and 4 wide in city block files, at byte 2 and 1 wide in
// the tables.
void finish(Bytes& file, const std::vector<FileDamage>& damages, size_t countAt, size_t countWidth)
{
    for (const FileDamage& d : damages) {
        if (d.kind == FileDamageKind::BlockCount) {
            patch(file, countAt, countWidth, d.value);
        }
    }
    for (const FileDamage& d : damages) {
        if (d.kind == FileDamageKind::Truncate && d.value >= 0 && static_cast<size_t>(d.value) < file.size()) {
            file.resize(static_cast<size_t>(d.value));
        }
    }
}

// The names of a list or block: the int32 count, the lengths, the names.
PlainBlock name_list(const std::vector<std::string>& names)
{
    PlainBlock b;
    b.countAt = 0;
    put32(b.bytes, static_cast<int64_t>(names.size()));
    b.lengthAt = names.empty() ? kNone : b.bytes.size();
    // Every length precedes the first name, so a reader can locate the names from the lengths
    // alone. For "Ab" and "C" the block is the count 2, the lengths 2 and 1, then AbC: 9 bytes.
    for (const std::string& n : names) {
        put8(b.bytes, static_cast<int64_t>(n.size()));
    }
    for (const std::string& n : names) {
        b.bytes.insert(b.bytes.end(), n.begin(), n.end());
    }
    return b;
}

// Attributes of these kinds carry a 16-bit length and a text instead of a number.
bool is_text_kind(uint8_t kind)
{
    for (const uint8_t k : {5, 11, 12, 24, 28, 38}) {
        if (kind == k) {
            return true;
        }
    }
    return false;
}

// The value bytes of an attribute kind: 4 for 18, 22, 23 and 27, 2 for the
// other numbers, none for the kinds without a value.
size_t number_width(uint8_t kind)
{
    for (const uint8_t k : {18, 22, 23, 27}) {
        if (kind == k) {
            return 4;
        }
    }
    for (const uint8_t k : {1, 2, 8, 9, 10, 13, 14, 15, 16, 17, 19, 20, 21, 29, 30, 31, 32, 33, 34, 35, 36, 37}) {
        if (kind == k) {
            return 2;
        }
    }
    return 0;
}

// The records of a city in file order.
std::vector<NameRecord> records_of(const NameIndex& index, const CityNames& city)
{
    if (!index.poiLayout) {
        return city.records;
    }
    std::vector<NameRecord> all;
    for (const Category& c : city.categories) {
        all.insert(all.end(), c.records.begin(), c.records.end());
    }
    return all;
}

// Writes the record count, in the POI layout the category codes and their record counts, then 6
// bytes per record, and last the names with their lengths in front. The limits checked on the way
// are those of the stored field widths. On failure the block is left partly filled and must be
// thrown away.
bool names_block(const NameIndex& index, const CityNames& city, PlainBlock* block, std::string* error)
{
    const std::vector<NameRecord> records = records_of(index, city);
    Bytes& b = block->bytes;
    block->countAt = 0;
    put32(b, static_cast<int64_t>(records.size()));
    if (index.poiLayout) {
        if (city.categories.size() > 255) {
            return fail(error, "more than 255 categories in a city");
        }
        put8(b, static_cast<int64_t>(city.categories.size()));
        for (const Category& c : city.categories) {
            put8(b, c.code);
        }
        for (const Category& c : city.categories) {
            if (c.records.size() > 65535) {
                return fail(error, "a category of more than 65535 records");
            }
            put16(b, static_cast<int64_t>(c.records.size()));
        }
    }
    for (const NameRecord& r : records) {
        // A larger id would run into the kind byte. POI ids are stored in the full 32 bits without
        // a kind, so the limit doesn't apply to them.
        if (!index.poiLayout && (r.id < 0 || static_cast<uint32_t>(r.id) > kIdMask)) {
            return fail(error, "a street record id past 24 bits: " + std::to_string(r.id));
        }
        // A street record of kind 2 and id 5 is stored as 0x02000005.
        put32(b, index.poiLayout ? r.id : static_cast<int64_t>(static_cast<uint32_t>(r.kind) << 24 | r.id));
        // A record refers to its name by position in the city's name list, so reordering the names
        // would mean renumbering the records.
        put16(b, r.name);
    }
    if (city.names.size() > 65535) {
        return fail(error, "more than 65535 names in a city");
    }
    put16(b, static_cast<int64_t>(city.names.size()));
    block->lengthAt = city.names.empty() ? kNone : b.size();
    for (const std::string& n : city.names) {
        if (n.size() > 255) {
            return fail(error, "a name longer than 255 bytes");
        }
        put8(b, static_cast<int64_t>(n.size()));
    }
    for (const std::string& n : city.names) {
        b.insert(b.end(), n.begin(), n.end());
    }
    return true;
}

// Writes one 16-bit length per record, then the attribute lists themselves. A city may give no
// attributes at all, in which case each record gets an empty list; otherwise there must be exactly
// one list per record.
bool attributes_block(const NameIndex& index, const CityNames& city, PlainBlock* block, std::string* error)
{
    const size_t m = records_of(index, city).size();
    if (!city.attributes.empty() && city.attributes.size() != m) {
        return fail(error, "attributes not one list per record");
    }
    Bytes& b = block->bytes;
    std::vector<Bytes> lists(m);
    size_t firstTextAt = kNone;
    size_t listsBefore = 0;
    for (size_t i = 0; i < city.attributes.size(); ++i) {
        for (const Attribute& a : city.attributes[i]) {
            Bytes& l = lists[i];
            put8(l, a.kind);
            if (is_text_kind(a.kind)) {
                if (firstTextAt == kNone) {
                    // Counted from the start of the first list, because the lengths in front of
                    // the lists aren't written yet. The size of l already includes the kind byte,
                    // so this points at the text's length.
                    firstTextAt = listsBefore + l.size();
                }
                put16(l, static_cast<int64_t>(a.text.size()));
                l.insert(l.end(), a.text.begin(), a.text.end());
            } else if (const size_t width = number_width(a.kind); width == 2) {
                put16(l, a.number);
            } else if (width == 4) {
                put32(l, a.number);
            }
        }
        // Keeps the length within a signed 16-bit number. It also catches a text too long for its
        // own 16-bit length, since such a text makes the list too long as well.
        if (lists[i].size() > 32767) {
            return fail(error, "an attribute list of more than 32767 bytes");
        }
        listsBefore += lists[i].size();
    }
    // The block stores no count, so a Count damage hits the first list's length instead. Without
    // records the block is empty and there is nothing to change.
    block->countAt = m == 0 ? kNone : 0;
    block->countWidth = 2;
    for (const Bytes& l : lists) {
        put16(b, static_cast<int64_t>(l.size()));
    }
    // Here b holds just the lengths. With two records, a first list of 3 bytes and a second that
    // starts with a text, the text's length is at 3 + 1 within the lists and at 4 + 4 = 8 in the
    // block.
    block->lengthAt = firstTextAt == kNone ? kNone : b.size() + firstTextAt;
    block->lengthWidth = 2;
    for (const Bytes& l : lists) {
        b.insert(b.end(), l.begin(), l.end());
    }
    return true;
}

// Writes 28 bytes per record: two side texts of 10 bytes and four 16-bit numbers. Records get
// default values when the city gives no streets. No count or length position is set, so Count and
// Length damages have no effect on these blocks.
bool streets_block(const NameIndex& index, const CityNames& city, PlainBlock* block, std::string* error)
{
    const size_t m = records_of(index, city).size();
    if (!city.streets.empty() && city.streets.size() != m) {
        return fail(error, "streets not one per record");
    }
    Bytes& b = block->bytes;
    for (size_t i = 0; i < m; ++i) {
        const Street s = i < city.streets.size() ? city.streets[i] : Street{};
        for (const std::string* text : {&s.side1, &s.side2}) {
            if (text->size() > kSideText) {
                return fail(error, "a side text longer than 10 bytes");
            }
            // Shorter texts are padded with zeros; one of exactly 10 bytes fills the field and has
            // no zero after it.
            Bytes field(kSideText, 0);
            std::copy(text->begin(), text->end(), field.begin());
            b.insert(b.end(), field.begin(), field.end());
        }
        for (const int16_t n : {s.firstSideFirst, s.firstSideLast, s.secondSideFirst, s.secondSideLast}) {
            put16(b, n);
        }
    }
    return true;
}

// A city block file: the header (a byte, the block count, `layout` when
// given), the table and the zlib blocks.
Bytes city_block_file(std::vector<PlainBlock> blocks, int layout, const std::vector<FileDamage>& damages)
{
    Bytes head;
    put8(head, 0);
    put32(head, static_cast<int64_t>(blocks.size()));
    // A negative layout leaves the byte out, making the header 5 bytes instead of 6.
    if (layout >= 0) {
        put8(head, layout);
    }
    std::vector<int64_t> inflated;
    const std::vector<Bytes> stored = stored_blocks(std::move(blocks), true, damages, &inflated);
    Bytes file = with_blocks(std::move(head), stored, inflated, damages);
    finish(file, damages, 1, 4);
    return file;
}

bool write_bytes(const std::string& path, const Bytes& data, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return out ? true : fail(error, "cannot write " + path);
}

bool write_text(const std::string& path, const std::string& text, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return out ? true : fail(error, "cannot write " + path);
}

}  // namespace

void SortNames(std::vector<std::string>& names)
{
    // std::string compares its bytes as unsigned characters.
    std::sort(names.begin(), names.end());
}

// Groups objects by city into the form BuildNameIndex takes. Objects are sorted first and then
// dealt out, so the records of each city come out in sorted order. An object whose city is outside
// 0 to blocks - 1 is left out, and a negative number of blocks gives no cities.
NameIndex IndexOf(const std::vector<NamedObject>& objects, bool poiLayout, int32_t blocks)
{
    NameIndex index;
    index.poiLayout = poiLayout;
    index.cities.resize(static_cast<size_t>(std::max(blocks, 0)));
    std::vector<const NamedObject*> sorted;
    for (const NamedObject& o : objects) {
        sorted.push_back(&o);
    }
    // POI records must be sorted by category first, because the loop below starts a new category
    // whenever the code changes. Objects that compare equal keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [poiLayout](const NamedObject* a, const NamedObject* b) {
        if (poiLayout && a->category != b->category) {
            return a->category < b->category;
        }
        return a->id < b->id;
    });
    std::vector<std::map<std::string, uint16_t>> numbers(index.cities.size());
    for (const NamedObject* o : sorted) {
        if (o->city < 0 || static_cast<size_t>(o->city) >= index.cities.size()) {
            continue;
        }
        CityNames& city = index.cities[static_cast<size_t>(o->city)];
        auto& known = numbers[static_cast<size_t>(o->city)];
        const auto found = known.find(o->name);
        // Equal names within a city share one number, given at first sight: Elm, Oak, Elm become
        // 0, 1, 0 with two names stored. A city with too many names for 16 bits is refused later
        // by names_block.
        const uint16_t number = found != known.end() ? found->second : static_cast<uint16_t>(city.names.size());
        if (found == known.end()) {
            known[o->name] = number;
            city.names.push_back(o->name);
        }
        const NameRecord record{o->id, number, o->kind};
        if (poiLayout) {
            // Comparing with the last category is enough, since the sort has put equal codes next
            // to each other.
            if (city.categories.empty() || city.categories.back().code != o->category) {
                city.categories.push_back(Category{o->category, {}});
            }
            city.categories.back().records.push_back(record);
        } else {
            city.records.push_back(record);
            city.streets.push_back(o->street);
        }
        // Added once per record and in the same order, which is what lets attributes_block match
        // lists to records by position.
        city.attributes.push_back(o->attributes);
    }
    return index;
}

// Writes the version, the compression flag and the block count in one byte each, then the name
// lists as blocks, and after them the references with their size in front.
Bytes BuildCityTable(const CityTable& table)
{
    std::vector<PlainBlock> blocks;
    for (const std::vector<std::string>& list : table.lists) {
        blocks.push_back(name_list(list));
    }
    Bytes head = {table.version, static_cast<uint8_t>(table.compressed ? 1 : 0),
                  static_cast<uint8_t>(blocks.size())};
    std::vector<int64_t> expanded;
    const std::vector<Bytes> stored = stored_blocks(std::move(blocks), table.compressed, table.damages, &expanded);
    Bytes file = with_blocks(std::move(head), stored, expanded, table.damages);
    Bytes entries;
    for (const int32_t id : table.references) {
        put32(entries, id);
    }
    // The size is that of the plain entries, taken before compression: three references record 12
    // even when the file is compressed.
    int64_t size = static_cast<int64_t>(entries.size());
    for (const FileDamage& d : table.damages) {
        if (d.kind == FileDamageKind::TableSize) {
            size = d.value;
        }
    }
    put32(file, size);
    if (table.compressed) {
        Deflater deflate;
        entries = deflate(entries);
    }
    file.insert(file.end(), entries.begin(), entries.end());
    // Runs after the references are appended, so a Truncate damage can cut into them too.
    finish(file, table.damages, 2, 1);
    return file;
}

// Differs from name_list in what follows the lengths: each name is directly followed by its two
// 32-bit ids. For "A" and "BC" the block takes 4 + 2 + 9 + 10 = 25 bytes.
Bytes BuildCountries(const CountryTable& table)
{
    std::vector<PlainBlock> blocks;
    for (const std::vector<Country>& block : table.blocks) {
        PlainBlock b;
        b.countAt = 0;
        put32(b.bytes, static_cast<int64_t>(block.size()));
        b.lengthAt = block.empty() ? kNone : b.bytes.size();
        for (const Country& c : block) {
            put8(b.bytes, static_cast<int64_t>(c.name.size()));
        }
        for (const Country& c : block) {
            b.bytes.insert(b.bytes.end(), c.name.begin(), c.name.end());
            put32(b.bytes, c.firstId0);
            put32(b.bytes, c.firstId1);
        }
        blocks.push_back(std::move(b));
    }
    Bytes head = {table.version, static_cast<uint8_t>(table.compressed ? 1 : 0),
                  static_cast<uint8_t>(blocks.size())};
    std::vector<int64_t> expanded;
    const std::vector<Bytes> stored = stored_blocks(std::move(blocks), table.compressed, table.damages, &expanded);
    Bytes file = with_blocks(std::move(head), stored, expanded, table.damages);
    finish(file, table.damages, 2, 1);
    return file;
}

// Builds the blocks of every city before any file, so a city that fails leaves the caller's files
// unchanged. The check on the number of categories comes later, when the other files are already
// filled in, so after a failure the result must not be used.
bool BuildNameIndex(const NameIndex& index, NameIndexFiles* files, std::string* error)
{
    std::vector<PlainBlock> names;
    std::vector<PlainBlock> attributes;
    std::vector<PlainBlock> streets;
    // Each city adds one block to each of the three lists, so a city has the same block index in
    // each file written from them.
    for (const CityNames& city : index.cities) {
        PlainBlock n;
        PlainBlock a;
        PlainBlock s;
        if (!names_block(index, city, &n, error) || !attributes_block(index, city, &a, error) ||
            !streets_block(index, city, &s, error)) {
            return false;
        }
        names.push_back(std::move(n));
        attributes.push_back(std::move(a));
        streets.push_back(std::move(s));
    }
    *files = {};
    files->nme = city_block_file(std::move(names), index.poiLayout ? 1 : 0, index.nmeDamages);
    if (index.writeAttributes) {
        files->poa = city_block_file(std::move(attributes), -1, index.poaDamages);
    }
    // The POI layout gets no street file even when one is asked for.
    if (index.writeStreets && !index.poiLayout) {
        files->sin = city_block_file(std::move(streets), -1, index.sinDamages);
    }
    if (!index.categories.empty()) {
        if (index.categories.size() > 255) {
            return fail(error, "more than 255 categories");
        }
        Bytes& cat = files->cat;
        put8(cat, static_cast<int64_t>(index.categories.size()));
        // Offsets count from the start of the file, and the first name follows the count byte and
        // 4 bytes per category. For Fuel and Food the offsets are 9 and 13. No lengths are stored,
        // so a name ends where the next begins or at the end of the file.
        int64_t offset = 1 + 4 * static_cast<int64_t>(index.categories.size());
        for (const std::string& name : index.categories) {
            put32(cat, offset);
            offset += static_cast<int64_t>(name.size());
        }
        for (const std::string& name : index.categories) {
            cat.insert(cat.end(), name.begin(), name.end());
        }
    }
    return true;
}

// Builds the project file's text from the map's settings. The extra sections are appended as they
// stand, without passing through the ini text, and with a presentation CutText works on the joined
// text, so they are subject to it too.
std::string ProjectText(const MapDirectory& map)
{
    IniText ini;
    ini.Set("Defaults", "DefaultRoutingTheme", map.routingTheme);
    ini.Set("Defaults", "DefaultPoiTheme", map.poiTheme);
    ini.Set("Defaults", "DefaultTownsTheme", map.townsTheme);
    ini.Set("Themes", "ThemeCount", std::to_string(map.themes.size()));
    for (size_t i = 0; i < map.themes.size(); ++i) {
        // Theme keys count from 1, so the first theme is Theme1 and the last matches ThemeCount.
        ini.Set("Themes", "Theme" + std::to_string(i + 1), map.themes[i].name);
    }
    if (!map.utmZone.empty()) {
        ini.Set("UTMZONESETTINGS", "UtmZone", map.utmZone);
    }
    for (const auto& [theme, limit] : map.maxCities) {
        ini.Set(theme, "MaxCitiesToLoad", limit);
    }
    if (!map.presentation) {
        return ini.Text() + map.extraSections;
    }
    AddPresentation(*map.presentation, &ini);
    return CutText(*map.presentation, ini.Text() + map.extraSections);
}

// Writes the project files into the folder and the data files into its ConfigFiles subfolder. It
// stops at the first failure, and files written before that stay on disk.
bool WriteMapDirectory(const MapDirectory& map, const std::string& folder, std::string* error)
{
    const std::string config = folder + "/ConfigFiles";
    std::error_code made;
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(config, made);
    if (made) {
        return fail(error, "cannot make " + config + ": " + made.message());
    }
    if (!write_text(folder + "/map.prj.EU", ProjectText(map), error)) {
        return false;
    }
    for (const ProjectFile& p : map.otherProjects) {
        if (!write_text(folder + "/" + p.name, p.text, error)) {
            return false;
        }
    }
    for (const ProjectTheme& t : map.themes) {
        Files files;
        if (!BuildFiles(t.theme, t.damages, &files, error) || !WriteFiles(files, config, t.name, error)) {
            return false;
        }
    }
    if (!write_bytes(config + "/Countries.cot", BuildCountries(map.countries), error) ||
        !write_bytes(config + "/Cities.cty", BuildCityTable(map.cities), error)) {
        return false;
    }
    for (const auto& [theme, index] : map.indexes) {
        NameIndexFiles files;
        // Collected separately so that the message handed to the caller can name the theme at
        // fault.
        std::string why;
        if (!BuildNameIndex(index, &files, &why)) {
            return fail(error, theme + ": " + why);
        }
        const std::pair<const char*, const Bytes*> parts[] = {
            {".nme", &files.nme}, {".poa", &files.poa}, {".sin", &files.sin}, {".cat", &files.cat}};
        for (const auto& [extension, data] : parts) {
            // Parts that weren't built are empty and get no file. The .nme file is written
            // regardless: its header alone takes 6 bytes, so it is empty only when a Truncate
            // damage cut it to nothing, and that empty file is then wanted.
            if ((!data->empty() || std::string(extension) == ".nme") &&
                !write_bytes(config + "/" + theme + extension, *data, error)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace roadmapwriter
