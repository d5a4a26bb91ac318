// Chart texts by id in the chart's languages, and the port-services
// directory.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"

#include <cstring>
#include <memory>
#include <string>

using namespace chartwriter;

namespace {

ChartPlan threeLanguages()
{
    ChartPlan plan;
    plan.languages = {
        Language("EN", 0,
                 {Block(10, 20, {{10, Bytes("ten")}, {12, Bytes("twelve")}}),
                  Block(30, 40, {{35, Bytes("thirty-five")}})}),
        Language("FR", 0, {Block(10, 20, {{10, Bytes("dix")}})}),
        Language("DE", 1, {Block(10, 20, {{10, Utf16(u"zehn")}, {11, Utf16(u"\u00e4\u20ac")}})}),
    };
    return plan;
}

} // namespace

class TextTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        texts_ = std::make_unique<ResourceContext>();
        ctk2r_InitResourceContext(texts_.get());
    }

    std::string Text(uint16_t id, KtxStatus* result, int32_t room = 64)
    {
        uint8_t out[64] = {};
        int32_t length = room;
        *result = ch2_GetResourceText(id, texts_.get(), out, &length);
        return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length));
    }

    std::u16string Wide(uint16_t id, KtxStatus* result)
    {
        char16_t out[64] = {};
        int32_t length = 64;
        *result = ch2_GetUnicodeResourceText(id, texts_.get(), reinterpret_cast<uint16_t*>(out), &length);
        return std::u16string(out, static_cast<size_t>(length));
    }

    std::unique_ptr<ResourceContext> texts_;
};

TEST_F(TextTest, TextsOfTheCurrentLanguageFallBackToTheFirst)
{
    OpenChart(1, threeLanguages());
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(texts_->blockCount, 2);
    char code[2];
    ASSERT_EQ(ch2_GetLanguage(code, texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(std::string(code, 2), "EN");

    struct Case {
        const char* language;
        uint16_t id;
        KtxStatus result;
        std::string text;
    };
    const Case cases[] = {
        {"EN", 12, KTX_SUCCESS, "twelve"},
        {"EN", 35, KTX_SUCCESS, "thirty-five"},
        {"EN", 11, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 25, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 41, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 5, CH2_SYSTEM_TEXT, cglSystemTextResourcesEnglish[5]},
        {"FR", 10, KTX_SUCCESS, "dix"},
        {"FR", 12, KTX_SUCCESS, "twelve"},
        {"FR", 35, KTX_SUCCESS, "thirty-five"},
        {"FR", 99, CH2_TEXT_NOT_FOUND, ""},
        {"FR", 2, CH2_SYSTEM_TEXT, "Unknown"},
        // An 8-bit request finds nothing in a UTF-16 language.
        {"DE", 10, KTX_SUCCESS, "ten"},
        {"DE", 11, CH2_TEXT_NOT_FOUND, ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ch2_SetLanguage(c.language, texts_.get()), KTX_SUCCESS);
        KtxStatus result = 0;
        EXPECT_EQ(Text(c.id, &result), c.text) << c.language << " " << c.id;
        EXPECT_EQ(result, c.result) << c.language << " " << c.id;
    }
    EXPECT_EQ(ch2_SetLanguage("XX", texts_.get()), CH2_NO_LANGUAGE);

    KtxStatus result = 0;
    ASSERT_EQ(ch2_SetLanguage("EN", texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(Text(12, &result, 3), "twe");
    EXPECT_EQ(Wide(12, &result), u"twelve");
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(Wide(10, &result), u"zehn");
    EXPECT_EQ(Wide(11, &result), u"\u00e4\u20ac");
    EXPECT_EQ(Wide(12, &result), u"twelve");
}

TEST_F(TextTest, Utf8StopsBeforeACharacterThatReachesTheLastByte)
{
    OpenChart(1, threeLanguages());
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    struct Case {
        int32_t size;
        std::string bytes;
    };
    const Case cases[] = {
        {16, "\xC3\xA4\xE2\x82\xAC"},
        {6, "\xC3\xA4\xE2\x82\xAC"},
        {5, "\xC3\xA4"},
        {4, "\xC3\xA4"},
        {3, "\xC3\xA4"},
        {2, ""},
    };
    for (const Case& c : cases) {
        uint8_t out[16];
        std::memset(out, 0xAA, sizeof out);
        int32_t size = c.size;
        EXPECT_EQ(ch2_GetUTF8ResourceText(11, texts_.get(), out, &size), KTX_SUCCESS);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(size)), c.bytes) << c.size;
        EXPECT_EQ(out[size], 0);
    }
}

TEST_F(TextTest, AChartWithFewerLanguagesFallsBackToItsFirst)
{
    OpenChart(1, threeLanguages());
    ChartPlan one;
    one.languages = {Language("EN", 0, {Block(1, 100, {{50, Bytes("fifty")}})})};
    OpenChart(2, one);
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 2, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(texts_->language, 0);
    KtxStatus result = 0;
    EXPECT_EQ(Text(50, &result), "fifty");
    // The table loader itself keeps its code for an index out of range.
    texts_->language = 3;
    EXPECT_EQ(ch2_LoadTextResourceTable(texts_.get()), CH2_LANGUAGE_INDEX);
    // The same slot again loads nothing.
    texts_->language = 0;
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 2, &count), KTX_SUCCESS);
    EXPECT_EQ(texts_->blockCount, 0);

    ChartPlan none;
    OpenChart(3, none);
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 3, &count), CH2_NO_LANGUAGE_DIRECTORY);
    EXPECT_EQ(Text(50, &result), "");
    EXPECT_EQ(result, CH2_TEXT_NOT_FOUND);
}

