// The plotting layer's bitmap, pivot and pattern tables: their sizes and
// registration order, what every index holds against the list of indexes
// the symbol rules reach, the pairs of close and far symbols the rules give,
// and the committed sources against what the generator draws.
#include "chart/plot/tests/plot_fixture.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace plot_test;

// ---- Sizes and registration ----

TEST(PlotTables, BitmapTablesRegisterInTheInitialisationOrderWithTheirSizes)
{
    struct Expected {
        int id, width, height, bytesPerBitmap, bytesPerRow, count;
    };
    // Registration order of the plotting initialisation; id 54 is not registered.
    const Expected expected[PL_BITMAP_TABLES] = {
        {57, 18, 18, 216, 12, 14},   {64, 21, 33, 396, 12, 12},   {65, 22, 37, 444, 12, 6},
        {53, 32, 28, 448, 16, 179},  {55, 29, 33, 528, 16, 54},   {56, 14, 12, 96, 8, 12},
        {60, 24, 15, 180, 12, 156},  {59, 30, 29, 464, 16, 26},   {58, 28, 21, 336, 16, 13},
        {61, 44, 36, 864, 24, 13},   {62, 52, 52, 1456, 28, 26},  {51, 36, 34, 680, 20, 14},
        {63, 36, 59, 1180, 20, 6},   {52, 54, 54, 1512, 28, 179}, {50, 58, 62, 1984, 32, 54},
        {66, 23, 23, 276, 12, 16},   {68, 20, 20, 240, 12, 29},   {67, 46, 46, 1104, 24, 16},
        {69, 34, 34, 680, 20, 29},   {70, 15, 15, 120, 8, 90},    {71, 27, 15, 240, 16, 3},
    };
    for (int i = 0; i < PL_BITMAP_TABLES; ++i) {
        const PlBitmapTable& t = PL_BitmapRegistration[i].table;
        const Expected& e = expected[i];
        EXPECT_EQ(t.id, e.id) << "position " << i;
        EXPECT_EQ(t.width, e.width) << e.id;
        EXPECT_EQ(t.height, e.height) << e.id;
        EXPECT_EQ(t.bytesPerBitmap, e.bytesPerBitmap) << e.id;
        EXPECT_EQ(t.bytesPerRow, e.bytesPerRow) << e.id;
        EXPECT_EQ(t.count, e.count) << e.id;
        EXPECT_GE(t.bytesPerRow * 2, t.width) << e.id;
        EXPECT_EQ(t.bytesPerRow * t.height, t.bytesPerBitmap) << e.id;
    }
    // The large point, navaid and track-route tables take the _CO pivots, the
    // point table the plotting variant.
    EXPECT_EQ(Registration(50).pivots, OE_Pivot_Table_Point_CO);
    EXPECT_EQ(Registration(52).pivots, OE_Pivot_Table_Navaids_CO);
    EXPECT_EQ(Registration(62).pivots, OE_Pivot_Table_TrackRoute_CO);
    EXPECT_EQ(Registration(55).pivots, Pivot_Table_Point_PLTK);
    EXPECT_EQ(OE_Pivot_Table_Navaids, OE_Pivot_Table_Navaids_CO);
}

TEST(PlotTables, PatternTablesHaveTheirSizes)
{
    struct Expected {
        int id, width, height, bytesPerPattern, count;
    };
    const Expected expected[PL_PATTERN_TABLES] = {
        {1, 16, 16, 32, 9}, {2, 16, 20, 40, 1}, {3, 105, 105, 1470, 34}, {4, 104, 104, 1352, 3}};
    for (int i = 0; i < PL_PATTERN_TABLES; ++i) {
        const PlPatternTable& t = PL_PatternRegistration[i].table;
        EXPECT_EQ(t.id, expected[i].id);
        EXPECT_EQ(t.width, expected[i].width);
        EXPECT_EQ(t.height, expected[i].height);
        EXPECT_EQ(t.bytesPerPattern, expected[i].bytesPerPattern);
        EXPECT_EQ(t.count, expected[i].count);
        EXPECT_EQ((t.width + 7) / 8 * t.height, t.bytesPerPattern);
    }
}

