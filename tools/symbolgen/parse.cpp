// Reading the symbol descriptions: tables, macros, symbols and pattern tiles,
// with the macros expanded into drawing steps in design units.
#include "tools/symbolgen/symbolgen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Angles in the descriptions are in degrees; this converts them for sin and cos, and places the
// tangent points of a tear in radians.
constexpr double kPi = 3.14159265358979323846;
// Partial curves take a proportional share of these sides: a 90 degree arc gets 90 / 360 * 64 = 16
// of them.
constexpr int kCurveSteps = 64;     // polygon sides of a full circle

// One word of a line, or the inside of a quoted string without its quotes. The flag is kept
// because a symbol's meaning and the string of a text step are recognised by it and not by their
// content.
struct Token {
    std::string text;
    bool quoted = false;
};

// A source line that has at least one token; Tokenize drops blank and comment lines, which is why
// tokens[0] can be read without a check. The number counts from 1 and serves the error messages.
struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// u' = a u + b v + e, v' = c u + d v + f
struct Affine {
    // The defaults are the identity, so a plain Affine{} leaves points where they are and the
    // transforms in Use need to set only what differs.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    SymPoint Apply(SymPoint p) const { return {a * p.u + b * p.v + e, c * p.u + d * p.v + f}; }
    // The root of the area factor, one length factor for widths, heights and dot sizes. Scaling by
    // 2 gives sqrt(4) = 2; a mirror has determinant -1 and still gives 1 because of the fabs.
    double Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // This after other.
    Affine After(const Affine& o) const
    {
        // The matrix product, with the other's offset carried through this matrix before this
        // offset is added. Order matters: a move by 3 after a scale by 2 gives u' = 2u + 3, while
        // the scale after the move gives u' = 2u + 6.
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.e + b * o.f + e,
                c * o.e + d * o.f + f};
    }
};

// Parameter names are held without the '$' that marks them in the body. The body is kept as
// unexpanded tokens, so its mistakes show up only when a use expands it.
struct Macro {
    std::vector<std::string> params;
    std::vector<Line> body;
};

// Reads a description in one pass. Run walks the token lines and picks a method by the first word;
// the methods that take "at" consume a whole block and leave it on the closing "end". Results go
// straight into the document and the macro map, so order counts: tables, macros and extra colours
// must stand before the symbols that use them. Step and Use call each other to expand macros. A
// false return means the error is set, and callers pass it upwards at once.
class Parser {
public:
    // The document is borrowed, not owned: it must outlive the parser, and after a failed Run it
    // holds whatever was read before the error.
    Parser(const std::string& source, SymDocument* document) : source_(source), doc_(document) {}

    bool Run(const std::string& text);
    const std::string& Error() const { return error_; }

private:
    // Keeps the first message only. The innermost check fails first and knows most, so a caller
    // may add its own general message without hiding it. Returning false lets callers write
    // "return Fail(...)".
    bool Fail(int line, const std::string& message)
    {
        if (error_.empty()) {
            error_ = source_ + ":" + std::to_string(line) + ": " + message;
        }
        return false;
    }

    bool Table(const Line& line);
    bool TableKey(const Line& line, const std::string& key, const std::string& value, SymTable* t);
    bool Copy(const Line& line);
    bool ExtraColour(const Line& line);
    bool PatternTable(const Line& line);
    bool Symbol(const std::vector<Line>& lines, size_t* at, bool tile);
    bool Define(const std::vector<Line>& lines, size_t* at);
    // "first" is the token where the step starts, "transform" maps the step's coordinates to those
    // of the symbol, "level" holds the conditions gathered from enclosing uses, and "depth" counts
    // the macros around it.
    bool Step(const Line& line, size_t first, const Affine& transform, const std::string& level, int depth,
              SymSymbol* symbol);
    bool Use(const Line& line, size_t first, const Affine& transform, const std::string& level, int depth,
             SymSymbol* symbol);

    bool Number(const Line& line, const std::string& text, double* value);
    bool Point(const Line& line, const std::string& text, SymPoint* point);
    bool Points(const Line& line, size_t from, size_t to, std::vector<SymPoint>* points);
    bool Colour(const Line& line, const std::string& text, int* colour);
    bool Fill(const Line& line, const std::string& text, SymFill* fill);

    std::string source_;
    SymDocument* doc_;
    // Filled by Define and looked up by Use at expansion time. A macro body may therefore name a
    // macro defined further down, as long as both stand before the symbol that expands them.
    std::map<std::string, Macro> macros_;
    // Set by Symbol at the start of each block, read by Colour: true while a tile is being read,
    // when colours are slot numbers instead of palette entries.
    bool tile_ = false;
    std::string error_;
};

// ---- Lexing ----

bool Tokenize(const std::string& text, std::vector<Line>* lines, std::string* error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are dropped, so messages match the line in the editor.
        ++number;
        Line line;
        line.number = number;
        size_t i = 0;
        while (i < raw.size()) {
            const char ch = raw[i];
            // A comment starts at '#' even in the middle of a word. Inside quotes the character
            // survives, because a quoted string is taken whole below.
            if (ch == '#') {
                break;
            }
            // This also removes the carriage return that CRLF files leave at the end of each line.
            // The cast matters: isspace is undefined for negative char values.
            if (std::isspace(static_cast<unsigned char>(ch))) {
                ++i;
                continue;
            }
            Token token;
            if (ch == '"') {
                // Strings have no escapes and end on their own line; the next quote closes them.
                const size_t end = raw.find('"', i + 1);
                if (end == std::string::npos) {
                    *error = std::to_string(number) + ": unterminated string";
                    return false;
                }
                token.text = raw.substr(i + 1, end - i - 1);
                token.quoted = true;
                i = end + 1;
            } else {
                // A quote in the middle of a word does not start a string; it stays part of the
                // word. Only a quote at the start of a token does.
                size_t end = i;
                while (end < raw.size() && !std::isspace(static_cast<unsigned char>(raw[end])) && raw[end] != '#') {
                    ++end;
                }
                token.text = raw.substr(i, end - i);
                i = end;
            }
            line.tokens.push_back(token);
        }
        if (!line.tokens.empty()) {
            lines->push_back(line);
        }
    }
    return true;
}

