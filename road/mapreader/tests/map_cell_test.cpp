// Cell and polygon records of writer themes decoded to map coordinates in
// every coordinate mode, the decoder's edge cases, and damaged records that
// fail without reading outside a buffer.
#include "road/mapreader/CMapCell.h"
#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace themetest;

// Printed in front of the number of a cell that cannot be read. The tests append the number and a
// line break and compare the whole text, so the trailing blank counts: cell 1 gives this text
// followed by "1\n".
constexpr const char* kCellFail = "Read Cell fail !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! ";

// Rings around random centres, stepping within the mode's deltas.
std::vector<Object> RandomPolygons(std::mt19937& rng, const Theme& t, int count, const std::vector<uint8_t>& codes)
{
    // The count of corners is drawn per ring and excludes any closing corner; three is the least
    // that encloses an area.
    std::uniform_int_distribution<int32_t> corners(3, 9);
    std::uniform_int_distribution<size_t> code(0, codes.size() - 1);
    std::uniform_int_distribution<int> rings(1, 2);
    std::vector<Object> polygons;
    for (int i = 0; i < count; ++i) {
        Object o;
        o.code = codes[code(rng)];
        // The centre is drawn from the extent shrunk by 50 on each side. The largest ring has a
        // radius of 40, so its corners keep at least 10 units from the theme's border. The theme
        // must be more than 100 units wide and high for the shrunk extent to stay valid.
        Theme inner = t;
        inner.left += 50;
        inner.bottom += 50;
        inner.right -= 50;
        inner.top -= 50;
        const Point centre = RandomPoint(rng, inner);
        const int n = rings(rng);
        for (int r = 0; r < n; ++r) {
            const int m = corners(rng);
            // The first ring has radius 40 and the second 20 around the same centre, so they nest
            // without touching. The longest step between two corners comes with three of them: 40
            // times the root of 3, about 69 units before rounding. A larger radius would lengthen
            // the steps that the modes' deltas have to hold.
            const double radius = 40.0 / (r + 1);
            Part ring;
            for (int j = 0; j < m; ++j) {
                // Corner j lies at j/m of a full turn. The loop ends at m - 1, so the first corner
                // is not repeated at the end of the ring.
                const double a = 6.283185307179586 * j / m;
                ring.push_back({centre.x + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                                centre.y + static_cast<int32_t>(std::lround(radius * std::sin(a)))});
            }
            o.parts.push_back(ring);
        }
        o.cities = {static_cast<uint16_t>(i % 5)};
        polygons.push_back(o);
    }
    return polygons;
}

class MapCell : public ThemeTest {
protected:
    // Every object of the source, looked up by id and in every cell that
    // lists it, equals its description.
    void ExpectSource(CMapTheme& theme, const Theme& source)
    {
        // The objects must have been numbered and written before, since each one is looked up by
        // its id. A failed ASSERT in here returns from this helper only, and the calling test goes
        // on with its next statement.
        for (const Object& o : source.objects) {
            uint8_t kind = 0;
            const uint8_t* record = nullptr;
            ASSERT_TRUE(theme.GetObjectById(0, o.id, &kind, &record)) << o.id;
            EXPECT_EQ(kind, source.kind);
            Expect(source, record, o);
            int32_t own = 0;
            std::vector<int32_t> extra;
            // The writer itself tells which cells list the object. The lookup by id above has
            // already read it once, so only the additional cells are walked here; an object inside
            // a single block has none, and the loop does not run.
            ASSERT_TRUE(roadmapwriter::CellsOf(source, o, &own, &extra, nullptr));
            for (const int32_t c : extra) {
                // The cell has to be loaded before its records can be asked for. The result is not
                // checked here because a cell that failed to load makes the assertion on its
                // records fail.
                theme.LoadCellsByNumber(0, {c});
                const uint8_t* listed = nullptr;
                ASSERT_TRUE(theme.GetCellObjectRecords(c, &kind, 1, &o.id, &listed)) << o.id << " in " << c;
                Expect(source, listed, o);
            }
        }
    }

