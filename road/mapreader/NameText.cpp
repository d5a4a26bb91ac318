/*
 * Trims the tail first, then the head: "  ab " becomes "ab" and 2 is returned.
 */
#include "road/mapreader/NameText.h"

int32_t trim_blanks(std::string& text)
{
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return 0;
    }
    text.erase(last + 1);
    // A non-blank character is certain here, so the search cannot give npos.
    text.erase(0, text.find_first_not_of(' '));
    return static_cast<int32_t>(text.size());
}