// ---- What every index holds ----

// A used index draws something with its pivot on the bitmap; an index no
// rule reaches is transparent. Nothing is drawn in the 1-pixel border or in
// the padding of a row, and no pixel takes a colour of the colour scheme.
TEST(PlotTables, UsedIndexesAreDrawnAndOthersAreTransparent)
{
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        const PlBitmapTable& t = r.table;
        for (int index = 0; index < t.count; ++index) {
            const std::string where = std::to_string(t.id) + ":" + std::to_string(index);
            const bool used = SymbolAt(t.id, index) != nullptr;
            const Box box = DrawnBox(r, index);
            EXPECT_EQ(used, !box.Empty()) << where << (used ? " is listed but blank" : " is drawn but not listed");
            if (used) {
                const PlPivot p = r.pivots[index];
                EXPECT_TRUE(p.x >= 0 && p.x < t.width && p.y >= 0 && p.y < t.height) << where;
            }
            for (int y = 0; y < t.height; ++y) {
                for (int x = 0; x < t.bytesPerRow * 2; ++x) {
                    const uint8_t byte =
                        r.data[static_cast<size_t>(index) * t.bytesPerBitmap + static_cast<size_t>(y) * t.bytesPerRow + x / 2];
                    const int c = x % 2 ? byte & 0x0F : byte >> 4;
                    const bool border = x == 0 || y == 0 || x >= t.width - 1 || y == t.height - 1;
                    if (border) {
                        EXPECT_EQ(c, SYM_TRANSPARENT) << where << " draws in its border or padding at " << x << "," << y;
                    }
                    EXPECT_TRUE(c != 2 && c != 3 && c != 6 && c != 14) << where << " uses scheme colour " << c;
                }
            }
        }
    }
}

// The pivot lands where the rules place the feature: the middle of the base
// for carriers and landmarks, the flare's point for lights, the centre for
// the rest.
TEST(PlotTables, PivotsLandOnTheAnchorOfTheirSymbol)
{
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        for (int index = 0; index < r.table.count; ++index) {
            const SymDocument* document = nullptr;
            const SymSymbol* symbol = SymbolAt(r.table.id, index, &document);
            if (!symbol) {
                continue;
            }
            const std::string anchor = symbol->anchor.empty() ? document->anchor : symbol->anchor;
            const std::string where = std::to_string(r.table.id) + ":" + std::to_string(index) + " " + symbol->meaning;
            const Box box = DrawnBox(r, index);
            const PlPivot p = r.pivots[index];
            const double cx = (box.x0 + box.x1) / 2.0, cy = (box.y0 + box.y1) / 2.0;
            const auto drawnNear = [&](int radius) {
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int x = p.x + dx, y = r.table.height - 1 - (p.y + dy);
                        if (x >= 0 && y >= 0 && x < r.table.width && y < r.table.height &&
                            Pixel(r, index, x, y) != SYM_TRANSPARENT) {
                            return true;
                        }
                    }
                }
                return false;
            };
            if (anchor == "base") {
                // On the base row, or the halo or free row just below it.
                EXPECT_GE(p.y, box.y0 - 1) << where;
                EXPECT_LE(p.y, box.y0 + 2) << where;
                EXPECT_TRUE(drawnNear(1)) << where;
                EXPECT_TRUE(p.x > box.x0 && p.x < box.x1) << where;
            } else if (anchor == "carrier") {
                // A topmark: drawn above the base of its carrier, on which it pivots.
                const int conicalRed = r.table.id == 60 ? 57 : 61;
                EXPECT_EQ(p.x, r.pivots[conicalRed].x) << where;
                EXPECT_EQ(p.y, r.pivots[conicalRed].y) << where;
                EXPECT_GT(box.y0, p.y) << where;
            } else if (anchor == "centre") {
                // The middle of the drawing, or of its main part (the camera of a
                // panoramic photo, the origin of a fog signal's arcs).
                EXPECT_TRUE(p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1) << where;
                EXPECT_TRUE((std::abs(p.x - cx) <= 2 && std::abs(p.y - cy) <= 2) || drawnNear(0)) << where;
            } else {
                ASSERT_EQ(anchor, "point") << where;
                const bool near = drawnNear(1);
                EXPECT_TRUE(near) << where << ": nothing drawn at its point";
            }
        }
    }
}