// ---- Numbers: + - * / and parentheses ----

class Expression {
public:
    explicit Expression(const std::string& text) : s_(text) {}
    // Recursive descent over one token: Sum calls Product, Product calls Factor, and Factor calls
    // Sum again for parentheses. The whole text must be used up, so "3px" fails after the 3. The
    // object keeps its position and its failure flag, so it serves for one evaluation. The value
    // is written even on failure and must then be ignored.
    bool Evaluate(double* value)
    {
        *value = Sum();
        return ok_ && i_ == s_.size();
    }

private:
    double Sum()
    {
        double v = Product();
        // Looping instead of recursing keeps the operators left-associative: 10-3-2 is (10-3)-2 =
        // 5.
        while (ok_ && i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
            const char op = s_[i_++];
            const double r = Product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
    double Product()
    {
        double v = Factor();
        while (ok_ && i_ < s_.size() && (s_[i_] == '*' || s_[i_] == '/')) {
            const char op = s_[i_++];
            const double r = Factor();
            // Division by zero is an error here, so that no infinity gets into the coordinates.
            if (op == '/' && r == 0) {
                ok_ = false;
                return 0;
            }
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }
    double Factor()
    {
        if (i_ < s_.size() && s_[i_] == '-') {
            ++i_;
            // The sign belongs to the factor and may repeat. That keeps macro arguments usable
            // after a minus: "10-$A" with -3 becomes "10--3", which is 10 - (-3) = 13.
            return -Factor();
        }
        if (i_ < s_.size() && s_[i_] == '(') {
            ++i_;
            const double v = Sum();
            if (i_ >= s_.size() || s_[i_] != ')') {
                ok_ = false;
                return 0;
            }
            ++i_;
            return v;
        }
        const size_t start = i_;
        // Digits and dots only: there is no exponent, and no leading plus.
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) {
            ++i_;
        }
        // No digit where an operand is due, as in "3+" or an empty text.
        if (start == i_) {
            ok_ = false;
            return 0;
        }
        return std::stod(s_.substr(start, i_ - start));
    }

    std::string s_;
    size_t i_ = 0;
    bool ok_ = true;
};

// An expression has to be a single token, since blanks split the line before this is called:
// "2*(3+1)" works, "2 * 3" is three tokens.
bool Parser::Number(const Line& line, const std::string& text, double* value)
{
    Expression e(text);
    if (!e.Evaluate(value)) {
        return Fail(line.number, "not a number: " + text);
    }
    return true;
}

bool Parser::Point(const Line& line, const std::string& text, SymPoint* point)
{
    // The comma that separates the two numbers is the one outside parentheses.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (text[i] == ',' && depth == 0) {
            return Number(line, text.substr(0, i), &point->u) && Number(line, text.substr(i + 1), &point->v);
        }
    }
    return Fail(line.number, "not a point u,v: " + text);
}

// The points of tokens from to to (exclusive).
bool Parser::Points(const Line& line, size_t from, size_t to, std::vector<SymPoint>* points)
{
    for (size_t k = from; k < to; ++k) {
        SymPoint p;
        if (!Point(line, line.tokens[k].text, &p)) {
            return false;
        }
        points->push_back(p);
    }
    return true;
}

// ---- Colours ----

int NamedColour(char c)
{
    switch (c) {
    case 'k': return 0;     // black
    case 'o': return 1;     // 0x8000: brown and orange
    case 'n': return 4;     // 0x0010: navy
    case 'v': return 5;     // 0x8010: violet
    case 't': return 7;     // transparent
    case 'e': return 8;     // 0x8410: grey
    case 'r': return 9;     // 0xE041: red
    case 'g': return 10;    // 0x0F45: green
    case 'y': return 11;    // 0xFFE0: yellow
    case 'b': return 12;    // 0x001F: blue
    case 'm': return 13;    // 0xEA1F: magenta
    case 'w': return 15;    // white
    default: return -1;
    }
}

// Turns a colour word into the number stored in the document: a slot 0-9 in a tile; elsewhere a
// palette entry 0-15, or SYM_EXTRA_COLOURS plus the position in the list of extra colours. Letters
// are tried first, then numbers.
bool Parser::Colour(const Line& line, const std::string& text, int* colour)
{
    if (tile_) {
        // Pattern designs draw in their slots 1-9 (0 clears).
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            *colour = text[0] - '0';
            return true;
        }
        return Fail(line.number, "a pattern colour is a slot number 0-9: " + text);
    }
    int c = text.size() == 1 ? NamedColour(text[0]) : -1;
    // The built-in letters were tried already, so this runs only when none matched. If a letter is
    // declared twice, the first declaration is the one found.
    for (size_t i = 0; c < 0 && text.size() == 1 && i < doc_->extraColours.size(); ++i) {
        if (doc_->extraColours[i].letter == text[0]) {
            *colour = SYM_EXTRA_COLOURS + static_cast<int>(i);
            return true;
        }
    }
    if (c < 0) {
        double v = 0;
        // Number accepts expressions and fractions, so whole values and the range are checked
        // here: "3.5" and "16" are both refused.
        if (!Number(line, text, &v) || v != std::floor(v) || v < 0 || v > 15) {
            return Fail(line.number, "not a colour: " + text);
        }
        c = static_cast<int>(v);
    }
    // Entries 2, 3, 6 and 14 follow the colour scheme.
    if (c == 2 || c == 3 || c == 6 || c == 14) {
        return Fail(line.number, "palette entry " + std::to_string(c) + " follows the colour scheme");
    }
    *colour = c;
    return true;
}

