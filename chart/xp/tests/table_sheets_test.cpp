// Sheets of the attribute-name and system-text tables, the four
// translations beside the English in the popup fonts, and the details rows
// of three objects as the details box lays them out, in five languages.
// All are written to be looked at; the details rows and the tables in the
// 07x13 font are compared pixel by pixel with reference/.
#include "chart/xp/tests/xp_fixture.h"
#include "chart/xp/tests/xp_sheet.h"

#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_tables.h"
#include "chart/xp/xp_utils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

using namespace xptest;
using namespace xpsheet;

namespace {

// The details box (240 pixels wide) has a draw area of 214 pixels and
// prints its rows from x 5 with room for (214 - 14) pixels of text: texts
// wider than that need the box's horizontal scrolling.
constexpr int32_t kDetailsDrawArea = 214;
constexpr int32_t kDetailsTextRoom = kDetailsDrawArea - 14;
constexpr int32_t kDetailsVisibleHeight = 115;  // 160 high, less title, frame and scroll bar
constexpr int32_t kDetailsRowPitch = 13 + 6;     // font 9 (07x13) and the row spacing

// ---- Table sheets ----

struct SheetRow {
    std::string number;         // the row's key, or empty for a heading
    std::string texts[5];       // by language; a heading has its title in texts[0]
};

std::string attributeText(int language, int n) { return Counted(xp_TableString(kLanguageSets[language].attributes, n)); }

std::string systemText(int language, int index)
{
    return Counted(xp_TableString(kLanguageSets[language].system, static_cast<int>(xp_SystemTextResourcesLL[index])));
}

SheetRow systemRow(int index)
{
    SheetRow row;
    row.number = std::to_string(index);
    for (int l = 0; l < 5; ++l) {
        row.texts[l] = systemText(l, index);
    }
    return row;
}

SheetRow heading(const std::string& title)
{
    SheetRow row;
    row.texts[0] = title;
    return row;
}

// Rows in five columns; the part of a text past the details box's text
// room is drawn in red, with a rule at the room in every column and the
// row's number in red.
void tableSheet(int (*init)(GrFont*), const char* font, const std::vector<SheetRow>& rows, const std::string& title,
                const std::string& name, bool reference)
{
    const SheetFont sheetFont(init);
    const int32_t line = sheetFont.Height() + 2;
    std::vector<int32_t> widths(5, kDetailsTextRoom);
    for (int l = 0; l < 5; ++l) {
        widths[l] = std::max(widths[l], sheetFont.Width(kLanguageNames[l]));
        for (const SheetRow& row : rows) {
            if (!row.number.empty()) {
                widths[l] = std::max(widths[l], sheetFont.Width(row.texts[l]));
            }
        }
    }
    const int32_t numbers = sheetFont.Width("0000") + kGap;
    int32_t width = kMargin * 2 + numbers;
    std::vector<int32_t> columns;
    for (int32_t w : widths) {
        columns.push_back(width - kMargin);
        width += w + kGap;
    }
    const int32_t height = kMargin * 2 + line * static_cast<int32_t>(rows.size() + 2);
    auto sheet = std::make_unique<Surface>(width, height, kPaper);
    print(*sheet, kMargin, kMargin, line, kHeading,
          title + " (" + font + "); red: past the details box's " + std::to_string(kDetailsTextRoom) +
              "-pixel text room");
    for (int l = 0; l < 5; ++l) {
        print(*sheet, columns[l] + kMargin, kMargin + line, line, kHeading, kLanguageNames[l]);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t top = kMargin + line * static_cast<int32_t>(i + 2);
        if (rows[i].number.empty()) {
            stripe(*sheet, top, line, kRule);
            print(*sheet, kMargin, top, line, kHeading, rows[i].texts[0]);
            continue;
        }
        if (i % 2 == 0) {
            stripe(*sheet, top, line, kStripe);
        }
    }
    for (int l = 0; l < 5; ++l) {
        box(*sheet, columns[l] + kMargin + kDetailsTextRoom, kMargin + line * 2, 1, height - kMargin * 2 - line * 2,
            kRule);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].number.empty()) {
            continue;
        }
        const int32_t top = kMargin + line * static_cast<int32_t>(i + 2);
        bool cut = false;
        for (int l = 0; l < 5; ++l) {
            const int32_t x = columns[l] + kMargin;
            print(*sheet, x, top, line, kInk, rows[i].texts[l]);
            if (sheetFont.Width(rows[i].texts[l]) <= kDetailsTextRoom) {
                continue;
            }
            cut = true;
            for (int32_t px = x + kDetailsTextRoom; px < x + widths[l]; ++px) {
                for (int32_t row = top; row < top + line; ++row) {
                    if (sheet->AtRow(px, row) == kInk) {
                        sheet->SetRow(px, row, kCut);
                    }
                }
            }
        }
        print(*sheet, kMargin, top, line, cut ? kCut : kHeading, rows[i].number);
    }
    if (reference) {
        compare(*sheet, name);
    } else {
        write(*sheet, name);
    }
}

