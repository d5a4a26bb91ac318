// Font generator: renders the fifteen bitmap fonts from free fonts Debian
// ships (the misc-fixed bitmap fonts of xfonts-base, DejaVu through FreeType)
// and writes each glyph body as a C++ source for ui/data/.
//
//   k5_fontgen OUTPUT_DIR [MISC_FONT_DIR] [DEJAVU_DIR]
//
// Glyphs are placed on the font's baseline row, centred in the cell; every
// pixel that falls outside the cell is counted and reported.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Windows-1252 codes 128-159 that the fonts carry.
const std::map<int, char32_t> kCp1252 = {{130, 0x201A}, {131, 0x0192}, {138, 0x0160},
                                          {140, 0x0152}, {154, 0x0161}, {156, 0x0153}};

// The Greek letters of the _gr fonts: capitals in alphabetical order at
// 128-151, then the capitals with dialytika and three with tonos.
std::map<int, char32_t> greekCodes()
{
    std::map<int, char32_t> out;
    char32_t letter = 0x0391;
    for (int code = 128; code <= 151; ++code, ++letter) {
        if (letter == 0x03A2) {
            ++letter;   // no final capital sigma
        }
        out[code] = letter;
    }
    out[152] = 0x03AA;  // Ϊ
    out[153] = 0x03AB;  // Ϋ
    out[154] = 0x0386;  // Ά
    out[185] = 0x0388;  // Έ
    out[186] = 0x0389;  // Ή
    return out;
}

std::set<int> range(int from, int to)
{
    std::set<int> out;
    for (int c = from; c <= to; ++c) {
        out.insert(c);
    }
    return out;
}

