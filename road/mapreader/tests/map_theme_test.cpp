// A theme's open and header checks, its block grid, and its cell cache per
// use case with the city ids of the cells, over writer themes.
#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace themetest;

// 3 x 3 blocks of 100 from (0, 0), the extent's right at 250; L = 3.
Theme SmallGrid()
{
    Theme t = GridTheme(roadmapwriter::kLines, 3, 3, 100, {{11, 12}, {23}, {35}});
    t.right = 250;
    return t;
}

class MapThemeGrid : public ThemeTest {};

TEST_F(MapThemeGrid, BlocksOfPointsRectanglesCellsAndLevels)
{
    Write("grid", SmallGrid());
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("grid"));
    tagMAPRECT extent = {};
    ASSERT_TRUE(theme.GetExtent(&extent));
    EXPECT_EQ(extent.left, 0);
    EXPECT_EQ(extent.top, 300);
    EXPECT_EQ(extent.right, 250);
    EXPECT_EQ(extent.bottom, 0);

    struct {
        int32_t x, y, block;
    } const points[] = {
        {100, 0, 1}, {101, 0, 2}, {0, 0, 1}, {250, 0, 3}, {200, 100, 2}, {201, 101, 6}, {201, 201, 9}, {0, 300, 7}, {1, 201, 7},
    };
    for (const auto& p : points) {
        EXPECT_EQ(theme.BlockOfPoint(p.x, p.y), p.block) << p.x << "," << p.y;
    }

    tagMAPRECT rect = {};
    ASSERT_TRUE(theme.GetBlockRect(4, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 200);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 100);
    ASSERT_TRUE(theme.GetBlockRect(9, &rect));
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.bottom, 200);
    const std::string printed = Printed([&] { EXPECT_FALSE(theme.GetBlockRect(10, &rect)); });
    EXPECT_EQ(printed, "file reading corupted\n");

    struct {
        int32_t cell, block, layer;
    } const cells[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {7, 3, 1}, {8, 3, 2}, {9, 3, 3}, {27, 9, 3}};
    for (const auto& c : cells) {
        EXPECT_EQ(theme.BlockOfCell(c.cell), c.block) << c.cell;
        EXPECT_EQ(theme.LayerOfCell(c.cell), c.layer) << c.cell;
    }

    // Decimal codes (version 3): the sub-type is the units.
    struct {
        int32_t level, layers;
    } const levels[] = {{-1, 1}, {0, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 3}};
    for (const auto& l : levels) {
        EXPECT_EQ(theme.LayerOfLevel(l.level), l.layers) << l.level;
    }
}

TEST_F(MapThemeGrid, BlocksInRectanglesAndTheirCells)
{
    Write("grid", SmallGrid());
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("grid"));
    struct {
        tagMAPRECT rect;  // left, top, right, bottom
        std::vector<int32_t> blocks;
    } const cases[] = {
        {{-50, 400, 400, -50}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{10, 90, 90, 10}, {1}},
        {{100, 200, 200, 100}, {1, 2, 4, 5}},
        {{101, 201, 201, 101}, {5, 6, 8, 9}},
        {{150, 250, 250, 50}, {2, 3, 5, 6, 8, 9}},
        {{0, 0, 0, 0}, {1}},
        {{10, 500, 90, 400}, {}},    // above the extent
        {{10, -10, 90, -90}, {}},    // below it
        {{300, 90, 400, 10}, {}},    // right of it
        {{-90, 90, -10, 10}, {}},    // left of it
        {{90, 10, 10, 90}, {}},      // inverted
    };
    for (const auto& c : cases) {
        std::vector<int32_t> blocks = {99};
        theme.BlocksInRect(c.rect, blocks);
        EXPECT_EQ(blocks, c.blocks) << c.rect.left << " " << c.rect.top << " " << c.rect.right << " "
                                    << c.rect.bottom;
    }

    std::vector<int32_t> cells = {42};
    theme.BlocksToCells({1, 5}, 0, cells);
    EXPECT_EQ(cells, std::vector<int32_t>{42});
    theme.BlocksToCells({}, -1, cells);
    EXPECT_EQ(cells, std::vector<int32_t>{42});
    theme.BlocksToCells({1, 5}, -1, cells);
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 2, 3, 13, 14, 15}));
    theme.BlocksToCells({2, 9}, 3, cells);
    EXPECT_EQ(cells, (std::vector<int32_t>{4, 5, 25, 26}));
}

