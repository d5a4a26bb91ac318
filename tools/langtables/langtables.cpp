#include "tools/langtables/langtables.h"

#include <cstdio>
#include <fstream>
#include <sstream>

const LtLanguage lt_Languages[LT_LANGUAGES] = {
    {"EnglishTable", "english.txt", LtCodePage::Latin},
    {"FrenchTable", "french.txt", LtCodePage::Latin},
    {"SpanishTable", "spanish.txt", LtCodePage::Latin},
    {"GermanTable", "german.txt", LtCodePage::Latin},
    {"ItalianTable", "italian.txt", LtCodePage::Latin},
    {"DanishTable", "danish.txt", LtCodePage::Latin},
    {"DutchTable", "dutch.txt", LtCodePage::Latin},
    {"NorwegianTable", "norwegian.txt", LtCodePage::Latin},
    {"FinnishTable", "finnish.txt", LtCodePage::Latin},
    {"SwedishTable", "swedish.txt", LtCodePage::Latin},
    {"PortugueseTable", "greek.txt", LtCodePage::Greek},
};

namespace {

// The road program's languages by index.
constexpr LtLanguage kRoadLanguages[] = {
    {"RvxEnglishTable", "english.txt", LtCodePage::Latin},
    {"RvxItalianTable", "italian.txt", LtCodePage::Latin},
    {"RvxFrenchTable", "french.txt", LtCodePage::Latin},
    {"RvxGermanTable", "german.txt", LtCodePage::Latin},
    {"RvxSpanishTable", "spanish.txt", LtCodePage::Latin},
    {"RvxDanishTable", "danish.txt", LtCodePage::Latin},
    {"RvxDutchTable", "dutch.txt", LtCodePage::Latin},
    {"RvxFinnishTable", "finnish.txt", LtCodePage::Latin},
    {"RvxSwedishTable", "swedish.txt", LtCodePage::Latin},
    {"RvxNorwegianTable", "norwegian.txt", LtCodePage::Latin},
};

} // namespace

const LtTableSet lt_FrontEndSet = {
    "frontend", "frontend/data/", "frontend/fe_langtables.h", LT_TEXTS, LT_LANGUAGES, lt_Languages, true,
    "fe_LanguageTables", "fe_LanguageTableBytes", "FE_LANGUAGES",
};

const LtTableSet lt_RoadSet = {
    "road", "road/core/data/", "road/core/rvx_langtables.h", 405, 10, kRoadLanguages, false,
    "rvx_LanguageTables", "rvx_LanguageTableBytes", "RVX_LANGUAGES",
};

const LtTableSet* lt_FindSet(const std::string& name)
{
    for (const LtTableSet* set : {&lt_FrontEndSet, &lt_RoadSet}) {
        if (name == set->name) {
            return set;
        }
    }
    return nullptr;
}

namespace {

// Windows-1252 at 128-159 (0 where the code page has no character).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Codes that the Greek fonts draw as Greek capitals.
bool isGreekCode(unsigned code) { return (code >= 128 && code <= 154) || code == 185 || code == 186; }

int latinCode(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return static_cast<int>(c);
    }
    int code = -1;
    if (c >= 0xA0 && c <= 0xFF) {
        code = static_cast<int>(c);
    }
    for (int i = 0; i < 32 && code < 0; ++i) {
        if (kCp1252High[i] == c) {
            code = 128 + i;
        }
    }
    return code >= 0 && !isGreekCode(static_cast<unsigned>(code)) ? code : -1;
}

int greekCode(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return static_cast<int>(c);
    }
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) {
        // U+03A2 is unassigned: sigma follows rho directly.
        return 128 + static_cast<int>(c - 0x0391) - (c > 0x03A2 ? 1 : 0);
    }
    switch (c) {
    case 0x03AA: return 152;    // Ϊ
    case 0x03AB: return 153;    // Ϋ
    case 0x0386: return 154;    // Ά
    case 0x0388: return 185;    // Έ
    case 0x0389: return 186;    // Ή
    default: return -1;
    }
}

// Next code point of s at i (moved on); false for malformed UTF-8.
bool nextCodePoint(const std::string& s, size_t* i, char32_t* c)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(*i);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (extra > 0 && *i + extra >= s.size()) {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(*i + k) & 0xC0) != 0x80) {
            return false;
        }
        value = value << 6 | (byte(*i + k) & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kLeast[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        return false;
    }
    *i += 1 + extra;
    *c = value;
    return true;
}

