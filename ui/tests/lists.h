// Fixtures of the menu-list and choice-list tests: windows holding them,
// built from run-time descriptors, their init records, and two small
// language tables.
#pragma once

#include "ui/win_choicelist.h"
#include "ui/win_menulist.h"
#include "toolkit.h"

#include <algorithm>

// Language strings: items 0 to 11 at codes 1 to 12, then a two-line item
// and three choices.
constexpr int32_t kItemCode = 1;
constexpr int32_t kSpeedCode = 13;
constexpr int32_t kOnCode = 14;
constexpr int32_t kOffCode = 15;
constexpr int32_t kAutoCode = 16;
constexpr int32_t kNoString = 999;

inline int32_t ItemCode(int item) { return kItemCode + item; }

// A window of rectangles, menu lists and choice lists.
struct ListWindow : TestWindow {
    using TestWindow::TestWindow;

    // The box of pixels at public (x, y), w x h, of the window's pixel area.
    std::vector<uint16_t> Box(WglRect r) const
    {
        std::vector<uint16_t> out;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                out.push_back(At(x, y));
            }
        }
        return out;
    }
    int Count(WglRect r, uint16_t color) const
    {
        const std::vector<uint16_t> box = Box(r);
        return static_cast<int>(std::count(box.begin(), box.end(), color));
    }

    MenuListControl& menu(int i = 0) { return menuLists.controls[static_cast<size_t>(i)]; }
    ChoiceListControl& choice(int i = 0) { return choiceLists.controls[static_cast<size_t>(i)]; }
};

// A menu list of language items (codes given), every column of the given
// width; layout: outer margin 1, text inset 2, vertical inset 1, centred
// vertically, size from the grid. Frame black, selector navy with yellow
// text.
inline MenuListInit MenuList(ControlInitHead head, int32_t font, int32_t columns, int32_t rows,
                             std::vector<int32_t> codes, int32_t width = 60)
{
    MenuListInit m{};
    m.head = head;
    m.font = {font, 1, 1, {0, 0}, 0};
    m.pattern[1] = WGL_NO_PATTERN;
    m.count = static_cast<int32_t>(codes.size());
    m.columns = columns;
    m.rows = rows;
    std::fill(std::begin(m.columnWidths), std::end(m.columnWidths), width);
    for (size_t i = 0; i < codes.size() && i < WIN_ML_ITEMS; ++i) {
        m.itemTypes[i] = WIN_ML_LANGUAGE;
        m.itemCodes[i] = codes[i];
    }
    m.layout = {0, 1, 2, 1, 0, 0, 0, 0, 1, WIN_ML_ALIGN_MIDDLE, 0, 2};
    m.colors.frame = kBlack;
    m.colors.highlightBackground = kNavy;
    m.colors.highlightText = kYellow;
    return m;
}

// Items 0 to n - 1.
inline std::vector<int32_t> Items(int n)
{
    std::vector<int32_t> codes;
    for (int i = 0; i < n; ++i) {
        codes.push_back(ItemCode(i % 12));
    }
    return codes;
}

inline ChoiceListInit ChoiceList(ControlInitHead head, int32_t font, std::vector<int32_t> codes, int32_t width = 30,
                                 int32_t height = 11, int32_t spacing = 4)
{
    ChoiceListInit c{};
    c.head = head;
    c.font = {font, 1, 1, {0, 0}, 0};
    c.carried = 7;
    c.count = static_cast<int32_t>(codes.size());
    c.width = width;
    c.height = height;
    c.spacing = spacing;
    for (size_t i = 0; i < codes.size() && i < WIN_CL_CHOICES; ++i) {
        c.codes[i] = codes[i];
    }
    c.colors.frame = kBlack;
    c.colors.highlightBackground = kNavy;
    c.colors.highlightText = kYellow;
    return c;
}

// The toolkit with an English and a French table, English active.
class ListTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable english = {englishStrings.data(), 16}, french = {frenchStrings.data(), 16};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddLangTable, &english, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddLangTable, &french, nullptr, nullptr), KTX_SUCCESS);
    }
    // The language change of the screen (the lists shown on it follow).
    KtxStatus ChangeLanguage(uint8_t language)
    {
        return wfr_ProcessEvent(nullptr, WEV_LangChange, &language, nullptr, &screen);
    }

    const std::vector<uint8_t> englishStrings =
        CountedStrings({"ITEM 0", "ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4", "ITEM 5", "ITEM 6", "ITEM 7", "ITEM 8",
                        "ITEM 9", "ITEM 10", "ITEM 11", "Speed//km/h", "ON", "OFF", "AUTO"});
    const std::vector<uint8_t> frenchStrings =
        CountedStrings({"OBJET 0", "OBJET 1", "OBJET 2", "OBJET 3", "OBJET 4", "OBJET 5", "OBJET 6", "OBJET 7",
                        "OBJET 8", "OBJET 9", "OBJET 10", "OBJET 11", "Vitesse//km/h", "OUI", "NON", "AUTO"});
};
