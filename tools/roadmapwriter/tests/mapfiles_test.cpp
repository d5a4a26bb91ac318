// The road-map writer's map directory: the bytes of "Cities.cty",
// "Countries.cot" and the name index files, plain and compressed, with
// their damaged forms; the name index of named objects; what it refuses;
// the project text and the files of a directory.
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

using namespace roadmapwriter;

// Bytes are joined lowest first. The top byte is cast to unsigned before its shift, so that a
// value of 0x80 or more does not land in an int's sign bit. The int32_t cast then restores the
// sign, so F8 FF FF FF reads as -8. Four bytes must exist from `at` on.
int64_t le32(const Bytes& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// Keeps the low 32 bits, so negative values come out in two's complement: -2 gives FE FF FF FF. It
// is the inverse of le32 for anything that fits an int32_t.
Bytes Le32(int64_t v)
{
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

// Joins the parts with nothing between them. A braced part such as {1, 2} is a list of byte
// values, while Bytes(9, 0) in parentheses is nine zero bytes.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The characters alone, with no length and no terminator; the expected blocks spell out their
// length bytes separately.
Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The zlib stream inflated, or empty when zlib refuses it.
Bytes Inflated(const Bytes& stored, size_t size)
{
    Bytes out(size);
    uLongf length = static_cast<uLongf>(size);
    // `size` is the room offered to zlib: a stream that expands to more fails and gives an empty
    // result, one that expands to less is cut to its real length below. A caller that compares
    // with expected bytes therefore checks the length too.
    if (uncompress(out.data(), &length, stored.data(), static_cast<uLong>(stored.size())) != Z_OK) {
        return {};
    }
    out.resize(length);
    return out;
}

// The blocks of a block file whose table starts at `tableAt`: each one's
// stored bytes and its expanded size entry.
struct Block {
    Bytes stored;
    // The size entry as the table states it, not measured from the stored bytes.
    int64_t expanded;
};
// A table entry is 8 bytes: the block's end as an offset from the start of the file, then its
// expanded size. No start is stored, so the first block begins right after the table and the
// others where the one before ended. With the table at 3 and two blocks, data begins at 3 + 16 =
// 19. The ends must ascend and lie within the file, so this is not for files with damaged ends.
std::vector<Block> BlocksOf(const Bytes& file, size_t tableAt, size_t count)
{
    std::vector<Block> blocks;
    size_t start = tableAt + 8 * count;
    for (size_t i = 0; i < count; ++i) {
        const auto end = static_cast<size_t>(le32(file, tableAt + 8 * i));
        blocks.push_back({Bytes(file.begin() + static_cast<std::ptrdiff_t>(start),
                                file.begin() + static_cast<std::ptrdiff_t>(end)),
                          le32(file, tableAt + 8 * i + 4)});
        start = end;
    }
    return blocks;
}

// The block sizes matter to the tests below: the first list takes 4 + 2 + 3 = 9 bytes, the second
// 4 + 1 + 1 = 6. Uncompressed, the blocks thus start at 19 and 28 and the reference table at 34. A
// change to the texts moves the fixed offsets in DamagedBlockFiles.
CityTable SmallCities()
{
    CityTable t;
    t.lists = {{"A", "Bo"}, {"C"}};
    t.references = {2, 1};
    return t;
}

TEST(MapFiles, CityTableBytes)
{
    // A list is its count in four bytes, one length byte per name, then the names run together.
    const Bytes list0 = Cat({Le32(2), {1, 2}, Text("ABo")});
    const Bytes list1 = Cat({Le32(1), {1}, Text("C")});
    // Version, compression flag and block count come first, one byte apiece. The two table entries
    // follow: end 28 = 19 + 9 with size 9, end 34 = 28 + 6 with size 6. After the blocks stands
    // the reference table's size, 8 bytes for two references, and then the references.
    const Bytes expected = Cat({{3, 0, 2}, Le32(28), Le32(9), Le32(34), Le32(6), list0, list1, Le32(8), Le32(2),
                                Le32(1)});
    EXPECT_EQ(BuildCityTable(SmallCities()), expected);

    CityTable compressed = SmallCities();
    compressed.version = 4;
    compressed.compressed = true;
    const Bytes file = BuildCityTable(compressed);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 3), (Bytes{4, 1, 2}));
    const std::vector<Block> blocks = BlocksOf(file, 3, 2);
    // The size entry still gives the 9 bytes before compression; only the end offsets follow the
    // stored length.
    EXPECT_EQ(blocks[0].expanded, 9);
    EXPECT_EQ(Inflated(blocks[0].stored, 9), list0);
    EXPECT_EQ(Inflated(blocks[1].stored, 6), list1);
    // The reference table follows the last block.
    const size_t refsAt = static_cast<size_t>(le32(file, 3 + 8));
    // The size word stays outside the zlib stream and holds the expanded size, so the stream
    // starts 4 bytes further on and runs to the end of the file.
    EXPECT_EQ(le32(file, refsAt), 8);
    EXPECT_EQ(Inflated(Bytes(file.begin() + static_cast<std::ptrdiff_t>(refsAt) + 4, file.end()), 8),
              Cat({Le32(2), Le32(1)}));
}