std::set<int> operator+(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// The 179-glyph code set; the 11x18 and 18x31 fonts have 131 for 130.
std::set<int> latinSet(int lowQuote)
{
    return range(24, 25) + range(33, 127) + std::set<int>{lowQuote, 138, 140, 154, 156} + range(161, 165) +
           std::set<int>{167, 169} + range(176, 177) + range(181, 182) + range(191, 255);
}

std::set<int> greekSet()
{
    std::set<int> out = latinSet(130);
    out.erase(130);
    out.erase(138);
    out.erase(140);
    return out + range(128, 154) + std::set<int>{185, 186};
}

const std::set<int> kNumeric = {43, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 127};

// 03x05: printable ASCII less @ ^ _ | and the accented letters most used in
// the program's languages.
std::set<int> smallSet()
{
    return range(33, 63) + range(65, 93) + range(96, 123) + range(125, 127) +
           std::set<int>{196, 197, 198, 214, 216, 220, 224, 225, 226, 228, 229, 230, 231, 232,
                         233, 234, 235, 237, 238, 241, 243, 244, 246, 248, 249, 250, 252};
}

struct Recipe {
    const char* name;
    int cellWidth;
    int cellHeight;
    int descender;      // stored in the font record
    int baseline;       // cell rows under the baseline in the artwork
    std::set<int> codes;
    bool greek;
    const char* source; // file name under the misc or DejaVu folder
    bool misc;          // a misc-fixed bitmap font (else a scalable one)
    int pixelSize;      // scalable fonts: rendering size in pixels
    int first;
    int last;
    bool proportional;
    int narrowCode;     // a glyph of width narrowWidth in a fixed font (0: none)
    int narrowWidth;
};

std::vector<Recipe> recipes()
{
    const std::set<int> latin = latinSet(130), latin131 = latinSet(131), greek = greekSet();
    const std::set<int> big = std::set<int>{33, 34, 39} + range(43, 58) + std::set<int>{127};
    return {
        {"Quillarex03x05", 4, 6, 6, 1, smallSet(), false, "4x6.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex06x09", 6, 9, 2, 2, kNumeric, false, "6x9.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex06x11", 6, 11, 2, 2, latin, false, "6x10.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex07x13", 7, 13, 3, 3, latin, false, "7x13.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex09x15", 9, 15, 3, 3, latin, false, "9x15.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex11x18", 11, 18, 4, 4, latin131, false, "DejaVuSansMono.ttf", false, 13, 0, 255, false, 127, 4},
        {"Quillarex18x31", 18, 31, 7, 7, latin131, false, "DejaVuSansMono.ttf", false, 27, 0, 255, false, 0, 0},
        {"Quillarex19x25", 19, 25, 5, 5, big, false, "DejaVuSans-Bold.ttf", false, 27, 32, 127, true, 0, 0},
        {"Quillarex12x21_OldEy", 12, 21, 4, 4, latin, false, "DejaVuSansMono.ttf", false, 18, 0, 255, false, 0, 0},
        {"Quillarex12x17_OldEy", 12, 17, 4, 4, kNumeric, false, "DejaVuSansMono-Bold.ttf", false, 18, 0, 255, false,
         0, 0},
        {"Quillarex18x29_OldEy", 18, 29, 6, 6, latin, false, "DejaVuSansMono.ttf", false, 27, 0, 255, false, 0, 0},
        {"Quillarex06x11_gr", 6, 11, 2, 2, greek, true, "6x10.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex07x13_gr", 7, 13, 3, 3, greek, true, "7x13.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex09x15_gr", 9, 15, 3, 3, greek, true, "9x15.pcf.gz", true, 0, 0, 255, false, 0, 0},
        {"Quillarex11x18_gr", 11, 18, 4, 4, greek, true, "DejaVuSansMono.ttf", false, 13, 0, 255, false, 127, 4},
    };
}

char32_t unicodeOf(int code, bool greek)
{
    static const std::map<int, char32_t> greekMap = greekCodes();
    if (greek && greekMap.count(code)) {
        return greekMap.at(code);
    }
    if (code == 24) {
        return 0x2191;  // up arrow
    }
    if (code == 25) {
        return 0x2193;  // down arrow
    }
    if (code == 127) {
        return 0x00B0;  // degree sign
    }
    if (code >= 128 && code < 160) {
        return kCp1252.at(code);
    }
    return static_cast<char32_t>(code);
}

struct Glyph {
    int width = 0;
    std::vector<std::vector<bool>> ink;     // [row from the bottom][column]
};

struct Renderer {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const Recipe* recipe = nullptr;
    long clipped = 0;
    std::vector<char32_t> missing;

    bool open(const std::string& path, const Recipe& r)
    {
        recipe = &r;
        if (FT_New_Face(library, path.c_str(), 0, &face)) {
            std::fprintf(stderr, "cannot open %s\n", path.c_str());
            return false;
        }
        if (r.misc) {
            return FT_Select_Size(face, 0) == 0;
        }
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(r.pixelSize)) == 0;
    }

    Glyph render(int code)
    {
        const Recipe& r = *recipe;
        Glyph g;
        g.ink.assign(static_cast<size_t>(r.cellHeight), std::vector<bool>(static_cast<size_t>(r.cellWidth), false));
        const char32_t u = unicodeOf(code, r.greek);
        const FT_UInt index = FT_Get_Char_Index(face, u);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
            missing.push_back(u);
            g.width = r.cellWidth;
            return g;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int advance = static_cast<int>(slot->advance.x >> 6);
        int offset = 0;
        if (r.proportional) {
            g.width = std::clamp(advance, 5, r.cellWidth);
            offset = (g.width - advance) / 2;
        } else if (code == r.narrowCode) {
            g.width = r.narrowWidth;
            offset = -slot->bitmap_left + (r.narrowWidth - static_cast<int>(bm.width)) / 2;
        } else {
            g.width = r.cellWidth;
            offset = r.misc ? 0 : (r.cellWidth - advance) / 2;
        }
        const int drawn = std::min(g.width, r.cellWidth);
        for (unsigned y = 0; y < bm.rows; ++y) {
            const unsigned char* line = bm.buffer + static_cast<long>(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                if (!((line[x >> 3] >> (7 - (x & 7))) & 1)) {
                    continue;
                }
                const int column = offset + slot->bitmap_left + static_cast<int>(x);
                const int row = r.baseline + slot->bitmap_top - 1 - static_cast<int>(y);
                if (column < 0 || column >= drawn || row < 0 || row >= r.cellHeight) {
                    ++clipped;
                    continue;
                }
                g.ink[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
            }
        }
        return g;
    }
};

void putGlyph(std::vector<uint8_t>& body, const Glyph& g, const Recipe& r)
{
    const int drawn = std::min(g.width, r.cellWidth);
    const int rowBytes = (drawn + 7) / 8;
    body.push_back(static_cast<uint8_t>(g.width));
    for (int row = 0; row < r.cellHeight; ++row) {
        for (int b = 0; b < rowBytes; ++b) {
            uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x < drawn && g.ink[static_cast<size_t>(row)][static_cast<size_t>(x)]) {
                    byte |= static_cast<uint8_t>(1 << bit);
                }
            }
            body.push_back(byte);
        }
    }
}