TEST_F(TextTest, ManyBlocksAreSearchedByBisectionAndPastTheTable)
{
    std::vector<TextBlockPlan> blocks;
    for (uint16_t i = 0; i < CH2_MAX_TEXT_BLOCKS + 2; ++i) {
        const uint16_t first = static_cast<uint16_t>(10 + i * 10);
        blocks.push_back(Block(first, static_cast<uint16_t>(first + 5),
                               {{first, Bytes("a" + std::to_string(i))},
                                {static_cast<uint16_t>(first + 2), Bytes("b" + std::to_string(i))}}));
    }
    ChartPlan plan;
    plan.languages = {Language("EN", 0, blocks)};
    OpenChart(1, plan);
    int32_t count = 0;
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), CH2_TOO_MANY_TEXT_BLOCKS);
    EXPECT_EQ(texts_->blockCount, CH2_MAX_TEXT_BLOCKS);
    struct Case {
        uint16_t id;
        std::string text;
    };
    const Case cases[] = {
        {10, "a0"},       {12, "b0"},       {22, "b1"},       {2510, "a250"}, {44992, "b4498"},
        {45000, "a4499"}, {45012, "b4500"}, {45022, "b4501"}, {45017, ""},      {13, ""},       {15, ""},
    };
    for (const Case& c : cases) {
        KtxStatus result = 0;
        EXPECT_EQ(Text(c.id, &result), c.text) << c.id;
        EXPECT_EQ(result, c.text.empty() ? CH2_TEXT_NOT_FOUND : KTX_SUCCESS) << c.id;
    }
}

TEST_F(TextTest, PortServicesDirectory)
{
    ChartPlan plan;
    plan.portTables = std::vector<uint32_t>{1000, 2000};
    OpenChart(1, plan);
    OpenChart(2, ChartPlan{});
    BluePagesDir directory = {};
    ASSERT_EQ(ch2_LoadBluePagesDirectory(1, &directory), KTX_SUCCESS);
    uint32_t offset = 0;
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), KTX_SUCCESS);
    EXPECT_EQ(offset, 1000u);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 0), KTX_SUCCESS);
    EXPECT_EQ(offset, 2000u);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 0), CH2_NO_FURTHER_PORT_TABLE);
    EXPECT_EQ(offset, 0xFFFFFFFFu);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), KTX_SUCCESS);
    EXPECT_EQ(offset, 1000u);

    EXPECT_EQ(ch2_LoadBluePagesDirectory(2, &directory), CH2_NO_PORT_DIRECTORY);
    EXPECT_EQ(directory.slot, -1);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), CH2_NO_PORT_DIRECTORY);
    EXPECT_EQ(ch2_LoadBluePagesDirectory(3, &directory), CH2_NOT_PRESENT);
}