    static void Expect(const Theme& source, const uint8_t* record, const Object& o)
    {
        // The kind of the theme selects the comparison, as one theme holds objects of one kind.
        // Whatever is neither points nor lines is compared as polygons.
        if (source.kind == roadmapwriter::kPoints) {
            ExpectPointRecord(record, o);
        } else if (source.kind == roadmapwriter::kLines) {
            ExpectLineRecord(record, o);
        } else {
            ExpectPolygonRecord(record, o);
        }
    }

    // Gives the objects their ids in place. It has to run after the last object is added and
    // before Write, so that the file and the description compared with it carry the same ids.
    static void Number(Theme& t)
    {
        std::string error;
        ASSERT_TRUE(roadmapwriter::NumberObjects(t, &error)) << error;
    }
};

TEST_F(MapCell, LinesOfEveryModeAndBothIndexVersionsDecodeToTheirSource)
{
    // The two loops give eight themes. Each is written under the same name over the one before,
    // and the reader is a local of the loop body, so no pass sees the theme of another.
    for (const uint8_t mode : {1, 2, 3, 4}) {
        for (const uint8_t index : {2, 1}) {
            SCOPED_TRACE(testing::Message() << "mode " << int{mode} << " index " << int{index});
            Theme t = GridTheme(roadmapwriter::kLines, 3, 3, 1000, {{11, 12}, {21}}, mode, -1000, 4000);
            t.scale = 2;
            // Modes 1 and 3 are compressed and modes 2 and 4 are not, so both storage forms are
            // met without doubling the passes.
            t.compressed = mode % 2 == 1;
            t.indexVersion = index;
            // The seed differs in each pass, from 11 for mode 1 with index 1 to 42 for mode 4 with
            // index 2, and is fixed, so a failing pass can be run again with the same engine
            // sequence.
            std::mt19937 rng(mode * 10 + index);
            t.objects = RandomLines(rng, t, 150, {11, 12, 21}, 15, 3);
            Number(t);
            Write("lines", t);
            CMapTheme theme;
            ASSERT_TRUE(theme.Open("lines"));
            ExpectSource(theme, t);
        }
    }
}

TEST_F(MapCell, CompressedPointsInMode3DecodeToTheirSource)
{
    for (const uint8_t index : {2, 1}) {
        Theme t = GridTheme(roadmapwriter::kPoints, 4, 2, 500, {{5, 6, 7}}, 3, 100000, -30000);
        t.compressed = true;
        t.indexVersion = index;
        std::mt19937 rng(7 + index);
        std::uniform_int_distribution<int> code(5, 7);
        for (int i = 0; i < 300; ++i) {
            // The id 0 is a placeholder until Number runs below. The remainder keeps the last
            // value within a byte: i = 299 gives 99, where 299 itself would not fit.
            t.objects.push_back(PointObject(0, static_cast<uint8_t>(code(rng)), RandomPoint(rng, t),
                                            static_cast<uint8_t>(i % 200)));
        }
        Number(t);
        Write("points", t);
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("points"));
        ExpectSource(theme, t);
    }
}

