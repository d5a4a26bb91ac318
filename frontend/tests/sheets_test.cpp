// Sheets of every text of each language, drawn in the font of its main window
// (the Greek fonts in slots 2-5 for Greek) inside a box of its room, and
// compared pixel by pixel with the reference PNGs. A mismatch writes the
// actual sheet to language-sheets/ in the test's build folder;
// K5_UPDATE_REFERENCES=1 rewrites the references.
#include "frontend/core/fe_tables.h"
#include "frontend/fe_langtables.h"
#include "frontend/tests/reference_compare.h"
#include "tools/langtables/langtables.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 1200;
constexpr int kGap = 6;
constexpr int kScreenWidth = 240;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kBoxColor = 0xC618;
constexpr uint16_t kCodeColor = 0x8410;
constexpr int kCodeFont = 0;            // the 4 x 6 font labels each box with its code

// Font slots 0-11 as the front end fills them for a language.
void InstallFonts(bool greek)
{
    ASSERT_EQ(fe_InstallAllFonts(greek ? FE_LANGUAGE_GREEK : 0), KTX_SUCCESS);
}

class Sheet {
public:
    Sheet() : words_(static_cast<size_t>(kHeight) * ((kWidth + 1) / 2))
    {
        gr_InitGC(&ctx_, kWidth, kHeight, words_.data());
        gr_SetColor(&ctx_, kWhite);
        gr_DrawRectangle(&ctx_, 0, 0, kWidth, kHeight);
    }

    // Prints a counted or plain text with its lower left corner at (x, y).
    void Print(int font, int x, int y, uint16_t color, const std::string& text)
    {
        std::string counted(1, static_cast<char>(text.size()));
        counted += text;
        gr_SetFontType(&ctx_, font);
        gr_SetColor(&ctx_, color);
        gr_SetTranspAttr(&ctx_, 1, kWhite);
        gr_SetAbsPenPos(&ctx_, x, y);
        gr_PrintLangString(&ctx_, reinterpret_cast<const uint8_t*>(counted.data()));
    }

    // A frame with its lower left corner at (x, y).
    void Box(int x, int y, int w, int h)
    {
        gr_SetColor(&ctx_, kBoxColor);
        gr_DrawBorder(&ctx_, x, y, w, h);
    }

    const GrContext* Context() const { return &ctx_; }

private:
    std::vector<uint32_t> words_;
    GrContext ctx_{};
};

// Lays the non-empty texts of a language out line by line, each in a box of
// its room in its font with the code above it, and starts a new sheet when
// a page is full.
std::vector<Rgb565Image> DrawSheets(const LtSources& sources, const std::vector<std::string>& texts)
{
    std::vector<Rgb565Image> pages;
    auto sheet = std::make_unique<Sheet>();
    int x = kGap, top = kHeight - kGap, lineHeight = 0;
    const int codeHeight = gr_GetFontHeight(kCodeFont) + 1;
    for (int code = 1; code <= LT_TEXTS; ++code) {
        const LtEnglishText& en = sources.english[code - 1];
        if (en.text.empty()) {
            continue;
        }
        // No place on the 240-pixel screen is wider than the screen; a longer
        // line takes a smaller font there, as the alarm window does.
        int font = en.font;
        const int length = static_cast<int>(texts[code - 1].size());
        while (font >= 3 && font <= 5 && length * gr_GetFontWidth(font) > kScreenWidth) {
            --font;
        }
        const int w = std::min(en.room * gr_GetFontWidth(font), kScreenWidth) + 2;
        const int h = gr_GetFontHeight(font) + 2;
        if (x + w > kWidth - kGap) {
            x = kGap;
            top -= lineHeight + kGap;
            lineHeight = 0;
        }
        if (top - codeHeight - h < kGap) {
            pages.push_back(scr_SurfaceImage(sheet->Context()));
            sheet = std::make_unique<Sheet>();
            top = kHeight - kGap;
        }
        sheet->Print(kCodeFont, x, top - codeHeight + 1, kCodeColor, std::to_string(code));
        sheet->Box(x, top - codeHeight - h + 1, w, h);
        sheet->Print(font, x + 1, top - codeHeight - h + 2, kBlack, texts[code - 1]);
        x += w + kGap;
        lineHeight = std::max(lineHeight, codeHeight + h);
    }
    pages.push_back(scr_SurfaceImage(sheet->Context()));
    return pages;
}

void Compare(const Rgb565Image& actual, const std::string& name)
{
    fe_CompareWithReference(actual, std::string(K5_TEST_SOURCE_DIR) + "/reference", "language-sheets", name);
}

TEST(LanguageSheets, EveryTextInItsFontAndRoom)
{
    LtSources sources;
    std::vector<std::vector<std::string>> tables;
    std::string error;
    ASSERT_TRUE(lt_ReadSources(std::string(K5_TEST_SOURCE_DIR) + "/../data", &sources, &error) &&
                lt_EncodeTables(sources, &tables, &error))
        << error;
    for (int language = 0; language < LT_LANGUAGES; ++language) {
        InstallFonts(lt_Languages[language].codePage == LtCodePage::Greek);
        std::string stem = lt_Languages[language].file;
        stem.resize(stem.find('.'));
        const std::vector<Rgb565Image> pages = DrawSheets(sources, tables[language]);
        for (size_t page = 0; page < pages.size(); ++page) {
            Compare(pages[page], "texts_" + stem + "_" + std::to_string(page + 1));
        }
        // The reference set has no page beyond the last one drawn.
        EXPECT_FALSE(std::filesystem::exists(std::string(K5_TEST_SOURCE_DIR) + "/reference/texts_" + stem + "_" +
                                             std::to_string(pages.size() + 1) + ".png"))
            << stem;
    }
}

} // namespace
