// The name filter: prefix rules, next characters and the word-start scan.
#include "road/gui/search/NameFilter.h"

#include <cstring>

namespace {

using Byte = unsigned char;

// Each row lists a base letter's variants as lower/upper pairs (Latin-1).
struct FoldRow {
    // Lower and upper case alternate, so the index with its lowest bit flipped gives the case
    // partner. Unused places are zero, and count keeps searches out of them.
    Byte members[16];
    int32_t count;
};

// The order matters twice: kPairs finds a row by position, and the accent-exact rule uses just the
// first kAccentRows rows. A new row therefore needs its pair at the same place in kPairs, and Y
// and C have to stay behind the five vowels.
constexpr FoldRow kFoldRows[7] = {
    {{'a', 'A', 0xE0, 0xC0, 0xE1, 0xC1, 0xE2, 0xC2, 0xE3, 0xC3, 0xE4, 0xC4, 0xE5, 0xC5, 0xE6, 0xC6}, 16},
    {{'e', 'E', 0xE8, 0xC8, 0xE9, 0xC9, 0xEA, 0xCA, 0xEB, 0xCB}, 10},
    {{'i', 'I', 0xEC, 0xCC, 0xED, 0xCD, 0xEE, 0xCE, 0xEF, 0xCF}, 10},
    {{'o', 'O', 0xF2, 0xD2, 0xF3, 0xD3, 0xF4, 0xD4, 0xF5, 0xD5, 0xF6, 0xD6, 0xF8, 0xD8}, 14},
    {{'u', 'U', 0xF9, 0xD9, 0xFA, 0xDA, 0xFB, 0xDB, 0xFC, 0xDC}, 10},
    {{'y', 'Y', 0xFF, 0x9F}, 4},
    {{'c', 'C', 0xE7, 0xC7}, 4},
};
// Rows 1 to 5 (A, E, I, O, U) are the accent-exact rule's.
constexpr int32_t kAccentRows = 5;

// Half the position of a letter is its row in kFoldRows: 'E' is at position 3, and 3 / 2 gives row
// 1.
constexpr char kPairs[] = "aAeEiIoOuUyYcC";

Byte UpperAscii(Byte c) { return c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 32) : c; }

Byte UpperLatin1(Byte c)
{
    // Bytes 0xF0, 0xF7 and 0xFF are left out and pass unchanged. For 0xFF, subtracting 32 would
    // give 0xDF, which is the sharp s and not a capital Y with diaeresis.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xEF) || (c >= 0xF1 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFE)) {
        return static_cast<Byte>(c - 32);
    }
    return c;
}

bool InRow(const FoldRow& row, Byte c)
{
    for (int32_t i = 0; i < row.count; ++i) {
        if (row.members[i] == c) {
            return true;
        }
    }
    return false;
}

// The member index of c in the row, -1 when absent.
int32_t MemberOf(const FoldRow& row, Byte c)
{
    for (int32_t i = 0; i < row.count; ++i) {
        if (row.members[i] == c) {
            return i;
        }
    }
    return -1;
}

int32_t AddNextChar(char* set, Byte c, int32_t capacity)
{
    const size_t length = std::strlen(set);
    // One byte is kept for the terminator: capacity 41 leaves room for 40 characters, capacity 1
    // or less for none.
    const size_t room = capacity > 1 ? static_cast<size_t>(capacity - 1) : 0;
    if (length >= room || length >= static_cast<size_t>(NAME_NEXT_CHARS_MAX)) {
        return 0;
    }
    if (std::memchr(set, static_cast<char>(c), length) != nullptr) {
        return 0;
    }
    set[length] = static_cast<char>(c);
    set[length + 1] = '\0';
    return 1;
}

using PrefixRule = int32_t (*)(const char*, const char*, int32_t);
using AddRule = int32_t (*)(char*, const char*, int32_t);

// The shared scan of both rules; prefix decides what matches and add decides how the next
// character is upper-cased. It goes on after a match because later words may add further next
// characters. Typed "HOM" in "BAD HOMBURG" fails at the first word, so before becomes 1, then
// matches the second and adds 'B'.
bool MatchWords(const char* typed, const char* name, char* set, int32_t capacity, int32_t* wordsBefore,
                PrefixRule prefix, AddRule add)
{
    const int32_t n = static_cast<int32_t>(std::strlen(typed));
    const size_t length = std::strlen(name);
    bool matched = false;
    int32_t before = 0;
    for (size_t start = 0; start < length; ++start) {
        // A second space in a row counts as a word start too, since a space stands before it; with
        // an empty typed text it puts the space itself into the set.
        if (start > 0 && name[start - 1] != ' ') {
            continue;
        }
        const char* word = name + start;
        if (n == 0) {
            add(set, word, capacity);
            matched = true;
            continue;
        }
        if (prefix(typed, word, n) == 1) {
            matched = true;
            // A match that reaches the end of the name has no next character, so nothing is added.
            if (start + static_cast<size_t>(n) < length) {
                add(set, word + n, capacity);
            }
        } else if (!matched) {
            ++before;
        }
    }
    // An empty name has no word start, so the loop does not run; it still matches an empty typed
    // text.
    if (n == 0) {
        matched = true;
    }
    if (wordsBefore != nullptr) {
        *wordsBefore = matched ? before : 0;
    }
    return matched;
}