// Ids start at 7 here, so a lookup that took the id for a position in the cell would fail. The
// size expected at the end adds up to 4 + 4 + 8 + 4 + 12 + 48 = 80 bytes, in which the last term
// counts four records of 12 bytes for three objects.
TEST_F(MapCell, APointCellOfThreeObjectsHoldsFourRecords)
{
    Theme t = GridTheme(roadmapwriter::kPoints, 2, 1, 1000, {{5}}, 1, 1000, 2000);
    // With the origin (1000, 2000) and blocks of 1000, the first three points lie in block 1, the
    // third on its last whole unit (1999, 2999). The fourth, at x = 2500, falls into block 2.
    t.objects = {PointObject(7, 5, {1010, 2020}, 1), PointObject(8, 5, {1500, 2500}, 2),
                 PointObject(9, 5, {1999, 2999}, 3), PointObject(10, 5, {2500, 2500}, 4)};
    Write("few", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("few"));
    ASSERT_TRUE(theme.LoadCellsByNumber(0, {1, 2}));
    const CMapCell* cell = theme.FindCell(1);
    ASSERT_NE(cell, nullptr);
    for (int i = 0; i < 3; ++i) {
        const uint8_t* record = nullptr;
        ASSERT_TRUE(cell->GetObjectRecord(7 + i, &record));
        ExpectPointRecord(record, t.objects[i]);
    }
    const uint8_t* record = nullptr;
    // Id 10 exists but belongs to cell 2, and id 6 is just below the first id of this cell. A cell
    // answers for its own objects only.
    EXPECT_FALSE(cell->GetObjectRecord(10, &record));
    EXPECT_FALSE(cell->GetObjectRecord(6, &record));
    // The fourth record follows the third, of no object.
    EXPECT_EQ(cell->DataSize(), 4 + 4 + 8 + 4 + 3 * 4 + 4 * 12u);
}

TEST_F(MapCell, PolygonsInModes3And5DecodeToTheirSource)
{
    for (const uint8_t mode : {3, 5}) {
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int{mode} << (compressed ? " compressed" : ""));
            // Six blocks of 200 units cover x from 500 to 1100 and y from 500 to 900. A ring is up
            // to 80 units across, so a polygon near a block's edge reaches into the neighbouring
            // cell and is then compared there as well.
            Theme t = GridTheme(roadmapwriter::kPolygons, 3, 2, 200, {{7}, {8, 9}}, mode, 500, 500);
            t.compressed = compressed;
            std::mt19937 rng(mode + (compressed ? 50 : 0));
            t.objects = RandomPolygons(rng, t, 60, {7, 8, 9});
            // Four corners of one part: (100, 100) and deltas (10, 0), (0, 10).
            Object square;
            // The origin is (500, 500), so the first corner (600, 600) is stored as (100, 100).
            // The description lists three corners and leaves out the closing one, which makes the
            // fourth.
            square.code = 7;
            square.parts = {{{600, 600}, {610, 600}, {610, 610}}};
            t.objects.push_back(square);
            // This part is not closed and steps up to 380 units at once, from x = 520 to x = 900,
            // more than a signed byte holds. It is therefore added in mode 5 only. Its extent also
            // spreads it over blocks of both rows.
            if (mode == 5) {
                Object open;
                open.code = 8;
                open.closed = false;
                open.parts = {{{520, 520}, {900, 530}, {880, 800}, {515, 790}}};
                t.objects.push_back(open);
            }
            // Numbering waits until the square and the open part are in the list, so that they get
            // ids too.
            Number(t);
            Write("areas", t);
            CMapTheme theme;
            ASSERT_TRUE(theme.Open("areas"));
            ExpectSource(theme, t);
        }
    }
}

