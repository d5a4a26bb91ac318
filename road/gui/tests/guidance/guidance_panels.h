// The guidance panels on the real toolkit: the road program's five fonts
// and stand-in bitmap groups 2 (16 x 16) and 6 (40 x 40) whose every image
// is one colour of its own, so that a drawn icon tells its group and index.
#pragma once

#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/guidance/guidance_calls.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/graphics.h"
#include "ui/win_system.h"

#include <optional>
#include <vector>

// A rectangle of the screen, its lower-left corner at (x, y).
struct Rect {
    int x, y, w, h;
};

struct IconSeen {
    int group;
    int index;
    int x;  // lower-left corner in the draw area
    int y;
    bool operator==(const IconSeen&) const = default;
};

class GuidancePanelTest : public PanelTest {
protected:
    static constexpr int kImages = 64;

    static uint16_t ImageColour(int group, int index)
    {
        return static_cast<uint16_t>((group == 2 ? 0x2000 : 0x6000) + index * 8 + 1);
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetGuidance();
        // The language texts the panels look up.
        ud_ResetCalls();
        ud_Calls().texts = {{6, "Quickest"}, {7, "Shortest"}, {13, "Walk"},
                            {69, "Unnamed Road"}, {313, "Unnamed Ski Trail"}, {314, "Unnamed Trail"}};
        fnt_INIT_Quillarex09x15(&bigFonts_[0]);
        fnt_INIT_Quillarex11x18(&bigFonts_[1]);
        fnt_INIT_Quillarex19x25(&bigFonts_[2]);
        for (int32_t slot = 2; slot < 5; ++slot) {
            WinAddFont font{slot, &bigFonts_[slot - 2]};
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &font, nullptr, nullptr), KTX_SUCCESS);
        }
        AddImages(2, 16, small_);
        AddImages(6, 40, large_);
    }
    static void AddImages(int group, int side, std::vector<uint8_t>& pixels)
    {
        const int bytes = side * side * 2;
        pixels.assign(static_cast<size_t>(bytes * kImages), 0);
        for (int index = 0; index < kImages; ++index) {
            const uint16_t colour = ImageColour(group, index);
            for (int p = 0; p < side * side; ++p) {
                pixels[static_cast<size_t>(index * bytes + 2 * p)] = static_cast<uint8_t>(colour >> 8);
                pixels[static_cast<size_t>(index * bytes + 2 * p + 1)] = static_cast<uint8_t>(colour & 0xFF);
            }
        }
        ASSERT_EQ(gr_SetBmpColorDepth(group, 16), KTX_SUCCESS);
        WinAddBitmap table{group, pixels.data(), side, side, bytes, side * 2};
        ASSERT_EQ(WN_AddBitMapTable(&table), KTX_SUCCESS);
    }
    static Rgb565Image CutArea(const Rect& r, int dx = 0, int dy = 0) { return Cut(r.x + dx, r.y + dy, r.w, r.h); }
    // The icon drawn in the area whose lower-left corner is at (x, y) on the
    // screen: the image colour found, and where its lower-left corner lies.
    static std::optional<IconSeen> IconIn(int x, int y, int width, int height)
    {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                const uint16_t c = Fb(column, row);
                for (int group : {2, 6}) {
                    for (int index = 0; index < kImages; ++index) {
                        if (c == ImageColour(group, index)) {
                            return IconSeen{group, index, column - x, row - y};
                        }
                    }
                }
            }
        }
        return std::nullopt;
    }

    GrFont bigFonts_[3]{};
    std::vector<uint8_t> small_;
    std::vector<uint8_t> large_;
};

// The icon codes with a bitmap, as both panels map them (the junction panel
// also draws code 0).
struct IconCase {
    int32_t code;
    IconSeen icon;
};
inline std::vector<IconCase> ListedIcons()
{
    std::vector<IconCase> cases = {
        {1, {2, 1, 20, 15}},   {16, {2, 2, 20, 15}},  {3, {6, 39, 10, 5}},  {4, {6, 1, 10, 5}},
        {5, {6, 1, 10, 5}},    {6, {6, 49, 10, 5}},   {7, {6, 0, 10, 5}},   {8, {6, 0, 10, 5}},
        {9, {6, 38, 10, 5}},   {10, {6, 47, 10, 5}},  {12, {6, 48, 10, 5}}, {26, {6, 42, 10, 5}},
        {27, {6, 45, 10, 5}},  {28, {6, 46, 10, 5}},  {29, {6, 40, 10, 5}}, {30, {6, 44, 10, 5}},
        {31, {6, 43, 10, 5}},  {32, {6, 41, 10, 5}},  {34, {6, 50, 10, 5}}, {35, {6, 51, 10, 5}},
        {101, {6, 2, 10, 5}},
    };
    for (int32_t code = 102; code <= 136; ++code) {
        cases.push_back({code, {6, code - 99, 10, 5}});
    }
    return cases;
}
// Codes outside the table: the area is emptied.
inline const std::vector<int32_t> kUnlistedIcons = {2, 11, 13, 25, 33, 36, 50, 100, 137, -1};
