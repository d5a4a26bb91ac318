// The road program's built-in tables: its fonts, its bitmaps (the map
// symbols of table 0 and the key pictures of table 1 drawn from pixel art,
// the route flags of tables 2 and 11 and the manoeuvre pictures of table 6
// drawn from shapes, the other slots plain shapes at their registered
// sizes) and its pattern table.
#include "road/core/app/road_startup.h"
#include "road/render/render_neighbours.h"

#include "ui/fonts.h"
#include "ui/wfr_init.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kSuccess = 0x80000000u;

bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

// ---- Fonts ----

GrFont fontRecords[8];

// ---- The map symbols of table 0: 16 x 16 pixels, 4 bits ----

// The art's letters: the bitmap colour table's indexes (K black, r dark red,
// g dark green, n navy, f the panels' light grey, . grey, the map symbols'
// transparent colour, R red, Y yellow, B blue, W white).
int colourOf(char c)
{
    switch (c) {
    case 'K': return 0;
    case 'r': return 1;
    case 'g': return 2;
    case 'n': return 4;
    case 'f': return 7;
    case '.': return 8;
    case 'R': return 9;
    case 'Y': return 11;
    case 'B': return 12;
    default: return 15;
    }
}

constexpr int kSymbolSide = 16;
constexpr int kMapSymbols = 256;

struct SymbolArt {
    int index;
    const char* rows[kSymbolSide];
};

// Top row first. Towns and villages, fuel, parking, restaurants, hotels and
// mountain huts by their feature codes, and the mark of road class 31.
const SymbolArt kSymbolArt[] = {
    {10, {"KKKKKKKKKKKKKKKK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK",
          "KWWWWWKKKKWWWWWK", "KWWWWKRRRRKWWWWK", "KWWWKRRRRRRKWWWK", "KWWWKRRRRRRKWWWK",
          "KWWWKRRRRRRKWWWK", "KWWWKRRRRRRKWWWK", "KWWWWKRRRRKWWWWK", "KWWWWWKKKKWWWWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KKKKKKKKKKKKKKKK"}},
    {11, {"KKKKKKKKKKKKKKKK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWKRRKWWWWWK", "KWWWWKRRRRKWWWWK",
          "KWWWWKRRRRKWWWWK", "KWWWWWKRRKWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWWWWWWWWWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KKKKKKKKKKKKKKKK"}},
    {40, {"KKKKKKKKKKKKKKKK", "KBBBBBBBBBBBBBBK", "KBWWWWWWBBBBBBBK", "KBWBBBBWBBWBBBBK",
          "KBWBBBBWBBBWBBBK", "KBWWWWWWBBBWBBBK", "KBWWWWWWWWBWBBBK", "KBWWWWWWBWBWBBBK",
          "KBWWWWWWBWBWBBBK", "KBWWWWWWBWWWBBBK", "KBWWWWWWBBBBBBBK", "KBWWWWWWBBBBBBBK",
          "KBWWWWWWBBBBBBBK", "KWWWWWWWWWBBBBBK", "KBBBBBBBBBBBBBBK", "KKKKKKKKKKKKKKKK"}},
    {45, {"KKKKKKKKKKKKKKKK", "KBBBBBBBBBBBBBBK", "KBBBWWWWWWBBBBBK", "KBBBWWWWWWWBBBBK",
          "KBBBWWBBBWWWBBBK", "KBBBWWBBBBWWBBBK", "KBBBWWBBBWWWBBBK", "KBBBWWWWWWWBBBBK",
          "KBBBWWWWWWBBBBBK", "KBBBWWBBBBBBBBBK", "KBBBWWBBBBBBBBBK", "KBBBWWBBBBBBBBBK",
          "KBBBWWBBBBBBBBBK", "KBBBWWBBBBBBBBBK", "KBBBBBBBBBBBBBBK", "KKKKKKKKKKKKKKKK"}},
    {58, {"KKKKKKKKKKKKKKKK", "KrrrrrrrrrrrrrrK", "KrrWrWrWrrrWWrrK", "KrrWrWrWrrWWWrrK",
          "KrrWrWrWrrWWWrrK", "KrrWrWrWrrWWWrrK", "KrrWWWWWrrWWWrrK", "KrrrWWWrrrWWWrrK",
          "KrrrrWrrrrrWWrrK", "KrrrrWrrrrrWWrrK", "KrrrrWrrrrrWWrrK", "KrrrrWrrrrrWWrrK",
          "KrrrrWrrrrrWWrrK", "KrrrrWrrrrrWWrrK", "KrrrrrrrrrrrrrrK", "KKKKKKKKKKKKKKKK"}},
    {59, {"KKKKKKKKKKKKKKKK", "KnnnnnnnnnnnnnnK", "KnnnnnnnnnnnnnnK", "KnWnnnnnnnnnnnnK",
          "KnWnnnnnnnnnnnnK", "KnWnWWnnnnnnnnnK", "KnWWWWnWWWWWWnnK", "KnWnWWnWWWWWWWnK",
          "KnWWWWWWWWWWWWnK", "KnWWWWWWWWWWWWnK", "KnWnnnnnnnnnnWnK", "KnWnnnnnnnnnnWnK",
          "KnnnnnnnnnnnnnnK", "KnnnnnnnnnnnnnnK", "KnnnnnnnnnnnnnnK", "KKKKKKKKKKKKKKKK"}},
    {62, {"KKKKKKKKKKKKKKKK", "KggggggggggggggK", "KgggggggWggggggK", "KggggggWWWgggggK",
          "KgggggWWWWWggggK", "KggggWWWWWWWgggK", "KgggWWWWWWWWWggK", "KggWWWWWWWWWWWgK",
          "KggggWWWWWWWgggK", "KggggWWgggWWgggK", "KggggWWgggWWgggK", "KggggWWgggWWgggK",
          "KggggWWgggWWgggK", "KggggWWWWWWWgggK", "KggggggggggggggK", "KKKKKKKKKKKKKKKK"}},
    {86, {"................", ".......KK.......", "......KYYK......", ".....KYYYYK.....",
          "....KYYYYYYK....", "...KYYYYYYYYK...", "..KYYYYYYYYYYK..", ".KYYYYYYYYYYYYK.",
          ".KYYYYYYYYYYYYK.", "..KYYYYYYYYYYK..", "...KYYYYYYYYK...", "....KYYYYYYK....",
          ".....KYYYYK.....", "......KYYK......", ".......KK.......", "................"}},
};

