// The phrase constructors' shared mechanics: the parts of an object, read
// from its group's entry, and the bounded piece they are written into.
#include "chart/xp/xp_phrase_internal.h"

#include "chart/xp/xp_internal.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

#include <cstring>

namespace {

// Reads the parts of an object from its entry and writes them as bounded text. The parts functions
// look up attributes by class and turn their values into rows of the word table, with 0 for no
// word. XpPiece then appends the words of those rows, taken from the current language's table, to
// a buffer of its own. The output is written only by Finish, so a chain of calls must end with it.
constexpr uint16_t kColour = 72;
constexpr uint16_t kObjnam = 109;
constexpr uint16_t kBoyshp = 2;
constexpr uint16_t kBcnshp = 1;
constexpr uint16_t kTopshp = 135;
constexpr uint16_t kCatfog = 26;
constexpr uint16_t kCatcam = 11;
constexpr uint16_t kFogSignal = 56;
constexpr uint16_t kTopmark = 143;
constexpr uint16_t kDaymark = 40;
constexpr uint16_t kCardinalBuoy = 11;
constexpr uint16_t kCardinalBeacon = 5;
constexpr int kWordRoom = 50;
// The colour sets lie 13 rows apart (15, 28, 41 and so on), so a value above 13 would pick a word
// from the next noun's set.
constexpr int kColourValues = 13;
constexpr char kNumberFormat[] = "% 3.1f";
constexpr int kNumberRoom = 64;

// A value range and the row before the word of its first value.
struct WordRange {
    // The row is value plus offset, so the first value's word is at first + offset.
    int first;
    int last;
    int offset;
};
// Here the value is the class code itself: 11 to 16 give rows 128 to 133, and 128 is
// XP_W_CARDINAL_BUOY.
constexpr WordRange kBuoyKinds = {11, 16, 117};
// Class codes 5 to 9 give rows 134 to 138, starting at XP_W_CARDINAL_BEACON.
constexpr WordRange kBeaconKinds = {5, 9, 129};
constexpr WordRange kFogCategories = {1, 10, 117};
constexpr WordRange kCardinals = {1, 4, 138};
constexpr WordRange kBuoyShapes = {1, 8, 149};
constexpr WordRange kBeaconShapes = {1, 7, 157};
constexpr WordRange kTopmarkShapes = {1, 32, 164};
// LITCHR 2-20 and 25-29 have words; 1 is the fixed light.
constexpr WordRange kCharacters = {2, 20, 92};
// The two character ranges close up in the table: 20 gives row 112 and 25 gives row 113, so 21 to
// 24 have no row.
constexpr WordRange kCompositeCharacters = {25, 29, 88};

// Row 0 can stand for "no word" because table rows count from 1. Buoy shape 8 gives 157, while
// shape 9 gives 0 rather than 158, which is the first beacon shape.
int rowOf(int value, const WordRange& range)
{
    return value >= range.first && value <= range.last ? value + range.offset : 0;
}

// The result points into the entry, so it lasts no longer than the entry's values do. The slot is
// used only when the search reports a find.
const ObjectAttribute* find(const ObjectInfoEntry* entry, uint16_t classCode, uint16_t attribute)
{
    int32_t slot = 0;
    int32_t found = 0;
    xp_search_attrib_code(classCode, attribute, entry, &slot, &found);
    return found ? &entry->values[slot] : nullptr;
}

uint8_t byteOf(const ObjectAttribute* value) { return static_cast<uint8_t>(value->word & 0xFF); }

// Row 0 alone does not tell a missing attribute from a value without a word; present does. Fog
// category 11 gives row 0 with present true.
int enumRow(const ObjectInfoEntry* entry, uint16_t classCode, uint16_t attribute, const WordRange& range,
            bool* present = nullptr)
{
    const ObjectAttribute* value = find(entry, classCode, attribute);
    if (present) {
        *present = value != nullptr;
    }
    return value ? rowOf(byteOf(value), range) : 0;
}

void readColours(const ObjectAttribute* value, XpParts* parts)
{
    if (value == nullptr) {
        return;
    }
    const bool list = value->type == XP_VALUE_LIST;
    // For a list, word is the number of values; it is held between 0 and XP_ATTRIBUTE_DATA to keep
    // the loop inside data. Another type holds one colour in its low byte.
    const int32_t count = list ? (value->word < 0 ? 0 : value->word > XP_ATTRIBUTE_DATA ? XP_ATTRIBUTE_DATA : value->word) : 1;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t v = list ? value->data[i] : byteOf(value);
        // Values without a word are dropped and the rest close up: 3, 0, 14, 1 is kept as 3, 1.
        // The colours array has 32 places and is not checked here, so XP_ATTRIBUTE_DATA must not
        // grow past that.
        if (v >= 1 && v <= kColourValues) {
            parts->colours[parts->colourCount++] = v;
        }
    }
}