using WordsRule = bool (*)(const char*, const char*, char*, int32_t, int32_t*);

// Both rules share this pass. Every kept name adds its next characters to the one set, so the set
// describes the whole new result.
int32_t Filter(const char* typed, const std::vector<std::string>& names, std::vector<int32_t>& result, char* set,
               int32_t capacity, int32_t* firstWordMatch, WordsRule words)
{
    if (capacity > 0) {
        set[0] = '\0';
    }
    *firstWordMatch = -1;
    // Collected apart from result, because result is being read while the new list grows.
    std::vector<int32_t> kept;
    auto consider = [&](int32_t index) {
        int32_t before = 0;
        if (!words(typed, names[static_cast<size_t>(index)].c_str(), set, capacity, &before)) {
            return;
        }
        // With a match, zero words before it means the name itself begins with the typed text. The
        // size before the push is the position this name is about to take.
        if (before == 0 && *firstWordMatch < 0) {
            *firstWordMatch = static_cast<int32_t>(kept.size());
        }
        kept.push_back(index);
    };
    if (!result.empty()) {
        for (const int32_t index : result) {
            // Positions outside names are dropped, so a result kept from a longer list of names
            // cannot index past the end.
            if (index >= 0 && static_cast<size_t>(index) < names.size()) {
                consider(index);
            }
        }
    } else {
        for (size_t index = 0; index < names.size(); ++index) {
            consider(static_cast<int32_t>(index));
        }
    }
    result = std::move(kept);
    return capacity > 0 ? static_cast<int32_t>(std::strlen(set)) : 0;
}

}  // namespace

int32_t name_MatchPrefixFolded(const char* typed, const char* text, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const Byte c = static_cast<Byte>(text[i]);
        if (c == 0) {
            return -1;
        }
        const Byte t = static_cast<Byte>(typed[i]);
        // strchr would find the terminator for a zero byte, and its position would lead to a row
        // past the table.
        const char* pair = t != 0 ? std::strchr(kPairs, static_cast<char>(t)) : nullptr;
        // Plain letters in kPairs accept their whole row, so typed "MU" matches a name starting
        // with "M" and 0xFC. For other bytes only the name's side is upper-cased, so a typed
        // consonant has to be a capital to match.
        const bool same =
            pair != nullptr ? InRow(kFoldRows[(pair - kPairs) / 2], c) : UpperAscii(c) == t;
        if (!same) {
            return -1;
        }
    }
    return 1;
}

int32_t name_MatchPrefixAccented(const char* typed, const char* text, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const Byte c = static_cast<Byte>(text[i]);
        if (c == 0) {
            return -1;
        }
        const Byte t = static_cast<Byte>(typed[i]);
        int32_t row = -1;
        int32_t member = -1;
        // Stops at the first row containing the typed byte, leaving row and member as a pair; row
        // has no meaning while member is -1.
        for (int32_t r = 0; r < kAccentRows && member < 0; ++r) {
            member = MemberOf(kFoldRows[r], t);
            row = r;
        }
        bool same = false;
        if (member < 0) {
            same = UpperAscii(c) == t;
        } else if (member == 1) {
            // Index 1 is the plain capital, which accepts every variant in its row.
            same = InRow(kFoldRows[row], c);
        } else {
            // In the E row a typed 0xC9 has index 5, and 5 ^ 1 = 4 is 0xE9, so those two bytes
            // match and no other. A plain lower-case letter has index 0 and likewise matches just
            // itself and its capital.
            same = c == t || c == kFoldRows[row].members[member ^ 1];
        }
        if (!same) {
            return -1;
        }
    }
    return 1;
}

int32_t name_AddNextCharAscii(char* set, const char* ch, int32_t capacity)
{
    return AddNextChar(set, UpperAscii(static_cast<Byte>(*ch)), capacity);
}

int32_t name_AddNextCharLatin1(char* set, const char* ch, int32_t capacity)
{
    // An accented lower-case letter joins the set as its capital, 0xE9 as 0xC9, so both cases of
    // it take up one place.
    return AddNextChar(set, UpperLatin1(static_cast<Byte>(*ch)), capacity);
}

bool name_MatchWordsFolded(const char* typed, const char* name, char* set, int32_t capacity, int32_t* wordsBefore)
{
    return MatchWords(typed, name, set, capacity, wordsBefore, name_MatchPrefixFolded, name_AddNextCharAscii);
}

bool name_MatchWordsAccented(const char* typed, const char* name, char* set, int32_t capacity,
                             int32_t* wordsBefore)
{
    return MatchWords(typed, name, set, capacity, wordsBefore, name_MatchPrefixAccented, name_AddNextCharLatin1);
}

int32_t name_FilterFolded(const char* typed, const std::vector<std::string>& names, std::vector<int32_t>& result,
                          char* set, int32_t capacity, int32_t* firstWordMatch)
{
    return Filter(typed, names, result, set, capacity, firstWordMatch, name_MatchWordsFolded);
}

int32_t name_FilterAccented(const char* typed, const std::vector<std::string>& names,
                            std::vector<int32_t>& result, char* set, int32_t capacity, int32_t* firstWordMatch)
{
    return Filter(typed, names, result, set, capacity, firstWordMatch, name_MatchWordsAccented);
}