// Every other symbol: a white sign with a black frame and a blue square.
const SymbolArt kOtherSymbol = {
    -1, {"KKKKKKKKKKKKKKKK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK",
         "KWWWWWWWWWWWWWWK", "KWWWWWKKKKWWWWWK", "KWWWWWKBBKWWWWWK", "KWWWWWKBBKWWWWWK",
         "KWWWWWKBBKWWWWWK", "KWWWWWKBBKWWWWWK", "KWWWWWKKKKWWWWWK", "KWWWWWWWWWWWWWWK",
         "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KKKKKKKKKKKKKKKK"}};

// ---- The key pictures of table 1 that the key legends show: 16 x 16
// pixels, 4 bits, a white key with its sign ----
const SymbolArt kKeyArt[] = {
    // Left and right.
    {9, {"fKKKKKKKKKKKKKKf", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK",
         "KWWWWWWWWWWWWWWK", "KWWWKWWWWWWKWWWK", "KWWKKWWWWWWKKWWK", "KWKKKKKWWKKKKKWK",
         "KWKKKKKWWKKKKKWK", "KWWKKWWWWWWKKWWK", "KWWWKWWWWWWKWWWK", "KWWWWWWWWWWWWWWK",
         "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "fKKKKKKKKKKKKKKf"}},
    // Up and down.
    {10, {"fKKKKKKKKKKKKKKf", "KWWWWWWWWWWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWKKKKWWWWWK",
          "KWWWWKKKKKKWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWWWWWWWWWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWKKKKKKWWWWK",
          "KWWWWWKKKKWWWWWK", "KWWWWWWKKWWWWWWK", "KWWWWWWWWWWWWWWK", "fKKKKKKKKKKKKKKf"}},
    // Enter.
    {21, {"fKKKKKKKKKKKKKKf", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWKKWWK",
          "KWWWWWWWWWWKKWWK", "KWWWWWWWWWWKKWWK", "KWWWKWWWWWWKKWWK", "KWWKKWWWWWWKKWWK",
          "KWKKKKKKKKKKKWWK", "KWWKKWWWWWWWWWWK", "KWWWKWWWWWWWWWWK", "KWWWWWWWWWWWWWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "fKKKKKKKKKKKKKKf"}},
    // Exit.
    {22, {"fKKKKKKKKKKKKKKf", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWKKWWWWWWKKWWK",
          "KWWWKKWWWWKKWWWK", "KWWWWKKWWKKWWWWK", "KWWWWWKKKKWWWWWK", "KWWWWWWKKWWWWWWK",
          "KWWWWWKKKKWWWWWK", "KWWWWKKWWKKWWWWK", "KWWWKKWWWWKKWWWK", "KWWKKWWWWWWKKWWK",
          "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWK", "fKKKKKKKKKKKKKKf"}},
};

// One picture, bottom row first as the bitmaps are printed.
void drawArt(uint8_t* image, const SymbolArt& art, int32_t bytesPerRow)
{
    for (int r = 0; r < kSymbolSide; ++r) {
        const char* row = art.rows[kSymbolSide - 1 - r];
        for (int x = 0; x < kSymbolSide; ++x) {
            const auto c = static_cast<uint8_t>(colourOf(row[x]));
            image[r * bytesPerRow + x / 2] |= static_cast<uint8_t>(x % 2 ? c : c << 4);
        }
    }
}

// The battery icons of table 7, levels 0 to 5: a black battery 25 x 10 with
// as many bars inside (the lowest red, the others green) on the panel's
// grey, which the panel draws as transparent.
constexpr int kBatterySlot = 7;
constexpr int kBatteryLevels = 6;

void drawBatteries(uint8_t* data, int32_t bytesPerImage, int32_t bytesPerRow, int32_t width, int32_t height)
{
    constexpr uint8_t kBlack = 0, kGrey = 7, kRed = 9, kGreen = 10;
    for (int level = 0; level < kBatteryLevels; ++level) {
        uint8_t* image = data + level * bytesPerImage;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const bool body = x <= 22 && (x == 0 || x == 22 || y == 0 || y == 9);
                const bool nub = x >= 23 && x <= 24 && y >= 3 && y <= 6;
                const int bar = (x - 2) / 4;
                const bool filled = x >= 2 && x <= 20 && (x - 2) % 4 < 3 && y >= 2 && y <= 7 && bar < level;
                uint8_t c = kGrey;
                if (body || nub) {
                    c = kBlack;
                } else if (filled) {
                    c = level == 1 ? kRed : kGreen;
                }
                uint8_t& pair = image[y * bytesPerRow + x / 2];
                pair = static_cast<uint8_t>(x % 2 ? (pair & 0xF0) | c : (pair & 0x0F) | (c << 4));
            }
        }
    }
}

// The compass dial of table 15: a light face with a grey ring and the
// rose's darker disc, centred on the rose (12 pixels below the image's
// centre; rows from the bottom), 16-bit colours high byte first.
constexpr int kDialSlot = 15;

void drawDial(uint8_t* data, int32_t bytesPerRow, int32_t width, int32_t height)
{
    constexpr uint16_t kFace = 0xE71C, kDisc = 0xB968, kRing = 0x8410;
    const int32_t cx = width / 2, cy = height / 2 - 12;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            uint16_t c = kFace;
            if (d2 <= 50 * 50) {
                c = kDisc;
            } else if (d2 >= 96 * 96 && d2 <= 98 * 98) {
                c = kRing;
            }
            data[y * bytesPerRow + x * 2] = static_cast<uint8_t>(c >> 8);
            data[y * bytesPerRow + x * 2 + 1] = static_cast<uint8_t>(c);
        }
    }
}

