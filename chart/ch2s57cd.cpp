// Lookups in the object-class, attribute-encoding, layer and system-text
// tables.
#include "chart/ch2_s57.h"

#include <cstring>

namespace {

// Answers lookups in fixed tables of object classes, attributes, layers and system texts. Searches
// by acronym scan a table, while object-class codes and, through ch2_GetAttributeCodeTextPointer,
// attribute codes serve directly as row numbers, so the row order of those tables must match the
// codes. Description and enum lookups turn a code into an index in the system texts. Returned
// pointers lead into the shared tables and are not the caller's to free.
constexpr int kFirstPair = 2419;
constexpr int kOwnPairBase = 2339;
constexpr uint8_t kLastCatalogueCode = 159;
constexpr uint8_t kFirstOwnCode = 200;
constexpr uint8_t kUnknownCode = 218;
constexpr uint8_t kEnumUnknown = 255;
constexpr uint8_t kEnumNoValue = 254;
constexpr int kTextUnknown = 2;
constexpr int kTextNoValue = 1;

// At most CH2_ACRONYM_CHARS characters count, so an acronym filling its field needs no terminator
// and a longer input matches on its leading characters.
bool sameAcronym(const char* a, const char* b) { return std::strncmp(a, b, CH2_ACRONYM_CHARS) == 0; }

const S57CodeEntry* entryOf(const char* acronym)
{
    for (const S57CodeEntry& entry : sglS57CodeTranslationTable) {
        // Rows with code 0 are passed over, which keeps 0 free to mean that nothing was found.
        if (entry.code != 0 && sameAcronym(entry.acronym, acronym)) {
            return &entry;
        }
    }
    return nullptr;
}

// The first text of a code's pair.
int pairIndex(uint8_t code)
{
    // Each code owns two neighbouring texts, the short one first: code 10 has 2419 + 20 = 2439 and
    // 2440.
    if (code <= kLastCatalogueCode) {
        return kFirstPair + 2 * code;
    }
    // These pairs follow straight on: code 159 ends at 2738 and code 200 starts at 2739. Codes 160
    // to 199 and those above 218 share the pair of 218, at 2775.
    if (code >= kFirstOwnCode && code <= kUnknownCode) {
        return kOwnPairBase + 2 * code;
    }
    return kOwnPairBase + 2 * kUnknownCode;
}

} // namespace

uint8_t GetS57CodeNumberFromText(const char* acronym)
{
    const S57CodeEntry* entry = entryOf(acronym);
    return entry ? entry->code : 0;
}

uint8_t GetS57CodeLayerNumberFromText(const char* acronym, int base)
{
    const S57CodeEntry* entry = entryOf(acronym);
    // The sum wraps to fit a byte: base 250 and layer 10 give 4.
    return entry ? static_cast<uint8_t>((base + entry->layer) % 256) : 0;
}

int GetS57CodeAndLayerFromText(const char* acronym, uint8_t* code, uint8_t* layer)
{
    // A miss sets both outputs to 0 as well as returning 0, so they never keep old values.
    const S57CodeEntry* entry = entryOf(acronym);
    *code = entry ? entry->code : 0;
    *layer = entry ? entry->layer : 0;
    return entry ? 1 : 0;
}

uint8_t ch2_GetS57CodeLayerNumberFromNumber(uint8_t code) { return sglS57CodeTranslationTable[code].layer; }

const S57CodeEntry* ch2_GetS57CodeTextPointer(uint8_t code) { return &sglS57CodeTranslationTable[code]; }

const char* ch2_GetS57CodeTextShortDescription(uint8_t code) { return cglSystemTextResourcesEnglish[pairIndex(code)]; }

const char* ch2_GetS57CodeTextDetailedDescription(uint8_t code)
{
    return cglSystemTextResourcesEnglish[pairIndex(code) + 1];
}

int ch2_PositionOfAttributeInList(uint8_t object, uint16_t attribute)
{
    // Zero marks the end of a list, so it cannot be looked up as an attribute.
    if (attribute == 0) {
        return -1;
    }
    const uint16_t* list = sglS57CodeTranslationTable[object].attributes;
    for (int k = 0; k < CH2_CLASS_ATTRIBUTES && list[k] != 0; ++k) {
        if (list[k] == attribute) {
            return k;
        }
    }
    return -1;
}

int IsAttributeValidForS57Code(uint8_t object, uint16_t attribute)
{
    return ch2_PositionOfAttributeInList(object, attribute) >= 0 ? 1 : 0;
}