TEST_F(MapThemeGrid, AnExtentWithoutWidthOrHeightIsWidenedByOneBlock)
{
    Theme t = SmallGrid();
    t.right = t.left;
    t.top = t.bottom = 500;
    Write("flat", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("flat"));
    tagMAPRECT extent = {};
    theme.GetExtent(&extent);
    EXPECT_EQ(extent.right, 100);
    EXPECT_EQ(extent.top, 600);
    EXPECT_EQ(theme.BlockOfPoint(50, 550), 1);
    EXPECT_EQ(MapProjectionFlag, 0);
}

TEST_F(MapThemeGrid, TheProjectionFlagFollowsTheThemeOpenedLast)
{
    Theme other = SmallGrid();
    other.projection = "UTM";
    Write("utm", other);
    Write("nav", SmallGrid());
    CMapTheme a;
    CMapTheme b;
    ASSERT_TRUE(a.Open("nav"));
    EXPECT_EQ(MapProjectionFlag, 0);
    ASSERT_TRUE(b.Open("utm"));
    EXPECT_EQ(MapProjectionFlag, 1);
    a.Close();
    b.Close();
    // The header copy is cleared by the close.
    tagMAPRECT extent = {1, 1, 1, 1};
    b.GetExtent(&extent);
    EXPECT_EQ(extent.right, 0);
}