// Pages of at most `rows` rows that do not split a block (a heading and the
// rows after it).
std::vector<std::vector<SheetRow>> pages(const std::vector<std::vector<SheetRow>>& blocks, size_t rows)
{
    std::vector<std::vector<SheetRow>> out(1);
    for (const std::vector<SheetRow>& block : blocks) {
        if (!out.back().empty() && out.back().size() + block.size() > rows) {
            out.emplace_back();
        }
        out.back().insert(out.back().end(), block.begin(), block.end());
    }
    return out;
}

// Attribute-name strings 2-260 (strings 1 and 261 are empty), 87 a page.
std::vector<std::vector<SheetRow>> attributeBlocks()
{
    std::vector<std::vector<SheetRow>> blocks;
    for (int n = 2; n < XP_ATTRIBUTE_STRINGS; ++n) {
        SheetRow row;
        row.number = std::to_string(n);
        for (int l = 0; l < 5; ++l) {
            row.texts[l] = attributeText(l, n);
        }
        blocks.push_back({row});
    }
    return blocks;
}

// The value texts of each enumerated attribute under a heading, the
// general texts first.
std::vector<std::vector<SheetRow>> valueBlocks()
{
    std::map<int, const AttributeEncoding*> byBase;
    for (int row = 0; row < XP_ATTRIBUTE_CODES; ++row) {
        const AttributeEncoding& e = xp_sglAttributeEncodingTable[row];
        if (e.parameter > 0 && (e.storageType == 'E' || e.storageType == 'L')) {
            byBase[e.parameter] = &e;
        }
    }
    std::vector<std::vector<SheetRow>> blocks;
    blocks.push_back({heading("General texts"), systemRow(XP_TEXT_ERROR), systemRow(XP_TEXT_NO_DATA),
                      systemRow(XP_TEXT_UNKNOWN), systemRow(XP_TEXT_ROCKS)});
    for (auto it = byBase.begin(); it != byBase.end(); ++it) {
        const int end = std::next(it) == byBase.end() ? XP_TEXT_ROCKS : std::next(it)->first;
        const AttributeEncoding& e = *it->second;
        std::vector<SheetRow> block = {heading(std::string(e.acronym) + " (" + std::to_string(e.code) +
                                               "): " + Counted(xp_TableString(&xp_EnglishAttributeTable,
                                                                              static_cast<int>(LLextendS57AttributeEncodingTextTable[e.code]))))};
        for (int index = it->first; index < end; ++index) {
            if (!systemText(0, index).empty()) {
                block.push_back(systemRow(index));
            }
        }
        blocks.push_back(block);
    }
    return blocks;
}

// The short names of the object classes 0-159 and 200-218, by class code.
std::vector<std::vector<SheetRow>> classBlocks()
{
    std::vector<std::vector<SheetRow>> blocks;
    for (int c = 0; c <= 218; ++c) {
        if (c > 159 && c < 200) {
            continue;
        }
        SheetRow row = systemRow(c < 200 ? 2419 + 2 * c : 2339 + 2 * c);
        row.number = std::to_string(c);
        blocks.push_back({row});
    }
    return blocks;
}

// ---- Details rows ----

std::string line(const char* label, const std::string& value, int32_t indent)
{
    char out[XP_TEXT_ROOM];
    xp_FormatLineString(label, value.c_str(), indent, out, XP_TEXT_ROOM);
    return out;
}