// ---- The focus icons of table 9 (the street-detail window) after its
// first image (nowhere to move: the plain shape): where the focus can
// move, on the light grey face: image 1 right and down, 2 up, 3 left ----
constexpr int kFocusSlot = 9;

void drawFocusIcons(uint8_t* data, int32_t bytesPerImage, int32_t bytesPerRow, int32_t width, int32_t height)
{
    constexpr uint8_t kFace = 7, kNavy = 4;
    // An arrow of the image's middle towards (dx, dy): a shaft three pixels
    // wide and a head widening back from its tip.
    const auto onArrow = [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        const int32_t cx = width / 2;
        const int32_t cy = height / 2;
        const int32_t along = (x - cx) * dx + (y - cy) * dy;       // towards the tip
        const int32_t across = std::abs((x - cx) * dy - (y - cy) * dx);
        const int32_t reach = dx != 0 ? width / 2 - 4 : height / 2 - 4;
        if (along < 0 || along > reach) {
            return false;
        }
        const int32_t head = reach - along;   // 0 at the tip
        return head < 8 ? across <= head : across <= 1;
    };
    for (int icon = 1; icon < 4; ++icon) {
        uint8_t* image = data + icon * bytesPerImage;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                bool ink = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                if (icon == 1) {
                    ink = ink || onArrow(x, y, 1, 0) || onArrow(x, y, 0, 1);
                } else if (icon == 2) {
                    ink = ink || onArrow(x, y, 0, -1);
                } else if (icon == 3) {
                    ink = ink || onArrow(x, y, -1, 0);
                }
                const uint8_t c = ink ? kNavy : kFace;
                uint8_t& pair = image[y * bytesPerRow + x / 2];
                pair = static_cast<uint8_t>(x % 2 ? (pair & 0xF0) | c : (pair & 0x0F) | (c << 4));
            }
        }
    }
}