TEST_F(MapCell, DeltaFormsOfTheModes)
{
    // Mode 1 with origin (1000, 2000) and scale 2: stored (10, 20) and the
    // deltas (1, -1), (2, 0).
    Theme one = GridTheme(roadmapwriter::kLines, 1, 1, 1000, {{11}}, 1, 1000, 2000);
    one.scale = 2;
    // The stored values are the distance from the origin divided by the scale: (1020 - 1000) / 2 =
    // 10 and (2040 - 2000) / 2 = 20. The first delta is (2 / 2, -2 / 2) = (1, -1) and the second
    // (4 / 2, 0) = (2, 0). Coordinates have to be multiples of the scale from the origin to come
    // back unchanged.
    one.objects = {LineObject(1, 11, {{{1020, 2040}, {1022, 2038}, {1026, 2038}}})};
    const roadmapwriter::Files files = Write("one", one);
    // The start is two 16-bit values with the low byte first, and each delta is two signed bytes,
    // so 0xFF stands for -1.
    const uint8_t stored[] = {10, 0, 20, 0, 1, 0xFF, 2, 0};
    // The bytes are looked for anywhere in the image, which pins the stored form without relying
    // on offsets. Reading the record back afterwards shows that the decoder agrees; a round trip
    // alone would also pass if writer and reader shared a wrong form.
    EXPECT_NE(std::search(files.img.begin(), files.img.end(), std::begin(stored), std::end(stored)), files.img.end());
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("one"));
    const uint8_t* record = nullptr;
    uint8_t kind = 0;
    ASSERT_TRUE(theme.GetObjectById(0, 1, &kind, &record));
    ExpectLineRecord(record, one.objects[0]);

    // Nibble deltas: 0x9A is (-2, -1), 0x13 is (3, 1).
    Theme four = GridTheme(roadmapwriter::kLines, 1, 1, 1000, {{11}}, 4, 0, 0);
    four.objects = {LineObject(1, 11, {{{500, 500}, {498, 499}, {501, 500}}})};
    const roadmapwriter::Files nibbles = Write("four", four);
    // The low nibble is x and the high one y, each a sign bit of 8 over three bits of magnitude.
    // In 0x9A the A is 8 + 2, thus x = -2, and the 9 is 8 + 1, thus y = -1. This is not two's
    // complement, in which A would be -6. The second byte leads from (498, 499) to (501, 500).
    const uint8_t deltas[] = {0x9A, 0x13};
    EXPECT_NE(std::search(nibbles.img.begin(), nibbles.img.end(), std::begin(deltas), std::end(deltas)),
              nibbles.img.end());
    CMapTheme other;
    ASSERT_TRUE(other.Open("four"));
    ASSERT_TRUE(other.GetObjectById(0, 1, &kind, &record));
    ExpectLineRecord(record, four.objects[0]);
}

TEST_F(MapCell, LineAttributesFromTheirTwoBits)
{
    Theme t = GridTheme(roadmapwriter::kLines, 1, 1, 1000, {{11}});
    for (uint8_t a = 0; a < 4; ++a) {
        t.objects.push_back(LineObject(1 + a, 11, {{{100 * a, 10}, {100 * a + 50, 20}}}, a));
    }
    Write("attributes", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("attributes"));
    ASSERT_TRUE(theme.LoadCellsByNumber(0, {1}));
    const CMapCell* cell = theme.FindCell(1);
    ASSERT_NE(cell, nullptr);
    for (uint8_t a = 0; a < 4; ++a) {
        // LineAttributeAt takes the position in the cell, counted from 0, while GetLineAttribute
        // takes the object's id, which is one higher here. Mixing the two up would shift every
        // attribute by one.
        EXPECT_EQ(cell->LineAttributeAt(a), a);
        // The value 9 lies outside 0 to 3, so an answer that was never written cannot pass for a
        // real attribute.
        uint8_t attribute = 9;
        EXPECT_TRUE(cell->GetLineAttribute(1 + a, &attribute));
        EXPECT_EQ(attribute, a);
    }
    uint8_t untouched = 9;
    // Id 5 is one past the last line. The call fails and leaves the caller's variable as it was.
    EXPECT_FALSE(cell->GetLineAttribute(5, &untouched));
    EXPECT_EQ(untouched, 9);
}