// C, C:O, A/B/C:O (bands from the top), |A/B:O (stripes from the left), _:O.
bool Parser::Fill(const Line& line, const std::string& text, SymFill* fill)
{
    // Splits the outline off first, then reads the rest as one or more colours. For "r/w/b:k" the
    // outline becomes 0 and the colours 9, 15 and 12, as bands; "|r/w" gives two stripes and no
    // outline.
    std::string body = text;
    const size_t colon = text.find(':');
    // -1 stands for no outline. It is set on each call because the caller's fill may hold an
    // earlier value.
    fill->outline = -1;
    if (colon != std::string::npos) {
        body = text.substr(0, colon);
        if (!Colour(line, text.substr(colon + 1), &fill->outline)) {
            return false;
        }
    }
    fill->colours.clear();
    // No filling, though an outline read above is kept: "_:k" is an outlined, hollow shape.
    if (body == "_") {
        fill->kind = SymFill::kNone;
        return true;
    }
    bool stripes = false;
    if (!body.empty() && body[0] == '|') {
        stripes = true;
        body = body.substr(1);
    }
    std::stringstream parts(body);
    std::string part;
    while (std::getline(parts, part, '/')) {
        int c = 0;
        if (!Colour(line, part, &c)) {
            return false;
        }
        fill->colours.push_back(c);
    }
    // Nothing before the colon, or a lone '|'. An empty part between slashes fails earlier, in
    // Colour.
    if (fill->colours.empty()) {
        return Fail(line.number, "empty fill: " + text);
    }
    // The leading '|' decides before the count does, so "|r" is a stripes fill with a single
    // colour.
    fill->kind = stripes ? SymFill::kStripes : fill->colours.size() > 1 ? SymFill::kBands : SymFill::kSolid;
    return true;
}

// Returns steps + 1 points, both ends included. Over a full turn the last point falls on the
// first, so callers that want a closed ring drop it: 64 steps give 65 points, 64 after pop_back.
// At 90 degrees the point is c.u + rx, c.v, to the right of the centre.
std::vector<SymPoint> Ellipse(SymPoint c, double rx, double ry, double a0, double a1, int steps)
{
    // Angles in degrees clockwise from up (v grows downwards).
    std::vector<SymPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
        points.push_back({c.u + rx * std::sin(a), c.v - ry * std::cos(a)});
    }
    return points;
}

// The words that end a use step's argument list and start its transforms. An argument therefore
// cannot be one of these words, not even in quotes.
bool Keyword(const std::string& t)
{
    return t == "move" || t == "turn" || t == "mirror" || t == "flip" || t == "scale";
}

} // namespace

// ---- Document ----

bool Parser::Run(const std::string& text)
{
    std::vector<Line> lines;
    std::string lexError;
    if (!Tokenize(text, &lines, &lexError)) {
        // The lexer's message already starts with the line number, so this gives the same
        // "source:line: message" form as Fail.
        error_ = source_ + ":" + lexError;
        return false;
    }
    doc_->source = source_;
    // The loop's own step moves past the last line handled. For a block, Define or Symbol has
    // moved "at" to its "end" by then.
    for (size_t at = 0; at < lines.size(); ++at) {
        const Line& line = lines[at];
        const std::string& head = line.tokens[0].text;
        const size_t n = line.tokens.size();
        // The token count is part of the match: "output" without a name falls through the chain
        // and is reported as an unknown line.
        if (head == "output" && n == 2) {
            doc_->output = line.tokens[1].text;
        } else if (head == "anchor" && n == 2) {
            doc_->anchor = line.tokens[1].text;
            if (doc_->anchor != "base" && doc_->anchor != "centre" && doc_->anchor != "point") {
                return Fail(line.number, "anchor is base, centre or point");
            }
        } else if (head == "pivot" && n == 3) {
            // Through Number, so the default pivot may be written as an expression, such as 24/2.
            if (!Number(line, line.tokens[1].text, &doc_->pivot.u) ||
                !Number(line, line.tokens[2].text, &doc_->pivot.v)) {
                return false;
            }
        } else if (head == "table") {
            if (!Table(line)) {
                return false;
            }
        } else if (head == "copy") {
            if (!Copy(line)) {
                return false;
            }
        } else if (head == "header" && n == 2) {
            doc_->header = line.tokens[1].text;
        } else if (head == "colour") {
            if (!ExtraColour(line)) {
                return false;
            }
        } else if (head == "patterns") {
            if (!PatternTable(line)) {
                return false;
            }
        } else if (head == "define") {
            if (!Define(lines, &at)) {
                return false;
            }
        } else if (head == "symbol" || head == "tile") {
            if (!Symbol(lines, &at, head == "tile")) {
                return false;
            }
        } else {
            return Fail(line.number, "unknown line: " + head);
        }
    }
    if (doc_->output.empty()) {
        return Fail(0, "no output file");
    }
    return true;
}

namespace {

// Reads "24x32" into 24 and 32. stoi throws on text without a number and on overflow, and both
// count as a bad size, as do zero and negative sides.
bool Size(const std::string& text, int* w, int* h)
{
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        *w = std::stoi(text.substr(0, x));
        *h = std::stoi(text.substr(x + 1));
    } catch (...) {
        return false;
    }
    return *w > 0 && *h > 0;
}