std::string hexCodePoint(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool parseNumber(const std::string& field, int* value)
{
    if (field.empty() || field.size() > 4) {
        return false;
    }
    int v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

bool parseQuoted(const std::string& field, std::string* text)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
        return false;
    }
    *text = field.substr(1, field.size() - 2);
    return true;
}

// Walks the lines of a source that are not comments, checking that each
// starts with the next code; the handler parses the line's fields.
template <typename Handler>
bool forEachCodeLine(const std::string& content, const std::string& name, int texts, std::string* error,
                     Handler handle)
{
    std::istringstream in(content);
    std::string line;
    int lineNumber = 0;
    int expected = 1;
    const auto fail = [&](const std::string& reason) {
        *error = name + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = splitTabs(line);
        int code = 0;
        if (!parseNumber(fields[0], &code)) {
            return fail("a line must start with its text code");
        }
        if (code != expected) {
            return fail("code " + std::to_string(code) + " where code " + std::to_string(expected) + " comes next");
        }
        std::string reason;
        if (!handle(code, fields, &reason)) {
            return fail(reason);
        }
        ++expected;
    }
    if (expected != texts + 1) {
        *error = name + ": " + std::to_string(expected - 1) + " codes, not " + std::to_string(texts);
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string* content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    *content = text.str();
    return true;
}

void appendLiteralByte(std::string& out, unsigned char b, bool afterQuestionMark)
{
    // Octal escapes of three digits never run into the next character; a
    // second '?' is escaped too, so that no "??" reaches the compiler.
    if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\' || (b == '?' && afterQuestionMark)) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\%03o", b);
        out += escape;
    } else {
        out += static_cast<char>(b);
    }
}

} // namespace

bool lt_Encode(const std::string& utf8, LtCodePage page, std::string* bytes, std::string* error)
{
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!nextCodePoint(utf8, &i, &c)) {
            *error = "malformed UTF-8";
            return false;
        }
        const int code = page == LtCodePage::Latin ? latinCode(c) : greekCode(c);
        if (code < 0) {
            *error = "character " + hexCodePoint(c) + " is not in the " +
                     (page == LtCodePage::Latin ? "Latin" : "Greek") + " fonts' code page";
            return false;
        }
        out += static_cast<char>(code);
    }
    if (out.size() > static_cast<size_t>(LT_MAX_TEXT_BYTES)) {
        *error = std::to_string(out.size()) + " bytes, more than a length byte counts";
        return false;
    }
    *bytes = out;
    return true;
}

bool lt_ParseEnglish(const std::string& content, const std::string& name, std::vector<LtEnglishText>* out,
                     std::string* error, const LtTableSet& set)
{
    out->clear();
    // Without the font column the fields after the room move one place up.
    const size_t shift = set.fontColumn ? 0 : 1;
    return forEachCodeLine(content, name, set.texts, error,
                           [&](int code, const std::vector<std::string>& f, std::string* reason) {
        LtEnglishText t;
        t.code = code;
        if (f.size() != 6 - shift || !parseNumber(f[1], &t.room) || (set.fontColumn && !parseNumber(f[2], &t.font)) ||
            !parseQuoted(f[4 - shift], &t.text)) {
            *reason = set.fontColumn ? "expected code, room, font, marks, \"text\" and where, separated by tabs"
                                     : "expected code, room, marks, \"text\" and where, separated by tabs";
            return false;
        }
        if (t.font > 11) {
            *reason = "font " + f[2] + " is not one of the slots 0-11";
            return false;
        }
        if (f[3 - shift] != "-") {
            std::istringstream marks(f[3 - shift]);
            std::string mark;
            while (std::getline(marks, mark, ',')) {
                if (mark == "written") {
                    t.written = true;
                } else if (mark == "same") {
                    t.same = true;
                } else if (mark == "latin") {
                    t.latin = true;
                } else {
                    *reason = "unknown mark \"" + mark + "\"";
                    return false;
                }
            }
        }
        t.where = f[5 - shift];
        out->push_back(t);
        return true;
    });
}

