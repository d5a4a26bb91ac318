// The name lists of the search windows and the display trim of their names.
#pragma once

#include <cstdint>
#include <string>

// Removes a name's marker (an underscore and the character after it) for
// display: 1 when one was removed, else 0 with the name unchanged.
int32_t str_TrimAfterChar(std::string& name);
