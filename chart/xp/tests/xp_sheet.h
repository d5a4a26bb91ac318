// What the description sheets share: colours, fonts installed in the rack
// for one sheet, lines of text, stripes, and the pixel comparison with the
// references in reference/. The sheets are written to xp-sheets/ in the
// test's build folder; K5_UPDATE_REFERENCES=1 rewrites the references.
#pragma once

#include "cmake/k5_test_output_dir.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"
#include "ui/tests/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace xpsheet {

constexpr uint16_t kPaper = 0xFFFF;
constexpr uint16_t kInk = 0x0000;
constexpr uint16_t kStripe = 0xE73C;
constexpr uint16_t kHeading = 0x0010;
constexpr uint16_t kRule = 0xBDF7;
constexpr uint16_t kCut = 0xF800;
constexpr int32_t kFontSlot = 9;
constexpr int kMargin = 4;
constexpr int kGap = 8;

// Writes the sheet to xp-sheets/ to be looked at.
inline std::string write(const Surface& sheet, const std::string& name)
{
    const std::string folder = std::string(K5_TEST_OUTPUT_DIR) + "/xp-sheets";
    std::filesystem::create_directories(folder);
    const std::string out = folder + "/" + name + ".png";
    EXPECT_TRUE(scr_WriteSurfacePng(&sheet.ctx, out)) << out;
    return out;
}

// Writes the sheet and compares it with its reference.
inline void compare(const Surface& sheet, const std::string& name)
{
    const std::string out = write(sheet, name);
    const Rgb565Image actual = scr_SurfaceImage(&sheet.ctx);
    const std::string reference = std::string(K5_TEST_SOURCE_DIR) + "/../xp/tests/reference/" + name + ".png";
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        ASSERT_TRUE(scr_WritePng(actual, reference));
        return;
    }
    Rgb565Image expected;
    std::string error;
    ASSERT_TRUE(scr_ReadPng(reference, &expected, &error)) << error;
    EXPECT_TRUE(expected.width == actual.width && expected.height == actual.height &&
                expected.pixels == actual.pixels)
        << name << " differs from " << reference << "; see " << out;
}

// A font installed in a slot of the rack for one sheet.
class SheetFont {
public:
    explicit SheetFont(int (*init)(GrFont*), int32_t slot = kFontSlot) : slot_(slot)
    {
        init(&font_);
        gr_AddFont(&font_, slot_);
    }
    ~SheetFont() { gr_AddFont(nullptr, slot_); }
    SheetFont(const SheetFont&) = delete;
    SheetFont& operator=(const SheetFont&) = delete;

    int32_t Width(const std::string& text) const
    {
        Surface probe(1, 1);
        gr_SetFontType(&probe.ctx, slot_);
        return gr_GetPStrLen(&probe.ctx, text.c_str(), 'S');
    }
    int32_t Height() const { return font_.cellHeight; }
    int32_t CellWidth() const { return font_.cellWidth; }
    int32_t Slot() const { return slot_; }

private:
    GrFont font_{};
    int32_t slot_;
};

// Lines of text drawn from the top of a surface, y counted from its bottom.
inline void print(Surface& sheet, int32_t x, int32_t top, int32_t lineHeight, uint16_t colour, const std::string& text,
                  int32_t slot = kFontSlot)
{
    gr_SetFontType(&sheet.ctx, slot);
    gr_SetTranspAttr(&sheet.ctx, 1, kPaper);
    gr_SetColor(&sheet.ctx, colour);
    gr_SetAbsPenPos(&sheet.ctx, x, sheet.ctx.height - top - lineHeight);
    gr_PrintString(&sheet.ctx, text.c_str());
}

inline void stripe(Surface& sheet, int32_t top, int32_t height, uint16_t colour)
{
    gr_SetColor(&sheet.ctx, colour);
    gr_DrawRectangle(&sheet.ctx, 0, sheet.ctx.height - top - height, sheet.ctx.width, height);
}

// A filled rectangle given by its top-left corner, rows counted from the top.
inline void box(Surface& sheet, int32_t x, int32_t top, int32_t width, int32_t height, uint16_t colour)
{
    gr_SetColor(&sheet.ctx, colour);
    gr_DrawRectangle(&sheet.ctx, x, sheet.ctx.height - top - height, width, height);
}

} // namespace xpsheet