bool lt_ParseTranslation(const std::string& content, const std::string& name, std::vector<LtText>* out,
                         std::string* error, const LtTableSet& set)
{
    out->clear();
    return forEachCodeLine(content, name, set.texts, error, [&](int code, const std::vector<std::string>& f, std::string* reason) {
        LtText t;
        t.code = code;
        const bool marked = f.size() == 3 && f[2] == "same";
        if ((f.size() != 2 && !marked) || !parseQuoted(f[1], &t.text)) {
            *reason = "expected code and \"text\", and \"same\" for a text kept as in English, separated by tabs";
            return false;
        }
        t.same = marked;
        out->push_back(t);
        return true;
    });
}

bool lt_ReadSources(const std::string& dataDir, LtSources* sources, std::string* error, const LtTableSet& set)
{
    sources->english.clear();
    sources->translations.assign(set.languages - 1, {});
    for (int language = 0; language < set.languages; ++language) {
        const char* file = set.language[language].file;
        const std::string path = dataDir + "/" + file;
        std::string content;
        if (!readFile(path, &content)) {
            *error = "cannot read " + path;
            return false;
        }
        const bool parsed =
            language == 0 ? lt_ParseEnglish(content, file, &sources->english, error, set)
                          : lt_ParseTranslation(content, file, &sources->translations[language - 1], error, set);
        if (!parsed) {
            return false;
        }
    }
    return true;
}

bool lt_EncodeTables(const LtSources& sources, std::vector<std::vector<std::string>>* tables, std::string* error,
                     const LtTableSet& set)
{
    tables->assign(set.languages, std::vector<std::string>(set.texts));
    if (sources.english.size() != static_cast<size_t>(set.texts) ||
        sources.translations.size() != static_cast<size_t>(set.languages - 1)) {
        *error = "the sources must hold " + std::to_string(set.languages) + " languages";
        return false;
    }
    for (int language = 0; language < set.languages; ++language) {
        const LtLanguage& lang = set.language[language];
        for (int i = 0; i < set.texts; ++i) {
            const std::string& text = language == 0 ? sources.english[i].text
                                                    : sources.translations[language - 1].at(i).text;
            std::string reason;
            if (!lt_Encode(text, lang.codePage, &(*tables)[language][i], &reason)) {
                *error = std::string(lang.file) + ": code " + std::to_string(i + 1) + ": " + reason;
                return false;
            }
        }
    }
    return true;
}

std::string lt_TablesSource(const std::vector<std::vector<std::string>>& tables, const LtTableSet& set)
{
    std::string out = "// Generated by tools/langtables (k5_langtables) from " + std::string(set.dataDir);
    for (int language = 0; language < set.languages; ++language) {
        out += language == 0 ? "" : language == set.languages - 1 ? " and " : ", ";
        out += set.language[language].file;
    }
    out += "; do not edit.\n";
    out += "#include \"" + std::string(set.header) + "\"\n";
    for (int language = 0; language < set.languages; ++language) {
        out += "\n// " + std::string(set.language[language].file) + "\n";
        out += "const uint8_t " + std::string(set.language[language].table) + "[] =\n";
        for (int i = 0; i < set.texts; ++i) {
            const std::string& text = tables[language][i];
            std::string line = "    \"";
            appendLiteralByte(line, static_cast<unsigned char>(text.size()), false);
            for (size_t k = 0; k < text.size(); ++k) {
                appendLiteralByte(line, static_cast<unsigned char>(text[k]), k > 0 && text[k - 1] == '?');
            }
            line += "\"";
            out += line + (i + 1 == set.texts ? ";" : "") + "  // " + std::to_string(i + 1) + "\n";
        }
    }
    out += "\nconst uint8_t* const " + std::string(set.tablesArray) + "[" + set.languagesConstant + "] = {\n";
    for (int language = 0; language < set.languages; ++language) {
        out += "    " + std::string(set.language[language].table) + ",\n";
    }
    out += "};\n\n// Without the terminating zero of each literal.\n";
    out += "const uint32_t " + std::string(set.bytesArray) + "[" + set.languagesConstant + "] = {\n";
    for (int language = 0; language < set.languages; ++language) {
        out += "    sizeof " + std::string(set.language[language].table) + " - 1,\n";
    }
    out += "};\n";
    return out;
}

bool lt_BuildSource(const std::string& dataDir, std::string* source, std::string* error, const LtTableSet& set)
{
    LtSources sources;
    std::vector<std::vector<std::string>> tables;
    if (!lt_ReadSources(dataDir, &sources, error, set) || !lt_EncodeTables(sources, &tables, error, set)) {
        return false;
    }
    *source = lt_TablesSource(tables, set);
    return true;
}
