// The parts of the description functions that an edition's own versions
// share with the outdoor ones: each edition keeps only what differs.
#pragma once

#include "chart/plot/pl_plot.h"
#include "chart/xp/xp_info.h"

// The label and value text of item i (list element j, -99 none) of the
// entry, before any layout: the label is empty for an object item.
// XP_NO_DETAIL_LINE when the value has no text or its storage type has no
// formatting rule (out of range items too, with *kind 0xFF).
KtxStatus xp_DetailLabelAndText(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* label,
                                char* text, uint8_t* kind);

// The value as text in 256 bytes, as stored; *written false when the
// value's type has no text (out untouched).
KtxStatus xp_AttributeValueString(int32_t classCode, const uint16_t* attributeCode, const ObjectAttribute* value,
                                  char* out, bool* written);

// The description rule of the class, for every class but those whose rule
// an edition chooses itself (115 and 208).
KtxStatus xp_IdentifyRuleByClass(int32_t classCode, const ObjectInfoEntry* entry, char* out);
// The description rule of the class, with the edition's rule for
// recommended route centrelines (115) and road edges (208).
KtxStatus xp_IdentifyRule(int32_t classCode, const ObjectInfoEntry* entry, char* out, XpSingleRule tracksAndRoads);

// Rule 32's attribute of the class when the entry has it, else 0.
uint16_t xp_Rule32Attribute(int32_t classCode, const ObjectInfoEntry* entry);

// The line legend of an edition: the style is already in the list's line
// record; the function adds the legend's symbols.
using XpLineLegend = KtxStatus (*)(MapContext* map, ObjectInfoList* list, ObjectLegend* legend);
// Stores the legend of the list's feature of that kind under the plotting
// semaphore: point and area legends as the plotters draw them, line
// legends by their style and then by the edition's line function.
KtxStatus xp_StoreLegend(MapContext* map, ObjectInfoList* list, int32_t kind, XpLineLegend line);
// Puts a chosen icon into a legend slot.
void xp_PutLegendIcon(ObjectLegendSlot* slot, const IconChoice& icon);