TEST(MapFiles, CountryBytes)
{
    CountryTable t;
    t.blocks = {{{"It", 0, 5}, {"D", 3, 7}}, {}};
    // The length bytes stand together after the count, but each name's text is followed at once by
    // its two numbers, unlike the city lists, whose texts are joined. The block takes 4 + 2 + 10 +
    // 9 = 25 bytes.
    const Bytes block0 = Cat({Le32(2), {2, 1}, Text("It"), Le32(0), Le32(5), Text("D"), Le32(3), Le32(7)});
    // A block without countries still holds its zero count, so it takes 4 bytes and has an
    // ordinary table entry.
    const Bytes block1 = Le32(0);
    // 3 header bytes, two table entries of 8 and the 25 bytes of the first block make 44; the
    // second block ends at 48, and the file with it.
    const size_t end0 = 3 + 16 + block0.size();
    EXPECT_EQ(BuildCountries(t), Cat({{3, 0, 2},
                                      Le32(static_cast<int64_t>(end0)),
                                      Le32(static_cast<int64_t>(block0.size())),
                                      Le32(static_cast<int64_t>(end0 + 4)),
                                      Le32(4),
                                      block0,
                                      block1}));
    t.compressed = true;
    const Bytes file = BuildCountries(t);
    EXPECT_EQ(Inflated(BlocksOf(file, 3, 2)[0].stored, block0.size()), block0);
}

