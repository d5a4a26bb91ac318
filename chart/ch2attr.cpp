// The attribute values of a feature, decoded by the attribute encoding
// table.
#include "chart/ch2_s57.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <cstring>

namespace {

// Turns the stored bytes of a feature's attributes into AttributeValue records. The values lie
// packed one after another in the order of the set bits in the feature's two mask words, with no
// code in front, so a value can only be found by stepping over those before it. One entry point
// does this for a single wanted code, the other hands out the values call by call and keeps its
// place in the feature. Both decode through the same routine, which takes the byte layout from the
// encoding table's storage type, and both depend on valueSize agreeing with that layout.
constexpr uint8_t kByteUnknown = 255;
constexpr uint8_t kByteNoValue = 254;
// Within a 'D' value, a level that repeats the one below it is stored as this single control byte
// instead of a full record of five.
constexpr uint8_t kRepeatLevel = 255;
constexpr int kDisplayRecordBytes = 5;

bool maskBit(const uint32_t masks[2], int position)
{
    // Positions count from the most significant bit: 0 is bit 31 of the first word, 31 is its bit
    // 0, and 32 is bit 31 of the second word. Only positions 0 to 63 give a valid shift.
    return position < 32 ? (masks[0] >> (31 - position)) & 1u : (masks[1] >> (63 - position)) & 1u;
}

// The status of a value marked unknown or as no value.
KtxStatus marked(bool unknown, bool noValue)
{
    if (unknown) {
        return CH2_VALUE_UNKNOWN;
    }
    return noValue ? CH2_NO_VALUE : KTX_SUCCESS;
}

// A divisor of 0 in the table means that the number is stored unscaled; a stored 253 with divisor
// 10 gives 25.3.
double divided(double number, uint16_t divisor) { return divisor == 0 ? number : number / divisor; }

// Bytes a value of the storage type takes at the cursor; -1 for a type that
// cannot be stepped over.
int64_t valueSize(RecordContext* cursor, const FeatureInfo* feature, char type)
{
    // The cursor ends where it began, so a caller can either decode the value or step over it. The
    // variable-length types do read ahead, and a failed read shows only in the cursor's status,
    // which callers check before they use the size.
    switch (type) {
    case 'A':
    case 'L':
    case 'S': {
        const uint8_t n = ch2_ReadByte(cursor);
        cursor->offset -= 1;
        // The 1 is the length byte itself. 254 and 255 are markers rather than lengths and have no
        // bytes behind them, so the longest text holds 253 bytes.
        return 1 + (n >= kByteNoValue ? 0 : n);
    }
    case 'E':
        return 1;
    case 'I':
    case 'K':
    case 'M':
    case 'P':
        return 4;
    case 'D': {
        const uint32_t start = cursor->offset;
        int64_t size = kDisplayRecordBytes;
        cursor->offset += kDisplayRecordBytes;
        // The lowest level takes a full record; each higher one takes five bytes or a single
        // repeat byte. For levels 2 to 4, with 3 repeated and 4 stored in full, the size is 5 + 1
        // + 5 = 11.
        for (int level = feature->lowestLevel + 1; level <= feature->highestLevel; ++level) {
            const int step = ch2_ReadByte(cursor) == kRepeatLevel ? 1 : kDisplayRecordBytes;
            // The control byte has already been read, so only the remainder of the record is
            // stepped over.
            cursor->offset += step - 1;
            size += step;
        }
        cursor->offset = start;
        return size;
    }
    case 'C':
    case 'F':
    case 'Q':
    case 'R':
        return -1;
    default:
        // The letters left here are B, G, H, J, N, O and T, each stored as one 16-bit word.
        return type >= 'B' && type <= 'T' ? 2 : -1;
    }
}

// Expands the stored records so that each level of the feature has its own entry, indexed by the
// level itself. Levels outside the feature's range keep the zeros set by the caller. The bound
// CH2_RANGE_LEVELS holds the index down whatever range the feature carries.
void readDisplayControl(RecordContext* cursor, const FeatureInfo* feature, AttributeValue* value)
{
    DisplayControl previous = {};
    for (int level = feature->lowestLevel; level <= feature->highestLevel && level < CH2_RANGE_LEVELS; ++level) {
        DisplayControl record = previous;
        const uint8_t control = ch2_ReadByte(cursor);
        // The lowest level has nothing to repeat, so there a control byte of 255 is ordinary data
        // followed by its four other bytes. This matches the count in valueSize.
        if (level == feature->lowestLevel || control != kRepeatLevel) {
            record.control = control;
            record.word = ch2_ReadWord(cursor);
            record.first = static_cast<int8_t>(ch2_ReadByte(cursor));
            record.second = static_cast<int8_t>(ch2_ReadByte(cursor));
        }
        value->levels[level] = record;
        // Keeping the expanded record lets several repeat bytes in a row all copy the last full
        // one.
        previous = record;
    }
}

// The end is the offset just past the last attribute byte, so a cursor standing exactly on it is
// still inside.
bool positionInside(const RecordContext* cursor, uint32_t end) { return cursor->offset <= end; }

} // namespace

