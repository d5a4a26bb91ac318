// The name filter of the search windows: which names match a typed text at
// one of their word starts, and which characters can follow it. Names are
// Latin-1 / Windows-1252 bytes; every comparison reads them unsigned.
//
// Two rules: the folded one ignores case and accents for A, E, I, O, U, Y
// and C; the accent-exact one lets a plain capital A, E, I, O or U stand for
// its whole row and any other letter only for itself and its case partner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The set of characters that can follow a typed text never holds more than
// this many (its buffers hold one more for the terminator).
constexpr int32_t NAME_NEXT_CHARS_MAX = 40;

// 1 when the first n characters of text match typed by the rule, -1 when
// they do not (or text ends first).
int32_t name_MatchPrefixFolded(const char* typed, const char* text, int32_t n);
int32_t name_MatchPrefixAccented(const char* typed, const char* text, int32_t n);

// Adds the character (upper-cased: ASCII letters only, or also the Latin-1
// lower-case letters) to the NUL-terminated set of the given capacity in
// bytes, unless it is there already or the set is full: 1 when added.
int32_t name_AddNextCharAscii(char* set, const char* ch, int32_t capacity);
int32_t name_AddNextCharLatin1(char* set, const char* ch, int32_t capacity);

// Whether typed matches at a word start of name (its start and every
// position after a space; the comparison runs on over later words). Each
// matching word start adds the character after the match to the set; with
// an empty typed text every word's first character is added. wordsBefore
// gets the number of word starts before the first match.
bool name_MatchWordsFolded(const char* typed, const char* name, char* set, int32_t capacity, int32_t* wordsBefore);
bool name_MatchWordsAccented(const char* typed, const char* name, char* set, int32_t capacity,
                             int32_t* wordsBefore);

// Filters names by typed: a non-empty result is refined in its own order,
// an empty one is filled from a scan of all names. The set is cleared and
// refilled; firstWordMatch gets the position in the new result of the first
// name that itself begins with typed, -1 when none. Returns the set's length.
int32_t name_FilterFolded(const char* typed, const std::vector<std::string>& names, std::vector<int32_t>& result,
                          char* set, int32_t capacity, int32_t* firstWordMatch);
int32_t name_FilterAccented(const char* typed, const std::vector<std::string>& names,
                            std::vector<int32_t>& result, char* set, int32_t capacity, int32_t* firstWordMatch);