TEST_F(MapThemeGrid, HeadersThatCannotDescribeAThemeFailToOpen)
{
    Theme polygons = GridTheme(roadmapwriter::kPolygons, 2, 2, 100, {{7}}, 5);
    struct {
        const char* what;
        Theme theme;
        Damage damage;
    } const cases[] = {
        {"header length 0", SmallGrid(), {DamageKind::HeaderLength, 0}},
        {"header length 1025", SmallGrid(), {DamageKind::HeaderLength, 1025}},
        {"header shorter than its projection name", SmallGrid(), {DamageKind::HeaderLength, 39 + 12 - 1}},
        {"block size 0", SmallGrid(), {DamageKind::BlockSize, 0}},
        {"negative block size", SmallGrid(), {DamageKind::BlockSize, -100}},
        {"layer count 0", SmallGrid(), {DamageKind::LayerCount, 0}},
        {"block count 0", SmallGrid(), {DamageKind::BlockCount, 0}},
        {"kind 0", SmallGrid(), {DamageKind::Kind, 0}},
        {"kind 4", SmallGrid(), {DamageKind::Kind, 4}},
        {"mode 0", SmallGrid(), {DamageKind::Mode, 0}},
        {"mode 5 for lines", SmallGrid(), {DamageKind::Mode, 5}},
        {"mode 6 for polygons", polygons, {DamageKind::Mode, 6}},
        {"index tables past the data end", SmallGrid(), {DamageKind::DataEnd, -150}},
        {"block count past the file", SmallGrid(), {DamageKind::BlockCount, 100000}},
        {"layer count past the lists", SmallGrid(), {DamageKind::LayerCount, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad", c.theme, {c.damage});
        CMapTheme theme;
        EXPECT_FALSE(theme.Open("bad"));
        // It stays closed: no extent, no cells.
        tagMAPRECT extent = {1, 1, 1, 1};
        theme.GetExtent(&extent);
        EXPECT_EQ(extent.left | extent.top | extent.right | extent.bottom, 0);
        std::vector<int32_t> cells;
        EXPECT_FALSE(theme.GetCellObjects(0, {-100000, 100000, 100000, -100000}, -1, &cells, 1));
        EXPECT_FALSE(theme.LoadCellsByNumber(0, {1, 2}));
        EXPECT_EQ(theme.FindCell(1), nullptr);
        theme.Close();
    }
    CMapTheme missing;
    EXPECT_FALSE(missing.Open("absent"));
}

// ---- The cell cache ----

// 4 x 3 blocks of 1000, layers {11, 12} and {21}; lines in every block,
// some crossing into their neighbours; cities per line.
class MapThemeCache : public ThemeTest {
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        source_ = GridTheme(roadmapwriter::kLines, 4, 3, 1000, {{11, 12}, {21}}, 3);
        std::mt19937 rng(90);
        source_.objects = RandomLines(rng, source_, 120, {11, 12, 21}, 12, 2);
        // Every cell holds a line of its own.
        for (int32_t b = 0; b < 12; ++b) {
            const Point centre = {b % 4 * 1000 + 500, b / 4 * 1000 + 500};
            for (const uint8_t code : {11, 21}) {
                Object o = LineObject(0, code, {{centre, {centre.x + 40, centre.y + 20}}});
                o.cities = {static_cast<uint16_t>(200 + b)};
                source_.objects.push_back(o);
            }
        }
        std::string error;
        ASSERT_TRUE(roadmapwriter::NumberObjects(source_, &error)) << error;
        Write("roads", source_);
        ListThemes({"roads"});
        ASSERT_TRUE(theme_.Open("roads"));
    }

    // The cities the name index "roads" holds for use case 1 (the themes'),
    // each held by that use case alone.
    static std::set<int32_t> IndexCities()
    {
        std::set<int32_t> refs;
        for (const auto& [ref, useCases] : LoadedCities("roads")) {
            EXPECT_EQ(useCases, std::set<int32_t>{1}) << ref;
            refs.insert(ref);
        }
        return refs;
    }

    // The cities of the blocks.
    std::set<int32_t> CitiesOfBlocks(std::initializer_list<int32_t> blocks) const
    {
        std::set<int32_t> ids;
        for (const int32_t b : blocks) {
            const std::vector<int32_t> list = CitiesOfBlock(b);
            ids.insert(list.begin(), list.end());
        }
        return ids;
    }

    // The sorted city ids of the objects the block's cells list.
    std::vector<int32_t> CitiesOfBlock(int32_t block) const
    {
        std::set<int32_t> ids;
        for (const Object& o : source_.objects) {
            int32_t own = 0;
            std::vector<int32_t> extra;
            roadmapwriter::CellsOf(source_, o, &own, &extra, nullptr);
            extra.push_back(own);
            for (const int32_t c : extra) {
                if ((c - 1) / 2 + 1 == block) {
                    ids.insert(o.cities.begin(), o.cities.end());
                }
            }
        }
        return {ids.begin(), ids.end()};
    }

    std::map<int32_t, const CMapCell*> Cached(const std::vector<int32_t>& numbers) const
    {
        std::map<int32_t, const CMapCell*> cells;
        for (const int32_t c : numbers) {
            cells[c] = theme_.FindCell(c);
        }
        return cells;
    }

    Theme source_;
    CMapTheme theme_;
};

// Rectangles of whole blocks (inside their edges).
tagMAPRECT Blocks(int32_t col0, int32_t row0, int32_t col1, int32_t row1)
{
    return {col0 * 1000 + 1, (row1 + 1) * 1000 - 1, (col1 + 1) * 1000 - 1, row0 * 1000 + 1};
}

TEST_F(MapThemeCache, TwoUseCasesShareACellThatLivesUntilBothReleaseIt)
{
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(0, 0, 1, 0), 9, &first, 1));
    EXPECT_EQ(first, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1, 2}));
    const auto cached = Cached(first);

    // The second use case meets the same cells: no new read, the same cities.
    ASSERT_TRUE(theme_.GetCellObjects(1, Blocks(0, 0, 1, 0), 9, &second, 1));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Cached(second), cached);
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1, 2}));

    // The cells stay for the second use case, and their cities with them.
    theme_.ReleaseUseCase(0);
    EXPECT_EQ(Cached(first), cached);
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1, 2}));

    theme_.ReleaseUseCase(1);
    for (const int32_t c : first) {
        EXPECT_EQ(theme_.FindCell(c), nullptr) << c;
    }
    EXPECT_TRUE(IndexCities().empty());

    // Met again, the cells announce their cities again; without the flag
    // they announce none.
    ASSERT_TRUE(theme_.GetCellObjects(2, Blocks(0, 0, 0, 0), 9, &first, 1));
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1}));
    first.clear();
    ASSERT_TRUE(theme_.GetCellObjects(3, Blocks(1, 0, 1, 0), 9, &first, 0));
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1}));
}

