// The texts of the road program by number, in the current language.
#pragma once

#include <cstdint>

// The text buffer: 255 characters and the terminating zero at most.
constexpr int LANG_STRING_BUFFER = 256;

// Text n (1-405) of the current language in the shared text buffer, which
// the next call overwrites; for n outside 1-405 or a language index outside
// 0-9 the buffer keeps its previous text.
char* get_lang_string(int n);

// Copies text n (1-count) of a table of counted texts into the buffer
// (LANG_STRING_BUFFER characters) with a terminating zero; other n leave it
// unchanged. Returns the buffer.
char* get_table_string(int count, int n, const uint8_t* table, char* buffer);
