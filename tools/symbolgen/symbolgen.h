// Draws the plotting layer's symbols and fill patterns from their short
// descriptions (chart/plot/data/*.sym) and writes them as the generated
// bitmap, pivot and pattern tables beside the descriptions.
//
// A description file names its tables and describes each symbol once, in
// design units, with the table slots (table:index) it fills; every table
// draws it through its own view, so one drawing serves the normal, large and
// far or small sizes. The language is described in chart/plot/data/README.md.
//
// Tables may also be written as RGB565 pixels (the 3D view's icons,
// terrain/view3d/data): the palette's colours, colours of the description's
// own beyond the palette, and copies of another description's table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Palette indexes of the front end's 4-bit bitmap colour table.
constexpr int SYM_BLACK = 0;
constexpr int SYM_TRANSPARENT = 7;
constexpr int SYM_WHITE = 15;
// Colours a description adds beyond the palette are numbered from here.
constexpr int SYM_EXTRA_COLOURS = 16;
// RGB565 of the palette entries (those of the colour scheme, 2, 3, 6 and
// 14, are never drawn); the transparent entry takes the table's key.
int sym_PaletteRgb565(int index);
struct SymPoint {
    double u = 0;
    double v = 0;
};

// Fill of a shape: one colour, horizontal bands from the top or vertical
// stripes from the left; an outline colour or -1.
struct SymFill {
    enum Kind { kNone, kSolid, kBands, kStripes };
    Kind kind = kNone;
    std::vector<int> colours;
    int outline = -1;
};

// One drawing step, in design units, after macros are expanded.
struct SymStep {
    enum Kind { kShape, kStroke, kText, kDot, kBits };
    Kind kind = kShape;
    std::string level;                       // "" every table, else levels joined by &, "!x" all but x
    std::vector<std::vector<SymPoint>> rings;    // kShape: even-odd rings
    SymFill fill;
    std::vector<SymPoint> points;            // kStroke polyline, kDot dots, kText and kBits origin
    double width = 1;                        // kStroke width, kDot size, kText cell height
    double scale = 1;                        // scale of the macro transform
    int colour = SYM_BLACK;
    std::string text;                        // kText string, kBits rows ('x' set) joined by '/'
};

// Pixels placed by hand for one table: rows of characters, top first.
struct SymPixels {
    std::vector<std::string> rows;
    int pivotColumn = -1;                    // in the block, from the left; -1: its centre
    int pivotRow = -1;                       // in the block, from the top
};

struct SymSlot {
    int table = 0;
    int index = 0;
};

struct SymSymbol {
    std::vector<SymSlot> slots;
    std::string meaning;
    std::vector<std::string> reach;          // the rules that reach the slots
    std::vector<SymStep> steps;
    std::map<int, SymPixels> pixels;         // by table id
    bool hasPivot = false;
    SymPoint pivot;
    int halo = -2;                           // -2: the table's, -1: none, else the colour
    std::string anchor;                      // what the pivot stands for, when not the document's
                                             // (base, centre, point; carrier: its carrier's base)
    int line = 0;                            // line of the description
};

struct SymTable {
    int id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    int count = 0;
    std::string pivots;                      // pivot table name
    std::string objInfoPivots;               // object-information variant, or empty
    double view[4] = {0, 0, 0, 0};           // design window u0 v0 u1 v1
    double scale = 0;                        // 0: fit the view into the cell
    enum Align { kCentre, kBottom, kBottomLeft };
    Align align = kCentre;
    bool halo = true;
    std::string level;
    bool pattern = false;                    // a fill-pattern table
    // How the bitmaps are written: 4-bit palette indexes, RGB565 words, or
    // 16-bit masks (0xFFFF where drawn, 0 elsewhere).
    enum Format { kPalette4, kRgb565, kMask16 };
    Format format = kPalette4;
    bool topRowFirst = false;                // RGB565 and mask rows from the top (else from the bottom)
    uint16_t key = 0xBDD7;                   // RGB565 of the transparent entry
    int margin = -1;                         // blank pixels around the cell; -1: 1, and 1 more with the halo
    // A copy of another description's table (RGB565): its file, relative
    // to this description's folder, and its id; the first `count` bitmaps.
    std::string copyFile;
    int copyTable = 0;
};

// A colour a description names beyond the palette (index SYM_EXTRA_COLOURS + i).
struct SymExtraColour {
    char letter = 0;
    uint16_t rgb565 = 0;
};

struct SymDocument {
    std::string source;                      // the description's path below the repository
    std::string output;                      // the generated source's file name
    std::string anchor;                      // what pivots stand for: base, centre or point
    std::vector<SymTable> tables;
    std::vector<SymSymbol> symbols;
    SymPoint pivot;                          // default design pivot
    std::string header;                      // RGB565 sources: the header declaring their arrays
    std::string folder;                      // where the description lies ("" the working folder)
    std::vector<SymExtraColour> extraColours;
};

// A drawn bitmap: palette indexes, rows from the top; the pivot as the
// bitmap tables hold it (column, row from the bottom).
struct SymImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int pivotX = 0;
    int pivotY = 0;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a description; false with the file and line of the first error.
bool sym_ParseDocument(const std::string& text, const std::string& source, SymDocument* document,
                       std::string* error);
bool sym_ReadDocument(const std::string& path, const std::string& source, SymDocument* document,
                      std::string* error);

// Draws a symbol in one of its tables. False when it does not fit its cell.
bool sym_RenderSymbol(const SymDocument& document, const SymSymbol& symbol, const SymTable& table,
                      SymImage* image, std::string* error);

// Draws a pattern design: one 0/1 mask per slot, in slot order.
bool sym_RenderPattern(const SymSymbol& symbol, const SymTable& table, std::vector<SymImage>* masks,
                       std::string* error);

// The object-information pivot of a point bitmap: the bitmap's drawn pixels
// centred in the 26 x 34 symbol square of the object-information box.
void sym_ObjInfoPivot(const SymImage& image, int* x, int* y);

// The generated source of a description.
bool sym_GenerateSource(const SymDocument& document, std::string* source, std::string* error);

// The descriptions of a folder (*.sym, by name) and their generated sources.
struct SymOutput {
    std::string file;
    std::string content;
};
bool sym_ReadFolder(const std::string& folder, const std::string& sourcePrefix, std::vector<SymDocument>* documents,
                    std::string* error);
bool sym_GenerateFolder(const std::string& folder, const std::string& sourcePrefix, std::vector<SymOutput>* outputs,
                        std::string* error);