TEST_F(MapThemeCache, APolygonSharedByCellsAndUseCasesIsReadOnceAndLivesWhileACellListsIt)
{
    // Two blocks of 1000; polygon 1 crosses from block 1 into block 2,
    // polygon 2 lies in block 2.
    Theme t = GridTheme(roadmapwriter::kPolygons, 2, 1, 1000, {{7}}, 5);
    Object across;
    across.id = 1;
    across.code = 7;
    across.parts = {{{800, 400}, {1200, 400}, {1200, 600}, {800, 600}}};
    Object inside = across;
    inside.id = 2;
    inside.parts = {{{1500, 500}, {1600, 500}, {1600, 600}}};
    t.objects = {across, inside};
    Write("areas", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("areas"));
    const tagMAPRECT block1 = {1, 999, 999, 1};
    const tagMAPRECT both = {1, 999, 1999, 1};
    const tagMAPRECT block2 = {1001, 999, 1999, 1};
    std::vector<int32_t> cells;

    ASSERT_TRUE(theme.GetCellObjects(0, block1, 9, &cells, 0));
    const uint8_t* shared = theme.GetPolygon(1);
    ExpectPolygonRecord(shared, across);
    EXPECT_EQ(theme.GetPolygon(2), nullptr);
    const CMapCell* first = theme.FindCell(1);

    // The second use case shares cell 1 and meets polygon 1 again in cell 2.
    cells.clear();
    ASSERT_TRUE(theme.GetCellObjects(1, both, 9, &cells, 0));
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(theme.FindCell(1), first);
    EXPECT_EQ(theme.GetPolygon(1), shared);
    ExpectPolygonRecord(theme.GetPolygon(2), inside);

    // Cell 2 goes with the second use case's pan away, and polygon 2 with it.
    cells.clear();
    ASSERT_TRUE(theme.GetCellObjects(1, block1, 9, &cells, 0));
    EXPECT_EQ(theme.FindCell(2), nullptr);
    EXPECT_EQ(theme.GetPolygon(1), shared);
    EXPECT_EQ(theme.GetPolygon(2), nullptr);

    // Cell 2 back for the second use case; cell 1 released by both, polygon
    // 1 stays for cell 2 until that goes too.
    cells.clear();
    ASSERT_TRUE(theme.GetCellObjects(1, block2, 9, &cells, 0));
    EXPECT_EQ(cells, std::vector<int32_t>{2});
    theme.ReleaseUseCase(0);
    EXPECT_EQ(theme.FindCell(1), nullptr);
    EXPECT_EQ(theme.GetPolygon(1), shared);
    const uint8_t* record = nullptr;
    uint8_t kind = 0;
    ASSERT_TRUE(theme.GetCellObjectRecords(2, &kind, 1, &across.id, &record));
    EXPECT_EQ(record, shared);
    theme.ReleaseUseCase(1);
    EXPECT_EQ(theme.FindCell(2), nullptr);
    EXPECT_EQ(theme.GetPolygon(1), nullptr);
    EXPECT_EQ(theme.GetPolygon(2), nullptr);

    // Searched polygon cells are not kept: their polygons go with them and
    // come back with the next read.
    std::vector<int32_t> ids;
    const tagVERTEX at = {1550, 550};
    theme.SearchObjects(2, &at, 100, &ids, -1, nullptr);
    ExpectPolygonRecord(theme.GetPolygon(2), inside);
    theme.ReleaseUseCase(2);
    EXPECT_EQ(theme.KeptCellCount(), 0u);
    EXPECT_EQ(theme.GetPolygon(2), nullptr);
    const uint64_t decoded = theme.CellsDecoded();
    cells.clear();
    ASSERT_TRUE(theme.GetCellObjects(3, block2, 9, &cells, 0));
    EXPECT_EQ(theme.CellsDecoded(), decoded + 1);
    ExpectPolygonRecord(theme.GetPolygon(2), inside);
}

