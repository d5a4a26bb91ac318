// Drawing the descriptions: shapes sampled at pixel centres with a 1-pixel
// outline (2 pixels from twice the design size), strokes, dots and glyphs of
// the built-in fonts, hand-placed pixels, and the halo around what is drawn.
#include "tools/symbolgen/symbolgen.h"

#include "ui/fonts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Where a table draws its design units: pixel = origin + (design - view) x scale.
struct Placement {
    // Pixels per design unit.
    double scale = 1;
    // Canvas position of the view's top-left corner, so X(u0) is ox and Y(v0) is oy.
    double ox = 0;
    double oy = 0;
    int margin = 1;     // pixels around the cell that stay transparent, halo ring included
    double u0 = 0;
    double v0 = 0;
    double X(double u) const { return ox + (u - u0) * scale; }
    double Y(double v) const { return oy + (v - v0) * scale; }
};

// Fits the table's view into the cell less its margin. With a 16x16 cell, a margin of 2 and a
// 24-unit square view, 12 pixels hold 24 units, so the scale is 0.5.
Placement Place(const SymTable& table)
{
    Placement p;
    // Patterns keep the defaults, scale 1 and origin 0, so a design unit is a tile pixel.
    // sym_RenderPattern relies on this when it shifts a design by the table's width and height.
    if (table.pattern) {
        p.margin = 0;
        return p;
    }
    // A negative margin asks for the default: 1 pixel, or 2 when the table has a halo.
    p.margin = table.margin >= 0 ? table.margin : 1 + (table.halo ? 1 : 0);
    const double iw = table.width - 2 * p.margin, ih = table.height - 2 * p.margin;
    const double vw = table.view[2] - table.view[0], vh = table.view[3] - table.view[1];
    // An explicit scale overrides the fit, so the view may then be larger than the inner area.
    // sym_RenderSymbol rejects what is drawn too far out.
    p.scale = table.scale > 0 ? table.scale : std::min(iw / vw, ih / vh);
    p.u0 = table.view[0];
    p.v0 = table.view[1];
    const double dw = vw * p.scale, dh = vh * p.scale;
    // The origin is kept on whole pixels, so that design edges on the grid stay sharp. An odd
    // remainder goes to the right: 3 spare pixels put 1 on the left. The 1e-9 stops a value such
    // as 2.9999999999 from losing a pixel.
    p.ox = p.margin + (table.align == SymTable::kBottomLeft ? 0 : std::floor((iw - dw) / 2 + 1e-9));
    // Only kCentre centres vertically; the other alignments stand on the bottom of the inner area.
    p.oy = p.margin + (table.align == SymTable::kCentre ? std::floor((ih - dh) / 2 + 1e-9) : std::floor(ih - dh + 1e-9));
    return p;
}

// A canvas of palette indexes; patterns wrap around.
class Canvas {
public:
    Canvas(int w, int h, bool wrap, uint8_t clear) : w_(w), h_(h), wrap_(wrap), px_(static_cast<size_t>(w) * h, clear)
    {
    }
    int W() const { return w_; }
    int H() const { return h_; }
    // Pixels outside a bitmap cell are kept in a count: a symbol must fit.
    void Put(int x, int y, uint8_t c)
    {
        if (wrap_) {
            // The % operator keeps the sign of x, hence the second step: x = -1 in a tile 8 wide
            // gives -1 + 8 = 7.
            x = ((x % w_) + w_) % w_;
            y = ((y % h_) + h_) % h_;
        } else if (x < 0 || y < 0 || x >= w_ || y >= h_) {
            // Nothing is written here, and drawing goes on. sym_RenderSymbol turns a count above
            // zero into an error once the symbol is drawn.
            ++outside_;
            return;
        }
        px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    // Does no range check and does not wrap, so callers must pass coordinates within the canvas.
    uint8_t Get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    int Outside() const { return outside_; }
    // Row by row from the top, w_ pixels to a row.
    std::vector<uint8_t>& Pixels() { return px_; }

private:
    int w_, h_;
    bool wrap_;
    std::vector<uint8_t> px_;
    int outside_ = 0;
};

// A pixel mask over a window of the canvas (patterns draw beyond the tile).
struct Mask {
    // x0, y0 is the canvas position of bits[0] and may be negative.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> bits;
    // Positions beyond the window count as unset, so PaintShape can ask about the neighbours of
    // edge pixels.
    bool At(int x, int y) const
    {
        x -= x0;
        y -= y0;
        return x >= 0 && y >= 0 && x < w && y < h && bits[static_cast<size_t>(y) * w + x];
    }
    // Unlike At, this needs a position inside the window.
    void Set(int x, int y) { bits[static_cast<size_t>(y - y0) * w + (x - x0)] = 1; }
};

// Even-odd test: counts the edges crossed by a ray from the point to the right. All rings flip the
// same flag, so a ring within another cuts a hole, whatever the direction of its points.
bool Inside(const std::vector<std::vector<SymPoint>>& rings, double x, double y)
{
    bool in = false;
    for (const std::vector<SymPoint>& ring : rings) {
        // j trails i by one and starts at the last point, which closes the ring without repeating
        // its first point.
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const SymPoint& a = ring[i];
            const SymPoint& b = ring[j];
            // An edge counts only if its ends lie on different sides of y, with a point exactly on
            // y taken as not below it. So a vertex shared by two edges is not counted twice by
            // mistake, and a horizontal edge is skipped before the division by b.v - a.v could be
            // by zero.
            if ((a.v > y) != (b.v > y) && x < (b.u - a.u) * (y - a.v) / (b.v - a.v) + a.u) {
                in = !in;
            }
        }
    }
    return in;
}

