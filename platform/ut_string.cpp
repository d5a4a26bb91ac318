// String copies, comparisons and search. Bytes compare as signed values
// (plain char is unsigned on the device); case folding covers A to Z only.
#include "platform/ut.h"

namespace {

// Bytes from 0x80 up become negative and so sort before all ASCII characters.
int fold(char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : static_cast<signed char>(c); }

// A negative n means no limit.
int compare(const char* a, const char* b, int n, bool caseless)
{
    for (int i = 0; n < 0 || i < n; ++i) {
        int x = caseless ? fold(a[i]) : static_cast<signed char>(a[i]);
        int y = caseless ? fold(b[i]) : static_cast<signed char>(b[i]);
        if (x != y) {
            return x - y;
        }
        // The two characters are equal here and only the terminator folds to 0, so both strings
        // end together and neither is read further.
        if (a[i] == '\0') {
            return 0;
        }
    }
    return 0;
}

} // namespace

char* ut_strcpy(char* destination, const char* source)
{
    char* out = destination;
    while ((*out++ = *source++) != '\0') {
    }
    return destination;
}

int ut_strlen(const char* string)
{
    int length = 0;
    while (string[length] != '\0') {
        ++length;
    }
    return length;
}

char* ut_strcat(char* destination, const char* source)
{
    ut_strcpy(destination + ut_strlen(destination), source);
    return destination;
}

// The destination needs room for its own text, up to n more characters and a terminator.
char* ut_strncat(char* destination, const char* source, int n)
{
    if (n >= 1) {
        ut_strncpy(destination + ut_strlen(destination), source, n);
    }
    return destination;
}

// Unlike the standard strncpy it always terminates and never pads, so up to n + 1 bytes are
// written: "abcdef" with n = 3 takes four. With n below 1 nothing is written, not even a
// terminator.
char* ut_strncpy(char* destination, const char* source, int n)
{
    if (n < 1) {
        return destination;
    }
    int i = 0;
    for (; i < n && source[i] != '\0'; ++i) {
        destination[i] = source[i];
    }
    destination[i] = '\0';
    return destination;
}

int ut_strcmp(const char* a, const char* b) { return compare(a, b, -1, false); }

// The guard is needed because compare would take a negative n as unlimited.
int ut_strncmp(const char* a, const char* b, int n) { return n < 1 ? 0 : compare(a, b, n, false); }

int ut_stricmp(const char* a, const char* b) { return compare(a, b, -1, true); }

int ut_strnicmp(const char* a, const char* b, int n) { return n < 1 ? 0 : compare(a, b, n, true); }

char* ut_strchr(const char* string, int character)
{
    // Narrowed to char so that both sides of the comparison have the same signedness. Searching
    // for 0 returns null, as the loop ends at the terminator.
    const char wanted = static_cast<char>(character & 0xFF);
    for (const char* p = string; *p != '\0'; ++p) {
        if (*p == wanted) {
            // A match on the last byte has nothing after it: not found.
            return p[1] == '\0' ? nullptr : const_cast<char*>(p);
        }
    }
    return nullptr;
}