std::string header(const Recipe& r, const std::string& sourcePath)
{
    const std::string package = r.misc ? "xfonts-base" : "fonts-dejavu-core";
    return "// Generated by tools/fontgen (k5_fontgen) from " + sourcePath + " (Debian " + package +
           "); do not edit.\n";
}

bool writeFont(const Recipe& r, const std::string& sourcePath, const std::vector<uint8_t>& body,
               const std::string& outputDir)
{
    const std::string path = outputDir + "/fnt_" + r.name + ".cpp";
    std::ofstream out(path);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    out << header(r, sourcePath);
    out << "// " << r.name << ": cell " << r.cellWidth << " x " << r.cellHeight << ", descender " << r.descender
        << ", codes " << r.first << " to " << r.last << ", " << r.codes.size() << " glyphs and the blank one.\n";
    if (r.greek) {
        out << "// Greek letters at codes 128-154 and 185-186 as listed in ui/data/README.md.\n";
    }
    out << "#include \"ui/fonts.h\"\n\nnamespace {\n\nconst uint8_t kBody[" << body.size() << "] = {\n";
    for (size_t i = 0; i < body.size(); i += 16) {
        out << "   ";
        for (size_t j = i; j < std::min(body.size(), i + 16); ++j) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", body[j]);
            out << hex;
        }
        out << "\n";
    }
    out << "};\n\n} // namespace\n\nint fnt_INIT_" << r.name << "(GrFont* font)\n{\n    return fnt_Fill(font, \""
        << r.name << "\", kBody, " << r.cellWidth << ", " << r.cellHeight << ", " << r.first << ", " << r.last << ", "
        << r.descender << ");\n}\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: k5_fontgen OUTPUT_DIR [MISC_FONT_DIR] [DEJAVU_DIR]\n");
        return 2;
    }
    const std::string outputDir = argv[1];
    const std::string miscDir = argc > 2 ? argv[2] : "/usr/share/fonts/X11/misc";
    const std::string dejavuDir = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/dejavu";
    Renderer renderer;
    if (FT_Init_FreeType(&renderer.library)) {
        std::fprintf(stderr, "FreeType failed to start\n");
        return 1;
    }
    int status = 0;
    for (const Recipe& r : recipes()) {
        const std::string sourcePath = (r.misc ? miscDir : dejavuDir) + "/" + r.source;
        // Scalable fonts: the largest size up to the recipe's whose glyphs all fit the cell.
        Recipe sized = r;
        bool opened = false;
        for (;;) {
            renderer.clipped = 0;
            renderer.missing.clear();
            opened = renderer.open(sourcePath, sized);
            if (!opened || sized.misc || sized.pixelSize <= 6) {
                break;
            }
            for (int code : sized.codes) {
                renderer.render(code);
            }
            if (renderer.clipped == 0) {
                break;
            }
            FT_Done_Face(renderer.face);
            --sized.pixelSize;
        }
        if (!opened) {
            status = 1;
            continue;
        }
        renderer.clipped = 0;
        renderer.missing.clear();
        const int entries = r.last - r.first + 1;
        std::vector<uint8_t> body(static_cast<size_t>(entries) * 4, 0);
        // The shared blank glyph comes first after the table.
        const uint32_t blankOffset = static_cast<uint32_t>(body.size());
        Glyph blank;
        blank.width = r.cellWidth;
        blank.ink.assign(static_cast<size_t>(r.cellHeight), std::vector<bool>(static_cast<size_t>(r.cellWidth), false));
        putGlyph(body, blank, r);
        std::vector<uint32_t> offsets(static_cast<size_t>(entries), blankOffset);
        for (int code : r.codes) {
            offsets[static_cast<size_t>(code - r.first)] = static_cast<uint32_t>(body.size());
            putGlyph(body, renderer.render(code), r);
        }
        for (int i = 0; i < entries; ++i) {
            for (int b = 0; b < 4; ++b) {
                body[static_cast<size_t>(i) * 4 + b] = static_cast<uint8_t>(offsets[static_cast<size_t>(i)] >> (8 * b));
            }
        }
        std::fprintf(stderr, "%-22s %3zu glyphs, size %2d, %ld pixels outside the cell", r.name, r.codes.size(),
                     sized.pixelSize, renderer.clipped);
        for (char32_t u : renderer.missing) {
            std::fprintf(stderr, " missing U+%04X", static_cast<unsigned>(u));
        }
        std::fprintf(stderr, "\n");
        if (!writeFont(r, sourcePath, body, outputDir)) {
            status = 1;
        }
        FT_Done_Face(renderer.face);
        renderer.face = nullptr;
    }
    FT_Done_FreeType(renderer.library);
    return status;
}
