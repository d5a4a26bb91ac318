// The base of the road program's name-search windows (country, city,
// street, name and point-of-interest name): the typed-text slot, the
// filter over the window's names, the page of rows with its focus flag,
// and the letter selector that replaces the keyboard with keyboard
// setting 7. The concrete windows draw their rows, hand out their names and
// run their scroll bars through the seven pure operations.
#pragma once

#include "road/gui/CWin.h"
#include "road/gui/search/KeyboardDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t CWINUTIL_NEXT_CHARS = 256;
constexpr int32_t CWINUTIL_CANDIDATES = 60;
constexpr int32_t CWINUTIL_LETTERS = 11;
constexpr int32_t CWINUTIL_MOST_LETTERS = 9;   // taken letters

class CWinUtil : public CWin {
public:
    CWinUtil() = default;
    virtual ~CWinUtil() = default;

    virtual uint32_t DrawList() = 0;
    virtual std::vector<std::string>* GetNames() = 0;
    virtual uint32_t InitRowScrollBar() = 0;
    virtual uint32_t SetRowScrollPos() = 0;
    virtual uint32_t InitColumnScrollBar() = 0;
    virtual uint32_t SetColumnScrollPos() = 0;
    virtual uint32_t DrawEntryIcons() = 0;

    // Letter selector. The candidates: a blank, then the characters that
    // can follow the typed letters, 'A' to 'Z' first, then those below 'A',
    // then those above 'Z', each in code order.
    void BuildCandidates();
    static void SortCandidates(const char* set, char* out, int32_t capacity);
    // Afresh for nothing typed: the blank shown at position 0.
    void LetterStart();
    // Takes the shown candidate and offers the next position's (the blank
    // shown there); false, nothing changed, when nothing can follow it.
    bool LetterTake();
    // Removes the last taken letter and offers its position again.
    void LetterBack();
    // The delete key in the letter selector.
    void LetterDelete();
    // The next (+1) or previous (-1) real candidate at the cursor, wrapping
    // past the blank; only the letters change, nothing is filtered.
    void LetterCycle(int32_t direction);
    // Filters the rows by the letters as they stand (accent-exact, full
    // rescan) and redraws the rows, their bars, the icons and the letters.
    uint32_t LetterRefilter();
    // The letter row with the cursor cell, and the typed letters alone.
    uint32_t DrawLetters(const char* letters);
    uint32_t DrawLettersPlain();

    int32_t TypedLength() const { return g_KbdTypedLength[Slot()]; }
    const char* Letters() const { return m_szLetters; }
    const char* Candidates() const { return m_szCandidates; }
    int32_t CandidateIndex() const { return m_nCandidateIndex; }
    int32_t CandidateCount() const { return m_nCandidateCount; }

protected:
    int32_t Slot() const { return m_nEntrySlot >= 0 && m_nEntrySlot < KBD_TEXT_SLOTS ? m_nEntrySlot : 0; }
    // The candidates of the cursor position for the letters typed so far.
    int32_t CollectNextChars();
    // Writes the candidate at the cursor into the letters (and, for a real
    // candidate, the slot's text).
    void ShowCandidate();

    int32_t m_nEntrySlot = 0;
    int32_t m_nTextElement = 0;
    std::vector<int32_t> m_vFilter;
    KBDLIST m_list{};
    char m_szNextChars[CWINUTIL_NEXT_CHARS] = {};
    char m_szCandidates[CWINUTIL_CANDIDATES] = {};
    int32_t m_nCandidateIndex = 0;
    char m_szLetters[CWINUTIL_LETTERS] = {};
    uint8_t m_bPickFirst = 1;
    int32_t m_nCandidateCount = 0;
    int32_t m_nCandidateMark = 0;
    uint8_t m_bLetterSelector = 0;
};