// The rows the details box shows for an entry, made with the description
// lookups: the class name of each object, then for each attribute its name
// and value (one row per value of a list); a value without a text gives no
// row.
std::vector<std::string> detailsRows(const Entry& entry)
{
    std::vector<std::string> rows;
    const ObjectInfoEntry* e = entry.get();
    uint16_t classCode = 0;
    for (int slot = 0; slot < e->count; ++slot) {
        const uint16_t code = e->codes[slot];
        if (e->kinds[slot] == XP_SLOT_OBJECT) {
            classCode = code;
            rows.push_back(line(nullptr, xp_ch2_GetS57CodeTextShortDescription(code), 0));
            continue;
        }
        const std::string label = xp_GetExtendS57AttributeEncodingText(code);
        const ObjectAttribute& value = e->values[slot];
        char text[XP_TEXT_ROOM] = "";
        if (value.type == XP_VALUE_LIST || value.type == XP_VALUE_ENUM) {
            const int count = value.type == XP_VALUE_LIST ? value.word : 1;
            for (int i = 0; i < count; ++i) {
                const uint8_t v = value.type == XP_VALUE_LIST ? value.data[i] : static_cast<uint8_t>(value.word);
                if (xp_ch2_GetAttributeEnumText(code, v) == nullptr) {
                    continue;
                }
                ObjectAttribute one{};
                one.type = XP_VALUE_ENUM;
                one.word = v;
                xp_getstring_from_attrib_value(classCode, &code, &one, text);
                rows.push_back(line(label.c_str(), text, 1));
            }
            continue;
        }
        if (value.type == XP_VALUE_REAL) {
            char number[XP_TEXT_ROOM] = "";
            char unit[16] = "";
            xp_ConvertUnits(e, slot, number, unit);
            rows.push_back(line(label.c_str(), std::string(number) + " " + unit, 1));
            continue;
        }
        xp_getstring_from_attrib_value(classCode, &code, &value, text);
        rows.push_back(line(label.c_str(), text, 1));
    }
    return rows;
}

// The draw area of the details box with the rows from the top, the first
// highlighted: a row with a colon prints up to it in font 8 (06x11) and the
// rest in font 9 (07x13) after the label's width, a row without one in
// font 9; the box's edge cuts what does not fit.
std::unique_ptr<Surface> detailsArea(const std::vector<std::string>& rows)
{
    const int32_t height = std::max<int32_t>(kDetailsVisibleHeight, static_cast<int32_t>(rows.size()) * kDetailsRowPitch + 4);
    auto area = std::make_unique<Surface>(kDetailsDrawArea, height, kPaper);
    box(*area, 0, 0, kDetailsDrawArea, kDetailsRowPitch, kHeading);
    for (size_t k = 0; k < rows.size(); ++k) {
        const uint16_t colour = k == 0 ? 0xFFE0 : kHeading;
        const int32_t top = static_cast<int32_t>(k) * kDetailsRowPitch + 3;
        const std::string& row = rows[k];
        const size_t colon = row.find(':');
        if (colon == std::string::npos) {
            print(*area, 5, top, 13, colour, row, 9);
            continue;
        }
        const std::string label = row.substr(0, colon + 1);
        print(*area, 5, top + 2, 11, colour, label, 8);
        print(*area, 10 + static_cast<int32_t>(label.size()) * 6, top, 13, colour,
              colon + 2 < row.size() ? row.substr(colon + 2) : std::string(), 9);
    }
    return area;
}

// The details rows of an entry in the five languages side by side, each in
// a frame of the draw area's size; a rule marks the height the box shows
// before it scrolls.
void detailsSheet(const Entry& entry, const std::string& title, const std::string& name)
{
    const SheetFont labels(fnt_INIT_Quillarex06x11, 8);
    const SheetFont values(fnt_INIT_Quillarex07x13, 9);
    std::vector<std::unique_ptr<Surface>> areas;
    int32_t height = 0;
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        areas.push_back(detailsArea(detailsRows(entry)));
        height = std::max(height, areas.back()->ctx.height);
    }
    xp_SetLanguage(XP_LANG_ENGLISH);
    const int32_t line = values.Height() + 2;
    const int32_t top = kMargin + line * 2 + 1;
    const int32_t width = kMargin + 5 * (kDetailsDrawArea + 2 + kGap);
    auto sheet = std::make_unique<Surface>(width, top + height + 1 + kMargin, kPaper);
    print(*sheet, kMargin, kMargin, line, kHeading, title, 9);
    for (int l = 0; l < 5; ++l) {
        const int32_t x = kMargin + l * (kDetailsDrawArea + 2 + kGap);
        print(*sheet, x + 1, kMargin + line, line, kHeading, kLanguageNames[l], 9);
        box(*sheet, x, top - 1, kDetailsDrawArea + 2, height + 2, kInk);
        box(*sheet, x + 1, top, kDetailsDrawArea, height, kPaper);
        const Surface& area = *areas[l];
        for (int32_t row = 0; row < area.ctx.height; ++row) {
            for (int32_t px = 0; px < kDetailsDrawArea; ++px) {
                sheet->SetRow(x + 1 + px, top + row, area.AtRow(px, row));
            }
        }
        box(*sheet, x - 3, top + kDetailsVisibleHeight, 3, 1, kCut);
        box(*sheet, x + kDetailsDrawArea + 2, top + kDetailsVisibleHeight, 3, 1, kCut);
    }
    compare(*sheet, name);
}