uint16_t ch2_AttributeAtPositionForS57(uint8_t object, int position)
{
    // A bad position gives 0, the same answer as an unused place in the list.
    if (position < 0 || position >= CH2_CLASS_ATTRIBUTES) {
        return 0;
    }
    return sglS57CodeTranslationTable[object].attributes[position];
}

const char* ch2_GetLayerTextDescription(uint8_t code) { return sglS57LayerTable[code]; }

uint8_t GetLayerOrderS57(int position)
{
    return position >= 0 && position < CH2_LAYER_ORDER ? ucglS57LayerOrder[position] : 0;
}

int GetAttributeArrayOffsetFromAttributeCode(uint16_t code)
{
    // This compares the stored codes instead of using the code as row number. The last row is left
    // out, as in the other attribute lookups.
    for (int row = 0; row < CH2_ATTRIBUTE_ROWS - 1; ++row) {
        if (sglAttributeEncodingTable[row].code == code) {
            return row;
        }
    }
    return -1;
}

uint16_t GetAttributeCodeNumberFromText(const char* acronym)
{
    // Starting at row 1 keeps row 0 from matching an acronym.
    for (int row = 1; row < CH2_ATTRIBUTE_ROWS - 1; ++row) {
        if (sameAcronym(sglAttributeEncodingTable[row].acronym, acronym)) {
            return sglAttributeEncodingTable[row].code;
        }
    }
    return 0;
}

const AttributeEncoding* ch2_GetAttributeCodeTextPointer(uint16_t code)
{
    // The code is the row number here. Row 0, the last row and anything beyond give null, which
    // the attribute getters below test for before reading a field.
    return code >= 1 && code < CH2_ATTRIBUTE_ROWS - 1 ? &sglAttributeEncodingTable[code] : nullptr;
}

const char* ch2_GetAttributeTextDescription(uint16_t code)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    return row ? row->acronym : nullptr;
}

// Units packs two values, the default units in the low byte and the unit source in the high byte:
// 3 and 2 give 0x0203. An unknown code returns -1 and leaves both outputs untouched.
int ch2_GetAttributeDetailsFromAttributeCode(uint16_t code, uint16_t* parameter, uint16_t* units)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    if (!row) {
        return -1;
    }
    *parameter = row->parameter;
    *units = static_cast<uint16_t>(row->defaultUnits | row->unitSource << 8);
    return 0;
}

char ch2_GetAttributeStorageType(uint16_t code)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    return row ? row->storageType : 0;
}

uint8_t ch2_GetAttributeDefaultUnits(uint16_t code)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    return row ? row->defaultUnits : 0;
}

uint8_t GetAttributeWhereUnitsComeFrom(uint16_t code)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    return row ? row->unitSource : 0;
}

int ch2_GetAttributeEnumTextCode(uint16_t code, uint32_t value)
{
    const AttributeEncoding* row = ch2_GetAttributeCodeTextPointer(code);
    // Only storage types 'E' and 'L' with a nonzero parameter have value texts; the parameter is
    // the index of the first.
    if (!row || (row->storageType != 'E' && row->storageType != 'L') || row->parameter == 0) {
        return 0;
    }
    // The two reserved values have fixed texts, so they must be caught before they are taken as
    // offsets.
    if (value == kEnumNoValue) {
        return kTextNoValue;
    }
    if (value == kEnumUnknown) {
        return kTextUnknown;
    }
    if (value == 0) {
        return 0;
    }
    // Values count from 1: parameter 300 and value 3 give text 302. The 64-bit sum keeps a large
    // value from wrapping round to a valid index.
    const int64_t index = int64_t{row->parameter} + value - 1;
    return index < CH2_SYSTEM_TEXTS ? static_cast<int>(index) : 0;
}

const char* ch2_GetAttributeEnumText(uint16_t code, uint32_t value)
{
    const int index = ch2_GetAttributeEnumTextCode(code, value);
    // Index 0 stands for no text here, so it becomes null instead of the first table entry.
    return index == 0 ? nullptr : cglSystemTextResourcesEnglish[index];
}

const char* ch2_GetResourceTextSystem(int index)
{
    // An index out of range yields text 0, not null, so a caller may take the length of the result
    // at once.
    return index >= 0 && index < CH2_SYSTEM_TEXTS ? cglSystemTextResourcesEnglish[index]
                                                  : cglSystemTextResourcesEnglish[0];
}
