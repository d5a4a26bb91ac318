// Cutting a text into lines at blanks.
#include "frontend/info/wm_ldcha.h"

#include <algorithm>
#include <cstring>

int32_t fe_SplitInWord(const char* text, int32_t width, char lines[][CHINFO_LINE_CHARS + 1], int32_t room)
{
    width = std::clamp(width, 1, CHINFO_LINE_CHARS);
    const size_t length = std::strlen(text);
    size_t at = 0;
    int32_t count = 0;
    while (at < length && count < room) {
        size_t end = std::min(length, at + static_cast<size_t>(width));
        size_t next = end;
        if (end < length && text[end] != ' ') {
            // A word would be cut: the line ends at the last blank before it.
            size_t blank = end;
            while (blank > at && text[blank] != ' ') {
                --blank;
            }
            if (blank > at) {
                end = blank;
                next = blank + 1;
            }
        } else if (end < length) {
            next = end + 1;   // the blank at the cut
        }
        std::memcpy(lines[count], text + at, end - at);
        lines[count][end - at] = '\0';
        ++count;
        at = next;
    }
    return count;
}
