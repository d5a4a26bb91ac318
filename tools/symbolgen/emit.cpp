// Writing the generated sources: every bitmap of a table in the layout the
// graphics library prints (4-bit pixels, high nibble first, rows padded,
// bottom row first), its pivots, and the fill patterns (1 bit per pixel,
// rows from the top, right aligned in whole bytes).
#include "tools/symbolgen/symbolgen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace {

std::string Hex(uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The header constant of a table: PL_ and the name in capitals.
std::string Constant(const std::string& name)
{
    std::string upper;
    for (char c : name) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper.rfind("PL_", 0) == 0 ? upper : "PL_" + upper;
}

const SymSymbol* SymbolAt(const SymDocument& document, int table, int index)
{
    for (const SymSymbol& symbol : document.symbols) {
        for (const SymSlot& slot : symbol.slots) {
            if (slot.table == table && slot.index == index) {
                return &symbol;
            }
        }
    }
    return nullptr;
}

std::string Comment(int index, const SymSymbol* symbol)
{
    return "// " + std::to_string(index) + ": " + (symbol ? symbol->meaning : std::string("not used"));
}

void BitmapRows(const SymImage& image, const SymTable& table, std::string* out)
{
    for (int row = table.height - 1; row >= 0; --row) {
        std::string line = "    ";
        for (int b = 0; b < table.bytesPerRow; ++b) {
            const int x = 2 * b;
            const uint8_t hi = x < image.width ? image.At(x, row) : SYM_TRANSPARENT;
            const uint8_t lo = x + 1 < image.width ? image.At(x + 1, row) : SYM_TRANSPARENT;
            line += Hex(static_cast<uint8_t>(hi << 4 | lo)) + ",";
        }
        *out += line + "\n";
    }
}

void PatternRows(const SymImage& mask, std::string* out)
{
    const int rowBytes = (mask.width + 7) / 8, rest = mask.width % 8;
    for (int row = 0; row < mask.height; ++row) {
        std::vector<uint8_t> bytes(static_cast<size_t>(rowBytes), 0);
        for (int c = 0; c < mask.width; ++c) {
            if (mask.At(c, row)) {
                const int k = rest ? c + 8 - rest : c;
                bytes[static_cast<size_t>(k / 8)] |= static_cast<uint8_t>(1 << (k % 8));
            }
        }
        std::string line = "    ";
        for (uint8_t b : bytes) {
            line += Hex(b) + ",";
        }
        *out += line + "\n";
    }
}

bool BitmapTable(const SymDocument& document, const SymTable& table, std::string* out, std::string* error)
{
    const std::string constant = Constant(table.name);
    *out += "\nstatic_assert(" + constant + ".id == " + std::to_string(table.id) + " && " + constant +
            ".width == " + std::to_string(table.width) + " && " + constant + ".height == " +
            std::to_string(table.height) + " && " + constant + ".bytesPerRow == " + std::to_string(table.bytesPerRow) +
            " && " + constant + ".bytesPerBitmap == " + std::to_string(table.bytesPerRow * table.height) + " && " +
            constant + ".count == " + std::to_string(table.count) + ");\n\n";
    *out += "// " + std::to_string(table.id) + " " + table.name + ": " + std::to_string(table.count) + " bitmaps of " +
            std::to_string(table.width) + " x " + std::to_string(table.height) + ", bottom row first.\n";
    *out += "const uint8_t " + table.name + "[] = {\n";
    std::vector<SymImage> images;
    const SymImage blank{table.width, table.height,
                         std::vector<uint8_t>(static_cast<size_t>(table.width) * table.height, SYM_TRANSPARENT), 0, 0};
    for (int index = 0; index < table.count; ++index) {
        const SymSymbol* symbol = SymbolAt(document, table.id, index);
        SymImage image = blank;
        if (symbol && !sym_RenderSymbol(document, *symbol, table, &image, error)) {
            return false;
        }
        if (std::any_of(image.pixels.begin(), image.pixels.end(), [](uint8_t c) { return c >= SYM_EXTRA_COLOURS; })) {
            *error = table.name + ": a colour beyond the palette in a 4-bit table (line " +
                     std::to_string(symbol->line) + ")";
            return false;
        }
        *out += "    " + Comment(index, symbol) + "\n";
        BitmapRows(image, table, out);
        images.push_back(image);
    }
    *out += "};\nstatic_assert(sizeof(" + table.name + ") == pl_TableBytes(" + constant + "));\n";
    const auto pivots = [&](const std::string& name, bool objInfo) {
        *out += "\nconst PlPivot " + name + "[] = {\n";
        for (int index = 0; index < table.count; ++index) {
            const SymSymbol* symbol = SymbolAt(document, table.id, index);
            int x = symbol ? images[static_cast<size_t>(index)].pivotX : 0;
            int y = symbol ? images[static_cast<size_t>(index)].pivotY : 0;
            if (symbol && objInfo) {
                sym_ObjInfoPivot(images[static_cast<size_t>(index)], &x, &y);
            }
            std::string entry = "    {" + std::to_string(x) + ", " + std::to_string(y) + "},";
            entry.resize(std::max<size_t>(entry.size(), 16), ' ');
            *out += entry + Comment(index, symbol) + "\n";
        }
        *out += "};\nstatic_assert(sizeof(" + name + ") == sizeof(PlPivot) * " + constant + ".count);\n";
    };
    pivots(table.pivots, false);
    if (!table.objInfoPivots.empty()) {
        pivots(table.objInfoPivots, true);
    }
    return true;
}

bool PatternTable(const SymDocument& document, const SymTable& table, std::string* out, std::string* error)
{
    const std::string constant = Constant(table.name);
    const int bytes = (table.width + 7) / 8 * table.height;
    *out += "\nstatic_assert(" + constant + ".id == " + std::to_string(table.id) + " && " + constant +
            ".width == " + std::to_string(table.width) + " && " + constant + ".height == " +
            std::to_string(table.height) + " && " + constant + ".bytesPerPattern == " + std::to_string(bytes) +
            " && " + constant + ".count == " + std::to_string(table.count) + ");\n\n";
    *out += "// " + std::to_string(table.id) + " " + table.name + ": " + std::to_string(table.count) +
            " patterns of " + std::to_string(table.width) + " x " + std::to_string(table.height) +
            ", top row first.\n";
    *out += "const uint8_t " + table.name + "[] = {\n";
    std::vector<SymImage> masks(static_cast<size_t>(table.count));
    for (SymImage& mask : masks) {
        mask.width = table.width;
        mask.height = table.height;
        mask.pixels.assign(static_cast<size_t>(table.width) * table.height, 0);
    }
    for (const SymSymbol& symbol : document.symbols) {
        if (symbol.slots[0].table != table.id) {
            continue;
        }
        std::vector<SymImage> drawn;
        if (!sym_RenderPattern(symbol, table, &drawn, error)) {
            return false;
        }
        for (size_t k = 0; k < symbol.slots.size(); ++k) {
            if (symbol.slots[k].table != table.id) {
                *error = table.name + ": one design fills one pattern table";
                return false;
            }
            masks[static_cast<size_t>(symbol.slots[k].index)] = drawn[k];
        }
    }
    for (int index = 0; index < table.count; ++index) {
        *out += "    " + Comment(index, SymbolAt(document, table.id, index)) + "\n";
        PatternRows(masks[static_cast<size_t>(index)], out);
    }
    *out += "};\nstatic_assert(sizeof(" + table.name + ") == pl_TableBytes(" + constant + "));\n";
    return true;
}

// ---- RGB565 and mask tables ----

// The letters of the palette entries in the generated RGB565 sources.
constexpr struct {
    int index;
    char letter;
} kPaletteLetters[] = {{0, 'k'}, {1, 'o'}, {4, 'n'}, {5, 'v'}, {8, 'e'}, {9, 'r'},
                       {10, 'g'}, {11, 'y'}, {12, 'b'}, {13, 'm'}, {15, 'w'}};

// A table to write as words: its bitmaps and where they were drawn.
struct WordTable {
    const SymTable* table = nullptr;
    std::vector<SymImage> images;
    std::vector<std::string> comments;
    std::string copiedFrom;                  // the copied description's path below the repository
    int width = 0;
    int height = 0;
};

bool WordOf(const SymDocument& document, const SymTable& table, uint8_t pixel, uint16_t* word, std::string* error)
{
    if (table.format == SymTable::kMask16) {
        *word = pixel == SYM_TRANSPARENT ? 0x0000 : 0xFFFF;
        return true;
    }
    if (pixel == SYM_TRANSPARENT) {
        *word = table.key;
        return true;
    }
    const int extra = pixel - SYM_EXTRA_COLOURS;
    const int value = extra >= 0 ? (extra < static_cast<int>(document.extraColours.size())
                                        ? document.extraColours[static_cast<size_t>(extra)].rgb565
                                        : -1)
                                 : sym_PaletteRgb565(pixel);
    if (value < 0) {
        *error = table.name + ": colour " + std::to_string(pixel) + " has no RGB565 value";
        return false;
    }
    *word = static_cast<uint16_t>(value);
    return true;
}

// The bitmaps of an RGB565 or mask table, drawn from its own description or
// from the description it copies.
bool DrawWordTable(const SymDocument& document, const SymTable& table, WordTable* out, std::string* error)
{
    out->table = &table;
    const SymDocument* from = &document;
    const SymTable* drawn = &table;
    SymDocument copied;
    if (!table.copyFile.empty()) {
        const std::string path = document.folder.empty() ? table.copyFile : document.folder + "/" + table.copyFile;
        const size_t slash = document.source.rfind('/');
        const std::string source =
            std::filesystem::path(slash == std::string::npos ? table.copyFile
                                                             : document.source.substr(0, slash + 1) + table.copyFile)
                .lexically_normal()
                .generic_string();
        if (!sym_ReadDocument(path, source, &copied, error)) {
            return false;
        }
        drawn = nullptr;
        for (const SymTable& t : copied.tables) {
            if (t.id == table.copyTable && !t.pattern) {
                drawn = &t;
            }
        }
        if (!drawn || drawn->count < table.count) {
            *error = table.name + ": " + table.copyFile + " has no table " + std::to_string(table.copyTable) +
                     " of " + std::to_string(table.count) + " bitmaps";
            return false;
        }
        from = &copied;
        out->copiedFrom = source;
    }
    out->width = drawn->width;
    out->height = drawn->height;
    const SymImage blank{drawn->width, drawn->height,
                         std::vector<uint8_t>(static_cast<size_t>(drawn->width) * drawn->height, SYM_TRANSPARENT), 0,
                         0};
    for (int index = 0; index < table.count; ++index) {
        const SymSymbol* symbol = SymbolAt(*from, drawn->id, index);
        SymImage image = blank;
        if (symbol && !sym_RenderSymbol(*from, *symbol, *drawn, &image, error)) {
            return false;
        }
        out->images.push_back(image);
        out->comments.push_back(Comment(index, symbol));
    }
    return true;
}

bool WordSource(const SymDocument& document, std::string* source, std::string* error)
{
    if (document.header.empty()) {
        *error = document.source + ": an RGB565 description names its header";
        return false;
    }
    std::vector<WordTable> tables(document.tables.size());
    std::map<uint16_t, std::string> names;
    for (size_t k = 0; k < document.tables.size(); ++k) {
        const SymTable& table = document.tables[k];
        if (table.format == SymTable::kPalette4 || table.pattern) {
            *error = document.source + ": " + table.name + " is not an RGB565 or mask table";
            return false;
        }
        if (!DrawWordTable(document, table, &tables[k], error)) {
            return false;
        }
    }
    // Short names for the words the tables use.
    std::map<uint16_t, std::string> letters;
    for (const auto& [index, letter] : kPaletteLetters) {
        letters.emplace(static_cast<uint16_t>(sym_PaletteRgb565(index)), std::string(1, letter));
    }
    for (const SymExtraColour& c : document.extraColours) {
        letters.emplace(c.rgb565, std::string(1, c.letter));
    }
    letters.emplace(0xBDD7, "t");
    std::string body;
    for (const WordTable& w : tables) {
        const SymTable& table = *w.table;
        const std::string size = std::to_string(table.count) + " * " + std::to_string(w.width) + " * " +
                                 std::to_string(w.height);
        body += "\n// " + table.name + ": " + std::to_string(table.count) + " " +
                (table.format == SymTable::kMask16 ? "mask" : "bitmap") + (table.count == 1 ? "" : "s") + " of " + std::to_string(w.width) +
                " x " + std::to_string(w.height) + ", " + (table.topRowFirst ? "top" : "bottom") + " row first" +
                (w.copiedFrom.empty() ? "" : ", table " + std::to_string(table.copyTable) + " of " + w.copiedFrom) +
                ".\n";
        body += "const uint16_t " + table.name + "[" + size + "] = {\n";
        for (size_t index = 0; index < w.images.size(); ++index) {
            body += "    " + w.comments[index] + "\n";
            const SymImage& image = w.images[index];
            for (int r = 0; r < w.height; ++r) {
                const int row = table.topRowFirst ? r : w.height - 1 - r;
                std::string line = "    ";
                for (int x = 0; x < w.width; ++x) {
                    uint16_t word = 0;
                    if (!WordOf(document, table, image.At(x, row), &word, error)) {
                        return false;
                    }
                    const auto found = letters.find(word);
                    std::string name;
                    if (found != letters.end()) {
                        name = found->second;
                    } else {
                        char text[8];
                        std::snprintf(text, sizeof text, "0x%04X", word);
                        name = text;
                    }
                    if (found != letters.end()) {
                        names.emplace(word, name);
                    }
                    line += name + ",";
                }
                body += line + "\n";
            }
        }
        body += "};\n";
    }
    std::string out = "// Generated by tools/symbolgen (k5_symbolgen) from " + document.source + "; do not edit.\n";
    out += "#include \"" + document.header + "\"\n\nnamespace {\n\n// The colours of the pixels.\n";
    for (const auto& [word, name] : names) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%04X", word);
        out += "constexpr uint16_t " + name + " = " + text + ";\n";
    }
    out += "\n} // namespace\n" + body;
    *source = out;
    return true;
}

} // namespace