TEST_F(MapCell, AnEmptyRecordAndTheStoredSizeBound)
{
    Theme t = GridTheme(roadmapwriter::kLines, 2, 1, 1000, {{11}});
    t.objects = {LineObject(1, 11, {{{100, 100}, {120, 130}}}), LineObject(2, 11, {{{1100, 100}, {1120, 130}}})};
    struct {
        const char* what;
        std::vector<Damage> damages;
        bool cached;
        bool found;
        std::string printed;
    } const cases[] = {
        {"k = 0", {{DamageKind::EmptyRecord}}, true, false, "Can not get the shape for 1 of t\n"},
        {"1 MiB stored", {{DamageKind::StoredSize, 1048576}}, true, true, ""},
        {"1 MiB and a byte",
         {{DamageKind::StoredSize, 1048577}},
         false,
         false,
         std::string("Compressed buffer is not sufficient :( 1\n") + kCellFail + "1\nCan not get the shape for 1 of t\n"},
    };
    for (const bool compressed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (compressed ? " compressed" : ""));
            t.compressed = compressed;
            Write("t", t, c.damages);
            CMapTheme theme;
            ASSERT_TRUE(theme.Open("t"));
            uint8_t kind = 0;
            const uint8_t* record = nullptr;
            bool found = false;
            EXPECT_EQ(Printed([&] { found = theme.GetObjectById(0, 1, &kind, &record); }), c.printed);
            EXPECT_EQ(found, c.found);
            EXPECT_EQ(theme.FindCell(1) != nullptr, c.cached);
            // Only the empty record gets here, with a cell that is cached but holds no line. Each
            // query on it has to give an empty answer instead of reading on.
            if (c.cached && !c.found) {
                const CMapCell* cell = theme.FindCell(1);
                int32_t count = 5;
                // The count starts at 5 so that the 0 expected below shows that it was written,
                // not left alone.
                int32_t ids[4] = {};
                EXPECT_FALSE(cell->GetCodeObjectIds(11, &count, ids));
                EXPECT_EQ(count, 0);
                EXPECT_EQ(cell->FeatureCodeOf(1), -1);
                std::vector<int32_t> hits;
                const tagVERTEX p = {110, 110};
                const tagMAPRECT box = {0, 1000, 1000, 0};
                cell->SearchLevels(&p, 100, &box, -1, &hits, nullptr);
                cell->SearchCode(&p, 100, 11, &box, &hits, nullptr);
                EXPECT_TRUE(hits.empty());
            }
            // The other cell reads.
            EXPECT_TRUE(theme.GetObjectById(0, 2, &kind, &record));
        }
    }
}

TEST_F(MapCell, DamagedCellRecordsFailAndStayOutOfTheCache)
{
    // Cell 1: two lines (one of two parts), one crossing into block 2;
    // cell 2: a line of its own besides it.
    Theme t = GridTheme(roadmapwriter::kLines, 2, 1, 1000, {{11, 12}});
    t.objects = {LineObject(1, 11, {{{100, 100}, {150, 160}}, {{170, 150}, {200, 100}}}, 0),
                 LineObject(2, 12, {{{900, 500}, {960, 520}, {1010, 540}}}, 2),
                 LineObject(3, 12, {{{1500, 500}, {1520, 510}}}, 1)};
    for (const bool compressed : {false, true}) {
        t.compressed = compressed;
        // Counts, range ends and part lengths are set too large, slightly wrong, decreasing or
        // negative. The length 2,000,000,000 still fits a signed 32-bit integer but its double
        // does not, so a bound computed by multiplying first could wrap around and let it through.
        std::vector<std::vector<Damage>> damages = {
            {{DamageKind::ExtraCount, 65535}},
            {{DamageKind::ExtraCount, 1}},
            {{DamageKind::RangeEnd, 1000000}},
            {{DamageKind::RangeEnd, 1}},
            {{DamageKind::RangeDecreasing}},
            {{DamageKind::PartLength, 1000000}},
            {{DamageKind::PartLength, 2000000000}},
            {{DamageKind::PartLength, -1}},
        };
        // These damages concern the packed form and are added only for compressed themes. The size
        // 3145729 is one byte more than 3 MiB.
        if (compressed) {
            damages.push_back({{DamageKind::BadZlib}});
            damages.push_back({{DamageKind::UnpackedSize, 3145729}});
            damages.push_back({{DamageKind::UnpackedSize, 20}});
        }
        // Every cut of the record short of its end.
        const roadmapwriter::Files whole = Write("t", t);
        for (int64_t cut = 1; cut < 60; ++cut) {
            damages.push_back({{DamageKind::Truncate, cut}});
        }
        // Each damage hits cell 1 alone. The reader must print one failure for it, leave it out of
        // the cache and still load cell 2 from the same call.
        for (const std::vector<Damage>& d : damages) {
            SCOPED_TRACE(testing::Message() << "damage " << static_cast<int>(d[0].kind) << " value " << d[0].value
                                            << (compressed ? " compressed" : ""));
            Write("t", t, d);
            CMapTheme theme;
            ASSERT_TRUE(theme.Open("t"));
            const std::string printed = Printed([&] { theme.LoadCellsByNumber(0, {1, 2}); });
            // The cuts run up to 59 bytes whatever the record's length, which differs between the
            // plain and the compressed form. Silence is accepted for a cut only; with any other
            // damage it fails the comparison below.
            if (d[0].kind == DamageKind::Truncate && printed.empty()) {
                // Cut at or past the record's end: it reads whole.
                ASSERT_NE(theme.FindCell(1), nullptr);
                continue;
            }
            EXPECT_EQ(printed, std::string(kCellFail) + "1\n");
            EXPECT_EQ(theme.FindCell(1), nullptr);
            ASSERT_NE(theme.FindCell(2), nullptr);
            uint8_t kind = 0;
            const uint8_t* record = nullptr;
            // The failed cell was not cached, so the lookup by id tries to read it again. That
            // prints the cell's failure a second time, followed by the message for the shape.
            EXPECT_EQ(Printed([&] { EXPECT_FALSE(theme.GetObjectById(0, 1, &kind, &record)); }),
                      std::string(kCellFail) + "1\nCan not get the shape for 1 of t\n");
            ASSERT_TRUE(theme.GetObjectById(0, 3, &kind, &record));
            ExpectLineRecord(record, t.objects[2]);
        }
    }
}

