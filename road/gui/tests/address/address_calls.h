// What the address windows call in the windows after them, recorded as
// "name argument" in Gui().calls; each answers the result the test sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Results by call name; 0x80000000 for the others.
std::map<std::string, uint32_t>& AddressResults();
