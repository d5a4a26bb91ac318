// The name-search windows' letter selector: its candidates and steps.
#include "road/gui/CWinUtil.h"

#include "road/gui/search/NameFilter.h"

#include <algorithm>
#include <cstring>

// Sorts once, then copies in three passes, each keeping the sorted order: "b2CA" becomes "AC2b".
// Lower-case letters count as above 'Z', and duplicates are kept.
void CWinUtil::SortCandidates(const char* set, char* out, int32_t capacity)
{
    std::string ordered;
    const size_t length = strnlen(set, CWINUTIL_NEXT_CHARS);
    std::string chars(set, length);
    // Compared as unsigned, since with a signed char the codes from 128 on would sort before the
    // plain letters.
    std::sort(chars.begin(), chars.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    for (const char c : chars) {
        if (c >= 'A' && c <= 'Z') {
            ordered += c;
        }
    }
    for (const char c : chars) {
        if (static_cast<unsigned char>(c) < 'A') {
            ordered += c;
        }
    }
    for (const char c : chars) {
        if (static_cast<unsigned char>(c) > 'Z') {
            ordered += c;
        }
    }
    // One byte is kept for the terminator. A longer result loses its end, so the characters above
    // 'Z' go first; with a capacity of 0 nothing is written.
    const size_t room = capacity > 0 ? static_cast<size_t>(capacity - 1) : 0;
    const size_t n = std::min(ordered.size(), room);
    std::memcpy(out, ordered.data(), n);
    if (capacity > 0) {
        out[n] = '\0';
    }
}

// Copies only the counted letters. The candidate shown at the cursor may already stand in the
// slot's text, but it takes no part until LetterTake raises the length.
int32_t CWinUtil::CollectNextChars()
{
    const int32_t length = std::clamp(TypedLength(), 0, CWINUTIL_MOST_LETTERS);
    char typed[CWINUTIL_LETTERS] = {};
    std::memcpy(typed, g_KbdTypedText[Slot()], static_cast<size_t>(length));
    std::vector<int32_t> through = m_vFilter;   // the window's filter stays
    int32_t first = -1;
    std::vector<std::string>* names = GetNames();
    if (names == nullptr) {
        m_szNextChars[0] = '\0';
        return 0;
    }
    return name_FilterAccented(typed, *names, through, m_szNextChars, sizeof m_szNextChars, &first);
}

// Works on m_szNextChars, so CollectNextChars must run first. The count includes the blank: "BA"
// gives " AB" and 3, while 1 means that there is nothing to choose.
void CWinUtil::BuildCandidates()
{
    std::memset(m_szCandidates, 0, sizeof m_szCandidates);
    m_szCandidates[0] = ' ';
    SortCandidates(m_szNextChars, m_szCandidates + 1, sizeof m_szCandidates - 1);
    m_nCandidateCount = static_cast<int32_t>(std::strlen(m_szCandidates));
}

void CWinUtil::ShowCandidate()
{
    // At most 9, so the terminator at 10 still fits the 11 bytes of m_szLetters.
    const int32_t at = std::clamp(TypedLength(), 0, CWINUTIL_MOST_LETTERS);
    char* text = g_KbdTypedText[Slot()];
    const char shown = m_szCandidates[std::clamp(m_nCandidateIndex, 0, CWINUTIL_CANDIDATES - 1)];
    m_szLetters[at] = shown;
    m_szLetters[at + 1] = '\0';
    // The blank of index 0 only marks the cursor; a chosen candidate is
    // typed.
    text[at] = m_nCandidateIndex != 0 ? shown : '\0';
    text[at + 1] = '\0';
    m_nCandidateMark = m_nCandidateIndex;
}

void CWinUtil::LetterStart()
{
    g_KbdTypedLength[Slot()] = 0;
    std::memset(g_KbdTypedText[Slot()], 0, KBD_TEXT_SIZE);
    std::memset(m_szLetters, 0, sizeof m_szLetters);
    CollectNextChars();
    BuildCandidates();
    m_nCandidateIndex = 0;
    ShowCandidate();
}

// ShowCandidate has already written the candidate into the slot, so raising the length is enough
// to take it.
bool CWinUtil::LetterTake()
{
    const int32_t length = TypedLength();
    if (m_nCandidateIndex == 0 || length >= CWINUTIL_MOST_LETTERS) {
        return false;
    }
    g_KbdTypedLength[Slot()] = length + 1;
    if (CollectNextChars() == 0) {
        // The failed attempt has overwritten m_szNextChars; collecting again with the old length
        // restores it.
        g_KbdTypedLength[Slot()] = length;
        CollectNextChars();
        return false;
    }
    BuildCandidates();
    m_nCandidateIndex = 0;
    ShowCandidate();
    return true;
}

void CWinUtil::LetterBack()
{
    if (m_bPickFirst != 0) {
        m_bPickFirst = 0;
        LetterStart();
        return;
    }
    const int32_t length = TypedLength();
    if (length <= 0) {
        return;
    }
    g_KbdTypedLength[Slot()] = length - 1;
    // Clears from the removed letter on, including the candidate behind it: with length 3,
    // everything from index 2.
    std::memset(m_szLetters + length - 1, 0, sizeof m_szLetters - static_cast<size_t>(length - 1));
    std::memset(g_KbdTypedText[Slot()] + length - 1, 0, static_cast<size_t>(KBD_TEXT_SIZE - length + 1));
    CollectNextChars();
    BuildCandidates();
    m_nCandidateIndex = 0;
    ShowCandidate();
}

// On the blank it removes the last letter; on a candidate after typed letters it returns to the
// blank; with nothing typed it goes to the first candidate.
void CWinUtil::LetterDelete()
{
    const int32_t length = TypedLength();
    if (m_nCandidateIndex == 0 && length > 0) {
        LetterBack();
        return;
    }
    if (length > 0) {
        m_nCandidateIndex = 0;
    } else if (m_nCandidateCount > 1) {
        m_nCandidateIndex = 1;
    }
    ShowCandidate();
}

// With 3 real candidates, +1 from 3 gives 1, and -1 from 1 or from the blank gives 3.
void CWinUtil::LetterCycle(int32_t direction)
{
    const int32_t last = m_nCandidateCount - 1;
    if (last < 1) {
        return;
    }
    int32_t index = m_nCandidateIndex + (direction < 0 ? -1 : 1);
    if (index > last) {
        index = 1;
    } else if (index < 1) {
        index = last;
    }
    m_nCandidateIndex = index;
    ShowCandidate();
}
