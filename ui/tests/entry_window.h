// Fixtures of the text-field and text-list tests: windows that hold those
// two kinds beside rectangles and labels, their init records, and language
// tables with the month names.
#pragma once

#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "ui/wn_api.h"
#include "toolkit.h"

#include <algorithm>
#include <string>
#include <vector>

// A window descriptor with text lists and text fields.
struct EntryWindow : TestWindow {
    using TestWindow::TestWindow;

    // A white panel with a sunken border inside the window, at the back.
    void AddPanel()
    {
        rectangles.inits.push_back(Rectangle(Head(4, 4, wn.width - 8, wn.height - 8, 0x02000410, 0, kWhite)));
    }
};

constexpr int32_t kLargeFont = 4;       // ToolkitTest's 9 x 15 font

inline TextFieldInit Field(ControlInitHead head, int32_t font, uint8_t type, int32_t length = 0, int32_t decimals = 0,
                           int32_t monthCode = 0)
{
    return {head, {font, 1, 1, {0, 0}, 0}, monthCode, type, length, decimals, kNavy, kYellow};
}

// A list of language strings, every element with the given codes.
inline TextListInit List(ControlInitHead head, int32_t font, int32_t rows, int32_t columns,
                         const std::vector<int32_t>& codes, WinDimension cell)
{
    TextListInit init{};
    init.head = head;
    init.font = {font, 1, 1, {0, 0}, 0};
    init.count = static_cast<int32_t>(codes.size());
    init.rows = rows;
    init.columns = columns;
    init.stringWidth = cell.width;
    init.stringHeight = cell.height;
    std::copy_n(codes.begin(), std::min<size_t>(codes.size(), WIN_TX_ELEMENTS), init.codes);
    init.frameColor = kRed;
    init.highlightBackground = kNavy;
    init.highlightText = kYellow;
    return init;
}

// Language 0: the month names (codes 1..12), then "ONE" to "NINE" (13..21).
// Language 1: the same in upper case with other month names and the numbers
// in German.
enum : int32_t { kJanuary = 1, kOne = 13 };

class EntryTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable first = {english.data(), 21}, second = {german.data(), 21};
        ASSERT_EQ(WN_AddLangTable(&first), KTX_SUCCESS);
        ASSERT_EQ(WN_AddLangTable(&second), KTX_SUCCESS);
    }

    const std::vector<uint8_t> english =
        CountedStrings({"January", "February", "March", "April", "May", "June", "July", "August", "September",
                        "October", "November", "December", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN",
                        "EIGHT", "NINE"});
    const std::vector<uint8_t> german =
        CountedStrings({"JANUAR", "FEBRUAR", "MAERZ", "APRIL", "MAI", "JUNI", "JULI", "AUGUST", "SEPTEMBER",
                        "OKTOBER", "NOVEMBER", "DEZEMBER", "EINS", "ZWEI", "DREI", "VIER", "FUENF", "SECHS",
                        "SIEBEN", "ACHT", "NEUN"});
};

// The event of a key letter: U up, D down, L left, R right, C confirm, A abort.
inline int32_t KeyEvent(char key)
{
    switch (key) {
    case 'U':
        return WEV_KbdUp;
    case 'D':
        return WEV_KbdDown;
    case 'L':
        return WEV_KbdLeft;
    case 'R':
        return WEV_KbdRight;
    case 'C':
        return WEV_KbdConfirm;
    default:
        return WEV_KbdAbort;
    }
}

// One text list or text field in a window of its own, drawn into the
// window's pixel area; events go through the frame's dispatch.
struct OneEntry {
    OneEntry(int32_t kind, WnInit wn) : kind(kind), window(wn) {}

    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr)
    {
        return window.Send(kind, 0, code, input, output);
    }
    KtxStatus SetElement(int32_t element) { return Send(WEV_SetElement, &element); }
    KtxStatus Select(int32_t flag) { return Send(WEV_Select, &flag); }
    // The keys in turn; the first result that is not a success is returned,
    // last gets the answer of the last key that succeeded.
    KtxStatus Keys(const std::string& keys, KeyAnswer* last = nullptr)
    {
        for (char k : keys) {
            KeyAnswer answer{};
            const KtxStatus result = Send(KeyEvent(k), nullptr, &answer);
            if (result != KTX_SUCCESS) {
                return result;
            }
            if (last) {
                *last = answer;
            }
        }
        return KTX_SUCCESS;
    }
    std::vector<uint32_t> Pixels() const { return window.pixels; }

    int32_t kind;
    EntryWindow window;
    KtxStatus built = KTX_SUCCESS;
};

// The text of a field as a string.
inline std::string TextOf(const TextFieldControl& field) { return std::string(field.text); }