// Whole-token integers, without the expressions that Number allows. The count of characters used
// refuses "12a", of which stoi alone would take the 12; overflow arrives as an exception.
bool Integer(const std::string& text, int* value)
{
    try {
        size_t used = 0;
        *value = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

} // namespace

// table ID NAME WxH ROWBYTES COUNT key=value...
bool Parser::Table(const Line& line)
{
    if (line.tokens.size() < 6) {
        return Fail(line.number, "table ID NAME WxH ROWBYTES COUNT [key=value...]");
    }
    SymTable t;
    if (!Integer(line.tokens[1].text, &t.id) || !Size(line.tokens[3].text, &t.width, &t.height) ||
        !Integer(line.tokens[4].text, &t.bytesPerRow) || !Integer(line.tokens[5].text, &t.count)) {
        return Fail(line.number, "bad table numbers");
    }
    t.name = line.tokens[2].text;
    // A row must have room for at least two pixels per byte: a width of 24 needs 12 bytes or more.
    // Longer, padded rows are fine.
    if (t.bytesPerRow * 2 < t.width) {
        return Fail(line.number, "rows shorter than the width");
    }
    // By default the view ends at the pixel size, one design unit to a pixel. A view= key replaces
    // it.
    t.view[2] = t.width;
    t.view[3] = t.height;
    for (size_t i = 6; i < line.tokens.size(); ++i) {
        const std::string& kv = line.tokens[i].text;
        // Only the first '=' splits, so a value may contain more of them.
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) {
            return Fail(line.number, "expected key=value: " + kv);
        }
        const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
        if (key == "pivots") {
            t.pivots = value;
        } else if (key == "objinfo") {
            t.objInfoPivots = value;
        } else if (key == "view") {
            std::stringstream parts(value);
            std::string part;
            int k = 0;
            while (std::getline(parts, part, ',') && k < 4) {
                if (!Number(line, part, &t.view[k++])) {
                    return false;
                }
            }
            // All four edges are needed, and right and bottom must lie beyond left and top, so the
            // view has a positive width and height.
            if (k != 4 || t.view[2] <= t.view[0] || t.view[3] <= t.view[1]) {
                return Fail(line.number, "view=u0,v0,u1,v1");
            }
        } else if (key == "scale") {
            if (!Number(line, value, &t.scale) || t.scale <= 0) {
                return false;
            }
        } else if (key == "align") {
            if (value == "centre") {
                t.align = SymTable::kCentre;
            } else if (value == "bottom") {
                t.align = SymTable::kBottom;
            } else if (value == "bottomleft") {
                t.align = SymTable::kBottomLeft;
            } else {
                return Fail(line.number, "align is centre, bottom or bottomleft");
            }
        } else if (key == "halo") {
            if (value != "on" && value != "off") {
                return Fail(line.number, "halo is on or off");
            }
            t.halo = value == "on";
        } else if (key == "level") {
            // The remaining keys go to TableKey, which Copy shares; the keys handled above are
            // unknown on a copy line.
            t.level = value;
        } else if (!TableKey(line, key, value, &t)) {
            return false;
        }
    }
    // Tested after the loop, since pivots= and format= may come in either order.
    if (t.pivots.empty() && t.format == SymTable::kPalette4) {
        return Fail(line.number, "a bitmap table names its pivot table");
    }
    doc_->tables.push_back(t);
    return true;
}

// The keys of the RGB565 and mask tables.
bool Parser::TableKey(const Line& line, const std::string& key, const std::string& value, SymTable* t)
{
    if (key == "format") {
        if (value == "rgb565") {
            t->format = SymTable::kRgb565;
        } else if (value == "mask16") {
            t->format = SymTable::kMask16;
        } else {
            return Fail(line.number, "format is rgb565 or mask16");
        }
    } else if (key == "rows") {
        if (value != "top" && value != "bottom") {
            return Fail(line.number, "rows is top or bottom");
        }
        t->topRowFirst = value == "top";
    } else if (key == "key") {
        unsigned long v = 0;
        try {
            size_t used = 0;
            // Hexadecimal, with or without 0x. Trailing characters are caught by the count used,
            // values beyond 16 bits by the comparison, and text that is no number at all by the
            // exception.
            v = std::stoul(value, &used, 16);
            if (used != value.size() || v > 0xFFFF) {
                return Fail(line.number, "key is an RGB565 value: " + value);
            }
        } catch (...) {
            return Fail(line.number, "key is an RGB565 value: " + value);
        }
        t->key = static_cast<uint16_t>(v);
    } else if (key == "margin") {
        if (!Integer(value, &t->margin) || t->margin < 0) {
            return Fail(line.number, "margin is a pixel count");
        }
    } else {
        return Fail(line.number, "unknown table key: " + key);
    }
    // Looks at the format as read so far, so format= has to come before rows= and key= on the
    // line. On a copy line the format is set beforehand and this does not apply.
    if (t->format == SymTable::kPalette4 && (key == "rows" || key == "key")) {
        return Fail(line.number, key + " belongs to RGB565 and mask tables (format= first)");
    }
    return true;
}

// copy NAME COUNT FILE:ID key=value...: the first COUNT bitmaps of table ID
// of another description, written as RGB565.
bool Parser::Copy(const Line& line)
{
    SymTable t;
    // The last colon separates file and ID, so the file name may contain colons itself. With too
    // few tokens npos stands in, and the test below stops before it reads a missing token.
    const size_t colon = line.tokens.size() < 4 ? std::string::npos : line.tokens[3].text.rfind(':');
    if (colon == std::string::npos || !Integer(line.tokens[2].text, &t.count) || t.count < 1 ||
        !Integer(line.tokens[3].text.substr(colon + 1), &t.copyTable)) {
        return Fail(line.number, "copy NAME COUNT FILE:ID [key=value...]");
    }
    t.name = line.tokens[1].text;
    t.copyFile = line.tokens[3].text.substr(0, colon);
    t.format = SymTable::kRgb565;
    // The copy carries the ID of its source table. That may equal an ID of this document; Symbol
    // skips tables with a copyFile, so slots do not resolve to a copy.
    t.id = t.copyTable;
    for (size_t i = 4; i < line.tokens.size(); ++i) {
        const std::string& kv = line.tokens[i].text;
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || !TableKey(line, kv.substr(0, eq), kv.substr(eq + 1), &t)) {
            return eq == std::string::npos ? Fail(line.number, "expected key=value: " + kv) : false;
        }
    }
    doc_->tables.push_back(t);
    return true;
}

// colour LETTER RGB565: a colour beyond the palette for RGB565 tables.
bool Parser::ExtraColour(const Line& line)
{
    SymExtraColour c;
    if (line.tokens.size() != 3 || line.tokens[1].text.size() != 1) {
        return Fail(line.number, "colour LETTER RGB565");
    }
    c.letter = line.tokens[1].text[0];
    // A palette letter would be found before the extra one and leave it unreachable. A digit would
    // do the reverse: Colour searches the extra letters before it reads numbers, so "5" would no
    // longer mean entry 5.
    if (NamedColour(c.letter) >= 0 || std::isdigit(static_cast<unsigned char>(c.letter))) {
        return Fail(line.number, "the letter names a palette colour: " + line.tokens[1].text);
    }
    try {
        size_t used = 0;
        const unsigned long v = std::stoul(line.tokens[2].text, &used, 16);
        if (used != line.tokens[2].text.size() || v > 0xFFFF) {
            return Fail(line.number, "not an RGB565 value: " + line.tokens[2].text);
        }
        c.rgb565 = static_cast<uint16_t>(v);
    } catch (...) {
        return Fail(line.number, "not an RGB565 value: " + line.tokens[2].text);
    }
    doc_->extraColours.push_back(c);
    return true;
}