// The object-information box prints a point bitmap at (14 - x, y - y pivot - 2)
// for the symbol point (14, y); it must lie in the 26 x 34 symbol square at
// (2, y - 16).
TEST(PlotTables, ObjectInformationPivotsPutPointSymbolsInTheSymbolSquare)
{
    const PlBitmapRegistration& r = Registration(55);
    const int symbolY = 100;
    for (int index = 0; index < r.table.count; ++index) {
        if (!SymbolAt(55, index)) {
            continue;
        }
        const Box box = DrawnBox(r, index);
        const PlPivot p = Pivot_Table_Point_ObjInfo[index];
        const int left = 14 - p.x, bottom = symbolY - p.y - 2;
        EXPECT_GE(left + box.x0, 2) << index;
        EXPECT_LE(left + box.x1, 27) << index;
        EXPECT_GE(bottom + box.y0, symbolY - 16) << index;
        EXPECT_LE(bottom + box.y1, symbolY + 17) << index;
    }
}

TEST(PlotTables, UsedPatternsAreDrawnAndOthersAreEmpty)
{
    for (const PlPatternRegistration& p : PL_PatternRegistration) {
        for (int index = 0; index < p.table.count; ++index) {
            bool set = false;
            for (int r = 0; r < p.table.height && !set; ++r) {
                for (int c = 0; c < p.table.width && !set; ++c) {
                    set = PatternBit(p, index, c, r);
                }
            }
            EXPECT_EQ(set, SymbolAt(p.table.id, index) != nullptr) << "pattern " << int{p.table.id} << ":" << index;
            // Bits left of a right-aligned row stay clear.
            const int rest = p.table.width % 8;
            for (int r = 0; rest && r < p.table.height; ++r) {
                const uint8_t first = p.data[static_cast<size_t>(index) * p.table.bytesPerPattern +
                                             static_cast<size_t>(r) * ((p.table.width + 7) / 8)];
                EXPECT_EQ(first & ((1 << (8 - rest)) - 1), 0) << "pattern " << int{p.table.id} << ":" << index;
            }
        }
    }
}

// ---- Close and far symbols: the pairs the rules give ----

std::vector<std::pair<int, int>> SlotPairs(int closeTable, int farTable)
{
    std::vector<std::pair<int, int>> pairs;
    for (const SymDocument& d : Documents()) {
        for (const SymSymbol& s : d.symbols) {
            int close = -1, far = -1;
            for (const SymSlot& slot : s.slots) {
                close = slot.table == closeTable ? slot.index : close;
                far = slot.table == farTable ? slot.index : far;
            }
            if (close >= 0 && far >= 0) {
                pairs.push_back({close, far});
            }
        }
    }
    return pairs;
}

