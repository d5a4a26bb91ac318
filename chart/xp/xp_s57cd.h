// System texts, object-class names, enumerated value texts and texts by id
// in the description language.
#pragma once

#include "chart/ch2_resource.h"
#include "platform/ktx_status.h"

#include <cstdint>

constexpr int XP_TEXT_ROOM = 256;

// System-text index 0 is the error text, 1 "Data not available", 2
// "Unknown"; value v of an enumerated attribute with text base b is b + v - 1.
constexpr int XP_TEXT_ERROR = 0;
constexpr int XP_TEXT_NO_DATA = 1;
constexpr int XP_TEXT_UNKNOWN = 2;
constexpr int XP_TEXT_ROCKS = 1408;

// System-text string n (a string number, from 1) as a terminated text in a
// 256-byte buffer that the next call overwrites; the error text for a number
// the table does not have.
const char* xp_GetLangSystemTextResourcesTerminatedString(int32_t n);
// The system text of an index (0-2776) in the buffer of the class names and
// value texts, which the next of these calls overwrites; the error text for
// other indices.
const char* xp_ch2_GetResourceTextSystem(int32_t index);
// Short and detailed names of the object class of the code's low byte; the
// error text for classes 160-199 and 219-255, which have no names.
const char* xp_ch2_GetS57CodeTextShortDescription(int32_t code);
const char* xp_ch2_GetS57CodeTextDetailedDescription(int32_t code);
// The text of one enumerated value, or none (null): an attribute not in the
// encoding table or without value texts, the value 0, or a value past the
// attribute's own texts.
const char* xp_ch2_GetAttributeEnumText(uint16_t code, uint8_t value);
// A text by id: ids 0-8 are the system texts of those indices in the
// description language, copied without any shared buffer (the chart-draw
// task asks for them); with room R in *length at most R characters and a
// terminator are written (R + 1 bytes), *length becomes the count and the
// result is 0x10008115. Larger ids are the chart's texts
// (ch2_GetResourceText, no terminator).
KtxStatus xp_ch2_GetResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* length);