// ---- The manoeuvre pictures of table 6 (the guidance panels): a navy
// arrow coming up from the bottom and leaving the junction the way of the
// manoeuvre, round a grey ring at a roundabout ----
constexpr int kManoeuvreSlot = 6;

// The directions of the turns, clockwise from straight on in degrees.
constexpr double kRight = 90.0, kBearRight = 45.0, kBearLeft = -45.0, kLeft = -90.0, kSharpLeft = -135.0,
                 kSharpRight = 135.0;

struct Manoeuvre {
    int index;
    double first;
    double second;  // a second turn right after the first; 0 none
    bool roundabout;
};

// The pictures by bitmap index: the turns, the roundabout exits and the
// U-turns (50 turning back on the left, 51 on the right).
const Manoeuvre kTurns[] = {
    {49, 0.0, 0.0, false},          {0, kBearLeft, 0.0, false},   {1, kBearRight, 0.0, false},
    {38, kLeft, 0.0, false},        {39, kRight, 0.0, false},     {47, kSharpLeft, 0.0, false},
    {48, kSharpRight, 0.0, false},  {42, 0.0, 0.0, true},         {45, kSharpRight, 0.0, true},
    {46, kRight, 0.0, true},        {40, kBearRight, 0.0, true},  {44, kSharpLeft, 0.0, true},
    {43, kLeft, 0.0, true},         {41, kBearLeft, 0.0, true},
};
constexpr int kUTurnLeft = 50;
constexpr int kUTurnRight = 51;

