// The format stack: the font levels of the open FONT elements and headings.
#include "marine/html/htmlr.h"

// Keeps the font levels in a fixed array whose last entry is the level in force, each marked as a
// heading's or not. ht_parseFile sets the stack up afresh for each page.
void ht_initFormatStack(FormatStack* stack)
{
    stack->entries[0] = HT_BASE_LEVEL;
    stack->count = 1;
}

bool ht_isHeader(int32_t element) { return element >= HTML_H1 && element <= HTML_H6; }

int32_t ht_formatStackPUSH(FormatStack* stack, uint32_t level, int32_t element)
{
    if (stack->count >= HT_FORMAT_STACK) {
        return 0;
    }
    stack->entries[stack->count++] = level | (ht_isHeader(element) ? HT_HEADING_ENTRY : 0);
    return 1;
}

// Hands out the top entry's level, whatever its kind, but removes the topmost entry of the
// element's own kind. With a FONT's 5 below a heading's 2, popping a FONT yields 2 and removes the
// 5. If no entry matches, nothing is removed and the result is still 1.
int32_t ht_formatStackPOP(FormatStack* stack, uint32_t* level, int32_t element)
{
    if (stack->count <= 0) {
        return 0;
    }
    *level = stack->entries[stack->count - 1] & HT_LEVEL_MASK;
    const uint32_t heading = ht_isHeader(element) ? HT_HEADING_ENTRY : 0;
    for (int32_t i = stack->count - 1; i >= 0; --i) {
        if ((stack->entries[i] & HT_HEADING_ENTRY) == heading) {
            for (int32_t k = i; k + 1 < stack->count; ++k) {
                stack->entries[k] = stack->entries[k + 1];
            }
            --stack->count;
            break;
        }
    }
    return 1;
}

void ht_formatStackPEEK(const FormatStack* stack, uint32_t* level)
{
    *level = stack->count > 0 ? stack->entries[stack->count - 1] & HT_LEVEL_MASK : HT_BASE_LEVEL;
}
