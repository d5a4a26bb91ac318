#include "tools/xplang/xplang.h"

#include "chart/ch2_s57.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace xplang {

const char* const kLanguageFiles[kLanguages] = {"english", "french", "spanish", "german", "italian"};
const char* const kLanguageNames[kLanguages] = {"English", "French", "Spanish", "German", "Italian"};

namespace {

constexpr int kWordRows = 198;
constexpr int kAttributeStrings = 261;
constexpr int kAttributeCodes = 261;
constexpr int kSystemTexts = CH2_SYSTEM_TEXTS;
constexpr size_t kLongestWord = 49;
constexpr size_t kLongestText = 50;
// Attribute codes 244-257 name strings code + 3: strings 245 "Route" and
// 246 "Trail" head the outdoor details and stand before the names of the
// codes from 244 on.
constexpr int kFirstShiftedCode = 244;
constexpr int kLastShiftedCode = 257;
// Short and detailed class descriptions: pairs from 2419 for the classes
// 0-159, from 2339 + 2 x 200 for the classes 200-218.
constexpr int kFirstPair = 2419;
constexpr int kLastCatalogueClass = 159;
constexpr int kOwnPairBase = 2339;
constexpr int kFirstOwnClass = 200;
constexpr int kLastOwnClass = 218;
constexpr char kUntranslated[] = "untranslated";
constexpr char kDataFolder[] = "chart/xp/data/";

// ---- Sources ----

struct Row {
    char table = 0;        // 'W', 'A' or 'S'
    int key = 0;
    std::vector<std::string> texts;  // Latin-1
    bool untranslated = false;
    int line = 0;
};

struct Source {
    std::string name;                 // "french.txt"
    std::vector<std::string> header;  // the comment lines before the first row
    std::vector<Row> rows;
};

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

// The glyphs the popup fonts draw in the Latin-1 range.
bool drawable(unsigned code)
{
    return code == 32 || (code >= 33 && code <= 127) || (code >= 161 && code <= 165) || code == 167 ||
           code == 169 || code == 176 || code == 177 || code == 181 || code == 182 || code >= 191;
}

// UTF-8 to Latin-1; false at the first character outside the drawable set.
bool toLatin1(const std::string& utf8, std::string* out, std::string* why)
{
    out->clear();
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        size_t n = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
            code = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            n = 2;
        }
        if ((c >= 0x80 && n == 1) || code > 0xFF) {
            *why = "a character outside Latin-1";
            return false;
        }
        if (!drawable(code)) {
            *why = "the character " + std::to_string(code) + ", which the fonts do not draw";
            return false;
        }
        out->push_back(static_cast<char>(code));
        i += n;
    }
    return true;
}