int sym_PaletteRgb565(int index)
{
    static constexpr int kWords[16] = {0x0000, 0x8000, -1,     -1,     0x0010, 0x8010, -1, -1,
                                       0x8410, 0xE041, 0x0F45, 0xFFE0, 0x001F, 0xEA1F, -1, 0xFFFF};
    return index >= 0 && index < 16 ? kWords[index] : -1;
}

bool sym_GenerateSource(const SymDocument& document, std::string* source, std::string* error)
{
    for (const SymTable& table : document.tables) {
        if (table.format != SymTable::kPalette4) {
            return WordSource(document, source, error);
        }
    }
    // Every slot is drawn by one description.
    std::set<std::pair<int, int>> taken;
    for (const SymSymbol& symbol : document.symbols) {
        for (const SymSlot& slot : symbol.slots) {
            if (!taken.insert({slot.table, slot.index}).second) {
                *error = document.source + ":" + std::to_string(symbol.line) + ": slot " +
                         std::to_string(slot.table) + ":" + std::to_string(slot.index) + " drawn twice";
                return false;
            }
        }
    }
    std::string out = "// Generated by tools/symbolgen (k5_symbolgen) from " + document.source + "; do not edit.\n";
    out += "#include \"chart/plot/pl_tables.h\"\n";
    for (const SymTable& table : document.tables) {
        if (!(table.pattern ? PatternTable(document, table, &out, error) : BitmapTable(document, table, &out, error))) {
            return false;
        }
    }
    *source = out;
    return true;
}

