// What the description rules, the phrase constructors and the details box
// share over the object-information store: attribute names, object texts,
// attribute searches, value texts, units, the abbreviation line, master
// and slave classes, and the plotting layer of a class.
#pragma once

#include "chart/xp/xp_store.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Room of the attribute-name buffer: any counted string fits.
constexpr int XP_ATTRIBUTE_NAME_ROOM = 256;

// The name of an attribute code in the description language, in its buffer
// (empty for codes past the encoding table).
const char* xp_GetExtendS57AttributeEncodingText(uint16_t code);
// The object's chart text of the id (its name, its abbreviation) from the
// chart family holding objects of its class (214 port guide, 215 panoramic
// photos, others the charts) into 256 bytes; empty when no chart is bound.
KtxStatus xp_GetResourceText(int32_t classCode, uint16_t id, char* out);

// The slot of an attribute of the group's object of that class; *found 1
// or 0 (*index is meaningful only when found). Success always.
KtxStatus xp_search_attrib_code(uint16_t classCode, uint16_t attributeCode, const ObjectInfoEntry* entry,
                                int32_t* index, int32_t* found);
// The light attributes of the entry's LIGHTS object: each value is written
// only when its flag is 1. Success always.
KtxStatus xp_get_light_attrib_values(int32_t* hasCharacter, uint8_t* character, int32_t* hasColour,
                                     ObjectAttribute* colour, int32_t* hasPeriod, double* period,
                                     int32_t* hasRange, double* range, const ObjectInfoEntry* entry);
// The value as text in 256 bytes, its first letter lower-cased except for
// classes 214 and 208; success, or the result of the text lookup.
KtxStatus xp_getstring_from_attrib_value(int32_t classCode, const uint16_t* attributeCode,
                                         const ObjectAttribute* value, char* out);

// Unit codes of measured values and their labels (13; codes 13-15 have none).
constexpr uint8_t XP_UNIT_METRES = 2;
constexpr uint8_t XP_UNIT_FEET = 3;
constexpr uint8_t XP_UNIT_FATHOMS = 4;
constexpr int XP_UNIT_LABELS = 13;
// Depth unit settings.
constexpr int32_t XP_DEPTH_METRES = 1;
constexpr int32_t XP_DEPTH_FEET = 2;
constexpr int32_t XP_DEPTH_FATHOMS = 3;

extern const double xp_UnitTable[3][3];
const char* xp_GetsPlUnitLabel(int32_t code);
double xp_ConvertMetertoFeet(double value);
double xp_ConvertMetertoFathoms(double value);
double xp_ConvertFeetToMeter(double value);
double xp_ConvertFeetToFathoms(double value);
double xp_ConvertFathomsToMeters(double value);
double xp_ConvertFathomsToFeet(double value);
// The slot's measured value in the user's depth unit, as text (at most 256
// bytes) and its unit label (at most 8 bytes). Success always.
KtxStatus xp_ConvertUnits(const ObjectInfoEntry* entry, int32_t slot, char* value, char* unit);

// Capitalises the description (256 bytes) and, when the group's object has
// an abbreviation, puts it in front padded to the width of the information
// box; *hasAbbreviation 1 then.
KtxStatus xp_add_abbrvstr_and_format(const ObjectInfoEntry* entry, char* description, int32_t* hasAbbreviation);

extern const uint8_t xp_MasterObjectsList[22];
extern const uint8_t xp_SlaveObjectsList[4];
int32_t xp_SearchMasterObjectInList(int32_t classCode);
int32_t xp_SearchSlaveObjectInList(int32_t classCode);
// The layer code (layer index x 4) of the class's plotting layer, 255 for
// classes without one.
uint8_t xp_GetLayerCodeFromS57Code(int32_t classCode);
