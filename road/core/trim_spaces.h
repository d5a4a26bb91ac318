// Trimming of the blanks in front of a text.
#pragma once

#include <string>

// Removes the blanks (code 32 only) at the start of the text, in place.
void trim_leading_spaces(char* text);
void trim_leading_spaces(std::string& text);