// Colours and name of an object of the class.
XpParts objectParts(const ObjectInfoEntry* entry, uint16_t classCode)
{
    XpParts parts;
    parts.classCode = classCode;
    readColours(find(entry, classCode, kColour), &parts);
    if (const ObjectAttribute* name = find(entry, classCode, kObjnam)) {
        parts.hasName = true;
        // Only the text's number is kept; XpPiece::Name fetches the text later and needs classCode
        // along with it.
        parts.nameId = static_cast<uint16_t>(name->word);
    }
    return parts;
}

} // namespace

// The class of slot 0 serves twice, to find the attributes and to choose the kind: class 14 gives
// row 131. A class outside 11 to 16 leaves kind 0, but its colours, name and shape are still read.
XpParts xp_BuoyParts(const ObjectInfoEntry* entry)
{
    XpParts parts = objectParts(entry, entry->codes[0]);
    parts.kind = rowOf(parts.classCode, kBuoyKinds);
    parts.shape = enumRow(entry, parts.classCode, kBoyshp, kBuoyShapes);
    return parts;
}

XpParts xp_BeaconParts(const ObjectInfoEntry* entry)
{
    XpParts parts = objectParts(entry, entry->codes[0]);
    parts.kind = rowOf(parts.classCode, kBeaconKinds);
    parts.shape = enumRow(entry, parts.classCode, kBcnshp, kBeaconShapes);
    return parts;
}

// Neither class code nor name is set here, so Name adds nothing for a light's parts.
XpParts xp_LightParts(const ObjectInfoEntry* entry)
{
    XpParts parts;
    int32_t hasCharacter = 0, hasColour = 0, hasPeriod = 0, hasRange = 0;
    uint8_t character = 0;
    ObjectAttribute colour{};
    xp_get_light_attrib_values(&hasCharacter, &character, &hasColour, &colour, &hasPeriod, &parts.period, &hasRange,
                               &parts.range, entry);
    if (hasCharacter) {
        // The two ranges do not overlap, so at most one term is not 0: character 25 gives 0 + 113.
        // The fixed light, 1, gives 0.
        parts.character = rowOf(character, kCharacters) + rowOf(character, kCompositeCharacters);
    }
    readColours(hasColour ? &colour : nullptr, &parts);
    parts.hasPeriod = hasPeriod != 0;
    parts.hasRange = hasRange != 0;
    return parts;
}

XpParts xp_FogSignalParts(const ObjectInfoEntry* entry)
{
    XpParts parts;
    parts.classCode = kFogSignal;
    parts.category = enumRow(entry, kFogSignal, kCatfog, kFogCategories, &parts.hasCategory);
    return parts;
}

XpParts xp_TopmarkParts(const ObjectInfoEntry* entry)
{
    XpParts parts = objectParts(entry, kTopmark);
    parts.shape = enumRow(entry, kTopmark, kTopshp, kTopmarkShapes);
    return parts;
}