// Takes rings already mapped to pixels. The rings must hold at least one point, since the window
// is sized from their extent.
Mask ShapeMask(const std::vector<std::vector<SymPoint>>& rings)
{
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& ring : rings) {
        for (const SymPoint& p : ring) {
            minX = std::min(minX, p.u);
            maxX = std::max(maxX, p.u);
            minY = std::min(minY, p.v);
            maxY = std::max(maxY, p.v);
        }
    }
    Mask m;
    // The window has spare pixels around the shape: an extent of 2.3 to 5.6 gives x0 = 1 and w = 6
    // - 1 + 2 = 7, which covers pixels 1 to 7.
    m.x0 = static_cast<int>(std::floor(minX)) - 1;
    m.y0 = static_cast<int>(std::floor(minY)) - 1;
    m.w = static_cast<int>(std::ceil(maxX)) - m.x0 + 2;
    m.h = static_cast<int>(std::ceil(maxY)) - m.y0 + 2;
    m.bits.assign(static_cast<size_t>(m.w) * m.h, 0);
    for (int y = m.y0; y < m.y0 + m.h; ++y) {
        for (int x = m.x0; x < m.x0 + m.w; ++x) {
            // An edge on a whole pixel has no ties: a shape from 2 to 5 holds the centres 2.5, 3.5
            // and 4.5, so pixels 2 to 4. A sliver that lies between centres leaves no pixel.
            if (Inside(rings, x + 0.5, y + 0.5)) {
                m.Set(x, y);
            }
        }
    }
    return m;
}

