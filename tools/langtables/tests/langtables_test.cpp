#include "tools/langtables/langtables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Encoded(const std::string& utf8, LtCodePage page)
{
    std::string bytes, error;
    EXPECT_TRUE(lt_Encode(utf8, page, &bytes, &error)) << utf8 << ": " << error;
    return bytes;
}

std::string Refusal(const std::string& utf8, LtCodePage page)
{
    std::string bytes, error;
    EXPECT_FALSE(lt_Encode(utf8, page, &bytes, &error)) << utf8;
    return error;
}

// An English source of LT_TEXTS lines, each a short text, with the given
// line in place of code `code`.
std::string EnglishSource(int code = 0, const std::string& line = "")
{
    std::string out = "# comment\n\n";
    for (int c = 1; c <= LT_TEXTS; ++c) {
        out += c == code ? line : std::to_string(c) + "\t5\t2\t-\t\"T" + std::to_string(c) + "\"\tsomewhere";
        out += "\n";
    }
    return out;
}

std::string TranslationSource(int code = 0, const std::string& line = "")
{
    std::string out;
    for (int c = 1; c <= LT_TEXTS; ++c) {
        out += (c == code ? line : std::to_string(c) + "\t\"X" + std::to_string(c) + "\"") + "\n";
    }
    return out;
}

TEST(LangTablesEncode, LatinIsWindows1252WithoutTheGreekCodes)
{
    EXPECT_EQ(Encoded("Prévision à 10 km", LtCodePage::Latin), "Pr\xE9vision \xE0 10 km");
    EXPECT_EQ(Encoded("ÆØÅ æøå ß ÄÖÜ ñ ¿¡", LtCodePage::Latin),
              "\xC6\xD8\xC5 \xE6\xF8\xE5 \xDF \xC4\xD6\xDC \xF1 \xBF\xA1");
    EXPECT_EQ(Encoded("œ ž Ÿ", LtCodePage::Latin), "\x9C \x9E \x9F");
    // 128-154, 185 and 186 are Greek capitals in the Greek fonts.
    for (const char* text : {"€", "…", "Œ", "š", "‘", "–", "¹", "º"}) {
        EXPECT_NE(Refusal(text, LtCodePage::Latin).find("not in the Latin fonts' code page"), std::string::npos)
            << text;
    }
    // Neither control characters nor letters beyond the code page.
    for (const char* text : {"a\tb", "\x7F", "Ł", "Ω", "ǅ"}) {
        Refusal(text, LtCodePage::Latin);
    }
}

TEST(LangTablesEncode, GreekCapitalsFollowTheFontsMapping)
{
    EXPECT_EQ(Encoded("ΑΒΓ", LtCodePage::Greek), "\x80\x81\x82");
    // No code for U+03A2: sigma follows rho, omega closes the alphabet.
    EXPECT_EQ(Encoded("ΡΣΤΩ", LtCodePage::Greek), "\x90\x91\x92\x97");
    EXPECT_EQ(Encoded("ΪΫΆΈΉ", LtCodePage::Greek), "\x98\x99\x9A\xB9\xBA");
    EXPECT_EQ(Encoded("ENT = ΝΑΙ; 10 km", LtCodePage::Greek), "ENT = \x8C\x80\x88; 10 km");
    // Small letters, the other accented capitals and Latin-1 letters are not
    // in the Greek fonts.
    for (const char* text : {"α", "ς", "Ί", "Ό", "Ύ", "Ώ", "é", "Ä", "€"}) {
        EXPECT_NE(Refusal(text, LtCodePage::Greek).find("Greek fonts' code page"), std::string::npos) << text;
    }
}

