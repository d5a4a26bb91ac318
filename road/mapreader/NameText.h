// Name texts of the map data.
#pragma once

#include <cstdint>
#include <string>

// Removes the leading and trailing blanks (character 32 only) in place and
// returns the length left.
int32_t trim_blanks(std::string& text);