// patterns ID NAME WxH COUNT
bool Parser::PatternTable(const Line& line)
{
    SymTable t;
    if (line.tokens.size() != 5 || !Integer(line.tokens[1].text, &t.id) ||
        !Size(line.tokens[3].text, &t.width, &t.height) || !Integer(line.tokens[4].text, &t.count)) {
        return Fail(line.number, "patterns ID NAME WxH COUNT");
    }
    t.name = line.tokens[2].text;
    t.pattern = true;
    t.halo = false;
    // One bit per pixel, rounded up to whole bytes: 8 pixels take 1 byte, 9 take 2.
    t.bytesPerRow = (t.width + 7) / 8;
    t.view[2] = t.width;
    t.view[3] = t.height;
    t.scale = 1;
    doc_->tables.push_back(t);
    return true;
}

// Collects lines up to the first "end" without looking at them, so a body cannot hold a block with
// an "end" of its own. Defining a name again replaces the earlier macro for the symbols that
// follow.
bool Parser::Define(const std::vector<Line>& lines, size_t* at)
{
    const Line& head = lines[*at];
    if (head.tokens.size() < 2) {
        return Fail(head.number, "define NAME [PARAM...]");
    }
    Macro macro;
    for (size_t i = 2; i < head.tokens.size(); ++i) {
        macro.params.push_back(head.tokens[i].text);
    }
    for (++*at; *at < lines.size(); ++*at) {
        if (lines[*at].tokens[0].text == "end") {
            macros_[head.tokens[1].text] = macro;
            return true;
        }
        macro.body.push_back(lines[*at]);
    }
    // Reported at the opening line, since the search has run to the end of the text.
    return Fail(head.number, "define without end");
}

// symbol TABLE:INDEX... "meaning" / tile TABLE:INDEX... "meaning"
bool Parser::Symbol(const std::vector<Line>& lines, size_t* at, bool tile)
{
    const Line& head = lines[*at];
    SymSymbol symbol;
    symbol.line = head.number;
    // Has to be set before the body is read, as the halo and every drawing step resolve colours
    // through it.
    tile_ = tile;
    for (size_t i = 1; i < head.tokens.size(); ++i) {
        const Token& t = head.tokens[i];
        if (t.quoted) {
            // Quoted tokens may stand among the slots; with several, the last one is the meaning.
            symbol.meaning = t.text;
            continue;
        }
        const size_t colon = t.text.find(':');
        SymSlot slot;
        if (colon == std::string::npos || !Integer(t.text.substr(0, colon), &slot.table) ||
            !Integer(t.text.substr(colon + 1), &slot.index)) {
            return Fail(head.number, "a slot is TABLE:INDEX: " + t.text);
        }
        bool known = false;
        for (const SymTable& table : doc_->tables) {
            if (table.id == slot.table && table.copyFile.empty()) {
                // A tile may fill only pattern tables, and a symbol only the others. A table of
                // the wrong kind is reported like a missing one.
                known = table.pattern == tile;
                if (slot.index < 0 || slot.index >= table.count) {
                    return Fail(head.number, "index beyond the table: " + t.text);
                }
            }
        }
        if (!known) {
            return Fail(head.number, "no such table: " + t.text);
        }
        symbol.slots.push_back(slot);
    }
    if (symbol.slots.empty() || symbol.meaning.empty()) {
        return Fail(head.number, "a symbol has slots and a meaning");
    }
    for (++*at; *at < lines.size(); ++*at) {
        const Line& line = lines[*at];
        const std::string& word = line.tokens[0].text;
        if (word == "end") {
            // "end" is accepted only after at least one reach line. The symbol enters the document
            // here and not earlier, so a failure inside the block leaves no half-read symbol
            // behind.
            if (symbol.reach.empty()) {
                return Fail(head.number, "a symbol lists the rules that reach it");
            }
            doc_->symbols.push_back(symbol);
            return true;
        }
        if (word == "reach") {
            std::string text;
            for (size_t i = 1; i < line.tokens.size(); ++i) {
                // Put together again from tokens, so runs of blanks shrink to one and quotes are
                // gone.
                text += (i > 1 ? " " : "") + line.tokens[i].text;
            }
            symbol.reach.push_back(text);
        } else if (word == "pivot" && line.tokens.size() == 3) {
            // Marks the pivot as given, because its coordinates alone cannot tell a pivot at 0,0
            // from none.
            symbol.hasPivot = true;
            if (!Number(line, line.tokens[1].text, &symbol.pivot.u) ||
                !Number(line, line.tokens[2].text, &symbol.pivot.v)) {
                return false;
            }
        } else if (word == "anchor" && line.tokens.size() == 2) {
            // Unlike the document's anchor, a symbol's may also be "carrier".
            symbol.anchor = line.tokens[1].text;
            if (symbol.anchor != "base" && symbol.anchor != "centre" && symbol.anchor != "point" &&
                symbol.anchor != "carrier") {
                return Fail(line.number, "anchor is base, centre, point or carrier");
            }
        } else if (word == "halo" && line.tokens.size() == 2) {
            if (line.tokens[1].text == "off") {
                // -1 switches the halo off; any other value set here is a colour.
                symbol.halo = -1;
            } else if (!Colour(line, line.tokens[1].text, &symbol.halo)) {
                return false;
            }
        } else if (word == "pixels") {
            int table = 0;
            SymPixels block;
            if (line.tokens.size() < 2 || !Integer(line.tokens[1].text, &table)) {
                return Fail(line.number, "pixels TABLE [at COLUMN ROW]");
            }
            // Either the bare form with two tokens or the full form with five; the position is
            // optional but cannot be given in part.
            if (line.tokens.size() == 5 && line.tokens[2].text == "at") {
                if (!Integer(line.tokens[3].text, &block.pivotColumn) ||
                    !Integer(line.tokens[4].text, &block.pivotRow)) {
                    return Fail(line.number, "pixels TABLE at COLUMN ROW");
                }
            } else if (line.tokens.size() != 2) {
                return Fail(line.number, "pixels TABLE [at COLUMN ROW]");
            }
            // This block has an "end" of its own, and the symbol needs another after it. The loop
            // stops on that line and the outer loop steps past it.
            for (++*at; *at < lines.size() && lines[*at].tokens[0].text != "end"; ++*at) {
                if (lines[*at].tokens.size() != 1) {
                    return Fail(lines[*at].number, "a pixel row is one word");
                }
                block.rows.push_back(lines[*at].tokens[0].text);
            }
            if (*at >= lines.size() || block.rows.empty()) {
                return Fail(line.number, "pixels without end");
            }
            // Rows of equal length make the block a rectangle, so the first row gives its width.
            for (const std::string& row : block.rows) {
                if (row.size() != block.rows[0].size()) {
                    return Fail(line.number, "pixel rows of different lengths");
                }
            }
            // Blocks are stored by table number; a second block for the same table replaces the
            // first. Any other word is tried as a drawing step, with the identity transform and no
            // level.
            symbol.pixels[table] = block;
        } else if (!Step(line, 0, Affine{}, "", 0, &symbol)) {
            return false;
        }
    }
    return Fail(head.number, "symbol without end");
}