// Decodes the value under the cursor and leaves the cursor behind it. A value marked unknown or
// absent is still read in full and reported by status, so a walk can go on to the next one. The
// numeric cases store the raw marker in the value as well, so its numbers mean something only with
// KTX_SUCCESS.
KtxStatus GetAttributeIntoAttributeInfo(RecordContext* cursor, const FeatureInfo* feature, uint16_t code,
                                        AttributeValue* value, uint32_t end)
{
    // With everything cleared first, an early return leaves a value that holds nothing but its
    // code.
    std::memset(value, 0, sizeof *value);
    value->code = code;
    const int row = code == 0 ? -1 : GetAttributeArrayOffsetFromAttributeCode(code);
    if (code == 0) {
        return CH2_UNSUPPORTED_STORAGE;
    }
    if (row < 0) {
        return CH2_ATTRIBUTE_UNKNOWN;
    }
    const AttributeEncoding& encoding = sglAttributeEncodingTable[row];
    const int64_t size = valueSize(cursor, feature, encoding.storageType);
    if (size < 0) {
        return CH2_UNSUPPORTED_STORAGE;
    }
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    // The offset is compared first because end - offset is unsigned and would wrap to a huge
    // number if the cursor were already past the end.
    if (cursor->offset > end || size > end - cursor->offset) {
        return CH2_BAD_RECORD;
    }
    value->unit = encoding.defaultUnits;
    // The feature's display unit replaces only the depth unit. It changes the label alone; the
    // number is not converted.
    if (encoding.defaultUnits == CH2_UNIT_DEPTH && feature->displayUnit != 0) {
        value->unit = feature->displayUnit;
    }
    const uint16_t divisor = encoding.parameter;
    KtxStatus result = KTX_SUCCESS;
    switch (encoding.storageType) {
    case 'A':
    case 'S':
    case 'L': {
        const uint8_t n = ch2_ReadByte(cursor);
        value->kind = encoding.storageType == 'L' ? CH2_VALUE_LIST : CH2_VALUE_STRING;
        result = marked(n == kByteUnknown, n == kByteNoValue);
        // A marker must not serve as a count: 255 would otherwise read 255 bytes belonging to the
        // values that follow.
        const uint8_t count = result == KTX_SUCCESS ? n : 0;
        for (uint8_t i = 0; i < count; ++i) {
            value->bytes[i] = ch2_ReadByte(cursor);
        }
        value->number = count;
        break;
    }
    case 'B':
    case 'T': {
        const uint16_t n = ch2_ReadWord(cursor);
        value->kind = CH2_VALUE_TEXT_ID;
        value->number = n;
        // Text and code identifiers keep their markers at the low end, 1 for unknown and 2 for no
        // value, unlike the scaled numbers, which use the top of their range.
        result = marked(n == 1, n == 2);
        break;
    }
    case 'G': {
        const uint16_t n = ch2_ReadWord(cursor);
        value->kind = CH2_VALUE_CODE;
        value->number = n;
        result = marked(n == 1, n == 2);
        break;
    }
    case 'D':
        value->kind = CH2_VALUE_DISPLAY;
        readDisplayControl(cursor, feature, value);
        break;
    case 'E': {
        const uint8_t n = ch2_ReadByte(cursor);
        value->kind = CH2_VALUE_ENUM;
        value->number = n;
        result = marked(n == kByteUnknown, n == kByteNoValue);
        break;
    }
    case 'H':
    case 'J': {
        const uint16_t n = ch2_ReadWord(cursor);
        value->kind = CH2_VALUE_REAL;
        value->real = divided(n, divisor);
        const bool h = encoding.storageType == 'H';
        // 'H' reserves the top of the signed 16-bit range and 'J' the top of the unsigned one,
        // though both are read as unsigned words.
        result = marked(n == (h ? 0x7FFF : 0xFFFF), n == (h ? 0x7FFE : 0xFFFE));
        break;
    }
    case 'K': {
        const uint32_t n = ch2_ReadLong(cursor);
        value->kind = CH2_VALUE_REAL;
        value->real = divided(n, divisor);
        result = marked(n == 0xFFFFFFFFu, n == 0xFFFFFFFEu);
        break;
    }
    case 'M': {
        const int32_t n = static_cast<int32_t>(ch2_ReadLong(cursor));
        value->kind = CH2_VALUE_REAL;
        value->real = divided(n, divisor);
        result = marked(n == 0x7FFFFFFF, n == 0x7FFFFFFE);
        break;
    }
    case 'I': {
        const int32_t n = static_cast<int32_t>(ch2_ReadLong(cursor));
        value->kind = CH2_VALUE_INTEGER;
        // The division is an integer one and drops the fraction toward zero: -37 with divisor 10
        // gives -3, which the number field then holds as 4294967293.
        value->integer = divisor == 0 ? n : n / divisor;
        value->number = static_cast<uint32_t>(value->integer);
        result = marked(n == 0x7FFFFFFF, n == 0x7FFFFFFE);
        break;
    }
    case 'N': {
        // This type has no marker values, so each 16-bit word is data and the result stays
        // KTX_SUCCESS.
        const uint16_t n = ch2_ReadWord(cursor);
        value->kind = CH2_VALUE_INTEGER;
        value->integer = divisor == 0 ? n : n / divisor;
        value->number = static_cast<uint32_t>(value->integer);
        break;
    }
    case 'O': {
        const uint16_t n = ch2_ReadWord(cursor);
        value->kind = CH2_VALUE_UNSIGNED;
        value->number = divisor == 0 ? n : n / divisor;
        result = marked(n == 0xFFFF, n == 0xFFFE);
        break;
    }
    case 'P': {
        const uint32_t n = ch2_ReadLong(cursor);
        value->kind = CH2_VALUE_UNSIGNED;
        value->number = divisor == 0 ? n : n / divisor;
        result = marked(n == 0xFFFFFFFFu, n == 0xFFFFFFFEu);
        break;
    }
    default:
        return CH2_UNSUPPORTED_STORAGE;
    }
    // The read calls report failure only through the cursor, so this comes before the marker
    // result, which may rest on a bad read.
    if (cursor->status != KTX_SUCCESS) {
        return cursor->status;
    }
    return positionInside(cursor, end) ? result : CH2_BAD_RECORD;
}