TEST(LangTablesEncode, RefusesMalformedUtf8AndTooLongTexts)
{
    for (const char* text : {"\x80", "a\xC3", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"}) {
        EXPECT_EQ(Refusal(text, LtCodePage::Latin), "malformed UTF-8") << text;
    }
    EXPECT_EQ(Encoded(std::string(255, 'x'), LtCodePage::Latin).size(), 255u);
    EXPECT_EQ(Refusal(std::string(256, 'x'), LtCodePage::Latin), "256 bytes, more than a length byte counts");
    // Counted after encoding: 128 two-byte characters are 128 bytes.
    std::string e;
    for (int i = 0; i < 128; ++i) {
        e += "é";
    }
    EXPECT_EQ(Encoded(e, LtCodePage::Latin).size(), 128u);
}

TEST(LangTablesParse, EnglishLinesCarryRoomFontMarksAndPlace)
{
    std::vector<LtEnglishText> texts;
    std::string error;
    ASSERT_TRUE(lt_ParseEnglish(EnglishSource(7, "7\t40\t5\twritten,same,latin\t\"A \"B\" \"\talarm window"), "e.txt",
                                &texts, &error))
        << error;
    ASSERT_EQ(texts.size(), static_cast<size_t>(LT_TEXTS));
    const LtEnglishText& t = texts[6];
    EXPECT_EQ(t.code, 7);
    EXPECT_EQ(t.room, 40);
    EXPECT_EQ(t.font, 5);
    EXPECT_TRUE(t.written && t.same && t.latin);
    EXPECT_EQ(t.text, "A \"B\" ");     // inner quotes and padding kept
    EXPECT_EQ(t.where, "alarm window");
    EXPECT_FALSE(texts[0].written || texts[0].same || texts[0].latin);
    EXPECT_EQ(texts[0].text, "T1");
}

TEST(LangTablesParse, RefusesBadEnglishLines)
{
    const struct {
        int code;
        std::string line;
        std::string reason;
    } cases[] = {
        {5, "6\t5\t2\t-\t\"x\"\tw", "e.txt:7: code 6 where code 5 comes next"},
        {5, "5\t5\t2\t-\t\"x\"", "e.txt:7: expected code, room, font, marks"},
        {5, "5\tfive\t2\t-\t\"x\"\tw", "e.txt:7: expected code, room, font, marks"},
        {5, "5\t5\t2\t-\tx\tw", "e.txt:7: expected code, room, font, marks"},
        {5, "5\t5\t12\t-\t\"x\"\tw", "e.txt:7: font 12 is not one of the slots 0-11"},
        {5, "5\t5\t2\tsame,odd\t\"x\"\tw", "e.txt:7: unknown mark \"odd\""},
        {5, "x5\t5\t2\t-\t\"x\"\tw", "e.txt:7: a line must start with its text code"},
    };
    for (const auto& c : cases) {
        std::vector<LtEnglishText> texts;
        std::string error;
        EXPECT_FALSE(lt_ParseEnglish(EnglishSource(c.code, c.line), "e.txt", &texts, &error)) << c.line;
        EXPECT_EQ(error.substr(0, c.reason.size()), c.reason) << c.line;
    }
    std::string shortSource = EnglishSource();
    shortSource.resize(shortSource.rfind("765\t"));
    std::vector<LtEnglishText> texts;
    std::string error;
    EXPECT_FALSE(lt_ParseEnglish(shortSource, "e.txt", &texts, &error));
    EXPECT_EQ(error, "e.txt: 764 codes, not 765");
}

TEST(LangTablesParse, TranslationsMayMarkTextsKeptAsInEnglish)
{
    std::vector<LtText> texts;
    std::string error;
    ASSERT_TRUE(lt_ParseTranslation(TranslationSource(3, "3\t\"Info\"\tsame"), "f.txt", &texts, &error)) << error;
    EXPECT_TRUE(texts[2].same);
    EXPECT_EQ(texts[2].text, "Info");
    EXPECT_FALSE(texts[3].same);
    for (const std::string& line : {std::string("3\t\"Info\"\tsome"), std::string("3\tInfo"),
                                    std::string("3\t\"a\"\tsame\tx")}) {
        EXPECT_FALSE(lt_ParseTranslation(TranslationSource(3, line), "f.txt", &texts, &error)) << line;
        EXPECT_EQ(error.substr(0, 9), "f.txt:3: ") << line;
    }
}

TEST(LangTablesSource, OneEscapedLiteralLineACode)
{
    std::vector<std::vector<std::string>> tables(LT_LANGUAGES, std::vector<std::string>(LT_TEXTS));
    tables[0][0] = "WARNING !";
    tables[0][1] = "a\"b\\c??d";
    tables[1][0] = "\xC9t\xE9";
    tables[10][764] = std::string("\x80\x8C", 2);
    const std::string source = lt_TablesSource(tables);
    EXPECT_EQ(source.substr(0, source.find('\n')),
              "// Generated by tools/langtables (k5_langtables) from frontend/data/english.txt, french.txt, "
              "spanish.txt, german.txt, italian.txt, danish.txt, dutch.txt, norwegian.txt, finnish.txt, "
              "swedish.txt and greek.txt; do not edit.");
    const auto has = [&](const std::string& s) { return source.find(s) != std::string::npos; };
    EXPECT_TRUE(has("#include \"frontend/fe_langtables.h\"\n"));
    EXPECT_TRUE(has("\n// english.txt\nconst uint8_t EnglishTable[] =\n    \"\\011WARNING !\"  // 1\n"));
    // Quotes and backslashes escaped, a second question mark too.
    EXPECT_TRUE(has("    \"\\010a\\042b\\134c?\\077d\"  // 2\n"));
    EXPECT_TRUE(has("    \"\\000\"  // 3\n"));
    EXPECT_TRUE(has("const uint8_t FrenchTable[] =\n    \"\\003\\311t\\351\"  // 1\n"));
    EXPECT_TRUE(has("const uint8_t PortugueseTable[] ="));
    EXPECT_TRUE(has("    \"\\002\\200\\214\";  // 765\n"));
    EXPECT_TRUE(has("const uint8_t* const fe_LanguageTables[FE_LANGUAGES] = {\n    EnglishTable,\n"));
    EXPECT_TRUE(has("    sizeof PortugueseTable - 1,\n};\n"));
}

// The road program's set: 405 texts, no font column, ten Latin languages
// with their own table names.
TEST(LangTablesRoadSet, ParsesWithoutTheFontColumnAndNamesItsTables)
{
    std::string english, translation;
    for (int c = 1; c <= lt_RoadSet.texts; ++c) {
        english += std::to_string(c) + "\t8\t-\t\"E" + std::to_string(c) + "\"\t\n";
        translation += std::to_string(c) + "\t\"T" + std::to_string(c) + "\"\n";
    }
    std::vector<LtEnglishText> texts;
    std::string error;
    ASSERT_TRUE(lt_ParseEnglish(english, "e.txt", &texts, &error, lt_RoadSet)) << error;
    ASSERT_EQ(texts.size(), 405u);
    EXPECT_EQ(texts[404].text, "E405");
    EXPECT_EQ(texts[404].room, 8);
    // A front-end line (with its font) is refused, and the front end's count.
    EXPECT_FALSE(lt_ParseEnglish(EnglishSource(), "e.txt", &texts, &error, lt_RoadSet));
    EXPECT_EQ(error, "e.txt:3: expected code, room, marks, \"text\" and where, separated by tabs");
    std::vector<LtText> translated;
    EXPECT_FALSE(lt_ParseTranslation(TranslationSource(), "f.txt", &translated, &error, lt_RoadSet));
    EXPECT_EQ(error, "f.txt: 765 codes, not 405");

    std::vector<std::vector<std::string>> tables(10, std::vector<std::string>(405, "x"));
    tables[9][404] = "\xD8";
    const std::string source = lt_TablesSource(tables, lt_RoadSet);
    EXPECT_EQ(source.substr(0, source.find('\n')),
              "// Generated by tools/langtables (k5_langtables) from road/core/data/english.txt, italian.txt, "
              "french.txt, german.txt, spanish.txt, danish.txt, dutch.txt, finnish.txt, swedish.txt and "
              "norwegian.txt; do not edit.");
    const auto has = [&](const std::string& s) { return source.find(s) != std::string::npos; };
    EXPECT_TRUE(has("#include \"road/core/rvx_langtables.h\"\n"));
    EXPECT_TRUE(has("const uint8_t RvxItalianTable[] =\n    \"\\001x\"  // 1\n"));
    EXPECT_TRUE(has("const uint8_t RvxNorwegianTable[] =\n"));
    EXPECT_TRUE(has("    \"\\001\\330\";  // 405\n"));
    EXPECT_TRUE(has("const uint8_t* const rvx_LanguageTables[RVX_LANGUAGES] = {\n    RvxEnglishTable,\n"));
    EXPECT_TRUE(has("const uint32_t rvx_LanguageTableBytes[RVX_LANGUAGES] = {\n"));
    EXPECT_EQ(lt_FindSet("road"), &lt_RoadSet);
    EXPECT_EQ(lt_FindSet("frontend"), &lt_FrontEndSet);
    EXPECT_EQ(lt_FindSet("marine"), nullptr);
}

class LangTablesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("k5_langtables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        for (int language = 0; language < LT_LANGUAGES; ++language) {
            Write(lt_Languages[language].file, language == 0 ? EnglishSource() : TranslationSource());
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::filesystem::path dir_;
};

TEST_F(LangTablesFolder, BuildsTheSourceOfElevenFiles)
{
    Write("greek.txt", TranslationSource(2, "2\t\"ΝΑΙ\""));
    std::string source, error;
    ASSERT_TRUE(lt_BuildSource(dir_.string(), &source, &error)) << error;
    EXPECT_NE(source.find("    \"\\003\\214\\200\\210\"  // 2\n"), std::string::npos);
    EXPECT_NE(source.find("    \"\\003X17\"  // 17\n"), std::string::npos);
}

TEST_F(LangTablesFolder, NamesTheFileAndCodeOfARefusedText)
{
    Write("greek.txt", TranslationSource(9, "9\t\"Ναι\""));
    std::string source, error;
    EXPECT_FALSE(lt_BuildSource(dir_.string(), &source, &error));
    EXPECT_EQ(error, "greek.txt: code 9: character U+03B1 is not in the Greek fonts' code page");
    Write("greek.txt", TranslationSource());
    Write("german.txt", TranslationSource(700, "700\t\"" + std::string(256, 'x') + "\""));
    EXPECT_FALSE(lt_BuildSource(dir_.string(), &source, &error));
    EXPECT_EQ(error, "german.txt: code 700: 256 bytes, more than a length byte counts");
    std::filesystem::remove(dir_ / "german.txt");
    EXPECT_FALSE(lt_BuildSource(dir_.string(), &source, &error));
    EXPECT_EQ(error, "cannot read " + (dir_ / "german.txt").string());
}

} // namespace