XpParts xp_DaymarkParts(const ObjectInfoEntry* entry) { return objectParts(entry, kDaymark); }

// Looks up class 11 whatever slot 0 holds, and reads the quadrant (rows 139 to 142) instead of
// kind and shape, which stay 0.
XpParts xp_CardinalBuoyParts(const ObjectInfoEntry* entry)
{
    XpParts parts = objectParts(entry, kCardinalBuoy);
    parts.category = enumRow(entry, kCardinalBuoy, kCatcam, kCardinals, &parts.hasCategory);
    return parts;
}

XpParts xp_CardinalBeaconParts(const ObjectInfoEntry* entry)
{
    XpParts parts = objectParts(entry, kCardinalBeacon);
    parts.category = enumRow(entry, kCardinalBeacon, kCatcam, kCardinals, &parts.hasCategory);
    return parts;
}

// One byte is kept for the terminator, so the text is a valid string after each call. Anything
// beyond the room is dropped without a sign to the caller.
XpPiece& XpPiece::Text(const char* text)
{
    while (!ended_ && *text != '\0' && length_ < XP_PHRASE_ROOM - 1) {
        text_[length_++] = *text++;
    }
    text_[length_] = '\0';
    return *this;
}

// A row without a word adds nothing and the piece goes on. A word that fails to convert sets
// ended_, and from then on blanks, numbers and names are dropped too.
XpPiece& XpPiece::Word(int row)
{
    const uint8_t* counted = xp_GetLangString(row);
    char word[kWordRoom];
    if (ended_ || counted == nullptr) {
        return *this;
    }
    if (ktx_IsFatal(xp_NullEndedString(counted, word, kWordRoom))) {
        ended_ = true;
        return *this;
    }
    return Text(word);
}

XpPiece& XpPiece::Colours(const XpParts& parts, int set)
{
    for (int i = 0; i < parts.colourCount; ++i) {
        if (i > 0) {
            Text("-");
        }
        // Value plus set gives the row: colour 3 of a buoy is 3 + 41 = 44.
        Word(parts.colours[i] + set);
    }
    return *this;
}

// Without a period only the number and its blank are left out, so the two words still stand one
// blank apart.
XpPiece& XpPiece::Period(const XpParts& light)
{
    Word(XP_W_PERIOD);
    if (light.hasPeriod) {
        Blank().Number(light.period);
    }
    return Blank().Word(XP_W_SECONDS);
}

XpPiece& XpPiece::Range(const XpParts& light)
{
    Word(XP_W_RANGE);
    if (light.hasRange) {
        Blank().Number(light.range);
    }
    return Blank().Word(XP_W_MILES);
}

XpPiece& XpPiece::Name(const XpParts& parts)
{
    // Testing ended_ here spares fetching a text that could no longer be added.
    if (parts.hasName && !ended_) {
        char name[XP_TEXT_ROOM];
        xp_GetResourceText(parts.classCode, parts.nameId, name);
        Text(" \"").Text(name).Text("\"");
    }
    return *this;
}

// An infinite or NaN value comes back as an empty text, so nothing is added.
XpPiece& XpPiece::Number(double value)
{
    char text[kNumberRoom];
    xp_NumberText(value, kNumberFormat, text, kNumberRoom);
    return Text(text);
}

// Copies the terminator too, up to 256 bytes in all, which is the room the output must have.
void XpPiece::Finish() { std::memcpy(out_, text_, static_cast<size_t>(length_) + 1); }

void xp_ClassNamePiece(const ObjectInfoEntry* entry, char* out)
{
    XpPiece piece(out);
    piece.Text(xp_ch2_GetS57CodeTextShortDescription(entry->codes[0])).Finish();
}

// A row without a word leaves the output an empty string.
void xp_WordPiece(int row, char* out)
{
    XpPiece piece(out);
    piece.Word(row).Finish();
}