TEST_F(MapThemeCache, PanAndZoomOutKeepWhatTheViewStillNeeds)
{
    std::vector<int32_t> cells;
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(0, 0, 1, 1), 9, &cells, 1));
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 2, 3, 4, 9, 10, 11, 12}));
    const auto before = Cached(cells);
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1, 2, 5, 6}));

    // One block to the right: blocks 1 and 5 go, 3 and 7 come.
    cells.clear();
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(1, 0, 2, 1), 9, &cells, 1));
    EXPECT_EQ(cells, (std::vector<int32_t>{3, 4, 5, 6, 11, 12, 13, 14}));
    for (const int32_t kept : {3, 4, 11, 12}) {
        EXPECT_EQ(theme_.FindCell(kept), before.at(kept)) << kept;
    }
    for (const int32_t gone : {1, 2, 9, 10}) {
        EXPECT_EQ(theme_.FindCell(gone), nullptr) << gone;
    }
    // The cells that go take their cities back before the new ones come,
    // and a city leaves with the first cell that takes it back.
    std::set<int32_t> expected;
    const std::set<int32_t> gone = CitiesOfBlocks({1, 5});
    for (const int32_t c : CitiesOfBlocks({2, 6})) {
        if (gone.count(c) == 0) {
            expected.insert(c);
        }
    }
    const std::set<int32_t> come = CitiesOfBlocks({3, 7});
    expected.insert(come.begin(), come.end());
    EXPECT_EQ(IndexCities(), expected);

    // Zoomed out to the first layer over the whole theme: the second
    // layer's cells go, the first layer's stay.
    const auto panned = Cached(cells);
    cells.clear();
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(0, 0, 3, 2), 1, &cells, 0));
    std::vector<int32_t> firstLayer;
    for (int32_t b = 1; b <= 12; ++b) {
        firstLayer.push_back(2 * b - 1);
    }
    EXPECT_EQ(cells, firstLayer);
    for (const int32_t kept : {3, 5, 11, 13}) {
        EXPECT_EQ(theme_.FindCell(kept), panned.at(kept)) << kept;
    }
    for (const int32_t gone : {4, 6, 12, 14}) {
        EXPECT_EQ(theme_.FindCell(gone), nullptr) << gone;
    }
    // The second layer's cells of blocks 2, 3, 6 and 7 take back every city
    // of those blocks; the cells met for the first time announce none
    // without the flag.
    EXPECT_TRUE(IndexCities().empty());

    // A rectangle above the extent asks for nothing and releases all.
    cells.clear();
    EXPECT_FALSE(theme_.GetCellObjects(0, {0, 9000, 1000, 8000}, 9, &cells, 0));
    EXPECT_TRUE(cells.empty());
    for (const int32_t c : firstLayer) {
        EXPECT_EQ(theme_.FindCell(c), nullptr) << c;
    }
    EXPECT_FALSE(theme_.GetCellObjects(0, Blocks(0, 0, 0, 0), 9, nullptr, 0));
}

TEST_F(MapThemeCache, CellNumbersOutsideTheThemeAreNeverLoaded)
{
    const int32_t last = 4 * 3 * 2;
    EXPECT_FALSE(theme_.LoadCellsByNumber(0, {}));
    EXPECT_FALSE(theme_.LoadCellsByNumber(0, {0, last + 1, -5}));
    EXPECT_EQ(theme_.FindCell(0), nullptr);
    EXPECT_EQ(theme_.FindCell(last + 1), nullptr);
    EXPECT_TRUE(theme_.LoadCells(0, {0, last + 1}, {100, 100}, {10, 10}, {}));
    EXPECT_EQ(theme_.FindCell(0), nullptr);
    EXPECT_EQ(theme_.FindCell(last + 1), nullptr);
    EXPECT_FALSE(theme_.LoadCells(0, {}, {100}, {10}, {}));

    // A number listed twice is cached once and held by the use case.
    EXPECT_TRUE(theme_.LoadCellsByNumber(3, {last, last, 1}));
    ASSERT_NE(theme_.FindCell(last), nullptr);
    EXPECT_TRUE(theme_.FindCell(last)->HasUseCase(3));
    theme_.ReleaseUseCase(3);
    EXPECT_EQ(theme_.FindCell(last), nullptr);
}