// Works in three stages: peel the outline off the mask, measure what is left inside, then colour
// each mask pixel. A depth of 0 means inside; other depths are the pass in which the pixel joined
// the outline.
void PaintShape(Canvas& canvas, const Mask& mask, const SymFill& fill, int outlineWidth)
{
    // Outline: the mask pixels within the outline width of the outside (steps
    // between 4-neighbours).
    std::vector<int> depth(mask.bits.size(), 0);
    // Index into depth, valid only within the window. The loops below ask mask.At first, which
    // rules out other positions.
    const auto at = [&](int x, int y) { return static_cast<size_t>(y - mask.y0) * mask.w + (x - mask.x0); };
    // A negative outline colour means no outline, so the whole mask counts as inside.
    const int limit = fill.outline >= 0 ? outlineWidth : 0;
    for (int pass = 1; pass <= limit; ++pass) {
        // Pixels found are marked only after the scan. Marked at once, they would count as outside
        // for the next pixel and one pass could run through the whole shape. A long bar 6 pixels
        // wide with limit 2 gets depths 1 2 0 0 2 1 across.
        std::vector<size_t> found;
        for (int y = mask.y0; y < mask.y0 + mask.h; ++y) {
            for (int x = mask.x0; x < mask.x0 + mask.w; ++x) {
                if (!mask.At(x, y) || depth[at(x, y)]) {
                    continue;
                }
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (!mask.At(nx, ny) || depth[at(nx, ny)] != 0) {
                        found.push_back(at(x, y));
                        break;
                    }
                }
            }
        }
        for (size_t i : found) {
            depth[i] = pass;
        }
    }
    // Bands and stripes divide the inside (the mask less its outline).
    int ix0 = 1 << 30, iy0 = 1 << 30, ix1 = -(1 << 30), iy1 = -(1 << 30);
    // If the outline uses up the whole mask, the limits keep their start values. The height iy1 -
    // iy0 + 1 is then negative, which gives an empty band table, and the loops over the inside do
    // not run.
    for (int y = mask.y0; y < mask.y0 + mask.h; ++y) {
        for (int x = mask.x0; x < mask.x0 + mask.w; ++x) {
            if (mask.At(x, y) && !depth[at(x, y)]) {
                ix0 = std::min(ix0, x);
                ix1 = std::max(ix1, x);
                iy0 = std::min(iy0, y);
                iy1 = std::max(iy1, y);
            }
        }
    }
    // Bands share the inside's pixels about equally, so that the narrow top of
    // a cone still shows its colour: a row takes the band of the pixels above
    // its middle.
    std::vector<int> band(static_cast<size_t>(std::max(0, iy1 - iy0 + 1)), 0);
    if (fill.kind == SymFill::kBands) {
        // Inside pixels per row, counted from iy0.
        std::vector<int> inside(band.size(), 0);
        int total = 0;
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                inside[static_cast<size_t>(y - iy0)] += mask.At(x, y) && !depth[at(x, y)];
            }
            total += inside[static_cast<size_t>(y - iy0)];
        }
        const int n = static_cast<int>(fill.colours.size());
        for (int y = iy0, above = 0; y <= iy1; ++y) {
            const int row = inside[static_cast<size_t>(y - iy0)];
            // The row's middle, above + row / 2, is scaled to a band, with both sides doubled to
            // stay in integers. Rows of 1, 3, 5 and 7 pixels and 2 colours give 2/32, 10/32, 26/32
            // and 50/32, so bands 0, 0, 0 and 1: 9 pixels against 7.
            band[static_cast<size_t>(y - iy0)] = std::min(n - 1, (2 * above + row) * n / (2 * std::max(total, 1)));
            above += row;
        }
    }
    for (int y = mask.y0; y < mask.y0 + mask.h; ++y) {
        for (int x = mask.x0; x < mask.x0 + mask.w; ++x) {
            if (!mask.At(x, y)) {
                continue;
            }
            if (depth[at(x, y)]) {
                canvas.Put(x, y, static_cast<uint8_t>(fill.outline));
                continue;
            }
            const int n = static_cast<int>(fill.colours.size());
            switch (fill.kind) {
            // The inside keeps what earlier steps drew there.
            case SymFill::kNone:
                break;
            case SymFill::kSolid:
                canvas.Put(x, y, static_cast<uint8_t>(fill.colours[0]));
                break;
            case SymFill::kBands:
                canvas.Put(x, y, static_cast<uint8_t>(fill.colours[static_cast<size_t>(band[static_cast<size_t>(y - iy0)])]));
                break;
            case SymFill::kStripes:
                // Stripes share the width, not the pixel count. Seven columns and 3 colours give 0
                // 0 0 1 1 2 2. The divisor is at least 1, because this pixel is itself inside.
                canvas.Put(x, y, static_cast<uint8_t>(fill.colours[(x - ix0) * n / (ix1 - ix0 + 1)]));
                break;
            }
        }
    }
}

