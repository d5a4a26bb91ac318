// Shaping the popup texts: counted strings made terminated, blanks, the case
// of the first letter, one label-and-value line.
#include "chart/xp/xp_utils.h"

#include "chart/chart_status.h"
#include "platform/ut.h"

#include <cstring>

// Small helpers that shape texts in the caller's buffer: a counted string becomes a terminated one
// if it fits with its terminator, short texts are padded, first letters change case, and label and
// value are joined into one line.
KtxStatus xp_NullEndedString(const uint8_t* counted, char* out, int32_t size)
{
    const int32_t length = counted[0];
    if (length >= size) {
        return XP_ERR_STRING_TOO_LONG;
    }
    std::memcpy(out, counted + 1, static_cast<size_t>(length));
    out[length] = '\0';
    return KTX_SUCCESS;
}

int32_t xp_InsertSpaces(char* text, int32_t width)
{
    const int32_t length = ut_strlen(text);
    // The buffer must hold width + 1 bytes. A longer text is left as it is, not cut.
    if (length < width) {
        std::memset(text + length, ' ', static_cast<size_t>(width - length));
        text[width] = '\0';
    }
    return length;
}

KtxStatus xp_FormatTextString(char* text)
{
    if (text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return KTX_SUCCESS;
}

KtxStatus xp_MakeStringLowerCase(char* text)
{
    if (text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return KTX_SUCCESS;
}

KtxStatus xp_FormatLineString(const char* label, const char* value, int32_t indent, char* out, int32_t maximum)
{
    const int32_t length = ut_strlen(value);
    // The 3 covers the blank, colon and blank around a label, not the label itself. With indent 2
    // and a value of 5 characters, a maximum of 10 gives an empty line and 11 goes on.
    if (indent + length + 3 >= maximum) {
        if (maximum > 0) {
            out[0] = '\0';
        }
        return KTX_SUCCESS;
    }
    int32_t at = 0;
    for (; at < indent; ++at) {
        out[at] = ' ';
    }
    out[at] = '\0';
    if (label != nullptr) {
        ut_strncat(out, " ", maximum - 1 - at);
        ut_strncat(out, label, maximum - 1 - ut_strlen(out));
        ut_strncat(out, ": ", maximum - 1 - ut_strlen(out));
    }
    ut_strncat(out, value, maximum - 1 - ut_strlen(out));
    return KTX_SUCCESS;
}
