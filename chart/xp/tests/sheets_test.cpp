// Sheets looked at and compared pixel by pixel with the references in
// reference/: the five word tables side by side in the popup fonts, and
// every phrase constructor over a table of attribute combinations in each
// language.
#include "chart/xp/tests/xp_fixture.h"
#include "chart/xp/tests/xp_sheet.h"

#include "chart/xp/xp_phrase.h"
#include "chart/xp/xp_tables.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace xptest;
using namespace xpsheet;

namespace {

// The word rows first-last of the five languages in columns.
void wordSheet(int (*init)(GrFont*), const std::string& name, int first, int last)
{
    const SheetFont font(init);
    // Every line is the font's height plus two pixels, the same pitch for the heading and the
    // words.
    const int32_t line = font.Height() + 2;
    std::vector<int32_t> widths(5, 0);
    for (int l = 0; l < 5; ++l) {
        widths[l] = font.Width(kLanguageNames[l]);
        // The widths are taken over all word rows, not only first to last, so a column starts at
        // the same x on each page of a font. Measuring one page alone would shift the columns from
        // page to page.
        for (int n = 1; n <= XP_WORD_ROWS; ++n) {
            widths[l] = std::max(widths[l], font.Width(Counted(xp_TableString(kLanguageSets[l].words, n))));
        }
    }
    // Room for three digits, since the row numbers go up to 198.
    const int32_t numbers = font.Width("000") + kGap;
    int32_t width = kMargin * 2 + numbers;
    for (int32_t w : widths) {
        width += w + kGap;
    }
    // The height counts the heading line and last - first + 1 word rows: rows 1 to 50 need 51
    // lines.
    auto sheet = std::make_unique<Surface>(width, kMargin * 2 + line * (last - first + 2), kPaper);
    int32_t x = kMargin + numbers;
    for (int l = 0; l < 5; ++l) {
        print(*sheet, x, kMargin, line, kHeading, kLanguageNames[l]);
        x += widths[l] + kGap;
    }
    for (int n = first; n <= last; ++n) {
        const int32_t top = kMargin + line * (n - first + 1);
        // The stripe goes down before the texts so that they are drawn over it. It follows the
        // word number, not the place on the page; as the pages start at 1, 51, 101 and 151, their
        // first row is plain.
        if (n % 2 == 0) {
            stripe(*sheet, top, line, kStripe);
        }
        print(*sheet, kMargin, top, line, kHeading, std::to_string(n));
        // Each row walks the columns again with the same steps as the heading, which keeps the
        // words under their language.
        x = kMargin + numbers;
        for (int l = 0; l < 5; ++l) {
            print(*sheet, x, top, line, kInk, Counted(xp_TableString(kLanguageSets[l].words, n)));
            x += widths[l] + kGap;
        }
    }
    compare(*sheet, name);
}

// ---- The attribute combinations of the constructor sheets ----

struct Sample {
    // Index into the constructor table. It is also printed as the row's number, and a change of
    // slot draws a rule on the sheet.
    int slot;
    Entry entry;
};

// A shape of 0 leaves the shape attribute out; the colour list is stored either way.
Entry navaid(uint16_t classCode, uint16_t shapeCode, uint8_t shape, std::initializer_list<uint8_t> colours)
{
    Entry e;
    e.Object(classCode).List(COLOUR, colours);
    if (shape) {
        e.Enum(shapeCode, shape);
    }
    return e;
}

// The order of the samples is the order of the rows, and samples of one slot stand together so
// that one rule parts them from the next. Adding or moving a sample shifts the rows after it and
// can move the page break, so the references change with it.
std::vector<Sample> samples()
{
    std::vector<Sample> out;
    for (uint16_t c : {14, 71, 159}) {
        out.push_back({0, Entry().Object(c)});
    }
    // Buoys: every kind, then every shape; beacons likewise.
    const std::initializer_list<uint8_t> lists[] = {{3, 1}, {4}, {6, 2, 6}, {2, 6}, {1, 3, 1}, {5}, {11, 2},
                                                    {13}, {7, 12}, {8, 10, 9}};
    // The class code picks both the shape and the colours: class 11 gets shape 1 and lists[1],
    // which is {4}, and class 16 gets shape 6 and lists[6], {11, 2}. The modulus matches the ten
    // lists and has to follow their number.
    for (uint16_t c = 11; c <= 16; ++c) {
        out.push_back({1, navaid(c, BOYSHP, static_cast<uint8_t>(c - 10), lists[c % 10])});
    }
    for (uint8_t s = 1; s <= 8; ++s) {
        out.push_back({1, navaid(BOYLAT, BOYSHP, s, lists[s % 10])});
    }
    for (uint16_t c = 5; c <= 9; ++c) {
        out.push_back({2, navaid(c, BCNSHP, static_cast<uint8_t>(c - 4), lists[c % 10])});
    }
    // The offset of 3 pairs the shapes with other colours than the buoy loop does: shape 1 gets
    // lists[4] here and lists[1] there.
    for (uint8_t s = 1; s <= 7; ++s) {
        out.push_back({2, navaid(BCNLAT, BCNSHP, s, lists[(s + 3) % 10])});
    }
    // Lights: every character with a period and a range, then the other slots.
    int i = 0;
    // Characters 21 to 24 are left out, which gives 24 samples. The list index advances only for
    // the characters kept, so 20 uses lists[8] and 25 goes on with lists[9].
    for (uint8_t ch = 2; ch <= 29; ++ch) {
        if (ch > 20 && ch < 25) {
            continue;
        }
        out.push_back({3, Lights(lists[i++ % 10], ch, 2.5 + ch, 3 + ch % 7)});
    }
    // Slots 4 to 8 vary which numbers are given. Slot 4 has a period and -1 for the range, slot 5
    // the reverse and slot 6 -1 for both; slots 7 and 8 take character 1, with and without a
    // range.
    out.push_back({4, Lights({1}, 2, 2.5, -1)});
    out.push_back({4, Lights({3, 4}, 7, 6, -1)});
    out.push_back({5, Lights({4}, 8, -1, 12)});
    out.push_back({5, Lights({1, 3, 4}, 17, -1, 7.5)});
    out.push_back({6, Lights({6}, 4, -1, -1)});
    out.push_back({6, Lights({1, 3}, 26, -1, -1)});
    out.push_back({7, Lights({1}, 1, -1, 18)});
    out.push_back({7, Lights({3, 1}, 1, -1, 4)});
    out.push_back({8, Lights({4}, 1, -1, -1)});
    out.push_back({8, Lights({6, 11}, 1, -1, -1)});
    // Fog signals, topmarks, daymarks, cardinal marks.
    for (uint8_t f = 1; f <= 10; ++f) {
        out.push_back({9, Entry().Object(FOGSIG).Enum(CATFOG, f)});
    }
    for (uint8_t s = 1; s <= 32; ++s) {
        out.push_back({10, Entry().Object(TOPMAR).Enum(TOPSHP, s).List(COLOUR, lists[s % 10])});
    }
    out.push_back({11, Entry().Object(DAYMAR).List(COLOUR, {3})});
    out.push_back({11, Entry().Object(DAYMAR).List(COLOUR, {4, 1})});
    out.push_back({11, Entry().Object(DAYMAR).List(COLOUR, {6, 2, 6})});
    for (uint8_t q = 1; q <= 4; ++q) {
        out.push_back({12, Entry().Object(BOYCAR).Enum(CATCAM, q)});
    }
    for (uint8_t q = 1; q <= 4; ++q) {
        out.push_back({13, Entry().Object(BCNCAR).Enum(CATCAM, q)});
    }
    // These slots get a bare object. The store tests use slot 14 for the word that joins a master
    // to its light and slot 16 for the full stop.
    for (int slot : {14, 15, 16}) {
        out.push_back({slot, Entry().Object(BOYLAT)});
    }
    // Slots 17 to 20 repeat the lights with an empty colour list.
    out.push_back({17, Lights({}, 2, 5, -1)});
    out.push_back({17, Lights({}, 10, 12.5, -1)});
    out.push_back({18, Lights({}, 2, -1, -1)});
    out.push_back({18, Lights({}, 28, -1, -1)});
    out.push_back({19, Lights({}, 1, -1, -1)});
    out.push_back({20, Lights({}, 0, -1, -1)});
    out.push_back({21, Entry().Object(FOGSIG)});
    return out;
}

// One language's pieces, a page of lines from the first sample on.
void phraseSheet(int32_t language, const std::vector<Sample>& all, size_t first, size_t count, const std::string& name)
{
    const SheetFont font(fnt_INIT_Quillarex07x13);
    // Set before any constructor runs. It stays set on return, and the next sheet sets its own.
    xp_SetLanguage(language);
    const int32_t line = font.Height() + 2;
    std::vector<std::pair<int, std::string>> lines;
    int32_t width = 0;
    // The bound on all.size() lets the last page be shorter than count.
    for (size_t i = first; i < std::min(all.size(), first + count); ++i) {
        // Emptied for each sample, so a constructor that writes nothing gives an empty row.
        char out[XP_PHRASE_ROOM] = "";
        pfPhraseConstr.load()[all[i].slot](all[i].entry.get(), out);
        // The phrases are collected before the surface is made, because its width and height
        // depend on them.
        lines.emplace_back(all[i].slot, out);
        width = std::max(width, font.Width(out));
    }
    const int32_t numbers = font.Width("00") + kGap;
    auto sheet = std::make_unique<Surface>(kMargin * 2 + numbers + width,
                                           kMargin * 2 + line * static_cast<int32_t>(lines.size() + 1), kPaper);
    print(*sheet, kMargin, kMargin, line, kHeading, std::string(kLanguageNames[language]) + " phrase constructors");
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t top = kMargin + line * static_cast<int32_t>(i + 1);
        // The test on i keeps the first row from looking at a line before it. On the first page
        // the three samples of slot 0 are followed by a rule above the fourth row.
        if (i > 0 && lines[i].first != lines[i - 1].first) {
            stripe(*sheet, top, 1, kRule);
        }
        print(*sheet, kMargin, top, line, kHeading, std::to_string(lines[i].first));
        print(*sheet, kMargin + numbers, top, line, kInk, lines[i].second);
    }
    compare(*sheet, name);
}

} // namespace

