// The class tables of the single-object rules: the attribute a rule tests
// for each of its classes, by acronym.
#pragma once

#include <cstdint>

struct XpClassAttribute {
    const char* objectClass;
    const char* attribute;
};
struct XpRuleTable {
    const XpClassAttribute* rows;
    int count;
};

extern const XpRuleTable xp_Rule21Classes, xp_Rule25Classes, xp_Rule28Classes, xp_Rule31Classes, xp_Rule33Classes,
    xp_Rule34Classes;
// The rule's attribute of the class; 0 when the class is not in the table.
uint16_t xp_RuleAttribute(const XpClassAttribute* table, int n, int32_t classCode);
bool xp_RuleHasClass(const XpClassAttribute* table, int n, int32_t classCode);
// Rule 32's classes.
bool xp_Rule32HasClass(int32_t classCode);
