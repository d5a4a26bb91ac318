// A stand-in for the map data reader in the dynamic advice's tests: the
// links of a routing theme with their names and shapes (records in the shape
// blob layout), and counts of the use cases handed out and held.
#pragma once

#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Forgets every link and resets the counts.
void fakemap_Clear();
// A link of the theme: its stored name (" " for none, as the reader answers)
// and its shape's parts.
void fakemap_AddLink(const std::string& theme, int32_t id, const std::string& name,
                     const std::vector<std::vector<POINT>>& parts);
// Use cases registered and not yet released.
int32_t fakemap_HeldUseCases();
// Use cases registered since the last clear.
int32_t fakemap_Registrations();
// The city argument of every name query since the last clear.
const std::vector<int32_t>& fakemap_NameQueryCities();
