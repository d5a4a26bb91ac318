// The object-information store's entries as the descriptions read them: one
// entry per described object, or per master object with its slaves.
//
// Slot 0 of an entry holds the group's object (kind 0, its class code);
// attribute slots (kind low nibble non-zero, 1 for an attribute read from
// the chart, the high nibble the unit code of a measured value) follow the
// object they belong to. A master's slaves (light, fog signal, topmark) each
// open an object slot of their own after the master's attributes.
#pragma once

#include <cstdint>

constexpr int XP_ENTRY_SLOTS = 100;
constexpr int XP_ATTRIBUTE_DATA = 32;
constexpr int XP_TEXT_VALUE_CHARS = 30;

// Value types of a slot's value.
constexpr uint8_t XP_VALUE_ENUM = 1;      // the value in the word's low byte
constexpr uint8_t XP_VALUE_LIST = 2;      // count in the word, values in the data bytes
constexpr uint8_t XP_VALUE_REAL = 4;      // a double in the word and the first data bytes
constexpr uint8_t XP_VALUE_INTEGER = 5;   // 5 and 6: a signed number in the word
constexpr uint8_t XP_VALUE_UNSIGNED = 6;
constexpr uint8_t XP_VALUE_STRING = 7;    // length in the word, at most 30 characters in the data bytes
constexpr uint8_t XP_VALUE_TEXT_ID = 8;   // a chart text id in the word

// Slot kinds.
constexpr uint8_t XP_SLOT_OBJECT = 0;
constexpr uint8_t XP_SLOT_ATTRIBUTE = 1;

// One value: 40 bytes, the real number at byte 4 (not 8-aligned).
struct ObjectAttribute {
    uint8_t type;
    uint8_t spare[3];
    int32_t word;
    uint8_t data[XP_ATTRIBUTE_DATA];
};
static_assert(sizeof(ObjectAttribute) == 40, "stored value size");

struct ObjectInfoEntry {
    int32_t count;            // slots in use, 0-100
    uint8_t unused[20];
    uint8_t kinds[XP_ENTRY_SLOTS];
    uint16_t codes[XP_ENTRY_SLOTS];
    ObjectAttribute values[XP_ENTRY_SLOTS];
    uint8_t master;           // 1 when a master object opened the entry
    uint8_t slaveCount;
    uint8_t lightPresent;
    uint8_t fogPresent;
    uint8_t topmarkPresent;
};
static_assert(sizeof(ObjectInfoEntry) == 4332, "stored entry size");

// The real number of a value (bytes 4-11).
double xp_GetAttributeReal(const ObjectAttribute* value);
void xp_SetAttributeReal(ObjectAttribute* value, double real);
// The slots an entry holds: its count within 0-100.
int32_t xp_EntrySlots(const ObjectInfoEntry* entry);