// A depth area's details rows, in metres.
void depthAreaSheet()
{
    constexpr uint16_t DEPARE = 41, DRVAL1 = 82, DRVAL2 = 83, QUASOU = 117, SOUACC = 130, TECSOU = 134;
    Entry depth;
    depth.Object(DEPARE)
        .Real(DRVAL1, 5, XP_UNIT_METRES)
        .Real(DRVAL2, 10, XP_UNIT_METRES)
        .List(QUASOU, {1})
        .List(TECSOU, {1, 3})
        .Real(SOUACC, 0.5, XP_UNIT_METRES);
    detailsSheet(depth, "Depth area: details rows in the 214-pixel draw area of the details box",
                 "details_depth_area");
}

} // namespace

class XpTableSheets : public XpTest {};

TEST_F(XpTableSheets, AttributeNamesAndSystemTextsSideBySide)
{
    // The 07x13 sheets are compared with their references; the 09x15 ones,
    // the same texts in the larger font, are written to be looked at.
    const struct {
        int (*init)(GrFont*);
        const char* font;
        bool reference;
    } fonts[] = {{fnt_INIT_Quillarex07x13, "07x13", true}, {fnt_INIT_Quillarex09x15, "09x15", false}};
    const struct {
        const char* name;
        const char* title;
        std::vector<std::vector<SheetRow>> blocks;
        size_t rows;
    } tables[] = {
        {"attributes", "Attribute names by string", attributeBlocks(), 87},
        {"values", "Value texts by attribute", valueBlocks(), 110},
        {"classes", "Class names by class code", classBlocks(), 90},
    };
    for (const auto& f : fonts) {
        for (const auto& t : tables) {
            const std::vector<std::vector<SheetRow>> all = pages(t.blocks, t.rows);
            for (size_t p = 0; p < all.size(); ++p) {
                tableSheet(f.init, f.font, all[p],
                           std::string(t.title) + ", page " + std::to_string(p + 1) + " of " +
                               std::to_string(all.size()),
                           std::string(t.name) + "_" + f.font + "_" + std::to_string(p + 1), f.reference);
            }
        }
    }
}

// A red port-hand can buoy with its light, a depth area and a ski run, as
// the details box would list them (values in the user's depth unit, metres).
TEST_F(XpTableSheets, DetailsRowsOfThreeObjects)
{
    constexpr uint16_t CATLAM = 34, MARSYS = 103, SIGGRP = 127;
    constexpr uint16_t ROAEDG = 208, CATROA = 158, LVXTRD = 228, LVXTDR = 229, LVXTRT = 230,
                       LVXTRY = 231, ROALEN = 243, LVXWID = 247;
    constexpr uint8_t kSeconds = 10, kMiles = 7;
    Entry buoy;
    buoy.Object(BOYLAT)
        .Enum(BOYSHP, 2)
        .Enum(CATLAM, 1)
        .List(COLOUR, {3})
        .Enum(MARSYS, 1)
        .String(OBJNAM, "No 3")
        .Object(LIGHTS)
        .Enum(LITCHR, 2)
        .List(COLOUR, {3})
        .String(SIGGRP, "(1)")
        .Real(SIGPER, 4, kSeconds)
        .Real(VALNMR, 3, kMiles);
    detailsSheet(buoy, "Lateral buoy with its light: details rows in the 214-pixel draw area of the details box",
                 "details_lateral_buoy");
    depthAreaSheet();
    Entry run;
    run.Object(ROAEDG)
        .Enum(CATROA, 8)
        .String(OBJNAM, "Combe du Loup")
        .List(LVXTRT, {1})
        .List(LVXTRY, {7})
        .Real(ROALEN, 2350, XP_UNIT_METRES)
        .Integer(LVXTRD, 12)
        .Integer(LVXTDR, 35)
        .Real(LVXWID, 40, XP_UNIT_METRES);
    detailsSheet(run, "Ski run: details rows in the 214-pixel draw area of the details box (no value texts "
                      "for the road category, trail type and difficulty)",
                 "details_ski_run");
}

// A sheet test run from an empty working directory leaves it empty: the
// sheets go to the build folder.
TEST_F(XpTableSheets, ASheetRunElsewhereLeavesTheWorkingDirectoryEmpty)
{
    char empty[] = "/tmp/k5-sheets-XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(empty);
    depthAreaSheet();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(empty));
    std::filesystem::remove_all(empty);
}
