// Writes a text file as a C++ source that defines it as one constant string.
#pragma once

#include <string>

// The C++ source defining `const char symbol[]` with the text, one string
// literal per line. Its first line names this tool and the source file name.
std::string embed_TextAsSource(const std::string& text, const std::string& symbol, const std::string& header,
                               const std::string& sourceName);