// Points are in pixels and joined in order without closing the line. A single point draws nothing,
// since there is no segment.
void PaintStroke(Canvas& canvas, const std::vector<SymPoint>& points, double width, uint8_t colour)
{
    // Thin strokes are stepped pixel by pixel, because the distance test below could leave gaps or
    // uneven thickness at this width.
    if (width < 1.5) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            int x0 = static_cast<int>(std::floor(points[i].u)), y0 = static_cast<int>(std::floor(points[i].v));
            const int x1 = static_cast<int>(std::floor(points[i + 1].u)),
                      y1 = static_cast<int>(std::floor(points[i + 1].v));
            // Bresenham's line for all directions, with dy held negative. From (0,0) to (4,2) it
            // puts (0,0), (1,1), (2,1), (3,2) and (4,2).
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int err = dx + dy;
            for (;;) {
                canvas.Put(x0, y0, colour);
                if (x0 == x1 && y0 == y1) {
                    break;
                }
                // Both tests use the same e2, taken before err changes, so one turn can step in x
                // and y together and make a diagonal move.
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
        return;
    }
    const double r = width / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const SymPoint a = points[i], b = points[i + 1];
        // The segment's box widened by the radius, which holds every pixel the stroke can reach.
        const int x0 = static_cast<int>(std::floor(std::min(a.u, b.u) - r)),
                  x1 = static_cast<int>(std::ceil(std::max(a.u, b.u) + r));
        const int y0 = static_cast<int>(std::floor(std::min(a.v, b.v) - r)),
                  y1 = static_cast<int>(std::ceil(std::max(a.v, b.v) + r));
        const double lu = b.u - a.u, lv = b.v - a.v, len2 = lu * lu + lv * lv;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double pu = x + 0.5 - a.u, pv = y + 0.5 - a.v;
                // t is the nearest point along the segment, from 0 at a to 1 at b. The clamp gives
                // round ends and so round joints; two equal points give a disc.
                const double t = len2 > 0 ? std::clamp((pu * lu + pv * lv) / len2, 0.0, 1.0) : 0;
                const double du = pu - t * lu, dv = pv - t * lv;
                // Squares are compared to avoid a root, and the 1e-9 keeps centres that lie
                // exactly on the rim. A horizontal stroke of width 2 at v = 3 covers rows 2 and 3,
                // whose centres are 0.5 away.
                if (du * du + dv * dv <= r * r + 1e-9) {
                    canvas.Put(x, y, colour);
                }
            }
        }
    }
}

struct FontChoice {
    const char* name;
    int (*init)(GrFont*);
};

// The order matters only between fonts of equal cell height, where ChooseFont keeps the first that
// fits.
const FontChoice kFonts[] = {
    {"03x05", fnt_INIT_Quillarex03x05},        {"06x09", fnt_INIT_Quillarex06x09},
    {"06x11", fnt_INIT_Quillarex06x11},        {"07x13", fnt_INIT_Quillarex07x13},
    {"09x15", fnt_INIT_Quillarex09x15},        {"12x17", fnt_INIT_Quillarex12x17_OldEy},
    {"11x18", fnt_INIT_Quillarex11x18},        {"12x21", fnt_INIT_Quillarex12x21_OldEy},
    {"19x25", fnt_INIT_Quillarex19x25},        {"18x29", fnt_INIT_Quillarex18x29_OldEy},
};

// A glyph is its width in byte 0, then its rows, each padded to whole bytes: 12 drawn columns take
// 2 bytes. A glyph without a set bit is treated as absent from the font.
bool HasInk(const GrFont& font, unsigned char code)
{
    const uint8_t* glyph = fnt_Glyph(&font, code);
    const int drawn = std::min(static_cast<int>(glyph[0]), static_cast<int>(font.cellWidth));
    const int bytes = font.cellHeight * ((drawn + 7) / 8);
    return std::any_of(glyph + 1, glyph + 1 + bytes, [](uint8_t b) { return b != 0; });
}

// The largest font whose cell is at most the height asked and that has a
// glyph for every character (some fonts hold digits only).
bool ChooseFont(double height, const std::string& text, GrFont* font)
{
    bool found = false;
    for (const FontChoice& choice : kFonts) {
        GrFont candidate{};
        choice.init(&candidate);
        const bool complete = std::all_of(text.begin(), text.end(), [&](char c) {
            // A space has no ink in any case, so it must not rule a font out.
            return c == ' ' || HasInk(candidate, static_cast<unsigned char>(c));
        });
        // The half pixel of slack lets a height of 12.5 take a cell of 13.
        if (complete && candidate.cellHeight <= height + 0.5 && (!found || candidate.cellHeight > font->cellHeight)) {
            *font = candidate;
            found = true;
        }
    }
    return found;
}