std::string toUtf8(const std::string& latin1)
{
    std::string out;
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string quoted(const std::string& latin1)
{
    std::string out = "\"";
    for (char c : toUtf8(latin1)) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

class Parser {
public:
    Parser(const std::string& name, std::string* error) : name_(name), error_(error) {}

    bool Parse(const std::string& content, Source* source)
    {
        source->name = name_;
        std::istringstream lines(content);
        std::string text;
        bool rowsStarted = false;
        while (std::getline(lines, text)) {
            ++line_;
            if (!text.empty() && text.back() == '\r') {
                text.pop_back();
            }
            pos_ = 0;
            text_ = &text;
            skipBlanks();
            if (pos_ == text.size() || text[pos_] == '#') {
                if (!rowsStarted && pos_ < text.size()) {
                    source->header.push_back(text);
                }
                continue;
            }
            rowsStarted = true;
            Row row;
            if (!parseRow(&row)) {
                return false;
            }
            source->rows.push_back(row);
        }
        return true;
    }

private:
    bool fail(const std::string& why)
    {
        *error_ += name_ + ":" + std::to_string(line_) + ": " + why + "\n";
        return false;
    }

    void skipBlanks()
    {
        while (pos_ < text_->size() && ((*text_)[pos_] == ' ' || (*text_)[pos_] == '\t')) {
            ++pos_;
        }
    }

    bool parseRow(Row* row)
    {
        row->line = line_;
        const char table = (*text_)[pos_++];
        if (table != 'W' && table != 'A' && table != 'S') {
            return fail("a row starts with W, A or S");
        }
        row->table = table;
        skipBlanks();
        size_t digits = pos_;
        while (digits < text_->size() && (*text_)[digits] >= '0' && (*text_)[digits] <= '9') {
            ++digits;
        }
        if (digits == pos_ || digits - pos_ > 5) {
            return fail("a row number is missing");
        }
        row->key = std::stoi(text_->substr(pos_, digits - pos_));
        pos_ = digits;
        for (;;) {
            skipBlanks();
            if (pos_ == text_->size()) {
                break;
            }
            if ((*text_)[pos_] == '"') {
                std::string value;
                if (!parseQuoted(&value)) {
                    return false;
                }
                row->texts.push_back(value);
            } else if (text_->compare(pos_, sizeof kUntranslated - 1, kUntranslated) == 0) {
                row->untranslated = true;
                pos_ += sizeof kUntranslated - 1;
            } else {
                return fail("expected a quoted text or \"untranslated\"");
            }
        }
        if (row->texts.empty() || row->texts.size() > 2 || (row->untranslated && row->texts.size() != 1)) {
            return fail("a row holds one or two texts, or a text and \"untranslated\"");
        }
        return true;
    }

    bool parseQuoted(std::string* latin1)
    {
        std::string utf8;
        ++pos_;
        while (pos_ < text_->size() && (*text_)[pos_] != '"') {
            if ((*text_)[pos_] == '\\' && pos_ + 1 < text_->size()) {
                ++pos_;
            }
            utf8.push_back((*text_)[pos_++]);
        }
        if (pos_ == text_->size()) {
            return fail("a text is not closed");
        }
        ++pos_;
        std::string why;
        if (!toLatin1(utf8, latin1, &why)) {
            return fail("the text " + quoted(utf8) + " holds " + why);
        }
        return true;
    }

    std::string name_;
    std::string* error_;
    int line_ = 0;
    size_t pos_ = 0;
    const std::string* text_ = nullptr;
};

bool readSource(const std::string& folder, int language, Source* source, std::string* error)
{
    const std::string name = std::string(kLanguageFiles[language]) + ".txt";
    std::string content;
    if (!readFile(folder + "/" + name, &content)) {
        *error += name + ": cannot be read\n";
        return false;
    }
    return Parser(name, error).Parse(content, source);
}

// ---- The tables of one language ----

struct Tables {
    std::vector<std::string> words;       // rows 1-198 at [1..198]
    std::vector<std::string> attributes;  // strings 1-261 at [1..261]
    std::vector<std::string> system;      // indices 0-2776
    int untranslated[3] = {};             // W, A, S
};

bool isDetailedDescription(int index)
{
    if (index >= kFirstPair + 1 && index <= kFirstPair + 2 * kLastCatalogueClass + 1) {
        return (index - kFirstPair) % 2 == 1;
    }
    if (index >= kOwnPairBase + 2 * kFirstOwnClass + 1 && index <= kOwnPairBase + 2 * kLastOwnClass + 1) {
        return (index - kOwnPairBase) % 2 == 1;
    }
    return false;
}

std::string rowName(char table, int key) { return std::string(1, table) + " " + std::to_string(key); }

class Checker {
public:
    Checker(const Source& source, std::string* error) : source_(source), error_(error) {}

    bool Fail(const Row& row, const std::string& why)
    {
        *error_ += source_.name + ":" + std::to_string(row.line) + ": " + rowName(row.table, row.key) + ": " +
                   why + "\n";
        ok_ = false;
        return false;
    }
    bool Fail(const std::string& why)
    {
        *error_ += source_.name + ": " + why + "\n";
        ok_ = false;
        return false;
    }
    bool ok() const { return ok_; }

private:
    const Source& source_;
    std::string* error_;
    bool ok_ = true;
};

void checkLength(Checker* check, const Row& row, const std::string& text, size_t longest)
{
    if (text.size() > longest) {
        check->Fail(row, "longer than " + std::to_string(longest) + " characters: " + quoted(text));
    }
}

size_t longestOf(char table) { return table == 'W' ? kLongestWord : kLongestText; }

// The English tables: word rows and attribute names from the source, the
// reader's system texts with the detailed class descriptions emptied and
// the source's edits applied.
bool englishTables(const Source& source, Tables* english, std::string* error)
{
    Checker check(source, error);
    english->words.assign(kWordRows + 1, "");
    english->attributes.assign(kAttributeStrings + 1, "");
    english->system.assign(kSystemTexts, "");
    for (int i = 0; i < kSystemTexts; ++i) {
        if (!isDetailedDescription(i)) {
            english->system[i] = cglSystemTextResourcesEnglish[i];
        }
    }
    std::map<std::pair<char, int>, bool> seen;
    for (const Row& row : source.rows) {
        if (seen[{row.table, row.key}]) {
            check.Fail(row, "given twice");
            continue;
        }
        seen[{row.table, row.key}] = true;
        if (row.untranslated) {
            check.Fail(row, "English rows are never untranslated");
            continue;
        }
        if (row.table == 'W' || row.table == 'A') {
            const int count = row.table == 'W' ? kWordRows : kAttributeStrings;
            if (row.key < 1 || row.key > count || row.texts.size() != 1) {
                check.Fail(row, "not a row of the table, or not one text");
                continue;
            }
            checkLength(&check, row, row.texts[0], longestOf(row.table));
            (row.table == 'W' ? english->words : english->attributes)[row.key] = row.texts[0];
            continue;
        }
        if (row.key >= kSystemTexts || row.texts.size() != 2) {
            check.Fail(row, "an edit names an index below 2777, the reader's text and the edited one");
            continue;
        }
        if (row.texts[0] != english->system[row.key]) {
            check.Fail(row, "the reader's text is now " + quoted(english->system[row.key]));
            continue;
        }
        english->system[row.key] = row.texts[1];
    }
    for (int n = 1; n <= kWordRows; ++n) {
        if (!seen[{'W', n}] || english->words[n].empty()) {
            check.Fail("word row " + std::to_string(n) + " is missing or empty");
        }
    }
    for (int n = 1; n <= kAttributeStrings; ++n) {
        if (!seen[{'A', n}]) {
            check.Fail("attribute-name string " + std::to_string(n) + " is missing");
        }
    }
    for (int i = 0; i < kSystemTexts; ++i) {
        if (english->system[i].size() > kLongestText) {
            check.Fail("system text " + std::to_string(i) + " is longer than 50 characters: " +
                       quoted(english->system[i]) + "; shorten it with an S row");
        }
    }
    return check.ok();
}

// Every row a translation must list: the English rows with a text.
std::vector<Row> expectedRows(const Tables& english)
{
    std::vector<Row> rows;
    auto add = [&rows](char table, int key, const std::string& text) {
        if (!text.empty()) {
            Row row;
            row.table = table;
            row.key = key;
            row.texts = {text};
            rows.push_back(row);
        }
    };
    for (int n = 1; n <= kWordRows; ++n) {
        add('W', n, english.words[n]);
    }
    for (int n = 1; n <= kAttributeStrings; ++n) {
        add('A', n, english.attributes[n]);
    }
    for (int i = 0; i < kSystemTexts; ++i) {
        add('S', i, english.system[i]);
    }
    return rows;
}

int tableIndex(char table) { return table == 'W' ? 0 : table == 'A' ? 1 : 2; }

std::string& textOf(Tables* tables, char table, int key)
{
    return table == 'W' ? tables->words[key] : table == 'A' ? tables->attributes[key] : tables->system[key];
}

bool translatedTables(const Source& source, const Tables& english, Tables* out, std::string* error)
{
    Checker check(source, error);
    *out = english;
    std::map<std::pair<char, int>, const Row*> given;
    for (const Row& row : source.rows) {
        if (given.count({row.table, row.key})) {
            check.Fail(row, "given twice");
        }
        given[{row.table, row.key}] = &row;
    }
    std::map<std::pair<char, int>, bool> expected;
    for (const Row& want : expectedRows(english)) {
        expected[{want.table, want.key}] = true;
        auto found = given.find({want.table, want.key});
        if (found == given.end()) {
            check.Fail("row " + rowName(want.table, want.key) + " " + quoted(want.texts[0]) + " is missing");
            continue;
        }
        const Row& row = *found->second;
        if (row.texts[0] != want.texts[0]) {
            check.Fail(row, "the English is now " + quoted(want.texts[0]));
            continue;
        }
        if (row.untranslated) {
            ++out->untranslated[tableIndex(row.table)];
            continue;
        }
        if (row.texts.size() != 2 || row.texts[1].empty()) {
            check.Fail(row, "a translation, or \"untranslated\", follows the English");
            continue;
        }
        checkLength(&check, row, row.texts[1], longestOf(row.table));
        textOf(out, row.table, row.key) = row.texts[1];
    }
    for (const Row& row : source.rows) {
        if (!expected.count({row.table, row.key})) {
            check.Fail(row, "the English has no such row");
        }
    }
    return check.ok();
}

// ---- Writing the data modules ----

std::string cLiteral(const std::string& bytes)
{
    std::string out = "\"";
    char octal[8];
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c >= 32 && c < 127) {
            out.push_back(ch);
        } else {
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

std::string counted(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

std::string header(bool withReaderTables)
{
    std::string out = "// Generated by tools/xplang (k5_xplang) from ";
    for (int l = 0; l < kLanguages; ++l) {
        out += std::string(l == 0 ? kDataFolder : l == kLanguages - 1 ? " and " : ", ") + kLanguageFiles[l] + ".txt";
    }
    if (withReaderTables) {
        out += " with chart/data/ch2s57tab.cpp";
    }
    return out + "; do not edit.\n#include \"chart/xp/xp_tables.h\"\n\n";
}

// One table of counted strings, one string a line, then the final empty
// string: the data (in the anonymous namespace) and the table's definition,
// whose count includes the final string.
struct StringTable {
    std::string data;
    std::string definition;
};

StringTable stringTable(const std::string& symbol, const std::vector<std::string>& strings)
{
    const std::string data = "k" + symbol.substr(3);
    StringTable out;
    out.data = "const char " + data + "[] =\n";
    char number[24];
    for (size_t n = 0; n <= strings.size(); ++n) {
        std::snprintf(number, sizeof number, "    /* %4zu */ ", n + 1);
        out.data += number + cLiteral(counted(n < strings.size() ? strings[n] : "")) +
                    (n < strings.size() ? "\n" : ";\n\n");
    }
    out.definition = "const XpStringTable " + symbol + " = {" + data + ", sizeof " + data + " - 1, " +
                     std::to_string(strings.size() + 1) + "};\n";
    return out;
}

std::string numberArray(const std::string& declaration, const std::vector<uint32_t>& numbers)
{
    std::string out = declaration + " = {\n";
    for (size_t i = 0; i < numbers.size(); i += 10) {
        char first[32];
        std::snprintf(first, sizeof first, "    /* %4zu */", i);
        out += first;
        for (size_t j = i; j < i + 10 && j < numbers.size(); ++j) {
            out += " " + std::to_string(numbers[j]) + ",";
        }
        out += "\n";
    }
    return out + "};\n";
}

std::vector<std::string> rowsFrom(const std::vector<std::string>& table)
{
    return std::vector<std::string>(table.begin() + 1, table.end());
}

// The string of each system-text index: one string per English text in index
// order, the empty ones sharing one empty string.
std::vector<uint32_t> systemStringNumbers(const Tables& english)
{
    std::vector<uint32_t> numbers(kSystemTexts);
    uint32_t next = 1;
    uint32_t empty = 0;
    for (int i = 0; i < kSystemTexts; ++i) {
        if (english.system[i].empty()) {
            if (empty == 0) {
                empty = next++;
            }
            numbers[i] = empty;
        } else {
            numbers[i] = next++;
        }
    }
    return numbers;
}

std::vector<std::string> systemStrings(const Tables& tables, const std::vector<uint32_t>& numbers)
{
    std::vector<std::string> strings;
    for (int i = 0; i < kSystemTexts; ++i) {
        if (numbers[i] > strings.size()) {
            strings.push_back(tables.system[i]);
        }
    }
    return strings;
}

std::string tableSymbol(int language, const char* table)
{
    return std::string("xp_") + kLanguageNames[language] + table;
}

std::string encodingRow(const AttributeEncoding& e)
{
    char line[96];
    const std::string type = e.storageType ? std::string("'") + e.storageType + "'" : "0";
    std::snprintf(line, sizeof line, "    {%s, %u, %s, %u, %u, %u},\n", cLiteral(e.acronym).c_str(),
                  unsigned{e.code}, type.c_str(), unsigned{e.defaultUnits}, unsigned{e.unitSource},
                  unsigned{e.parameter});
    return line;
}

void writeModules(const Tables (&tables)[kLanguages], Output* out)
{
    const std::vector<uint32_t> numbers = systemStringNumbers(tables[0]);
    StringTable words, attributes, system;
    for (int l = 0; l < kLanguages; ++l) {
        for (auto [table, symbol, strings] :
             {std::tuple{&words, tableSymbol(l, "Table"), rowsFrom(tables[l].words)},
              std::tuple{&attributes, tableSymbol(l, "AttributeTable"), rowsFrom(tables[l].attributes)},
              std::tuple{&system, tableSymbol(l, "SystemTextResourcesTable"), systemStrings(tables[l], numbers)}}) {
            const StringTable one = stringTable(symbol, strings);
            table->data += one.data;
            table->definition += one.definition;
        }
    }
    auto module = [](bool withReaderTables, const StringTable& table) {
        return header(withReaderTables) + "namespace {\n\n" + table.data + "} // namespace\n\n" + table.definition;
    };
    out->words = module(false, words);
    out->attributes = module(false, attributes);
    out->systemTexts = module(true, system);

    std::vector<uint32_t> nameStrings(kAttributeCodes);
    for (int code = 0; code < kAttributeCodes; ++code) {
        const bool shifted = code >= kFirstShiftedCode && code <= kLastShiftedCode;
        // Codes past the encoding table name the final empty string.
        nameStrings[code] = static_cast<uint32_t>(shifted                     ? code + 3
                                                  : code > kLastShiftedCode ? kAttributeStrings
                                                                            : code + 1);
    }
    out->attributes += "\n" + numberArray("const uint32_t LLextendS57AttributeEncodingTextTable[XP_ATTRIBUTE_CODES]",
                                          nameStrings);
    out->systemTexts += "\n" + numberArray("const uint32_t xp_SystemTextResourcesLL[XP_SYSTEM_TEXT_INDICES]", numbers);
    out->systemTexts += "\nconst AttributeEncoding xp_sglAttributeEncodingTable[XP_ATTRIBUTE_CODES] = {\n";
    for (int row = 0; row < kAttributeCodes; ++row) {
        out->systemTexts += encodingRow(row < CH2_ATTRIBUTE_ROWS ? sglAttributeEncodingTable[row] : AttributeEncoding{});
    }
    out->systemTexts += "};\n";
}

std::string rowLine(const Row& row)
{
    std::string out = rowName(row.table, row.key) + " " + quoted(row.texts[0]);
    if (row.untranslated) {
        return out + " " + kUntranslated;
    }
    return out + " " + quoted(row.texts[1]);
}

bool loadAll(const std::string& folder, Tables (&tables)[kLanguages], Source (&sources)[kLanguages],
             std::string* error)
{
    bool ok = true;
    for (int l = 0; l < kLanguages; ++l) {
        ok = readSource(folder, l, &sources[l], error) && ok;
    }
    if (!ok || !englishTables(sources[0], &tables[0], error)) {
        return false;
    }
    for (int l = 1; l < kLanguages; ++l) {
        ok = translatedTables(sources[l], tables[0], &tables[l], error) && ok;
    }
    return ok;
}

} // namespace

bool Generate(const std::string& folder, Output* out, std::string* error)
{
    static_assert(sizeof(AttributeEncoding) == 16, "the encoding rows are 16-byte records");
    Tables tables[kLanguages];
    Source sources[kLanguages];
    error->clear();
    if (!loadAll(folder, tables, sources, error)) {
        return false;
    }
    writeModules(tables, out);
    return true;
}

bool Sync(const std::string& folder, int language, std::string* report, std::string* error)
{
    error->clear();
    report->clear();
    if (language < 1 || language >= kLanguages) {
        *error = "only the four translations are synchronised\n";
        return false;
    }
    Source english, source;
    Tables englishOnly;
    if (!readSource(folder, 0, &english, error) || !englishTables(english, &englishOnly, error)) {
        return false;
    }
    std::string ignored;
    readSource(folder, language, &source, &ignored);
    std::map<std::pair<char, int>, const Row*> given;
    for (const Row& row : source.rows) {
        given[{row.table, row.key}] = &row;
    }
    int kept = 0, added = 0, changed = 0;
    std::string body;
    char section = 0;
    for (Row row : expectedRows(englishOnly)) {
        if (row.table != section) {
            section = row.table;
            body += section == 'W'   ? "\n# Word rows.\n"
                    : section == 'A' ? "\n# Attribute-name strings.\n"
                                     : "\n# System texts, by index.\n";
        }
        auto found = given.find({row.table, row.key});
        if (found != given.end() && found->second->texts[0] == row.texts[0]) {
            row = *found->second;
            ++kept;
        } else {
            row.untranslated = true;
            ++(found == given.end() ? added : changed);
        }
        body += rowLine(row) + "\n";
    }
    std::string content;
    for (const std::string& line : source.header) {
        content += line + "\n";
    }
    if (source.header.empty()) {
        content += std::string("# ") + kLanguageNames[language] +
                   " word rows, attribute names and system texts: each row keyed,\n"
                   "# with its English beside it, then the translation or \"untranslated\".\n";
    }
    content += body;
    const std::string path = folder + "/" + kLanguageFiles[language] + ".txt";
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        *error = path + ": cannot be written\n";
        return false;
    }
    *report = std::to_string(kept) + " rows kept, " + std::to_string(added) + " added untranslated, " +
              std::to_string(changed) + " whose English changed now untranslated, " +
              std::to_string(static_cast<int>(source.rows.size()) - kept - changed) + " dropped\n";
    return true;
}

} // namespace xplang
