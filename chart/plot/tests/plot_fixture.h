// What the plotting-table tests share: the symbol descriptions beside the
// tables, and the tables' pixels as the graphics library reads them.
#pragma once

#include "chart/plot/pl_tables.h"
#include "tools/symbolgen/symbolgen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plot_test {

inline const std::string kDataDir = std::string(K5_TEST_SOURCE_DIR) + "/../plot/data";
inline const std::string kReferenceDir = std::string(K5_TEST_SOURCE_DIR) + "/../plot/tests/reference";

// The descriptions, read once.
inline const std::vector<SymDocument>& Documents()
{
    static const std::vector<SymDocument> documents = [] {
        std::vector<SymDocument> read;
        std::string error;
        EXPECT_TRUE(sym_ReadFolder(kDataDir, "chart/plot/data/", &read, &error)) << error;
        return read;
    }();
    return documents;
}

// The symbol description that fills a slot, or null.
inline const SymSymbol* SymbolAt(int table, int index, const SymDocument** document = nullptr)
{
    for (const SymDocument& d : Documents()) {
        for (const SymSymbol& s : d.symbols) {
            for (const SymSlot& slot : s.slots) {
                if (slot.table == table && slot.index == index) {
                    if (document) {
                        *document = &d;
                    }
                    return &s;
                }
            }
        }
    }
    return nullptr;
}

inline const PlBitmapRegistration& Registration(int id)
{
    for (const PlBitmapRegistration& r : PL_BitmapRegistration) {
        if (r.table.id == id) {
            return r;
        }
    }
    ADD_FAILURE() << "no bitmap table " << id;
    return PL_BitmapRegistration[0];
}

// Palette index of a pixel: column x, row from the top.
inline int Pixel(const PlBitmapRegistration& r, int index, int x, int y)
{
    const PlBitmapTable& t = r.table;
    const uint8_t* bitmap = r.data + static_cast<size_t>(index) * t.bytesPerBitmap;
    const uint8_t byte = bitmap[static_cast<size_t>(t.height - 1 - y) * t.bytesPerRow + x / 2];
    return x % 2 ? byte & 0x0F : byte >> 4;
}

// The drawn (not transparent) pixels' box: columns x0-x1, rows from the
// bottom y0-y1; empty when x1 < x0.
struct Box {
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    bool Empty() const { return x1 < x0; }
};

inline Box DrawnBox(const PlBitmapRegistration& r, int index)
{
    Box box;
    for (int y = 0; y < r.table.height; ++y) {
        for (int x = 0; x < r.table.width; ++x) {
            if (Pixel(r, index, x, y) != SYM_TRANSPARENT) {
                const int up = r.table.height - 1 - y;
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, up);
                box.y1 = std::max(box.y1, up);
            }
        }
    }
    return box;
}

// Whether a pattern pixel is set (column c, row r from the top), read as the
// graphics library reads fill patterns.
inline bool PatternBit(const PlPatternRegistration& p, int index, int c, int r)
{
    const PlPatternTable& t = p.table;
    const int rowBytes = (t.width + 7) / 8, rest = t.width % 8;
    const int k = rest ? c + 8 - rest : c;
    return (p.data[static_cast<size_t>(index) * t.bytesPerPattern + static_cast<size_t>(r) * rowBytes + k / 8] >>
            (k % 8)) & 1;
}

} // namespace plot_test