bool Parser::Step(const Line& line, size_t first, const Affine& transform, const std::string& level, int depth,
                  SymSymbol* symbol)
{
    std::string stepLevel = level;
    const std::vector<Token>& t = line.tokens;
    if (first < t.size() && t[first].text[0] == '@') {
        // Levels of nested macros all apply.
        const std::string inner = t[first].text.substr(1);
        // An "@a" on a use and an "@b" on a line inside its macro give "a&b". The text after '@'
        // is passed on unread.
        stepLevel = level.empty() ? inner : level + "&" + inner;
        ++first;
    }
    if (first >= t.size()) {
        return Fail(line.number, "empty step");
    }
    const std::string& op = t[first].text;
    const size_t n = t.size() - first;
    if (op == "use") {
        return Use(line, first, transform, stepLevel, depth, symbol);
    }
    SymStep step;
    step.level = stepLevel;
    // Stored besides the mapped points, for what the points do not express, such as the size of
    // hand-placed pixels.
    step.scale = transform.Scale();
    // Maps points into the symbol's coordinates. Curves are cut into points before this, so a
    // turned ellipse or a mirrored arc needs no case of its own.
    auto ring = [&](const std::vector<SymPoint>& points) {
        std::vector<SymPoint> mapped;
        for (const SymPoint& p : points) {
            mapped.push_back(transform.Apply(p));
        }
        return mapped;
    };
    // Counts from the step's word: arg(0) is the word, arg(1) the first argument. It does not
    // check the range, so each use below comes after a test of n.
    auto arg = [&](size_t k) -> const std::string& { return t[first + k].text; };

    if (op == "poly" || op == "rect" || op == "circle" || op == "ellipse" || op == "ring" || op == "pie" ||
        op == "tear") {
        step.kind = SymStep::kShape;
        // Fill has set its own message when it fails; only the missing argument needs one here.
        if (n < 2 || !Fill(line, arg(1), &step.fill)) {
            return n < 2 ? Fail(line.number, op + " needs a fill") : false;
        }
        if (op == "poly") {
            std::vector<SymPoint> points;
            if (!Points(line, first + 2, t.size(), &points)) {
                return false;
            }
            if (points.size() < 3) {
                return Fail(line.number, "a polygon has three points at least");
            }
            step.rings.push_back(ring(points));
        } else if (op == "tear") {
            // tear FILL tip centre r: a drop from its tip to the round end.
            SymPoint tip, c;
            double r = 0;
            if (n != 5 || !Point(line, arg(2), &tip) || !Point(line, arg(3), &c) || !Number(line, arg(4), &r)) {
                return Fail(line.number, "tear FILL u,v u,v r");
            }
            // The tip must lie outside the circle: otherwise no tangents reach it, and asin below
            // needs a ratio under 1. This also refuses a tip on the centre, where the axis has no
            // direction.
            const double length = std::hypot(c.u - tip.u, c.v - tip.v);
            if (r <= 0 || r >= length) {
                return Fail(line.number, "a drop's end lies beyond its tip");
            }
            // The round end between the two tangent points, on the side away from the tip.
            const double axis = std::atan2(c.v - tip.v, c.u - tip.u), beta = std::asin(r / length);
            // The tangent points lie 90 degrees plus beta to either side of the axis. With the tip
            // at 0,0, centre 0,10 and r 5, the axis is 90 and beta 30 degrees: the arc starts at
            // 210, sweeps 240 and ends at -30, running from -4.33,7.5 through 0,15 to 4.33,7.5.
            const double from = axis + kPi / 2 + beta, sweep = kPi + 2 * beta;
            // The tip comes first; the ring closes back to it from the second tangent point, which
            // makes the two straight sides.
            std::vector<SymPoint> points{tip};
            const int steps = kCurveSteps / 2;
            for (int i = 0; i <= steps; ++i) {
                const double a = from - sweep * i / steps;
                points.push_back({c.u + r * std::cos(a), c.v + r * std::sin(a)});
            }
            step.rings.push_back(ring(points));
        } else if (op == "rect") {
            SymPoint p, size;
            if (n != 4 || !Point(line, arg(2), &p) || !Point(line, arg(3), &size)) {
                return Fail(line.number, "rect FILL u,v w,h");
            }
            // All four corners are mapped one by one, so a turned rectangle keeps its shape.
            step.rings.push_back(
                ring({p, {p.u + size.u, p.v}, {p.u + size.u, p.v + size.v}, {p.u, p.v + size.v}}));
        } else {
            SymPoint c;
            double r = 0, r2 = 0, a0 = 0, a1 = 360;
            if (n < 4 || !Point(line, arg(2), &c)) {
                return Fail(line.number, op + " FILL u,v ...");
            }
            if (op == "ellipse") {
                SymPoint radii;
                if (n != 4 || !Point(line, arg(3), &radii)) {
                    return Fail(line.number, "ellipse FILL u,v rx,ry");
                }
                std::vector<SymPoint> points = Ellipse(c, radii.u, radii.v, 0, 360, kCurveSteps);
                // The last point repeats the first over a full turn; circle and ring drop it in
                // the same way.
                points.pop_back();
                step.rings.push_back(ring(points));
            } else if (!Number(line, arg(3), &r)) {
                return false;
            } else if (op == "circle") {
                std::vector<SymPoint> points = Ellipse(c, r, r, 0, 360, kCurveSteps);
                points.pop_back();
                step.rings.push_back(ring(points));
            } else if (op == "ring") {
                if (n != 5 || !Number(line, arg(4), &r2)) {
                    return Fail(line.number, "ring FILL u,v r1 r2");
                }
                // Both circles go into one step as separate rings, r1 first, and run the same way
                // round.
                std::vector<SymPoint> outer = Ellipse(c, r, r, 0, 360, kCurveSteps);
                std::vector<SymPoint> inner = Ellipse(c, r2, r2, 0, 360, kCurveSteps);
                outer.pop_back();
                inner.pop_back();
                step.rings.push_back(ring(outer));
                step.rings.push_back(ring(inner));
            } else {
                if (n != 6 || !Number(line, arg(4), &a0) || !Number(line, arg(5), &a1)) {
                    return Fail(line.number, "pie FILL u,v r a0 a1");
                }
                // The share of a full circle, with two sides at least: 90 degrees give 16, while 5
                // degrees would round down to 0. The sign of the sweep does not matter for the
                // count.
                const int steps = std::max(2, static_cast<int>(std::fabs(a1 - a0) / 360 * kCurveSteps));
                std::vector<SymPoint> points = Ellipse(c, r, r, a0, a1, steps);
                // The centre closes the wedge between the two ends of the arc, which is why
                // neither end is dropped.
                points.push_back(c);
                step.rings.push_back(ring(points));
            }
        }
    } else if (op == "line" || op == "arc") {
        step.kind = SymStep::kStroke;
        if (n < 4 || !Colour(line, arg(1), &step.colour) || !Number(line, arg(2), &step.width)) {
            return n < 4 ? Fail(line.number, op + " COLOUR WIDTH ...") : false;
        }
        if (op == "line") {
            std::vector<SymPoint> points;
            if (!Points(line, first + 3, t.size(), &points)) {
                return false;
            }
            step.points = ring(points);
            if (step.points.size() < 2) {
                return Fail(line.number, "a line has two points at least");
            }
        } else {
            SymPoint c;
            double r = 0, a0 = 0, a1 = 0;
            if (n != 7 || !Point(line, arg(3), &c) || !Number(line, arg(4), &r) || !Number(line, arg(5), &a0) ||
                !Number(line, arg(6), &a1)) {
                return Fail(line.number, "arc COLOUR WIDTH u,v r a0 a1");
            }
            const int steps = std::max(2, static_cast<int>(std::fabs(a1 - a0) / 360 * kCurveSteps));
            step.points = ring(Ellipse(c, r, r, a0, a1, steps));
        }
        // Line widths grow with the macro, for both lines and arcs: a width of 2 inside a scale of
        // 1.5 becomes 3.
        step.width *= step.scale;
    } else if (op == "dot" || op == "dots") {
        step.kind = SymStep::kDot;
        if (n < 3 || !Colour(line, arg(1), &step.colour)) {
            return n < 3 ? Fail(line.number, op + " COLOUR ...") : false;
        }
        // The default size, set before the arguments are read so that the optional size of "dots"
        // can replace it.
        step.width = 1;
        if (op == "dot") {
            std::vector<SymPoint> points;
            if (!Points(line, first + 2, t.size(), &points)) {
                return false;
            }
            step.points = ring(points);
        } else {
            // dots COLOUR u,v r n [size] [start]: n dots evenly around a circle.
            SymPoint c;
            double r = 0, count = 0, start = 0;
            // The tests run from left to right, so the optional arguments are read only when n
            // says they exist.
            if (n < 5 || n > 7 || !Point(line, arg(2), &c) || !Number(line, arg(3), &r) ||
                !Number(line, arg(4), &count) || (n >= 6 && !Number(line, arg(5), &step.width)) ||
                (n == 7 && !Number(line, arg(6), &start)) || count < 1) {
                return Fail(line.number, "dots COLOUR u,v r n [size] [start]");
            }
            const int k = static_cast<int>(count);
            for (int i = 0; i < k; ++i) {
                // Starts at the top and goes clockwise, like Ellipse: four dots from 0 stand at 0,
                // 90, 180 and 270 degrees. A fractional count has been cut to a whole one above.
                const double a = (start + 360.0 * i / k) * kPi / 180;
                step.points.push_back(transform.Apply({c.u + r * std::sin(a), c.v - r * std::cos(a)}));
            }
        }
        step.width *= step.scale;
    } else if (op == "bits") {
        // bits COLOUR u,v ROW...: pixels placed by hand, 'x' in the colour,
        // each a design unit; moved and scaled with the macro, never turned.
        step.kind = SymStep::kBits;
        SymPoint p;
        if (n < 4 || !Colour(line, arg(1), &step.colour) || !Point(line, arg(2), &p)) {
            return Fail(line.number, "bits COLOUR u,v ROW...");
        }
        // A turn shows in b and c, a single mirror or flip as a and d of opposite sign, and both
        // together as a negative a. Mirroring twice cancels out and is allowed.
        if (transform.b != 0 || transform.c != 0 || transform.a != transform.d || transform.a <= 0) {
            return Fail(line.number, "bits are moved and scaled only");
        }
        for (size_t k = 3; k < n; ++k) {
            if (arg(k).find_first_not_of(".x") != std::string::npos) {
                return Fail(line.number, "a bits row is '.' and 'x'");
            }
            // Rows are joined with '/': "x.x" and ".x." become "x.x/.x.". The test above keeps the
            // separator out of the rows themselves.
            step.text += (k > 3 ? "/" : "") + arg(k);
        }
        step.points.push_back(transform.Apply(p));
    } else if (op == "text") {
        // text COLOUR HEIGHT u,v "string": the string's ink centred on u,v.
        step.kind = SymStep::kText;
        SymPoint p;
        // The string must be quoted in the description itself. Inside a macro that means writing
        // "$S" in quotes in the body, because an argument's own quotes are lost when it is passed.
        if (n != 5 || !t[first + 4].quoted || !Colour(line, arg(1), &step.colour) ||
            !Number(line, arg(2), &step.width) || !Point(line, arg(3), &p)) {
            return Fail(line.number, "text COLOUR HEIGHT u,v \"string\"");
        }
        step.points.push_back(transform.Apply(p));
        // The width field holds the text height here, scaled like a line width.
        step.width *= step.scale;
        step.text = arg(4);
    } else {
        return Fail(line.number, "unknown step: " + op);
    }
    symbol->steps.push_back(step);
    return true;
}

