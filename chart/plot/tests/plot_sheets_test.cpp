// Sheets of the plotting tables, one PNG per table, compared pixel by pixel
// with the references in reference/ (K5_UPDATE_REFERENCES=1 rewrites them;
// a mismatch leaves the actual sheet in reference-failures/). The tables are
// installed as the plotting initialisation installs them (colour depth and
// registration through the toolkit, then the patterns) and printed by the
// graphics library with the plotting's transparent colour, so that a layout
// mistake shows. Every bitmap is drawn on white, cyan and black with its
// index and meaning, its pivot marked by red ticks on the white square;
// every pattern alone, then in the colour combinations of the area rules.
#include "chart/plot/tests/plot_fixture.h"
#include "chart/plot/tests/plot_reference.h"

#include "platform/sys_display.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/wn_api.h"


namespace {

using namespace plot_test;

// The sheet's ground, and also the transparent colour Text sets, so that printing letters does not
// put a differently coloured box around them.
constexpr uint16_t kSheet = 0xC618;
constexpr uint16_t kTick = 0xF800;       // not in the bitmap colour table
// Must equal entry 7 of the colour table in InstallTables: bitmap pixels of value 7 are the ones
// left out in printing.
constexpr uint16_t kTransparent = 0xBDF7;
constexpr int kFontIndex = 13;           // 06x11, second of the plotting fonts from 12

// Owns the pixels its context draws into. A copied context would still refer to the first sheet's
// pixels, so sheets are passed by reference.
struct Sheet {
    // Two 16-bit pixels share a 32-bit word and each row starts on a new word, so an odd width is
    // rounded up: 367 pixels take 184 words.
    Sheet(int w, int h) : pixels(static_cast<size_t>((w + 1) / 2) * h)
    {
        // The toolkit's set-up of a drawing context.
        gr_InitGC(&ctx, w, h, pixels.data());
        gr_SetPatternZoom(&ctx, 1, 1);
        gr_SetBitmapZoom(&ctx, 1, 1);
        gr_SetBitmapDirection(&ctx, 0);
        Fill(0, 0, w, h, kSheet);
        gr_SetFontType(&ctx, kFontIndex);
    }
    // y counted from the bottom, as the library counts it.
    void Fill(int x, int y, int w, int h, uint16_t colour)
    {
        gr_SetColor(&ctx, colour);
        // The pattern status stays in the context between calls; without this a pattern left on
        // would show in a plain fill.
        gr_SetPatternStatus(&ctx, 0);
        gr_DrawRectangle(&ctx, x, y, w, h);
    }
    void Text(int x, int y, const std::string& text, uint16_t colour = 0x0000)
    {
        gr_SetColor(&ctx, colour);
        // This replaces the context's transparent colour, so a bitmap printed after a text needs
        // its own set again.
        gr_SetTranspAttr(&ctx, 1, kSheet);
        gr_SetAbsPenPos(&ctx, x, y);
        gr_PrintString(&ctx, text.c_str());
    }
    std::vector<uint32_t> pixels;
    GrContext ctx{};
};

// The fonts, the front end's 4-bit colour table and every table, as the
// plotting initialisation registers them.
void InstallTables()
{
    // Each sheet's test calls this, but the registrations last for the whole process, so only the
    // first call does the work.
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set before the work is done: if an assertion below fails, it ends this function only, and
    // later sheets are drawn with what was registered up to then.
    installed = true;
    // Static because the toolkit is given their addresses and the sheets use the fonts after this
    // function has returned.
    static GrFont fonts[6];
    // The order fixes the font numbers: entry i is registered as 12 + i, which makes the second
    // one kFontIndex.
    int (*const init[6])(GrFont*) = {fnt_INIT_Quillarex06x09,      fnt_INIT_Quillarex06x11,
                                     fnt_INIT_Quillarex09x15,      fnt_INIT_Quillarex12x17_OldEy,
                                     fnt_INIT_Quillarex12x21_OldEy, fnt_INIT_Quillarex18x29_OldEy};
    for (int i = 0; i < 6; ++i) {
        init[i](&fonts[i]);
        WinAddFont add{12 + i, &fonts[i]};
        ASSERT_EQ(WN_AddFont(&add), KTX_SUCCESS);
    }
    // A bitmap's 4-bit pixel value is the position in this table, so reordering it recolours every
    // sheet. Position 7 holds the transparent colour.
    const uint32_t colours[16] = {0x0000, 0x8000, __getgreen(), __getbrown(), 0x0010, 0x8010, __getcyan(),
                                  0xBDF7, 0x8410, 0xE041, 0x0F45, 0xFFE0, 0x001F, 0xEA1F, __getlightcyan(), 0xFFFF};
    ASSERT_EQ(gf_SetBmpCorresponceTable(colours, 16), KTX_SUCCESS);
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        ASSERT_EQ(gr_SetBmpColorDepth(r.table.id, 4), KTX_SUCCESS);
        WinAddBitmap add{r.table.id, r.data, r.table.width, r.table.height, r.table.bytesPerBitmap,
                         r.table.bytesPerRow};
        ASSERT_EQ(WN_AddBitMapTable(&add), KTX_SUCCESS);
    }
    // Covers the whole range of ids, including 54, which has no entry in the registration table.
    for (int id = 50; id <= 71; ++id) {
        ASSERT_EQ(gr_SetBmpColorDepth(id, 4), KTX_SUCCESS);
    }
    for (const PlPatternRegistration& p : PL_PatternRegistration) {
        WinAddPattern add{p.table.id, p.data, p.table.width, p.table.height, p.table.bytesPerPattern};
        ASSERT_EQ(WN_AddPatternTable(&add), KTX_SUCCESS);
    }
}