// Centres the ink of the text on the given point, not its cells, so blank space around the glyphs
// does not shift it. Returns false only when no font fits.
bool PaintText(Canvas& canvas, SymPoint at, const std::string& text, double height, uint8_t colour)
{
    GrFont font{};
    if (!ChooseFont(height, text, &font)) {
        return false;
    }
    // The ink of the string, rows from the top of the cell.
    std::vector<std::pair<int, int>> ink;
    int pen = 0;
    for (unsigned char code : text) {
        const uint8_t* glyph = fnt_Glyph(&font, code);
        // The pen moves by the full width, but no more columns than the cell has are stored and
        // drawn.
        const int width = glyph[0], drawn = std::min(width, static_cast<int>(font.cellWidth));
        const int rowBytes = (drawn + 7) / 8;
        for (int r = 0; r < font.cellHeight; ++r) {
            for (int k = 0; k < drawn; ++k) {
                // The lowest bit of a byte is its leftmost pixel.
                if ((glyph[1 + r * rowBytes + (k >> 3)] >> (k & 7)) & 1) {
                    // Glyph rows are stored from the bottom up, so they are turned over to match
                    // the canvas.
                    ink.push_back({pen + k, font.cellHeight - 1 - r});
                }
            }
        }
        pen += width;
    }
    // Text of spaces alone is no failure; it also has no box to centre.
    if (ink.empty()) {
        return true;
    }
    int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
    for (const auto& p : ink) {
        x0 = std::min(x0, p.first);
        x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second);
    }
    // Ink 5 pixels wide centred on 8.5 starts at 6 and covers 6 to 10.
    const int left = static_cast<int>(std::floor(at.u - (x1 - x0 + 1) / 2.0 + 1e-9));
    const int top = static_cast<int>(std::floor(at.v - (y1 - y0 + 1) / 2.0 + 1e-9));
    for (const auto& p : ink) {
        canvas.Put(left + p.first - x0, top + p.second - y0, colour);
    }
    return true;
}

// Tells whether a step is drawn for a table. The terms joined by '&' must all hold, and '!'
// negates one: "!a&!b" means every level but a and b. Without terms the step applies everywhere.
bool LevelApplies(const std::string& level, const std::string& tableLevel)
{
    std::stringstream parts(level);
    std::string part;
    while (std::getline(parts, part, '&')) {
        if (part.empty()) {
            continue;
        }
        const bool negated = part[0] == '!';
        const std::string name = negated ? part.substr(1) : part;
        // True when the term fails: a plain name that differs, or a negated name that matches.
        if ((name == tableLevel) == negated) {
            return false;
        }
    }
    return true;
}

// Returns -1 for an unknown character. In a pattern a digit is a slot number counted from 1 and
// '.' is the background; in a symbol the letters are palette indexes.
int PixelColour(char c, bool pattern)
{
    if (pattern) {
        return c == '.' ? 0 : (c >= '1' && c <= '9') ? c - '0' : -1;
    }
    switch (c) {
    case '.': return SYM_TRANSPARENT;
    case 'k': return 0;
    case 'o': return 1;
    case 'n': return 4;
    case 'v': return 5;
    case 'e': return 8;
    case 'r': return 9;
    case 'g': return 10;
    case 'y': return 11;
    case 'b': return 12;
    case 'm': return 13;
    case 'w': return 15;
    default: return -1;
    }
}