// Two turns in a row: the picture of combined code c is bitmap c - 99 (101
// is 2). Rows by the first turn, columns by the second, in the order of
// kTwoTurnGroups.
constexpr double kTwoTurnGroups[6] = {kRight, kBearRight, kBearLeft, kLeft, kSharpLeft, kSharpRight};
constexpr int kTwoTurnCodes[6][6] = {
    {122, 123, 120, 119, 121, 124}, {128, 129, 126, 125, 127, 130}, {110, 111, 107, 108, 109, 112},
    {104, 105, 102, 101, 103, 106}, {116, 117, 115, 114, 113, 118}, {134, 135, 132, 131, 133, 136},
};
constexpr int kFirstTwoTurnCode = 101;
constexpr int kFirstTwoTurnImage = 2;
constexpr int kTwoTurnImageBase = 99;

struct Spot {
    double x;
    double y;
};

double distanceToSegment(Spot p, Spot a, Spot b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// An arrow along the points (the last two give the head's direction).
struct Arrow {
    std::vector<Spot> points;
    bool ring = false;
    Spot centre{0.0, 0.0};
};

uint8_t arrowColour(const Arrow& arrow, Spot p)
{
    constexpr uint8_t kWhite = 15, kNavy = 4, kGrey = 8;
    constexpr double kHalfWidth = 2.6, kHeadLength = 9.0, kHeadHalfWidth = 7.0, kRingRadius = 8.0;
    const std::vector<Spot>& q = arrow.points;
    const Spot tip = q.back();
    const Spot from = q[q.size() - 2];
    const double length = std::hypot(tip.x - from.x, tip.y - from.y);
    const double ux = (tip.x - from.x) / length;
    const double uy = (tip.y - from.y) / length;
    // The head: a triangle back from the tip.
    const double along = (tip.x - p.x) * ux + (tip.y - p.y) * uy;
    const double across = std::fabs((p.x - tip.x) * uy - (p.y - tip.y) * ux);
    if (along >= 0.0 && along <= kHeadLength && across <= kHeadHalfWidth * along / kHeadLength) {
        return kNavy;
    }
    // The shaft stops where the head begins.
    const Spot headBase{tip.x - ux * kHeadLength, tip.y - uy * kHeadLength};
    for (size_t i = 1; i < q.size(); ++i) {
        const Spot end = i + 1 == q.size() ? headBase : q[i];
        if (distanceToSegment(p, q[i - 1], end) <= kHalfWidth) {
            return kNavy;
        }
    }
    if (arrow.ring && std::fabs(std::hypot(p.x - arrow.centre.x, p.y - arrow.centre.y) - kRingRadius) <= 1.5) {
        return kGrey;
    }
    return kWhite;
}

void drawArrow(uint8_t* image, int32_t bytesPerRow, int32_t width, int32_t height, const Arrow& arrow)
{
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t c = arrowColour(arrow, {x + 0.5, y + 0.5});
            uint8_t& pair = image[y * bytesPerRow + x / 2];
            pair = static_cast<uint8_t>(x % 2 ? (pair & 0xF0) | c : (pair & 0x0F) | (c << 4));
        }
    }
}

// The point `length` away in the direction, clockwise from up.
Spot ahead(Spot from, double degrees, double length)
{
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {from.x + std::sin(r) * length, from.y + std::cos(r) * length};
}