// use NAME ARG... [move du,dv] [turn DEG u,v] [mirror U] [flip V] [scale K u,v]
bool Parser::Use(const Line& line, size_t first, const Affine& transform, const std::string& level, int depth,
                 SymSymbol* symbol)
{
    const std::vector<Token>& t = line.tokens;
    // Stops macros that use themselves, directly or in a circle. A use in a symbol has depth 0 and
    // each nested one adds 1, so 17 levels pass.
    if (depth > 16) {
        return Fail(line.number, "macros nest too deep");
    }
    if (first + 1 >= t.size()) {
        return Fail(line.number, "use NAME ...");
    }
    const auto found = macros_.find(t[first + 1].text);
    if (found == macros_.end()) {
        return Fail(line.number, "no macro " + t[first + 1].text);
    }
    const Macro& macro = found->second;
    size_t k = first + 2;
    std::vector<std::string> args;
    while (k < t.size() && !Keyword(t[k].text)) {
        args.push_back(t[k++].text);
    }
    // The count must match exactly; there are no default arguments. A misspelt transform word is
    // taken as an argument and ends up here too.
    if (args.size() != macro.params.size()) {
        return Fail(line.number, t[first + 1].text + " takes " + std::to_string(macro.params.size()) + " arguments");
    }
    // Gathers the transforms of this use in the order written: each new one is applied after those
    // before it, so "move" then "scale" also scales the distance moved.
    Affine local;
    while (k < t.size()) {
        const std::string& word = t[k].text;
        Affine m;
        SymPoint p;
        double value = 0;
        if (word == "move" && k + 1 < t.size() && Point(line, t[k + 1].text, &p)) {
            m.e = p.u;
            m.f = p.v;
            k += 2;
        } else if (word == "turn" && k + 2 < t.size() && Number(line, t[k + 1].text, &value) &&
                   Point(line, t[k + 2].text, &p)) {
            // Clockwise on screen (v grows downwards).
            const double a = value * kPi / 180, cs = std::cos(a), sn = std::sin(a);
            // A turn whose offsets hold the point p still. For 90 degrees about 0,0, cs is 0 and
            // sn is 1, so u' = -v and v' = u: the point 0,-1 above the centre goes to 1,0 at its
            // right.
            m = {cs, -sn, sn, cs, p.u - cs * p.u + sn * p.v, p.v - sn * p.u - cs * p.v};
            k += 3;
        } else if (word == "mirror" && k + 1 < t.size() && Number(line, t[k + 1].text, &value)) {
            // Reflects about the vertical line u = value: with 5, a point at u = 3 goes to 10 - 3
            // = 7. Flip does the same for v.
            m = {-1, 0, 0, 1, 2 * value, 0};
            k += 2;
        } else if (word == "flip" && k + 1 < t.size() && Number(line, t[k + 1].text, &value)) {
            m = {1, 0, 0, -1, 0, 2 * value};
            k += 2;
        } else if (word == "scale" && k + 2 < t.size() && Number(line, t[k + 1].text, &value) &&
                   Point(line, t[k + 2].text, &p)) {
            // The offset p - value * p keeps p in place while all else moves towards or away from
            // it.
            m = {value, 0, 0, value, p.u - value * p.u, p.v - value * p.v};
            k += 3;
        } else {
            return Fail(line.number, "bad transform near " + word);
        }
        local = m.After(local);
    }
    // This use's own transforms act first, then those of the macros around it.
    const Affine combined = transform.After(local);
    // Longer parameter names first, so that $AB is not taken for $A.
    std::vector<size_t> order(macro.params.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return macro.params[a].size() > macro.params[b].size(); });
    for (const Line& bodyLine : macro.body) {
        Line expanded = bodyLine;
        for (Token& token : expanded.tokens) {
            for (size_t i : order) {
                const std::string name = "$" + macro.params[i];
                // The search goes on behind the inserted text, so an argument that contains its
                // own parameter's name does not loop for ever. Replacement is textual: "$A*2" with
                // 1+2 becomes 1+2*2 = 5, so the body needs "($A)*2" to get 6. The token is not
                // split again, so an argument with blanks stays one token.
                for (size_t pos = token.text.find(name); pos != std::string::npos;
                     pos = token.text.find(name, pos + args[i].size())) {
                    token.text.replace(pos, name.size(), args[i]);
                }
            }
        }
        // Errors in an expanded line point to the use, not to the macro's body. Nested uses take
        // the number over, so the message names the line in the symbol.
        expanded.number = line.number;
        if (!Step(expanded, 0, combined, level, depth + 1, symbol)) {
            return false;
        }
    }
    return true;
}

bool sym_ParseDocument(const std::string& text, const std::string& source, SymDocument* document,
                       std::string* error)
{
    *document = SymDocument{};
    // The parser lives for this call only, so macros do not carry over from one description to the
    // next.
    Parser parser(source, document);
    if (!parser.Run(text)) {
        *error = parser.Error();
        return false;
    }
    return true;
}

bool sym_ReadDocument(const std::string& path, const std::string& source, SymDocument* document,
                      std::string* error)
{
    // Binary, so the text arrives unchanged on each platform; Tokenize deals with carriage
    // returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!sym_ParseDocument(text.str(), source, document, error)) {
        return false;
    }
    // Set only after parsing, because sym_ParseDocument resets the whole document first.
    // "a/b/c.txt" gives "a/b", and a path without a slash gives an empty folder.
    const size_t slash = path.rfind('/');
    document->folder = slash == std::string::npos ? "" : path.substr(0, slash);
    return true;
}