// Draws the steps (or the hand-placed pixels) of a symbol into a canvas.
bool Draw(const SymSymbol& symbol, const SymTable& table, const Placement& place, Canvas& canvas, int* pivotX,
          int* pivotY, std::string* error)
{
    // Maps a design point to canvas pixels.
    const auto px = [&](SymPoint p) { return SymPoint{place.X(p.u), place.Y(p.v)}; };
    // Prefix for error messages. It reads the first slot, so a symbol must have one.
    const std::string where = table.name + " " + std::to_string(symbol.slots[0].table) + ":" +
                              std::to_string(symbol.slots[0].index) + " (line " + std::to_string(symbol.line) + ")";
    const auto pixels = symbol.pixels.find(table.id);
    // A block drawn for this table replaces the steps altogether; tables without a block still use
    // them.
    if (pixels != symbol.pixels.end()) {
        const SymPixels& block = pixels->second;
        // The first row sets the width, so there must be a row and the others must be at least as
        // long.
        const int bw = static_cast<int>(block.rows[0].size()), bh = static_cast<int>(block.rows.size());
        const int left = (canvas.W() - bw) / 2, top = (canvas.H() - bh) / 2;
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                const int c = PixelColour(block.rows[y][x], table.pattern);
                if (c < 0) {
                    *error = where + ": unknown pixel '" + std::string(1, block.rows[y][x]) + "'";
                    return false;
                }
                if (c == 2 || c == 3 || c == 6 || c == 14) {
                    *error = where + ": pixel of a scheme colour";
                    return false;
                }
                // Transparent pixels are not put, so a blank edge hanging over the bitmap does not
                // count as drawn outside.
                if (c != SYM_TRANSPARENT || table.pattern) {
                    canvas.Put(left + x, top + y, static_cast<uint8_t>(c));
                }
            }
        }
        *pivotX = left + (block.pivotColumn >= 0 ? block.pivotColumn : bw / 2);
        *pivotY = top + (block.pivotRow >= 0 ? block.pivotRow : bh / 2);
        return true;
    }
    // The scale rounded to whole pixels, but at least 1: 0.4 gives 1 and 1.5 gives 2.
    const int outlineWidth = std::max(1, static_cast<int>(std::floor(place.scale + 0.5)));
    // Steps are painted in order, so later ones cover earlier ones.
    for (const SymStep& step : symbol.steps) {
        if (!LevelApplies(step.level, table.level)) {
            continue;
        }
        switch (step.kind) {
        case SymStep::kShape: {
            std::vector<std::vector<SymPoint>> rings;
            for (const auto& ring : step.rings) {
                std::vector<SymPoint> mapped;
                for (const SymPoint& p : ring) {
                    mapped.push_back(px(p));
                }
                rings.push_back(mapped);
            }
            PaintShape(canvas, ShapeMask(rings), step.fill, outlineWidth);
            break;
        }
        case SymStep::kStroke: {
            std::vector<SymPoint> mapped;
            for (const SymPoint& p : step.points) {
                mapped.push_back(px(p));
            }
            PaintStroke(canvas, mapped, step.width * place.scale, static_cast<uint8_t>(step.colour));
            break;
        }
        case SymStep::kDot: {
            const int size = std::max(1, static_cast<int>(std::floor(step.width * place.scale + 0.5)));
            for (const SymPoint& p : step.points) {
                const SymPoint q = px(p);
                // Centres the square on the point: size 3 at 8.5 starts at floor(7.5) = 7 and
                // covers 7 to 9.
                const int x = static_cast<int>(std::floor(q.u - (size - 1) / 2.0)),
                          y = static_cast<int>(std::floor(q.v - (size - 1) / 2.0));
                for (int j = 0; j < size; ++j) {
                    for (int i = 0; i < size; ++i) {
                        canvas.Put(x + i, y + j, static_cast<uint8_t>(step.colour));
                    }
                }
            }
            break;
        }
        case SymStep::kBits: {
            // Unit cell (i, j) covers the pixels between the mapped cell edges.
            const SymPoint o = step.points[0];
            int j = 0;
            std::stringstream rows(step.text);
            std::string row;
            while (std::getline(rows, row, '/')) {
                for (int i = 0; i < static_cast<int>(row.size()); ++i) {
                    if (row[static_cast<size_t>(i)] != 'x') {
                        continue;
                    }
                    const double u0 = o.u + i * step.scale, v0 = o.v + j * step.scale;
                    // Both edges of a cell are rounded the same way, so neighbours meet without
                    // gap or overlap. At 1.5 pixels per cell from 0, the first covers pixel 0 and
                    // the second pixels 1 and 2.
                    const int x0 = static_cast<int>(std::floor(place.X(u0) + 1e-9)),
                              y0 = static_cast<int>(std::floor(place.Y(v0) + 1e-9));
                    // A cell smaller than a pixel still gets one, so fine bits do not vanish in
                    // small tables.
                    const int x1 = std::max(x0 + 1, static_cast<int>(std::floor(place.X(u0 + step.scale) + 1e-9))),
                              y1 = std::max(y0 + 1, static_cast<int>(std::floor(place.Y(v0 + step.scale) + 1e-9)));
                    for (int y = y0; y < y1; ++y) {
                        for (int x = x0; x < x1; ++x) {
                            canvas.Put(x, y, static_cast<uint8_t>(step.colour));
                        }
                    }
                }
                // Empty rows count too, so "x//x" leaves a blank row between the two.
                ++j;
            }
            break;
        }
        case SymStep::kText:
            if (!PaintText(canvas, px(step.points[0]), step.text, step.width * place.scale,
                           static_cast<uint8_t>(step.colour))) {
                *error = where + ": no font of height " + std::to_string(step.width * place.scale);
                return false;
            }
            break;
        }
    }
    // sym_RenderSymbol has set a pivot by now. The fallback serves patterns, whose pivot is not
    // used.
    const SymPoint pivot = px(symbol.hasPivot ? symbol.pivot : SymPoint{});
    *pivotX = static_cast<int>(std::floor(pivot.u));
    *pivotY = static_cast<int>(std::floor(pivot.v));
    return true;
}