TEST_F(MapThemeCache, ACellWithoutARecordIsNeverCached)
{
    Theme sparse = GridTheme(roadmapwriter::kLines, 2, 1, 1000, {{11}});
    sparse.objects = {LineObject(1, 11, {{{100, 100}, {150, 120}}})};
    sparse.objects[0].cities = {5};
    Write("sparse", sparse);
    ListThemes({"roads", "sparse"});
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("sparse"));
    std::vector<int32_t> cells;
    EXPECT_TRUE(theme.GetCellObjects(0, {0, 1000, 2000, 0}, 9, &cells, 1));
    EXPECT_EQ(cells, std::vector<int32_t>{1});
    EXPECT_EQ(theme.FindCell(2), nullptr);
    EXPECT_EQ(LoadedCities("sparse"), (std::map<int32_t, std::set<int32_t>>{{5, {1}}}));
}

// The search at radius 30 around the centre of block b (its two cells)
// under a use case of its own, released after it.
struct BlockSearch {
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    uint64_t decoded = 0;  // cells read by the search
    bool operator==(const BlockSearch& o) const { return ids == o.ids && distances == o.distances; }
};

BlockSearch SearchBlock(CMapTheme& theme, int32_t block, int32_t useCase)
{
    const tagVERTEX centre = {(block - 1) % 4 * 1000 + 500, (block - 1) / 4 * 1000 + 500};
    BlockSearch s;
    const uint64_t before = theme.CellsDecoded();
    theme.SearchObjects(useCase, &centre, 30, &s.ids, -1, &s.distances);
    theme.ReleaseUseCase(useCase);
    s.decoded = theme.CellsDecoded() - before;
    return s;
}

// A row of 4 blocks of 1000, two layers: every cell holds lines of the
// same shape about its block's centre, moved right by the shift.
Theme EvenTheme(int32_t shift)
{
    Theme t = GridTheme(roadmapwriter::kLines, 4, 1, 1000, {{11}, {21}}, 3);
    int32_t id = 1;
    for (int32_t b = 0; b < 4; ++b) {
        for (const uint8_t code : {11, 21}) {
            for (int32_t k = 0; k < 3; ++k) {
                const Point start = {b * 1000 + 480 + shift + 5 * k, 490 + 7 * k + code};
                t.objects.push_back(LineObject(id++, code, {{start, {start.x + 30, start.y + 4}}}));
            }
        }
    }
    return t;
}

