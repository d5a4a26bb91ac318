// What the phrase constructors of the five languages share: the word rows,
// the parts read from an object, and a piece built from them.
#pragma once

#include "chart/xp/xp_phrase.h"

#include <cstdint>

// Word rows shared by the five word tables.
constexpr int XP_W_FULL_STOP = 1;
constexpr int XP_W_LIGHT = 3;
constexpr int XP_W_PERIOD = 4;
constexpr int XP_W_SECONDS = 5;
constexpr int XP_W_RANGE = 6;
constexpr int XP_W_MILES = 7;
constexpr int XP_W_FIXED_LIGHT = 8;
constexpr int XP_W_FOG_SIGNAL = 9;
constexpr int XP_W_DAYMARK = 10;
constexpr int XP_W_TOPMARK = 11;
constexpr int XP_W_HAVING = 12;
constexpr int XP_W_WITH = 13;
constexpr int XP_W_AND = 14;
constexpr int XP_W_ARTICLE = 15;
constexpr int XP_W_CARDINAL_BUOY = 128;
constexpr int XP_W_CARDINAL_BEACON = 134;

// The colour set of each noun: the row before its word for COLOUR value 1.
constexpr int XP_COLOURS_FIXED_LIGHT = 15;
constexpr int XP_COLOURS_LIGHT = 28;
constexpr int XP_COLOURS_BUOY = 41;
constexpr int XP_COLOURS_BEACON = 54;
constexpr int XP_COLOURS_TOPMARK = 67;
constexpr int XP_COLOURS_DAYMARK = 80;

// What a constructor reads of its object. A row is 0 when the attribute is
// absent or its value has no word (a value beyond the attribute's list).
struct XpParts {
    uint16_t classCode = 0;
    uint8_t colours[32] = {};  // the COLOUR values that have words
    int colourCount = 0;
    int kind = 0;              // buoy or beacon kind
    int shape = 0;             // buoy, beacon or topmark shape
    int category = 0;          // fog category or cardinal quadrant
    bool hasCategory = false;  // the attribute is there, with a word or not
    int character = 0;         // light character
    bool hasName = false;
    uint16_t nameId = 0;
    bool hasPeriod = false;
    double period = 0;
    bool hasRange = false;
    double range = 0;
};

// The parts of the group's buoy or beacon (slots 1 and 2, the class of
// slot 0), of the light (class 71), and of the fixed classes: fog signal
// 56, topmark 143, daymark 40, cardinal buoy 11 and beacon 5.
XpParts xp_BuoyParts(const ObjectInfoEntry* entry);
XpParts xp_BeaconParts(const ObjectInfoEntry* entry);
XpParts xp_LightParts(const ObjectInfoEntry* entry);
XpParts xp_FogSignalParts(const ObjectInfoEntry* entry);
XpParts xp_TopmarkParts(const ObjectInfoEntry* entry);
XpParts xp_DaymarkParts(const ObjectInfoEntry* entry);
XpParts xp_CardinalBuoyParts(const ObjectInfoEntry* entry);
XpParts xp_CardinalBeaconParts(const ObjectInfoEntry* entry);

// A piece in the making: words of the current word table and texts are
// appended, cut at 255 characters; a word that does not fit its 50-byte
// buffer ends the piece. Finish copies the piece into the output.
class XpPiece {
public:
    explicit XpPiece(char* out) : out_(out) {}
    XpPiece(const XpPiece&) = delete;
    XpPiece& operator=(const XpPiece&) = delete;

    XpPiece& Word(int row);
    XpPiece& Text(const char* text);
    XpPiece& Blank() { return Text(" "); }
    // A part's word when it has one (row 0: none), alone, after or before a
    // blank.
    XpPiece& Part(int row) { return row ? Word(row) : *this; }
    XpPiece& BlankPart(int row) { return row ? Blank().Word(row) : *this; }
    XpPiece& PartBlank(int row) { return row ? Word(row).Blank() : *this; }
    // The colour words of the set, joined by "-"; with a blank after or
    // before them when there are colours.
    XpPiece& Colours(const XpParts& parts, int set);
    XpPiece& ColoursBlank(const XpParts& parts, int set) { return parts.colourCount ? Colours(parts, set).Blank() : *this; }
    XpPiece& BlankColours(const XpParts& parts, int set) { return parts.colourCount ? Blank().Colours(parts, set) : *this; }
    // "a period of [n] seconds" (W4 [" " period] " " W5) and "a range of
    // [n] miles" (W6 [" " range] " " W7).
    XpPiece& Period(const XpParts& light);
    XpPiece& Range(const XpParts& light);
    // A blank and the object's name in double quotes, when it has one.
    XpPiece& Name(const XpParts& parts);
    // A period or range: a decimal integer, else "% 3.1f".
    XpPiece& Number(double value);
    void Finish();

private:
    char* out_;
    char text_[XP_PHRASE_ROOM] = {};
    int length_ = 0;
    bool ended_ = false;
};

// The pieces every language writes alike: slot 0, the class name of slot 0;
// slot 16, the full stop; and a piece of one word.
void xp_ClassNamePiece(const ObjectInfoEntry* entry, char* out);
void xp_WordPiece(int row, char* out);