void drawManoeuvres(uint8_t* data, int32_t bytesPerImage, int32_t bytesPerRow, int32_t width, int32_t height)
{
    const double cx = width / 2.0;
    const Spot bottom{cx, 2.0};
    const Spot junction{cx, height / 2.0};
    for (const Manoeuvre& m : kTurns) {
        Arrow arrow;
        arrow.ring = m.roundabout;
        arrow.centre = junction;
        arrow.points = {bottom, junction, ahead(junction, m.first, height / 2.0 - 3.0)};
        if (m.roundabout) {
            // Into the ring, round it and out at the exit.
            arrow.points = {bottom, {cx, junction.y - 8.0}, ahead(junction, m.first, 8.0),
                            ahead(junction, m.first, height / 2.0 - 2.0)};
        }
        drawArrow(data + m.index * bytesPerImage, bytesPerRow, width, height, arrow);
    }
    for (const int index : {kUTurnLeft, kUTurnRight}) {
        const double side = index == kUTurnLeft ? -1.0 : 1.0;
        const double right = cx - side * 7.0;
        const double left = cx + side * 7.0;
        Arrow arrow;
        arrow.points = {{right, 2.0}, {right, 30.0}, {cx, 35.0}, {left, 30.0}, {left, 10.0}};
        drawArrow(data + index * bytesPerImage, bytesPerRow, width, height, arrow);
    }
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int code = kTwoTurnCodes[row][column];
            const int index = code == kFirstTwoTurnCode ? kFirstTwoTurnImage : code - kTwoTurnImageBase;
            const double first = kTwoTurnGroups[row];
            const Spot turn{cx, 13.0};
            const Spot second = ahead(turn, first, 9.0);
            Arrow arrow;
            arrow.points = {bottom, turn, second, ahead(second, first + kTwoTurnGroups[column], 14.0)};
            drawArrow(data + index * bytesPerImage, bytesPerRow, width, height, arrow);
        }
    }
}

// ---- The flags of table 2 (route start, destination and via point, on the
// map and in the guidance panels) and the numbered via points of table 11
// (symbols 4 to 6) ----
constexpr int kFlagSlot = 2;
constexpr int kViaFlagSlot = 11;
constexpr int kFirstViaFlag = 4;
constexpr int kViaFlags = 3;

// A flag on a black pole: the pole at the left, the cloth at the top right.
void drawFlag(uint8_t* image, int32_t bytesPerRow, int32_t width, int32_t height, uint8_t cloth, bool chequered)
{
    constexpr uint8_t kWhite = 15, kBlack = 0;
    const int32_t pole = width / 4;
    const int32_t clothBottom = height / 2;
    const int32_t cell = std::max<int32_t>(width / 8, 1);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t c = kWhite;
            if (x == pole && y < height - 1) {
                c = kBlack;
            } else if (x > pole && x < width - 1 && y >= clothBottom && y < height - 1) {
                const bool edge = x == width - 2 || y == clothBottom || y == height - 2;
                const bool dark = ((x - pole) / cell + (y - clothBottom) / cell) % 2 == 0;
                c = edge ? kBlack : chequered && !dark ? kWhite : cloth;
            }
            uint8_t& pair = image[y * bytesPerRow + x / 2];
            pair = static_cast<uint8_t>(x % 2 ? (pair & 0xF0) | c : (pair & 0x0F) | (c << 4));
        }
    }
}

// The digits 1 to 3 in 3 x 5 pixels, top row first.
constexpr const char* kDigits[kViaFlags][5] = {
    {".K.", "KK.", ".K.", ".K.", "KKK"}, {"KK.", "..K", ".K.", "K..", "KKK"}, {"KK.", "..K", ".K.", "..K", "KK."}};

void drawViaFlags(uint8_t* data, int32_t bytesPerImage, int32_t bytesPerRow, int32_t width, int32_t height)
{
    constexpr uint8_t kBlue = 12, kWhite = 15;
    constexpr int32_t kScale = 2;
    for (int n = 0; n < kViaFlags; ++n) {
        uint8_t* image = data + (kFirstViaFlag + n) * bytesPerImage;
        drawFlag(image, bytesPerRow, width, height, kBlue, false);
        // The number in white on the cloth.
        const int32_t x0 = width / 4 + 5;
        const int32_t top = height - 5;
        for (int32_t r = 0; r < 5 * kScale; ++r) {
            for (int32_t c = 0; c < 3 * kScale; ++c) {
                if (kDigits[n][r / kScale][c / kScale] != 'K') {
                    continue;
                }
                const int32_t x = x0 + c;
                const int32_t y = top - r;
                uint8_t& pair = image[y * bytesPerRow + x / 2];
                pair = static_cast<uint8_t>(x % 2 ? (pair & 0xF0) | kWhite : (pair & 0x0F) | (kWhite << 4));
            }
        }
    }
}

