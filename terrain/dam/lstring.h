// LString: a small heap string, one pointer to a copy of its text or none
// (empty).
#pragma once

#include <cstdint>

struct LString {
    char* text;
};

void LString_LString(LString* s);
void LString_LString2(LString* s, const char* text);
void LString_Destructor(LString* s);
void LString_Set(LString* s, const char* text);
int32_t LString_Length(const LString* s);
// Empties the text, keeping the buffer.
void LString_SetNullStr(LString* s);
// 1 when equal ignoring case; 0 when different or either is absent.
int LString_IsEqualString(const LString* s, const char* text);
// The text ("" when empty).
const char* LString_StrPtr(const LString* s);
// 1-based position of the character's last occurrence, 0 when absent.
int32_t LString_OffsetCharEnd(const LString* s, char c);
// Characters first..last (1-based, inclusive; last cut to the length) into
// the destination; nothing when first is above last.
void LString_CopyChars(const LString* s, int32_t first, int32_t last, LString* destination);
// The text after the last '.', empty when there is none or it ends the text.
void LString_GetExtension(const LString* s, LString* destination);
// Directory up to and including the last '/', and the name after it.
void LString_SplitFilePath(const LString* s, LString* directory, LString* name);