TEST(MapFiles, DamagedBlockFiles)
{
    // A damage gives its kind, its value and, where it applies to one block, the block counted
    // from 0. The checks use the uncompressed layout of SmallCities: table entries at 3 and 11,
    // their sizes at 7 and 15, blocks at 19 and 28, the reference table's size at 34. BlockSize
    // moves only the end entry, to the block's start plus the value, so -4 puts block 1's end at
    // 24, before its start.
    struct {
        const char* what;
        FileDamage damage;
        bool compressed;
        // Checks the file.
        std::function<void(const Bytes&)> check;
    } const cases[] = {
        {"block count", {FileDamageKind::BlockCount, 9}, false, [](const Bytes& f) { EXPECT_EQ(f[2], 9); }},
        {"block size", {FileDamageKind::BlockSize, -4, 1}, false,
         [](const Bytes& f) { EXPECT_EQ(le32(f, 3 + 8), 28 - 4); }},
        {"count", {FileDamageKind::Count, 7, 0}, false, [](const Bytes& f) { EXPECT_EQ(le32(f, 19), 7); }},
        {"length", {FileDamageKind::Length, 200, 1}, false, [](const Bytes& f) { EXPECT_EQ(f[28 + 4], 200); }},
        {"cut block", {FileDamageKind::BlockCut, 5, 0}, false,
         [](const Bytes& f) {
             // A cut keeps the file consistent around the shortened block: the end entry becomes
             // 19 + 5 = 24 and the size entry drops to 5 as well.
             EXPECT_EQ(le32(f, 3), 19 + 5);
             EXPECT_EQ(le32(f, 7), 5);
         }},
        {"expanded size", {FileDamageKind::ExpandedSize, 99, 1}, false,
         [](const Bytes& f) { EXPECT_EQ(le32(f, 15), 99); }},
        {"table size", {FileDamageKind::TableSize, -8}, false, [](const Bytes& f) { EXPECT_EQ(le32(f, 34), -8); }},
        {"truncate", {FileDamageKind::Truncate, 10}, false, [](const Bytes& f) { EXPECT_EQ(f.size(), 10u); }},
        {"count before compression", {FileDamageKind::Count, 7, 0}, true,
         [](const Bytes& f) { EXPECT_EQ(le32(Inflated(BlocksOf(f, 3, 2)[0].stored, 9), 0), 7); }},
        {"bad zlib", {FileDamageKind::BadZlib, 0, 1}, true,
         [](const Bytes& f) {
             // Block 0 must still inflate, which shows that the damage stays in its target block.
             const std::vector<Block> blocks = BlocksOf(f, 3, 2);
             EXPECT_FALSE(Inflated(blocks[0].stored, 9).empty());
             EXPECT_TRUE(Inflated(blocks[1].stored, 6).empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh table for each case, so that damages do not add up.
        CityTable t = SmallCities();
        t.compressed = c.compressed;
        t.damages = {c.damage};
        c.check(BuildCityTable(t));
    }
}

// The ids are out of order on purpose, two objects share the name "B", and the last one names city
// 5 where only blocks 0 and 1 exist. The final arguments choose the street layout and two city
// blocks.
NameIndex StreetIndex()
{
    return IndexOf({{5, 1, "B", 0x24, {"L", "R", 1, 9, 2, 10}, 0, {{24, 0, "x"}, {2, 7, ""}}},
                    {9, 1, "B", 0, {}, 0, {}},
                    {3, 1, "A", 0, {}, 0, {{18, -2, ""}, {3, 0, ""}}},
                    {4, 5, "lost", 0, {}, 0, {}}},
                   false, 2);
}

TEST(MapFiles, TheNameIndexOfNamedObjects)
{
    const NameIndex streets = StreetIndex();
    ASSERT_EQ(streets.cities.size(), 2u);
    // A city without objects keeps its place, so a block's position remains the city number.
    EXPECT_TRUE(streets.cities[0].records.empty());
    const CityNames& city = streets.cities[1];
    // Ascending by id, names numbered in the order of their first record;
    // a city past the blocks is left out.
    ASSERT_EQ(city.records.size(), 3u);
    EXPECT_EQ(city.records[0].id, 3);
    EXPECT_EQ(city.records[1].id, 5);
    EXPECT_EQ(city.records[1].kind, 0x24);
    // Id 9 refers to "B" at index 1, the same entry that id 5 uses; a repeated name is stored
    // once.
    EXPECT_EQ(city.records[2].name, 1);
    EXPECT_EQ(city.names, (std::vector<std::string>{"A", "B"}));
    // Streets and attributes run parallel to the records after sorting: entry 1 belongs to id 5,
    // entry 0 to id 3.
    EXPECT_EQ(city.streets[1].side1, "L");
    EXPECT_EQ(city.attributes[0].size(), 2u);

    const NameIndex pois =
        IndexOf({{4, 0, "Hut", 0, {}, 62, {}}, {2, 0, "Hut2", 0, {}, 62, {}}, {7, 0, "Bar", 0, {}, 58, {}}}, true, 1);
    // Points of interest are grouped by category code, ascending, and by id within a category.
    // Names are numbered across the whole city in that order, so "Bar" of code 58 comes first
    // although its id 7 is the highest.
    ASSERT_EQ(pois.cities[0].categories.size(), 2u);
    EXPECT_EQ(pois.cities[0].categories[0].code, 58);
    EXPECT_EQ(pois.cities[0].categories[1].records[0].id, 2);
    EXPECT_EQ(pois.cities[0].categories[1].records[1].id, 4);
    EXPECT_EQ(pois.cities[0].names, (std::vector<std::string>{"Bar", "Hut2", "Hut"}));
}

TEST(MapFiles, NameIndexBytes)
{
    NameIndex streets = StreetIndex();
    NameIndexFiles files;
    std::string error;
    ASSERT_TRUE(BuildNameIndex(streets, &files, &error)) << error;
    EXPECT_TRUE(files.cat.empty());
    // ".nme": a byte, the block count, the layout; the table; the blocks.
    EXPECT_EQ(Bytes(files.nme.begin(), files.nme.begin() + 6), Cat({{0}, Le32(2), {0}}));
    std::vector<Block> blocks = BlocksOf(files.nme, 6, 2);
    // An empty city is 6 bytes: a four-byte record count and a two-byte name count, both zero.
    EXPECT_EQ(Inflated(blocks[0].stored, 6), Cat({Le32(0), {0, 0}}));
    // A street record is 6 bytes: the id in the low 24 bits with the kind in the top byte, then a
    // two-byte name index. Id 5 of kind 0x24 gives 0x24000005. The names follow as a two-byte
    // count, the length bytes and the joined text.
    const Bytes names = Cat({Le32(3), Le32(3), {0, 0}, Le32(0x24000005), {1, 0}, Le32(9), {1, 0}, {2, 0, 1, 1},
                             Text("AB")});
    EXPECT_EQ(blocks[1].expanded, static_cast<int64_t>(names.size()));
    EXPECT_EQ(Inflated(blocks[1].stored, names.size()), names);

    // ".poa": list sizes, then the lists; the kind alone for kinds without
    // a value.
    EXPECT_EQ(Bytes(files.poa.begin(), files.poa.begin() + 5), Cat({{0}, Le32(2)}));
    blocks = BlocksOf(files.poa, 5, 2);
    // Three two-byte list sizes, in record order: 6 for id 3, 7 for id 5 and 0 for id 9. The first
    // list is kind 18 with a four-byte -2 (5 bytes) and kind 3 alone (1 byte). The second is kind
    // 24 with a two-byte text length and "x" (4 bytes), then kind 2 with a two-byte value (3
    // bytes).
    const Bytes attributes = Cat({{6, 0, 7, 0, 0, 0}, {18}, Le32(-2), {3}, {24, 1, 0}, Text("x"), {2, 7, 0}});
    EXPECT_EQ(Inflated(blocks[1].stored, attributes.size()), attributes);

    // ".sin": 28 bytes a record.
    blocks = BlocksOf(files.sin, 5, 2);
    // Records without street data take their 28 bytes too, so a record's place follows from its
    // index: id 5, at index 1, lies at bytes 28 to 55. The two side texts are padded with zeros to
    // 10 bytes, and four two-byte numbers fill the other 8.
    const Bytes sin = Inflated(blocks[1].stored, 3 * 28);
    ASSERT_EQ(sin.size(), 3u * 28);
    EXPECT_EQ(Bytes(sin.begin() + 28, sin.begin() + 56),
              Cat({Text("L"), Bytes(9, 0), Text("R"), Bytes(9, 0), {1, 0, 9, 0, 2, 0, 10, 0}}));

    // The point-of-interest layout: the categories, their codes and sizes;
    // no ".sin"; ".cat" with its offsets.
    NameIndex pois =
        IndexOf({{4, 0, "Hut", 0, {}, 62, {}}, {2, 0, "Hu", 0, {}, 62, {}}, {7, 0, "Bar", 0, {}, 58, {}}}, true, 1);
    pois.categories = {"Ab", "C"};
    ASSERT_TRUE(BuildNameIndex(pois, &files, &error)) << error;
    EXPECT_EQ(files.nme[5], 1);
    // After the total of 3 come the category count in one byte, the codes 58 and 62, and their
    // two-byte record counts 1 and 2. The records here hold the id and name index, listed category
    // by category.
    const Bytes poiNames = Cat({Le32(3), {2, 58, 62, 1, 0, 2, 0}, Le32(7), {0, 0}, Le32(2), {1, 0}, Le32(4), {2, 0},
                                {3, 0, 3, 2, 3}, Text("BarHuHut")});
    EXPECT_EQ(Inflated(BlocksOf(files.nme, 6, 1)[0].stored, poiNames.size()), poiNames);
    // `files` still held the street index's `.sin` from the first build, so this also checks that
    // a new build clears it.
    EXPECT_TRUE(files.sin.empty());
    // The offsets here are starts, not ends as in the block tables: one count byte and two offsets
    // of 4 put "Ab" at 9 and "C" at 11.
    EXPECT_EQ(files.cat, Cat({{2}, Le32(9), Le32(11), Text("AbC")}));

    // Without attributes or streets on request; damages as for the tables.
    streets.writeAttributes = false;
    streets.writeStreets = false;
    streets.nmeDamages = {{FileDamageKind::BlockCount, 0}};
    ASSERT_TRUE(BuildNameIndex(streets, &files, &error)) << error;
    EXPECT_TRUE(files.poa.empty());
    EXPECT_TRUE(files.sin.empty());
    EXPECT_EQ(le32(files.nme, 1), 0);
}

TEST(MapFiles, RefusesWhatTheLayoutsCannotHold)
{
    // Most changes go one past what a field can hold: a name length and the category count are
    // single bytes, an id shares its word with the kind and ends at 16777215, and a side text has
    // 10 bytes. The attribute text of 32765 bytes plus its 3 bytes of kind and length makes 32768.
    // City 1 is changed because city 0 has no records.
    struct {
        const char* what;
        std::function<void(NameIndex&)> change;
    } const cases[] = {
        {"a name of 256 bytes", [](NameIndex& i) { i.cities[1].names[0] = std::string(256, 'n'); }},
        {"a street id past 24 bits", [](NameIndex& i) { i.cities[1].records[0].id = 1 << 24; }},
        {"a negative street id", [](NameIndex& i) { i.cities[1].records[0].id = -1; }},
        {"attributes not one list per record", [](NameIndex& i) { i.cities[1].attributes.pop_back(); }},
        {"streets not one per record", [](NameIndex& i) { i.cities[1].streets.push_back({}); }},
        {"a side text of 11 bytes", [](NameIndex& i) { i.cities[1].streets[0].side2 = "12345678901"; }},
        {"an attribute list of 32768 bytes",
         [](NameIndex& i) { i.cities[1].attributes[0] = {{24, 0, std::string(32765, 't')}}; }},
        {"256 categories", [](NameIndex& i) { i.categories.assign(256, "c"); }},
    };
    for (const auto& c : cases) {
        NameIndex index = StreetIndex();
        c.change(index);
        NameIndexFiles files;
        std::string error;
        EXPECT_FALSE(BuildNameIndex(index, &files, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A city's own category count is a single byte in the point-of-interest layout, apart from the
    // global category list tested above.
    NameIndex many = IndexOf({}, true, 1);
    many.cities[0].categories.resize(256);
    NameIndexFiles files;
    std::string error;
    EXPECT_FALSE(BuildNameIndex(many, &files, &error));
}

TEST(MapFiles, TheProjectAndTheDirectory)
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    map.townsTheme = "towns";
    map.utmZone = "32T";
    Theme roads;
    roads.right = 100;
    roads.top = 100;
    roads.blockSize = 100;
    // An extent of 100 by 100 with blocks of 100 gives one block, and one layer gives one cell;
    // the theme needs no objects to be written.
    roads.layers = {{2}};
    map.themes = {{"roads", roads, {}}};
    map.maxCities["roads"] = "12";
    map.extraSections = "[View Settings]\nZoom=3\n";
    map.otherProjects = {{"day.prj", "[Themes]\nThemeCount=0\n"}};
    map.indexes["roads"] = IndexOf({{1, 0, "Corso", 0, {}, 0, {}}}, false, 1);
    // A category name makes the `.cat` of this street index non-empty; without one its bytes are
    // empty, as NameIndexBytes checks.
    map.indexes["roads"].categories = {"c"};
    map.cities.lists = {{"Alba"}};
    map.countries.blocks = {{{"Avaria", 0, 1}}};
    // The default theme names are written as given, though only "roads" is among the themes, and
    // ThemeCount follows the theme list. The extra sections are appended unchanged at the end.
    EXPECT_EQ(ProjectText(map), "[Defaults]\nDefaultRoutingTheme=roads\nDefaultPoiTheme=pois\n"
                                "DefaultTownsTheme=towns\n[Themes]\nThemeCount=1\nTheme1=roads\n"
                                "[UTMZONESETTINGS]\nUtmZone=32T\n[roads]\nMaxCitiesToLoad=12\n"
                                "[View Settings]\nZoom=3\n");

    // mkdtemp writes the generated name over the X's, so the pattern must be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/k5-mapfiles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::string error;
    ASSERT_TRUE(WriteMapDirectory(map, folder + "/chart", &error)) << error;
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/chart")) {
        written.insert(std::filesystem::relative(entry.path(), folder + "/chart").string());
    }
    // The walk also reports the directory ConfigFiles itself. Comparing whole sets makes an
    // unexpected file fail the test as well as an absent one.
    EXPECT_EQ(written, (std::set<std::string>{"map.prj.EU", "day.prj", "ConfigFiles", "ConfigFiles/roads.img",
                                              "ConfigFiles/roads.cif", "ConfigFiles/roads.cwt",
                                              "ConfigFiles/Countries.cot", "ConfigFiles/Cities.cty",
                                              "ConfigFiles/roads.nme", "ConfigFiles/roads.poa",
                                              "ConfigFiles/roads.sin", "ConfigFiles/roads.cat"}));
    std::ifstream day(folder + "/chart/day.prj");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(day), {}), "[Themes]\nThemeCount=0\n");

    // An index the layouts cannot hold names its theme.
    map.indexes["roads"].cities[0].names[0] = std::string(300, 'n');
    EXPECT_FALSE(WriteMapDirectory(map, folder + "/chart", &error));
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "roads: ".
    EXPECT_EQ(error.rfind("roads: ", 0), 0u) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