// The symbols of table 0.
void drawMapSymbols(uint8_t* data, int32_t bytesPerImage, int32_t bytesPerRow)
{
    for (int index = 0; index < kMapSymbols; ++index) {
        const SymbolArt* art = &kOtherSymbol;
        for (const SymbolArt& a : kSymbolArt) {
            if (a.index == index) {
                art = &a;
            }
        }
        drawArt(data + index * bytesPerImage, *art, bytesPerRow);
    }
}

// ---- Bitmaps: the map symbols, and plain shapes at the registered sizes ----

constexpr int kMapSymbolSlot = 0;
constexpr int kKeySlot = 1;
// The room of every slot: the largest image.
constexpr int32_t kSlotBytes = 96800;

struct BitmapPlan {
    int slot;
    int32_t width;
    int32_t height;
    int32_t bytes;
    int32_t bytesPerRow;
    uint8_t depth;
};
constexpr BitmapPlan kBitmapPlans[] = {
    {0, 16, 16, 128, 8, 4},     {1, 16, 16, 128, 8, 4},      {2, 16, 16, 128, 8, 4},     {3, 8, 8, 32, 4, 4},
    {4, 16, 16, 128, 8, 4},     {5, 12, 12, 96, 8, 4},       {6, 40, 40, 800, 20, 4},    {7, 32, 10, 160, 16, 4},
    {8, 40, 56, 1120, 20, 4},   {9, 40, 36, 720, 20, 4},     {10, 90, 120, 5760, 48, 4}, {11, 24, 32, 384, 12, 4},
    {12, 92, 120, 22264, 184, 16}, {13, 23, 23, 276, 12, 4}, {14, 32, 32, 2048, 64, 16},
    {15, 220, 220, 96800, 440, 16}, {16, 40, 40, 3200, 80, 16}, {17, 16, 16, 128, 8, 4},
    {18, 40, 40, 3200, 80, 16},     {19, 56, 56, 1568, 28, 4},
};
constexpr int kDepthOrder[] = {1, 3, 0, 9, 11, 8, 19, 2, 4, 5, 6, 7, 10, 12, 13, 17, 14, 15, 16, 18};
constexpr int kAddOrder[] = {10, 12, 0, 1, 9, 8, 11, 19, 2, 3, 4, 5, 6, 7, 17, 13, 14, 15, 16, 18};

constexpr uint32_t kBitmapColors[16] = {0x0000, 0x8000, 0x0400, 0x8400, 0x0010, 0x0810, 0x0410, 0xBDD7,
                                        0x8410, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x07FF, 0xFFFF};

struct BitmapStore {
    RVX_BITMAP slots[BITMAP_SLOTS] = {};
    uint8_t pixels[BITMAP_SLOTS][kSlotBytes] = {};

