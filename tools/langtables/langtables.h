// Reads the text sources of a set of language tables (one UTF-8 file a
// language) and writes them as the C++ source of its counted-text tables.
// Two sets: the front end's (frontend/data/, the default of every function)
// and the road program's (road/core/data/).
#pragma once

#include <string>
#include <vector>

// The front end's set.
constexpr int LT_TEXTS = 765;
constexpr int LT_LANGUAGES = 11;
constexpr int LT_MAX_TEXT_BYTES = 255;      // one length byte

// Windows-1252 without the codes that the Greek fonts give to Greek
// capitals (128-154, 185, 186), or the Greek fonts' code page: ASCII and
// the Greek capitals of the fonts (ui/data/README.md).
enum class LtCodePage { Latin, Greek };

struct LtLanguage {
    const char* table;          // symbol of the table, "EnglishTable"
    const char* file;           // source file in the data folder
    LtCodePage codePage;
};

// The front end's eleven languages in the order of their language codes
// (0 English ... 10 Greek, held in the table named PortugueseTable).
extern const LtLanguage lt_Languages[LT_LANGUAGES];

// A set of tables: its texts, its languages (English first) and the names
// the generated source defines.
struct LtTableSet {
    const char* name;           // the tool's name for it: "frontend", "road"
    const char* dataDir;        // its folder in the tree, "frontend/data/"
    const char* header;         // the header the generated source includes
    int texts;
    int languages;
    const LtLanguage* language; // [languages]
    bool fontColumn;            // English lines give a font slot
    const char* tablesArray;    // "fe_LanguageTables"
    const char* bytesArray;     // "fe_LanguageTableBytes"
    const char* languagesConstant;  // "FE_LANGUAGES"
};

// The front end's set, and the road program's: 405 texts in English,
// Italian, French, German, Spanish, Danish, Dutch, Finnish, Swedish and
// Norwegian (its language indexes 0-9), all in the Latin code page.
extern const LtTableSet lt_FrontEndSet;
extern const LtTableSet lt_RoadSet;

// The set of that name, or null.
const LtTableSet* lt_FindSet(const std::string& name);

struct LtEnglishText {
    int code = 0;
    int room = 0;               // characters its narrowest place allows
    int font = 0;               // font slot of its main window
    bool written = false;       // written for its window (no window gave it)
    bool same = false;          // language-independent
    bool latin = false;         // also shown in a Latin-only font
    std::string text;           // UTF-8
    std::string where;
};

struct LtText {
    int code = 0;
    std::string text;           // UTF-8
    bool same = false;          // equal to the English text on purpose
};

struct LtSources {
    std::vector<LtEnglishText> english;                 // codes 1..texts
    std::vector<std::vector<LtText>> translations;      // languages 1..languages - 1
};

// Each parser takes a whole file and its name for the messages, and answers
// false with "name:line: reason" when the file is not well formed: lines
// "code<TAB>room<TAB>font<TAB>marks<TAB>"text"<TAB>where" (English; without
// the font field in a set without the font column) or
// "code<TAB>"text"[<TAB>same]" (the others), every code 1..texts once and in
// order, comment lines starting with '#'.
bool lt_ParseEnglish(const std::string& content, const std::string& name, std::vector<LtEnglishText>* out,
                     std::string* error, const LtTableSet& set = lt_FrontEndSet);
bool lt_ParseTranslation(const std::string& content, const std::string& name, std::vector<LtText>* out,
                         std::string* error, const LtTableSet& set = lt_FrontEndSet);

// UTF-8 to the code page; false with the reason for malformed UTF-8, a
// character the code page cannot encode or more than LT_MAX_TEXT_BYTES bytes.
bool lt_Encode(const std::string& utf8, LtCodePage page, std::string* bytes, std::string* error);

// Reads the files of a set from a folder.
bool lt_ReadSources(const std::string& dataDir, LtSources* sources, std::string* error,
                    const LtTableSet& set = lt_FrontEndSet);

// The encoded texts, [language][code - 1]; false with "file: code n: reason".
bool lt_EncodeTables(const LtSources& sources, std::vector<std::vector<std::string>>* tables, std::string* error,
                     const LtTableSet& set = lt_FrontEndSet);

// The C++ source defining the tables: each a string literal of counted texts
// (length byte, text), one line a code, and the tables' addresses and sizes
// declared in the set's header. Its first line names this tool and the
// sources.
std::string lt_TablesSource(const std::vector<std::vector<std::string>>& tables,
                            const LtTableSet& set = lt_FrontEndSet);

// Reads, encodes and writes the source in one go.
bool lt_BuildSource(const std::string& dataDir, std::string* source, std::string* error,
                    const LtTableSet& set = lt_FrontEndSet);