KtxStatus ch2_GetSpecificAttribute(MapContext* context, FeatureInfo* feature, AttributeValue* value, uint16_t code)
{
    if (feature->attributeLength == 0) {
        return CH2_NO_ATTRIBUTES;
    }
    const int wanted = ch2_PositionOfAttributeInList(feature->code, code);
    // The mask is asked before the record is touched, so an attribute that the feature does not
    // store costs no reads.
    if (wanted < 0 || !maskBit(feature->masks, wanted)) {
        return CH2_ATTRIBUTE_NOT_STORED;
    }
    const uint32_t end = feature->attributeStart + feature->attributeLength;
    RecordContext cursor;
    SetRecordContext(&cursor, context->header.slot, feature->attributeStart);
    SetRecordReadingType(&cursor, CH2_READ_FEATURE);
    for (int position = 0; position < CH2_CLASS_ATTRIBUTES; ++position) {
        if (!maskBit(feature->masks, position)) {
            continue;
        }
        const uint16_t at = ch2_AttributeAtPositionForS57(feature->code, position);
        // A set bit without a code is passed over and the cursor stays put, so it is taken to
        // occupy no bytes.
        if (at == 0) {
            continue;
        }
        if (at == code) {
            return GetAttributeIntoAttributeInfo(&cursor, feature, code, value, end);
        }
        const int64_t size = valueSize(&cursor, feature, ch2_GetAttributeStorageType(at));
        if (size < 0) {
            return CH2_UNSUPPORTED_STORAGE;
        }
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
        if (cursor.offset > end || size > end - cursor.offset) {
            return CH2_BAD_RECORD;
        }
        cursor.offset += static_cast<uint32_t>(size);
    }
    return CH2_ATTRIBUTE_NOT_FOUND;
}