    BitmapStore()
    {
        for (const BitmapPlan& plan : kBitmapPlans) {
            uint8_t* data = pixels[plan.slot];
            slots[plan.slot] = {data, plan.width, plan.height, plan.bytes, plan.bytesPerRow, plan.depth};
            if (plan.slot == kMapSymbolSlot) {
                drawMapSymbols(data, plan.bytes, plan.bytesPerRow);
                continue;
            }
            if (plan.slot == kDialSlot) {
                drawDial(data, plan.bytesPerRow, plan.width, plan.height);
                continue;
            }
            // A framed square with a diagonal, in colour 15 on colour 0 (4 bits)
            // or white on black (16 bits).
            for (int32_t y = 0; y < plan.height; ++y) {
                for (int32_t x = 0; x < plan.width; ++x) {
                    const bool ink = x == 0 || y == 0 || x == plan.width - 1 || y == plan.height - 1 ||
                                     x * plan.height == y * plan.width;
                    if (!ink) {
                        continue;
                    }
                    if (plan.depth == 4) {
                        data[y * plan.bytesPerRow + x / 2] |= static_cast<uint8_t>(x % 2 ? 0x0F : 0xF0);
                    } else {
                        data[y * plan.bytesPerRow + x * 2] = 0xFF;
                        data[y * plan.bytesPerRow + x * 2 + 1] = 0xFF;
                    }
                }
            }
            if (plan.slot == kFocusSlot) {
                drawFocusIcons(data, plan.bytes, plan.bytesPerRow, plan.width, plan.height);
            }
            if (plan.slot == kManoeuvreSlot) {
                drawManoeuvres(data, plan.bytes, plan.bytesPerRow, plan.width, plan.height);
            }
            if (plan.slot == kFlagSlot) {
                constexpr uint8_t kGreen = 10, kRed = 9, kBlue = 12;
                drawFlag(data, plan.bytesPerRow, plan.width, plan.height, kGreen, false);
                drawFlag(data + plan.bytes, plan.bytesPerRow, plan.width, plan.height, kRed, true);
                drawFlag(data + 2 * plan.bytes, plan.bytesPerRow, plan.width, plan.height, kBlue, false);
            }
            if (plan.slot == kViaFlagSlot) {
                drawViaFlags(data, plan.bytes, plan.bytesPerRow, plan.width, plan.height);
            }
            if (plan.slot == kBatterySlot) {
                drawBatteries(data, plan.bytes, plan.bytesPerRow, plan.width, plan.height);
            }
            if (plan.slot == kKeySlot) {
                for (const SymbolArt& key : kKeyArt) {
                    drawArt(data + key.index * plan.bytes, key, plan.bytesPerRow);
                }
            }
        }
    }
};
BitmapStore& bitmaps()
{
    static BitmapStore store;
    return store;
}

// ---- Patterns ----

// Pattern type 0: the toolkit's built-in patterns, then solid ones, so that
// every index a presentation names reads inside the table.
constexpr int kPatterns = 256;

std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> makePatterns()
{
    std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> table{};
    table.fill(0xFF);
    std::memcpy(table.data(), pattern8x8.data(), pattern8x8.size());
    return table;
}

} // namespace

const RVX_BITMAP& rvx_Bitmap(int slot)
{
    static const RVX_BITMAP none{};
    return slot >= 0 && slot < BITMAP_SLOTS ? bitmaps().slots[slot] : none;
}

int32_t map_symbol_count(uint8_t table)
{
    const RVX_BITMAP& b = rvx_Bitmap(table);
    return b.data && b.bytes > 0 ? kSlotBytes / b.bytes : 0;
}

uint32_t install_fonts()
{
    fnt_INIT_Quillarex06x11(&fontRecords[0]);
    fnt_INIT_Quillarex07x13(&fontRecords[1]);
    fnt_INIT_Quillarex09x15(&fontRecords[2]);
    fnt_INIT_Quillarex11x18(&fontRecords[3]);
    fnt_INIT_Quillarex19x25(&fontRecords[4]);
    uint32_t result = kSuccess;
    for (int32_t slot = 0; slot < 8; ++slot) {
        WinAddFont font{slot, &fontRecords[slot]};
        result = WN_AddFont(&font);
        if (fatal(result)) {
            return result;
        }
    }
    return result;
}

uint32_t install_bitmaps()
{
    uint32_t result = gf_SetBmpCorresponceTable(kBitmapColors, 16);
    for (int slot : kDepthOrder) {
        if (fatal(result)) {
            return result;
        }
        result = gr_SetBmpColorDepth(slot, rvx_Bitmap(slot).depth);
    }
    for (int slot : kAddOrder) {
        if (fatal(result)) {
            return result;
        }
        const RVX_BITMAP& b = rvx_Bitmap(slot);
        WinAddBitmap table{slot, b.data, b.width, b.height, b.bytes, b.bytesPerRow};
        result = WN_AddBitMapTable(&table);
    }
    return result;
}

uint32_t install_patterns()
{
    static const std::array<uint8_t, kPatterns * WTK_PATTERN_BYTES> table = makePatterns();
    WinAddPattern pattern{0, table.data(), 8, 8, WTK_PATTERN_BYTES};
    return WN_AddPatternTable(&pattern);
}
