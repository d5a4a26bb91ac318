// Writing the generated sources: every bitmap of a table in the layout the
// graphics library prints (4-bit pixels, high nibble first, rows padded,
// bottom row first), its pivots, and the fill patterns (1 bit per pixel,
// rows from the top, right aligned in whole bytes).
#include "tools/symbolgen/symbolgen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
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

} // namespace

bool sym_GenerateSource(const SymDocument& document, std::string* source, std::string* error)
{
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