TEST_F(MapCell, RecordsPastTheFileFail)
{
    // Cell 3's record and the later ones past the file: cell 2, whose record
    // now ends there, fails too; with the data end past the file the last
    // cell reads to it and fails.
    Theme t = GridTheme(roadmapwriter::kLines, 4, 1, 1000, {{11}});
    for (int32_t b = 0; b < 4; ++b) {
        // Line b + 1 lies wholly in cell b + 1. For b = 2 it runs from (2100, 100) to (2150, 160)
        // in cell 3, so the number of a failing cell is also the number of the line it loses.
        t.objects.push_back(LineObject(b + 1, 11, {{{b * 1000 + 100, 100}, {b * 1000 + 150, 160}}}));
    }
    struct {
        Damage damage;
        std::vector<int32_t> failing;
    } const cases[] = {
        {{DamageKind::CellOffsetPastFile, 0, 3}, {2, 3, 4}},
        {{DamageKind::CellOffsetPastFile, 0, 1}, {1, 2, 3, 4}},
        {{DamageKind::DataEnd, 100}, {4}},
    };
    for (const auto& c : cases) {
        Write("t", t, {c.damage});
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("t"));
        std::string expected;
        for (const int32_t f : c.failing) {
            // The failures are joined in ascending order of cells, so the comparison also requires
            // that the cells are tried in the order asked for.
            expected += kCellFail + std::to_string(f) + "\n";
        }
        EXPECT_EQ(Printed([&] { theme.LoadCellsByNumber(0, {1, 2, 3, 4}); }), expected);
        for (int32_t cell = 1; cell <= 4; ++cell) {
            const bool fails = std::find(c.failing.begin(), c.failing.end(), cell) != c.failing.end();
            EXPECT_EQ(theme.FindCell(cell) == nullptr, fails) << cell;
        }
    }

    // Polygons 2 and 3 past the file, and polygon 1 whose record ends there.
    Theme areas = GridTheme(roadmapwriter::kPolygons, 1, 1, 1000, {{7}}, 5);
    for (int32_t i = 0; i < 3; ++i) {
        Object o;
        o.id = i + 1;
        o.code = 7;
        o.parts = {{{100 * i, 10}, {100 * i + 50, 10}, {100 * i + 20, 40}}};
        areas.objects.push_back(o);
    }
    // The third value selects polygon 2, and the flag turns the damage to polygons instead of
    // cells.
    Write("areas", areas, {{DamageKind::PolygonOffsetPastFile, 0, 2, true}});
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("areas"));
    // Lost polygons do not fail their cell: loading succeeds and prints nothing. A caller learns
    // of the loss only by asking for the polygon, which gives null.
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(theme.LoadCellsByNumber(0, {1})); }), "");
    ASSERT_NE(theme.FindCell(1), nullptr);
    for (const int32_t id : {1, 2, 3}) {
        EXPECT_EQ(theme.GetPolygon(id), nullptr) << id;
    }
}