KtxStatus ch2_GetAttribute(MapContext* context, FeatureInfo* feature, AttributeValue* value, int32_t first)
{
    // A first of 1 restarts the walk. Otherwise it goes on from the position and offset left in
    // the feature, so the same FeatureInfo has to be passed each time.
    if (first == 1) {
        feature->attributePosition = -1;
        feature->attributeOffset = feature->attributeStart;
    }
    int position = feature->attributePosition + 1;
    while (position < CH2_CLASS_ATTRIBUTES && !maskBit(feature->masks, position)) {
        ++position;
    }
    if (position >= CH2_CLASS_ATTRIBUTES) {
        return CH2_NO_FURTHER_ATTRIBUTE;
    }
    // Storing the position before the code is looked up lets the next call go past a position
    // without a code instead of returning it again.
    feature->attributePosition = position;
    const uint16_t code = ch2_AttributeAtPositionForS57(feature->code, position);
    if (code == 0) {
        return CH2_POSITION_WITHOUT_CODE;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, context->header.slot, feature->attributeOffset);
    SetRecordReadingType(&cursor, CH2_READ_FEATURE);
    const KtxStatus result =
        GetAttributeIntoAttributeInfo(&cursor, feature, code, value, feature->attributeStart + feature->attributeLength);
    feature->attributeOffset = cursor.offset;
    // With the position parked at CH2_CLASS_ATTRIBUTES, the next call ends with
    // CH2_NO_FURTHER_ATTRIBUTE.
    if (ktx_IsFatal(result) || result == CH2_BAD_RECORD || cursor.status != KTX_SUCCESS) {
        // The value's size is unknown: the values after it cannot be found.
        feature->attributePosition = CH2_CLASS_ATTRIBUTES;
    }
    return result;
}

// Splits one level's record into its bit fields. A control byte of 0xA5 gives bit7 1, kind 1,
// hidden 0 and placement 5; a word of 0x0A03 gives fontKind 5 and wordLow 3, and the word's top
// two bits are dropped.
void ch2_DecodeAttributeDisplayControl(const DisplayControl* record, uint8_t* kind, uint8_t* placement,
                                       uint8_t* hidden, uint8_t* bit7, uint8_t* fontKind, uint16_t* wordLow,
                                       int8_t* xOffset, int8_t* yOffset)
{
    *kind = (record->control >> 5) & 0x3;
    *placement = record->control & 0x0F;
    *hidden = (record->control >> 4) & 0x1;
    *bit7 = (record->control >> 7) & 0x1;
    *fontKind = static_cast<uint8_t>((record->word >> 9) & 0x1F);
    *wordLow = record->word & 0x1FF;
    *xOffset = record->first;
    *yOffset = record->second;
}
