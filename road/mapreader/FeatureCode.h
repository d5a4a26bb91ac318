// The split of a map object's feature code into road class and sub-type,
// by the version of the open map data: above 3 the code is bit fields
// (class in bits 0-4, sub-type in bits 5-7), at 3 or lower decimal (class
// the tens of the code less 100 when above 100, sub-type the units).
#pragma once

#include <cstdint>

uint32_t road_class_of(uint32_t code);
uint32_t feature_subtype_of(uint32_t code);
