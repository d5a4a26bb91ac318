// The object descriptions' text tables in five languages, made from their
// keyed sources (chart/xp/data/english.txt, french.txt, spanish.txt,
// german.txt, italian.txt) and the chart reader's built-in English system
// texts and attribute encodings (chart/data/ch2s57tab.cpp).
//
// A source line is a comment (#), blank, or a row:
//   W row "text"                  English word row
//   A string "text"               English attribute-name string
//   S index "reader's" "edited"   English: an edit of a reader's system text
//   T key "english" "text"        other languages: the translation of a row
//   T key "english" untranslated  other languages: the row kept in English
// with T one of W, A, S. Texts are UTF-8 in the sources, Latin-1 in the
// tables, with \" and \\ as escapes.
#pragma once

#include <string>

namespace xplang {

constexpr int kLanguages = 5;
// File stems and names of the five languages, in the order of the tables.
extern const char* const kLanguageFiles[kLanguages];
extern const char* const kLanguageNames[kLanguages];

struct Output {
    std::string words;        // xp_tlang.cpp
    std::string attributes;   // xp_attr.cpp
    std::string systemTexts;  // xp_s57cdLangTab.cpp
};

// Reads the five sources from the folder and writes the three data modules;
// false with the reasons (file:line) in error.
bool Generate(const std::string& folder, Output* out, std::string* error);

// Rewrites a language's source (not English) with every row of the current
// English: translations whose English still matches are kept, new rows and
// rows whose English changed are written untranslated, rows the English no
// longer has are dropped. The report says what changed.
bool Sync(const std::string& folder, int language, std::string* report, std::string* error);

} // namespace xplang