TEST_F(MapCell, DamagedPolygonsAreNotRegisteredAndTheirCellsStay)
{
    Theme t = GridTheme(roadmapwriter::kPolygons, 2, 1, 1000, {{7}}, 3);
    Object first;
    first.code = 7;
    first.id = 1;
    // Ten corners span x from 800 to 1040 and so cross the border at 1000: both cells list this
    // polygon. Its steps are at most 60 units on either axis.
    first.parts = {{{800, 400}, {860, 400}, {920, 420}, {980, 450}, {1040, 470}, {1040, 530}, {980, 530},
                    {920, 520}, {860, 510}, {800, 500}}};
    Object second = first;
    second.id = 2;
    // Copied from the first, this one gets its own id and a small triangle inside block 2. It is
    // not damaged and has to stay readable in each case.
    second.parts = {{{1500, 500}, {1550, 500}, {1550, 550}}};
    t.objects = {first, second};
    for (const bool compressed : {false, true}) {
        t.compressed = compressed;
        struct Case {
            std::vector<Damage> damages;
            std::string printed;
        };
        // An empty text means that the damage is dropped without a message. The polygon has one
        // part, so a part count of 2 claims one too many. A part length of 12 is just over its ten
        // corners, or eleven with the closing one.
        std::vector<Case> cases = {
            {{{DamageKind::PartCount, 1000000, 0, true}}, ""},
            {{{DamageKind::PartCount, -1, 0, true}}, ""},
            {{{DamageKind::PartCount, 2, 0, true}}, ""},
            {{{DamageKind::PartLength, 1, 0, true}}, ""},
            {{{DamageKind::PartLength, 0, 0, true}}, ""},
            {{{DamageKind::PartLength, 1000000, 0, true}}, ""},
            {{{DamageKind::PartLength, 12, 0, true}}, ""},
            // Both cells list polygon 1 and try it.
            {{{DamageKind::StoredSize, 1048577, 0, true}},
             "Compressed buffer is not sufficient for polygon :( 1\nCompressed buffer is not sufficient for polygon :( 1\n"},
        };
        if (compressed) {
            cases.push_back({{{DamageKind::BadZlib, 0, 0, true}}, ""});
            cases.push_back(
                {{{DamageKind::UnpackedSize, 3145729, 1, true}},
                 "UnCompressed buffer is not sufficient for polygon :( \nUnCompressed buffer is not sufficient for polygon :( \n"});
        }
        // Unlike the cuts of cell records, there is no way out here for a cut that leaves the
        // record whole. Polygon 1 must therefore take more than 39 bytes in both forms; with fewer
        // corners the last cuts could stop being damage.
        for (int64_t cut = 1; cut < 40; ++cut) {
            cases.push_back({{{DamageKind::Truncate, cut, 0, true}}, ""});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "damage " << static_cast<int>(c.damages[0].kind) << " value "
                                            << c.damages[0].value << (compressed ? " compressed" : ""));
            Write("t", t, c.damages);
            CMapTheme theme;
            ASSERT_TRUE(theme.Open("t"));
            EXPECT_EQ(Printed([&] { theme.LoadCellsByNumber(0, {1, 2}); }), c.printed);
            ASSERT_NE(theme.FindCell(1), nullptr);
            ASSERT_NE(theme.FindCell(2), nullptr);
            EXPECT_EQ(theme.GetPolygon(1), nullptr);
            uint8_t kind = 0;
            // The pointer starts out as something other than null, so the null expected below
            // proves that the call wrote it. The call still reports success, because the cell
            // lists the object: callers have to test the record as well as the result.
            const uint8_t* record = &kind;
            EXPECT_TRUE(theme.GetObjectById(0, 1, &kind, &record));
            EXPECT_EQ(record, nullptr);
            ASSERT_TRUE(theme.GetObjectById(0, 2, &kind, &record));
            ExpectPolygonRecord(record, t.objects[1]);
        }
    }
}

