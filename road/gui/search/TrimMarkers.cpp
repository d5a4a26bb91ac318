// The display trim of the name markers "_x".
#include "road/gui/NameLists.h"

int32_t str_TrimAfterChar(std::string& name)
{
    // The search starts at the length less 2 as a 16-bit number: the whole
    // of a name shorter than two characters.
    const size_t last = static_cast<uint16_t>(name.size() - 2);
    const size_t marker = name.rfind('_', last);
    if (marker == std::string::npos) {
        return 0;
    }
    name.erase(marker, 2);
    if (marker != last) {
        const size_t first = name.find('_');
        if (first != std::string::npos) {
            name.erase(first, 2);
        }
    }
    return 1;
}
