// The language tables against their sources: layout, installation in the
// toolkit, the committed generated source, completeness, the code pages of
// the fonts and the room of every text.
#include "frontend/fe_langtables.h"
#include "tools/langtables/langtables.h"
#include "ui/cl_lang.h"
#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDataDir = std::string(K5_TEST_SOURCE_DIR) + "/../data";

struct Sources {
    LtSources sources;
    std::vector<std::vector<std::string>> tables;      // encoded, [language][code - 1]
};

const Sources& Loaded()
{
    static const Sources loaded = [] {
        Sources s;
        std::string error;
        if (!lt_ReadSources(kDataDir, &s.sources, &error) || !lt_EncodeTables(s.sources, &s.tables, &error)) {
            ADD_FAILURE() << error;
        }
        return s;
    }();
    return loaded;
}

const LtEnglishText& English(int code) { return Loaded().sources.english.at(code - 1); }
const std::string& Encoded(int language, int code) { return Loaded().tables.at(language).at(code - 1); }
std::string Name(int language) { return lt_Languages[language].file; }

// The counted texts of a table, walked from its start.
std::vector<std::string> Walk(const uint8_t* table, uint32_t bytes)
{
    std::vector<std::string> texts;
    uint32_t at = 0;
    while (at < bytes) {
        const uint32_t length = table[at];
        texts.emplace_back(reinterpret_cast<const char*>(table + at + 1), length);
        at += 1 + length;
    }
    EXPECT_EQ(at, bytes);
    return texts;
}

TEST(LanguageTables, ElevenTablesOf765TextsInLanguageOrder)
{
    const uint8_t* const named[FE_LANGUAGES] = {EnglishTable, FrenchTable,    SpanishTable, GermanTable,
                                                ItalianTable, DanishTable,    DutchTable,   NorwegianTable,
                                                FinnishTable, SwedishTable,   PortugueseTable};
    ASSERT_FALSE(Loaded().tables.empty());
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        EXPECT_EQ(fe_LanguageTables[language], named[language]);
        const std::vector<std::string> texts = Walk(fe_LanguageTables[language], fe_LanguageTableBytes[language]);
        ASSERT_EQ(texts.size(), static_cast<size_t>(FE_LANG_TEXTS)) << Name(language);
        for (int code = 1; code <= FE_LANG_TEXTS; ++code) {
            ASSERT_EQ(texts[code - 1], Encoded(language, code)) << Name(language) << " code " << code;
        }
    }
    // A few texts as the windows show them.
    EXPECT_EQ(Encoded(0, 15), "Searching satellites");
    EXPECT_EQ(Encoded(0, 586), "A Marker Group with ");
    EXPECT_EQ(Encoded(0, 99), "");
    EXPECT_EQ(Encoded(1, 636), "DONN\xC9" "ES TRAJET");
    EXPECT_EQ(Encoded(10, 98), "ENT = \x8C\x80\x88");
}

TEST(LanguageTables, InstalledThroughTheToolkitTheyAnswerEveryCode)
{
    cl_Reset();
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        ASSERT_EQ(cl_AddLanguage(fe_LanguageTables[language], FE_LANG_TEXTS), KTX_SUCCESS);
    }
    EXPECT_EQ(cl_GetInstalledLangs(), FE_LANGUAGES);
    for (int language = FE_LANGUAGES - 1; language >= 0; --language) {
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
        for (int code = 1; code <= FE_LANG_TEXTS; ++code) {
            const uint8_t* text = cl_GetLangString(code);
            ASSERT_NE(text, nullptr) << Name(language) << " code " << code;
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(text + 1), cl_LangStringLen(text)),
                      Encoded(language, code))
                << Name(language) << " code " << code;
        }
        EXPECT_EQ(cl_GetLangString(0), nullptr);
        EXPECT_EQ(cl_GetLangString(FE_LANG_TEXTS + 1), nullptr);
    }
    EXPECT_EQ(cl_SetLanguage(FE_LANGUAGES), WIN_ERR_RANGE);
    cl_Reset();
}

