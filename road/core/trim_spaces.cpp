/*
 * Strips leading spaces in two forms, for C strings and for std::string.
 */
#include "road/core/trim_spaces.h"

#include <algorithm>
#include <cstring>

void trim_leading_spaces(char* text)
{
    if (!text) {
        return;
    }
    const size_t blanks = std::strspn(text, " ");
    if (blanks > 0) {
        // The two ranges can overlap, hence memmove; the + 1 carries the terminator along.
        std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
    }
}

void trim_leading_spaces(std::string& text) { text.erase(0, std::min(text.find_first_not_of(' '), text.size())); }