bool sym_ReadFolder(const std::string& folder, const std::string& sourcePrefix, std::vector<SymDocument>* documents,
                    std::string* error)
{
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.path().extension() == ".sym") {
            names.push_back(entry.path().filename().string());
        }
    }
    if (failed) {
        *error = "cannot list " + folder;
        return false;
    }
    std::sort(names.begin(), names.end());
    documents->clear();
    std::set<int> ids;
    for (const std::string& name : names) {
        SymDocument document;
        if (!sym_ReadDocument(folder + "/" + name, sourcePrefix + name, &document, error)) {
            return false;
        }
        for (const SymTable& table : document.tables) {
            if (!ids.insert(table.id * (table.pattern ? -1 : 1)).second) {
                *error = document.source + ": table " + std::to_string(table.id) + " described twice";
                return false;
            }
        }
        documents->push_back(document);
    }
    return true;
}

bool sym_GenerateFolder(const std::string& folder, const std::string& sourcePrefix, std::vector<SymOutput>* outputs,
                        std::string* error)
{
    std::vector<SymDocument> documents;
    if (!sym_ReadFolder(folder, sourcePrefix, &documents, error)) {
        return false;
    }
    outputs->clear();
    for (const SymDocument& document : documents) {
        SymOutput output;
        output.file = document.output;
        if (!sym_GenerateSource(document, &output.content, error)) {
            return false;
        }
        outputs->push_back(output);
    }
    return true;
}
