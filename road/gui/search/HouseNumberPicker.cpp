// The picker's levels and groups: level k holds the distinct characters at
// position k of the numbers that share the picked prefix, and the starts
// list the first source index of each character's group at the level the
// groups were last built for, closed by the range's last index.
#include "road/gui/search/HouseNumberPicker.h"

#include <algorithm>

// Lets a number be picked one character at a time by narrowing a sorted list. Start groups the
// list by first character, StepRight splits the current group by the next character, and Next and
// Prev move between the groups at the cursor, regrouping first when deeper positions exist. The
// picked text is not stored but read from the first entry of the current group, so m_starts and
// m_nGroup must always describe the same level. The list is held by pointer and must stay alive
// and unchanged until the next Reset or Start.
void HouseNumberPicker::Reset()
{
    for (std::vector<char>& level : m_levels) {
        level.clear();
    }
    m_chosen.fill(-1);
    m_nDepth = -1;
    m_nCursor = -1;
    m_nGroup = -1;
    m_source = nullptr;
    m_starts.clear();
}

// Callers that build groups skip NUL, so a number that ends before a position adds no character
// there.
char HouseNumberPicker::CharAt(int32_t index, int32_t pos) const
{
    if (index < 0 || index >= Count() || pos < 0) {
        return '\0';
    }
    const std::string& text = (*m_source)[static_cast<size_t>(index)];
    return static_cast<size_t>(pos) < text.size() ? text[static_cast<size_t>(pos)] : '\0';
}

// For 1, 12, 2, 31 the first level becomes '1', '2', '3' and the starts become 0, 2, 3, 3.
void HouseNumberPicker::Start(const std::vector<std::string>* list)
{
    Reset();
    if (list == nullptr || list->empty()) {
        return;
    }
    m_source = list;
    m_nDepth = 0;
    m_nCursor = 0;
    m_levels[0].push_back(CharAt(0, 0));
    m_starts.push_back(0);
    m_chosen[0] = 0;
    const int32_t n = Count();
    for (int32_t i = 1; i < n; ++i) {
        const char ch = CharAt(i, 0);
        if (ch != '\0' && ch != m_levels[0].back()) {
            m_starts.push_back(i);
            m_levels[0].push_back(ch);
        }
    }
    // The closing entry is the last index itself, not one past it, so there is always one start
    // more than there are groups.
    m_starts.push_back(n - 1);
    m_nGroup = 0;
}

bool HouseNumberPicker::GroupRange(int32_t& first, int32_t& last) const
{
    const int32_t starts = static_cast<int32_t>(m_starts.size());
    if (m_nGroup < 0 || m_nGroup >= starts - 1) {
        return false;
    }
    first = m_starts[static_cast<size_t>(m_nGroup)];
    // An inner group ends just before the next start, while the last one runs to the closing
    // entry: starts 0, 2, 3, 3 give the ranges 0 to 1, 2 to 2 and 3 to 3.
    last = m_nGroup < starts - 2 ? m_starts[static_cast<size_t>(m_nGroup) + 1] - 1 : m_starts.back();
    last = std::max(last, first);
    return true;
}

std::string HouseNumberPicker::GroupFirst() const
{
    int32_t first = 0;
    int32_t last = 0;
    if (!GroupRange(first, last) || first >= Count()) {
        return "";
    }
    return (*m_source)[static_cast<size_t>(first)];
}

std::string HouseNumberPicker::PickedText() const { return GroupFirst().substr(0, static_cast<size_t>(m_nDepth + 1)); }

std::string HouseNumberPicker::PrefixLeft() const
{
    return GroupFirst().substr(0, static_cast<size_t>(std::max(m_nCursor, 0)));
}

int32_t HouseNumberPicker::StepRight()
{
    if (m_source == nullptr) {
        return 0;
    }
    if (m_nCursor < m_nDepth) {
        ++m_nCursor;
        return 2;
    }
    // Ten positions: a longer text of the list offers no eleventh.
    if (m_nDepth + 1 >= HOUSENUMBER_LEVELS) {
        return 0;
    }
    int32_t first = 0;
    int32_t last = 0;
    if (!GroupRange(first, last)) {
        return 0;
    }
    const int32_t g = m_nDepth + 1;
    std::vector<char>& level = m_levels[static_cast<size_t>(g)];
    level.clear();
    std::vector<int32_t> indices;
    // Comparing with the last character alone finds the distinct ones because equal characters are
    // adjacent in a sorted group. In the group 1, 12 the text 1 has no second character, so the
    // new starts are 1, 1 and the pick becomes 12.
    for (int32_t i = first; i <= last; ++i) {
        const char ch = CharAt(i, g);
        if (ch != '\0' && (level.empty() || ch != level.back())) {
            indices.push_back(i);
            level.push_back(ch);
        }
    }
    // Up to here only the unused level g has been cleared, so the current pick survives a return
    // of 0.
    if (indices.empty()) {
        return 0;
    }
    indices.push_back(last);
    m_starts = std::move(indices);
    m_nDepth = g;
    m_chosen[static_cast<size_t>(g)] = 0;
    m_nCursor = g;
    m_nGroup = 0;
    return 1;
}

