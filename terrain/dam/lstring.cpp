// LString.
#include "terrain/dam/lstring.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace {

// Replaces the copy by the n characters at text (which may lie in it).
void assign(LString* s, const char* text, size_t n)
{
    // An equal length reuses the buffer, whose terminator is already in place; memmove allows for
    // text that overlaps it.
    if (s->text != nullptr && std::strlen(s->text) == n) {
        std::memmove(s->text, text, n);
        return;
    }
    // The new copy is complete before the old one is freed, because text may point into it. A
    // failed allocation leaves the old text as it was.
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy == nullptr) {
        return;
    }
    std::memcpy(copy, text, n);
    copy[n] = '\0';
    std::free(s->text);
    s->text = copy;
}

} // namespace

void LString_LString(LString* s) { s->text = nullptr; }

void LString_LString2(LString* s, const char* text)
{
    // Must come first, since LString_Set reads the pointer and may free it.
    s->text = nullptr;
    LString_Set(s, text);
}

void LString_Destructor(LString* s)
{
    std::free(s->text);
    s->text = nullptr;
}

void LString_Set(LString* s, const char* text)
{
    if (text == nullptr) {
        LString_Destructor(s);
        return;
    }
    if (text == s->text) {
        return;
    }
    assign(s, text, std::strlen(text));
}

int32_t LString_Length(const LString* s) { return s->text != nullptr ? static_cast<int32_t>(std::strlen(s->text)) : 0; }

void LString_SetNullStr(LString* s)
{
    if (s->text != nullptr) {
        s->text[0] = '\0';
    }
}

int LString_IsEqualString(const LString* s, const char* text)
{
    return s->text != nullptr && text != nullptr && strcasecmp(s->text, text) == 0 ? 1 : 0;
}

// The pointer is to the string's own buffer, so it is good only until the next change.
const char* LString_StrPtr(const LString* s) { return s->text != nullptr ? s->text : ""; }

int32_t LString_OffsetCharEnd(const LString* s, char c)
{
    // strrchr would find the terminator for '\0', hence the separate answer.
    if (s->text == nullptr || c == '\0') {
        return 0;
    }
    const char* at = std::strrchr(s->text, c);
    return at != nullptr ? static_cast<int32_t>(at - s->text) + 1 : 0;
}

void LString_CopyChars(const LString* s, int32_t first, int32_t last, LString* destination)
{
    const int32_t length = LString_Length(s);
    if (last > length) {
        last = length;
    }
    if (first < 1) {
        first = 1;
    }
    // Also catches a string without text: its length 0 puts last below first, so the null pointer
    // is never used below.
    if (first > last) {
        assign(destination, "", 0);
        return;
    }
    assign(destination, s->text + (first - 1), static_cast<size_t>(last - first + 1));
}

void LString_GetExtension(const LString* s, LString* destination)
{
    const int32_t dot = LString_OffsetCharEnd(s, '.');
    // Without a dot the range 1..0 yields the empty string.
    LString_CopyChars(s, dot == 0 ? 1 : dot + 1, dot == 0 ? 0 : LString_Length(s), destination);
}

void LString_SplitFilePath(const LString* s, LString* directory, LString* name)
{
    // For "maps/a.dds" the slash is at 5, so the directory is characters 1..5 and the name starts
    // at 6. Without a slash the directory is empty and the name is the whole text. The directory
    // must not be s itself when the name is wanted too, as s is read again.
    const int32_t slash = LString_OffsetCharEnd(s, '/');
    if (directory != nullptr) {
        LString_CopyChars(s, 1, slash, directory);
    }
    if (name != nullptr) {
        LString_CopyChars(s, slash + 1, LString_Length(s), name);
    }
}