TEST(LanguageTables, CommittedSourceIsTheGeneratorsOutput)
{
    std::ifstream in(kDataDir + "/fe_langtables.cpp", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream committed;
    committed << in.rdbuf();
    std::string generated, error;
    ASSERT_TRUE(lt_BuildSource(kDataDir, &generated, &error)) << error;
    EXPECT_TRUE(committed.str() == generated)
        << "frontend/data/fe_langtables.cpp is out of date: run k5_langtables frontend/data "
           "frontend/data/fe_langtables.cpp";
}

// Every text the English table has is written in each language; a text equal
// to the English one is kept on purpose (language-independent, marked in
// the translation, or a Latin-only text in Greek), and a text marked so is
// indeed the English one.
TEST(LanguageTables, EveryLanguageHasEveryText)
{
    const LtSources& s = Loaded().sources;
    for (int language = 1; language < FE_LANGUAGES; ++language) {
        for (int code = 1; code <= FE_LANG_TEXTS; ++code) {
            const LtEnglishText& en = English(code);
            const LtText& t = s.translations[language - 1][code - 1];
            SCOPED_TRACE(Name(language) + " code " + std::to_string(code) + " \"" + t.text + "\"");
            EXPECT_EQ(t.text.empty(), en.text.empty());
            const bool kept = t.same || en.same || (language == 10 && en.latin);
            EXPECT_TRUE(t.text != en.text || en.text.empty() || kept) << "the English text, not marked";
            EXPECT_TRUE(!t.same || t.text == en.text) << "marked as the English text, which is \"" << en.text << "\"";
            // Padding at the end stays where the English pads.
            EXPECT_EQ(!t.text.empty() && t.text.back() == ' ', !en.text.empty() && en.text.back() == ' ');
        }
    }
}

// Codes that a Latin-only font shows in every language, the over-zoom
// indicator's 4 x 6 font included.
bool ShownInLatinFont(int code) { return English(code).latin; }

std::set<int> DrawableCodes(int (*init)(GrFont*))
{
    GrFont font{};
    EXPECT_EQ(init(&font), 0);
    const uint8_t* blank = fnt_Glyph(&font, 0);
    std::set<int> codes{' '};
    for (int c = 1; c < 256; ++c) {
        if (fnt_Glyph(&font, static_cast<uint8_t>(c)) != blank) {
            codes.insert(c);
        }
    }
    return codes;
}

bool IsGreekCode(int c) { return (c >= 128 && c <= 154) || c == 185 || c == 186; }

TEST(LanguageTables, EveryByteIsDrawnByTheFontsOfItsLanguage)
{
    const std::set<int> latin[] = {DrawableCodes(fnt_INIT_Quillarex06x11), DrawableCodes(fnt_INIT_Quillarex07x13),
                                   DrawableCodes(fnt_INIT_Quillarex09x15), DrawableCodes(fnt_INIT_Quillarex11x18)};
    const std::set<int> greek[] = {DrawableCodes(fnt_INIT_Quillarex06x11_gr), DrawableCodes(fnt_INIT_Quillarex07x13_gr),
                                   DrawableCodes(fnt_INIT_Quillarex09x15_gr), DrawableCodes(fnt_INIT_Quillarex11x18_gr)};
    const std::set<int> tiny = DrawableCodes(fnt_INIT_Quillarex03x05);
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        const bool isGreek = language == 10;
        for (int code = 1; code <= FE_LANG_TEXTS; ++code) {
            SCOPED_TRACE(Name(language) + " code " + std::to_string(code));
            for (unsigned char b : Encoded(language, code)) {
                for (int f = 0; f < 4; ++f) {
                    EXPECT_TRUE((isGreek ? greek : latin)[f].count(b)) << "byte " << int{b} << " font " << f + 2;
                }
                if (isGreek) {
                    // ASCII and the Greek capitals only; Latin letters where a
                    // Latin-only font shows the text.
                    EXPECT_TRUE((b >= 32 && b <= 126) || (IsGreekCode(b) && !ShownInLatinFont(code))) << int{b};
                } else {
                    EXPECT_FALSE(IsGreekCode(b)) << int{b};
                }
                if (English(code).font == 0) {
                    EXPECT_TRUE(tiny.count(b)) << "byte " << int{b} << " in the 4 x 6 font";
                }
            }
        }
    }
}

TEST(LanguageTables, EveryTextFitsItsRoom)
{
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        for (int code = 1; code <= FE_LANG_TEXTS; ++code) {
            EXPECT_LE(Encoded(language, code).size(), static_cast<size_t>(English(code).room))
                << Name(language) << " code " << code << " \"" << Encoded(language, code) << "\"";
        }
    }
}

size_t Length(int language, int code) { return Encoded(language, code).size(); }

// Places whose room is shared by several texts.
TEST(LanguageTables, SharedPlacesHoldTheirTexts)
{
    // Main menu, font 5: a row's four labels, the highlighted one long, and
    // a cell of space after each, within 231 pixels (else a label loses a
    // character). Outdoor rows, then the marine row with L/L and Port.
    const int shortLabels[] = {610, 73, 129, 346, 695, 614, 608, 609};
    const int longLabels[] = {613, 73, 129, 346, 696, 596, 619, 618};
    const int rows[][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}};
    for (int language = 0; language < FE_LANGUAGES; ++language) {
        for (int marine = 0; marine < 2; ++marine) {
            int shortOf[8], longOf[8];
            for (int i = 0; i < 8; ++i) {
                shortOf[i] = shortLabels[i];
                longOf[i] = longLabels[i];
            }
            if (marine) {
                shortOf[3] = 161;
                longOf[3] = 597;
                shortOf[4] = longOf[4] = 127;
            }
            for (const auto& row : rows) {
                for (int lit : row) {
                    for (int item1 : {73, 214}) {       // item 1 reads Info or Wpt
                        size_t sum = 0;
                        for (int i : row) {
                            const int code = i == 1 ? item1 : (i == lit ? longOf[i] : shortOf[i]);
                            sum += Length(language, code);
                        }
                        EXPECT_LE(11 * (sum + 1), 231u) << Name(language) << " main menu row with item " << lit
                                                        << (marine ? " (marine)" : "");
                    }
                }
            }
        }
        // The operation box joins its two texts with a space in font 3 within
        // its 200 pixels.
        EXPECT_LE(7 * (Length(language, 318) + 1 + Length(language, 319)), 192u) << Name(language);
        // The month names are told apart by the date field and its parser.
        std::set<std::string> months;
        for (int code = 18; code <= 29; ++code) {
            months.insert(Encoded(language, code));
        }
        EXPECT_EQ(months.size(), 12u) << Name(language);
    }
}

} // namespace
