// Names of user files that users or callers give (marker groups, stored
// routes, the avoided roads' file): a name is taken only when the file it
// names lies in its folder.
#pragma once

#include <cstddef>
#include <string>

// The longest file name a card folder holds.
constexpr size_t USERFILE_NAME_MAX = 255;

// True when name, with a suffix of suffixLength bytes added, is one file
// name of the folder: not empty, no "/" or "\" (a separator on the card),
// no "..", no control byte, at most USERFILE_NAME_MAX bytes in all.
bool userfile_NameStaysInFolder(const std::string& name, size_t suffixLength);
