// The name-search windows' letter row and the re-filter of their rows by
// the letters.
#include "road/gui/CWinUtil.h"

#include "platform/ktx_status.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// The width of one letter cell: letter i is drawn at i * 11, whatever its own width.
constexpr int32_t kCell = 11;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kBackgroundColour = 9;

}  // namespace

// The filter is rebuilt first, because the page, the bars and the rows drawn afterwards depend on
// it. After a fatal result the remaining drawing is skipped and that result is returned.
uint32_t CWinUtil::LetterRefilter()
{
    std::vector<std::string>* names = GetNames();
    if (names == nullptr) {
        return KTX_SUCCESS;
    }
    const int32_t first = kbd_BuildKeysAccented(Slot(), &m_list.rows, *names, m_vFilter, 1);
    // A short result shows fewer rows than the page holds: 3 matches on a page of 8 give 3.
    m_list.rows.visibleRows = std::min(m_list.rows.rowsPerPage, static_cast<int32_t>(m_vFilter.size()));
    uint32_t result = InitRowScrollBar();
    if (!ktx_IsFatal(result) && first > 0) {
        pagelist_PageAt(&m_list.rows, static_cast<int32_t>(m_vFilter.size()), first);
        result = SetRowScrollPos();
    }
    if (!ktx_IsFatal(result)) {
        result = InitColumnScrollBar();
    }
    if (!ktx_IsFatal(result)) {
        result = DrawEntryIcons();
    }
    // No row is selected while the cursor is in the letters, so this must be set before DrawList.
    m_list.rows.currentRow = 0;
    if (!ktx_IsFatal(result)) {
        result = DrawLetters(m_szLetters);
    }
    if (!ktx_IsFatal(result)) {
        result = DrawList();
    }
    return result;
}

// Draws each letter in its own cell and the one at the typed length inverted, yellow on a navy
// bar. With two letters taken the cursor cell is the third, at x = 22.
uint32_t CWinUtil::DrawLetters(const char* letters)
{
    const int32_t da = m_nTextElement;
    const int32_t at = std::clamp(TypedLength(), 0, CWINUTIL_MOST_LETTERS);
    FontSpec font{3, 1, 1, {0, 0}, 1};
    uint32_t result = WN_DAClearAll(frame, da, &scrfull);
    // Once a result is fatal, each later step is skipped, so the first failure is what the caller
    // gets.
    auto step = [&](auto call) {
        if (!ktx_IsFatal(result)) {
            result = call();
        }
    };
    auto colour = [&](uint16_t c) {
        WinColorInput input{kDrawingColour, c};
        step([&] { return WN_DASetColor(frame, da, &input, &scrfull); });
    };
    WinTransparency transparency{1, kWhite};
    step([&] { return WN_DASetTransparency(frame, da, &transparency); });
    step([&] { return WN_DASetGMode(frame, da, 0, &scrfull); });
    colour(kNavy);
    const size_t count = strnlen(letters, CWINUTIL_LETTERS - 1);
    for (size_t i = 0; i < count; ++i) {
        const char text[2] = {letters[i], '\0'};
        const int32_t x = static_cast<int32_t>(i) * kCell;
        if (static_cast<int32_t>(i) == at) {
            WglRect bar{x, 0, kCell, 20};
            step([&] { return WN_DADrawRectangle(frame, da, &bar, &scrfull); });
            colour(kYellow);
            step([&] { return WN_DAPrintString(frame, da, &font, x, 0, text, &scrfull); });
            // A space can be a real candidate. It gets a yellow block, 9 wide inside the 11 of the
            // bar, to tell it from the blank of index 0.
            if (letters[i] == ' ' && m_nCandidateIndex != 0) {
                WglRect mark{x + 1, 2, 9, 17};
                step([&] { return WN_DADrawRectangle(frame, da, &mark, &scrfull); });
            }
            // Back to navy, or the letters and bars drawn next would come out yellow.
            colour(kNavy);
        } else {
            step([&] { return WN_DAPrintString(frame, da, &font, x, 0, text, &scrfull); });
        }
    }
    return result;
}

// Prints the slot's text as one string without cells. Only the counted letters are copied, so a
// candidate that was shown but not taken disappears from the field.
uint32_t CWinUtil::DrawLettersPlain()
{
    const int32_t da = m_nTextElement;
    FontSpec font{3, 1, 1, {0, 0}, 1};
    uint32_t result = WN_DAClearAll(frame, da, &scrfull);
    WinTransparency transparency{1, kWhite};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(frame, da, &transparency);
    }
    WinColorInput background{kBackgroundColour, kWhite};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(frame, da, &background, &scrfull);
    }
    WinColorInput navy{kDrawingColour, kNavy};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(frame, da, &navy, &scrfull);
    }
    char text[CWINUTIL_LETTERS] = {};
    // At most 10 characters, which leaves the last of the 11 zeroed bytes as terminator.
    std::memcpy(text, g_KbdTypedText[Slot()], static_cast<size_t>(std::clamp(TypedLength(), 0, CWINUTIL_LETTERS - 1)));
    if (!ktx_IsFatal(result)) {
        result = WN_DAPrintString(frame, da, &font, 0, 0, text, &scrfull);
    }
    return result;
}
