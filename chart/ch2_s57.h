// Object codes, attributes and their values: the built-in object-class,
// attribute-encoding, layer and English text tables, and the decoding of a
// feature's attribute block.
//
// A feature's attribute block holds the values of the attributes whose bits
// are set in the two masks of its code in its layer, in the order of the
// object class's attribute list: position k is bit 31 - k of the first mask
// (k < 32) or bit 63 - k of the second.
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_record.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int CH2_S57_CODES = 256;
constexpr int CH2_CLASS_ATTRIBUTES = 64;
constexpr int CH2_ATTRIBUTE_ROWS = 259;
constexpr int CH2_LAYER_CODES = 256;
constexpr int CH2_LAYER_ORDER = 101;
constexpr int CH2_SYSTEM_TEXTS = 2777;
constexpr int CH2_ACRONYM_CHARS = 6;

struct S57CodeEntry {
    char acronym[CH2_ACRONYM_CHARS + 1];  // "undef " for an undefined code
    uint8_t point;                        // primitives allowed
    uint8_t line;
    uint8_t area;
    uint8_t code;                         // 0: undefined entry
    uint8_t layer;
    uint16_t attributes[CH2_CLASS_ATTRIBUTES];  // ended by 0
};

struct AttributeEncoding {
    char acronym[CH2_ACRONYM_CHARS + 1];
    uint16_t code;
    char storageType;
    uint8_t defaultUnits;
    uint8_t unitSource;
    uint16_t parameter;  // first value text ('E', 'L') or divisor (numbers); 0 none
};

extern const S57CodeEntry sglS57CodeTranslationTable[CH2_S57_CODES];
extern const AttributeEncoding sglAttributeEncodingTable[CH2_ATTRIBUTE_ROWS];
extern const char* const sglS57LayerTable[CH2_LAYER_CODES];
extern const uint8_t ucglS57LayerOrder[CH2_LAYER_ORDER];
extern const char* const cglSystemTextResourcesEnglish[CH2_SYSTEM_TEXTS];

// The unit code a feature's display unit replaces.
constexpr uint8_t CH2_UNIT_DEPTH = 2;

// Value kinds.
constexpr uint8_t CH2_VALUE_NONE = 0;
constexpr uint8_t CH2_VALUE_ENUM = 1;
constexpr uint8_t CH2_VALUE_LIST = 2;
constexpr uint8_t CH2_VALUE_CODE = 3;
constexpr uint8_t CH2_VALUE_REAL = 4;
constexpr uint8_t CH2_VALUE_INTEGER = 5;
constexpr uint8_t CH2_VALUE_UNSIGNED = 6;
constexpr uint8_t CH2_VALUE_STRING = 7;
constexpr uint8_t CH2_VALUE_TEXT_ID = 8;
constexpr uint8_t CH2_VALUE_DISPLAY = 9;

constexpr int CH2_VALUE_BYTES = 255;
constexpr int CH2_RANGE_LEVELS = 16;

// One range level of a display-control attribute.
struct DisplayControl {
    uint8_t control;
    uint16_t word;
    int8_t first;
    int8_t second;
};

struct AttributeValue {
    uint16_t code;
    uint8_t kind;
    uint32_t number;   // enumerated byte, code, unsigned integer, text id, or the byte count
    int32_t integer;   // kind 5
    double real;       // kind 4
    uint8_t bytes[CH2_VALUE_BYTES + 1];
    DisplayControl levels[CH2_RANGE_LEVELS];  // by range level
    uint8_t unit;
};

// ---- Attributes of a feature ----

KtxStatus ch2_GetSpecificAttribute(MapContext* context, FeatureInfo* feature, AttributeValue* value, uint16_t code);
KtxStatus ch2_GetAttribute(MapContext* context, FeatureInfo* feature, AttributeValue* value, int32_t first);
// Decodes one value at the cursor, which must not pass end.
KtxStatus GetAttributeIntoAttributeInfo(RecordContext* cursor, const FeatureInfo* feature, uint16_t code,
                                        AttributeValue* value, uint32_t end);
void ch2_DecodeAttributeDisplayControl(const DisplayControl* record, uint8_t* kind, uint8_t* placement,
                                       uint8_t* hidden, uint8_t* bit7, uint8_t* fontKind, uint16_t* wordLow,
                                       int8_t* xOffset, int8_t* yOffset);

// ---- Object classes ----

uint8_t GetS57CodeNumberFromText(const char* acronym);
uint8_t GetS57CodeLayerNumberFromText(const char* acronym, int base);
int GetS57CodeAndLayerFromText(const char* acronym, uint8_t* code, uint8_t* layer);
uint8_t ch2_GetS57CodeLayerNumberFromNumber(uint8_t code);
const S57CodeEntry* ch2_GetS57CodeTextPointer(uint8_t code);
const char* ch2_GetS57CodeTextShortDescription(uint8_t code);
const char* ch2_GetS57CodeTextDetailedDescription(uint8_t code);
int IsAttributeValidForS57Code(uint8_t object, uint16_t attribute);
int ch2_PositionOfAttributeInList(uint8_t object, uint16_t attribute);
uint16_t ch2_AttributeAtPositionForS57(uint8_t object, int position);

// ---- Layers ----

const char* ch2_GetLayerTextDescription(uint8_t code);
uint8_t GetLayerOrderS57(int position);

// ---- Attribute encodings ----

int GetAttributeArrayOffsetFromAttributeCode(uint16_t code);
uint16_t GetAttributeCodeNumberFromText(const char* acronym);
const AttributeEncoding* ch2_GetAttributeCodeTextPointer(uint16_t code);
const char* ch2_GetAttributeTextDescription(uint16_t code);
// 0 with the parameter and the units (default unit, unit source << 8); -1
// for an unknown code.
int ch2_GetAttributeDetailsFromAttributeCode(uint16_t code, uint16_t* parameter, uint16_t* units);
char ch2_GetAttributeStorageType(uint16_t code);
uint8_t ch2_GetAttributeDefaultUnits(uint16_t code);
uint8_t GetAttributeWhereUnitsComeFrom(uint16_t code);
const char* ch2_GetAttributeEnumText(uint16_t code, uint32_t value);
int ch2_GetAttributeEnumTextCode(uint16_t code, uint32_t value);

const char* ch2_GetResourceTextSystem(int index);