// White (or the symbol's colour) around what is drawn, outside it only:
// transparent pixels reached from the cell border that touch a drawn pixel.
void Halo(Canvas& canvas, int colour)
{
    const int w = canvas.W(), h = canvas.H();
    // Marks the transparent pixels that a flood fill reaches from the border. Holes closed off by
    // the drawing stay unmarked and get no halo.
    std::vector<uint8_t> outside(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> stack;
    for (int x = 0; x < w; ++x) {
        stack.push_back({x, 0});
        stack.push_back({x, h - 1});
    }
    for (int y = 0; y < h; ++y) {
        stack.push_back({0, y});
        stack.push_back({w - 1, y});
    }
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Neighbours are pushed unchecked, and those off the canvas are dropped here.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            continue;
        }
        const size_t at = static_cast<size_t>(y) * w + x;
        if (outside[at] || canvas.Get(x, y) != SYM_TRANSPARENT) {
            continue;
        }
        outside[at] = 1;
        // The fill moves in four directions only, so it cannot slip through a diagonal line of
        // drawn pixels.
        stack.push_back({x + 1, y});
        stack.push_back({x - 1, y});
        stack.push_back({x, y + 1});
        stack.push_back({x, y - 1});
    }
    // Halo pixels are gathered first and painted afterwards. Painted at once, they would count as
    // drawn and the halo would grow past one pixel.
    std::vector<std::pair<int, int>> halo;
    // Leaving out the border pixels keeps the 3x3 look-up within the canvas. Diagonal contact
    // counts, so the ring closes around corners.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            if (!outside[static_cast<size_t>(y) * w + x]) {
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy) {
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    touches = canvas.Get(x + dx, y + dy) != SYM_TRANSPARENT;
                }
            }
            if (touches) {
                halo.push_back({x, y});
            }
        }
    }
    for (const auto& p : halo) {
        canvas.Put(p.first, p.second, static_cast<uint8_t>(colour));
    }
}

} // namespace

