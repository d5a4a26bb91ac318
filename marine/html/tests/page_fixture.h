// A page record of the toolkit over the test fonts: levels 1-5 in the
// 7 x 13 font (font 8), level 6 in the 9 x 15 font (font 9), all styles alike.
#pragma once

#include "marine/html/htk.h"
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

constexpr int32_t kFont7 = 8;
constexpr int32_t kFont9 = 9;
constexpr int32_t kFont11 = 10;
constexpr int32_t kFont12 = 11;
constexpr int32_t kFont12Bold = 12;
constexpr uint32_t kZoom1 = 0x0101;

// Installs the test fonts in the graphics library.
void installTestFonts();

struct PageDeleter {
    void operator()(Html_Page_Info* page) const;
};
using Page = std::unique_ptr<Html_Page_Info, PageDeleter>;

class PageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh page record, formatted (margins 10, 5, 5, 5) and loaded with the bytes.
    KtxStatus load(const std::string& html, int32_t width = 240, int32_t height = 320);
    // An empty page whose document then gets one text element with the PRE
    // bit (only an entity inside PRE makes one), laid out again.
    KtxStatus layOutPreformattedEntity(const std::string& text, int32_t height = 320);
    std::string itemText(int32_t i) const
    {
        const LayoutItem& item = page_->items[i];
        return item.text ? std::string(item.text, static_cast<size_t>(item.length)) : std::string();
    }

    HtmlFiles files_;
    Page page_;
};