void Compare(const Sheet& sheet, const std::string& name)
{
    plot_CompareWithReference(scr_SurfaceImage(&sheet.ctx), name);
}

// Lines of at most n characters, broken at spaces.
std::vector<std::string> Wrap(const std::string& text, size_t n)
{
    // n must be at least 1, since with 0 the loop could cut nothing off and would not end. An
    // empty text gives one empty line.
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > n) {
        // The search starts at position n itself, so a word ending exactly there still fits. With
        // n = 5, "red buoy" finds the space at 3 and gives "red" and "buoy".
        size_t cut = rest.rfind(' ', n);
        // Without a space, or with one only at the very start, the text is cut at n characters; a
        // cut at 0 would give an empty line.
        cut = cut == std::string::npos || cut == 0 ? n : cut;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

// One row per index: the number, the bitmap on three backgrounds, then its meaning. Unused indexes
// keep their row, so a row's place always follows from its index.
void BitmapSheet(int id)
{
    InstallTables();
    const PlBitmapRegistration& r = Registration(id);
    const PlBitmapTable& t = r.table;
    // Each square leaves 3 pixels free on every side of the bitmap. A row is at least 26 high, to
    // hold two lines of text 12 apart. For a table of 15 x 15 bitmaps the squares are 21 wide, the
    // text starts at 26 + 3 * 23 + 4 = 99 and the sheet is 99 + 264 + 4 = 367 wide.
    const int swatchW = t.width + 6, swatchH = t.height + 6, textChars = 44;
    const int rowH = std::max(swatchH + 2, 26), left = 26, textX = left + 3 * (swatchW + 2) + 4;
    const int width = textX + textChars * 6 + 4, header = 16;
    Sheet sheet(width, header + t.count * rowH);
    const uint16_t backgrounds[3] = {0xFFFF, __getcyan(), 0x0000};
    sheet.Text(2, sheet.ctx.height - 13,
               std::to_string(id) + " " + std::to_string(t.width) + " x " + std::to_string(t.height) + ", " +
                   std::to_string(t.count) + " bitmaps");
    for (int index = 0; index < t.count; ++index) {
        // y grows upwards, so rows are counted down from the top edge to put index 0 first.
        const int top = sheet.ctx.height - header - index * rowH;   // y of the row's top edge
        const int bottom = top - swatchH;
        const SymSymbol* symbol = SymbolAt(id, index);
        sheet.Text(2, top - 12, std::to_string(index));
        const PlPivot p = r.pivots[index];
        for (int k = 0; k < 3; ++k) {
            const int x = left + k * (swatchW + 2);
            sheet.Fill(x, bottom, swatchW, swatchH, backgrounds[k]);
            // The feature's position, and the bitmap printed around it by its pivot.
            const int fx = x + 3 + p.x, fy = bottom + 3 + p.y;
            // Needed for each bitmap, because Text has set the sheet's ground as the transparent
            // colour.
            gr_SetTranspAttr(&sheet.ctx, 1, kTransparent);
            // The pivot cancels out: the bitmap lands at x + 3, bottom + 3 whatever its pivot is.
            // A changed pivot therefore shows on the sheet only as moved ticks.
            gr_SetAbsPenPos(&sheet.ctx, fx - p.x, fy - p.y);
            EXPECT_EQ(gr_PrintBitmapWithType(&sheet.ctx, id, index), KTX_SUCCESS) << id << ":" << index;
            // The ticks are 2 pixels long at the edges of the square, inside the free margin of 3,
            // so they do not cover the bitmap.
            if (k == 0 && symbol) {
                sheet.Fill(fx, bottom, 1, 2, kTick);
                sheet.Fill(fx, bottom + swatchH - 2, 1, 2, kTick);
                sheet.Fill(x, fy, 2, 1, kTick);
                sheet.Fill(x + swatchW - 2, fy, 2, 1, kTick);
            }
        }
        const std::vector<std::string> lines = Wrap(symbol ? symbol->meaning : "(not used)", textChars);
        // Text beyond the second line is dropped, as a third would run into the next row.
        for (size_t i = 0; i < lines.size() && i < 2; ++i) {
            sheet.Text(textX, top - 12 - static_cast<int>(i) * 12, lines[i]);
        }
    }
    Compare(sheet, "table_" + std::to_string(id));
}

struct Fill {
    uint16_t colour;
    // Read only when index is not 99; the plain fills carry a 1 here just to fill the place.
    uint8_t table;
    uint8_t index;      // 99: plain colour
};

struct Combination {
    const char* rule;
    // Painted in this order over the same square: the plain ground comes first, the patterns after
    // it.
    std::vector<Fill> fills;
};

// The fills of the area rules that take the pattern table, in order.
std::vector<Combination> Combinations(int table)
{
    switch (table) {
    case 1:
        return {{"Ferry Way, layer 74", {{0xFFFF, 1, 99}, {0xEA1F, 1, 0}}},
                {"Landmark", {{0xFFFF, 1, 99}, {0x8410, 1, 0}}},
                {"TSEZNE", {{0xFFFF, 1, 99}, {0xEA1F, 1, 5}}}};
    case 3:
        return {{"LNDRGN marsh, swamp", {{0x07FF, 1, 99}, {0x8430, 3, 13}, {0x001F, 3, 14}}},
                {"LNDRGN paddy field", {{0x07FF, 1, 99}, {0x8400, 3, 15}, {0x8410, 3, 16}, {0x001F, 3, 17}}},
                {"LNDRGN agri. CATVEG 74", {{0xD7EE, 1, 99}, {0x0C66, 3, 21}, {0xEFE6, 3, 22}, {0x8400, 3, 23}}},
                {"LNDRGN agri. CATVEG 75", {{0xEFB8, 1, 99}, {0x8198, 3, 24}, {0xAD02, 3, 25}}},
                {"LNDRGN cave", {{0xC618, 1, 99}, {0x0000, 3, 19}, {0xFFFF, 3, 20}}},
                {"LNDRGN 20", {{0xDEE0, 1, 99}, {0x8400, 3, 18}}},
                {"VEGATN wood", {{0xD7EE, 1, 99}, {0x4E80, 3, 26}, {0x8400, 3, 27}}},
                {"VEGATN coniferous", {{0x65C0, 1, 99}, {0x0400, 3, 28}, {0x8400, 3, 29}}},
                {"VEGATN mixed crops", {{0xEF70, 1, 99}, {0x7C10, 3, 30}, {0xEC70, 3, 31}}},
                {"VEGATN reed", {{0x07FF, 1, 99}, {0x8400, 3, 32}, {0x001F, 3, 33}}},
                {"LAKARE, RIVERS STATUS 5", {{0x001F, 1, 99}, {0xFFFF, 3, 12}}},
                {"RAPIDS", {{0x001F, 1, 99}, {0x0000, 3, 12}}},
                {"SPLARE", {{0xFFFF, 1, 99}, {0xEA1F, 3, 10}}},
                {"RESARE RESTRN 7, 3, CATREA 9", {{0xFFFF, 1, 99}, {0xE041, 3, 5}, {0xEA1F, 3, 6}, {0xEA1F, 3, 7}}},
                {"ACHARE CATACH 1, RESTRN 1", {{0x07FF, 1, 99}, {0xEA1F, 3, 3}, {0xEA1F, 3, 0}}},
                {"military CATMPA 3, 5", {{0xFFFF, 1, 99}, {0xEA1F, 3, 11}, {0xEA1F, 3, 8}}}};
    case 4:
        return {{"VEGATN mangroves", {{0xFFFF, 1, 99}, {0x6DC8, 4, 0}}},
                {"ICEARE glacier", {{0xFFFF, 1, 99}, {0x155F, 4, 1}}},
                {"LNDRGN 21", {{0xFFFF, 1, 99}, {0xCE79, 4, 2}}}};
    // Table 2 comes here: its sheet shows its patterns alone, without combinations.
    default:
        return {};
    }
}

void FillSquare(Sheet& sheet, int x, int y, int side, const std::vector<Fill>& fills)
{
    for (const Fill& f : fills) {
        gr_SetColor(&sheet.ctx, f.colour);
        if (f.index == 99) {
            // The same drawing call serves both kinds of fill; with the pattern off it paints the
            // plain colour.
            gr_SetPatternStatus(&sheet.ctx, 0);
        } else {
            gr_SetPatternType(&sheet.ctx, f.table);
            gr_SetPatternIndex(&sheet.ctx, f.index);
            gr_SetPatternStatus(&sheet.ctx, 1);
        }
        EXPECT_EQ(gr_DrawRectWithPttrn(&sheet.ctx, x, y, side, side), KTX_SUCCESS);
    }
    // Leaves the context plain, whatever the last fill was.
    gr_SetPatternStatus(&sheet.ctx, 0);
}

void PatternSheet(int id)
{
    InstallTables();
    // Taken by position, so the pattern registrations must stay in the order of their ids from 1.
    // Bitmap tables are looked up by id instead, as theirs are not in order.
    const PlPatternTable& t = PL_PatternRegistration[id - 1].table;
    // At least 64 pixels, so that a pattern 16 wide repeats four times and a fault at its seams
    // shows; one of 105 fills its square once.
    const int side = std::max(t.width, 64), cellW = side + 12, cellH = side + 28, columns = 3;
    const std::vector<Combination> combinations = Combinations(id);
    const int cells = t.count + static_cast<int>(combinations.size());
    // Rounds up so that a part-filled last row gets its space: table 3 has 34 patterns and 16
    // combinations, and (50 + 2) / 3 gives 17 rows.
    const int rows = (cells + columns - 1) / columns;
    Sheet sheet(columns * cellW + 6, 16 + rows * cellH);
    sheet.Text(2, sheet.ctx.height - 13,
               std::to_string(id) + " " + std::to_string(t.width) + " x " + std::to_string(t.height) + ", " +
                   std::to_string(t.count) + " patterns");
    for (int cell = 0; cell < cells; ++cell) {
        const int x = 6 + (cell % columns) * cellW, top = sheet.ctx.height - 16 - (cell / columns) * cellH;
        std::string label;
        std::vector<Fill> fills;
        // The first cells show one pattern each, black on white; the cells after them take the
        // combinations, counted from t.count.
        if (cell < t.count) {
            const SymSymbol* symbol = SymbolAt(id, cell);
            label = std::to_string(cell) + " " + (symbol ? symbol->meaning : "(not used)");
            fills = {{0xFFFF, 1, 99}, {0x0000, static_cast<uint8_t>(id), static_cast<uint8_t>(cell)}};
        } else {
            const Combination& c = combinations[static_cast<size_t>(cell - t.count)];
            label = c.rule;
            fills = c.fills;
        }
        // A character is taken as 6 pixels wide, with one left free between cells: a cell of 76
        // pixels holds 11 characters, one of 117 holds 18.
        const std::vector<std::string> lines = Wrap(label, static_cast<size_t>(cellW / 6 - 1));
        for (size_t i = 0; i < lines.size() && i < 2; ++i) {
            sheet.Text(x, top - 12 - static_cast<int>(i) * 11, lines[i]);
        }
        // The two label lines sit 12 and 23 below the cell's top, so the square begins at 24. With
        // 28 pixels added to its side, a cell leaves 4 free below it.
        FillSquare(sheet, x, top - 24 - side, side, fills);
    }
    Compare(sheet, "patterns_" + std::to_string(id));
}

class BitmapSheets : public ::testing::TestWithParam<int> {};

TEST_P(BitmapSheets, MatchTheReference) { BitmapSheet(GetParam()); }

// One test per table, so a mismatch names its table and the others still run. The list is written
// by hand: a newly registered table gets a sheet only once its id is added here. 54 is left out
// because it is not registered.
INSTANTIATE_TEST_SUITE_P(PlotTables, BitmapSheets,
                         ::testing::Values(50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                           69, 70, 71));

class PatternSheets : public ::testing::TestWithParam<int> {};

TEST_P(PatternSheets, MatchTheReference) { PatternSheet(GetParam()); }

// These ids also serve as positions in PatternSheet, so each must lie between 1 and the number of
// registered pattern tables.
INSTANTIATE_TEST_SUITE_P(PlotTables, PatternSheets, ::testing::Values(1, 2, 3, 4));

} // namespace