class XpSheets : public XpTest {};

TEST_F(XpSheets, WordTablesSideBySide)
{
    const struct {
        int (*init)(GrFont*);
        const char* font;
    } fonts[] = {{fnt_INIT_Quillarex07x13, "07x13"}, {fnt_INIT_Quillarex09x15, "09x15"}};
    // First and last word row of each page, without gaps; the last page has 48 rows.
    const int pages[][2] = {{1, 50}, {51, 100}, {101, 150}, {151, 198}};
    for (const auto& f : fonts) {
        for (int p = 0; p < 4; ++p) {
            wordSheet(f.init, std::string("words_") + f.font + "_" + std::to_string(p + 1), pages[p][0], pages[p][1]);
        }
    }
}

TEST_F(XpSheets, ConstructorsOverAttributeCombinations)
{
    const std::vector<Sample> all = samples();
    // Rounded up so that two pages hold an odd number too. The 126 samples make pages of 63, and
    // the second begins with the fog signals of slot 9.
    const size_t page = (all.size() + 1) / 2;
    const char* names[] = {"english", "french", "spanish", "german", "italian"};
    // The language value itself indexes names, so their order has to follow the language
    // constants.
    for (int32_t language : kLanguages) {
        for (size_t p = 0; p < 2; ++p) {
            phraseSheet(language, all, p * page, page,
                        std::string("phrases_") + names[language] + "_" + std::to_string(p + 1));
        }
    }
}
