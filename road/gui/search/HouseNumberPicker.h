// The house-number picker of the street-detail window: a house number
// chosen position by position among the characters that the street's
// numbers allow after what has been picked. It indexes into the sorted list
// it is given and holds no text of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t HOUSENUMBER_LEVELS = 10;

class HouseNumberPicker {
public:
    // Every level emptied, every index -1, no list.
    void Reset();
    // Reset, then the first position's characters from the list (texts
    // with a common prefix consecutive). An empty list leaves it reset.
    void Start(const std::vector<std::string>* list);
    // 2 cursor moved over a computed level, 1 a new level computed, 0 no
    // position follows (nothing changed).
    int32_t StepRight();
    // 1 moved left, 0 already at the first position.
    int32_t Back();
    // The next / previous character at the cursor: 1 changed, 0 fewer than
    // two characters there. At an earlier position the later ones go.
    int32_t Next();
    int32_t Prev();
    // Drops the position at the cursor: 1 nothing to drop (first
    // position), 2 dropped.
    int32_t DeleteLevel();
    // 0 the pick is a whole number (or cannot be extended); otherwise the
    // pick is extended along first characters to the group's first whole
    // number, the cursor kept: 1, or 2 when only the cursor moved.
    int32_t Complete();

    // The current group's first text, its first depth + 1 characters and
    // its first cursor characters.
    std::string GroupFirst() const;
    std::string PickedText() const;
    std::string PrefixLeft() const;

    int32_t Depth() const { return m_nDepth; }
    int32_t Cursor() const { return m_nCursor; }
    int32_t Group() const { return m_nGroup; }
    int32_t Chosen(int32_t level) const { return InLevels(level) ? m_chosen[level] : -1; }
    const std::vector<char>& Level(int32_t level) const { return m_levels[InLevels(level) ? level : 0]; }
    const std::vector<int32_t>& Starts() const { return m_starts; }

private:
    static bool InLevels(int32_t level) { return level >= 0 && level < HOUSENUMBER_LEVELS; }
    int32_t Count() const { return m_source != nullptr ? static_cast<int32_t>(m_source->size()) : 0; }
    // The character at pos of the text at index, NUL past its end.
    char CharAt(int32_t index, int32_t pos) const;
    // The first and last source index of the current group; false without
    // one.
    bool GroupRange(int32_t& first, int32_t& last) const;
    void NextIndex();
    void PrevIndex();
    // The groups of level a for the characters left of it; the deeper
    // levels are abandoned.
    void Regroup(int32_t a);
    void RegroupFirst();

    std::array<std::vector<char>, HOUSENUMBER_LEVELS> m_levels{};
    std::array<int32_t, HOUSENUMBER_LEVELS> m_chosen{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t m_nDepth = -1;
    int32_t m_nCursor = -1;
    const std::vector<std::string>* m_source = nullptr;
    std::vector<int32_t> m_starts;
    int32_t m_nGroup = -1;
};