TEST(PlotTables, CloseAndFarSymbolsLieAtTheIndexesOfTheirRules)
{
    // Every navaid in 53 and 60 pairs by its family: buoys far + 4, topmarks
    // far + 23, beacons one index, the tower 23 / 19, the cairn 152 / 137,
    // light floats 157 / 138 and light vessels 158 / 139.
    for (const auto& [close, far] : SlotPairs(53, 60)) {
        const std::string meaning = SymbolAt(53, close)->meaning;
        int offset = -1;
        if (meaning.find("buoy") != std::string::npos) {
            offset = 4;
        } else if (meaning.rfind("topmark", 0) == 0) {
            offset = 23;
        } else if (meaning.find("beacon") != std::string::npos) {
            offset = close == 23 ? 4 : 0;
        } else if (close == 152 || close == 157 || close == 158) {
            offset = close == 152 ? 15 : 19;
        }
        EXPECT_EQ(close - far, offset) << meaning;
    }
    // Both tables of one content share their indexes.
    const std::pair<int, int> shared[] = {{55, 50}, {53, 52}, {57, 51}, {65, 63}, {58, 61}, {59, 62}, {66, 67},
                                          {68, 69}};
    for (const auto& [normal, large] : shared) {
        for (const auto& [a, b] : SlotPairs(normal, large)) {
            EXPECT_EQ(a, b) << normal << "/" << large;
        }
        for (int index = 0; index < Registration(normal).table.count; ++index) {
            EXPECT_EQ(SymbolAt(normal, index) == nullptr, SymbolAt(large, index) == nullptr) << normal << ":" << index;
        }
    }
    // Lights on a structure: far one less; free-standing: far four more.
    for (const auto& [near, far] : SlotPairs(57, 64)) {
        EXPECT_EQ(far, near - 1);
    }
    for (const auto& [near, far] : SlotPairs(65, 64)) {
        EXPECT_EQ(far, near == 0 ? 4 : near + 4);
    }
    // Rocks, wrecks and obstructions: the small table one less, but the
    // obstructions (0 / 0, 9 / 8).
    for (const auto& [near, small] : SlotPairs(58, 56)) {
        EXPECT_EQ(small, near == 0 ? 0 : near - 1);
    }
}

// The edge cases the rules spell out.
TEST(PlotTables, EdgeCasesOfTheRulesFindTheirSymbols)
{
    struct Case {
        int table, index;
        const char* meaning;
    };
    const Case cases[] = {
        {53, 61, "conical buoy, red"},
        {60, 57, "conical buoy, red"},
        {53, 86, "pillar buoy, north cardinal"},
        {60, 82, "pillar buoy, north cardinal"},
        {53, 124, "spar buoy, isolated danger"},
        {60, 120, "spar buoy, isolated danger"},
        {53, 94, "spherical buoy, no colour"},
        {60, 90, "spherical buoy, no colour"},
        {53, 23, "beacon tower"},
        {60, 19, "beacon tower"},
        {53, 81, "pillar buoy, black"},
        {60, 77, "pillar buoy, black"},
        {64, 6, "major light, red"},
        {57, 9, "strip light"},
        {58, 10, "underwater rock (dark palette)"},
        {56, 9, "underwater rock (dark palette)"},
        {59, 17, "calling-in point, two-way traffic along 0 degrees"},
        {66, 3, "panoramic photo looking 67.5 degrees"},
        {70, 75, "cycling route marker"},
        {55, 10, "point, settlement"},
    };
    for (const Case& c : cases) {
        const SymSymbol* s = SymbolAt(c.table, c.index);
        ASSERT_NE(s, nullptr) << c.table << ":" << c.index;
        EXPECT_EQ(s->meaning, c.meaning) << c.table << ":" << c.index;
    }
}

// ---- The committed sources ----

TEST(PlotTables, CommittedSourcesAreTheGeneratorsOutput)
{
    std::vector<SymOutput> outputs;
    std::string error;
    ASSERT_TRUE(sym_GenerateFolder(kDataDir, "chart/plot/data/", &outputs, &error)) << error;
    ASSERT_EQ(outputs.size(), 9u);
    for (const SymOutput& output : outputs) {
        std::ifstream in(kDataDir + "/" + output.file, std::ios::binary);
        std::ostringstream committed;
        committed << in.rdbuf();
        EXPECT_TRUE(in && committed.str() == output.content)
            << output.file << " differs from its description; run k5_symbolgen chart/plot/data";
    }
}

} // namespace