TEST_F(MapThemeCache, SearchedCellsAreKeptWithinTheBoundAndTakenBackUnchanged)
{
    Write("even", EvenTheme(0));
    ListThemes({"roads", "even"});
    // What each block's search finds reading its cells anew.
    CMapTheme fresh;
    ASSERT_TRUE(fresh.Open("even"));
    fresh.SetKeptCellBytes(0);
    std::map<int32_t, BlockSearch> expected;
    size_t cellBytes = 0;
    for (int32_t b = 1; b <= 4; ++b) {
        const tagVERTEX centre = {(b - 1) * 1000 + 500, 500};
        BlockSearch& e = expected[b];
        fresh.SearchObjects(0, &centre, 30, &e.ids, -1, &e.distances);
        ASSERT_EQ(e.ids.size(), 6u) << b;
        cellBytes = fresh.FindCell(2 * b)->HeldBytes();
        ASSERT_EQ(fresh.FindCell(2 * b - 1)->HeldBytes(), cellBytes);
        fresh.ReleaseUseCase(0);
        EXPECT_EQ(SearchBlock(fresh, b, 1).decoded, 2u) << b;
        EXPECT_EQ(fresh.KeptCellCount(), 0u);
    }

    // Searches over blocks 1, 2, 3, 1, 3, 2, each under a new use case (a
    // release drops a block's lower cell first): the cells each reads.
    struct {
        const char* what;
        size_t bound;
        std::vector<uint64_t> decoded;
    } const cases[] = {
        {"the default bound keeps all", CMapTheme::kKeptCellBytes, {2, 2, 2, 0, 0, 0}},
        {"two blocks: the oldest goes", 4 * cellBytes, {2, 2, 2, 2, 0, 2}},
        {"three cells: block 3's lower cell goes", 4 * cellBytes - 1, {2, 2, 2, 2, 1, 2}},
        {"one block", 2 * cellBytes, {2, 2, 2, 2, 2, 2}},
        {"less than a cell", cellBytes - 1, {2, 2, 2, 2, 2, 2}},
    };
    const int32_t order[] = {1, 2, 3, 1, 3, 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("even"));
        theme.SetKeptCellBytes(c.bound);
        for (size_t i = 0; i < std::size(order); ++i) {
            const BlockSearch s = SearchBlock(theme, order[i], 10 + static_cast<int32_t>(i));
            EXPECT_EQ(s, expected[order[i]]) << i;
            EXPECT_EQ(s.decoded, c.decoded[i]) << i;
            EXPECT_LE(theme.KeptCellBytes(), c.bound) << i;
            EXPECT_EQ(theme.KeptCellBytes(), theme.KeptCellCount() * cellBytes) << i;
            // Nothing a released use case held stays cached.
            EXPECT_EQ(theme.FindCell(2 * order[i] - 1), nullptr) << i;
        }
        // A smaller bound drops the oldest until it fits: block 2, released
        // last, stays.
        theme.SetKeptCellBytes(2 * cellBytes);
        EXPECT_EQ(theme.KeptCellCount(), c.bound >= 2 * cellBytes ? 2u : 0u);
        EXPECT_EQ(SearchBlock(theme, 2, 20).decoded, c.bound >= 2 * cellBytes ? 0u : 2u);
        theme.SetKeptCellBytes(0);
        EXPECT_EQ(theme.KeptCellCount(), 0u);
        EXPECT_EQ(theme.KeptCellBytes(), 0u);
    }
}

TEST_F(MapThemeCache, KeptCellsHandBackTheirCitiesAndOnlySearchedCellsAreKept)
{
    // The view's cells, never searched, go when the view drops them.
    std::vector<int32_t> cells;
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(0, 0, 1, 0), 9, &cells, 1));
    theme_.ReleaseUseCase(0);
    EXPECT_EQ(theme_.KeptCellCount(), 0u);

    // A searched cell of the view is kept once both let it go, its cities
    // taken back then; the view meeting it again announces them again.
    cells.clear();
    ASSERT_TRUE(theme_.GetCellObjects(0, Blocks(0, 0, 0, 0), 9, &cells, 1));
    EXPECT_EQ(SearchBlock(theme_, 1, 5).decoded, 0u);
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1}));
    theme_.ReleaseUseCase(0);
    EXPECT_EQ(theme_.KeptCellCount(), 2u);
    EXPECT_TRUE(IndexCities().empty());
    const uint64_t decoded = theme_.CellsDecoded();
    cells.clear();
    ASSERT_TRUE(theme_.GetCellObjects(2, Blocks(0, 0, 0, 0), 9, &cells, 1));
    EXPECT_EQ(cells, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(theme_.CellsDecoded(), decoded);
    EXPECT_EQ(theme_.KeptCellCount(), 0u);
    EXPECT_EQ(IndexCities(), CitiesOfBlocks({1}));
    // Dropped again, it takes back its cities once.
    theme_.ReleaseUseCase(2);
    EXPECT_TRUE(IndexCities().empty());
    cells.clear();
    ASSERT_TRUE(theme_.GetCellObjects(3, Blocks(0, 0, 0, 0), 9, &cells, 0));
    theme_.ReleaseUseCase(3);
    EXPECT_TRUE(IndexCities().empty());
    EXPECT_EQ(theme_.CellsDecoded(), decoded);
}