TEST_F(MapCell, PolygonIdsAboveTheObjectCountAreNotRegistered)
{
    Theme t = GridTheme(roadmapwriter::kPolygons, 1, 1, 1000, {{7}}, 3);
    Object o;
    o.id = 1;
    o.code = 7;
    o.parts = {{{100, 100}, {150, 100}, {150, 150}}};
    Object p = o;
    p.id = 2;
    t.objects = {o, p};
    // The theme holds two polygons, so the valid ids are 1 and 2. The value 3 is the first above
    // them and 0 the last below; the others lie far above and on the negative side. Used as an
    // index unchecked, each would reach outside the table.
    for (const int64_t id : {3, 1000000, -1, 0}) {
        Write("t", t, {{DamageKind::PolygonId, id}});
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("t"));
        ASSERT_TRUE(theme.LoadCellsByNumber(0, {1}));
        // The cell now lists the damaged id in place of 1, so that id is asked for together with
        // the intact one. The call succeeds for the pair, with null for the first.
        const int32_t ids[] = {static_cast<int32_t>(id), 2};
        const uint8_t* records[2] = {};
        uint8_t kind = 0;
        EXPECT_TRUE(theme.GetCellObjectRecords(1, &kind, 2, ids, records));
        EXPECT_EQ(kind, roadmapwriter::kPolygons);
        EXPECT_EQ(records[0], nullptr);
        ExpectPolygonRecord(records[1], p);
        EXPECT_EQ(theme.GetPolygon(static_cast<int32_t>(id)), nullptr);
    }
}

TEST_F(MapCell, PolygonTablesLargerThanTheSharedBuffers)
{
    // 140,000 polygons: their tables pass the 131,072 entries of the shared
    // buffers. Blocks 1 to 3 hold all but the last ten, which block 4 holds.
    Theme t = GridTheme(roadmapwriter::kPolygons, 2, 2, 100000, {{7}}, 3);
    t.compressed = true;
    for (int32_t i = 0; i < 140000; ++i) {
        // The first 139,990 polygons go round blocks 0, 1 and 2, and k counts them within their
        // block. For i = 7 that is block 1 and k = 2; i = 139995 is block 3 and k = 5. Blocks
        // count from 0 here and cells from 1.
        const int32_t block = i < 139990 ? i % 3 : 3;
        const int32_t k = i < 139990 ? i / 3 : i - 139990;
        Object o;
        o.code = 7;
        // Rows of 200 polygons are 480 units apart in x and 400 in y. With k up to 46,663 the
        // largest offsets inside a block are 95,570 and 93,240, below its 100,000 units, so no
        // polygon crosses into another cell. For i = 7 the corner is (100980, 20).
        const int32_t x = block % 2 * 100000 + k % 200 * 480 + 20;
        const int32_t y = block / 2 * 100000 + k / 200 * 400 + 20;
        o.parts = {{{x, y}, {x + 30, y}, {x + 10, y + 20}}};
        t.objects.push_back(o);
    }
    Number(t);
    Write("many", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("many"));
    ASSERT_TRUE(theme.LoadCellsByNumber(0, {4}));
    // Numbering need not follow the order of the list, so the object with the highest id is
    // searched for instead of taking the last one. Only cell 4 is loaded, and the check needs
    // polygon 140000 to be one of its ten.
    const auto last = std::max_element(t.objects.begin(), t.objects.end(),
                                       [](const Object& a, const Object& b) { return a.id < b.id; });
    ASSERT_EQ(last->id, 140000);
    ExpectPolygonRecord(theme.GetPolygon(140000), *last);
}

}  // namespace