// Draws, checks the margin and bitmap limits, then adds the halo and checks the pivot. The image
// is written only if all of that succeeds; otherwise error says what failed.
bool sym_RenderSymbol(const SymDocument& document, const SymSymbol& symbol, const SymTable& table,
                      SymImage* image, std::string* error)
{
    const Placement place = Place(table);
    Canvas canvas(table.width, table.height, false, SYM_TRANSPARENT);
    // Draw does not see the document, so its common pivot is filled in on a copy.
    SymSymbol withPivot = symbol;
    if (!withPivot.hasPivot) {
        withPivot.hasPivot = true;
        withPivot.pivot = document.pivot;
    }
    int pivotX = 0, pivotY = 0;
    if (!Draw(withPivot, table, place, canvas, &pivotX, &pivotY, error)) {
        return false;
    }
    const std::string where = table.name + " " + std::to_string(symbol.slots[0].table) + ":" +
                              std::to_string(symbol.slots[0].index) + " (line " + std::to_string(symbol.line) + ")";
    // Only the halo may use the ring inside the margin.
    const int m = place.margin;
    // This must come before Halo, whose pixels may lie in the margin. With margin 2 in a cell 16
    // wide, drawn pixels must stay in columns 2 to 13.
    for (int y = 0; y < canvas.H(); ++y) {
        for (int x = 0; x < canvas.W(); ++x) {
            const bool inner = x >= m && y >= m && x < canvas.W() - m && y < canvas.H() - m;
            if (!inner && canvas.Get(x, y) != SYM_TRANSPARENT) {
                *error = where + ": drawn beyond its cell at pixel " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    }
    if (canvas.Outside()) {
        *error = where + ": drawn beyond its bitmap";
        return false;
    }
    // A halo of -2 follows the table, any other negative value means none, and the rest is the
    // symbol's own colour.
    const int halo = symbol.halo == -2 ? (table.halo ? SYM_WHITE : -1) : symbol.halo;
    if (halo >= 0) {
        Halo(canvas, halo);
    }
    if (pivotX < 0 || pivotY < 0 || pivotX >= canvas.W() || pivotY >= canvas.H()) {
        *error = where + ": pivot outside the bitmap";
        return false;
    }
    image->width = canvas.W();
    image->height = canvas.H();
    image->pixels = canvas.Pixels();
    image->pivotX = pivotX;
    // The image's pivot counts rows from the bottom while the canvas counts from the top: row 4 of
    // 16 becomes 11. The pixels themselves stay top-down.
    image->pivotY = canvas.H() - 1 - pivotY;
    return true;
}

// Draws slot numbers instead of colours into one tile, then splits it into a mask for each slot.
bool sym_RenderPattern(const SymSymbol& symbol, const SymTable& table, std::vector<SymImage>* masks,
                       std::string* error)
{
    const Placement place = Place(table);
    Canvas canvas(table.width, table.height, true, 0);
    int pivotX = 0, pivotY = 0;
    // A design wraps around the tile: draw it once more beside each edge.
    SymSymbol shifted = symbol;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Draw places a pixel block by the canvas alone, so shifting the steps would not move
            // it; once is enough.
            if (!symbol.pixels.empty() && (dx || dy)) {
                continue;
            }
            // Starts again from the unshifted steps, or the offsets would add up from copy to
            // copy.
            shifted.steps = symbol.steps;
            for (SymStep& step : shifted.steps) {
                for (auto& ring : step.rings) {
                    for (SymPoint& p : ring) {
                        p.u += dx * table.width;
                        p.v += dy * table.height;
                    }
                }
                for (SymPoint& p : step.points) {
                    p.u += dx * table.width;
                    p.v += dy * table.height;
                }
            }
            if (!Draw(shifted, table, place, canvas, &pivotX, &pivotY, error)) {
                return false;
            }
        }
    }
    masks->clear();
    for (size_t k = 0; k < symbol.slots.size(); ++k) {
        SymImage mask;
        mask.width = table.width;
        mask.height = table.height;
        for (uint8_t c : canvas.Pixels()) {
            // Slot k owns index k + 1. Index 0 is the background and sets no mask.
            mask.pixels.push_back(c == k + 1 ? 1 : 0);
        }
        masks->push_back(mask);
    }
    // The masks are already filled at this point, so a caller must not use them when this returns
    // false.
    for (uint8_t c : canvas.Pixels()) {
        if (c > symbol.slots.size()) {
            *error = table.name + " (line " + std::to_string(symbol.line) + "): colour beyond the slots";
            return false;
        }
    }
    return true;
}

// Finds the pivot that centres the drawn pixels in the box. Columns 4 to 11 give x = (4 + 11 - 1)
// / 2 = 7: the drawing then spans 11 to 18, with 9 columns free on either side. Bottom-counted
// rows 3 to 12 give y = 5. The floor matters for a low drawing, where -1.5 must become -2 and not
// -1.
void sym_ObjInfoPivot(const SymImage& image, int* x, int* y)
{
    int c0 = image.width, c1 = -1, r0 = image.height, r1 = -1;   // r counted from the bottom
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            if (image.At(col, row) != SYM_TRANSPARENT) {
                const int r = image.height - 1 - row;
                c0 = std::min(c0, col);
                c1 = std::max(c1, col);
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
        }
    }
    // Nothing is drawn, so there is no box to centre.
    if (c1 < 0) {
        *x = *y = 0;
        return;
    }
    // The box prints the bitmap at (14 - x, symbol y - y - 2); its square spans
    // columns 2-27 and rows symbol y - 16 to symbol y + 17.
    *x = (c0 + c1 - 1) / 2;
    *y = static_cast<int>(std::floor((r0 + r1 - 5) / 2.0));
}
