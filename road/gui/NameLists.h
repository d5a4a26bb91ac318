// The name lists of the search windows and the display trim of their names.
#pragma once

#include <cstdint>
#include <string>

// Removes the name's two-character "_x" markers for display: the last one
// found from the second-to-last character backwards and, when that one did
// not end the name, the first one too. 1 when something was removed.
int32_t str_TrimAfterChar(std::string& name);