TEST_F(MapThemeCache, KeptCellsGoWithEveryUseCaseAndWithTheChart)
{
    struct {
        const char* what;
        bool switchChart;  // else every use case is released
    } const cases[] = {{"every use case released", false}, {"the chart closed and another opened", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("even", EvenTheme(0));
        ListThemes({"roads", "even"});
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("even"));
        const BlockSearch first = SearchBlock(theme, 3, 1);
        EXPECT_EQ(theme.KeptCellCount(), 2u);
        if (!c.switchChart) {
            theme.ReleaseUseCase(-1);
            EXPECT_EQ(theme.KeptCellCount(), 0u);
            EXPECT_EQ(theme.KeptCellBytes(), 0u);
            const BlockSearch again = SearchBlock(theme, 3, 2);
            EXPECT_EQ(again.decoded, 2u);
            EXPECT_EQ(again, first);
            continue;
        }
        // Another chart under the same name: its lines 10 units further.
        ASSERT_TRUE(theme.Close());
        EXPECT_EQ(theme.KeptCellCount(), 0u);
        Write("even", EvenTheme(10));
        ASSERT_TRUE(theme.Open("even"));
        CMapTheme fresh;
        ASSERT_TRUE(fresh.Open("even"));
        const BlockSearch after = SearchBlock(theme, 3, 2);
        EXPECT_EQ(after.decoded, 2u);
        EXPECT_EQ(after, SearchBlock(fresh, 3, 1));
        EXPECT_NE(after.distances, first.distances);
    }
}

TEST_F(MapThemeCache, CityListsOfTheBlocks)
{
    std::vector<int32_t> ids;
    theme_.ReadCityIds(24, ids);
    EXPECT_EQ(ids, CitiesOfBlock(12));  // the last list runs to the file's end
    ids = {7};
    theme_.ReadCityIds(3, ids);
    std::vector<int32_t> expected = {7};
    const std::vector<int32_t> block2 = CitiesOfBlock(2);
    expected.insert(expected.end(), block2.begin(), block2.end());
    EXPECT_EQ(ids, expected);

    // A read-only file gives its ids.
    ASSERT_EQ(chmod(PathOf("roads", ".cwt").c_str(), 0444), 0);
    ids.clear();
    theme_.ReadCityIds(1, ids);
    EXPECT_EQ(ids, CitiesOfBlock(1));

    struct {
        const char* what;
        Damage damage;
        int32_t cell;
        std::vector<int32_t> ids;
    } const cases[] = {
        {"an entry past the file", {DamageKind::CwtEntryPastFile, 10, 2}, 3, {}},
        {"the list before it ends past the file", {DamageKind::CwtEntryPastFile, 10, 3}, 3, {}},
        {"no entries", {DamageKind::CwtCount, 0}, 1, {}},
        {"a block at the count", {DamageKind::CwtCount, 3}, 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(PathOf("roads", ".cwt").c_str(), 0644);
        Write("roads", source_, {c.damage});
        ids.clear();
        theme_.ReadCityIds(c.cell, ids);
        EXPECT_EQ(ids, c.ids);
    }
    // With a count of 3 the list of block 2 (= M - 1) runs to the end.
    Write("roads", source_, {{DamageKind::CwtCount, 3}});
    ids.clear();
    theme_.ReadCityIds(3, ids);
    std::vector<int32_t> rest;
    for (int32_t b = 2; b <= 12; ++b) {
        const std::vector<int32_t> list = CitiesOfBlock(b);
        rest.insert(rest.end(), list.begin(), list.end());
    }
    EXPECT_EQ(ids, rest);
    std::filesystem::remove(PathOf("roads", ".cwt"));
    ids.clear();
    theme_.ReadCityIds(1, ids);
    EXPECT_TRUE(ids.empty());
}

}  // namespace
