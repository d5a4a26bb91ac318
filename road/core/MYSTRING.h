// The road program's string type: theme, index and file names are passed
// by reference to it.
#pragma once

#include <string>

using MYSTRING = std::string;