int32_t HouseNumberPicker::Back()
{
    if (m_nCursor > 0) {
        --m_nCursor;
        return 1;
    }
    return 0;
}

// Rebuilds the starts over the whole list but keeps the first level's characters and the chosen
// index. The caller must set m_nGroup afterwards.
void HouseNumberPicker::RegroupFirst()
{
    m_nDepth = 0;
    m_nCursor = 0;
    const std::vector<char>& level = m_levels[0];
    m_starts.assign(1, 0);
    const int32_t n = Count();
    for (int32_t i = 1; i < n; ++i) {
        const char ch = CharAt(i, 0);
        const size_t at = m_starts.size() - 1;
        // The newest start belongs to level[at], so a different character opens the next group.
        if (ch != '\0' && (at >= level.size() || ch != level[at])) {
            m_starts.push_back(i);
        }
    }
    m_starts.push_back(std::max(n - 1, 0));
}

void HouseNumberPicker::Regroup(int32_t a)
{
    if (a <= 0) {
        RegroupFirst();
        return;
    }
    // Must be read before m_starts is cleared, because PrefixLeft goes through the current group.
    // It takes m_nCursor characters, so the cursor has to stand at a already.
    const std::string prefix = PrefixLeft();
    m_nDepth = a;
    m_starts.clear();
    const int32_t n = Count();
    const auto startsWith = [&](int32_t i) { return (*m_source)[static_cast<size_t>(i)].starts_with(prefix); };
    int32_t begin = 0;
    // The texts with the prefix form one unbroken run in the sorted list. For 12, 13, 131, 2 with
    // prefix 1 and a = 1 the run is 0 to 2, and the starts become 0, 1, 2.
    while (begin < n && !startsWith(begin)) {
        ++begin;
    }
    int32_t end = begin;
    while (end < n && startsWith(end)) {
        ++end;
    }
    const std::vector<char>& level = m_levels[static_cast<size_t>(a)];
    for (int32_t d = begin; d < end; ++d) {
        const char ch = CharAt(d, a);
        if (ch == '\0') {
            continue;
        }
        if (m_starts.empty()) {
            m_starts.push_back(d);
            continue;
        }
        const size_t at = m_starts.size() - 1;
        const char previous = at < level.size() ? level[at] : CharAt(m_starts.back(), a);
        if (ch != previous) {
            m_starts.push_back(d);
        }
    }
    m_starts.push_back(std::max(end - 1, begin));
}

void HouseNumberPicker::NextIndex()
{
    const size_t a = static_cast<size_t>(m_nCursor);
    const int32_t size = static_cast<int32_t>(m_levels[a].size());
    // The callers have checked for at least two characters, so size is never 0 here.
    m_chosen[a] = (m_chosen[a] + 1) % size;
}

void HouseNumberPicker::PrevIndex()
{
    const size_t a = static_cast<size_t>(m_nCursor);
    const int32_t size = static_cast<int32_t>(m_levels[a].size());
    m_chosen[a] = m_chosen[a] <= 0 ? size - 1 : m_chosen[a] - 1;
}

int32_t HouseNumberPicker::Next()
{
    const int32_t a = m_nCursor;
    if (!InLevels(a) || m_levels[static_cast<size_t>(a)].size() < 2) {
        return 0;
    }
    // The starts describe the deepest level only. When the cursor is left of it, they are rebuilt
    // for the cursor's level before the index changes.
    if (a < m_nDepth || m_starts.size() < 2) {
        Regroup(a);
    }
    NextIndex();
    // Characters and starts are in the same order, so the chosen character's index is also its
    // group's index.
    m_nGroup = m_chosen[static_cast<size_t>(a)];
    return 1;
}

int32_t HouseNumberPicker::Prev()
{
    const int32_t a = m_nCursor;
    if (!InLevels(a) || m_levels[static_cast<size_t>(a)].size() < 2) {
        return 0;
    }
    if (a < m_nDepth || m_starts.size() < 2) {
        Regroup(a);
    }
    PrevIndex();
    m_nGroup = m_chosen[static_cast<size_t>(a)];
    return 1;
}

int32_t HouseNumberPicker::DeleteLevel()
{
    const int32_t a = m_nCursor;
    if (a < 1) {
        return 1;
    }
    // The cursor first: the regrouping takes the characters left of it.
    m_nCursor = a - 1;
    Regroup(a - 1);
    m_nDepth = a - 1;
    m_nCursor = a - 1;
    // Returns to the character picked earlier at that level, which m_chosen still remembers.
    m_nGroup = m_chosen[static_cast<size_t>(a - 1)];
    return 2;
}

int32_t HouseNumberPicker::Complete()
{
    const int32_t cursor = m_nCursor;
    if (PickedText() == GroupFirst()) {
        return 0;
    }
    const int32_t stepped = StepRight();
    // A result of 2 means the cursor only moved over a known position; nothing was extended, and
    // the moved cursor is kept.
    if (stepped != 1) {
        return stepped;
    }
    // With 123, 124 and the pick 1, this goes on from 12 to 123. It stops at a whole number or
    // when StepRight finds no further position.
    while (PickedText() != GroupFirst() && StepRight() != 0) {
    }
    m_nCursor = cursor;
    return 1;
}
